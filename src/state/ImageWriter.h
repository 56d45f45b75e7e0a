// Cursor that writes record fields into a state or library image, little-endian, in field order.
#pragma once

#include "KXTypes.h"

#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

static_assert(std::endian::native == std::endian::little, "verbatim runs assume a little-endian host");

class cImageWriter
{
public:
    static constexpr bool kWriting = true;

    explicit cImageWriter(UBYTE* image) : mPos(image) {}

    void U8(const UBYTE& value) { *mPos++ = value; }
    void U16(const UWORD& value) { Put(value, 2); }
    void U32(const std::uint32_t& value) { Put(value, 4); }
    void U64(const std::uint64_t& value) { Put(value, 8); }
    // A bool field goes out as its stored byte, so a byte other than 0 or 1 survives the write.
    void Bool(const bool& value) { Run(&value, 1); }
    // A 32-bit record field that the image holds as one byte.
    void Low8(const std::uint32_t& value) { *mPos++ = static_cast<UBYTE>(value); }
    // Only the bits of mask are written; the image keeps its other bits.
    void Bits8(const UBYTE& value, UBYTE mask) { Merge(*mPos++, value, mask); }
    void Bits8(const std::uint32_t& value, UBYTE mask) { Merge(*mPos++, static_cast<UBYTE>(value), mask); }
    // The low bits of value as a full 32-bit word; the other bits are written 0.
    void Masked32(const std::uint32_t& value, std::uint32_t mask) { Put(value & mask, 4); }
    void Run(const void* data, std::size_t size)
    {
        std::memcpy(mPos, data, size);
        mPos += size;
    }
    template <std::size_t N> void Bytes(const UBYTE (&bytes)[N]) { Run(bytes, N); }
    // Gap bytes are never written: they keep the fill.
    void Gap(std::size_t size) { mPos += size; }
    UBYTE* Position() const { return mPos; }

private:
    static void Merge(UBYTE& target, UBYTE value, UBYTE mask) { target = UBYTE((target & ~mask) | (value & mask)); }
    void Put(std::uint64_t value, std::size_t size)
    {
        for (std::size_t i = 0; i < size; ++i)
            mPos[i] = static_cast<UBYTE>(value >> (8 * i));
        mPos += size;
    }

    UBYTE* mPos;
};
