// A scene or show recall as the console sends it: the live record with an edit, as a whole image
// after the 7-byte head.
#pragma once

#include "CMNet2System.h"
#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RegistryDest.h"

#include <QMutexLocker>

#include <functional>
#include <memory>
#include <vector>

// Builds a recall message from a copy of the live record, so the caller's edit never touches the
// running system. The copy is taken under the data lock, given its sentinels and version, edited,
// serialised and appended to the head.
inline cCMNetMessage RecallMessage(cCMNet2System& system, UBYTE param, const std::function<void(sNVData&)>& edit)
{
    constexpr std::uint32_t kVersion2_0_3_1 = 0x01030002;
    std::unique_ptr<cNVData> scene;
    {
        QMutexLocker lock(&system.DataLock());
        scene = std::make_unique<cNVData>(*system.GetNVData());
    }
    sNVData& record = scene->mData;
    std::uint32_t* sentinels[] = {&record.mSentinel1,  &record.mSentinel2,  &record.mSentinel3,  &record.mSentinel4,
                                  &record.mSentinel5,  &record.mSentinel6,  &record.mSentinel7,  &record.mSentinel8,
                                  &record.mSentinel9,  &record.mSentinel10, &record.mSentinel11, &record.mSentinel12,
                                  &record.mSentinel13, &record.mSentinel14};
    // Sentinel numbers count from 1, the array from 0.
    for (std::size_t n = 1; n <= NVImage::kNumSentinels; ++n)
        *sentinels[n - 1] = NVImage::SentinelValue(n);
    record.mHeader.mFields.mVersion = kVersion2_0_3_1;
    // Runs after the sentinels and version are set, so an edit may spoil them on purpose, and
    // before SerialiseScene, so its changes reach the image.
    edit(record);
    scene->SetOnlineIgnoreData(false);
    scene->SerialiseScene();

    std::vector<UBYTE> bytes = {DEST_SCENEMANAGER, DEST_SCENEMANAGER, param, 0, 0, 0, 0};
    bytes.resize(ParamMsg::kLength + NVImage::kImageSize);
    scene->CopyImage(bytes.data() + ParamMsg::kLength);
    return cCMNetMessage(bytes.data(), static_cast<std::uint32_t>(bytes.size()), MV_MT_PARAM, true);
}
