// Conversion of an FX unit of the earlier console generation into the current FX unit record.
#pragma once

#include "NVRackBlocks.h"

// Renumbers the earlier program type and moves each parameter value kept by the current program to
// its current index (the others are dropped, the rest of the 72 are zero). A program type without a
// current counterpart changes unit bytes 0 and 1 only. earlierUnit holds the 154-byte earlier form.
void ConvertFXPresetFromV1(sNVFXPreset& unit, const UBYTE* earlierUnit);

// One earlier unit as both importers take it: the raw unit byte and program type, the conversion,
// then the raw 19 name bytes and the two words. The unit word at 170 keeps its value.
void DeserialiseV1FXUnit(const UBYTE* earlierUnit, sNVFXPreset& unit);
