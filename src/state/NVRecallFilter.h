// A recall filter: which parts of the console state a scene recall must leave alone.
#pragma once

#include "KXTypes.h"
#include "NVImageLayout.h"

#include <cstdint>

// Same 1,396-byte extent as the image form; the 64-bit channel words sit on 4-byte boundaries there.
#pragma pack(push, 4)
struct sNVRecallFilter {
    std::uint64_t mChannelWords[NVImage::kNumChannels];
    std::uint32_t mGlobalWord;          // bits 0-7, 14-15 and 16-26
    std::uint32_t mFXUnitFields[16];    // bits 0-3
    std::uint32_t mMuteGroupFields[32]; // bits 0-11
    std::uint32_t mDCAFields[32];       // bits 0-12
    UBYTE mSoftKeyFlags[32];            // bit 0
    UBYTE mSoftRotaryFields[32];        // bits 0-2
    UBYTE mFootswitchFields[16];        // bits 0-1
    UBYTE mInputPatchField;             // bits 0-5
    UBYTE mGap1381[3];
    UBYTE mFilterByte;
    UBYTE mTwoBitField1385; // bits 0-1
    UBYTE mGap1386[2];
    UBYTE mTwoBitField1388; // bits 0-1
    UBYTE mGap1389[3];
    UBYTE mGlobalFlagBytes[3];
    UBYTE mLastByte; // always 0
};
#pragma pack(pop)

static_assert(sizeof(sNVRecallFilter) == NVImage::kRecallFilterSize);
