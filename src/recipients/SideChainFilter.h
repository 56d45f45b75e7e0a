// Frequency range of each side-chain filter type, shared by the dynamics recipients.
#pragma once

#include "KXTypes.h"

#include <algorithm>

namespace SideChainFilter {

constexpr UBYTE kType8 = 8;
constexpr UBYTE kType10 = 10;
constexpr UBYTE kType11 = 11;

constexpr UWORD kLowerBound = 22611;
constexpr UWORD kUpperBound8 = 52014;
constexpr UWORD kUpperBound10 = 56622;
constexpr UWORD kLowerBound11 = 10699;
constexpr UWORD kUpperBound11 = 47406;

// Brings frequency into the range of the filter type; answers whether it changed. Other types have
// no range.
inline bool ClampFrequency(UBYTE filterType, UWORD& frequency)
{
    UWORD lower = 0;
    UWORD upper = 0;
    switch (filterType) {
    case kType8:
        lower = kLowerBound;
        upper = kUpperBound8;
        break;
    case kType10:
        lower = kLowerBound;
        upper = kUpperBound10;
        break;
    case kType11:
        lower = kLowerBound11;
        upper = kUpperBound11;
        break;
    default:
        return false;
    }
    const UWORD clamped = std::min(std::max(frequency, lower), upper);
    if (clamped == frequency)
        return false;
    frequency = clamped;
    return true;
}

} // namespace SideChainFilter
