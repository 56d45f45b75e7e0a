// Units helper: one formatting rule per unit, and the lookup texts of the FX and expander units.
#include "UnitsHelper.h"

#include "ConsoleLog.h"
#include "KXConversions.h"

#include <QChar>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>

namespace {

using eUnit = cUnitsHelper::eUnit;

// Turns raw console values into display text: getStringForValue picks a rule by unit, and the
// helpers decode the value, round it and add the unit. Gains are 16-bit offsets around 0x8000, FX
// values are small signed numbers stored in steps of 16 around the same centre, and times and
// frequencies are codes turned into seconds and hertz by shared conversion functions. Units that
// need a certain rounding direction round before Fixed is called, because Fixed leaves the rest to
// Qt. The last methods convert the other way, from numbers to codes.
constexpr int kZeroDBCode = 0x8000;          // offset-binary gain of 0 dB
constexpr double kStepsPerDB = 256.0;        // gains in 1/256 dB
constexpr int kNullGainDBSteps = -32767;     // a non-zero value whose low 16 bits are 0
constexpr double kForceZeroBelowDB = 0.21;   // GAIN_OFFSET_DB_FORCE_ZERO shows smaller gains as 0
constexpr double kPaddingDB = 20.0;          // PADDED_GAIN_OFFSET_DB_KX_ROUNDING
constexpr double kDelaySampleRate = 96000.0; // delay samples
constexpr double kDuvSamplesPerMs = 48.0;    // DUV delays: samples at 48 kHz
constexpr float kDuvDelayBias = 0.005f;
constexpr double kFeetPerMetre = 3.28;
constexpr int kTimeCode60s = 46342;  // the time code of 60 s
constexpr int kFreqCode20Hz = 10698; // the frequency code of 20 Hz
constexpr int kFxOffsetStep = 16;    // FX offset: s * 16 around 0x8000
constexpr float kFxOffDB = -40.0f;   // FX_GAIN_M40DB_OFF
constexpr int kMidiCCNotAssigned = 255;
constexpr int kIntervalOctave = 8;

// TIME_SEC: the decade of the time code chooses the unit and the decimals.
struct sTimeStep {
    int mFromCode;
    const char16_t* mTemplate;
    double mScale;
    int mDecimals;
};
// Ordered from the highest code down, because TimeWithUnit takes the first entry that the code
// reaches. The last entry starts at 0, so each unsigned code finds one. The code of 60 s, 46342,
// lies between 41705 and 47663 and is shown with one decimal.
constexpr sTimeStep kTimeSteps[] = {
    {47663, u"%1 s", 1.0, 0},       {41705, u"%1 s", 1.0, 1},      {35747, u"%1 s", 1.0, 2},
    {29790, u"%1 ms", 1e3, 0},      {23832, u"%1 ms", 1e3, 1},     {17874, u"%1 ms", 1e3, 2},
    {11916, u"%1 \u00B5s", 1e6, 0}, {5958, u"%1 \u00B5s", 1e6, 1}, {0, u"%1 \u00B5s", 1e6, 2},
};

// Indexed by the decoded FX number: raw 0x80B0 decodes to 11 and shows "1 oct".
const char* const kDynEqWidths[] = {
    "2.25 oct", "2.1 oct",  "1.9 oct", "1.7 oct", "1.5 oct", "1.4 oct", "1.27 oct", "1.2 oct", "1.12 oct",
    "1.1 oct",  "1.05 oct", "1 oct",   ".97 oct", ".94 oct", ".9 oct",  ".88 oct",  ".86 oct", ".8 oct",
    ".78 oct",  "3/4 oct",  ".7 oct",  "2/3 oct", ".62 oct", ".55 oct", ".45 oct",  ".38 oct", "1/3 oct",
    ".28 oct",  "1/4 oct",  ".2 oct",  "1/6 oct", ".15 oct", "1/9 oct",
};

const char* const kMultiBandCompRatios[] = {
    "1 :1",    "1.02 :1", "1.05 :1", "1.07 :1", "1.1 :1",  "1.12 :1", "1.15 :1", "1.17 :1", "1.2 :1",
    "1.25 :1", "1.3 :1",  "1.35 :1", "1.4 :1",  "1.45 :1", "1.5 :1",  "1.55 :1", "1.6 :1",  "1.65 :1",
    "1.7 :1",  "1.75 :1", "1.8 :1",  "1.9 :1",  "2.0 :1",  "2.1 :1",  "2.2 :1",  "2.3 :1",  "2.4 :1",
    "2.5 :1",  "2.6 :1",  "2.8 :1",  "3.0 :1",  "3.2 :1",  "3.4 :1",  "3.6 :1",  "3.8 :1",  "4.0 :1",
    "4.2 :1",  "4.4 :1",  "4.6 :1",  "4.8 :1",  "5.0 :1",  "5.2 :1",  "5.5 :1",  "6 :1",    "6.5 :1",
    "7 :1",    "7.5 :1",  "8 :1",    "9 :1",    "10 :1",   "12 :1",   "16 :1",   "20 :1",
};

const char* const kExpanderRatios[] = {
    "1 : 1",   "1 : 1.03", "1 : 1.05", "1 : 1.07", "1 : 1.1", "1 : 1.15", "1 : 1.2", "1 : 1.25", "1 : 1.3", "1 : 1.35",
    "1 : 1.4", "1 : 1.5",  "1 : 1.6",  "1 : 1.7",  "1 : 1.8", "1 : 1.9",  "1 : 2",   "1 : 2.3",  "1 : 2.5", "1 : 2.7",
    "1 : 3",   "1 : 3.3",  "1 : 3.5",  "1 : 3.7",  "1 : 4",   "1 : 4.3",  "1 : 4.5", "1 : 4.7",  "1 : 5",   "1 : 5.3",
    "1 : 5.5", "1 : 5.7",  "1 : 6",    "1 : 7",    "1 : 8",   "1 : 10",   "1 : 12",  "1 : 16",   "1 : 20",
};

// Pins the table lengths at compile time; a dropped or doubled entry would shift the texts after
// it to wrong values.
static_assert(std::size(kDynEqWidths) == 33 && std::size(kMultiBandCompRatios) == 53 &&
              std::size(kExpanderRatios) == 39);

// The text at index, or the empty text outside the list.
template <std::size_t N> QString Lookup(const char* const (&texts)[N], int index)
{
    // Decoded FX numbers can be negative, so both ends are checked.
    return index >= 0 && index < static_cast<int>(N) ? QString::fromLatin1(texts[index]) : QString();
}

double Pow10(int exponent)
{
    return std::pow(10.0, exponent);
}

// Rounded toward minus infinity to `decimals` decimals.
double FloorTo(double value, int decimals)
{
    // Negative values move away from zero: -3.14 with one decimal becomes -3.2.
    return std::floor(value * Pow10(decimals)) / Pow10(decimals);
}

// Rounded to `decimals` decimals, halves away from zero.
double RoundTo(double value, int decimals)
{
    return std::round(value * Pow10(decimals)) / Pow10(decimals);
}

// Qt's fixed-point form; a negative zero is written as 0, and negative decimals as none.
QString Fixed(double value, int decimals)
{
    // Truncation toward zero can leave -0.0, which compares equal to 0.0 and would otherwise be
    // shown with a minus sign.
    return QString::number(value == 0.0 ? 0.0 : value, 'f', std::max(decimals, 0));
}

QString Fill(const char16_t* pattern, const QString& text)
{
    return QString::fromUtf16(pattern).arg(text);
}

double GainDB(int value)
{
    // Only the low 16 bits count. The subtraction wraps in 16 bits and is then read as signed, so
    // 0x8000 is 0 dB, 0x8100 is 1 dB and 0x7F00 is -1 dB.
    const uint16_t low = static_cast<uint16_t>(value & 0xFFFF);
    // A value such as 0x10000 is not zero but has no low bits; it gives about -127.996 dB instead
    // of the -128 dB of the normal path.
    if (low == 0 && value != 0)
        return kNullGainDBSteps / kStepsPerDB;
    return static_cast<int16_t>(static_cast<uint16_t>(low - kZeroDBCode)) / kStepsPerDB;
}

SWORD FxSigned(int value)
{
    // 0x8010 gives 1 and 0x7FF0 gives -1. The division truncates toward zero, so a remainder below
    // one step is dropped: 0x7FF8 gives 0. The result lies between -2048 and 2047.
    return static_cast<SWORD>((static_cast<int>(static_cast<UWORD>(value)) - kZeroDBCode) / kFxOffsetStep);
}

QString Gain(int value, eUnit unit, int exponent)
{
    if (exponent < 0)
        return QStringLiteral("INVALID");
    const bool bare =
        unit == cUnitsHelper::GAIN_OFFSET_DB_NO_UNITS || unit == cUnitsHelper::GAIN_OFFSET_DB_KX_ROUNDING_NO_UNITS;
    // Only a full zero means minus infinity; other values whose low 16 bits are 0 get a number
    // from GainDB.
    if (value == 0)
        return bare ? QStringLiteral("-Inf") : QStringLiteral("-Inf dB");
    double db = GainDB(value);
    // Must come before the rounding: flooring about -0.1 dB to no decimals would show -1.
    if (unit == cUnitsHelper::GAIN_OFFSET_DB_FORCE_ZERO && std::fabs(db) < kForceZeroBelowDB)
        db = 0.0;
    // Relies on the order of the enum: units 1 to 3 round down and 4 to 6 toward zero. With no
    // decimals, -1.5 dB becomes -2 in the first group and -1 in the second.
    if (unit <= cUnitsHelper::GAIN_OFFSET_DB_FORCE_ZERO) {
        db = FloorTo(db, exponent);
    } else {
        // The console's own rounding: toward zero.
        if (exponent == 0)
            db = std::trunc(db);
        else if (exponent <= 3)
            db = std::trunc(db * Pow10(exponent)) / Pow10(exponent);
        // The padding comes off after the truncation. With no decimals, 0.5 dB is cut to 0 and
        // shown as -20; subtracting first would cut -19.5 to -19.
        if (unit == cUnitsHelper::PADDED_GAIN_OFFSET_DB_KX_ROUNDING)
            db -= kPaddingDB;
    }
    const QString number = Fixed(db, exponent);
    return bare ? number : Fill(u"%1 dB", number);
}

QString Frequency(int value)
{
    const double hz = UWORDToFrequency(static_cast<UWORD>(value));
    // The range is chosen by the rounded frequency, so 999.6 Hz is shown as 1.00 kHz and not as
    // 1000 Hz.
    const double rounded = std::round(hz);
    if (rounded >= 10000.0)
        return Fill(u"%1 kHz", Fixed(hz / 1000.0, 1));
    if (rounded >= 1000.0)
        return Fill(u"%1 kHz", Fixed(hz / 1000.0, 2));
    if (rounded >= 100.0)
        return Fill(u"%1 Hz", Fixed(hz, 0));
    return Fill(u"%1 Hz", Fixed(hz, 1));
}

double Time(int value)
{
    return UWORDToTime(static_cast<UWORD>(value));
}

QString TimeWithUnit(int value)
{
    const UWORD code = static_cast<UWORD>(value);
    const double seconds = UWORDToTime(code);
    for (const sTimeStep& step : kTimeSteps) {
        if (code >= step.mFromCode)
            return Fill(step.mTemplate, Fixed(seconds * step.mScale, step.mDecimals));
    }
    return {};
}

QString HoursMinutesSeconds(int value)
{
    // Half a second is added so that the divisions below round to the nearest second: 59500 ms
    // shows as 00:01:00. Hours do not wrap at 24.
    const uint32_t ms = static_cast<uint32_t>(value) + 500u;
    const QChar zero(u'0');
    return QStringLiteral("%1:%2:%3")
        .arg(ms / 3600000u, 2, 10, zero)
        .arg((ms / 60000u) % 60u, 2, 10, zero)
        .arg((ms / 1000u) % 60u, 2, 10, zero);
}

QString DuvDelay(int value, int exponent)
{
    // The bias comes off before the floor, so 48 samples are 0.995 ms and show as 0.99 with two
    // decimals. Values below 1 skip it, or 0 would turn negative.
    const float ms =
        value < 1 ? 0.0f : static_cast<float>(value) / static_cast<float>(kDuvSamplesPerMs) - kDuvDelayBias;
    const float scale = std::pow(10.0f, static_cast<float>(exponent));
    return Fixed(std::floor(ms * scale) / scale, exponent);
}

QString Interval(SWORD s)
{
    // The value counts steps away from unison, while an interval name counts both ends: 2 becomes
    // a 3rd, -4 a -5th and 7 the octave.
    const int n = s > 0 ? s + 1 : s < 0 ? s - 1 : 0;
    const int size = std::abs(n);
    if (size == 0)
        return QStringLiteral("Uni");
    if (size == kIntervalOctave)
        return n > 0 ? QStringLiteral("+Oct") : QStringLiteral("-Oct");
    // The suffix carries superscript markup, so the text has to be displayed as rich text.
    const char* suffix = size == 1   ? "<sup>st</sup>"
                         : size == 2 ? "<sup>nd</sup>"
                         : size == 3 ? "<sup>rd</sup>"
                                     : "<sup>th</sup>";
    return QStringLiteral("%1%2").arg(QString::number(n), QString::fromLatin1(suffix));
}

QString Formant2DP(SWORD s)
{
    // The sign is written separately because integer division would lose it: -5 has 0 as its whole
    // part and must show as -0.05.
    const int size = std::abs(static_cast<int>(s));
    return QStringLiteral("%1%2.%3%4")
        .arg(s < 0 ? QStringLiteral("-") : QString(), QString::number(size / 100), QString::number((size / 10) % 10),
             QString::number(size % 10));
}

QString Formant(SWORD s)
{
    // The value is in tenths and positive numbers get an explicit plus: 15 shows as +1.5.
    const QString sign = s < 0 ? QStringLiteral("-") : s == 0 ? QString() : QStringLiteral("+");
    return QStringLiteral("%1%2").arg(sign, Fixed(std::fabs(s / 10.0), 1));
}

QString FxGainOrOff(int value, int exponent)
{
    const float db = static_cast<float>(GainDB(value));
    // An exact comparison works because -40 dB is a whole number of 1/256 dB steps. Only the gain
    // code 0x5800 matches; its neighbours are shown as numbers.
    if (db == kFxOffDB)
        return QStringLiteral("Off");
    return Fill(u"%1 dB", Fixed(RoundTo(db, exponent), exponent));
}

} // namespace

QString cUnitsHelper::getStringForValue(int value, eUnit unit, int exponent) const
{
    // Decoded once for the FX and DUV units; the other cases read the raw value.
    const SWORD s = FxSigned(value);
    switch (static_cast<int>(unit)) { // QML may pass any number
    case GAIN_OFFSET_DB:
    case GAIN_OFFSET_DB_NO_UNITS:
    case GAIN_OFFSET_DB_FORCE_ZERO:
    case PADDED_GAIN_OFFSET_DB_KX_ROUNDING:
    case GAIN_OFFSET_DB_KX_ROUNDING:
    case GAIN_OFFSET_DB_KX_ROUNDING_NO_UNITS:
        return Gain(value, unit, exponent);
    case NO_UNITS:
        return QString::number(value);
    case FREQ_HZ:
        return Frequency(value);
    case TIME_SEC:
        return TimeWithUnit(value);
    case TIME_SEC_ONLY:
        return Fill(u"%1 s", Fixed(Time(value), exponent));
    case TIME_SEC_ONLY_NO_UNIT:
        return Fixed(Time(value), exponent);
    case TIME_HHMMSS:
        return HoursMinutesSeconds(value);
    case TIME_60PLUS:
        // The limit code itself still shows as a number; only codes above it become "60+".
        return value > kTimeCode60s ? QStringLiteral("60+") : Fixed(RoundTo(Time(value), exponent), exponent);
    case DELAY_TIME_MS:
        return Fill(u"%1 ms", Fixed(FloorTo(value / kDelaySampleRate * 1000.0, exponent), exponent));
    case DELAY_TIME_SAMPLES:
        return QString::number(value) + QStringLiteral(" S");
    case DELAY_TIME_QUARTER_MS: {
        // Rounds to the nearest quarter first: 110 samples are about 1.146 ms, which becomes 1.25.
        // The floor below then cuts to the wanted decimals, so one decimal shows 1.2.
        const double quarters = std::round(value / (kDelaySampleRate / 1000.0) * 4.0) * 0.25;
        return Fill(u"%1 ms", Fixed(FloorTo(quarters, exponent), exponent));
    }
    case DUV_DELAY_TIME_NO_UNITS:
        return DuvDelay(value, exponent);
    case DISTANCE_FEET:
        // Here the exponent is the speed of sound in metres per second.
        return Fill(u"%1 ft", Fixed(FloorTo(value / kDelaySampleRate * exponent * kFeetPerMetre, 2), 2));
    case DISTANCE_METERS:
        // The exponent is the speed of sound here too.
        return Fill(u"%1 m", Fixed(FloorTo(value / kDelaySampleRate * exponent, 2), 2));
    case TEMP_CELCIUS:
        return Fill(u"%1\u00B0C", Fixed(std::floor((value - kZeroDBCode) / kStepsPerDB), 1));
    case TEMP_FARENHEIT:
        return Fill(u"%1\u00B0F", Fixed(std::floor((value - kZeroDBCode) / kStepsPerDB * 1.8 + 32.0), 1));
    case STRING_ARRAY:
        return {};
    case FX_LINEAR_OFFSET:
        // With decimals the raw value is used and parts of a step survive: 0x8008 shows 0.5 with
        // one decimal, but 0 without.
        return exponent != 0 ? Fixed(FloorTo((value - kZeroDBCode) * 0.0625, exponent), exponent) : QString::number(s);
    case FX_LINEAR_OFFSET_HALFDB:
        // The whole-number form truncates toward zero: 3 shows as 1.5 with one decimal and as 1
        // without.
        return exponent != 0 ? Fixed(FloorTo(s * 0.5, exponent), exponent) : QString::number(s / 2);
    case FX_LINEAR_OFFSET_TIME_MS:
        return Fill(u"%1 ms", Fixed(FloorTo(s, exponent), exponent));
    case FX_GAIN_M40DB_OFF:
        return FxGainOrOff(value, exponent);
    case FX_DYNEQ_WIDTHS:
        return Lookup(kDynEqWidths, s);
    case FX_DYNEQ_WIDTHS_SHELF:
        // Shares the width table, but number 0 means a shelf and hides the table's first text.
        return s == 0 ? QStringLiteral("Shelf") : Lookup(kDynEqWidths, s);
    case FX_FREQ_L20HZ_OFF:
        return value <= kFreqCode20Hz ? QStringLiteral("Off") : Frequency(value);
    case FX_MULTI_B_COMP_RATIO:
        return Lookup(kMultiBandCompRatios, s);
    case EXPANDER_RATIO_LOOKUP:
        // Unlike the other lookups, this one takes the raw value as the index, without FX
        // decoding: 16 shows "1 : 2".
        return Lookup(kExpanderRatios, static_cast<UWORD>(value));
    case SCENE_XFADE_TIME:
        return Fill(u"%1 s", Fixed(static_cast<float>(value) / 1000.0f, exponent));
    case DUV_FORMANT_2DP:
        return Formant2DP(s);
    case DUV_LINEAR_OFFSET_PERCENTAGE:
        return QStringLiteral("%1 %").arg(s);
    case DUV_PARAM_MIDI_CC_NUMBER:
        // Stored numbers start at 0 and shown ones at 1.
        return value == kMidiCCNotAssigned ? QStringLiteral("N/A") : QString::number(value + 1);
    case DUV_INTERVAL:
        return Interval(s);
    case DUV_FORMANT:
        return Formant(s);
    default:
        break;
    }
    // Reached by NUMBER_OF_UNIT_TYPES and by numbers outside the enum.
    LOG_ERROR("RvUnitsHelper unhandled unit: %d", static_cast<int>(unit));
    return {};
}

QString cUnitsHelper::getStringForValue(int value, eUnit unit, int exponent, const QStringList& stringList) const
{
    if (unit != STRING_ARRAY)
        return getStringForValue(value, unit, exponent);
    // The index comes from QML and QStringList::at requires a valid one, so it is checked first.
    if (value < 0 || value >= stringList.size()) {
        LOG_ERROR("STRING_ARRAY - Out of range");
        return {};
    }
    return stringList.at(value);
}

double cUnitsHelper::uwordToTime(UWORD time) const
{
    return UWORDToTime(time);
}

UWORD cUnitsHelper::timeToUWORD(double time) const
{
    return static_cast<UWORD>(TimeToUWORD(time));
}

UWORD cUnitsHelper::delayTimeToUWORD(double time) const
{
    // Goes through a 64-bit integer because converting a double straight to a type too small for
    // it is undefined, while integer narrowing keeps the low bits.
    return static_cast<UWORD>(static_cast<int64_t>(time * kDelaySampleRate));
}

UWORD cUnitsHelper::freqToUWORD(double frequency) const
{
    return static_cast<UWORD>(FrequencyToUWORD(frequency));
}

UWORD cUnitsHelper::fxToOffset(SWORD sVal) const
{
    // The mask keeps the low 12 bits, so negative numbers work: -1 becomes 0xFFF, then 0xFFF0, and
    // the XOR gives 0x7FF0, which fxToSigned turns back into -1. Numbers outside -2048 to 2047
    // wrap.
    return static_cast<UWORD>(((sVal & 0xFFF) * kFxOffsetStep) ^ kZeroDBCode);
}

SWORD cUnitsHelper::fxToSigned(UWORD value) const
{
    return FxSigned(value);
}

#include "moc_UnitsHelper.cpp"
