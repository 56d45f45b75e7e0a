// Show sync state machine: the console's permission, the start of a push or pull, the file transfers in turn.
#include "ShowSyncDriver.h"

#include "ConsoleLink.h"
#include "ConsoleLog.h"
#include "FileSyncDriver.h"
#include "QtFileSyncDriver.h"
#include "QtUserPermissionManager.h"
#include "ShowSyncFormat.h"
#include "WriteGate.h"

#include <QMutexLocker>

using namespace ShowSync;

namespace {
// What the sync screen says first of a transfer the user's rights stopped.
constexpr const char* kPushRefused = "Refused: the user lacks the right \"Sync Push\"";
constexpr const char* kPullRefused = "Refused: the user lacks the right \"Sync Pull\"";

// "a", "a and b", "a, b and c".
QByteArray Listed(const QList<QByteArray>& Items)
{
    QByteArray text;
    // The first item is tested before the last, so a single item gets no joining word. With three
    // items, i = 1 gives ", " and i = 2 gives " and ".
    for (qsizetype i = 0; i < Items.size(); ++i)
        text += (i == 0 ? "" : i + 1 == Items.size() ? " and " : ", ") + Items[i];
    return text;
}
} // namespace

cShowSyncDriver::cShowSyncDriver(cFileSyncDriver* NVPush, cFileSyncDriver* NVPull, cFileSyncDriver* ScenePush,
                                 cFileSyncDriver* ScenePull, cFileSyncDriver* LibPush, cFileSyncDriver* LibPull)
    : cRvDriverBase(CMNET_OBJ_SCAN_ON_BOTH_TICKS), mNVPush(NVPush), mNVPull(NVPull), mScenePush(ScenePush),
      mScenePull(ScenePull), mLibPush(LibPush), mLibPull(LibPull), mTimeout(0, kTickPeriodMs)
{
    // During base construction this virtual call reaches the base version, not the override in
    // cQtShowSyncDriver, so no stateChanged is emitted here; the derived constructor sets its own
    // flags.
    SetSyncState(STATE_IDLE);
    {
        QMutexLocker lock(&mMutex);
        ClearOperation();
    }
    mSyncStateIndex = 0;
    mMessage.SetLength(ParamMsg::kLength);
    mMessage.Clear();
    mMessage.mType = MV_MT_PARAM;
    AddEntrypoint(eRegistryDest(kDest), PARAM_SHOWMANAGER_REMOTE_SYNC_READY, 0);
    AddEntrypoint(eRegistryDest(kDest), PARAM_SHOWMANAGER_SYNC_END_ACK, 0);
}

cShowSyncDriver::~cShowSyncDriver()
{
    // The six transfers are owned here. mCurrentDriver and mStartedInRun merely point to them and
    // must not be deleted as well.
    delete mNVPush;
    delete mNVPull;
    delete mScenePush;
    delete mScenePull;
    delete mLibPush;
    delete mLibPull;
}

// Entry 0 must stay STATE_START: the machine enters that state directly with the index at 0 and
// steps on from there. Each transfer state is followed by STATE_WAIT_FILE_SYNC, on which
// StartFileSync relies. State alone gives START, NV_SYNC, WAIT_FILE_SYNC, END_SYNC, WAIT_END_ACK,
// FINISHED. The caller holds the mutex.
void cShowSyncDriver::BuildTransitions()
{
    mTransitions = {STATE_START};
    if (mOperation.bScenes)
        mTransitions << STATE_SCENES_PREPARE << STATE_SCENES_SYNC << STATE_WAIT_FILE_SYNC;
    if (mOperation.bNV)
        mTransitions << STATE_NV_SYNC << STATE_WAIT_FILE_SYNC;
    if (mOperation.bLibs)
        mTransitions << STATE_LIBS_PREPARE << STATE_LIBS_SYNC << STATE_WAIT_FILE_SYNC;
    mTransitions << STATE_END_SYNC << STATE_WAIT_END_ACK << STATE_FINISHED;
}

// Leaves an inactive operation and an empty list of steps. Called in the middle of a run, through
// ResetSyncOperation, it makes the next tick abort. Dropping the readiness makes the next run ask
// the console again.
void cShowSyncDriver::ClearOperation()
{
    mOperation = sSyncOperation();
    BuildTransitions();
    mTransitions.clear();
    mRemoteSyncReady = false;
}

// Operation and steps change under one lock, so NextTransition cannot pair a new operation with
// old steps. Active = false during a run cancels it: the next ActionTick finds the operation
// inactive and aborts.
void cShowSyncDriver::SetSyncOperation(bool bNV, bool bScenes, bool bLibs, bool bDirectionToHost, UWORD StartIndex,
                                       UWORD Length, bool Active)
{
    {
        QMutexLocker lock(&mMutex);
        mOperation = {Active, bNV, bScenes, bLibs, bDirectionToHost, StartIndex, Length};
        BuildTransitions();
    }
    // An idle driver asks for no regular ticks, so a new operation has to wake it. The operation
    // is stored before this, so the woken tick finds it.
    if (Active)
        WakeActionTick();
}

bool cShowSyncDriver::NeedsRegularTicks() const
{
    QMutexLocker lock(&mMutex);
    // The state counts as well as the operation: after a cancel the operation is inactive, but
    // ticks are still needed to abort the run and return to idle.
    return mSyncState != STATE_IDLE || mOperation.bActive;
}

void cShowSyncDriver::ResetSyncOperation()
{
    QMutexLocker lock(&mMutex);
    ClearOperation();
}

void cShowSyncDriver::SetRemoteSyncReady(bool Ready)
{
    QMutexLocker lock(&mMutex);
    mRemoteSyncReady = Ready;
}

bool cShowSyncDriver::IsRemoteSyncReady()
{
    QMutexLocker lock(&mMutex);
    return mRemoteSyncReady;
}

sSyncOperation cShowSyncDriver::GetSyncOperation()
{
    QMutexLocker lock(&mMutex);
    return mOperation;
}

void cShowSyncDriver::ActionTick()
{
    // The whole tick works on one copy, so its fields belong together. NextTransition looks at the
    // live operation again and so notices a cancel made during the tick.
    const sSyncOperation operation = GetSyncOperation();
    // In these states a withdrawn operation needs no abort: idle has nothing running, and the
    // other four clean up by themselves on their next tick.
    const bool ended = mSyncState == STATE_IDLE || mSyncState == STATE_FINISHED || mSyncState == STATE_TIME_OUT ||
                       mSyncState == STATE_FAIL || mSyncState == STATE_ABORT;
    if (!operation.bActive && !ended) {
        // The order differs on purpose. A running transfer is asked to abort only from
        // STATE_WAIT_FILE_SYNC, so the machine must run before the state changes, and StopSync
        // follows on the next tick. From the other states there is no transfer to wait for, so
        // STATE_ABORT is set first and StopSync runs in this same tick.
        if (mSyncState == STATE_WAIT_FILE_SYNC) {
            SyncCommonStateMachine(operation); // asks the running transfer to abort
            SetSyncState(STATE_ABORT);
        } else {
            SetSyncState(STATE_ABORT);
            SyncCommonStateMachine(operation);
        }
        return;
    }
    SyncCommonStateMachine(operation);
}

// Sends without testing any right. The request and the end of a sync go this way, so the console
// is told of the end even after a refusal; messages that start a transfer go through SendGranted.
void cShowSyncDriver::SendParam(UBYTE Param)
{
    mMessage.SetLength(ParamMsg::kLength);
    mMessage.Clear();
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLongFrame(false);
    mMessage.Put(ParamMsg::kSourceDest, kDest);
    mMessage.Put(ParamMsg::kTargetDest, kDest);
    mMessage.Put(ParamMsg::kParam, Param);
    SendMessageToConsole(mMessage);
}

int cShowSyncDriver::SentInRun(const cFileSyncDriver* Driver) const
{
    // The list is asked first, so a count left in a driver by an earlier run is not taken for this
    // one. -1 (not started) stays distinct from 0 (started, nothing done yet).
    return mStartedInRun.contains(Driver) ? int(Driver->DoneCount()) : -1;
}

// What a transfer stopped by the withdrawn right tells: the right, then what the console holds now. On the
// start of the scenes and of the libraries the console deletes its own, so from then on it holds only
// what was sent of them; a pull keeps the show on disk until it is complete.
QByteArray cShowSyncDriver::RefusalText(bool Push) const
{
    QByteArray text = QByteArray(Push ? kPushRefused : kPullRefused) + ". ";
    // qMax turns the -1 of a transfer not started into 0, so the text never shows a negative
    // count.
    const auto sentOf = [this](const cFileSyncDriver* Driver) {
        return QByteArray::number(qMax(0, SentInRun(Driver))) + " of the show's " +
               QByteArray::number(qulonglong(Driver->TotalCount())) + " sent";
    };
    if (!Push) {
        const int received = SentInRun(mScenePull);
        text += received < 0 ? QByteArray("Nothing was received")
                             : QByteArray::number(received) + " of " +
                                   QByteArray::number(qulonglong(mScenePull->TotalCount())) + " scenes received";
        return text + "; the show on disk was not changed.";
    }
    // Collects what the console lost or got apart from what it kept. With scenes cleared, 40 of
    // 300 sent and nothing else begun, the text ends: "the console's scenes were deleted and 40 of
    // the show's 300 sent; the console's state and user libraries were not changed."
    QList<QByteArray> changed;
    QList<QByteArray> unchanged;
    if (mScenesCleared)
        changed << "the console's scenes were deleted and " + sentOf(mScenePush);
    else
        unchanged << "scenes";
    // No start message deletes the state beforehand, so it counts as changed only once an item has
    // gone; 0 and -1 both leave it unchanged.
    if (SentInRun(mNVPush) > 0)
        changed << "the console's state was replaced";
    else
        unchanged << "state";
    if (mLibsCleared)
        changed << "the console's user libraries were deleted and " + sentOf(mLibPush);
    else
        unchanged << "user libraries";
    if (changed.isEmpty())
        return text + "Nothing was sent; the console was not changed.";
    if (!unchanged.isEmpty())
        changed << "the console's " + Listed(unchanged) + (unchanged.size() > 1 ? " were" : " was") + " not changed";
    return text + "Show transfer incomplete: " + changed.join("; ") + ".";
}

void cShowSyncDriver::Refuse(bool Push)
{
    // The text is built before the state changes, while the record of this run still stands.
    // STATE_FAIL then makes the next tick call StopSync, which ends the sync with the console.
    mRefusal = RefusalText(Push);
    SyncFailed(mRefusal.constData());
    SetSyncState(STATE_FAIL);
}

bool cShowSyncDriver::SendGranted(UBYTE Param, bool Push)
{
    // The right is the user's as the console holds it now, however the session was entered and whatever
    // was asked before: the console may withdraw it between any two messages.
    if (!MayUse(Push ? cQtUserPermissionManager::USER_PERMISSION_DATASYNC_PUSH
                     : cQtUserPermissionManager::USER_PERMISSION_DATASYNC_PULL)) {
        // The state is STATE_FAIL after this. A caller that gets false must not call
        // NextTransition, which would overwrite the failure and carry on with the run.
        Refuse(Push);
        return false;
    }
    SendParam(Param);
    return true;
}

// Right and range are set before Start, so the transfer begins with both in place. The driver is
// noted in mStartedInRun for the refusal text, and NextTransition leads to STATE_WAIT_FILE_SYNC,
// which polls mCurrentDriver.
void cShowSyncDriver::StartFileSync(cFileSyncDriver* Driver, bool bSetRange, ULONG Start, ULONG Length)
{
    mCurrentDriver = Driver;
    mStartedInRun << Driver;
    Driver->SetRight(GetSyncOperation().bDirectionToHost ? cQtUserPermissionManager::USER_PERMISSION_DATASYNC_PUSH
                                                         : cQtUserPermissionManager::USER_PERMISSION_DATASYNC_PULL);
    if (bSetRange)
        Driver->SetRange(Start, Length);
    Driver->Start();
    NextTransition();
}

// Handles the current state once per call; a state set here is normally acted on at the next tick.
// Steps between STATE_START and STATE_FINISHED come from mTransitions through NextTransition,
// while failures and time-outs are set directly.
void cShowSyncDriver::SyncCommonStateMachine(const sSyncOperation& Operation)
{
    const bool push = Operation.bDirectionToHost;
    switch (mSyncState) {
    case STATE_IDLE:
        if (Operation.bActive) {
            SetSyncState(STATE_REQUEST_SYNC);
            // Zero instead of the repeat time, so that the first request does not wait out a full
            // repeat period.
            mTimeout.Restart(0);
        }
        break;
    case STATE_REQUEST_SYNC:
        // Readiness is looked at before the timer, so no further request goes out once the console
        // has agreed. There is no limit on the wait: requests repeat until the console is ready or
        // the operation is withdrawn.
        if (IsRemoteSyncReady()) {
            SetSyncState(STATE_START);
        } else if (mTimeout.Tick()) {
            SendParam(PARAM_SHOWMANAGER_SYNC_REQUEST);
            mTimeout.RestartMs(kRequestRepeatMs);
        }
        break;
    case STATE_TIME_OUT:
        LOG_ERROR("%s STATE_TIME_OUT", "SyncCommonStateMachine");
        StopSync();
        break;
    case STATE_FAIL:
        LOG_ERROR("%s STATE_FAIL", "SyncCommonStateMachine");
        StopSync();
        break;
    case STATE_ABORT:
        LOG_ERROR("%s STATE_ABORT", "SyncCommonStateMachine");
        StopSync();
        break;
    // Unlike StopSync this sends nothing, since the end was already announced in STATE_END_SYNC
    // and acknowledged. The index returns to 0 so that the next run starts in step with its list.
    case STATE_FINISHED: {
        mSyncStateIndex = 0;
        SetSyncState(STATE_IDLE);
        mCurrentDriver = nullptr;
        QMutexLocker lock(&mMutex);
        ClearOperation();
        break;
    }
    case STATE_START:
        if (Operation.bActive) {
            // Emptied before the right is tested: a refusal of this very first message must report
            // that nothing was sent, not what an earlier run did.
            mStartedInRun.clear();
            mScenesCleared = false;
            mLibsCleared = false;
            if (SendGranted(push ? PARAM_SHOWMANAGER_PUSH_START : PARAM_SHOWMANAGER_PULL_START, push))
                NextTransition();
        }
        break;
    case STATE_SCENES_PREPARE:
        // On these starts the console deletes its scenes or its libraries.
        if (push) {
            // The flag records that the message really went, since RefusalText reports a deletion
            // from it. When refused, the break keeps STATE_FAIL; a pull passes through without a
            // message.
            mScenesCleared = SendGranted(PARAM_SHOWMANAGER_SCENES_PUSH_START, push);
            if (!mScenesCleared)
                break;
        }
        NextTransition();
        break;
    case STATE_LIBS_PREPARE:
        if (push) {
            mLibsCleared = SendGranted(PARAM_SHOWMANAGER_LIBS_PUSH_START, push);
            if (!mLibsCleared)
                break;
        }
        NextTransition();
        break;
    case STATE_NV_SYNC:
        // With bSetRange false the 0 and 1 are not used.
        StartFileSync(push ? mNVPush : mNVPull, false, 0, 1);
        break;
    case STATE_SCENES_SYNC:
        StartFileSync(push ? mScenePush : mScenePull, true, Operation.StartIndex, Operation.Length);
        break;
    case STATE_LIBS_SYNC:
        // The length is the fixed number of user libraries, 512; the operation's Length applies to
        // the scenes.
        StartFileSync(push ? mLibPush : mLibPull, true, Operation.StartIndex, kNumUserLibraries);
        break;
    case STATE_WAIT_FILE_SYNC:
        if (!mCurrentDriver) {
            NextTransition();
        } else if (mCurrentDriver->IsBusy()) {
            // An inactive operation gets here from ActionTick, which sets STATE_ABORT straight
            // afterwards. The result flags below are read once the transfer is no longer busy, and
            // a refusal goes first so that its fuller text is the one told.
            if (!Operation.bActive)
                mCurrentDriver->Abort();
        } else if (mCurrentDriver->mRefused) {
            Refuse(push);
        } else if (mCurrentDriver->mFailed) {
            SyncFailed(mCurrentDriver->mFailReason);
            SetSyncState(STATE_FAIL);
        } else if (mCurrentDriver->mTimedOut) {
            SetSyncState(STATE_TIME_OUT);
        } else {
            NextTransition();
        }
        break;
    case STATE_END_SYNC:
        SendParam(PARAM_SHOWMANAGER_SYNC_END);
        // The timer is shared with the repeated request, so it must be restarted here before
        // STATE_WAIT_END_ACK counts on it.
        mTimeout.RestartMs(kReplyTimeoutMs);
        NextTransition();
        break;
    case STATE_WAIT_END_ACK:
        // Only the time-out is handled here; the way on to STATE_FINISHED is the acknowledgement
        // in EntrypointMessage.
        if (mTimeout.Tick())
            SetSyncState(STATE_TIME_OUT);
        break;
    default:
        break;
    }
}

// Common end of a time-out, failure or abort. It goes idle without waiting for the
// acknowledgement; one that arrives later finds no STATE_WAIT_END_ACK and is just logged.
void cShowSyncDriver::StopSync()
{
    SendParam(PARAM_SHOWMANAGER_SYNC_END);
    mSyncStateIndex = 0;
    SetSyncState(STATE_IDLE);
    mCurrentDriver = nullptr;
    QMutexLocker lock(&mMutex);
    ClearOperation();
}

void cShowSyncDriver::NextTransition()
{
    // Held while SetSyncState runs, whose Qt override locks the same mutex again through
    // GetSyncOperation. The mutex must therefore stay recursive, or this would deadlock.
    QMutexLocker lock(&mMutex);
    // A cancel wins over the next step, so a withdrawn operation does not move on to another
    // transfer or message. At the last entry neither branch below applies and the state stays as
    // it is.
    if (!mOperation.bActive) {
        SetSyncState(STATE_ABORT);
    } else if (mSyncStateIndex + 1 < mTransitions.size()) {
        ++mSyncStateIndex;
        SetSyncState(mTransitions.at(mSyncStateIndex));
    } else if (mTransitions.isEmpty()) {
        LOG_ERROR("%s mTransitions.size() == ZERO! mSyncStateIndex:%d mSyncState:%d", "NextTransition",
                  int(mSyncStateIndex), mSyncState);
        SyncFailed("State machine error");
        SetSyncState(STATE_FAIL);
    }
}

void cShowSyncDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The length is tested before any byte is read, so a message too short to hold the parameter
    // is dropped.
    if (message.mType != MV_MT_PARAM || message.GetLength() <= ParamMsg::kParam ||
        message.At(ParamMsg::kTargetDest) != kDest)
        return;
    const UBYTE param = message.At(ParamMsg::kParam);
    if (param == PARAM_SHOWMANAGER_SYNC_END_ACK) {
        // Acted on only at the end: a late or stray acknowledgement would start the next transfer while
        // one is running, or skip the console's permission.
        if (mSyncState == STATE_WAIT_END_ACK)
            NextTransition();
        else
            LOG_ERROR("%s Invalid state:%d for PARAM_SHOWMANAGER_SYNC_END_ACK", "EntrypointMessage", mSyncState);
    } else if (param == PARAM_SHOWMANAGER_REMOTE_SYNC_READY) {
        // Only the flag is set; the state moves to STATE_START on the next tick. Index and driver
        // are reset before the flag, so nothing of an earlier run is left when the machine sees
        // it.
        if (mSyncState == STATE_REQUEST_SYNC) {
            mSyncStateIndex = 0;
            mCurrentDriver = nullptr;
            SetRemoteSyncReady(true);
        } else {
            LOG_ERROR("%s Invalid state:%d for PARAM_SHOWMANAGER_REMOTE_SYNC_READY", "EntrypointMessage", mSyncState);
        }
    }
}

// ---- the Qt face ----

cQtShowSyncDriver::cQtShowSyncDriver(cQtFileSyncDriver* NVPush, cQtFileSyncDriver* NVPull, cQtFileSyncDriver* ScenePush,
                                     cQtFileSyncDriver* ScenePull, cQtFileSyncDriver* LibPush,
                                     cQtFileSyncDriver* LibPull)
    : QObject(nullptr), cShowSyncDriver(NVPush, NVPull, ScenePush, ScenePull, LibPush, LibPull)
{
    // Brings the flags in line with the idle state, which the base constructor set without a
    // signal.
    RefreshPropertiesForState(GetSyncState(), false);
    // Queued, so the flags change in this object's own thread whichever thread sets the state, and
    // the states are handled in the order they were set.
    connect(this, &cQtShowSyncDriver::stateChanged, this, &cQtShowSyncDriver::RefreshPropertiesForState,
            Qt::QueuedConnection);
}

void cQtShowSyncDriver::SetSyncState(int State)
{
    cShowSyncDriver::SetSyncState(State);
    // The direction travels with the state: the next tick may clear the operation before the GUI reads it.
    emit stateChanged(State, GetSyncOperation().bDirectionToHost);
}

void cQtShowSyncDriver::SyncFailed(const char* Reason)
{
    // fromUtf8 copies the text, so receivers do not depend on how long Reason lives.
    emit syncFailSignal(QString::fromUtf8(Reason));
}

// Derives the flags from the state passed in, not from the current one, which may have moved on.
// STATE_FAIL sends no signal of its own here, as SyncFailed has already given the reason.
void cQtShowSyncDriver::RefreshPropertiesForState(int StateAsInt, bool bDirectionToHost)
{
    const auto update = [this](bool& flag, bool value, void (cQtShowSyncDriver::*changed)()) {
        if (flag == value)
            return;
        // Stored before the signal, so a listener that reads the property back gets the new value.
        flag = value;
        emit(this->*changed)();
    };
    const bool finished = StateAsInt == STATE_FINISHED;
    // STATE_FINISHED counts as syncing: after a push isSyncing and isPushComplete are true
    // together, and both drop when the state returns to idle.
    const bool syncing = !(StateAsInt == STATE_IDLE || StateAsInt == STATE_REQUEST_SYNC || StateAsInt == STATE_START ||
                           StateAsInt == STATE_TIME_OUT || StateAsInt == STATE_FAIL || StateAsInt == STATE_ABORT);
    update(mIsReady, StateAsInt == STATE_START, &cQtShowSyncDriver::isReadyChanged);
    update(mIsSyncing, syncing, &cQtShowSyncDriver::isSyncingChanged);
    update(mIsPushComplete, finished && bDirectionToHost, &cQtShowSyncDriver::isPushCompleteChanged);
    update(mIsPullComplete, finished && !bDirectionToHost, &cQtShowSyncDriver::isPullCompleteChanged);
    if (StateAsInt == STATE_ABORT)
        emit syncAbortedSignal();
    else if (StateAsInt == STATE_TIME_OUT)
        emit syncTimeOutSignal();
}

#include "moc_ShowSyncDriver.cpp"
