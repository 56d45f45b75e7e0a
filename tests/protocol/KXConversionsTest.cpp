// Parameter code conversions: the fixed points of the frequency and time scales and byte flags.
#include "KXConversions.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Checks the conversions between codes and physical values at chosen points, in both directions
// for frequency and time, then the reading of a byte as a boolean. The frequency scale is
// logarithmic: it starts at 4 Hz and doubles every 4608 codes. The tests share no state.
TEST(KXConversionsTest, FrequencyCodes)
{
    EXPECT_DOUBLE_EQ(UWORDToFrequency(0), 4.0);
    EXPECT_DOUBLE_EQ(UWORDToFrequency(4608), 8.0);
    EXPECT_NEAR(UWORDToFrequency(65535), 76000.0, 500.0);
    const struct {
        double hz;
        int32_t code;
    } cases[] = {{1000.0, 36706}, {20.0, 10699}, {50.0, 16790}, {10000.0, 52013}, {20000.0, 56621}, {4.0, 0}};
    // The fraction of a code is dropped, not rounded: 50 Hz lies at log2(50 / 4) * 4608 = 16790.9
    // and must give 16790.
    for (const auto& c : cases)
        EXPECT_EQ(FrequencyToUWORD(c.hz), c.code) << c.hz;
    EXPECT_NEAR(UWORDToFrequency(10699), 19.998, 0.001);
    EXPECT_NEAR(UWORDToFrequency(56621), 19997.66, 0.01);
    EXPECT_NEAR(UWORDToFrequency(56622), 20000.7, 0.1);
}

TEST(KXConversionsTest, TimeCodes)
{
    // Zero has a code of its own, since the logarithmic scale only begins at code 1.
    EXPECT_EQ(UWORDToTime(0), 0.0);
    EXPECT_DOUBLE_EQ(UWORDToTime(1), 1e-6);
    EXPECT_NEAR(UWORDToTime(5958), 1e-5, 1e-8) << "one decade per 65536/11 codes";
    EXPECT_EQ(TimeToUWORD(0.0), 0);
    // Three decades above code 1: 1 + 3 * 65536 / 11 = 17874.45, hence 17874.
    EXPECT_EQ(TimeToUWORD(0.001), 17874);
    EXPECT_EQ(TimeToUWORD(1e-6), 1);
}

// Inputs outside the scales give a saturated code instead of undefined behaviour.
TEST(KXConversionsTest, InputsOutsideTheScalesStayDefined)
{
    EXPECT_EQ(FrequencyToUWORD(0.0), std::numeric_limits<int32_t>::min());
    EXPECT_EQ(FrequencyToUWORD(-5.0), 0);
    EXPECT_EQ(FrequencyToUWORD(std::nan("")), 0);
    EXPECT_EQ(TimeToUWORD(-1.0), 0);
}

TEST(KXConversionsTest, ByteFlags)
{
    LogCapture log;
    EXPECT_FALSE(UBYTEToBool(0));
    EXPECT_TRUE(UBYTEToBool(1));
    // Checked before the values above 1, which read as true but log a line.
    EXPECT_TRUE(log.Texts().isEmpty());
    EXPECT_TRUE(UBYTEToBool(2));
    EXPECT_TRUE(UBYTEToBool(0xAB));
    EXPECT_EQ(log.Texts(), (QStringList{"Bad conversion to boolean for UBYTE with value 0x2",
                                        "Bad conversion to boolean for UBYTE with value 0xAB"}));
}
