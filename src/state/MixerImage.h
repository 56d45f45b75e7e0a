// Conversion of the mixer-wide blocks that other code moves on their own (layers, sends, preamp
// entries, scene status, MIDI and monitor settings).
#pragma once

#include "NVMixerBlocks.h"

// One layer to or from its 97 image bytes; the strip assignment travels as its low byte.
void SerialiseLayer(const sNVLayer& layer, UBYTE* image);
void DeserialiseLayer(const UBYTE* image, sNVLayer& layer);

// One send in its 6-byte form.
void SerialiseMixSend(const sNVMixSend& send, UBYTE* image);
void DeserialiseMixSend(const UBYTE* image, sNVMixSend& send);

// One socket preamp entry as a 16-bit value and two bytes.
void CopyInputPatchEntry(const sNVSocketPreamp& entry, UBYTE* image);
void CopyInputPatchEntry(const UBYTE* image, sNVSocketPreamp& entry);

// The scene status block (14 image bytes).
void SerialiseSceneStatus(const sNVSceneStatus& status, UBYTE* image);
void DeserialiseSceneStatus(const UBYTE* image, sNVSceneStatus& status);

// The MIDI block (20 image bytes).
void SerialiseMidi(const sNVMidi& midi, UBYTE* image);
void DeserialiseMidi(const UBYTE* image, sNVMidi& midi);

// The six 16-bit values at bytes 12 to 23 of the 28-byte monitor block image.
void DeserialiseMonitor(const UBYTE* image, sNVMonitor& monitor);
