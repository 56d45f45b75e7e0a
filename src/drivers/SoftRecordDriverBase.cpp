// Soft key and soft rotary drivers: pending batches, the send at the scan and the console's changes.
#include "SoftRecordDriverBase.h"

#include "CMNet2SystemBase.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"

#include <QMutexLocker>

// Implements one driver design for two kinds of record, with the Records struct supplying the
// destination, parameter, message length and Fill. Edits enter through ApplyChanges, wait in
// mPending and leave from ActionTick, one message per change, each followed by RecordChanged.
// Console traffic arrives in EntrypointMessage, which empties the pending queue before it reports
// one record or the whole buffer. mMutex guards the queue between these paths.
void sSoftKeyRecords::Fill(const tRecord& record, UBYTE index, UBYTE* payload)
{
    cSoftKeyRecipient::FillSoftKeyMessage(record, index, payload);
}

void sSoftRotaryRecords::Fill(const tRecord& record, UBYTE index, UBYTE* payload)
{
    cSoftRotaryRecipient::FillSoftRotaryMessage(record, index, payload);
}

template <class Records>
cSoftRecordDriverBase<Records>::cSoftRecordDriverBase(eCMNetObjectScanStyle style) : cRvDriverBase(style)
{
    const auto dest = static_cast<eRegistryDest>(Records::kDest);
    for (UWORD index = 0; index < kCount; ++index)
        AddEntrypoint(dest, Records::kParam, index);
    for (const sGlobalEntrypoint& entry : GlobalRecallEntrypoints())
        AddEntrypoint(static_cast<eRegistryDest>(entry.mDest), entry.mParam, 0);
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRecipient = system->GetRecipient(Records::kDest);

    // The message is a member that ActionTick reuses for every change, so its type, length and
    // addressing are set up once here.
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLength(Records::kMessageLength);
    mMessage.Clear();
    mMessage.SetLongFrame(Records::kLongFrame);
    mMessage.Put(ParamMsg::kSourceDest, Records::kDest);
    mMessage.Put(ParamMsg::kTargetDest, Records::kDest);
    mMessage.Put(ParamMsg::kParam, Records::kParam);
}

template <class Records> void cSoftRecordDriverBase<Records>::CopyRecords(tRecord (&records)[kCount]) const
{
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system || !mRecipient)
        return;
    // One lock spans the whole loop, so the records belong to a single state of the mirror. A
    // record without data leaves the caller's entry as it was.
    QMutexLocker lock(&system->DataLock());
    for (UWORD index = 0; index < kCount; ++index) {
        const void* data = nullptr;
        mRecipient->GetNVValueForParam(index, 0, Records::kParam, &data);
        if (data)
            records[index] = *static_cast<const tRecord*>(data);
    }
}

template <class Records> void cSoftRecordDriverBase<Records>::ApplyChanges(const std::vector<sChange>& changes)
{
    {
        QMutexLocker lock(&mMutex);
        // Batches are appended without merging: two edits of one record are both sent, the later
        // one last.
        mPending.insert(mPending.end(), changes.begin(), changes.end());
    }
    RequestDeferredTick();
}

template <class Records> void cSoftRecordDriverBase<Records>::DropPending()
{
    QMutexLocker lock(&mMutex);
    mPending.clear();
}

template <class Records> void cSoftRecordDriverBase<Records>::ActionTick()
{
    {
        QMutexLocker lock(&mMutex);
        // mSending was cleared by the previous tick, so the swap leaves mPending empty. Sending
        // then runs without the mutex, and a RecordChanged override may call ApplyChanges: its
        // edits join mPending for a later tick and do not disturb this loop.
        mSending.swap(mPending);
    }
    for (const sChange& change : mSending) {
        Records::Fill(change.mRecord, change.mIndex, mMessage.GetData());
        SendLocalMessage(mMessage, this);
        RecordChanged(change.mIndex, change.mRecord);
    }
    mSending.clear();
}

template <class Records> void cSoftRecordDriverBase<Records>::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    if (dest == Records::kDest && param == Records::kParam) {
        // The entire queue goes, not just edits of the record named in the message. A batch
        // already swapped into mSending is not affected.
        DropPending();
        const UBYTE index = message.At(ParamMsg::kChannel);
        const void* data = nullptr;
        // An index outside the records leaves data null, so nothing is reported.
        if (mRecipient && index < kCount)
            mRecipient->GetNVValueForParam(index, 0, param, &data);
        if (data)
            RecordChanged(index, *static_cast<const tRecord*>(data));
        return;
    }
    const bool recall =
        (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE) ||
        (dest == DEST_SCENEMANAGER && (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL));
    if (recall) {
        DropPending();
        BufferChanged();
    }
}

// The template bodies live in this file, so each further Records type needs an instantiation here
// and the matching extern declaration in the header.
template class cSoftRecordDriverBase<sSoftKeyRecords>;
template class cSoftRecordDriverBase<sSoftRotaryRecords>;
