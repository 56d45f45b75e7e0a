// The automatic mic mixer of a fresh or upgraded record.
#pragma once

#include "KXTypes.h"

struct sNVAMM;

constexpr UWORD kAMMUnassignedValue = 0x8000;

// Nothing assigned (every input value 0x8000), filters at their defaults, two units in, follow flag on.
void DefaultNVAmm(sNVAMM& amm);
