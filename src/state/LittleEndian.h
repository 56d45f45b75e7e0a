// Little-endian words at fixed offsets of state and library images, outside the field walks.
#pragma once

#include "KXTypes.h"

#include <cstdint>

inline UWORD ReadLE16(const UBYTE* bytes)
{
    return static_cast<UWORD>(bytes[0] | bytes[1] << 8);
}

inline std::uint32_t ReadLE32(const UBYTE* bytes)
{
    return std::uint32_t(bytes[0]) | std::uint32_t(bytes[1]) << 8 | std::uint32_t(bytes[2]) << 16 |
           std::uint32_t(bytes[3]) << 24;
}

inline void WriteLE16(UBYTE* bytes, UWORD value)
{
    bytes[0] = static_cast<UBYTE>(value);
    bytes[1] = static_cast<UBYTE>(value >> 8);
}

inline void WriteLE32(UBYTE* bytes, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<UBYTE>(value >> (8 * i));
}
