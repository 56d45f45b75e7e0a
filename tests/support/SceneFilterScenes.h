// What the recall-filter tests need of the console's scenes: a stored scene holding exactly some filter
// items, the console's answer to a pull of a scene's filter, and the offline responders switched on or
// off, all on the published system under its data lock.
#pragma once

#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "RecallFilterImage.h"
#include "SceneFilterItems.h"
#include "SceneManagerRecipient.h"

#include <QMutexLocker>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace SceneFilterScenes {

inline void SetOffline(cCMNet2System& system, bool offline)
{
    QMutexLocker lock(&system.DataLock());
    system.SetLocalResponder(offline);
    system.NotifyConnectionMode();
}

// A valid stored scene whose own filter holds exactly these items.
inline void StoreScene(cCMNet2System& system, cSceneManagerRecipient& scenes, UWORD scene,
                       std::initializer_list<unsigned> items)
{
    QMutexLocker lock(&system.DataLock());
    cNVData* slot = scenes.GetScene(scene);
    std::memset(&slot->mData.mRecallFilter, 0, sizeof slot->mData.mRecallFilter);
    sFilterItemMask mask{};
    for (unsigned item : items)
        AddFilterItem(mask, item);
    SetFilterItems(slot->mData.mRecallFilter, mask);
    slot->SetValid(true);
}

// The console's answer to a filter request: the scene, then the scene's serialised filter.
inline cCMNetMessage FilterReply(cCMNet2System& system, cSceneManagerRecipient& scenes, UWORD scene)
{
    std::vector<UBYTE> bytes(ParamMsg::kLength + NVImage::kRecallFilterSize, 0);
    bytes[0] = bytes[1] = DEST_SCENEMANAGER;
    bytes[2] = PARAM_SCENEMANAGER_SCENEFILTER_PULL_REPLY;
    bytes[3] = UBYTE(scene);
    bytes[4] = UBYTE(scene >> 8);
    {
        QMutexLocker lock(&system.DataLock());
        SerialiseRecallFilter(scenes.GetScene(scene)->mData.mRecallFilter, bytes.data() + ParamMsg::kLength);
    }
    return cCMNetMessage(bytes.data(), std::uint32_t(bytes.size()), MV_MT_PARAM, true);
}

} // namespace SceneFilterScenes
