// The channel meters manager over the real destination 40: its fifteen drivers, the colour and
// intensity tables, and the meter colour of each zone, set up from the console side.
#include "ChannelMetersManagerRecipient.h"
#include "QtChannelMetersManager.h"
#include "SystemFixture.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <memory>

namespace {

using Zones = std::array<UWORD, cQtChannelMetersManager::kZoneCount>;

// Meter words put 0 dB at 0x8000 with 256 steps to a decibel, so dB(10) is 0x8A00 and dB(-30) is
// 0x6200. Whole gains from -128 to 127 fit the 16-bit range; beyond that the cast wraps.
constexpr UWORD dB(int gain)
{
    return static_cast<UWORD>(0x8000 + gain * 256);
}

// Gives each test a fresh manager on top of the console system fixture, so values left in the
// drivers by one test don't reach the next.
class ChannelMetersManagerTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        // The base fixture goes first, so the system is up before the manager creates its drivers.
        ConsoleSystemFixture::SetUp();
        mManager = std::make_unique<cQtChannelMetersManager>();
    }
    void TearDown() override
    {
        // Runs in reverse order of SetUp. Without the reset, the manager would live until the
        // fixture object is destroyed, after the base TearDown.
        mManager.reset();
        ConsoleSystemFixture::TearDown();
    }

    // As the console would report them; each driver shows its value before the next step.
    void SetZones(const Zones& levels, const Zones& colours, const Zones& intensities)
    {
        // The parameters are held by reference, which is enough because the table lives no longer
        // than this call. The ASSERT macros below need the helper to return void.
        const struct {
            UBYTE mParam;
            const Zones& mValues;
            QQmlObjectListModel<cParamDriver>* mDrivers;
        } lists[] = {{PARAM_CHANNEL_METERS_LEVEL, levels, mManager->levelDrivers()},
                     {PARAM_CHANNEL_METERS_VALUE1, colours, mManager->colourDrivers()},
                     {PARAM_CHANNEL_METERS_VALUE2, intensities, mManager->intensityDrivers()}};
        for (const auto& list : lists) {
            for (int zone = 0; zone < cQtChannelMetersManager::kZoneCount; ++zone) {
                // The zone number travels as the channel, which is what tells the five drivers of
                // one parameter apart.
                mConsole->SendFromConsole(DEST_CHANNEL_METERS_MANAGER, list.mParam, static_cast<UBYTE>(zone), 0,
                                          list.mValues[zone]);
                // qWaitFor runs the event loop until the driver shows the value or the wait times
                // out. A value the driver already holds passes at once, as when two cases share
                // the same levels.
                ASSERT_TRUE(QTest::qWaitFor([&] { return list.mDrivers->at(zone)->value() == list.mValues[zone]; }))
                    << "param " << int(list.mParam) << " zone " << zone;
            }
        }
        // Each zone's driver follows its own entry only.
        for (const auto& list : lists) {
            // The waits above look at one driver at a time, so only this second pass notices a
            // later message that changed an earlier zone.
            for (int zone = 0; zone < cQtChannelMetersManager::kZoneCount; ++zone)
                ASSERT_EQ(list.mDrivers->at(zone)->value(), list.mValues[zone])
                    << "param " << int(list.mParam) << " zone " << zone;
        }
    }

    std::unique_ptr<cQtChannelMetersManager> mManager;
};

TEST_F(ChannelMetersManagerTest, OffersFiveDriversPerParameterOnDestination40)
{
    // The parameters are plain numbers here while SetZones uses the PARAM_ names, so renumbering
    // those constants shows up as a failure.
    const struct {
        QQmlObjectListModel<cParamDriver>* mList;
        UBYTE mParam;
    } lists[] = {{mManager->levelDrivers(), 12}, {mManager->colourDrivers(), 13}, {mManager->intensityDrivers(), 14}};
    for (const auto& list : lists) {
        ASSERT_EQ(list.mList->count(), 5);
        // The manager is the QObject parent, so the lists are deleted along with it.
        EXPECT_EQ(list.mList->parent(), mManager.get());
        for (int zone = 0; zone < 5; ++zone) {
            const cParamDriver* driver = list.mList->at(zone);
            ASSERT_NE(driver, nullptr);
            EXPECT_EQ(driver->GetDest(), DEST_CHANNEL_METERS_MANAGER);
            EXPECT_EQ(driver->GetParam(), list.mParam);
            EXPECT_EQ(driver->GetChannel(), zone);
            EXPECT_EQ(driver->GetMix(), 0);
            EXPECT_EQ(driver->GetExtraChannel(), 255);
            EXPECT_EQ(driver->GetScanStyle(), CMNET_OBJ_SCAN_ON_REQUEST);
        }
    }
    // The QML face lists them too.
    EXPECT_EQ(mManager->property("levelDrivers").value<QObject*>(), mManager->levelDrivers());
    EXPECT_EQ(mManager->property("maxColour").toInt(), 9);
}

TEST_F(ChannelMetersManagerTest, ColourAndIntensityTables)
{
    struct sColour {
        UWORD mIndex;
        const char* mColour;
        const char* mName;
        const char* mText;
    };
    // Index 9 is the last real entry. The indices past it also give black and "Off", but with
    // black text instead of grey, so 9 can't simply share their fallback.
    const sColour colours[] = {
        {0, "#cccccc", "White", "black"},          {1, "#ff0000", "Red", "black"},
        {2, "#ff6600", "Orange", "black"},         {3, "#d29f00", "Orange/<br>Yellow", "black"},
        {4, "#cccc00", "Yellow", "black"},         {5, "#00d200", "Green", "black"},
        {6, "#009963", "Green/<br>Blue", "black"}, {7, "#0000ff", "Blue", "white"},
        {8, "#8000ff", "Blue/<br>Red", "white"},   {9, "#000000", "Off", "#7f7f7f"},
        {10, "#000000", "Off", "black"},           {12, "#000000", "Off", "black"},
        {0xFFFF, "#000000", "Off", "black"},
    };
    for (const sColour& c : colours) {
        EXPECT_EQ(mManager->getColorStringFromMeterColour(c.mIndex).toStdString(), c.mColour) << c.mIndex;
        EXPECT_EQ(mManager->getColorNameFromMeterColour(c.mIndex).toStdString(), c.mName) << c.mIndex;
        EXPECT_EQ(mManager->getContrastingTextColorStringFromMeterColour(c.mIndex).toStdString(), c.mText) << c.mIndex;
    }
    const char* intensities[] = {"Fixed", "Variable 1", "Variable 2", "", ""};
    for (UWORD i = 0; i < 5; ++i)
        EXPECT_EQ(mManager->getIntensityNameFromMeterIntensity(i).toStdString(), intensities[i]) << i;
    // QString compares null and empty as equal, so either result passes.
    EXPECT_EQ(mManager->getIntensityNameFromMeterIntensity(0xFFFF), QString());

    // Whatever the drivers hold, and restoring defaults leaves them as they are.
    SetZones({dB(10), dB(0), dB(-10), dB(-20), dB(-30)}, {1, 12, 9, 9, 9}, {0, 1, 2, 2, 2});
    mManager->restoreToDefaults();
    EXPECT_EQ(mManager->maxColour(), 9);
    // Colour 12 is past maxColour, yet the driver keeps it as received; the limit doesn't clamp
    // stored values.
    EXPECT_EQ(mManager->colourDrivers()->at(1)->value(), 12);
    EXPECT_EQ(mManager->levelDrivers()->at(0)->value(), dB(10));
}

TEST_F(ChannelMetersManagerTest, MeterColourByZoneAndIntensity)
{
    // Levels L0..L4 = +10, 0, -10, -20, -30 dB; zone 0 red, zone 1 yellow, zones 2 to 4 green.
    const Zones levels = {dB(10), dB(0), dB(-10), dB(-20), dB(-30)};
    const Zones colours = {1, 4, 5, 5, 5};
    struct sCase {
        const char* mName;
        Zones mIntensities;
        UWORD mValue;
        double mRed, mGreen, mBlue; // 0..1
    };
    // The channel values come from the colour table: 204 is 0xcc in #cccc00, and 210 below is 0xd2
    // in #00d200.
    constexpr double kYellow = 204 / 255.0;
    constexpr double kGreen = 210 / 255.0;
    // Variable 1 over the green run of zones 2..4: from L4 = -30 dB to L1 - 1 = 0x7FFF.
    const double runShare = (dB(-15) - dB(-30)) / double(0x7FFF - dB(-30));
    // A zone applies only strictly above its level, so exactly +10 dB falls to zone 1. Fixed gives
    // brightness 0.5. Variable 1 gives share * 0.89 + 0.01: at -15 dB the share is 3840 / 7679,
    // about 0.5, so brightness is about 0.455 and green about 0.375. Variable 2 rises by 1/68 per
    // dB up to 1 at +18 dB: +5 dB is 13 dB lower, hence 55/68.
    const sCase cases[] = {
        {"just above L0, fixed: half red", {0, 0, 0, 0, 0}, static_cast<UWORD>(dB(10) + 1), 0.5, 0, 0},
        {"at L0 falls to zone 1", {0, 0, 0, 0, 0}, dB(10), 0.5 * kYellow, 0.5 * kYellow, 0},
        {"just above L4", {0, 0, 0, 0, 0}, static_cast<UWORD>(dB(-30) + 1), 0, 0.5 * kGreen, 0},
        {"at L4: below every zone", {0, 0, 0, 0, 0}, dB(-30), 0, 0, 0},
        {"below L4", {0, 0, 0, 0, 0}, dB(-40), 0, 0, 0},
        {"variable 1 shares the green run", {0, 0, 1, 1, 1}, dB(-15), 0, (runShare * 0.89 + 0.01) * kGreen, 0},
        {"variable 1 at the run's top", {0, 0, 1, 1, 1}, 0x7FFF, 0, 0.9 * kGreen, 0},
        {"variable 2 at +18 dB: full", {2, 0, 0, 0, 0}, dB(18), 1, 0, 0},
        {"variable 2 above +18 dB stays full", {2, 0, 0, 0, 0}, dB(24), 1, 0, 0},
        {"variable 2 in between", {0, 2, 0, 0, 0}, dB(5), 55.0 / 68 * kYellow, 55.0 / 68 * kYellow, 0},
        {"unknown intensity: black", {7, 0, 0, 0, 0}, dB(12), 0, 0, 0},
    };
    for (const sCase& c : cases) {
        SetZones(levels, colours, c.mIntensities);
        const QColor colour = mManager->getMeterColour(c.mValue);
        // An invalid QColor reads as opaque black, so without this check it would pass the cases
        // that expect black.
        ASSERT_TRUE(colour.isValid()) << c.mName;
        // The tolerance is finer than half an 8-bit step: brightness 0.5 rounded to 128/255 would
        // be off by about 0.002 and fail.
        EXPECT_NEAR(colour.redF(), c.mRed, 1e-3) << c.mName;
        EXPECT_NEAR(colour.greenF(), c.mGreen, 1e-3) << c.mName;
        EXPECT_NEAR(colour.blueF(), c.mBlue, 1e-3) << c.mName;
        EXPECT_EQ(colour.alpha(), 255) << c.mName;
    }
}

// Brightness that the formulas would put outside 0..1 is held at the ends, and a Variable 1 run
// with no height shows at full brightness instead of dividing by zero.
TEST_F(ChannelMetersManagerTest, MeterColourStaysValidOutsideTheFormulasRange)
{
    // Every zone is colour 1, pure red, so the red channel alone equals the brightness.
    struct sCase {
        const char* mName;
        Zones mLevels, mColours, mIntensities;
        UWORD mValue;
        double mRed;
    };
    // At -60 dB the Variable 2 line would give -10/68, which is held at 0. Above its run, Variable
    // 1 goes past the 0.9 reached at the top and is held at 1.
    const sCase cases[] = {
        {"variable 2 at -60 dB",
         {dB(-62), dB(-63), dB(-64), dB(-65), dB(-66)},
         {1, 1, 1, 1, 1},
         {2, 2, 2, 2, 2},
         dB(-60),
         0},
        {"variable 1, empty run",
         {dB(18), dB(18), dB(18), dB(18), dB(18)},
         {1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1},
         dB(20),
         1},
        {"variable 1 above its run",
         {dB(0), dB(-10), dB(-20), dB(-30), dB(-40)},
         {1, 1, 1, 1, 1},
         {1, 1, 1, 1, 1},
         dB(30),
         1},
    };
    for (const sCase& c : cases) {
        // All three sets change here, levels included, because the height of a run depends on
        // them.
        SetZones(c.mLevels, c.mColours, c.mIntensities);
        const QColor colour = mManager->getMeterColour(c.mValue);
        ASSERT_TRUE(colour.isValid()) << c.mName;
        EXPECT_NEAR(colour.redF(), c.mRed, 1e-3) << c.mName;
        EXPECT_EQ(colour.green(), 0) << c.mName;
        EXPECT_EQ(colour.alpha(), 255) << c.mName;
    }
}

} // namespace
