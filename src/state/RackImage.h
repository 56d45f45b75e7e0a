// Conversion of the FX, mic-mixer, gang, cue and control-tab blocks that other code moves on their own.
#pragma once

#include "NVRackBlocks.h"

// One FX unit to or from its 172 image bytes.
void SerialiseFXPreset(const sNVFXPreset& unit, UBYTE* image);
void DeserialiseFXPreset(const UBYTE* image, sNVFXPreset& unit);

// The mic mixer to or from its 172 image bytes; the three flag bytes become bools.
void SerialiseAMM(const sNVAMM& amm, UBYTE* image);
void DeserialiseAMM(const UBYTE* image, sNVAMM& amm);

// One gang word: bits 0-19 travel, bits 20-31 are written 0 and cleared on reading.
void SerialiseGangSettings(const sNVGang& gang, UBYTE* image);
void DeserialiseGangSettings(const UBYTE* image, sNVGang& gang);

// One control tab to or from its 612 image bytes.
void SerialiseControlTab(const sNVControlTab& tab, UBYTE* image);
void DeserialiseControlTab(const UBYTE* image, sNVControlTab& tab);

// One 8-byte cue entry (32-bit cue number read whole, 16-bit scene slot) into the record.
void DeserialiseCueEntry(const UBYTE* image, sCueListEntry& entry);
