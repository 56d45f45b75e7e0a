// Field list of a recall filter, walked alike by the image writer and reader.
#pragma once

#include "NVRecallFilter.h"

namespace NVFields {

constexpr std::uint32_t kGlobalFilterBits = 0x07FFC0FFu; // bits 0-7, 14-15, 16-26
constexpr UBYTE kFourBitField = 0x0F;
constexpr std::uint32_t kTwelveBitField = 0x0FFFu;
constexpr std::uint32_t kThirteenBitField = 0x1FFFu;
constexpr UBYTE kOneBitField = 0x01;
constexpr UBYTE kTwoBitField = 0x03;
constexpr UBYTE kThreeBitField = 0x07;
constexpr UBYTE kSixBitField = 0x3F;

// The global word and the bit-field tables, from offset 976 up to the gap at 1381.
template <class IO, class R> void VisitRecallFilterFields(IO& io, R& filter)
{
    io.Masked32(filter.mGlobalWord, kGlobalFilterBits);
    for (auto& field : filter.mFXUnitFields) {
        io.Bits8(field, kFourBitField);
        io.Gap(3);
    }
    for (auto& field : filter.mMuteGroupFields)
        io.Masked32(field, kTwelveBitField);
    for (auto& field : filter.mDCAFields)
        io.Masked32(field, kThirteenBitField);
    for (auto& flag : filter.mSoftKeyFlags)
        io.Bits8(flag, kOneBitField);
    for (auto& field : filter.mSoftRotaryFields)
        io.Bits8(field, kThreeBitField);
    for (auto& field : filter.mFootswitchFields)
        io.Bits8(field, kTwoBitField);
    io.Bits8(filter.mInputPatchField, kSixBitField);
}

template <class IO, class R> void VisitRecallFilter(IO& io, R& filter)
{
    // A packed member cannot bind to a reference: each channel word goes through a copy.
    for (std::size_t c = 0; c < NVImage::kNumChannels; ++c) {
        std::uint64_t word = filter.mChannelWords[c];
        io.U64(word);
        if constexpr (!IO::kWriting)
            filter.mChannelWords[c] = word;
    }
    VisitRecallFilterFields(io, filter);
    io.Gap(3);
    io.U8(filter.mFilterByte);
    io.Bits8(filter.mTwoBitField1385, kTwoBitField);
    io.Gap(2);
    io.Bits8(filter.mTwoBitField1388, kTwoBitField);
    io.Gap(3);
    io.Bytes(filter.mGlobalFlagBytes);
    if constexpr (IO::kWriting) {
        const UBYTE zero = 0;
        io.U8(zero);
    } else {
        io.Gap(1);
        filter.mLastByte = 0;
    }
}

} // namespace NVFields
