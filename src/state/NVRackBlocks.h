// Last blocks of the state record: FX units, mic mixer, gangs, digital sockets, RTA, cue list, control tabs.
#pragma once

#include "KXTypes.h"
#include "NVImageLayout.h"

#include <cstdint>

// One FX unit.
struct sNVFXPreset {
    UBYTE mHead[2];
    UBYTE mProgType; // eMVFXProgType
    UBYTE mName[19]; // zero-filled after its end
    UWORD mParams[NVImage::kNumFXParams];
    UWORD mGainRangeParam14;
    UWORD mGainRangeParam13;
    UWORD mUnitWord;
};

struct sNVFXGlobals {
    UWORD mDelayTime;
    UBYTE mKey;
    UBYTE mScale;
};

struct sNVChannelMeterSetup {
    UWORD mValues[3];
};

// Automatic mic mixer.
struct sNVAMM {
    std::uint64_t mAssignedMask; // bit i: AMM input i assigned
    std::uint64_t mInputFlagMask;
    UWORD mInputValues[NVImage::kNumAMMInputs];
    UWORD mValue112;
    UWORD mValue114;
    UBYTE mSelections[NVImage::kNumAMMInputs]; // channel per AMM input, 0xFF for none
    UBYTE mUnitCount;
    bool mUnitBypass[2];
    bool mFlag;
    std::uint32_t mWord;
};

// One gang: bits 0-19 of the word are stored.
struct sNVGang {
    std::uint32_t mBits;
};

struct sNVDigitalSockets {
    UBYTE mType2[NVImage::kNumDigitalSockets];
    UBYTE mType4[NVImage::kNumDigitalSockets];
};

struct sNVRTAEntry {
    UBYTE mFlags; // bit 2, bit 4 and bits 5-6 are parameters of their own
    UBYTE mByte1;
    UWORD mValue20;
    UWORD mValue19;
    UWORD mValue22;
    UBYTE mByte21;
    UBYTE mByte13;
    UBYTE mStatus[2];
};

struct sNVRTA {
    UBYTE mHead[2];
    UBYTE mTwoBitField;           // bits 0-1
    std::uint32_t mFourBitFieldA; // bits 0-3
    std::uint32_t mFourBitFieldB; // bits 0-3
    sNVRTAEntry mEntries[NVImage::kNumRTAEntries];
    UWORD mWord;
};

// One cue: packed cue number (hundredths, tenths, 16-bit whole part) and scene slot, 0xFFFF for none.
struct sCueListEntry {
    std::uint32_t CueNumber;
    UWORD SceneIndex;
};

// One control-surface slot: function, mix bits and two further bytes, two values and a word.
struct sNVControlSlot {
    UBYTE mFunction;
    UBYTE mMixBits;
    UBYTE mByte2;
    UBYTE mByte3;
    UWORD mValue1;
    UWORD mValue2;
    std::uint32_t mWord;
};

struct sNVControlTab {
    sNVControlSlot mSlots[NVImage::kNumControlSlots];
    UBYTE mName[24];
    std::uint32_t mWords[3];
};

static_assert(sizeof(sNVFXPreset) == NVImage::kFXUnitSize);
static_assert(sizeof(sNVFXGlobals) == 4);
static_assert(sizeof(sNVChannelMeterSetup) == NVImage::kChannelMeterSetupSize);
static_assert(sizeof(sNVAMM) == 176); // 172 bytes and the 8-byte alignment of its masks
static_assert(sizeof(sNVRTAEntry) == NVImage::kRTAEntrySize);
static_assert(sizeof(sNVRTA) == NVImage::kCueListOffset - NVImage::kRTAOffset);
static_assert(sizeof(sCueListEntry) == NVImage::kCueEntrySize);
static_assert(sizeof(sNVControlSlot) == NVImage::kControlSlotSize);
static_assert(sizeof(sNVControlTab) == NVImage::kControlTabSize);
