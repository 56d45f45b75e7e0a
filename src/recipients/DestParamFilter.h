// A bit per (destination, parameter): which messages a filtered responder reacts to.
#pragma once

#include "KXTypes.h"

#include <array>
#include <cstdint>

// Stores the matrix as 256 rows of eight 32-bit words, all clear at construction. Word picks the
// row and word, Bit the position inside it: destination 20, parameter 45 is bit 13 of word 161.
// Byte arguments cannot index past word 2047, the last one.
class cDestParamFilter
{
public:
    static constexpr unsigned kRows = 256;
    static constexpr unsigned kWordsPerRow = 8;

    void Clear();
    void SetAll();
    void Set(UBYTE dest, UBYTE param);
    void Reset(UBYTE dest, UBYTE param);
    void SetDestination(UBYTE dest);
    void ClearDestination(UBYTE dest);
    bool IsSet(UBYTE dest, UBYTE param) const;

private:
    static std::uint32_t Bit(UBYTE param) { return std::uint32_t{1} << (param % 32); }
    std::uint32_t& Word(UBYTE dest, UBYTE param) { return mBits[dest * kWordsPerRow + param / 32]; }
    std::uint32_t Word(UBYTE dest, UBYTE param) const { return mBits[dest * kWordsPerRow + param / 32]; }

    std::array<std::uint32_t, kRows * kWordsPerRow> mBits{};
};
