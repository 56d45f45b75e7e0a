// The reset blocks of the gate, compressor and graphic equaliser: what a block reads after a reset, what a
// fresh show holds, and where a factory preset's model starts.
#pragma once

#include "NVChannel.h"

// Each keeps the block's model type (an unknown gate type leaves the block untouched; an unknown
// compressor type takes the fallback type's values).
void ResetComp(sNVComp& comp);
void ResetGate(sNVGate& gate);
void ResetGEQ(sNVGEQ& geq);
