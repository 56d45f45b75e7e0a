// The shared breakpoint tables: the fader law, the same law cut at 0 dB, and the compressor laws.
// Gains are offset-binary 1/256 dB (0x8000 = 0 dB).
#pragma once

#include "NonLinearLookup.h"

extern const cNonLinearLookup gFaderLaw;      // 256 entries, minus infinity to +10 dB
extern const cNonLinearLookup gFaderLawTo0dB; // the fader law up to its 0 dB entry

// Compressor block (destination 19).
extern const cNonLinearLookup gCompOutGainLaw;       // parameter 34: -80 dB to +18 dB, 127 entries
extern const cNonLinearLookup gCompInGainLaw;        // parameter 33: -40 dB to +18 dB, 127 entries
extern const cNonLinearLookup gCompA76ReleaseLaw;    // parameter 31, 127 entries
extern const cNonLinearLookup gCompA76AttackLaw;     // parameter 30, 127 entries
extern const cNonLinearLookup gCompDynaReleaseLaw;   // parameter 38, 127 entries
extern const cNonLinearLookup gCompDynaThresholdLaw; // parameter 37: -36 dB to +18 dB, 121 entries
extern const cNonLinearLookup gCompOutGainLaw2;      // parameter 34, second model: -76 dB to +30 dB, 101 entries
extern const cNonLinearLookup gCompInGainLaw2;       // parameter 33, second model: -66 dB to +15.5 dB, 101 entries
