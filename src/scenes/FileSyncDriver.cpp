/*
 * Walks a range of indexes through request and reply exchanges with the console, one item
 * outstanding at a time. SetRange gives the range and Start arms the run; from then on ActionTick
 * steps the state machine, which asks Request to fill the message, sends it and waits.
 * EntrypointMessage takes the answer, lets Reply judge it through ReplyResult, and picks the next
 * state: send again, complete or fail. The ending itself is reported by SyncFinished on a later
 * tick. The index and range are shared between these paths under mRangeMutex.
 */
#include "FileSyncDriver.h"

#include "ConsoleLink.h"
#include "ConsoleLog.h"
#include "ShowSyncFormat.h"
#include "WriteGate.h"

#include <QMutexLocker>

using namespace ShowSync;

namespace {
// ReplyResult's answer when the console reported a failure and the run has failed already.
constexpr int kRunFailed = -100;
} // namespace

// The range starts empty, so a Start before any SetRange completes without sending a request.
cFileSyncDriver::cFileSyncDriver(UBYTE ReplyParam)
    : cRvDriverBase(CMNET_OBJ_SCAN_ON_BOTH_TICKS), mDest(kDest), mReplyParam(ReplyParam), mTimeout(0, kTickPeriodMs)
{
    AddEntrypoint(eRegistryDest(kDest), ReplyParam, 0);
    SetRange(0, 0);
}

cFileSyncDriver::~cFileSyncDriver() = default;

// Source and target are both kDest, the destination whose replies EntrypointMessage accepts. Only
// the addressing and the parameter are filled in; anything else the request carries must be put in
// after this call.
void cFileSyncDriver::PrepareRequest(UBYTE RequestParam, uint32_t Length, bool LongFrame)
{
    mMessage.SetLength(Length);
    mMessage.Clear();
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLongFrame(LongFrame);
    mMessage.Put(ParamMsg::kSourceDest, kDest);
    mMessage.Put(ParamMsg::kTargetDest, kDest);
    mMessage.Put(ParamMsg::kParam, RequestParam);
}

// Also rewinds the index. Start 10 with Length 3 covers 10, 11 and 12, and the range is used up
// when the index reaches 13.
void cFileSyncDriver::SetRange(ULONG Start, ULONG Length)
{
    QMutexLocker lock(&mRangeMutex);
    mIndex = mStartIndex = Start;
    mLength = Length;
}

// Copied under one lock, so the index, start and length returned belong to the same range.
cFileSyncDriver::sRange cFileSyncDriver::GetRange()
{
    QMutexLocker lock(&mRangeMutex);
    return {mIndex, mStartIndex, mLength, mRetryCount};
}

ULONG cFileSyncDriver::StartIndex()
{
    QMutexLocker lock(&mRangeMutex);
    return mStartIndex;
}

void cFileSyncDriver::Start()
{
    if (mSyncState != STATE_IDLE)
        LOG_ERROR("%s mSyncState != STATE_IDLE, mSyncState == %d", "Start", mSyncState);
    mFailed = false;
    mRefused = false;
    mTimedOut = false;
    mAbortRequested = false;
    mRetryCount = 0;
    {
        QMutexLocker lock(&mRangeMutex);
        // Rewinding here lets the same range be run again without another SetRange.
        mIndex = mStartIndex;
    }
    mSyncState = STATE_SEND_REQUEST;
    mFailReason = "";
    WakeActionTick();
}

// Whether the next item may leave: none left, or the user holds the run's right now (the console may
// have withdrawn it since the last item).
bool cFileSyncDriver::MayGoOn()
{
    {
        // With no item left the right is not asked for, so an empty range completes instead of
        // being refused.
        QMutexLocker lock(&mRangeMutex);
        if (mIndex >= mStartIndex + mLength)
            return true;
    }
    // A negative mRight means the run needs no right.
    return mRight < 0 || MayUse(mRight);
}

// Counts items passed, not items transferred: indexes that Request declined or Reply skipped are
// included, while a retry leaves the count as it is.
ULONG cFileSyncDriver::DoneCount() const
{
    QMutexLocker lock(&mRangeMutex);
    return mIndex - mStartIndex;
}

ULONG cFileSyncDriver::TotalCount() const
{
    QMutexLocker lock(&mRangeMutex);
    return mLength;
}

// The default accepts any answer, even one whose result was not OK, and so moves the run to the
// next index.
int cFileSyncDriver::Reply(bool, ULONG, cCMNetMessage&)
{
    return MSG_RESULT_OK;
}

int cFileSyncDriver::Request(ULONG, cCMNetMessage&)
{
    return MSG_RESULT_OK;
}

void cFileSyncDriver::ActionTick()
{
    // An abort only cuts short a run that is sending or waiting. One that has already reached an
    // ending state keeps that outcome, and an idle driver reports nothing.
    if (mAbortRequested && (mSyncState == STATE_SEND_REQUEST || mSyncState == STATE_WAIT_REPLY))
        mSyncState = STATE_ABORT;
    SyncStateMachine();
}

// Handles one state per call, so a wait that expires on one tick is reported through SyncFinished
// on the next.
void cFileSyncDriver::SyncStateMachine()
{
    switch (mSyncState) {
    case STATE_SEND_REQUEST: {
        if (!MayGoOn()) {
            LOG_ERROR("%s::%s refused at index:%lu", GetClassName(), "SyncStateMachine",
                      static_cast<unsigned long>(mIndex));
            mFailReason = "Refused";
            mRefused = true;
            mSyncState = STATE_FAIL;
            break;
        }
        bool found = false;
        for (;;) {
            // The lock is released around Request, which may then call StartIndex or GetRange.
            // Declined indexes are passed over within the same tick: for 10 to 12, declining 10
            // and 11 sends 12 at once, and declining all three completes the run.
            QMutexLocker lock(&mRangeMutex);
            if (mIndex >= mStartIndex + mLength)
                break;
            const ULONG index = mIndex;
            lock.unlock();
            if (Request(index, mMessage) == MSG_RESULT_OK) {
                found = true;
                break;
            }
            lock.relock();
            ++mIndex;
        }
        if (found) {
            // Restarted for every request, retries included, so the limit applies to each reply
            // and not to the whole run.
            mTimeout.RestartMs(kReplyTimeoutMs);
            SendMessageToConsole(mMessage);
            mSyncState = STATE_WAIT_REPLY;
        } else {
            mSyncState = STATE_COMPLETE;
        }
        break;
    }
    case STATE_WAIT_REPLY:
        if (mTimeout.Tick())
            mSyncState = STATE_TIME_OUT;
        break;
    case STATE_TIME_OUT:
        LOG_ERROR("%s::%s STATE_TIME_OUT", GetClassName(), "SyncStateMachine");
        SyncFinished(STATE_TIME_OUT);
        mSyncState = STATE_IDLE;
        mTimedOut = true;
        break;
    case STATE_FAIL:
        LOG_ERROR("%s::%s STATE_FAIL", GetClassName(), "SyncStateMachine");
        SyncFinished(STATE_FAIL);
        mSyncState = STATE_IDLE;
        mFailed = true;
        break;
    case STATE_ABORT:
        LOG_ERROR("%s::%s STATE_ABORT", GetClassName(), "SyncStateMachine");
        SyncFinished(STATE_ABORT);
        mSyncState = STATE_IDLE;
        break;
    case STATE_COMPLETE:
        SyncFinished(STATE_COMPLETE);
        mSyncState = STATE_IDLE;
        break;
    default:
        break;
    }
}

// The subclass's answer to a reply, or kRunFailed when the console reported a failure.
int cFileSyncDriver::ReplyResult(cCMNetMessage& message)
{
    // A reply too short to carry its result byte is treated like a busy console.
    if (message.GetLength() < ParamMsg::kLength) {
        LOG_ERROR("%s::%s Short reply of %u bytes at index:%lu", GetClassName(), "EntrypointMessage",
                  unsigned(message.GetLength()), static_cast<unsigned long>(mIndex));
        // Reply is not called; the index stays put and the attempt counts towards the retry limit.
        return MSG_RESULT_RETRY;
    }
    const UBYTE result = message.At(kResultByte);
    const char* failure = nullptr;
    switch (result) {
    case SM_RESULT_NVDATA_CRC_FAIL:
        failure = "%s SM_RESULT_NVDATA_CRC_FAIL Index:%d";
        break;
    case SM_RESULT_VER_FAIL:
        failure = "%s SM_RESULT_VER_FAIL Index:%d";
        break;
    case SM_RESULT_SCENE_CRC_FAIL:
        failure = "%s SM_RESULT_SCENE_CRC_FAIL Index:%d";
        break;
    case SM_RESULT_LIB_CRC_FAIL:
        failure = "%s SM_RESULT_LIB_CRC_FAIL Index:%d";
        break;
    default:
        break;
    }
    if (failure) {
        LOG_ERROR(failure, "EntrypointMessage", int(mIndex));
        mFailReason = ShowManagerResultText(result);
        mSyncState = STATE_FAIL;
        return kRunFailed;
    }
    // Other failures do not end the run here: Reply gets false and its return value decides
    // whether the item is skipped, retried or fails. A file open error takes the same path without
    // being logged.
    if (result != SM_RESULT_OK && result != SM_RESULT_FILE_OPEN_ERROR)
        LOG_ERROR("%s Unhandled error:%d Index:%d", "EntrypointMessage", int(result), int(mIndex));
    return Reply(result == SM_RESULT_OK, mIndex, message);
}

void cFileSyncDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The length is tested first so that the parameter byte exists before it is read.
    if (message.mType != MV_MT_PARAM || message.GetLength() <= ParamMsg::kParam ||
        message.At(ParamMsg::kTargetDest) != mDest || message.At(ParamMsg::kParam) != mReplyParam)
        return;
    // Drops a reply that comes after a time-out, or a duplicate that comes before the next request
    // is sent, so that it cannot advance the index.
    if (mSyncState != STATE_WAIT_REPLY) {
        LOG_ERROR("%s this:%p Unexpected param:%d in state:%d", "EntrypointMessage", static_cast<void*>(this),
                  int(mReplyParam), mSyncState);
        return;
    }
    switch (ReplyResult(message)) {
    case kRunFailed:
        return;
    case MSG_RESULT_OUT_OF_RANGE:
        LOG_ERROR("%s::%s MSG_RESULT_OUT_OF_RANGE", GetClassName(), "EntrypointMessage");
        mFailReason = "Error: Out of range";
        mSyncState = STATE_FAIL;
        return;
    case MSG_RESULT_CRC_ERROR:
        LOG_ERROR("%s::%s MSG_RESULT_CRC_ERROR", GetClassName(), "EntrypointMessage");
        mFailReason = "Error: File CRC";
        mSyncState = STATE_FAIL;
        return;
    case MSG_RESULT_UNKNOWN_ERROR:
        LOG_ERROR("%s::%s MSG_RESULT_UNKNOWN_ERROR", GetClassName(), "EntrypointMessage");
        break;
    case MSG_RESULT_OK:
    case MSG_RESULT_SKIP: {
        // The retry count belongs to one item, so progress clears it. The braces of this case end
        // the lock before the mutex is taken again below.
        mRetryCount = 0;
        QMutexLocker lock(&mRangeMutex);
        ++mIndex;
        break;
    }
    case MSG_RESULT_RETRY:
        ++mRetryCount;
        // With a limit of 3, the first three retry answers each send the item again and the fourth
        // fails the run.
        if (GetRetryLimit() < mRetryCount) {
            LOG_ERROR("%s::%s MSG_RESULT_RETRY Retry limit %d exceeded at index %d", GetClassName(),
                      "EntrypointMessage", int(mRetryCount), int(mIndex));
            mFailReason = "Error: Retry count exceeded";
            mSyncState = STATE_FAIL;
            return;
        }
        break;
    default:
        break;
    }
    QMutexLocker lock(&mRangeMutex);
    // The next request is left to the following tick, where MayGoOn checks the right again. In a
    // range of 10 to 12, the reply to 12 makes the index 13 and the run completes.
    mSyncState = mIndex < mStartIndex + mLength ? STATE_SEND_REQUEST : STATE_COMPLETE;
}

// ReplyResult passes in only its four run-ending codes. A value without a case still gets a text,
// so the result is never null.
const char* cFileSyncDriver::ShowManagerResultText(UBYTE Result)
{
    switch (Result) {
    case 1:
        return "Remote busy";
    case 2:
        return "Remote key removed";
    case 3:
        return "Current state CRC failure";
    case 4:
    case 6:
    case 8:
        return "Version failure";
    case 5:
        return "Scene CRC failure";
    case 7:
        return "Library CRC failure";
    case 9:
        return "Directory open error";
    case 10:
        return "File create error";
    case 11:
        return "File write error";
    case 12:
        return "File open error";
    case 13:
        return "File read error";
    case 14:
        return "File seek error";
    case 15:
        return "File delete error";
    case 16:
        return "Library store error";
    case 17:
        return "Scene store error";
    default:
        return "Remote error: Unexpected result";
    }
}
