// Factory preset tables. Names, library types, FX program types and format bytes are the console's;
// the data bytes are generated here, because the console's factory data is not available: a processing
// preset carries a voicing of this project's own that fits its name (see BuildProcessingPreset), an FX
// preset its program's defaults rather than the console's voicing of that preset (see BuildFXPreset).
#include "FactoryPresets.h"

#include "DynamicsReset.h"
#include "FXDefinitions.h"
#include "KXConversions.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstring>

namespace {

// ---- processing voicings ----

// The project's own voicings, in the units an engineer reads: frequencies in Hz, gains in dB, times in
// seconds. They are starting points that fit each preset's name, not the console's factory data.

// Band shapes of the parametric EQ: a bell on every band, the shelves of bands 1 and 4.
constexpr UBYTE kBell = 0;
// Shapes go into the record unconverted. In the voicings below this one appears in the first band
// alone and the high shelf in the fourth alone, which is the placement any new voicing has to
// keep.
constexpr UBYTE kLowShelf = 6;  // band 1
constexpr UBYTE kHighShelf = 7; // band 4
// Gains in offset binary, 1/256 dB.
constexpr double kUnityGain = 0x8000;
// One dB is 256 codes around 0x8000, so +4 dB becomes 0x8400 and -5 dB becomes 0x7B00. GainCode
// applies this scale to EQ gains, thresholds, gate depths, make-up gain and preamp gain alike.
constexpr double kGainCodesPerDb = 256;
// Widths: indexes of the width list, from 1.5 octaves (0) to 1/9 octave (24).
constexpr UBYTE kWide = 5;    // 1 octave
// Like the shapes, a width is copied as it stands, so these numbers must stay in step with the
// order of the width list. A larger index is a narrower band.
constexpr UBYTE kMedium = 12; // 2/3 octave
constexpr UBYTE kNarrow = 15; // 1/2 octave
constexpr UBYTE kTight = 18;  // 1/3 octave
// High-pass slopes.
constexpr UBYTE kSlope12 = 0;
constexpr UBYTE kSlope18 = 1;
constexpr UBYTE kSlope24 = 2;

// The voicing tables fill these fields by position, frequency first and gain second. The record's
// band has gain first, and WriteEQ swaps the two, so a change to the field order here must be
// carried through every table row.
struct sBandVoicing {
    double mHz;
    double mDb;
    UBYTE mWidth;
    UBYTE mShape;
};

// Four bands and the high-pass, all switched in.
struct sEQVoicing {
    // The array is sized by the record's own band count, so the loop in WriteEQ can use one index
    // for voicing and record.
    sBandVoicing mBands[NVImage::kNumPEQBands];
    double mHighPassHz;
    UBYTE mHighPassSlope;
};

// clang-format off
constexpr sEQVoicing kKick1EQ{{{60, 5, kWide, kBell}, {350, -6, kTight, kBell}, {3500, 4, kMedium, kBell}, {8000, -3, kNarrow, kHighShelf}}, 30, kSlope12};
// The first band shows the conversion: 80 Hz goes through FrequencyCode, +4 dB becomes 0x8400, and
// width 15 and shape 6 are stored as they are. The closing 35 and kSlope12 set the high-pass, not
// a band.
constexpr sEQVoicing kKick2EQ{{{80, 4, kNarrow, kLowShelf}, {250, -5, kNarrow, kBell}, {5000, 5, kNarrow, kBell}, {10000, -4, kNarrow, kHighShelf}}, 35, kSlope12};
// Several EQ voicings serve two presets: this one is used by the EQ preset "Snare Drum 1" and by
// the channel preset "Drum Snare". Changing a number here changes both.
constexpr sEQVoicing kSnare1EQ{{{200, 3, kWide, kBell}, {900, -3, kTight, kBell}, {5000, 4, kMedium, kBell}, {10000, 2, kNarrow, kHighShelf}}, 80, kSlope12};
constexpr sEQVoicing kSnare2EQ{{{240, 2, kWide, kBell}, {500, -4, kNarrow, kBell}, {3000, 3, kNarrow, kBell}, {8000, 3, kNarrow, kHighShelf}}, 100, kSlope12};
// The tom, overhead and hi-hat voicings have no EQ preset of their own; only channel presets refer
// to them.
constexpr sEQVoicing kTomEQ{{{100, 3, kWide, kBell}, {400, -5, kTight, kBell}, {4000, 3, kMedium, kBell}, {10000, -3, kNarrow, kHighShelf}}, 60, kSlope12};
constexpr sEQVoicing kOverheadEQ{{{250, -2, kWide, kBell}, {500, -2, kNarrow, kBell}, {4000, 1, kWide, kBell}, {10000, 3, kNarrow, kHighShelf}}, 150, kSlope18};
constexpr sEQVoicing kHiHatEQ{{{400, -3, kWide, kBell}, {1000, -2, kNarrow, kBell}, {5000, -2, kTight, kBell}, {12000, 2, kNarrow, kHighShelf}}, 300, kSlope24};
constexpr sEQVoicing kBassAcousticEQ{{{80, 3, kWide, kBell}, {250, -3, kNarrow, kBell}, {1500, 2, kWide, kBell}, {8000, -2, kNarrow, kHighShelf}}, 40, kSlope12};
constexpr sEQVoicing kBassElectric1EQ{{{60, 3, kNarrow, kLowShelf}, {400, -3, kNarrow, kBell}, {1200, 3, kMedium, kBell}, {6000, -3, kNarrow, kHighShelf}}, 35, kSlope12};
constexpr sEQVoicing kBassElectric2EQ{{{100, 4, kWide, kBell}, {300, -4, kTight, kBell}, {2500, 3, kMedium, kBell}, {8000, -2, kNarrow, kHighShelf}}, 40, kSlope12};
constexpr sEQVoicing kGuitarAco1EQ{{{100, -3, kWide, kBell}, {250, -2, kNarrow, kBell}, {3000, 2, kWide, kBell}, {10000, 3, kNarrow, kHighShelf}}, 80, kSlope12};
constexpr sEQVoicing kGuitarAco2EQ{{{120, -4, kNarrow, kLowShelf}, {800, -2, kTight, kBell}, {5000, 3, kMedium, kBell}, {12000, 2, kNarrow, kHighShelf}}, 100, kSlope12};
constexpr sEQVoicing kGuitarElec1EQ{{{120, 2, kWide, kBell}, {400, -3, kNarrow, kBell}, {2500, 3, kMedium, kBell}, {8000, -4, kNarrow, kHighShelf}}, 80, kSlope12};
constexpr sEQVoicing kGuitarElec2EQ{{{200, 2, kWide, kBell}, {800, 2, kNarrow, kBell}, {3500, -2, kTight, kBell}, {6000, -5, kNarrow, kHighShelf}}, 100, kSlope12};
constexpr sEQVoicing kKeyboard1EQ{{{100, 2, kNarrow, kLowShelf}, {300, -2, kNarrow, kBell}, {2000, 2, kWide, kBell}, {10000, 2, kNarrow, kHighShelf}}, 40, kSlope12};
constexpr sEQVoicing kKeyboard2EQ{{{80, -2, kWide, kBell}, {500, -3, kTight, kBell}, {4000, 3, kMedium, kBell}, {12000, 3, kNarrow, kHighShelf}}, 60, kSlope12};
constexpr sEQVoicing kHornEQ{{{150, -2, kWide, kBell}, {500, -2, kNarrow, kBell}, {2500, -3, kTight, kBell}, {8000, 2, kNarrow, kHighShelf}}, 100, kSlope12};
constexpr sEQVoicing kString1EQ{{{100, -2, kWide, kBell}, {250, 2, kWide, kBell}, {3000, -2, kTight, kBell}, {10000, 3, kNarrow, kHighShelf}}, 60, kSlope12};
constexpr sEQVoicing kString2EQ{{{120, -3, kNarrow, kLowShelf}, {400, -2, kNarrow, kBell}, {2000, 2, kWide, kBell}, {12000, 2, kNarrow, kHighShelf}}, 80, kSlope12};
constexpr sEQVoicing kStompEQ{{{70, 5, kWide, kBell}, {300, -5, kTight, kBell}, {2500, 2, kNarrow, kBell}, {8000, -4, kNarrow, kHighShelf}}, 30, kSlope12};
constexpr sEQVoicing kVocalEQ{{{120, -2, kWide, kBell}, {300, -2, kNarrow, kBell}, {3000, 3, kMedium, kBell}, {10000, 2, kNarrow, kHighShelf}}, 100, kSlope18};
constexpr sEQVoicing kVocalMaleEQ{{{120, 2, kWide, kBell}, {350, -3, kNarrow, kBell}, {3500, 3, kMedium, kBell}, {10000, 2, kNarrow, kHighShelf}}, 80, kSlope18};
constexpr sEQVoicing kVocalFemaleEQ{{{200, -2, kWide, kBell}, {800, -2, kNarrow, kBell}, {5000, 2, kMedium, kBell}, {12000, 3, kNarrow, kHighShelf}}, 120, kSlope18};
constexpr sEQVoicing kVocalChoirEQ{{{150, -3, kNarrow, kLowShelf}, {400, -2, kNarrow, kBell}, {2500, 2, kWide, kBell}, {10000, 3, kNarrow, kHighShelf}}, 120, kSlope18};
constexpr sEQVoicing kVocalSpeechEQ{{{150, -3, kWide, kBell}, {400, -2, kNarrow, kBell}, {2500, 4, kMedium, kBell}, {8000, -2, kNarrow, kHighShelf}}, 120, kSlope24};
// clang-format on

// The standard gate.
struct sGateVoicing {
    // Thresholds are negative, but depth is a positive number of dB. Through GainCode a depth of
    // 30 becomes 0x9E00, above the unity code, while a threshold of -40 becomes 0x5800.
    double mThresholdDb;
    double mDepthDb;
    double mAttack;
    double mHold;
    double mRelease;
};

// The numbers run threshold, depth, attack, hold, release. Here that is -40 dB, 30 dB, 5 ms, 200
// ms and 800 ms. The record keeps its values in another order, which WriteGate takes care of by
// naming each index.
constexpr sGateVoicing kSlowGate{-40, 30, 0.005, 0.2, 0.8};
constexpr sGateVoicing kFastGate{-30, 40, 0.0001, 0.02, 0.05};
constexpr sGateVoicing kNoiseGate{-50, 15, 0.001, 0.1, 0.4};
// The drum channel presets for tom, snare and kick share this gate with the "Gate - Drum" preset,
// so an edit reaches all four.
constexpr sGateVoicing kDrumGate{-25, 40, 0.00008, 0.03, 0.12};

// The peak and RMS compressors; the ratio is an index of the ratio list.
struct sCompVoicing {
    double mThresholdDb;
    // This is copied without conversion, so it has to be a position in the ratio list and not the
    // ratio itself: 4:1 is written as kRatio4, which is 24, never as 4.
    UBYTE mRatio;
    double mAttack;
    double mRelease;
    double mGainDb;
    bool mSoftKnee;
};
constexpr UBYTE kRatio2 = 16, kRatio3 = 20, kRatio4 = 24, kRatio8 = 34, kRatioInfinite = 40;

constexpr sCompVoicing kGentleComp{-18, kRatio2, 0.01, 0.2, 2, true};
constexpr sCompVoicing kHeavyComp{-24, kRatio8, 0.001, 0.1, 6, false};
// The make-up gain of 0 is still a setting: it is stored as the unity code 0x8000, not as a zero
// word.
constexpr sCompVoicing kLimitComp{-6, kRatioInfinite, 0.0001, 0.05, 0, false};
constexpr sCompVoicing kBassComp{-20, kRatio4, 0.005, 0.25, 4, true};
constexpr sCompVoicing kVocalComp{-20, kRatio3, 0.015, 0.15, 4, true};

// The tube stage: its mode, switched in or out, tube type and drive.
struct sTubeVoicing {
    // Mode and the in switch have bytes of their own in the model block, while type and drive go
    // into its byte array at the indexes below.
    UBYTE mMode;
    UBYTE mIn;
    UBYTE mTubeType;
    UBYTE mDrive;
};
// Where the tube stage keeps them in the preamp-model block; its output trim stays at the recipient's
// default, the lowest the control offers.
constexpr std::size_t kTubeTypeByte = 5;
constexpr std::size_t kTubeDriveByte = 6;
// This indexes the block's word array mValues, whereas the two constants above index its byte
// array mBytes, so the numbers are not comparable.
constexpr std::size_t kTubeTrimValue = 2;
constexpr UWORD kTubeTrim = 0x6800;
// All four settings are zero, yet this is not the same as leaving the tube unset. WriteTube still
// runs and stores the trim word, so the block in the "No Model" record is not all zero.
constexpr sTubeVoicing kNoModel{0, 0, 0, 0};
constexpr sTubeVoicing kTubeStage{2, 1, 1, 96};

// The source socket's preamp, recalled with the preamp option.
struct sPreampVoicing {
    // Stored through GainCode, so 35 dB becomes 0xA300 and the line-level 0 dB becomes 0x8000.
    double mGainDb;
    bool mPhantom;
};
constexpr sPreampVoicing kDynamicMic{35, false};
constexpr sPreampVoicing kLoudMic{20, false};
constexpr sPreampVoicing kCondenserMic{30, true};
constexpr sPreampVoicing kQuietCondenser{40, true};
constexpr sPreampVoicing kInstrumentDI{10, false};
constexpr sPreampVoicing kPoweredDI{10, true};
constexpr sPreampVoicing kLineLevel{0, false};

// What a preset sets: a block it leaves unset stays all zero in its record, and a recall takes that block
// from the channel's defaults. A gate or compressor model starts from the model's reset values; the
// settings given are those of the standard gate and of the peak and RMS compressors.
constexpr int kNone = -1;
// The rows name these fields with designated initialisers, which C++ requires in declaration
// order, so moving a field here breaks rows that set it together with its neighbours. The pointers
// refer to constants with static storage, so a row never owns or outlives what it points to.
struct sVoicing {
    const sTubeVoicing* mTube = nullptr;
    // Unset has to be -1 because 0 is a real model: the standard gate, the constant-Q GEQ and the
    // peak compressor.
    int mGateModel = kNone;
    // Read only when mGateModel is set as well, and meant for the standard gate, because WriteGate
    // stores the settings at that model's value positions.
    const sGateVoicing* mGate = nullptr;
    const sEQVoicing* mEQ = nullptr;
    int mGEQModel = kNone;
    int mCompModel = kNone;
    // Likewise read only together with mCompModel. The rows pair it with the peak and RMS models
    // alone, whose layout WriteComp writes.
    const sCompVoicing* mComp = nullptr;
    const sPreampVoicing* mPreamp = nullptr;
};

// Gate models: 0 gate, 1 ducker, 2 dual-threshold expander, 3 source expander, 4 expander. Compressor
// models: 0 peak, 1 RMS, 2 opto, 3 16T, 4 16VU, 5 ducker, 6 76, 7 Mighty, 8 level amp, 9 bus, 10
// distortion. GEQ models: 0 constant Q, 1 proportional Q, 2 digital, 3 hybrid.
constexpr int kPeak = 0;
constexpr int kRMS = 1;
constexpr int kStandardGate = 0;

// An input-channel preset also names the channel, as a channel stored by a person does: the name goes
// with a recall that includes the name. Channel names hold six characters, so each has a short name.
struct sProcessingRow {
    const char* mName;
    eLibraryType mType;
    // Ignored for permission sets and input patches, whose data BuildProcessingPreset derives from
    // the type and name instead. Those rows therefore leave it empty.
    sVoicing mVoicing;
    // Null leaves the name bytes of the record zero. Only input-channel rows may set it, since the
    // name is written into the channel view of the data, which other types use for something else.
    const char* mChannelName = nullptr;
};

// clang-format off
constexpr sProcessingRow kProcessingRows[] = {
    {"No Model", LIB_PREAMPMODEL, {.mTube = &kNoModel}}, // 0
    {"Tube Stage", LIB_PREAMPMODEL, {.mTube = &kTubeStage}}, // 1
    {"Dual Threshold Expander", LIB_GATE, {.mGateModel = 2}}, // 2
    {"Ducker", LIB_GATE, {.mGateModel = 1}}, // 3
    {"Gate", LIB_GATE, {.mGateModel = kStandardGate}}, // 4
    {"Expander", LIB_GATE, {.mGateModel = 4}}, // 5
    {"Source Expander", LIB_GATE, {.mGateModel = 3}}, // 6
    {"Gate - Slow", LIB_GATE, {.mGateModel = kStandardGate, .mGate = &kSlowGate}}, // 7
    {"Gate - Fast", LIB_GATE, {.mGateModel = kStandardGate, .mGate = &kFastGate}}, // 8
    {"Gate - Noise", LIB_GATE, {.mGateModel = kStandardGate, .mGate = &kNoiseGate}}, // 9
    {"Gate - Drum", LIB_GATE, {.mGateModel = kStandardGate, .mGate = &kDrumGate}}, // 10
    {"Kick Drum 1", LIB_PEQ, {.mEQ = &kKick1EQ}}, // 11
    {"Kick Drum 2", LIB_PEQ, {.mEQ = &kKick2EQ}}, // 12
    {"Snare Drum 1", LIB_PEQ, {.mEQ = &kSnare1EQ}}, // 13
    {"Snare Drum 2", LIB_PEQ, {.mEQ = &kSnare2EQ}}, // 14
    {"Bass Acoustic", LIB_PEQ, {.mEQ = &kBassAcousticEQ}}, // 15
    {"Bass Electric 1", LIB_PEQ, {.mEQ = &kBassElectric1EQ}}, // 16
    {"Bass Electric 2", LIB_PEQ, {.mEQ = &kBassElectric2EQ}}, // 17
    {"Guitar Aco 1", LIB_PEQ, {.mEQ = &kGuitarAco1EQ}}, // 18
    {"Guitar Aco 2", LIB_PEQ, {.mEQ = &kGuitarAco2EQ}}, // 19
    {"Guitar Elec 1", LIB_PEQ, {.mEQ = &kGuitarElec1EQ}}, // 20
    {"Guitar Elec 2", LIB_PEQ, {.mEQ = &kGuitarElec2EQ}}, // 21
    {"Keyboard 1", LIB_PEQ, {.mEQ = &kKeyboard1EQ}}, // 22
    {"Keyboard 2", LIB_PEQ, {.mEQ = &kKeyboard2EQ}}, // 23
    {"Horn", LIB_PEQ, {.mEQ = &kHornEQ}}, // 24
    {"String 1", LIB_PEQ, {.mEQ = &kString1EQ}}, // 25
    {"String 2", LIB_PEQ, {.mEQ = &kString2EQ}}, // 26
    {"Stomp", LIB_PEQ, {.mEQ = &kStompEQ}}, // 27
    {"Vocal", LIB_PEQ, {.mEQ = &kVocalEQ}}, // 28
    {"Vocal Male", LIB_PEQ, {.mEQ = &kVocalMaleEQ}}, // 29
    {"Vocal Female", LIB_PEQ, {.mEQ = &kVocalFemaleEQ}}, // 30
    {"Vocal Choir", LIB_PEQ, {.mEQ = &kVocalChoirEQ}}, // 31
    {"Vocal Speech", LIB_PEQ, {.mEQ = &kVocalSpeechEQ}}, // 32
    {"Constant-Q", LIB_GEQ, {.mGEQModel = 0}}, // 33
    {"Proportional-Q", LIB_GEQ, {.mGEQModel = 1}}, // 34
    {"Digi-GEQ", LIB_GEQ, {.mGEQModel = 2}}, // 35
    {"Hybrid", LIB_GEQ, {.mGEQModel = 3}}, // 36
    {"16T", LIB_COMP, {.mCompModel = 3}}, // 37
    {"16VU", LIB_COMP, {.mCompModel = 4}}, // 38
    {"Bus", LIB_COMP, {.mCompModel = 9}}, // 39
    {"Comp Peak", LIB_COMP, {.mCompModel = kPeak}}, // 40
    {"Comp RMS", LIB_COMP, {.mCompModel = kRMS}}, // 41
    {"Compstortion", LIB_COMP, {.mCompModel = 10}}, // 42
    {"Ducker", LIB_COMP, {.mCompModel = 5}}, // 43
    {"Mighty", LIB_COMP, {.mCompModel = 7}}, // 44
    {"Opto", LIB_COMP, {.mCompModel = 2}}, // 45
    {"VozOruvar", LIB_COMP, {.mCompModel = 8}}, // 46
    {"PeakLimiter76", LIB_COMP, {.mCompModel = 6}}, // 47
    {"Peak - Gentle", LIB_COMP, {.mCompModel = kPeak, .mComp = &kGentleComp}}, // 48
    {"Peak - Heavy", LIB_COMP, {.mCompModel = kPeak, .mComp = &kHeavyComp}}, // 49
    {"Peak - Limit", LIB_COMP, {.mCompModel = kPeak, .mComp = &kLimitComp}}, // 50
    {"Peak - Bass Guitar", LIB_COMP, {.mCompModel = kPeak, .mComp = &kBassComp}}, // 51
    {"RMS - Vocal", LIB_COMP, {.mCompModel = kRMS, .mComp = &kVocalComp}}, // 52
    {"Vocal Speech", LIB_INPUTCHANNEL, {.mEQ = &kVocalSpeechEQ, .mCompModel = kRMS, .mComp = &kVocalComp, .mPreamp = &kDynamicMic}, "Speech"}, // 53
    {"Vocal Choir", LIB_INPUTCHANNEL, {.mEQ = &kVocalChoirEQ, .mCompModel = kPeak, .mComp = &kGentleComp, .mPreamp = &kQuietCondenser}, "Choir"}, // 54
    {"Vocal", LIB_INPUTCHANNEL, {.mEQ = &kVocalEQ, .mCompModel = kRMS, .mComp = &kVocalComp, .mPreamp = &kDynamicMic}, "Vocal"}, // 55
    {"String", LIB_INPUTCHANNEL, {.mEQ = &kString1EQ, .mCompModel = kPeak, .mComp = &kGentleComp, .mPreamp = &kCondenserMic}, "String"}, // 56
    {"Keys", LIB_INPUTCHANNEL, {.mEQ = &kKeyboard1EQ, .mPreamp = &kInstrumentDI}, "Keys"}, // 57
    {"Horn", LIB_INPUTCHANNEL, {.mEQ = &kHornEQ, .mCompModel = kPeak, .mComp = &kGentleComp, .mPreamp = &kLoudMic}, "Horn"}, // 58
    {"Electric Guitar", LIB_INPUTCHANNEL, {.mEQ = &kGuitarElec1EQ, .mPreamp = &kLoudMic}, "E.Gtr"}, // 59
    {"Acoustic Guitar", LIB_INPUTCHANNEL, {.mEQ = &kGuitarAco1EQ, .mCompModel = kPeak, .mComp = &kGentleComp, .mPreamp = &kCondenserMic}, "A.Gtr"}, // 60
    {"Drum Tom", LIB_INPUTCHANNEL, {.mGateModel = kStandardGate, .mGate = &kDrumGate, .mEQ = &kTomEQ, .mPreamp = &kLoudMic}, "Tom"}, // 61
    {"Drum Snare", LIB_INPUTCHANNEL, {.mGateModel = kStandardGate, .mGate = &kDrumGate, .mEQ = &kSnare1EQ, .mCompModel = kPeak, .mComp = &kHeavyComp, .mPreamp = &kLoudMic}, "Snare"}, // 62
    {"Drum OverHead", LIB_INPUTCHANNEL, {.mEQ = &kOverheadEQ, .mPreamp = &kCondenserMic}, "OH"}, // 63
    {"Drum Kick", LIB_INPUTCHANNEL, {.mGateModel = kStandardGate, .mGate = &kDrumGate, .mEQ = &kKick1EQ, .mCompModel = kPeak, .mComp = &kHeavyComp, .mPreamp = &kLoudMic}, "Kick"}, // 64
    {"Drum HiHat", LIB_INPUTCHANNEL, {.mEQ = &kHiHatEQ, .mPreamp = &kCondenserMic}, "HiHat"}, // 65
    {"Electric Bass", LIB_INPUTCHANNEL, {.mEQ = &kBassElectric1EQ, .mCompModel = kPeak, .mComp = &kBassComp, .mPreamp = &kInstrumentDI}, "E.Bass"}, // 66
    {"Acoustic Bass", LIB_INPUTCHANNEL, {.mEQ = &kBassAcousticEQ, .mCompModel = kPeak, .mComp = &kBassComp, .mPreamp = &kCondenserMic}, "A.Bass"}, // 67
    {"DI Box +48v", LIB_INPUTCHANNEL, {.mPreamp = &kPoweredDI}, "DI+48v"}, // 68
    {"Line Level Input", LIB_INPUTCHANNEL, {.mPreamp = &kLineLevel}, "Line"}, // 69
    {"Microphone Input", LIB_INPUTCHANNEL, {.mPreamp = &kDynamicMic}, "Mic"}, // 70
    {"Allow All", LIB_USERPERMISSIONS, {}}, // 71
    {"Block All", LIB_USERPERMISSIONS, {}}, // 72
    {"Standard", LIB_USERPERMISSIONS, {}}, // 73
    {"Basic", LIB_USERPERMISSIONS, {}}, // 74
    {"Yuvvo", LIB_USERPERMISSIONS, {}}, // 75
    {"Local", LIB_INPUTPATCH, {}}, // 76
    {"Zline", LIB_INPUTPATCH, {}}, // 77
    {"USB", LIB_INPUTPATCH, {}}, // 78
    {"I/O Port", LIB_INPUTPATCH, {}}, // 79
};
// clang-format on

struct sFXRow {
    // Besides being copied into the record, this is the key FindFactoryFXPreset compares with, so
    // a spelling change also changes what a lookup by name finds.
    const char* mName;
    UBYTE mProgType; // eMVFXProgType
    UBYTE mFormatA;
    UBYTE mFormatB;
};

// clang-format off
constexpr sFXRow kFXRows[] = {
    {"DUV Ess HallSpaces", 49, 6, 3}, // 0
    {"DUV Ess RoomSpaces", 47, 6, 3}, // 1
    {"DUV Ess Plate", 48, 6, 3}, // 2
    {"DUV Ess VocalPlate", 50, 6, 3}, // 3
    {"DUV Ess Saturator", 46, 6, 3}, // 4
    {"ADT 2Trk Vox", 8, 2, 0}, // 5
    {"ADT Choral Dly", 8, 2, 0}, // 6
    {"ADT Classic", 8, 2, 0}, // 7
    {"ADT EkoChorus", 8, 2, 0}, // 8
    {"Arena 1", 2, 1, 0}, // 9
    {"Arena 2", 2, 1, 0}, // 10
    {"Chamber Large", 2, 1, 0}, // 11
    {"Chamber Mid", 2, 1, 0}, // 12
    {"Chamber Small", 2, 1, 0}, // 13
    {"Chorus Bright", 7, 2, 0}, // 14
    {"Chorus Classic", 7, 2, 0}, // 15
    {"Chorus Deep", 7, 2, 0}, // 16
    {"EMT + Echo", 4, 2, 0}, // 17
    {"EMT 250", 4, 2, 0}, // 18
    {"EMT HF Vocal", 4, 2, 0}, // 19
    {"EMT Large", 4, 2, 0}, // 20
    {"EMT Live", 4, 2, 0}, // 21
    {"Empty Rack", 0, 2, 0}, // 22
    {"Flange Classic", 6, 2, 0}, // 23
    {"Flange Hard", 6, 2, 0}, // 24
    {"Flange Jangle", 6, 2, 0}, // 25
    {"Flange Space", 6, 2, 0}, // 26
    {"Hall 480", 2, 1, 0}, // 27
    {"Hall 481 Live", 2, 1, 0}, // 28
    {"Hall 482 Live", 2, 1, 0}, // 29
    {"Hall Wendrik", 2, 1, 0}, // 30
    {"Hall Brass", 2, 1, 0}, // 31
    {"Hall Bright", 2, 1, 0}, // 32
    {"Hall Choral HF", 2, 1, 0}, // 33
    {"Hall Drums", 2, 1, 0}, // 34
    {"Hall Echo", 2, 1, 0}, // 35
    {"Hall Large", 2, 1, 0}, // 36
    {"Hall Massive", 2, 1, 0}, // 37
    {"Hall Natural Small", 2, 1, 0}, // 38
    {"Hall Small Vocal", 2, 1, 0}, // 39
    {"Hall Small/Stage", 2, 1, 0}, // 40
    {"Hall Strings", 2, 1, 0}, // 41
    {"Hall Wide Large", 2, 1, 0}, // 42
    {"Hall Wide Small", 2, 1, 0}, // 43
    {"Overheads", 5, 2, 0}, // 44
    {"Plate Big Echo", 2, 1, 0}, // 45
    {"Plate Bright", 2, 1, 0}, // 46
    {"Plate Gold Dly'd", 2, 1, 0}, // 47
    {"Plate Gold US", 2, 1, 0}, // 48
    {"Plate Keys Wendrik", 2, 1, 0}, // 49
    {"Plate Perc", 2, 1, 0}, // 50
    {"Plate Small Space", 2, 1, 0}, // 51
    {"Plate Snare", 2, 1, 0}, // 52
    {"Plate Vocal", 2, 1, 0}, // 53
    {"Plate Vocal F", 2, 1, 0}, // 54
    {"Room KickBox", 5, 2, 0}, // 55
    {"Room Large", 5, 2, 0}, // 56
    {"Room Live Drums", 5, 2, 0}, // 57
    {"Room PianoBar", 5, 2, 0}, // 58
    {"Room Small", 5, 2, 0}, // 59
    {"Room Speech", 5, 2, 0}, // 60
    {"Slap Reverse", 11, 2, 0}, // 61
    {"Slap Verb", 5, 2, 0}, // 62
    {"SymphonicVox", 9, 2, 0}, // 63
    {"SymphonyStrngs", 9, 2, 0}, // 64
    {"BEWARE Infra", 10, 2, 0}, // 65
    {"Lost Fundamental", 10, 2, 0}, // 66
    {"Gate Echo", 11, 2, 0}, // 67
    {"Gate RevPan", 11, 2, 0}, // 68
    {"Gate Short", 11, 2, 0}, // 69
    {"Gated Big Pan", 11, 2, 0}, // 70
    {"Gated Drum Big", 11, 2, 0}, // 71
    {"Gated Drums Sml", 11, 2, 0}, // 72
    {"Gated Kick", 11, 2, 0}, // 73
    {"Gated Rev", 11, 2, 0}, // 74
    {"Gated Snare", 11, 2, 0}, // 75
    {"Gated Vocal", 11, 2, 0}, // 76
    {"Phaser Classic", 12, 2, 0}, // 77
    {"Phaser Manual", 12, 2, 0}, // 78
    {"Phaser Spatial", 12, 2, 0}, // 79
    {"DeEsser Hard", 13, 2, 0}, // 80
    {"DeEsser Female", 13, 2, 0}, // 81
    {"DeEsser Male", 13, 2, 0}, // 82
    {"DeEsser Medium", 13, 2, 0}, // 83
    {"Bass Fix", 17, 3, 0}, // 84
    {"DynEQFlat", 17, 3, 0}, // 85
    {"Guitar Fix", 17, 3, 0}, // 86
    {"Kick Help", 17, 3, 0}, // 87
    {"Off Mic Boost", 17, 3, 0}, // 88
    {"Vocal Fix", 17, 3, 0}, // 89
    {"Guitar Cntrl", 19, 3, 0}, // 90
    {"Honky Bass", 19, 3, 0}, // 91
    {"IEM Help", 19, 3, 0}, // 92
    {"Mix Tighten", 19, 3, 0}, // 93
    {"Multi3Flat", 19, 3, 0}, // 94
    {"IEM Glue", 18, 3, 0}, // 95
    {"Keys Helper", 18, 3, 0}, // 96
    {"Kit Destress", 18, 3, 0}, // 97
    {"Voc Fix it", 18, 3, 0}, // 98
    {"Vocal", 18, 3, 0}, // 99
    {"Multi4Flat", 18, 3, 0}, // 100
    {"Echo Evolving", 23, 2, 0}, // 101
    {"Echo Slapback", 23, 2, 0}, // 102
    {"BBD Lofi Stutter", 21, 2, 0}, // 103
    {"BBD Vocal", 21, 2, 0}, // 104
    {"BBD Long Delay", 21, 2, 0}, // 105
    {"BBD Thick Guitar", 21, 2, 0}, // 106
    {"Stereo Tap Vocal", 22, 2, 0}, // 107
    {"Stereo Tap Kraft", 22, 2, 0}, // 108
    {"Stereo Tap Slap", 22, 2, 0}, // 109
    {"Stereo Tap Wide", 22, 2, 0}, // 110
    {"Stereo Tap Shimmer", 22, 2, 0}, // 111
    {"Echo Wall", 22, 2, 0}, // 112
    {"Stereo Tap Long", 22, 2, 0}, // 113
    {"Stereo Tap Basic", 22, 2, 0}, // 114
    {"Pemvile Gold", 2, 4, 0}, // 115
    {"AmpCab Drums", 42, 4, 0}, // 116
    {"AmpCab Heavy Gtr", 42, 4, 0}, // 117
    {"AmpCab Light Gtr", 42, 4, 0}, // 118
    {"AmpCab Percussion", 42, 4, 0}, // 119
    {"AmpCab Shout Vox", 42, 4, 0}, // 120
    {"Dual Harmony Above", 35, 4, 0}, // 121
    {"Dual Harmony Below", 35, 4, 0}, // 122
    {"Dual Thicken", 35, 4, 0}, // 123
    {"Dual Thirds", 35, 4, 0}, // 124
    {"Gridder Fast", 40, 4, 0}, // 125
    {"Gridder Soft", 40, 4, 0}, // 126
    {"Plate AcGuitar", 29, 4, 0}, // 127
    {"Plate Big Kit", 29, 4, 0}, // 128
    {"Plate Brass", 29, 4, 0}, // 129
    {"Plate Dark Glue", 29, 4, 0}, // 130
    {"Plate Dark Strings", 29, 4, 0}, // 131
    {"Plate Dark Vox", 29, 4, 0}, // 132
    {"Plate Drum Chrome", 29, 4, 0}, // 133
    {"Plate Drums", 29, 4, 0}, // 134
    {"Plate Echo", 29, 4, 0}, // 135
    {"Plate Gold", 29, 4, 0}, // 136
    {"Plate Percussion", 29, 4, 0}, // 137
    {"Plate Snare Chrome", 29, 4, 0}, // 138
    {"Plate Tight Amb", 29, 4, 0}, // 139
    {"Plate Vocal Plate", 29, 4, 0}, // 140
    {"Plate Vox Grit", 29, 4, 0}, // 141
    {"Plate Vox Intimate", 29, 4, 0}, // 142
    {"Saturator Bass", 43, 4, 0}, // 143
    {"Saturator Bus", 43, 4, 0}, // 144
    {"Saturator Drums", 43, 4, 0}, // 145
    {"Saturator Vocals", 43, 4, 0}, // 146
    {"Saturator Perc", 43, 4, 0}, // 147
    {"Shifter 12Down 5Up", 36, 4, 0}, // 148
    {"Shifter 5Down 3Up", 36, 4, 0}, // 149
    {"Shifter Doubler 1", 36, 4, 0}, // 150
    {"Shifter Doubler 2", 36, 4, 0}, // 151
    {"Shifter Older", 36, 4, 0}, // 152
    {"Shifter Younger", 36, 4, 0}, // 153
    {"Tuner Chromatic", 30, 4, 0}, // 154
    {"Tuner Fast", 30, 4, 0}, // 155
    {"Tuner Soft", 30, 4, 0}, // 156
    {"Quad Thicken", 34, 4, 0}, // 157
    {"Quad Full Harmony", 34, 4, 0}, // 158
    {"480 Large", 28, 6, 3}, // 159
    {"480 Medium", 28, 6, 3}, // 160
    {"Brass Hall", 28, 6, 3}, // 161
    {"Cathedral", 28, 6, 3}, // 162
    {"Choral HF Hall", 28, 6, 3}, // 163
    {"Drum Hall", 28, 6, 3}, // 164
    {"Large Bright Hall", 28, 6, 3}, // 165
    {"Large Drum Room", 28, 6, 3}, // 166
    {"Medium Bright Hall", 28, 6, 3}, // 167
    {"Medium Club", 28, 6, 3}, // 168
    {"Medium Dark Hall", 28, 6, 3}, // 169
    {"Medium Dense Hall", 28, 6, 3}, // 170
    {"Musical Theatre", 28, 6, 3}, // 171
    {"Perc Room", 28, 6, 3}, // 172
    {"Piano Hall", 28, 6, 3}, // 173
    {"Piano Room", 28, 6, 3}, // 174
    {"Room Mic", 28, 6, 3}, // 175
    {"Small Bright Hall", 28, 6, 3}, // 176
    {"Small Club", 28, 6, 3}, // 177
    {"Small Dark Hall", 28, 6, 3}, // 178
    {"Small Dense Hall", 28, 6, 3}, // 179
    {"Small Natural Hall", 28, 6, 3}, // 180
    {"Small Wide Hall", 28, 6, 3}, // 181
    {"Strings", 28, 6, 3}, // 182
    {"Vox Bright Hall", 28, 6, 3}, // 183
    {"Vox Intimate", 28, 6, 3}, // 184
    {"Vox Small Hall", 28, 6, 3}, // 185
    {"Vox Small Theatre", 28, 6, 3}, // 186
    {"Warm Room", 28, 6, 3}, // 187
    {"Plate Vox Large", 29, 4, 0}, // 188
    {"AmpCab Bass", 42, 4, 0}, // 189
    {"Wood Room", 28, 6, 3}, // 190
    {"Wood Hall", 28, 6, 3}, // 191
    {"Vintage Hall", 28, 6, 3}, // 192
    {"Small Church", 28, 6, 3}, // 193
    {"Bright Chamber", 28, 6, 3}, // 194
    {"Vox Studio", 28, 6, 3}, // 195
    {"Large Dark Hall", 28, 6, 3}, // 196
    {"Large Natural Hall", 28, 6, 3}, // 197
};
// clang-format on

static_assert(std::size(kProcessingRows) == 80);
// Parameter data must begin at byte 22 of the FX data. A change to the head, type or name fields
// of the structure stops the build here instead of shifting the parameters unnoticed.
static_assert(FactoryPresetRecord::kFXParamsOffset == offsetof(sNVFXPreset, mParams));
// From that offset the parameter bytes have to reach the exact end of the data part: 22 + 326 =
// 348, and with the 512 bytes before it the record comes to 860.
static_assert(FactoryPresetRecord::kFXParamsOffset + FactoryPresetRecord::kFXParamBytes == sizeof(uLibrary));
// A row's position is the index callers pass to the getters, so a row inserted in the middle
// renumbers those after it. The count check catches an added or lost row, not a reordered one.
static_assert(std::size(kFXRows) == 198);

constexpr UWORD kFXCentre = 0x8000; // offset-binary centre of an FX parameter
constexpr std::uint32_t kAllRights = 0xFFFFFFFFu;
// Compared as exact text with the row's name. If that row is renamed this must change with it, or
// the set would be built with all rights.
constexpr char kNoRightsSet[] = "Block All";

// Input-patch presets: every input from the socket of the same number of one socket type.
struct sPatchRow {
    // Has to equal the name of an input-patch row above, since the name is the only link between
    // that row and its socket type.
    const char* mName;
    UBYTE mSocketType; // eRoutingType of a source
};
constexpr sPatchRow kPatchRows[] = {{"Local", 1}, {"Zline", 2}, {"USB", 3}, {"I/O Port", 4}};

// The type is written through the header's field view, while BuildProcessingPreset writes the name
// through its byte view at a fixed offset.
void WriteType(sLibrary& record, eLibraryType type)
{
    record.mHeader.mFields.mType = type;
}

// Conversions of the voicings' units to the record's codes.
UWORD GainCode(double db)
{
    // Rounds to the nearest code, so a fractional gain such as 0.5 dB gives 0x8080. The 16-bit
    // word holds -128 dB (code 0) up to just under +128 dB; a value outside that range does not
    // fit and would not be clamped here.
    return static_cast<UWORD>(std::lround(kUnityGain + db * kGainCodesPerDb));
}
UWORD FrequencyCode(double hz)
{
    // Band and high-pass frequencies both pass through here, which keeps them on one scale.
    return static_cast<UWORD>(FrequencyToUWORD(hz));
}
UWORD TimeCode(double seconds)
{
    // Takes seconds, not milliseconds: an attack of 5 ms is passed as 0.005. Gate and compressor
    // times share this conversion.
    return static_cast<UWORD>(TimeToUWORD(seconds));
}

// The high-pass belongs to the filter block and not to the EQ block, so an EQ preset fills two
// blocks of the channel and both have to be switched in.
void WriteEQ(const sEQVoicing& eq, sNVChannel& channel)
{
    for (std::size_t b = 0; b < NVImage::kNumPEQBands; ++b) {
        const sBandVoicing& band = eq.mBands[b];
        // The record's order is gain, frequency, width, shape. Gain and frequency are both 16-bit
        // words, so the compiler would not notice if they were exchanged.
        channel.mPEQ.mBands[b] = {GainCode(band.mDb), FrequencyCode(band.mHz), band.mWidth, band.mShape};
    }
    // The record starts zeroed, so without this the bands would be stored but switched out.
    channel.mPEQ.mIn = 1;
    channel.mFilters.mHPFFrequency = FrequencyCode(eq.mHighPassHz);
    // Holds the slope index itself, 0 to 2 in these voicings, not dB per octave.
    channel.mFilters.mHPFByte = eq.mHighPassSlope;
    channel.mFilters.mHPFIn = 1;
}

// Values A to E of the standard gate.
enum eStandardGateValue : std::size_t { GATE_ATTACK, GATE_RELEASE, GATE_HOLD, GATE_THRESHOLD, GATE_DEPTH };

// A preset's gate or compressor is switched in, as its EQ, GEQ or tube stage is: a preset named after
// a block, or after what the block does, works once recalled.
void WriteGate(int model, const sGateVoicing* settings, sNVGate& gate)
{
    // The type has to be in place before the reset, because ResetGate is given nothing but the
    // block and can learn the model only from it.
    gate.mType = static_cast<UBYTE>(model);
    ResetGate(gate);
    // Set after the reset, so the gate is in whatever the reset writes to the switch.
    gate.mIn = 1;
    // A row that names only a model, such as "Ducker", ends here and keeps that model's reset
    // values.
    if (!settings)
        return;
    // Values are placed by index because the record keeps release before hold and the voicing has
    // them the other way round. For kSlowGate, value 0 is the code for 5 ms, 1 for 800 ms, 2 for
    // 200 ms, 3 is 0x5800 and 4 is 0x9E00.
    gate.mValues[GATE_ATTACK] = TimeCode(settings->mAttack);
    gate.mValues[GATE_RELEASE] = TimeCode(settings->mRelease);
    gate.mValues[GATE_HOLD] = TimeCode(settings->mHold);
    gate.mValues[GATE_THRESHOLD] = GainCode(settings->mThresholdDb);
    gate.mValues[GATE_DEPTH] = GainCode(settings->mDepthDb);
}

// Offsets in the union of the peak and RMS compressors.
constexpr std::size_t kCompAttack = 0;
// These are byte offsets. Attack, release, threshold and gain are words that fill bytes 0 to 7 in
// pairs; ratio and knee are single bytes further on.
constexpr std::size_t kCompRelease = 2;
constexpr std::size_t kCompThreshold = 4;
constexpr std::size_t kCompGain = 6;
constexpr std::size_t kCompRatio = 23;
constexpr std::size_t kCompKnee = 28;

// Stores the low byte first, whatever the byte order of the machine, and needs no alignment. The
// -18 dB threshold of kGentleComp is 0x6E00, so byte 4 gets 0x00 and byte 5 gets 0x6E. The caller
// must leave room for two bytes at the offset.
void PutWord(sNVComp& comp, std::size_t offset, UWORD value)
{
    comp.mUnion[offset] = static_cast<UBYTE>(value);
    comp.mUnion[offset + 1] = static_cast<UBYTE>(value >> 8);
}

void WriteComp(int model, const sCompVoicing* settings, sNVComp& comp)
{
    // The same order as in WriteGate matters here: type first, then the reset that depends on it,
    // then the switch and the preset's own settings, which a later reset could overwrite.
    comp.mType = static_cast<UBYTE>(model);
    ResetComp(comp);
    comp.mIn = 1;
    // Without settings the model's reset values stand, as for "Opto" or "Bus". The writes below
    // use the peak and RMS layout, so settings must not be given for another model, whose bytes
    // may mean something else.
    if (!settings)
        return;
    // For kBassComp the words at 4 and 6 become 0x6C00 (-20 dB) and 0x8400 (+4 dB), byte 23
    // becomes 24 and byte 28 becomes 1.
    PutWord(comp, kCompAttack, TimeCode(settings->mAttack));
    PutWord(comp, kCompRelease, TimeCode(settings->mRelease));
    PutWord(comp, kCompThreshold, GainCode(settings->mThresholdDb));
    PutWord(comp, kCompGain, GainCode(settings->mGainDb));
    comp.mUnion[kCompRatio] = settings->mRatio;
    comp.mUnion[kCompKnee] = settings->mSoftKnee ? 1 : 0;
}

void WriteTube(const sTubeVoicing& tube, sNVPreampModel& model)
{
    model.mByte80 = tube.mMode;
    model.mByte81 = tube.mIn;
    model.mBytes[kTubeTypeByte] = tube.mTubeType;
    model.mBytes[kTubeDriveByte] = tube.mDrive;
    // Written for both tube voicings, since the trim is not part of sTubeVoicing and would
    // otherwise stay at the zero of the fresh record.
    model.mValues[kTubeTrimValue] = kTubeTrim;
}

// Each block is handled on its own, so a channel preset may combine several. "Drum Kick" fills
// gate, EQ, compressor and preamp and leaves the tube and GEQ blocks zero. The record passed in
// must be zeroed beforehand, because nothing here clears a block that is skipped.
void WriteVoicing(const sVoicing& voicing, sLibraryChannel& record)
{
    sNVChannel& channel = record.mChannel;
    if (voicing.mTube)
        WriteTube(*voicing.mTube, channel.mPreampModel);
    // Compared with kNone and not tested for truth, because model 0 is the standard gate.
    if (voicing.mGateModel != kNone)
        WriteGate(voicing.mGateModel, voicing.mGate, channel.mGate);
    if (voicing.mEQ)
        WriteEQ(*voicing.mEQ, channel);
    if (voicing.mGEQModel != kNone) {
        // Set before the reset for the same reason as the gate's type: ResetGEQ receives only the
        // block.
        channel.mGEQ.mType = static_cast<UBYTE>(voicing.mGEQModel);
        ResetGEQ(channel.mGEQ);
    }
    if (voicing.mCompModel != kNone)
        WriteComp(voicing.mCompModel, voicing.mComp, channel.mComp);
    if (voicing.mPreamp) {
        // The preamp lies beside the channel in the library record, not inside it, which is why
        // this function takes the whole record and not just the channel.
        record.mPreampEntry = {GainCode(voicing.mPreamp->mGainDb),
                               static_cast<UBYTE>(voicing.mPreamp->mPhantom ? 1 : 0), 0};
        // Raised only together with an entry, so a preset without a preamp voicing keeps both the
        // entry and this flag at zero.
        record.mPreampFlag = 1;
    }
}

// Processing presets: the channel and block types carry their voicing; the permission sets allow
// everything except "Block All"; the input patches route input i from socket i of the type their name
// gives.
sLibrary BuildProcessingPreset(const sProcessingRow& row)
{
    // The zero fill is relied on below: blocks without a voicing stay zero, and the last byte of
    // the name field ends the string.
    sLibrary record{};
    WriteType(record, row.mType);
    // Copies at most 31 characters and pads with zeros, so the 32nd byte keeps its zero even for a
    // name that fills the field.
    std::strncpy(reinterpret_cast<char*>(record.mHeader.mBytes + LibImage::kNameOffset), row.mName,
                 FactoryPresetRecord::kNameSize - 1);
    // The data part is a union, so exactly one of these branches may write it. Permission words,
    // patch routes and channel settings occupy the same bytes.
    if (row.mType == LIB_USERPERMISSIONS) {
        const std::uint32_t rights = std::strcmp(row.mName, kNoRightsSet) == 0 ? 0 : kAllRights;
        // Every word of the set gets the same value, all bits set or all clear.
        std::fill(std::begin(record.mData.mPermissions), std::end(record.mData.mPermissions), rights);
    } else if (row.mType == LIB_INPUTPATCH) {
        for (const sPatchRow& patch : kPatchRows) {
            // At most one patch row matches. If none did, the routes would stay all zero and the
            // preset would carry no socket type.
            if (std::strcmp(patch.mName, row.mName) != 0)
                continue;
            // For "USB", input 0 gets socket 0 of type 3, input 1 gets socket 1 of type 3, and so
            // on through the last route.
            for (std::size_t i = 0; i < LibImage::kNumPatchRoutes; ++i)
                record.mData.mInputPatch[i] = sNVRouting{static_cast<UWORD>(i), patch.mSocketType, 0};
        }
    } else {
        WriteVoicing(row.mVoicing, record.mData.mChannel);
    }
    if (row.mChannelName) {
        // A reference to the array, not a pointer, so that sizeof below yields the length of the
        // field.
        UBYTE(&name)[NVImage::kNameLength] = record.mData.mChannel.mChannel.mName;
        // The limit is the whole field, with no byte held back for a terminator as in the preset
        // name. A name that fills it, such as "Speech" with its six characters, is kept entire,
        // and shorter ones are padded with zeros.
        std::strncpy(reinterpret_cast<char*>(name), row.mChannelName, sizeof name);
    }
    return record;
}

// FX presets: every slot of the program at the program's default (empty slots 0), so presets of one
// program are alike; both gain-range words at the centre; the bytes after them 0.
sLibrary BuildFXPreset(const sFXRow& row)
{
    // Zeroing first gives the bytes behind the gain-range words their 0 and ends the name.
    sLibrary record{};
    WriteType(record, LIB_FX);
    // An FX preset keeps its name here in the data part. The header's name field stays empty,
    // unlike that of a processing preset.
    sNVFXPreset& unit = record.mData.mFX;
    unit.mHead[0] = row.mFormatA;
    unit.mHead[1] = row.mFormatB;
    unit.mProgType = row.mProgType;
    // One byte is held back so the name always ends in a zero; a longer name is cut.
    std::strncpy(reinterpret_cast<char*>(unit.mName), row.mName, sizeof unit.mName - 1);
    // The default depends on program type and slot alone. "Vocal" and "Multi4Flat", both of type
    // 18, therefore differ only in their names.
    for (std::size_t slot = 0; slot < FXDefs::kNumSlots; ++slot)
        unit.mParams[slot] = GetFXProgramSlotDefault(row.mProgType, static_cast<std::uint32_t>(slot));
    unit.mGainRangeParam13 = kFXCentre;
    unit.mGainRangeParam14 = kFXCentre;
    return record;
}

// The row count is deduced from the array, so the table has one record for each row and keeps the
// row order, which makes a row's position its preset index.
template <std::size_t N, class Row, class Builder>
std::array<sLibrary, N> BuildTable(const Row (&rows)[N], Builder build)
{
    // Left uninitialised at first; the loop assigns every element before the table is returned.
    std::array<sLibrary, N> table;
    for (std::size_t i = 0; i < N; ++i)
        table[i] = build(rows[i]);
    return table;
}

const std::array<sLibrary, std::size(kProcessingRows)>& ProcessingTable()
{
    // Built on the first call and kept until the program ends. C++ runs this initialisation once
    // even when threads call together, and later calls return the same table, so pointers into it
    // stay valid.
    static const auto table = BuildTable(kProcessingRows, BuildProcessingPreset);
    return table;
}

const std::array<sLibrary, std::size(kFXRows)>& FXTable()
{
    // Separate from the processing table, so asking for one kind of preset does not build the
    // other.
    static const auto table = BuildTable(kFXRows, BuildFXPreset);
    return table;
}

} // namespace

std::size_t GetFactoryProcessingPresetCount()
{
    // Taken from the rows, so asking for the count does not build the table.
    return std::size(kProcessingRows);
}

const sLibrary* GetFactoryProcessingPreset(std::size_t index)
{
    // The index is checked before the table is touched: 79 gives the last preset, 80 gives null.
    // The pointer leads into the shared constant table, so the caller must not free it.
    return index < GetFactoryProcessingPresetCount() ? &ProcessingTable()[index] : nullptr;
}

std::size_t GetFactoryFXPresetCount()
{
    return std::size(kFXRows);
}

const uLibrary* GetFactoryFXPreset(std::size_t index)
{
    // Returns the data part only. The header with the library type lies outside what the pointer
    // covers, so a caller needing a full record has to supply its own.
    return index < GetFactoryFXPresetCount() ? &FXTable()[index].mData : nullptr;
}

const uLibrary* FindFactoryFXPreset(const char* name)
{
    // Searches the source rows, not the built records, so the full name is compared even if the
    // record's field were to cut it, and a failed search builds nothing. The first match wins.
    for (std::size_t i = 0; i < std::size(kFXRows); ++i) {
        // A null name matches nothing and leads to the null return. The comparison is exact,
        // including case and spaces.
        if (name && std::strcmp(kFXRows[i].mName, name) == 0)
            return GetFactoryFXPreset(i);
    }
    return nullptr;
}
