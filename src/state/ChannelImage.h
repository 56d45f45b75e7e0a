// Conversion of a channel record and its processing blocks to and from their image form.
#pragma once

#include "NVChannel.h"

// One channel to or from its 336 image bytes (gaps and flag bits 3-7 untouched).
void SerialiseChannel(const sNVChannel& channel, UBYTE* image);
void DeserialiseChannel(const UBYTE* image, sNVChannel& channel);

// One route as socket index, socket type and flag byte (4 bytes).
void CopySourceRoute(const sNVRouting& route, UBYTE* image);
void CopySourceRoute(const UBYTE* image, sNVRouting& route);

// The three insert bytes; reading widens the flag to a bool and the value to 32 bits.
void SerialiseInsertRouting(const sNVInsertRouting& insert, UBYTE* image);
void DeserialiseInsertRouting(const UBYTE* image, sNVInsertRouting& insert);

// The gate block (30 image bytes).
void SerialiseGate(const sNVGate& gate, UBYTE* image);
void DeserialiseGate(const UBYTE* image, sNVGate& gate);

// The parametric (50 bytes) and graphic (66 bytes) equalisers, the same form both ways.
void CopyPEQ(const sNVPEQ& peq, UBYTE* image);
void CopyPEQ(const UBYTE* image, sNVPEQ& peq);
void CopyGEQ(const sNVGEQ& geq, UBYTE* image);
void CopyGEQ(const UBYTE* image, sNVGEQ& geq);

// The compressor's 59 image bytes; its union is carried verbatim whatever the type byte says.
void SerialiseComp(const sNVComp& comp, UBYTE* image);
void DeserialiseComp(const UBYTE* image, sNVComp& comp);
