// The units helper: one row per rule and edge of every unit, the lookup lists and their bounds, the
// string-array form, what is logged, and the code conversions.
#include "UnitsHelper.h"
#include "KXConversions.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

using U = cUnitsHelper;

// Gain codes are offset binary: 0 dB sits at 0x8000 and one dB is 256 steps. 0x8180 is 384 steps
// above it, +1.5 dB, and 0x7F80 is 128 steps below it, -0.5 dB.
constexpr int kUnitsZeroDB = 0x8000;

// Builds a stored FX code through the helper's own conversion: 5 becomes 80 and then 0x8050, -1
// becomes 0xFFF0 and then 0x7FF0. The rows that use it therefore rest on fxToOffset, which
// ConvertsCodesForQml checks against a fixed number.
int Fx(int s)
{
    return U().fxToOffset(static_cast<SWORD>(s));
}

// The exponent is the number of decimals for the plain units, but some units read it differently
// or not at all: the distance rows pass the speed of sound, 343, in it, and the FREQ_HZ rows get
// their decimals from the frequency.
struct Case {
    U::eUnit unit;
    int value;
    int exponent;
    const char* text;
};

} // namespace

TEST(UnitsHelperTest, EveryUnitFormatsItsValue)
{
    // Many rows come in pairs around an edge. 0x7EC0 is 320 steps below zero, -1.25 dB: floor
    // gives -1.3 at one decimal, the console rounding gives -1.2. 48000 samples at 96 kHz last 0.5
    // s, times 343 is 171.50 m; the feet row uses 3.28 feet to the metre. 3599500 ms rounds up to
    // a full hour, 3599499 does not. When a rounding rule changes, both rows of its pair need
    // another look.
    const Case cases[] = {
        {U::NO_UNITS, 1234, 3, "1234"},
        {U::NO_UNITS, -5, 0, "-5"},
        // Gains: offset binary in 1/256 dB; floor for the plain units, toward zero for the console's.
        {U::GAIN_OFFSET_DB, kUnitsZeroDB, 1, "0.0 dB"},
        {U::GAIN_OFFSET_DB, 0x7F80, 0, "-1 dB"},
        {U::GAIN_OFFSET_DB, 0x8180, 0, "1 dB"},
        {U::GAIN_OFFSET_DB, 0x7EC0, 1, "-1.3 dB"},
        {U::GAIN_OFFSET_DB, 0, 1, "-Inf dB"},
        {U::GAIN_OFFSET_DB, kUnitsZeroDB, -1, "INVALID"},
        {U::GAIN_OFFSET_DB, 0x10000, 0, "-128 dB"}, // low 16 bits 0: -32767/256
        {U::GAIN_OFFSET_DB_NO_UNITS, 0, 0, "-Inf"},
        {U::GAIN_OFFSET_DB_NO_UNITS, 0x8080, 1, "0.5"},
        {U::GAIN_OFFSET_DB_FORCE_ZERO, kUnitsZeroDB + 40, 2, "0.00 dB"},
        {U::GAIN_OFFSET_DB_FORCE_ZERO, kUnitsZeroDB - 40, 2, "0.00 dB"},
        {U::GAIN_OFFSET_DB_FORCE_ZERO, kUnitsZeroDB + 64, 2, "0.25 dB"},
        {U::GAIN_OFFSET_DB_FORCE_ZERO, -3, -2, "INVALID"},
        {U::PADDED_GAIN_OFFSET_DB_KX_ROUNDING, kUnitsZeroDB, 0, "-20 dB"},
        {U::PADDED_GAIN_OFFSET_DB_KX_ROUNDING, 0, 0, "-Inf dB"},
        {U::GAIN_OFFSET_DB_KX_ROUNDING, 0x7F80, 0, "0 dB"}, // -0.5 toward zero, no "-0"
        {U::GAIN_OFFSET_DB_KX_ROUNDING, 0x7EC0, 1, "-1.2 dB"},
        {U::GAIN_OFFSET_DB_KX_ROUNDING, 0x7EC0, 5, "-1.25000 dB"},
        {U::GAIN_OFFSET_DB_KX_ROUNDING_NO_UNITS, 0x8180, 1, "1.5"},
        {U::GAIN_OFFSET_DB_KX_ROUNDING_NO_UNITS, 0, 1, "-Inf"},
        // Frequencies: the rounded frequency picks the unit and the decimals.
        {U::FREQ_HZ, 10698, 3, "20.0 Hz"},
        {U::FREQ_HZ, 21398, 0, "100 Hz"},
        {U::FREQ_HZ, 36706, 0, "1.00 kHz"},
        {U::FREQ_HZ, 52013, 0, "10.00 kHz"}, // 9998.8 Hz
        {U::FREQ_HZ, 52014, 0, "10.0 kHz"},  // 10000.3 Hz
        // Times: the decade of the code picks the unit and the decimals.
        {U::TIME_SEC, 47663, 5, "100 s"},
        {U::TIME_SEC, 41705, 0, "10.0 s"},
        {U::TIME_SEC, 35747, 0, "1.00 s"},
        {U::TIME_SEC, 29790, 0, "100 ms"},
        {U::TIME_SEC, 23832, 0, "10.0 ms"},
        {U::TIME_SEC, 17874, 0, "1.00 ms"},
        {U::TIME_SEC, 11916, 0, "100 \u00B5s"},
        {U::TIME_SEC, 5958, 0, "10.0 \u00B5s"},
        {U::TIME_SEC, 100, 0, "1.04 \u00B5s"},
        {U::TIME_SEC, 0, 0, "0.00 \u00B5s"},
        {U::TIME_SEC_ONLY, 41705, 1, "10.0 s"},
        {U::TIME_SEC_ONLY_NO_UNIT, 41705, 2, "10.00"},
        {U::TIME_HHMMSS, 3599500, 0, "01:00:00"},
        {U::TIME_HHMMSS, 3599499, 0, "00:59:59"},
        {U::TIME_HHMMSS, 0, 0, "00:00:00"},
        {U::TIME_HHMMSS, 360000000, 0, "100:00:00"},
        {U::TIME_60PLUS, 46343, 1, "60+"},
        {U::TIME_60PLUS, 60000, 1, "60+"},
        {U::TIME_60PLUS, 46342, 1, "60.0"},
        {U::TIME_60PLUS, 35747, 2, "1.00"},
        // Delays in samples at 96 kHz (the DUV ones at 48 kHz), distances by the speed of sound.
        {U::DELAY_TIME_MS, 96000, 1, "1000.0 ms"},
        {U::DELAY_TIME_MS, 48, 2, "0.50 ms"},
        {U::DELAY_TIME_SAMPLES, 480, 2, "480 S"},
        {U::DELAY_TIME_QUARTER_MS, 100, 2, "1.00 ms"},
        {U::DELAY_TIME_QUARTER_MS, 120, 2, "1.25 ms"},
        {U::DELAY_TIME_QUARTER_MS, 120, 1, "1.2 ms"},
        {U::DUV_DELAY_TIME_NO_UNITS, 0, 2, "0.00"},
        {U::DUV_DELAY_TIME_NO_UNITS, 96, 2, "1.99"},
        {U::DISTANCE_FEET, 96000, 343, "1125.04 ft"},
        {U::DISTANCE_METERS, 48000, 343, "171.50 m"},
        {U::TEMP_CELCIUS, kUnitsZeroDB + 25 * 256, 0, "25.0\u00B0C"},
        {U::TEMP_CELCIUS, kUnitsZeroDB - 128, 0, "-1.0\u00B0C"},
        {U::TEMP_FARENHEIT, kUnitsZeroDB + 25 * 256, 0, "77.0\u00B0F"},
        {U::STRING_ARRAY, 0, 0, ""},
        // FX values: a 12-bit signed number s stored as (s * 16) XOR 0x8000.
        {U::FX_LINEAR_OFFSET, Fx(5), 0, "5"},
        {U::FX_LINEAR_OFFSET, Fx(-3), 1, "-3.0"},
        {U::FX_LINEAR_OFFSET, kUnitsZeroDB + 8, 1, "0.5"},
        {U::FX_LINEAR_OFFSET, kUnitsZeroDB + 8, 0, "0"},
        {U::FX_LINEAR_OFFSET_HALFDB, Fx(5), 0, "2"},
        {U::FX_LINEAR_OFFSET_HALFDB, Fx(-5), 0, "-2"},
        {U::FX_LINEAR_OFFSET_HALFDB, Fx(-5), 1, "-2.5"},
        {U::FX_LINEAR_OFFSET_TIME_MS, Fx(12), 2, "12.00 ms"},
        {U::FX_GAIN_M40DB_OFF, 22528, 2, "Off"},
        {U::FX_GAIN_M40DB_OFF, 22529, 2, "-40.00 dB"},
        {U::FX_GAIN_M40DB_OFF, 0x7F80, 0, "-1 dB"}, // halves away from zero
        {U::FX_GAIN_M40DB_OFF, kUnitsZeroDB, 1, "0.0 dB"},
        {U::FX_DYNEQ_WIDTHS, Fx(0), 0, "2.25 oct"},
        {U::FX_DYNEQ_WIDTHS, Fx(19), 0, "3/4 oct"},
        {U::FX_DYNEQ_WIDTHS, Fx(32), 0, "1/9 oct"},
        {U::FX_DYNEQ_WIDTHS, Fx(33), 0, ""},
        {U::FX_DYNEQ_WIDTHS, Fx(-1), 0, ""},
        {U::FX_DYNEQ_WIDTHS_SHELF, Fx(0), 0, "Shelf"},
        {U::FX_DYNEQ_WIDTHS_SHELF, Fx(32), 0, "1/9 oct"},
        {U::FX_FREQ_L20HZ_OFF, 10698, 0, "Off"},
        {U::FX_FREQ_L20HZ_OFF, 10699, 0, "20.0 Hz"},
        {U::FX_MULTI_B_COMP_RATIO, Fx(0), 0, "1 :1"},
        {U::FX_MULTI_B_COMP_RATIO, Fx(52), 0, "20 :1"},
        {U::FX_MULTI_B_COMP_RATIO, Fx(53), 0, ""},
        {U::EXPANDER_RATIO_LOOKUP, 1, 0, "1 : 1.03"},
        {U::EXPANDER_RATIO_LOOKUP, 38, 0, "1 : 20"},
        {U::EXPANDER_RATIO_LOOKUP, 39, 0, ""},
        {U::SCENE_XFADE_TIME, 1250, 2, "1.25 s"},
        {U::DUV_FORMANT_2DP, Fx(-123), 0, "-1.23"},
        {U::DUV_FORMANT_2DP, Fx(5), 0, "0.05"},
        {U::DUV_LINEAR_OFFSET_PERCENTAGE, Fx(-20), 0, "-20 %"},
        {U::DUV_PARAM_MIDI_CC_NUMBER, 0, 0, "1"},
        {U::DUV_PARAM_MIDI_CC_NUMBER, 127, 0, "128"},
        {U::DUV_PARAM_MIDI_CC_NUMBER, 255, 0, "N/A"},
        {U::DUV_INTERVAL, Fx(0), 0, "Uni"},
        {U::DUV_INTERVAL, Fx(1), 0, "2<sup>nd</sup>"},
        {U::DUV_INTERVAL, Fx(-2), 0, "-3<sup>rd</sup>"},
        {U::DUV_INTERVAL, Fx(7), 0, "+Oct"},
        {U::DUV_INTERVAL, Fx(-7), 0, "-Oct"},
        {U::DUV_INTERVAL, Fx(8), 0, "9<sup>th</sup>"},
        {U::DUV_FORMANT, Fx(0), 0, "0.0"},
        {U::DUV_FORMANT, Fx(15), 0, "+1.5"},
        {U::DUV_FORMANT, Fx(-7), 0, "-0.7"},
    };
    // The helper is const, so this also holds getStringForValue to being callable on a const
    // object.
    const U helper;
    // Set up before the loop so that it covers every row; the check after the loop needs it to be
    // still empty.
    LogCapture log;
    for (const Case& c : cases) {
        // The table has no row names, so the trace gives the unit's number, the value and the
        // exponent to find a failing row by.
        SCOPED_TRACE(testing::Message() << "unit " << int(c.unit) << " value " << c.value << " exp " << c.exponent);
        // toStdString gives UTF-8, so the micro and degree signs match only if the literals are
        // compiled as UTF-8 too. EXPECT rather than ASSERT lets the remaining rows run after a
        // failure.
        EXPECT_EQ(helper.getStringForValue(c.value, c.unit, c.exponent).toStdString(), c.text);
    }
    // Covers the lookups just past their ends, such as Fx(33), Fx(-1), Fx(53) and ratio 39, and
    // also STRING_ARRAY without a list: each gives an empty text and no message. The next test
    // shows that an index outside a filled list does log.
    EXPECT_TRUE(log.Texts().isEmpty()) << "nothing logged for lookups out of range";
}

TEST(UnitsHelperTest, UnknownUnitsAndStringArraysOutOfRangeAreLoggedAndEmpty)
{
    const U helper;
    const QStringList list{QStringLiteral("Mic"), QStringLiteral("Line")};
    LogCapture log;
    // The count that closes the enum is not a unit itself; the message below shows its value, 37.
    // Adding a unit shifts that number, and the expected text must follow.
    EXPECT_EQ(helper.getStringForValue(1, U::NUMBER_OF_UNIT_TYPES, 0), QString());
    // The cast makes a value beyond the enum's named units, which must end in the same logged,
    // empty result.
    EXPECT_EQ(helper.getStringForValue(1, static_cast<U::eUnit>(40), 0), QString());
    EXPECT_EQ(log.Texts(), QStringList({"RvUnitsHelper unhandled unit: 37", "RvUnitsHelper unhandled unit: 40"}));

    // Emptied here so that the following checks see only what the string array lookups log.
    log.Clear();
    EXPECT_EQ(helper.getStringForValue(1, U::STRING_ARRAY, 0, list), "Line");
    EXPECT_EQ(helper.getStringForValue(0, U::STRING_ARRAY, 0, list), "Mic");
    EXPECT_TRUE(log.Texts().isEmpty());
    // With two entries, 2 is the first index past the end and -1 the last one before the start.
    // Comparing with QString() accepts a null or an empty string alike.
    EXPECT_EQ(helper.getStringForValue(2, U::STRING_ARRAY, 0, list), QString());
    EXPECT_EQ(helper.getStringForValue(-1, U::STRING_ARRAY, 0, list), QString());
    EXPECT_EQ(log.Texts(), QStringList({"STRING_ARRAY - Out of range", "STRING_ARRAY - Out of range"}));
    EXPECT_EQ(helper.getStringForValue(0x7F80, U::GAIN_OFFSET_DB, 0, list), "-1 dB") << "other units ignore the list";
}

TEST(UnitsHelperTest, ConvertsCodesForQml)
{
    const U helper;
    // Runs through all 4096 values of a 12-bit signed number, so both ends and the sign change are
    // covered. ASSERT stops at the first mismatch instead of reporting thousands.
    for (int s = -2048; s <= 2047; ++s)
        ASSERT_EQ(helper.fxToSigned(helper.fxToOffset(static_cast<SWORD>(s))), s);
    EXPECT_EQ(helper.fxToOffset(-1), 0x7FF0);
    // 0x8008 is half a step above zero and 0x7FF8 half a step below. Both must give 0; a plain
    // arithmetic shift would turn the second into -1.
    EXPECT_EQ(helper.fxToSigned(0x8008), 0) << "rounded toward zero";
    EXPECT_EQ(helper.fxToSigned(0x7FF8), 0);
    // Seconds times 96000: 0.5 s is 48000 samples. The next line gives 1.91 samples and must come
    // out as 1.
    EXPECT_EQ(helper.delayTimeToUWORD(0.5), 48000);
    EXPECT_EQ(helper.delayTimeToUWORD(0.0000199), 1) << "truncated";
    // The helper must agree with the shared conversion functions, so the expected value is
    // computed by them rather than written out.
    EXPECT_EQ(helper.freqToUWORD(1000.0), FrequencyToUWORD(1000.0));
    EXPECT_EQ(helper.timeToUWORD(1.0), TimeToUWORD(1.0));
    EXPECT_DOUBLE_EQ(helper.uwordToTime(35747), UWORDToTime(35747));
    // Code 0 stands for exactly zero seconds, matching the 0.00 row of TIME_SEC above.
    EXPECT_EQ(helper.uwordToTime(0), 0.0);
}
