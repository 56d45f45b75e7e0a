// Channel gang index driver: the recalls and gang definitions that make it re-read the record.
#include "ChannelGangIndexDriver.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "GangManagerRecipient.h"
#include "GlobalRecall.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <QMutexLocker>

// Keeps one input channel's gang byte in step with the live state record. The constructor
// subscribes to the global recall entry points and to the gang manager's definition parameter but
// reads nothing, so the index stays 255 until an Update or SetGangIndex call. A matching notice
// takes EntrypointMessage to Update, which reads the byte under the data lock and passes it to the
// virtual SetGangIndex. Readers load it from an atomic and need no lock.
cChannelGangIndexDriver::cChannelGangIndexDriver(UBYTE channel) : cRvDriverBase(CMNET_OBJ_SCAN_NONE), mChannel(channel)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mGangManager = system->GetRecipient(DEST_GANG_MANAGER);
    for (const sGlobalEntrypoint& entry : GlobalRecallEntrypoints())
        AddEntrypoint(static_cast<eRegistryDest>(entry.mDest), entry.mParam, 0);
    AddEntrypoint(DEST_GANG_MANAGER, cGangManagerRecipient::PARAM_GANG_DEFINITION, 0);
}

void cChannelGangIndexDriver::SetGangIndex(UBYTE gangIndex)
{
    mGangIndex.store(gangIndex, std::memory_order_release);
}

void cChannelGangIndexDriver::Update()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    const cNVData* record = LiveRecord();
    if (!system || !record)
        return;
    UBYTE gang = kNoGang;
    {
        QMutexLocker lock(&system->DataLock());
        // Kind 1 is a mono input or the first of a linked pair; the second of a pair has no entry.
        if (ChannelKind(mChannel) != CHANNEL_KIND_INPUT || mChannel >= NVImage::kNumChannels)
            return;
        gang = record->mData.mChannels[mChannel].mGang;
    }
    // Runs after the locker above has gone out of scope, so Update's own hold on the data lock
    // does not extend over an override of SetGangIndex.
    SetGangIndex(gang);
}

void cChannelGangIndexDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The length test must come before the At calls below, which read fixed offsets.
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    const bool refresh =
        (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE) ||
        (dest == DEST_SCENEMANAGER && (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)) ||
        (dest == DEST_GANG_MANAGER && param == cGangManagerRecipient::PARAM_GANG_DEFINITION);
    if (refresh)
        Update();
}
