// Tap tempo timer: the window that decides which tap intervals reach the driver, measured on a clock
// the test advances, and one run on the timer's own QTimer.
#include "FXRecipient.h"
#include "LogCapture.h"
#include "ParamDriver.h"
#include "QtTapTempoTimer.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>
#include <vector>

namespace {

// Time moves only through Advance, so the intervals are exact and no test waits. With Start(2700)
// and an advance of 500, 2200 ms remain.
class FakeTapClock : public iTapClock
{
public:
    void Start(int ms) override
    {
        // Kept as an absolute time, so advancing the clock changes the remaining time with nothing
        // else to update.
        mDeadline = mNow + ms;
        mRunning = true;
    }
    void Stop() override { mRunning = false; }
    // A single-shot timer has fired once its deadline is reached.
    bool IsRunning() const override { return mRunning && mNow < mDeadline; }
    // Goes below zero once the deadline has passed, so it means something only while IsRunning is
    // true.
    int RemainingMs() const override { return mDeadline - mNow; }
    void Advance(int ms) { mNow += ms; }

private:
    int mNow = 0;
    int mDeadline = 0;
    bool mRunning = false;
};

// Records every write the timer makes, equal values included.
class RecordingParamDriver : public cParamDriver
{
public:
    RecordingParamDriver() : cParamDriver(PARAM_FX_GLOBAL_DELAY_TIME, DEST_FX, CMNET_OBJ_SCAN_ON_REQUEST) {}
    // Recorded before the base class sees the value, so a repeat that the base might treat as no
    // change still counts as a write.
    void setValue(UWORD value) override
    {
        mWrites.push_back(value);
        cParamDriver::setValue(value);
    }
    std::vector<UWORD> mWrites;
};

} // namespace

class TapTempoTimerTest : public ConsoleSystemFixture
{
protected:
    std::unique_ptr<RecordingParamDriver> MakeDriver()
    {
        QMutexLocker lock(&mSystem->DataLock());
        return std::make_unique<RecordingParamDriver>();
    }
    // Takes the lock as MakeDriver does and leaves the pointer null. Tests call it themselves at
    // their end.
    void Destroy(std::unique_ptr<RecordingParamDriver>& driver)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }
    // A first tap, then one tap after each gap.
    void TapAfter(cQtTapTempoTimer& timer, const std::vector<int>& gaps)
    {
        timer.Tap();
        for (int gap : gaps) {
            mClock.Advance(gap);
            timer.Tap();
        }
    }

    // One clock for all timers of a test; its time runs on from case to case, which does no harm
    // as only differences count. As a member it outlives the timers that point to it.
    FakeTapClock mClock;
};

TEST_F(TapTempoTimerTest, OnlyIntervalsInsideTheWindowAreWritten)
{
    struct sCase {
        const char* mName;
        UWORD mMin;
        UWORD mMax;
        std::vector<int> mGaps;
        std::vector<UWORD> mWritten;
    };
    // The minimum is accepted, the maximum is not, since the clock has run out by then: in the
    // window 100 to 200 a gap of 100 is written and 200 is not. A gap that is too short moves the
    // start: after 3 ms the next tap writes 400, not 403.
    const sCase cases[] = {
        {"taps 500 ms apart", 5, 2700, {500, 500, 500}, {500, 500, 500}},
        {"each interval on its own, no averaging", 5, 2700, {500, 300}, {500, 300}},
        {"at the minimum", 5, 2700, {5}, {5}},
        {"below the minimum restarts from itself", 5, 2700, {3, 400}, {400}},
        {"just inside the maximum", 5, 2700, {2699}, {2699}},
        {"after the maximum a new sequence starts", 5, 2700, {2800, 300}, {300}},
        {"a narrow window", 100, 200, {99, 100, 200, 201, 150}, {100, 150}},
    };
    auto driver = MakeDriver();
    for (const sCase& c : cases) {
        driver->mWrites.clear();
        // A new timer for each case, so the first tap of a case never pairs with the last one of
        // the case before.
        cQtTapTempoTimer timer(driver.get(), c.mMin, c.mMax);
        timer.SetClock(&mClock);
        TapAfter(timer, c.mGaps);
        EXPECT_EQ(driver->mWrites, c.mWritten) << c.mName;
    }
    Destroy(driver);
}

TEST_F(TapTempoTimerTest, WrittenIntervalIsSentAtTheNextScanLikeAQmlWrite)
{
    auto driver = MakeDriver();
    cQtTapTempoTimer timer(driver.get(), 5, 2700);
    timer.SetClock(&mClock);
    // Two taps 640 ms apart give one write; the first tap alone gives none.
    TapAfter(timer, {640});
    mConsole->RunTicks();
    EXPECT_EQ(mConsole->MirrorValue(DEST_FX, PARAM_FX_GLOBAL_DELAY_TIME), 640u);
    EXPECT_EQ(mLink->Sent().size(), 1u);
    Destroy(driver);
}

TEST_F(TapTempoTimerTest, SetDriverDropsTheSequenceAndAnnouncesOnlyANewDriver)
{
    auto first = MakeDriver();
    auto second = MakeDriver();
    cQtTapTempoTimer timer(nullptr, 0, 0);
    timer.SetClock(&mClock);
    QSignalSpy driverChanged(&timer, &cQtTapTempoTimer::driverChanged);

    timer.SetDriver(first.get(), 5, 2700);
    EXPECT_EQ(driverChanged.count(), 1);
    EXPECT_EQ(timer.driver(), first.get());
    timer.Tap();
    // Leaves a sequence open on the first driver. If it survived the change, the tap 200 ms after
    // its start would be written; the expected list holds only the 250 that follows.
    mClock.Advance(100);
    timer.SetDriver(second.get(), 5, 2700);
    EXPECT_EQ(driverChanged.count(), 2);
    mClock.Advance(100);
    timer.Tap(); // a first tap again
    mClock.Advance(250);
    timer.Tap();
    EXPECT_TRUE(first->mWrites.empty());
    EXPECT_EQ(second->mWrites, std::vector<UWORD>{250});

    // The window is taken over even though the driver is the same, and only the announcement is
    // left out.
    timer.SetDriver(second.get(), 10, 300);
    EXPECT_EQ(driverChanged.count(), 2) << "the same driver";
    // In the window 10 to 300 the gap of 350 is too long and 9 too short, so just the 20 is
    // written.
    TapAfter(timer, {350, 9, 20});
    EXPECT_EQ(second->mWrites, (std::vector<UWORD>{250, 20})) << "the new window holds";
    Destroy(first);
    Destroy(second);
}

TEST_F(TapTempoTimerTest, WithoutADriverEachAcceptedIntervalIsLogged)
{
    LogCapture log;
    cQtTapTempoTimer timer(nullptr, 5, 2700);
    timer.SetClock(&mClock);
    // The two gaps of 100 are accepted and logged. The 3 is too short and the 3000 too long, and
    // neither logs anything.
    TapAfter(timer, {100, 3, 100, 3000});
    EXPECT_EQ(log.Count("mQtParamDriver == NULL"), 2);
}

TEST_F(TapTempoTimerTest, ValueReadsZeroAndEveryWriteIsATap)
{
    auto driver = MakeDriver();
    cQtTapTempoTimer timer(driver.get(), 5, 2700);
    timer.SetClock(&mClock);
    QSignalSpy valueChanged(&timer, &cQtTapTempoTimer::valueChanged);
    // The number written is ignored and each write counts as a tap: 999 starts the sequence, and
    // the 1 after 420 ms writes 420.
    EXPECT_TRUE(timer.setProperty("value", 999));
    mClock.Advance(420);
    EXPECT_TRUE(timer.setProperty("value", 1));
    EXPECT_EQ(timer.property("value").toInt(), 0);
    EXPECT_EQ(driver->mWrites, std::vector<UWORD>{420});
    EXPECT_EQ(valueChanged.count(), 0);
    Destroy(driver);
}

TEST_F(TapTempoTimerTest, TheOwnQTimerMeasuresRealTapsAndRunsOut)
{
    auto driver = MakeDriver();
    cQtTapTempoTimer timer(driver.get(), 5, 2700);
    // One clock started before the first tap bounds the measure from above, one started after it from
    // below, however long the machine takes between them.
    QElapsedTimer sinceBefore;
    QElapsedTimer sinceAfter;
    sinceBefore.start();
    timer.Tap();
    sinceAfter.start();
    // The wait runs the event loop and ends at 30 ms or later; the test sets only this lower
    // limit, as a busy machine may take longer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sinceAfter.elapsed() >= 30; }));
    timer.Tap();
    const qint64 upper = sinceBefore.elapsed();
    ASSERT_EQ(driver->mWrites.size(), 1u);
    EXPECT_GE(driver->mWrites[0], 29) << "the timer counts whole milliseconds";
    // The upper clock started before the first tap and is read after the second, so it covers the
    // whole interval; one millisecond is allowed for rounding.
    EXPECT_LE(driver->mWrites[0], upper + 1);

    // A short window: once the timer has fired the next tap starts over.
    auto* qtimer = timer.findChild<QTimer*>();
    // The timer is found as a child object, which lets the test watch it time out without any
    // access to the class's members.
    ASSERT_NE(qtimer, nullptr);
    // With a minimum of 0 no interval is too short, so only the expired timer can keep the next
    // tap from being written.
    timer.SetDriver(driver.get(), 0, 20);
    // Set up before the tap that starts the timer, so that the timeout cannot be missed.
    QSignalSpy fired(qtimer, &QTimer::timeout);
    timer.Tap();
    ASSERT_TRUE(fired.wait(5000));
    timer.Tap();
    EXPECT_EQ(driver->mWrites.size(), 1u);
    Destroy(driver);
}
