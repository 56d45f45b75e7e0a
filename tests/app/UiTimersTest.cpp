// The global refresh tick (resting while nothing has news), the shared flash cycle and the App-Nap guard.
#include "GlobalUpdate.h"
#include "LogCapture.h"
#include "ProcessActivity.h"
#include "QtGlobalFlashTimer.h"
#include "QtMacAppNapStopper.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <thread>

// Drives three timing helpers and reads their state through their QTimer children and counters. A
// request to the refresh tick starts its timer; a tick with news emits Update and a tick without
// stops it. The flash timer sets two flags for each state and arms a single shot for the next one.
// The App-Nap guard holds one activity however often it is asked. The tick and the guard are
// process-wide, so their tests must leave them at rest, while flash timers are local objects.
TEST(GlobalUpdate, OneProcessWideFortyMillisecondTickThatRunsOnlyWhileThereIsNews)
{
    cGlobalUpdate* tick = cGlobalUpdate::Instance();
    ASSERT_EQ(tick, cGlobalUpdate::Instance());
    auto* timer = tick->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_FALSE(timer->isSingleShot());
    EXPECT_EQ(timer->interval(), 40);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000)) << "nothing asks: the tick rests";

    // A request from the GUI thread: one Update at the next tick, then a tick without news stops it.
    QSignalSpy updates(tick, &cGlobalUpdate::Update);
    tick->Request();
    EXPECT_TRUE(timer->isActive());
    ASSERT_TRUE(updates.wait(5000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    // Counted after the timer has stopped and not right after the first signal, so a second Update
    // for the same request would show.
    EXPECT_EQ(updates.count(), 1);
    EXPECT_FALSE(tick->IsRunning());

    // From another thread, as a meter driver asks when a reading changes.
    updates.clear();
    // This thread has no event loop, and a QTimer can be started just from the thread it lives in,
    // so the request has to cross to the GUI thread. It takes effect when the wait below runs the
    // loop.
    std::thread meterThread([tick] { tick->Request(); });
    meterThread.join();
    ASSERT_TRUE(updates.wait(5000)) << "the request from another thread starts the resting tick";
    ASSERT_TRUE(QTest::qWaitFor([&] { return !timer->isActive(); }, 5000));
    EXPECT_EQ(updates.count(), 1);

    // Driven by hand: every tick with news since the last emits; the first without stops the timer.
    timer->start();
    updates.clear();
    // No events are handled between the rounds, so the timer cannot fire by itself and the count
    // is exact: 25 requests and 25 ticks give 25 signals.
    for (int i = 0; i < 25; ++i) {
        tick->Request();
        tick->UpdateTimer();
    }
    EXPECT_EQ(updates.count(), 25);
    EXPECT_TRUE(timer->isActive());
    // The last round used up its request, so this tick finds no news: the count stays at 25 and
    // the timer stops.
    tick->UpdateTimer();
    EXPECT_EQ(updates.count(), 25);
    EXPECT_FALSE(timer->isActive());
}

TEST(QtGlobalFlashTimer, EachStateSetsItsFlagsAndTimesTheNextStep)
{
    // Each row gets a new object, which starts with both flags on. State 0 signals both flags
    // although neither changes. State 7 is not a known one: the flags stay, a line is logged and
    // the timer is set to 1000 ms.
    struct sCase {
        int state;
        bool shortOn;
        bool longOn;
        int shortSignals;
        int longSignals;
        int nextMs;
    } cases[] = {
        {0, true, true, 1, 1, 150},
        {1, false, true, 1, 0, 600},
        {2, true, false, 0, 1, 250}, // entered straight from state 0: only the long flag goes off
        {7, true, true, 0, 0, 1000},
    };
    for (const sCase& c : cases) {
        LogCapture log;
        cQtGlobalFlashTimer flash;
        auto* timer = flash.findChild<QTimer*>();
        ASSERT_NE(timer, nullptr);
        QSignalSpy shortSpy(&flash, &cQtGlobalFlashTimer::shortFlashOnChanged);
        QSignalSpy longSpy(&flash, &cQtGlobalFlashTimer::longFlashOnChanged);
        flash.SetFlashState(static_cast<cQtGlobalFlashTimer::eGlobalFlashState>(c.state));
        EXPECT_EQ(flash.shortFlashOn(), c.shortOn) << "state " << c.state;
        EXPECT_EQ(flash.longFlashOn(), c.longOn) << "state " << c.state;
        EXPECT_EQ(shortSpy.count(), c.shortSignals) << "state " << c.state;
        EXPECT_EQ(longSpy.count(), c.longSignals) << "state " << c.state;
        EXPECT_EQ(timer->interval(), c.nextMs) << "state " << c.state;
        EXPECT_TRUE(timer->isActive() && timer->isSingleShot());
        EXPECT_EQ(log.Count("INVALID FLASH STATE (7)"), c.state == 7 ? 1 : 0);
    }
}

TEST(QtGlobalFlashTimer, ExpiriesRunTheThousandMillisecondCycle)
{
    cQtGlobalFlashTimer flash;
    auto* timer = flash.findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    EXPECT_TRUE(flash.shortFlashOn() && flash.longFlashOn());
    EXPECT_EQ(timer->interval(), 150);
    EXPECT_EQ(timer->timerType(), Qt::CoarseTimer);

    struct sStep {
        bool shortOn;
        bool longOn;
        int nextMs;
    } steps[] = {{false, true, 600}, {false, false, 250}, {true, true, 150}, {false, true, 600}};
    int cycleMs = 150;
    for (const sStep& step : steps) {
        // Called by hand in place of the timeout; with no event loop running here, the real timer
        // cannot add a step.
        flash.FlashTimerExpired();
        EXPECT_EQ(flash.shortFlashOn(), step.shortOn);
        EXPECT_EQ(flash.longFlashOn(), step.longOn);
        EXPECT_EQ(timer->interval(), step.nextMs);
        cycleMs += step.nextMs;
    }
    // The first 150 ms, one full cycle of 600 + 250 + 150, then 600 of the next: 1750 in total.
    EXPECT_EQ(cycleMs, 150 + 1000 + 600);

    // And the real timer moves it on by itself.
    QSignalSpy shortSpy(&flash, &cQtGlobalFlashTimer::shortFlashOnChanged);
    // The timer now stands at 600 ms. The step after that leaves the short flag off without a
    // signal, so its change comes after another 250 ms, about 850 ms from here.
    EXPECT_TRUE(shortSpy.wait(5000));
}

TEST(QtMacAppNapStopper, HoldsOneActivityAtMost)
{
    // Repeats are included on purpose of the count: a second true must not open a second activity,
    // and a second false must not take the count below 0.
    struct sStep {
        bool prevent;
        bool held;
    } steps[] = {{false, false}, {true, true}, {true, true}, {false, false}, {false, false}, {true, true}};
    for (const sStep& step : steps) {
        cQtMacAppNapStopper::PreventAppNap(step.prevent);
        EXPECT_EQ(cQtMacAppNapStopper::IsAppNapPrevented(), step.held);
        EXPECT_EQ(cProcessActivity::OpenCount(), step.held ? 1 : 0);
    }
    // The last step leaves an activity open, and the guard is static, so it would stay held for
    // the tests that follow.
    cQtMacAppNapStopper::PreventAppNap(false);
}
