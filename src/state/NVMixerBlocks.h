// Mixer-wide blocks of the state record: configuration, layers, DCAs, mute groups, sends, sockets,
// routing tables, mixer and monitor settings, soft keys and rotaries, library, scene and MIDI state.
#pragma once

#include "NVCommon.h"
#include "NVImageLayout.h"

// The ten configuration bytes and the eight configuration words after them.
struct sNVConfig {
    UBYTE mBytes[NVImage::kNumConfigBytes]; // byte 1: groups among the 12 configurable mixes, byte 5: auxes
    std::uint32_t mInputStereo[NVImage::kNumStereoWords]; // bit p: inputs 2p and 2p + 1 are linked
    std::uint32_t mMixStereo[NVImage::kNumStereoWords];   // bit m: mix m is stereo
};

// One strip of a layer; the record widens the assignment to 32 bits (one byte in the image).
struct sNVLayerStrip {
    std::uint32_t mAssignment;
    UBYTE mByte;
    UBYTE mFlags;
};

struct sNVLayer {
    UBYTE mFlags;
    sNVLayerStrip mStrips[NVImage::kNumLayerStrips];
};

struct sNVDCA {
    sNVColour mColour;
    UWORD mLevel;
    UBYTE mMute;
    UBYTE mName[NVImage::kNameLength];
};

struct sNVMuteGroup {
    sNVColour mColour;
    UBYTE mMute;
    UBYTE mName[NVImage::kNameLength];
};

// Send of one channel to one mix.
struct sNVMixSend {
    UWORD mLevel;
    UWORD mPan;
    UBYTE mFlags; // bit 0 pre, bit 1 on
    UBYTE mSpare;
};

// Preamp of one input socket.
struct sNVSocketPreamp {
    UWORD mGain;
    UBYTE mPhantom;
    UBYTE mPad;
};

struct sNVSocketPreamps {
    sNVSocketPreamp mLocal[NVImage::kNumLocalPreamps];   // socket type 1
    sNVSocketPreamp mType2[NVImage::kNumDigitalPreamps]; // socket type 2
    sNVSocketPreamp mType4[NVImage::kNumDigitalPreamps]; // socket type 4
};

// The routes of one FX unit: its input and side-chain sinks and data no sink reaches.
struct sNVFXRoutes {
    sNVRouting mInput;
    sNVRouting mSpare1;
    sNVRouting mSideChain;
    sNVRouting mSpare2;
    UBYTE mBytes[2];
};

// Output-socket sink routes, one table per sink type.
struct sNVRoutingTables {
    sNVRouting mLocal[44];
    sNVRouting mPQ[64];
    sNVRouting mZline[128];
    sNVRouting mUSB[48];
    sNVRouting mIOPort[128];
    sNVFXRoutes mFXUnits[NVImage::kNumFXUnits];
};

struct sNVMixerFlags {
    UBYTE mDirectOutSource;
    UBYTE mDirectOutFollow; // bits 0-4
};

struct sNVMonitor {
    UWORD mSigGenFrequency;
    UWORD mSigGenLevel;
    UBYTE mSigGenMute;
    UBYTE mSigGenType;
    UBYTE mSpare1[6];
    UWORD mExtInTrim;
    UWORD mPAFLOutTrim;
    UWORD mPAFLTrim;
    UWORD mSpareWord;
    UWORD mMonitorDelay;
    UWORD mFlags;
    UBYTE mSpare2[4];
};

struct sNVSoftKey {
    UWORD mValue;
    UBYTE mType;
    UBYTE mSubType;
    std::uint32_t mWord;
};

struct sNVSoftRotary {
    UBYTE mName[NVImage::kNameLength];
    sNVColour mColour;
    UBYTE mSettings[4]; // type, parameter 1, 2 and 3
    std::uint32_t mWord;
};

struct sNVAuxKeyEntry {
    UWORD mValue;
    UBYTE mBytes[2];
    std::uint32_t mWord;
    UBYTE mByte;
    bool mFlag;
};

// Four bytes and a four-bit field (bits 0-3 of mField; bits 4-7 are not serialised).
struct sNVLibraryState {
    UBYTE mBytes[4];
    UBYTE mField;
};

// Five values and the scene option word (image form carries bits 0-24).
struct sNVSceneStatus {
    UWORD mValues[5];
    std::uint32_t mStatus;
};

// The MIDI word (image form carries bits 0-16) and one byte per MIDI channel.
struct sNVMidi {
    std::uint32_t mWord;
    UBYTE mChannels[NVImage::kNumMidiChannels];
};

static_assert(sizeof(sNVConfig) == 44);
static_assert(sizeof(sNVLayerStrip) == 8);
static_assert(sizeof(sNVLayer) == 260);
static_assert(sizeof(sNVDCA) == NVImage::kDCASize);
static_assert(sizeof(sNVMuteGroup) == NVImage::kMuteGroupSize);
static_assert(sizeof(sNVMixSend) == NVImage::kMixSendSize);
static_assert(sizeof(sNVSocketPreamp) == NVImage::kSocketPreampSize);
static_assert(sizeof(sNVFXRoutes) == 18);
static_assert(sizeof(sNVRoutingTables) == NVImage::kMixerRoutesOffset - 4 - NVImage::kRoutingTablesOffset);
static_assert(sizeof(sNVMonitor) == NVImage::kMonitorEnd - NVImage::kMonitorOffset);
static_assert(sizeof(sNVSoftKey) == NVImage::kSoftKeySize);
static_assert(sizeof(sNVSoftRotary) == NVImage::kSoftRotarySize);
static_assert(sizeof(sNVAuxKeyEntry) == NVImage::kAuxKeyEntrySize);
static_assert(sizeof(sNVSceneStatus) == 16);
static_assert(sizeof(sNVMidi) == 20);
