// The analyser graphs' point lists, computed from real analyser drivers (messages handed to the drivers
// as dispatch does, their GUI copies filled by the queued call), without drawing.
#include "RTAGraphItem.h"
#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "MessageTypes.h"
#include "QMLPointList.h"
#include "RtaMeterDriver.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QColor>
#include <QCoreApplication>
#include <QSignalSpy>

#include <cmath>
#include <functional>
#include <memory>

namespace {

constexpr float kGraphWidth = 1000.f;

// Encodes a level as a meter word: 256 steps per dB around 0x8000 for 0 dB. So +30 dB gives
// 0x9E00, -6 dB 0x7A00 and -60 dB 0x4400.
UWORD DbWord(double db)
{
    return static_cast<UWORD>(0x8000 + static_cast<int>(db * 256));
}

// Left array (0) at +30 dB, right array (1) at -60 dB, arrays 2 and 3 at -6 dB; every maximum 0 dB;
// every dominant-band byte `dominant`.
cCMNetMessage GraphMessage(UBYTE dominant = 4)
{
    cCMNetMessage message(cRtaMeterDriver::kMessageLength, MV_MT_METER_C);
    message.Clear();
    const UWORD arrays[4] = {DbWord(30), DbWord(-60), DbWord(-6), DbWord(-6)};
    for (int array = 0; array < 4; ++array)
        for (int word = 0; word < 33; ++word) {
            const int level = cRtaMeterDriver::LevelPosition(array, word);
            // Words go in low byte first: 0x9E00 is stored as 0x00, then 0x9E.
            message.Put(level, UBYTE(arrays[array]));
            message.Put(level + 1, UBYTE(arrays[array] >> 8));
            // The last maxima of the fourth array lie past the message; no view reads them.
            if (level + 265 < int(cRtaMeterDriver::kMessageLength)) {
                // A maximum lies 264 bytes after its level, which is 4 arrays of 33 two-byte
                // words. The bytes 0x00, 0x80 make 0x8000, or 0 dB.
                message.Put(level + 264, 0x00);
                message.Put(level + 265, 0x80);
            }
        }
    // Every dominant-band byte gets the same value, so a test's expectation does not depend on
    // which of them the driver under test reads.
    for (int offset : {878, 880, 944, 1010, 1012})
        message.Put(offset, dominant);
    return message;
}

// Expected height of a level on the default scale, -40 dB (-10240) to +18 dB (4608) in 1/256 dB,
// mapped to 0..1. For example 0 dB gives 10240 / 14848, about 0.690, and -6 dB gives 8704 / 14848,
// about 0.586. It does not clamp, so pass only levels within the scale.
double Norm(double db)
{
    return (db * 256 + 10240) / (4608 + 10240);
}

// Expected x on a logarithmic frequency axis with 4608 steps per octave above 4 Hz. Code 10699 is
// 20 Hz at the left edge, and the span of 45922 steps reaches 20 kHz at the right edge. For 630 Hz
// the code is 33634, so x is 22935 * 1000 / 45922, about 499.4.
double PeqX(double hz)
{
    const int code = int(4608 * std::log2(hz / 4));
    return double((code - 10699) * int(kGraphWidth)) / 45922.0;
}

class RTAGraphItemTest : public SystemFixture
{
protected:
    // The drivers are destroyed under the system data lock and before the base fixture is torn
    // down. Items are locals of the test bodies, so they are already gone by then.
    void TearDown() override
    {
        LockSystemData();
        mDrivers.clear();
        UnlockSystemData();
        SystemFixture::TearDown();
    }

    // Builds the driver under the system data lock. The fixture keeps ownership and the caller
    // gets a plain pointer, valid until TearDown.
    template <class T> T* MakeDriver()
    {
        LockSystemData();
        mDrivers.push_back(std::make_unique<T>());
        UnlockSystemData();
        return static_cast<T*>(mDrivers.back().get());
    }

    // As dispatch hands it over, then the GUI thread's copy.
    static void Deliver(cRtaMeterDriver* driver, cCMNetMessage message)
    {
        // The spy must exist before the message is handed over. The GUI copy is made by a queued
        // call, so it happens only in processEvents, after the lock is released. Without that step
        // an item would still read the old gains.
        QSignalSpy updated(driver, &cRtaMeterDriver::GuiGainsUpdated);
        LockSystemData();
        driver->EntrypointMessage(message);
        UnlockSystemData();
        QCoreApplication::processEvents();
        ASSERT_EQ(updated.count(), 1);
    }

    // Gives each item the same fixed size, since the expected positions are absolute pixels for a
    // width of 1000 and a height of 200.
    template <class T> std::unique_ptr<T> MakeItem(cRtaMeterDriver* driver)
    {
        auto item = std::make_unique<T>();
        item->setWidth(kGraphWidth);
        item->setHeight(200);
        item->setMeterDriver(driver);
        return item;
    }

    std::vector<std::unique_ptr<cRtaMeterDriver>> mDrivers;
};

} // namespace

TEST_F(RTAGraphItemTest, BandsSitOnTheirLayouts)
{
    cRtaMeterDriver* driver = MakeDriver<cRtaSTDMeterDriver>();
    auto standard = MakeItem<cRTAGraphItemSTD>(driver);
    auto geq = MakeItem<cRTAGraphItemGEQ>(driver);
    auto peq = MakeItem<cRTAGraphItemPEQ>(driver);
    auto mono = MakeItem<cRTAGraphItemSTD>(driver);
    mono->setStereoMode(false);
    struct sCase {
        const char* mName;
        cRTAGraphItem* mItem;
        int mBandCount;
        // The graphic EQ has only 28 bands, so its middle entry is a filler that the loop skips.
        // In stereo, band 30 is also the last one, hence the equal values.
        double mX[3]; // bands 0, 30 and the last
    };
    // The points sit at the bar's centre: the left edge plus half of the default 2-pixel band.
    const sCase cases[] = {
        {"stereo", standard.get(), 31, {68.6 + 1, 953.85 + 1, 953.85 + 1}},
        {"mono", mono.get(), 61, {68.6 + 1, 511.1 + 1, 953.7 + 1}},
        {"graphic EQ", geq.get(), 28, {11 + 1, 0, 983 + 1}},
        {"parametric EQ", peq.get(), 61, {0, PeqX(630), 1000}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        EXPECT_EQ(c.mItem->property("bandCount").toInt(), c.mBandCount);
        c.mItem->BuildGeometry();
        const QList<qreal> x = c.mItem->pointList()->x();
        ASSERT_EQ(x.size(), c.mBandCount);
        EXPECT_NEAR(x[0], c.mX[0], 0.01);
        if (c.mBandCount > 30) {
            EXPECT_NEAR(x[30], c.mX[1], 0.01);
        }
        EXPECT_NEAR(x.last(), c.mX[2], 0.01);
        // Valid indices run from 0 to bandCount - 1. One past the end and -1 both answer 0 instead
        // of reading outside the layout.
        EXPECT_EQ(c.mItem->getBandXPosition(c.mBandCount), 0.f);
        EXPECT_EQ(c.mItem->getBandXPosition(-1), 0.f);
    }
    EXPECT_NEAR(standard->getBandYPosition(3), 200 * 0.8704, 0.001);
    EXPECT_EQ(peq->getBandYPosition(3), 141.f);
}

TEST_F(RTAGraphItemTest, LevelsAreClampedAndNormalisedFromTheRightView)
{
    cRtaMeterDriver* driver = MakeDriver<cRtaSTDMeterDriver>();
    Deliver(driver, GraphMessage());
    auto geqDriver = MakeDriver<cRtaGEQMeterDriver>();
    Deliver(geqDriver, GraphMessage());
    struct sCase {
        const char* mName;
        bool mStereo;
        bool mLine;
        bool mGeq;
        // Expected heights of the first two left points and the first right point. Two
        // neighbouring left points are needed to tell mono, where they come from different arrays,
        // from stereo, where both come from array 0.
        double mLevel0, mLevel1, mRight0;
    };
    const sCase cases[] = {
        // Stereo: the left view is array 0 at +30 dB (shown as +18), the right view array 1 at -60 (-40).
        {"stereo", true, false, false, 1.0, 1.0, 0.0},
        // Mono: even bands from array 0, odd bands from array 1; the right list stays (0, 0).
        {"mono", false, false, false, 1.0, 0.0, 0.0},
        {"line mode reads the mono view", true, true, false, 1.0, 0.0, 0.0},
        // The GEQ graph reads its left view from driver band 2 on, in mono too.
        {"graphic EQ mono", false, false, true, Norm(-6), Norm(-6), 0.0},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        std::unique_ptr<cRTAGraphItem> item;
        if (c.mGeq)
            item = MakeItem<cRTAGraphItemGEQ>(geqDriver);
        else
            item = MakeItem<cRTAGraphItemSTD>(driver);
        item->setStereoMode(c.mStereo);
        item->setLineMode(c.mLine);
        item->BuildGeometry();
        const QList<qreal> y = item->pointList()->y();
        EXPECT_NEAR(y[0], c.mLevel0, 1e-6);
        EXPECT_NEAR(y[1], c.mLevel1, 1e-6);
        // Every maximum in the message is 0 dB, so this holds in all the cases, whichever view is
        // read.
        EXPECT_NEAR(item->maxPointList()->y()[1], Norm(0), 1e-6);
        EXPECT_NEAR(item->pointListR()->y()[0], c.mRight0, 1e-6);
    }

    // A narrower scale applies at the next computation and leaves 0..1.
    auto item = MakeItem<cRTAGraphItemSTD>(driver);
    // The limits are in 1/256 dB. The level is still clamped at +18 dB (4608) and not at the new
    // top of 1536, so the result is 4608 / 1536 = 3.0.
    item->setMinDb(0);
    item->setMaxDb(256 * 6);
    item->BuildGeometry();
    EXPECT_NEAR(item->pointList()->y()[0], 3.0, 1e-6) << "+18 dB on a 0..6 dB scale";

    // Off: levels at 0, maxima keep their last points.
    item->setShowRTA(false);
    item->BuildGeometry();
    EXPECT_EQ(item->pointList()->y()[0], 0.0);
    EXPECT_NEAR(item->maxPointList()->y()[0], 0.0, 1e-6);
    // The 0 above is the 0 dB maximum at the bottom of the 0..6 dB scale. The count is what shows
    // that the list was kept and not emptied.
    EXPECT_EQ(item->maxPointList()->Count(), 31);
}

TEST_F(RTAGraphItemTest, RecomputesOnTheTimerOnlyWhenDirtyAndVisibleAndAnnouncesTheDominantBand)
{
    cRtaMeterDriver* driver = MakeDriver<cRtaSTDMeterDriver>();
    auto item = MakeItem<cRTAGraphItemSTD>(driver);
    QSignalSpy points(item.get(), &cRTAGraphItem::pointListChanged);
    QSignalSpy dominant(item.get(), &cRTAGraphItem::dominantBandChanged);
    // Uses up the dirty state a new item starts with, so later counts reflect only what the test
    // does.
    item->UpdateTimer();
    EXPECT_EQ(points.count(), 1) << "dirty from its construction";
    item->UpdateTimer();
    EXPECT_EQ(points.count(), 1) << "nothing new";
    EXPECT_EQ(item->dominantBand(), 255) << "the driver's none before any message";

    item->setVisible(false);
    Deliver(driver, GraphMessage(9));
    item->UpdateTimer();
    EXPECT_EQ(points.count(), 1) << "invisible";
    // Data that arrived while the item was hidden is not lost: the first timer call after the show
    // computes it.
    item->setVisible(true);
    item->UpdateTimer();
    EXPECT_EQ(points.count(), 2);
    EXPECT_EQ(item->dominantBand(), 9);
    // Two computations, two announcements: 255 from the first, 9 from the second.
    EXPECT_EQ(dominant.count(), 2);
}

TEST_F(RTAGraphItemTest, FollowsARewrittenDriverAndComputesNothingOnceItIsGone)
{
    cRtaMeterDriver* first = MakeDriver<cRtaSTDMeterDriver>();
    auto item = MakeItem<cRTAGraphItemSTD>(first);
    item->UpdateTimer();

    LockSystemData();
    // Owned by the test and not by mDrivers, so that it can be destroyed while the item still
    // points at it.
    auto second = std::make_unique<cRtaSTDMeterDriver>();
    UnlockSystemData();
    QSignalSpy driverChanged(item.get(), &cRTAGraphItem::meterDriverChanged);
    item->setMeterDriver(second.get());
    EXPECT_EQ(driverChanged.count(), 1);
    // Changing the driver makes the item dirty. This call consumes that before the points spy is
    // created, so the zero expected below can only be upset by the old driver.
    item->UpdateTimer();
    QSignalSpy points(item.get(), &cRTAGraphItem::pointListChanged);

    Deliver(first, GraphMessage());
    item->UpdateTimer();
    EXPECT_EQ(points.count(), 0) << "the old driver no longer refreshes it";
    Deliver(second.get(), GraphMessage());
    item->UpdateTimer();
    EXPECT_EQ(points.count(), 1);
    EXPECT_NEAR(item->pointList()->y()[0], 1.0, 1e-6);

    LockSystemData();
    second.reset();
    UnlockSystemData();
    // The item drops its pointer by itself when the driver is destroyed; nobody calls
    // setMeterDriver(nullptr).
    EXPECT_EQ(item->meterDriver(), nullptr);
    item->BuildGeometry();
    EXPECT_EQ(points.count(), 1) << "nothing computed without a driver";
}

TEST_F(RTAGraphItemTest, ASetterAnnouncesAndRecomputesOnlyAChange)
{
    struct sCase {
        const char* name;
        std::function<void(cRTAGraphItem&)> set;
        // The signal that belongs to the setter, as a member pointer that QSignalSpy can connect
        // to directly.
        void (cRTAGraphItem::*changed)();
    };
    const sCase cases[] = {
        {"band colour", [](cRTAGraphItem& i) { i.setBandColor(QColor(10, 20, 30)); }, &cRTAGraphItem::bandColorChanged},
        {"background colour", [](cRTAGraphItem& i) { i.setBackgroundColor(QColor(1, 2, 3, 128)); },
         &cRTAGraphItem::backgroundColorChanged},
        {"lowest level", [](cRTAGraphItem& i) { i.setMinDb(-30 * 256); }, &cRTAGraphItem::minDbChanged},
        {"highest level", [](cRTAGraphItem& i) { i.setMaxDb(6 * 256); }, &cRTAGraphItem::maxDbChanged},
        {"band width", [](cRTAGraphItem& i) { i.setBandWidth(7.f); }, &cRTAGraphItem::bandWidthChanged},
        {"line mode", [](cRTAGraphItem& i) { i.setLineMode(true); }, &cRTAGraphItem::lineModeChanged},
    };
    cRtaMeterDriver* driver = MakeDriver<cRtaSTDMeterDriver>();
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new item for each case, so that the setter meets default values and no earlier case's
        // change. The values in the table must differ from those defaults, or the first call would
        // announce nothing.
        auto item = MakeItem<cRTAGraphItemSTD>(driver);
        item->UpdateTimer();
        QSignalSpy changed(item.get(), c.changed);
        QSignalSpy points(item.get(), &cRTAGraphItem::pointListChanged);
        c.set(*item);
        item->UpdateTimer();
        EXPECT_EQ(changed.count(), 1);
        EXPECT_EQ(points.count(), 1) << "a new value is drawn";
        // Second pass with the same value: both counters must stay at 1, so neither the signal nor
        // a recomputation may follow.
        c.set(*item);
        item->UpdateTimer();
        EXPECT_EQ(changed.count(), 1) << "the same value again is no change";
        EXPECT_EQ(points.count(), 1);
    }
}
