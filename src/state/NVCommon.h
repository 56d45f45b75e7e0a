// Small records shared by several blocks of the state record: a route and a colour.
#pragma once

#include "KXTypes.h"

#include <cstdint>

// One route: socket index, socket type and a flag byte whose bit 0 is the route's flag.
struct sNVRouting {
    UWORD mIndex;
    UBYTE mType;
    UBYTE mFlags;
};
static_assert(sizeof(sNVRouting) == 4);

// A colour value and its flag byte (8 bytes with padding, as in the image).
struct sNVColour {
    std::uint32_t mValue;
    UBYTE mFlags;
};
static_assert(sizeof(sNVColour) == 8);
