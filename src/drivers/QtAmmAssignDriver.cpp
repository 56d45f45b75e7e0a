// AMM assignment driver: the request list sent at the tick and the mirror re-reads that report changes.
#include "QtAmmAssignDriver.h"

#include "AMMRecipient.h"
#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <QMutexLocker>

#include <cstdint>

// The loops below index the record's selections with the driver's own channel count, so the two
// sizes must agree.
static_assert(cQtAmmAssignDriver::kNumAmmChannels == NVImage::kNumAMMInputs);

cQtAmmAssignDriver::cQtAmmAssignDriver() : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST)
{
    for (int n = 0; n < kNumAmmChannels; ++n) {
        AddEntrypoint(DEST_AMM, PARAM_AUTO_MIC_MIXER_ASSIGN, UWORD(n));
        AddEntrypoint(DEST_AMM, PARAM_AUTO_MIC_MIXER_UNASSIGN, UWORD(n));
    }
    AddEntrypoint(DEST_AMM, PARAM_AUTO_MIC_MIXER_COUNT, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    // Destination and mix stay fixed from here on; the tick fills in channel, parameter and value
    // before each send.
    BuildParamMessage(mMessage, DEST_AMM, PARAM_AUTO_MIC_MIXER_ASSIGN, 0, 0);

    cCMNet2SystemBase* system = GetCMNet2System();
    // With no system the locker gets a null mutex and locks nothing.
    QMutexLocker lock(system ? &system->DataLock() : nullptr);
    RefreshAssignments();
    mAmmCount = MirrorCount();
    emit ResetSignal(mAmmCount);
}

cQtAmmAssignDriver::~cQtAmmAssignDriver() = default;

// A selection counts only while its channel's bit is set in the mask: channel 5 tests 0x20, and
// with that bit clear the result is kNoInput whatever the selection holds. The 64-bit one is
// needed for channels 32 to 47.
UBYTE cQtAmmAssignDriver::MirrorValue(int ammChannel)
{
    const cNVData* record = LiveRecord();
    if (!record)
        return kNoInput;
    const sNVAMM& amm = record->mData.mAMM;
    const bool assigned = (amm.mAssignedMask & (std::uint64_t{1} << ammChannel)) != 0;
    return assigned ? amm.mSelections[ammChannel] : kNoInput;
}

UBYTE cQtAmmAssignDriver::MirrorCount()
{
    const cNVData* record = LiveRecord();
    return record ? record->mData.mAMM.mUnitCount : 0;
}

// The loop does not stop at the first difference, since the whole copy must be current before a
// reset is signalled.
bool cQtAmmAssignDriver::RefreshAssignments()
{
    bool changed = false;
    for (int n = 0; n < kNumAmmChannels; ++n) {
        const UBYTE value = MirrorValue(n);
        if (value != mAssignments[n]) {
            mAssignments[n] = value;
            changed = true;
        }
    }
    return changed;
}

// Emits at most one ResetSignal, even when the count and the assignments both changed, and none
// when the mirror matches the copy. The copy is refreshed first, so a listener that reads it on
// the signal gets the new state.
void cQtAmmAssignDriver::RefreshAndReportChanges()
{
    const bool assignmentsChanged = RefreshAssignments();
    const UBYTE count = MirrorCount();
    if (count != mAmmCount) {
        mAmmCount = count;
        emit ResetSignal(mAmmCount);
    } else if (assignmentsChanged) {
        emit ResetSignal(mAmmCount);
    }
}

void cQtAmmAssignDriver::QueueRequest(UBYTE ammChannel, UBYTE input)
{
    // The tick uses the channel as an index without checking it again, so an out-of-range one must
    // be stopped here.
    if (ammChannel >= kNumAmmChannels) {
        LOG_ERROR("cQtAmmAssignDriver AMM channel out of range (%d)", ammChannel);
        return;
    }
    {
        // The lock covers only the append and is released before the tick is requested.
        QMutexLocker lock(&mRequestMutex);
        mRequests.push_back({ammChannel, input});
    }
    RequestDeferredTick();
}

// An InputChannel of 255 equals kNoInput and is therefore handled as a removal.
void cQtAmmAssignDriver::Assign(UBYTE AmmChannel, UBYTE InputChannel)
{
    QueueRequest(AmmChannel, InputChannel);
}

void cQtAmmAssignDriver::Unassign(UBYTE AmmChannel)
{
    QueueRequest(AmmChannel, kNoInput);
}

// Out must have room for kNumAmmChannels bytes.
void cQtAmmAssignDriver::GetAssignments(UBYTE* Out)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    QMutexLocker lock(system ? &system->DataLock() : nullptr);
    for (int n = 0; n < kNumAmmChannels; ++n)
        Out[n] = mAssignments[n];
}

// Takes the whole queue in one swap, then sends without holding the request lock, so Assign and
// Unassign can queue more meanwhile. Requests go out in the order they were queued.
void cQtAmmAssignDriver::ActionTick()
{
    {
        QMutexLocker lock(&mRequestMutex);
        mTaken.swap(mRequests); // the emptied list goes back with its capacity: no allocation here
    }
    for (const sRequest& request : mTaken) {
        const UBYTE a = request.mAmmChannel;
        const UBYTE i = request.mInput;
        // A request the mirror already satisfies is dropped: asking for input 7 where the mirror
        // holds 7 sends nothing and emits no signal.
        if (i == MirrorValue(a))
            continue;
        mMessage.Put(ParamMsg::kChannel, a);
        mMessage.Put(ParamMsg::kValueHi, 0);
        if (i == kNoInput) {
            mMessage.Put(ParamMsg::kParam, PARAM_AUTO_MIC_MIXER_UNASSIGN);
            // The message is reused between requests, so without this a removal would carry the
            // input of the assignment before it.
            mMessage.Put(ParamMsg::kValueLo, 0);
            SendLocalMessage(mMessage, this);
            emit UnassignSignal(a);
        } else {
            mMessage.Put(ParamMsg::kParam, PARAM_AUTO_MIC_MIXER_ASSIGN);
            mMessage.Put(ParamMsg::kValueLo, i);
            SendLocalMessage(mMessage, this);
            emit AssignSignal(a, i);
        }
        // The copy takes what the mirror holds after the send, not the input that was requested.
        mAssignments[a] = MirrorValue(a);
    }
    // The list must be empty before the next swap, or requests already handled would return to the
    // queue and be sent again.
    mTaken.clear();
}

void cQtAmmAssignDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, "cQtAmmAssignDriver"))
        return;
    const UBYTE* data = message.BytesAt(0, ParamMsg::kLength);
    if (data == nullptr)
        return;
    // Recalls and record updates come from other destinations and carry no AMM channel, so they
    // are split off before that byte is read as one.
    if (data[ParamMsg::kTargetDest] != DEST_AMM) {
        OtherCMNetMessage(data[ParamMsg::kTargetDest], data);
        return;
    }
    const UBYTE ammChannel = data[ParamMsg::kChannel];
    switch (data[ParamMsg::kParam]) {
    case PARAM_AUTO_MIC_MIXER_COUNT:
        // A new count has the whole mirror read again, not the count alone.
        RefreshAndReportChanges();
        return;
    case PARAM_AUTO_MIC_MIXER_UNASSIGN:
        // The channel comes from the message, so it is checked before it indexes the copy.
        if (ammChannel < kNumAmmChannels) {
            mAssignments[ammChannel] = kNoInput;
            emit UnassignSignal(ammChannel);
        }
        return;
    case PARAM_AUTO_MIC_MIXER_ASSIGN:
        if (ammChannel < kNumAmmChannels) {
            mAssignments[ammChannel] = data[ParamMsg::kValueLo];
            emit AssignSignal(ammChannel, UWORD(data[ParamMsg::kValueLo] | data[ParamMsg::kValueHi] << 8));
        }
        return;
    default:
        return;
    }
}

void cQtAmmAssignDriver::OtherCMNetMessage(UBYTE dest, const UBYTE* data)
{
    const UBYTE param = data[ParamMsg::kParam];
    switch (dest) {
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)
            RefreshAndReportChanges();
        return;
    case DEST_REGISTRY:
        if (param == PARAM_BASE_NV_UPDATE) {
            // Unlike a recall, a record update signals a reset even when nothing differs, so the
            // result of the refresh is not used.
            RefreshAssignments();
            mAmmCount = MirrorCount();
            emit ResetSignal(mAmmCount);
        }
        return;
    default:
        LOG_ERROR("Unexpected destination:%d", dest);
        return;
    }
}

#include "moc_QtAmmAssignDriver.cpp"
