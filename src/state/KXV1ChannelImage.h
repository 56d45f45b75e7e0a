// Conversion of a channel record to and from the earlier console generation's channel form.
#pragma once

#include "NVChannel.h"

// The 336-byte earlier form has every field at its current offset but lacks some: the preamp-model
// and PEQ spare bytes, the gate's byte F with its spares, the second GEQ byte and the compressor union
// bytes its type does not use. Those are neither read nor written; the PEQ band widths are stored
// one higher.
void SerialiseV1Channel(const sNVChannel& channel, UBYTE* image);
void DeserialiseV1Channel(const UBYTE* image, sNVChannel& channel);
