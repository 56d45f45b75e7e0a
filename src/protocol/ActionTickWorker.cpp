// Action-tick worker: the 20 ms precise timer and the in-flight cap.
#include "ActionTickWorker.h"

#include "ActionTickParent.h"
#include "CMNet2SystemBase.h"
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

void cActionTickWorker::InitOnThread()
{
    mTimerId = startTimer(kPeriodMs, Qt::PreciseTimer);
}

void cActionTickWorker::ActionTick()
{
    mTicksInFlight.fetch_sub(1, std::memory_order_acq_rel);
}

void cActionTickWorker::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != mTimerId) {
        QObject::timerEvent(event);
        return;
    }
    if (mTickParent)
        mTickParent->OnActionTick();
    if (!IsEventLoopRunning())
        return;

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

void cActionTickWorker::PostTick()
{
    // Counted before the post, so the system-call thread's decrement never overtakes it.
    mTicksInFlight.fetch_add(1, std::memory_order_acq_rel);
    PostMessageToSystem(mNextIs13 ? mTick13 : mTick12);
    mNextIs13 = !mNextIs13;
}
