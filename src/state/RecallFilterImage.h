// Conversion of a recall filter to and from its 1,396-byte serialised form.
#pragma once

#include "NVRecallFilter.h"

void SerialiseRecallFilter(const sNVRecallFilter& filter, UBYTE* image);
void DeserialiseRecallFilter(const UBYTE* image, sNVRecallFilter& filter);

// One 64-bit per-channel filter word as 8 little-endian bytes.
void SerialiseChannelFilter(std::uint64_t word, UBYTE* image);
void DeserialiseChannelFilter(const UBYTE* image, std::uint64_t& word);
