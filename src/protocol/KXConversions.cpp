// Parameter code conversions.
#include "KXConversions.h"

#include "ConsoleLog.h"

#include <cmath>
#include <limits>

namespace {

// Truncates toward zero; values no 32-bit code can hold (including NaN from a zero or negative
// input) saturate instead of being undefined.
int32_t TruncateToCode(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= static_cast<double>(std::numeric_limits<int32_t>::min()))
        return std::numeric_limits<int32_t>::min();
    if (value >= static_cast<double>(std::numeric_limits<int32_t>::max()))
        return std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(value);
}

} // namespace

bool UBYTEToBool(UBYTE value)
{
    if (value > 1)
        LOG_ERROR("Bad conversion to boolean for UBYTE with value 0x%X", value);
    return value != 0;
}

double UWORDToFrequency(UWORD code)
{
    return kFrequencyAtCodeZero * std::pow(2.0, code / kFrequencyCodesPerOctave);
}

int32_t FrequencyToUWORD(double hz)
{
    return TruncateToCode(std::log10(hz / kFrequencyAtCodeZero) / kLog10Of2 * kFrequencyCodesPerOctave);
}

double UWORDToTime(UWORD code)
{
    if (code == 0)
        return 0.0;
    return kTimeAtCodeOne * std::pow(10.0, (code - 1) * kTimeDecadesInRange / kTimeCodeSpan);
}

int32_t TimeToUWORD(double seconds)
{
    if (seconds == 0.0)
        return 0;
    return TruncateToCode(std::log10(seconds / kTimeAtCodeOne) / (kTimeDecadesInRange / kTimeCodeSpan) + 1.0);
}
