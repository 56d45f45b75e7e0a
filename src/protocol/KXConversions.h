// Conversions between the console's 16-bit parameter codes and physical values: logarithmic
// frequency and time codes, and byte flags.
#pragma once

#include "KXTypes.h"

#include <cstdint>

// Frequency codes: 4608 codes per octave from 4 Hz at code 0.
constexpr double kFrequencyAtCodeZero = 4.0;
constexpr double kFrequencyCodesPerOctave = 4608.0;
constexpr double kLog10Of2 = 0.3010299956639812;
// Time codes: code 1 is 1 microsecond, 65536 / 11 codes per decade; code 0 is 0 seconds.
constexpr double kTimeAtCodeOne = 1e-6;
constexpr double kTimeDecadesInRange = 11.0;
constexpr double kTimeCodeSpan = 65536.0;

// Any value above 1 is logged and still answered true.
bool UBYTEToBool(UBYTE value);

double UWORDToFrequency(UWORD code);
// The code truncated toward zero; callers keep the low 16 bits and clamp frequencies below 4 Hz.
int32_t FrequencyToUWORD(double hz);

double UWORDToTime(UWORD code);
// The code truncated toward zero; callers keep the low 16 bits and clamp times above the top code.
int32_t TimeToUWORD(double seconds);
