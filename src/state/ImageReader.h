// Cursor that reads record fields from a state or library image, little-endian, in field order.
#pragma once

#include "KXTypes.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

class cImageReader
{
public:
    static constexpr bool kWriting = false;

    explicit cImageReader(const UBYTE* image) : mPos(image) {}

    void U8(UBYTE& value) { value = *mPos++; }
    void U16(UWORD& value) { value = static_cast<UWORD>(Get(2)); }
    void U32(std::uint32_t& value) { value = static_cast<std::uint32_t>(Get(4)); }
    void U64(std::uint64_t& value) { value = Get(8); }
    // Any non-zero byte is true.
    void Bool(bool& value) { value = *mPos++ != 0; }
    // One image byte into a 32-bit record field, zero-extended.
    void Low8(std::uint32_t& value) { value = *mPos++; }
    // Only the bits of mask are read; the record keeps its other bits.
    void Bits8(UBYTE& value, UBYTE mask) { value = UBYTE((value & ~mask) | (*mPos++ & mask)); }
    void Bits8(std::uint32_t& value, UBYTE mask) { value = (value & ~std::uint32_t(mask)) | (*mPos++ & mask); }
    // A 32-bit word of which only the bits of mask count; the others are cleared.
    void Masked32(std::uint32_t& value, std::uint32_t mask) { value = static_cast<std::uint32_t>(Get(4)) & mask; }
    void Run(void* data, std::size_t size)
    {
        std::memcpy(data, mPos, size);
        mPos += size;
    }
    template <std::size_t N> void Bytes(UBYTE (&bytes)[N]) { Run(bytes, N); }
    // Gap bytes are never read.
    void Gap(std::size_t size) { mPos += size; }
    const UBYTE* Position() const { return mPos; }

private:
    std::uint64_t Get(std::size_t size)
    {
        std::uint64_t value = 0;
        for (std::size_t i = 0; i < size; ++i)
            value |= std::uint64_t(mPos[i]) << (8 * i);
        mPos += size;
        return value;
    }

    const UBYTE* mPos;
};
