// Posts the two alternating tick messages into the ring every 20 ms, keeping few of them unprocessed.
#pragma once

#include "CMNetMessage.h"
#include "CMNetObject.h"
#include "ThreadWorker.h"

#include <atomic>

class cActionTickParent;

class cActionTickWorker : public cThreadWorker, public cCMNetObject
{
    Q_OBJECT

public:
    static constexpr int kPeriodMs = 20;
    static constexpr int kMaxTicksInFlight = 3; // checked before a post, so at most one more after it
    static constexpr unsigned long kMaxQueueDepth = 203;

    // Posts the first tick at once, on the constructing thread.
    explicit cActionTickWorker(cActionTickParent* tickParent);

    void InitOnThread() override;
    // Once per dispatched tick message (the worker is on both tick lists).
    void ActionTick() override;
    const char* GetClassName() const override { return "cActionTickWorker"; }

    int GetTicksInFlight() const { return mTicksInFlight.load(std::memory_order_acquire); }

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    void PostTick();

    cCMNetMessage mTick12;
    cCMNetMessage mTick13;
    cActionTickParent* mTickParent;
    std::atomic<int> mTicksInFlight{0};
    bool mNextIs13 = false;
    int mTimerId = 0;
};
