// Action-tick worker: the 20 ms precise timer, the in-flight cap and the rest while there is no work.
#include "ActionTickWorker.h"

#include "ActionTickParent.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"

#include <QTimerEvent>

namespace {

constexpr uint32_t kTickLength = 8;
constexpr bool kLogSkippedTicks = false;

cCMNetMessage MakeTick(UBYTE param)
{
    const UBYTE bytes[kTickLength] = {0, 0, param, 0, 0, 0, 0, 0};
    return cCMNetMessage(bytes, kTickLength, MV_MT_PARAM);
}

} // namespace

cActionTickWorker::cActionTickWorker(cActionTickParent* tickParent)
    : cCMNetObject(CMNET_OBJ_SCAN_ON_BOTH_TICKS), mTick12(MakeTick(PARAM_BASE_ACTION_TICK)),
      mTick13(MakeTick(PARAM_BASE_SECOND_TICK)), mTickParent(tickParent)
{
    setObjectName(QStringLiteral("ActionTickWorker"));
    PostTick();
}

cActionTickWorker::~cActionTickWorker()
{
    SetActionTickWaker(nullptr);
}

void cActionTickWorker::InitOnThread()
{
    mTimerId = startTimer(kPeriodMs, Qt::PreciseTimer);
    SetActionTickWaker(this);
}

void cActionTickWorker::ActionTick()
{
    mTicksInFlight.fetch_sub(1, std::memory_order_acq_rel);
}

void cActionTickWorker::Wake()
{
    if (mResting.exchange(false, std::memory_order_acq_rel))
        QMetaObject::invokeMethod(this, &cActionTickWorker::Resume, Qt::QueuedConnection);
}

void cActionTickWorker::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == mRestTimerId) {
        // The resting round: the lists are asked again (a tick that finds work wakes the worker).
        if (IsEventLoopRunning())
            PostTickIfRoom();
        return;
    }
    if (event->timerId() != mTimerId) {
        QObject::timerEvent(event);
        return;
    }
    if (mTickParent)
        mTickParent->OnActionTick();
    if (!IsEventLoopRunning())
        return;
    // Every posted tick has been run and found no work: nothing needs the next one.
    const cCMNet2SystemBase* system = GetCMNet2System();
    if (system && GetTicksInFlight() == 0 && !system->TicksWanted()) {
        Rest();
        return;
    }
    PostTickIfRoom();
}

void cActionTickWorker::PostTickIfRoom()
{
    const unsigned long depth = GetNumberOfMessagesInBuffer();
    const int inFlight = GetTicksInFlight();
    if (inFlight <= kMaxTicksInFlight && depth <= kMaxQueueDepth) {
        PostTick();
        return;
    }
    // The due tick stays due: the alternation continues where it stopped.
    if (kLogSkippedTicks)
        LOG_INFO("Skipped a tick! %d %d", inFlight, static_cast<int>(depth));
}

void cActionTickWorker::Rest()
{
    killTimer(mTimerId);
    mTimerId = 0;
    mRestTimerId = startTimer(kRestPeriodMs, Qt::CoarseTimer);
    mResting.store(true, std::memory_order_release);
    // Work that came between the test and the flag found the worker awake and woke nothing.
    const cCMNet2SystemBase* system = GetCMNet2System();
    if (system && system->TicksWanted())
        Wake();
}

void cActionTickWorker::Resume()
{
    if (mRestTimerId) {
        killTimer(mRestTimerId);
        mRestTimerId = 0;
    }
    if (!mTimerId)
        mTimerId = startTimer(kPeriodMs, Qt::PreciseTimer);
    if (IsEventLoopRunning())
        PostTickIfRoom();
}

void cActionTickWorker::PostTick()
{
    // Counted before the post, so the system-call thread's decrement never overtakes it.
    mTicksInFlight.fetch_add(1, std::memory_order_acq_rel);
    PostMessageToSystem(mNextIs13 ? mTick13 : mTick12);
    mNextIs13 = !mNextIs13;
}

#include "moc_ActionTickWorker.cpp"
