// The history metering driver's ring of readings, its normalisation and its hand-over to the GUI
// thread, and the meter property proxy's two rules.
#include "CMNet2SystemBase.h"
#include "HistoryMeteringDriver.h"
#include "ManualTick.h"
#include "MeterPropertyProxy.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>
#include <thread>

using namespace AppDomain::Metering;

namespace {

// The proxy's minus infinity, in the same 1/256 dB steps as GainDb. It lies one step above
// GainDb(-128), which is -32768, so it has to be written as a raw number.
constexpr GAIN kGainOff = -32767;

GAIN GainDb(double db)
{
    // A gain counts 1/256 dB, so GainDb(-6) is -1536. The cast cuts toward zero, which changes
    // nothing for the whole decibels passed in this file.
    return static_cast<GAIN>(db * 256);
}

} // namespace

class HistoryMeteringDriverTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        ManualTick::Rest();
        Renew();
    }
    // A fresh driver, as a strip makes its compressor gain-reduction meter.
    void Renew()
    {
        LockSystemData();
        // The old driver is destroyed before the new one is built. Without this reset make_unique
        // would construct the second while the first still exists, as the assignment deletes the
        // old one last. Both steps stay under the system data lock.
        mDriver.reset();
        mDriver = std::make_unique<cHistoryMeteringDriver>(METER_SOURCE_INPUT, 2, METER_POINT_COMP_GR,
                                                           METERING_SIDE_LEFT);
        UnlockSystemData();
    }
    void TearDown() override
    {
        // The driver goes first, under the lock, while the system that the fixture set up still
        // stands; SystemFixture::TearDown must come last.
        LockSystemData();
        mDriver.reset();
        UnlockSystemData();
        ManualTick::Rest();
        SystemFixture::TearDown();
    }

    std::unique_ptr<cHistoryMeteringDriver> mDriver;
};

TEST_F(HistoryMeteringDriverTest, KeepsTheLastThousandReadingsOldestFirst)
{
    // Reading i is -(i % 30) dB, so each normalises to (i % 30) / 30 and names its position.
    auto expected = [](int i) { return double(i % 30) / 30.0; };
    struct sCase {
        int mReadings;
        int mFirst; // index of the oldest reading kept
    };
    // The counts sit on both sides of the thousand readings kept. 1001 readings push out reading
    // 0, so the oldest left is number 1; 2500 push out 1500.
    const sCase cases[] = {{0, 0}, {3, 0}, {999, 0}, {1000, 0}, {1001, 1}, {2500, 1500}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mReadings);
        // Each case needs an empty ring, or the readings of the case before would still be counted
        // in the size.
        Renew();
        for (int i = 0; i < c.mReadings; ++i)
            mDriver->SetGain(GainDb(-(i % 30)));
        const QList<double> history = mDriver->GetNormalisedHistory();
        // With no readings the list is empty and the loop below does not run, so this size check
        // is the whole test of that case.
        ASSERT_EQ(history.size(), std::min(c.mReadings, 1000));
        for (int k = 0; k < history.size(); ++k)
            ASSERT_NEAR(history[k], expected(c.mFirst + k), 1e-9) << "position " << k;
    }
}

TEST_F(HistoryMeteringDriverTest, NormalisesToTheDepthBelowZeroOverThirtyDecibels)
{
    struct sCase {
        double mDb;
        double mHistory; // clamped to 0..1
        double mGain;    // not clamped
    };
    // The depth is -dB / 30. At -40 dB that is 40 / 30 = 4/3, which the gain reports as it is and
    // the history cuts to 1; at +3 dB it is -0.1, which the history raises to 0.
    const sCase cases[] = {
        {3, 0, -0.1}, {0, 0, 0}, {-15, 0.5, 0.5}, {-30, 1, 1}, {-40, 1, 4.0 / 3.0},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mDb);
        mDriver->SetGain(GainDb(c.mDb));
        // The cases share one driver, so its history grows; the newest reading is the last
        // element.
        EXPECT_NEAR(mDriver->GetNormalisedHistory().back(), c.mHistory, 1e-9);
        EXPECT_NEAR(mDriver->GetNormalisedGain(), c.mGain, 1e-9);
    }
}

TEST_F(HistoryMeteringDriverTest, NewDataOnTheGuiThreadGainChangedOnlyForAChangeAtTheTick)
{
    // The spy is also the listener that newData needs: without a connection the driver posts
    // nothing.
    QSignalSpy newData(mDriver.get(), &cHistoryMeteringDriver::newData);
    QSignalSpy changed(mDriver.get(), &cMeteringDriver::gainChanged);
    ManualTick::Tick();
    EXPECT_EQ(changed.count(), 0) << "nothing to announce after construction";
    for (int i = 0; i < 5; ++i)
        mDriver->SetGain(GainDb(-6));
    EXPECT_EQ(newData.count(), 0) << "told on the GUI thread's next turn";
    ManualTick::DeliverPosted();
    EXPECT_EQ(newData.count(), 1) << "one call for the readings that waited";
    EXPECT_EQ(changed.count(), 0);
    ManualTick::Tick();
    EXPECT_EQ(changed.count(), 1);
    // The same gain again separates the two signals: newData follows each batch of readings,
    // gainChanged only a value that differs from the one last announced.
    mDriver->SetGain(GainDb(-6));
    ManualTick::Tick();
    ManualTick::DeliverPosted();
    EXPECT_EQ(newData.count(), 2) << "an unchanged reading is news for the graph too";
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(mDriver->gain(), GainDb(-6));
}

// Readings of the system-call thread while the GUI thread is busy: one hand-over, however many, and
// the history holds them all. With nobody listening nothing is handed over at all.
TEST_F(HistoryMeteringDriverTest, ABurstOfReadingsIsOneHandOverAndNothingWithoutAListener)
{
    auto readFromAnotherThread = [this](int count) {
        std::thread syscall([this, count] {
            for (int i = 0; i < count; ++i)
                mDriver->SetGain(GainDb(-(i % 30)));
        });
        // The join ends all the readings before the caller goes on. Until then this thread, which
        // stands for the GUI thread, delivers nothing, so the readings pile up as they do behind a
        // busy GUI.
        syscall.join();
    };
    readFromAnotherThread(3);
    // Connected only after the first three readings, so a call posted for them would be counted by
    // the delivery below.
    QSignalSpy newData(mDriver.get(), &cHistoryMeteringDriver::newData);
    ManualTick::DeliverPosted();
    EXPECT_EQ(newData.count(), 0) << "readings nobody listened to left nothing waiting";

    readFromAnotherThread(2000);
    ManualTick::DeliverPosted();
    // A second turn would bring out a further call queued behind the first.
    ManualTick::DeliverPosted();
    EXPECT_EQ(newData.count(), 1);
    EXPECT_EQ(mDriver->GetNormalisedHistory().size(), 1000);
    // The last reading is i = 1999, and 1999 % 30 = 19, so the newest entry is 19 / 30.
    EXPECT_NEAR(mDriver->GetNormalisedHistory().back(), double(1999 % 30) / 30.0, 1e-9);
}

TEST(MeterPropertyProxy, HighestFollowsOnlyWhileEnabled)
{
    cMeterPropertyProxy disabled;
    QSignalSpy highestOff(&disabled, &cMeterPropertyProxy::gainHighestChanged);
    disabled.SetGains(GainDb(-10), GainDb(-20));
    EXPECT_EQ(disabled.gainLeft(), GainDb(-10));
    EXPECT_EQ(disabled.gainRight(), GainDb(-20));
    // While disabled from the start the highest gain stays at its initial 0, not at kGainOff; only
    // a switch sets that.
    EXPECT_EQ(disabled.gainHighest(), 0);
    EXPECT_EQ(highestOff.count(), 0);

    cMeterPropertyProxy enabled(true);
    QSignalSpy left(&enabled, &cMeterPropertyProxy::gainLeftChanged);
    QSignalSpy right(&enabled, &cMeterPropertyProxy::gainRightChanged);
    QSignalSpy highest(&enabled, &cMeterPropertyProxy::gainHighestChanged);
    enabled.SetGains(GainDb(-10), GainDb(-20));
    EXPECT_EQ(enabled.gainHighest(), GainDb(-10));
    EXPECT_EQ(highest.count(), 1);
    enabled.SetGains(GainDb(-10), GainDb(-20));
    // The three are one signal each from the first SetGains.
    EXPECT_EQ(left.count() + right.count() + highest.count(), 3) << "equal gains announce nothing";
    // Only the right side moves, from -20 to -5 dB. It overtakes the left, so the highest follows
    // it and signals a second time.
    enabled.SetGains(GainDb(-10), GainDb(-5));
    EXPECT_EQ(enabled.gainHighest(), GainDb(-5));
    EXPECT_EQ(left.count(), 1);
    EXPECT_EQ(right.count(), 2);

    // Switching drops the highest reading to minus infinity, whichever way it switches.
    enabled.SetHighestEnabled(false);
    // The drop from -5 dB to minus infinity is a change like any other and gives the third signal.
    EXPECT_EQ(enabled.gainHighest(), kGainOff);
    EXPECT_EQ(highest.count(), 3);
    enabled.SetHighestEnabled(false);
    EXPECT_EQ(highest.count(), 3) << "already at minus infinity";
    enabled.SetGains(GainDb(-1), GainDb(-2));
    EXPECT_EQ(enabled.gainHighest(), kGainOff);
}
