// Posts the two alternating tick messages into the ring every 20 ms, keeping few of them unprocessed,
// while the system has work for them; with none it rests, posting one tick a second (which finds work
// nobody announced), until a tick request or starting work wakes it.
#pragma once

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "CMNetObject.h"
#include "ThreadWorker.h"

#include <atomic>

class cActionTickParent;

class cActionTickWorker : public cThreadWorker, public cCMNetObject, public iActionTickWaker
{
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 20;
    static constexpr int kRestPeriodMs = 1000;
    static constexpr int kMaxTicksInFlight = 3; // checked before a post, so at most one more after it
    static constexpr unsigned long kMaxQueueDepth = 203;

    // Posts the first tick at once, on the constructing thread.
    explicit cActionTickWorker(cActionTickParent* tickParent);
    ~cActionTickWorker() override;

    void InitOnThread() override;
    // Once per dispatched tick message (the worker is on both tick lists).
    void ActionTick() override;
    // Its own ticks are no work.
    bool NeedsRegularTicks() const override { return false; }
    const char* GetClassName() const override { return "cActionTickWorker"; }
    // From any thread: a resting tick runs again, beginning with a tick at once.
    void Wake() override;

    int GetTicksInFlight() const { return mTicksInFlight.load(std::memory_order_acquire); }
    bool IsResting() const { return mResting.load(std::memory_order_acquire); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void PostTick();
    // Posts unless too many ticks or messages wait; a due tick that is skipped stays due.
    void PostTickIfRoom();
    void Rest();
    void Resume();

    cCMNetMessage mTick12;
    cCMNetMessage mTick13;
    cActionTickParent* mTickParent;
    std::atomic<int> mTicksInFlight{0};
    std::atomic<bool> mResting{false};
    bool mNextIs13 = false;
    int mTimerId = 0;
    int mRestTimerId = 0;
};
