// The reset blocks of the gate, compressor and graphic equaliser: what a block reads after a reset, and
// what an offline factory preset without data of its own recalls.
#pragma once

#include "NVChannel.h"

// Each keeps the block's model type (an unknown gate type leaves the block untouched; an unknown
// compressor type takes the fallback type's values).
void ResetComp(sNVComp& comp);
void ResetGate(sNVGate& gate);
void ResetGEQ(sNVGEQ& geq);
