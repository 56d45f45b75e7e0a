// Linear and non-linear float drivers of the console layer: positions from values and values from
// positions, clamped and rounded as the QML faces rely on.
#include "BreakpointTables.h"
#include "CCDriverBase.h"
#include "NonLinearCCDriverBase.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <memory>

namespace {
// Converts between driver values and positions from 0 to 1 in both directions, on drivers built
// over a running system. The linear driver scales between its own min and max, while the
// non-linear one goes through the index of a breakpoint table. Both helpers hold the data lock
// while they construct a driver; the tests then set and read it without the lock.
constexpr UBYTE kFloatParam = 14;
constexpr UBYTE kFloatChannel = 2;
} // namespace

class FloatDriverBaseTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        ConsoleSystemFixture::SetUp();
        mConsole->AddStoreRecipient(DEST_MIXER);
    }
    std::unique_ptr<cCCDriverBase> Linear(UWORD min, UWORD max)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return std::make_unique<cCCDriverBase>(min, max, kFloatParam, DEST_MIXER, kFloatChannel, 0, 255, true, false,
                                               CMNET_OBJ_SCAN_ON_REQUEST);
    }
    std::unique_ptr<cNonLinearCCDriverBase> Table(const cNonLinearLookup& table)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return std::make_unique<cNonLinearCCDriverBase>(&table, kFloatParam, DEST_MIXER, kFloatChannel, 0, 255, true,
                                                        false, CMNET_OBJ_SCAN_ON_REQUEST);
    }
};

TEST_F(FloatDriverBaseTest, LinearDriverMapsPositionsAndValuesWithinItsRange)
{
    struct Case {
        UWORD min, max;
        float position;
        UWORD value;
    };
    // A position is scaled, rounded to the nearest step and clamped: 0.5 of 0..3 is 1.5 and gives
    // 2, 0.49 is 1.47 and gives 1, and 0.25 of 100..300 is 100 + 50. With an empty or reversed
    // range the result is min.
    const Case toValue[] = {
        {0, 3, 0.5f, 2},        {0, 3, -1.0f, 0}, {0, 3, 2.0f, 3},    {0, 3, 0.49f, 1},
        {100, 300, 0.25f, 150}, {0, 0, 0.7f, 0},  {10, 10, 0.7f, 10}, {50, 20, 0.9f, 50}, // max below min: no range
    };
    for (const Case& c : toValue) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " @ " << c.position);
        EXPECT_EQ(Linear(c.min, c.max)->GetValueForFloat(c.position), c.value);
    }

    // The way back clamps too: 500 in 0..3 reads as 1.0 and 7 in 100..300 as 0.0. The range 0..0
    // must give 0.0 and not divide by its zero width.
    const Case toPosition[] = {
        {0, 3, 2.0f / 3.0f, 2}, {100, 300, 0.25f, 150}, {0, 3, 1.0f, 500}, {100, 300, 0.0f, 7}, {0, 0, 0.0f, 1234},
    };
    for (const Case& c : toPosition) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " value " << c.value);
        auto driver = Linear(c.min, c.max);
        EXPECT_TRUE(driver->SetValue(c.value, false));
        EXPECT_FLOAT_EQ(driver->GetFloatValue(), c.position);
        EXPECT_EQ(driver->GetValue(), c.value) << "the cached value is never clamped";
        EXPECT_EQ(driver->GetMin(), c.min);
        EXPECT_EQ(driver->GetMax(), c.max);
    }
}

TEST_F(FloatDriverBaseTest, NonLinearDriverMovesByTableIndexAndSnapsToBreakpoints)
{
    auto fader = Table(gFaderLaw);
    struct Case {
        UWORD value;
        float position;
    };
    // 0x8000 sits at table index 196, so its position is 196/255, however far that is from
    // value/max. 65535 lies above the last breakpoint, 35328, and reads as the end of the table.
    for (const Case& c :
         {Case{0x8000, 196.0f / 255}, Case{35328, 1.0f}, Case{65535, 1.0f}, Case{7425, 2.0f / 255}, Case{0, 0.0f}}) {
        SCOPED_TRACE(c.value);
        fader->SetValue(c.value, false);
        EXPECT_FLOAT_EQ(fader->GetFloatValue(), c.position);
    }

    fader->SetValue(0, false);
    // The return value tells whether the value changed, so the same position a second time gives
    // false. Positions outside 0 to 1 land on the first or last breakpoint.
    EXPECT_TRUE(fader->SetFloatValue(196.0f / 255));
    EXPECT_EQ(fader->GetValue(), 0x8000);
    EXPECT_FALSE(fader->SetFloatValue(196.0f / 255));
    EXPECT_TRUE(fader->SetFloatValue(-3.0f));
    EXPECT_EQ(fader->GetValue(), 0);
    EXPECT_TRUE(fader->SetFloatValue(7.0f));
    EXPECT_EQ(fader->GetValue(), 35328);

    auto toZero = Table(gFaderLawTo0dB);
    // This table ends at index 196, so full travel covers 196 steps here and not 255.
    EXPECT_EQ(toZero->GetIndexForFloat(1.0f), 196);
    toZero->SetFloatValue(1.0f);
    EXPECT_EQ(toZero->GetValue(), 0x8000) << "the top of the cut law is 0 dB";
    toZero->SetValue(35328, false);
    EXPECT_FLOAT_EQ(toZero->GetFloatValue(), 1.0f) << "values above the cut clamp to its end";
}
