// The fixed tables of the factory default state. Values the console model defines but does not
// publish (layers, monitor and mixer settings, output patches, FX programs of units 0 to 3, the gang
// word) are plain values chosen by this project; each table says which it is.
#pragma once

#include "NVRecord.h"

#include <cstddef>
#include <cstdint>

namespace FactoryDefaults {

constexpr std::size_t kNumVariants = 2;

// Ten mixer-configuration bytes, by variant.
constexpr UBYTE kConfigBytes[kNumVariants][NVImage::kNumConfigBytes] = {
    {0x00, 0x04, 0x04, 0x04, 0x00, 0x08, 0x00, 0x03, 0x01, 0x01},
    {0x00, 0x00, 0x04, 0x04, 0x00, 0x0C, 0x00, 0x03, 0x01, 0x01},
};

// Layer tables: the first for box ids 1, 7 and 11, the second for 2 and 12, the third for any other.
enum eLayerTable : unsigned { LAYER_TABLE_SMALL = 0, LAYER_TABLE_MEDIUM = 1, LAYER_TABLE_LARGE = 2 };
eLayerTable LayerTableForBoxID(std::uint32_t boxID);
// Fills the eight layers of a table. Project values, the same in both variants: on each of the six
// surface layers strip s of layer k shows channel k x (the desk's strips per layer) + s while that
// channel exists; every other strip, and layers 6 and 7, are empty.
void FillLayers(eLayerTable table, std::uint32_t variant, sNVLayer (&layers)[NVImage::kNumLayers]);
constexpr std::uint32_t kStripKindEmpty = 0;
constexpr std::uint32_t kStripKindChannel = 1;

// Preamp entry of every input socket.
constexpr sNVSocketPreamp kSocketPreamp = {0x9C00, 0, 0};

// Every channel's trim (its preamp trim) and source trim: 0 dB, offset binary. The reference record's
// recipients leave both at 0, which reads as minus infinity.
constexpr UWORD kChannelTrim = 0x8000;
constexpr UWORD kChannelSourceTrim = 0x8000;
// Every channel's stereo width: full, as linking or unlinking a pair leaves it (the default state links
// its named stereo inputs without passing through that rule).
constexpr UWORD kChannelStereoWidth = 100;

// Mixer routes and flags (project values: no route, no flag) and the monitor block (project values:
// signal generator muted, a sine of 1 kHz at -20 dB, trims at 0 dB, no delay).
constexpr sNVRouting kMixerRoute = {0, 0, 0};
constexpr sNVMixerFlags kMixerFlags = {0, 0};
constexpr UBYTE kSigGenSine = 0;
constexpr UWORD kSigGenFrequency = 36707; // 1 kHz: 4608 codes per octave from 4 Hz
constexpr UWORD kSigGenLevel = 0x6C00;    // -20 dB, offset binary in 1/256 dB
sNVMonitor Monitor();

// The MIDI channel of every FX unit: none.
constexpr UBYTE kNoMidiChannel = 255;
// The monitor flags word keeps its bit 8 and takes these bits, by variant.
constexpr UWORD kMonitorFlagsKept = 0x0100;
constexpr UWORD kMonitorFlags[kNumVariants] = {236, 228};

// Soft keys 0 to 7 and 8 to 15: setting byte and values 0 to 7; for variant 0 key 6 stays empty and
// key 7 gets its own setting.
constexpr UBYTE kSoftKeyFirstBankType = 2;
constexpr UBYTE kSoftKeySecondBankType = 3;
constexpr std::size_t kSoftKeysPerBank = 8;
constexpr std::size_t kVariant0EmptyKey = 6;
constexpr std::size_t kVariant0SpecialKey = 7;
constexpr UBYTE kVariant0SpecialKeyType = 20;

// Scene option word: bit 4 is set for variant 1; bit 5 is cleared.
constexpr std::uint32_t kSceneStatusVariantBit = 1u << 4;
constexpr std::uint32_t kSceneStatusClearedBit = 1u << 5;

// FX units: every unit holds the empty program, units 0 to 3 the factory FX presets named here (project
// choices), by variant.
constexpr char kEmptyFXPreset[] = "Empty Rack";
constexpr std::size_t kNumDefaultFXUnits = 4;
constexpr const char* kDefaultFXPresets[kNumVariants][kNumDefaultFXUnits] = {
    {"DUV Ess HallSpaces", "DUV Ess Plate", "Stereo Tap Basic", "ADT Classic"},
    {"Large Natural Hall", "Plate Vocal Plate", "Echo Slapback", "Chorus Classic"},
};

// The two analysers' settings, in the layout of an RTA entry: flags, maximum hold 0x18D1, average
// 0x3FB8, trim 0 dB, opacity 0xBA, mono/stereo, follow mode (PAFL for the first, the selected channel for
// the second) and no channel; then the word that follows them. These are the values the record upgrade
// gives an older record, so a new record and an upgraded one start alike.
constexpr UBYTE kRTAEntries[NVImage::kNumRTAEntries][NVImage::kRTAEntrySize] = {
    {0x00, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0xBA, 0x00, 0x00, 0xFF},
    {0x5A, 0x00, 0xD1, 0x18, 0xB8, 0x3F, 0x00, 0x80, 0xBA, 0x01, 0x01, 0xFF},
};
constexpr UWORD kRTAWord = 0x9400;

constexpr UWORD kFXDelayTime = 500;
constexpr UWORD kSpareWord = 1540;
// Every gang word (project value: no gang has members).
constexpr std::uint32_t kGangWord = 0;
// A channel's gang byte: in no gang.
constexpr UBYTE kChannelGang = 0xFF;

// Control tabs: "Tab 1" to "Tab 6", each of 48 empty slots (0x0000 then 0xFF in the image's slot bytes 2
// to 11, as the model data holds them) and zero words.
constexpr char kControlTabNameFormat[] = "Tab %lu";
constexpr sNVControlSlot kEmptyControlSlot = {0, 0, 0xFF, 0xFF, 0xFFFF, 0xFFFF, 0xFFFFFFFFu};

// Default routing.
constexpr UWORD kNoLocalRouteSocket = 58;
struct sNamedInput {
    UBYTE mChannel;
    const char* mName;
    sNVRouting mLeft;  // source route 0 of the channel
    sNVRouting mRight; // source route 0 of the channel after it, linked with it
};
constexpr sNamedInput kVariant0Inputs[] = {
    {40, "ST1", {48, 1, 0}, {49, 1, 0}},
    {42, "ST2", {50, 1, 0}, {51, 1, 0}},
    {44, "ST3", {52, 1, 0}, {53, 1, 0}},
    {46, "USB", {0, 3, 0}, {1, 3, 0}},
};
constexpr UBYTE kVariant1NamedChannel = 47;
constexpr char kVariant1ChannelName[] = "TTS";
constexpr std::uint32_t kVariant1ChannelColour = 0x00FFFF00u;
constexpr UBYTE kVariant1ChannelColourFlag = 1;

// Local output sinks 0 onward: direct outputs (type 15) of channels 88 upward, by variant.
constexpr UBYTE kLocalOutputSourceType = 15;
constexpr UWORD kLocalOutputFirstChannel = 88;
constexpr std::size_t kLocalOutputCount[kNumVariants] = {5, 7};

// Variant 1 output patches of the desks whose box id less 1 is 0 to 2 or 6 (first table) or 10 to 12
// (second table). Project values: the local output sinks after the default ones take further
// direct outputs.
struct sOutputPatch {
    UBYTE mSink; // local output sink entry
    sNVRouting mRoute;
};
constexpr sOutputPatch kOutputPatchDeskA[] = {{7, {95, 15, 0}}, {8, {96, 15, 0}}};
constexpr sOutputPatch kOutputPatchDeskC[] = {{7, {95, 15, 0}}, {8, {96, 15, 0}}, {9, {97, 15, 0}}, {10, {98, 15, 0}}};

// Thirty-two default output routes (project values: Zline sinks 0 to 31 take the direct outputs of
// inputs 0 to 31).
constexpr std::size_t kNumDefaultOutputRoutes = 32;
constexpr UBYTE kDefaultOutputSourceType = 15;

// FX unit inputs fed by the FX sends: mixes (type 21) 24 to 28 for channels 107 to 111, and 30, 32
// and 34 for 112 to 114.
constexpr UBYTE kFXSendRouteType = 21;
struct sFXSendRoute {
    UBYTE mChannel;
    UWORD mMix;
};
constexpr sFXSendRoute kFXSendRoutes[] = {{107, 24}, {108, 25}, {109, 26}, {110, 27},
                                          {111, 28}, {112, 30}, {113, 32}, {114, 34}};

// FX and DUV returns from their FX unit outputs (type 22), sent into the main mix at 0 dB.
constexpr UBYTE kFXReturnSourceType = 22;
struct sFXReturnRoute {
    UBYTE mChannel;
    UWORD mSocket;
};
constexpr sFXReturnRoute kFXReturnRoutes[] = {{64, 0}, {65, 1}, {66, 2}, {67, 3}, {56, 8}, {57, 9}, {58, 10}, {59, 11}};
constexpr std::size_t kMainMix = 32;

// Mix channels whose routing byte becomes 1, by variant.
constexpr UBYTE kRoutingByteFirst = 88;
constexpr UBYTE kRoutingByteLast[kNumVariants] = {95, 99};

} // namespace FactoryDefaults
