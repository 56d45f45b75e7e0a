// The integer types every console interface is written in.
#pragma once

#include <cstdint>

using UBYTE = std::uint8_t;
using UWORD = std::uint16_t;
using SWORD = std::int16_t;
using ULONG = unsigned long; // the platform's unsigned long; carries 32-bit protocol values
using GAIN = std::int16_t;   // 1/256 dB; offset-binary (0x8000 = 0 dB) when sent as a UWORD
