// The system-call thread and the action tick, on a real system with real threads and a precise timer: its
// rest while nothing needs it, and its wake by a request or by work found on a resting round.
#include "ActionTickController.h"
#include "ActionTickParent.h"
#include "ActionTickWorker.h"
#include "SyscallThread.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <iterator>
#include <memory>
#include <string>
#include <thread>

namespace {

constexpr int kWaitMs = 10000;

// Runs the event loop until the condition holds; each signal of the spy is a moment to look again.
template <class Condition> bool WaitUntil(QSignalSpy& spy, Condition condition)
{
    QDeadlineTimer deadline(kWaitMs);
    while (!condition()) {
        if (deadline.hasExpired())
            return false;
        spy.wait(int(std::max<qint64>(1, deadline.remainingTime())));
    }
    return true;
}

bool WaitForCount(QSignalSpy& spy, int n)
{
    return WaitUntil(spy, [&] { return spy.count() >= n; });
}

// Ticked by the system on the system-call thread; announces each tick on the main thread.
class TickProbe : public QObject, public cCMNetObject
{
    Q_OBJECT

public:
    TickProbe(eCMNetObjectScanStyle style, EventLog& log, std::string name)
        : cCMNetObject(style), mLog(log), mName(std::move(name))
    {
    }

    bool NeedsRegularTicks() const override { return mNeedsTicks.load(); }
    void ActionTick() override
    {
        mThread = QThread::currentThread();
        mTicks.fetch_add(1);
        mLog.Add(mName);
        QMetaObject::invokeMethod(
            this, [this] { emit Ticked(); }, Qt::QueuedConnection);
    }

    std::atomic<QThread*> mThread{nullptr};
    std::atomic<int> mTicks{0};
    std::atomic<bool> mNeedsTicks{true};

signals:
    void Ticked();

private:
    EventLog& mLog;
    std::string mName;
};

// Counts the hook calls and watches the ticks in flight at each of them.
class TickParent : public QObject, public cActionTickParent
{
    Q_OBJECT

public:
    void OnActionTick() override
    {
        if (const cActionTickWorker* worker = mWorker.load()) {
            const int inFlight = worker->GetTicksInFlight();
            mMaxInFlight = std::max(mMaxInFlight.load(), inFlight);
            if (inFlight > cActionTickWorker::kMaxTicksInFlight)
                mHooksAtCap.fetch_add(1);
        }
        mHooks.fetch_add(1);
        QMetaObject::invokeMethod(
            this, [this] { emit Hooked(); }, Qt::QueuedConnection);
    }

    std::atomic<const cActionTickWorker*> mWorker{nullptr};
    std::atomic<int> mHooks{0};
    std::atomic<int> mMaxInFlight{0};
    std::atomic<int> mHooksAtCap{0}; // timer events that found the cap reached

signals:
    void Hooked();
};

bool StrictlyAlternates(const std::vector<std::string>& events, std::string* where)
{
    for (std::size_t i = 0; i < events.size(); ++i) {
        const std::string due = i % 2 == 0 ? "12" : "13";
        if (events[i] != due) {
            *where = "event " + std::to_string(i) + " is " + events[i];
            return false;
        }
    }
    return true;
}

} // namespace

class SyscallTickTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        mFirstList = std::make_unique<TickProbe>(CMNET_OBJ_SCAN_ON_TICK, mTicks, "12");
        mSecondList = std::make_unique<TickProbe>(CMNET_OBJ_SCAN_ON_SECOND_TICK, mTicks, "13");
    }
    void TearDown() override
    {
        SetEventLoopRunning(false);
        mFirstList.reset();
        mSecondList.reset();
        SystemFixture::TearDown();
    }

    EventLog mTicks;
    std::unique_ptr<TickProbe> mFirstList;
    std::unique_ptr<TickProbe> mSecondList;
};

TEST_F(SyscallTickTest, EveryPostIsDispatchedOnTheSyscallThreadWithoutAWakeLost)
{
    cSyscallThread syscall;
    EXPECT_NE(GetSyscallWaitCondition(), nullptr);
    syscall.Start();
    syscall.Start(); // already running: nothing happens

    // One message at a time, each posted the moment the previous one has been dispatched, so many posts
    // land between a drain and the next wait: a wake lost there leaves its message waiting for ever.
    constexpr int kPosts = 50000;
    std::atomic<int> stuckAt{0};
    std::thread poster([&] {
        const cCMNetMessage tick = TickMessage(12);
        for (int i = 1; i <= kPosts; ++i) {
            PostMessageToSystem(tick);
            const QDeadlineTimer deadline(kWaitMs);
            while (mFirstList->mTicks.load() < i) {
                if (deadline.hasExpired()) {
                    stuckAt = i;
                    return;
                }
                std::this_thread::yield();
            }
        }
    });
    poster.join();
    EXPECT_EQ(stuckAt.load(), 0) << "message " << stuckAt.load() << " was never dispatched";
    EXPECT_EQ(mFirstList->mThread.load(), &syscall);

    syscall.Stop();
    EXPECT_TRUE(syscall.isFinished());
    EXPECT_FALSE(mSystem->GetProcessMessages());
}

TEST_F(SyscallTickTest, StopAlwaysReturnsAndTheDestructorRemovesTheWakeCondition)
{
    const cCMNetMessage tick = TickMessage(12);
    for (int i = 0; i < 300; ++i) {
        mSystem->SetProcessMessages(true);
        cSyscallThread syscall;
        syscall.Start();
        PostMessageToSystem(tick);
        syscall.Stop();
        ASSERT_TRUE(syscall.isFinished()) << "round " << i;
    }
    EXPECT_EQ(GetSyscallWaitCondition(), nullptr);
}

TEST_F(SyscallTickTest, BeforeTheEventLoopRunsOnlyTheConstructorsTickIsPosted)
{
    SetEventLoopRunning(false);
    TickParent parent;
    QSignalSpy hooks(&parent, &TickParent::Hooked);
    QSignalSpy ticked(mFirstList.get(), &TickProbe::Ticked);

    cSyscallThread syscall;
    auto controller = std::make_unique<cActionTickController>(&parent);
    EXPECT_EQ(controller->GetTickWorker()->objectName(), QStringLiteral("ActionTickWorker"));
    EXPECT_EQ(controller->GetTickWorker()->GetTicksInFlight(), 1);
    syscall.Start();
    controller->Start();

    ASSERT_TRUE(WaitForCount(ticked, 1));
    ASSERT_TRUE(WaitForCount(hooks, 6)); // the timer runs, yet posts nothing
    EXPECT_EQ(mFirstList->mTicks.load(), 1);
    EXPECT_EQ(mSecondList->mTicks.load(), 0);
    EXPECT_EQ(controller->GetTickWorker()->GetTicksInFlight(), 0);

    controller.reset();
    syscall.Stop();
}

TEST_F(SyscallTickTest, RunningTicksAlternateOnTheSyscallThread)
{
    TickParent parent;
    QSignalSpy ticked(mSecondList.get(), &TickProbe::Ticked);
    cSyscallThread syscall;
    auto controller = std::make_unique<cActionTickController>(&parent);
    SetEventLoopRunning(true);
    syscall.Start();
    controller->Start();

    ASSERT_TRUE(WaitForCount(ticked, 10));
    controller.reset();
    syscall.Stop();

    const std::vector<std::string> events = mTicks.Events();
    std::string where;
    EXPECT_TRUE(StrictlyAlternates(events, &where)) << where;
    EXPECT_GE(events.size(), 20u);
    EXPECT_EQ(mFirstList->mThread.load(), &syscall);
    EXPECT_EQ(mSecondList->mThread.load(), &syscall);
    EXPECT_GE(parent.mHooks.load(), int(events.size()) - 1); // one hook per post, the first post aside
}

TEST_F(SyscallTickTest, ABlockedSyscallThreadHoldsAtMostFourTicksAndTheOrderResumes)
{
    TickParent parent;
    QSignalSpy hooks(&parent, &TickParent::Hooked);
    QSignalSpy ticked(mFirstList.get(), &TickProbe::Ticked);
    cSyscallThread syscall;
    auto controller = std::make_unique<cActionTickController>(&parent);
    const cActionTickWorker* worker = controller->GetTickWorker();
    parent.mWorker = worker;
    SetEventLoopRunning(true);
    syscall.Start();
    controller->Start();
    ASSERT_TRUE(WaitForCount(ticked, 2));

    // Dispatch needs the data lock: while the test holds it, nothing is processed and a timer event that
    // finds the cap reached skips its tick. An odd and an even run of skips: a skip that flipped the
    // alternation would show in one of them.
    for (int skips : {5, 6}) {
        SCOPED_TRACE(skips);
        LockSystemData();
        const std::size_t eventsAtLock = mTicks.Events().size();
        const int atCap = parent.mHooksAtCap.load();
        const bool waited = WaitUntil(hooks, [&] { return parent.mHooksAtCap.load() >= atCap + skips; });
        const int inFlightWhileBlocked = worker->GetTicksInFlight();
        const std::size_t eventsWhileBlocked = mTicks.Events().size();
        UnlockSystemData();

        ASSERT_TRUE(waited);
        EXPECT_EQ(inFlightWhileBlocked, cActionTickWorker::kMaxTicksInFlight + 1);
        EXPECT_EQ(eventsWhileBlocked, eventsAtLock);
        const int tickedAtUnlock = ticked.count();
        ASSERT_TRUE(WaitForCount(ticked, tickedAtUnlock + 4));
    }
    controller.reset();
    syscall.Stop();

    const std::vector<std::string> events = mTicks.Events();
    std::string where;
    EXPECT_TRUE(StrictlyAlternates(events, &where)) << where;
    EXPECT_LE(parent.mMaxInFlight.load(), cActionTickWorker::kMaxTicksInFlight + 1);
}

TEST_F(SyscallTickTest, WithNothingToDoTheTickRestsARequestWakesItAndWorkFoundOnARestingRoundResumesIt)
{
    mFirstList->mNeedsTicks = false;
    mSecondList->mNeedsTicks = false;
    TickProbe requester(CMNET_OBJ_SCAN_ON_REQUEST, mTicks, "request");
    TickParent parent;
    QSignalSpy hooks(&parent, &TickParent::Hooked);
    QSignalSpy ticked(mFirstList.get(), &TickProbe::Ticked);
    cSyscallThread syscall;
    auto controller = std::make_unique<cActionTickController>(&parent);
    const cActionTickWorker* worker = controller->GetTickWorker();
    SetEventLoopRunning(true);
    syscall.Start();
    controller->Start();
    ASSERT_TRUE(WaitUntil(ticked, [&] { return worker->IsResting(); })) << "nothing needs the tick";

    // Resting: no 20 ms ticks. A clock of that period runs 20 times meanwhile (its wait is the test's).
    const int ticksAtRest = mFirstList->mTicks.load() + mSecondList->mTicks.load();
    QObject clock;
    int clockTicks = 0;
    class cCounter : public QObject
    {
    public:
        explicit cCounter(int& n) : mN(n) {}
        bool eventFilter(QObject*, QEvent* event) override
        {
            mN += event->type() == QEvent::Timer ? 1 : 0;
            return false;
        }
        int& mN;
    } counter(clockTicks);
    clock.installEventFilter(&counter);
    clock.startTimer(cActionTickWorker::kPeriodMs, Qt::PreciseTimer);
    ASSERT_TRUE(QTest::qWaitFor([&] { return clockTicks >= 20; }, kWaitMs));
    EXPECT_LE(mFirstList->mTicks.load() + mSecondList->mTicks.load() - ticksAtRest, 1)
        << "at most the resting round's tick";
    EXPECT_TRUE(worker->IsResting());

    // A request (as a driver makes when its value changes) is served at once, not at the next round.
    QSignalSpy served(&requester, &TickProbe::Ticked);
    requester.RequestDeferredTick();
    ASSERT_TRUE(served.wait(cActionTickWorker::kRestPeriodMs / 2)) << "the request woke the tick";
    ASSERT_TRUE(WaitUntil(ticked, [&] { return worker->IsResting(); })) << "and it rests again";

    // Work nobody announced: a resting round finds it and the 20 ms ticks follow.
    mFirstList->mNeedsTicks = true;
    const int before = mFirstList->mTicks.load();
    ASSERT_TRUE(WaitUntil(ticked, [&] { return mFirstList->mTicks.load() >= before + 10; }));
    EXPECT_FALSE(worker->IsResting());

    controller.reset();
    syscall.Stop();
    std::string where;
    const std::vector<std::string> events = mTicks.Events();
    std::vector<std::string> regular;
    std::copy_if(events.begin(), events.end(), std::back_inserter(regular),
                 [](const std::string& e) { return e != "request"; });
    EXPECT_TRUE(StrictlyAlternates(regular, &where)) << where;
}

#include "SyscallTickTest.moc"
