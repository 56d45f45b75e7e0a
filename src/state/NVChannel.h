// The state of one of the 122 channels: name, colour, routes and every processing block.
#pragma once

#include "NVCommon.h"
#include "NVImageLayout.h"

// The three insert bytes; the record widens the in flag to a bool and the value to 32 bits.
struct sNVInsertRouting {
    UBYTE mFirst;
    bool mIn; // reset value 1: insert switched out
    std::uint32_t mValue;
};

// Stereo settings read through the preamp destination.
struct sNVPreamp {
    UWORD mStereoWidth;
    UBYTE mStereoMode;
};

// Preamp model (tube stage); copied as six 32-bit words first, hence its alignment.
struct alignas(4) sNVPreampModel {
    UWORD mValues[3];
    UBYTE mBytes[7];
    UBYTE mSpare[11];
    UBYTE mByte80;
    UBYTE mByte81;
};

struct sNVFilters {
    UWORD mHPFFrequency;
    UBYTE mHPFByte;
    UBYTE mHPFIn;
    UWORD mLPFFrequency;
    UBYTE mLPFByte;
    UBYTE mLPFIn;
};

// Values A to E and byte F mean different things by gate type; the image holds them verbatim.
struct sNVGate {
    UWORD mValues[5];
    UBYTE mByteF;
    UBYTE mSpareByte;
    std::uint32_t mSpareWords[3];
    UWORD mValue;
    UBYTE mByte118;
    UBYTE mByte119;
    UBYTE mType;
    UBYTE mIn;
};

struct sNVPEQBand {
    UWORD mGain;
    UWORD mFrequency;
    UBYTE mWidth;
    UBYTE mType;
};

struct alignas(4) sNVPEQ {
    sNVPEQBand mBands[NVImage::kNumPEQBands];
    UBYTE mSpare[24];
    UBYTE mByte;
    UBYTE mIn;
};

struct alignas(4) sNVGEQ {
    UWORD mBands[NVImage::kNumGEQBands];
    UBYTE mByte238;
    UBYTE mByte239;
    UBYTE mType;
    UBYTE mIn;
};

// Compressor; the first 48 bytes are a union by compressor type. The last byte is never serialised.
struct alignas(4) sNVComp {
    UBYTE mUnion[NVImage::kCompUnionSize];
    UWORD mSCFilterFrequency;
    UBYTE mSCFilterType;
    UBYTE mSCFilterIn;
    UWORD mParallelWet;
    UWORD mParallelDry;
    UBYTE mParallelIn;
    UBYTE mType;
    UBYTE mIn;
    UBYTE mUnused;
};

struct sNVDelay {
    UWORD mTime;
    UBYTE mIn;
};

struct sNVChannel {
    UBYTE mName[NVImage::kNameLength]; // no terminator required
    sNVColour mColour;
    sNVRouting mSourceRoutes[NVImage::kNumSourceRoutes]; // routes 4 and 5 belong to the insert
    sNVInsertRouting mInsert;
    sNVPreamp mPreamp;
    sNVPreampModel mPreampModel;
    sNVFilters mFilters;
    sNVGate mGate;
    sNVPEQ mPEQ;
    sNVGEQ mGEQ;
    sNVComp mComp;
    sNVDelay mDelay;
    UBYTE mGang; // gang index, 255 = in no gang
    UBYTE mSpareBytes[3];
    std::uint32_t mSpareWord;
    std::uint32_t mDCAMask;       // bit d: member of DCA d
    std::uint32_t mMuteGroupMask; // bit g: member of mute group g
    UWORD mTrim;
    UWORD mMixerValue;
    UBYTE mMixerByte328;
    UBYTE mMixerByte329;
    UBYTE mSigGenIn;
    UBYTE mRoutingByte;
    UBYTE mFlags; // bit 0 polarity, bit 1 mixer, bit 2 scene filter; bits 3-7 never serialised
};

static_assert(sizeof(sNVInsertRouting) == 8);
static_assert(sizeof(sNVPreampModel) == 28);
static_assert(sizeof(sNVGate) == 32);
static_assert(sizeof(sNVPEQ) == 52);
static_assert(sizeof(sNVGEQ) == 68);
static_assert(sizeof(sNVComp) == 60);
static_assert(sizeof(sNVChannel) == 340);
