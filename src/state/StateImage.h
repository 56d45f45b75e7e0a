// Conversion of a whole state record to and from the body of a 128 KiB current-layout state image.
#pragma once

#include "NVRecord.h"

// Writes every field of record at its image offset; no gap byte and nothing at or beyond offset
// 98,340 is written. The caller fills the buffer first and computes the checksum.
void SerialiseStateImage(const sNVData& record, UBYTE* image);
// Reads every field back into record; the caller has decided the image holds the current layout.
void DeserialiseStateImage(const UBYTE* image, sNVData& record);

// The 512-byte header block, verbatim.
void SerialiseHeader(const uSceneHeader& header, UBYTE* image);
void DeserialiseHeader(const UBYTE* image, uSceneHeader& header);
