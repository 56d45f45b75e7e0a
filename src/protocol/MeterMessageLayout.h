// Layout of the console's meter messages: where each meter point's words lie, for both protocol
// versions, and how a word becomes a gain.
#pragma once

#include "KXTypes.h"
#include "MessageTypes.h"

#include <array>
#include <cstddef>
#include <span>

namespace MeterLayout {

// A word of 0 means no signal; any other word is the gain in offset-binary form.
constexpr GAIN kGainMinusInfinity = -32767;
constexpr UWORD kGainSignBit = 0x8000;
constexpr unsigned kWordSize = 2;

// Destination-0 inform lists that carry the meter messages, by message type.
enum eMeterSelector : UBYTE {
    METER_SELECTOR_INPUT = 20,   // type 6
    METER_SELECTOR_MIX = 21,     // type 7
    METER_SELECTOR_FX_VU = 22,   // type 22
    METER_SELECTOR_CHANNEL = 23, // type 23
    METER_SELECTOR_PEAK = 24,    // type 24
};

// The message type that a selector's inform list carries.
constexpr UBYTE MessageTypeOfSelector(eMeterSelector selector)
{
    switch (selector) {
    case METER_SELECTOR_INPUT:
        return MV_MT_METER_A;
    case METER_SELECTOR_MIX:
        return MV_MT_METER_B;
    case METER_SELECTOR_FX_VU:
        return MV_MT_METER_C;
    case METER_SELECTOR_CHANNEL:
        return MV_MT_METER_D;
    case METER_SELECTOR_PEAK:
        return MV_MT_METER_E;
    }
    return MV_MT_METER_A;
}

// The mix configuration copy: ten record bytes; the mix widths come from one configuration word.
constexpr std::size_t kMixConfigLength = 10;
constexpr std::size_t kFirstClassMixCount = 1;  // groups
constexpr std::size_t kSecondClassMixCount = 5; // auxes
constexpr std::size_t kMixWidthWord = 5;
constexpr unsigned kFirstMixWidthBit = 11; // mixes 0, 1 and 2 are stereo when bits 11, 12 and 13 are set
constexpr int kMixesWithWidthBit = 3;
constexpr int kMatrixFirstIndexGap = 2; // matrices follow the main mix's two indexes

struct sPointOffset {
    int mPoint;
    int mOffset;
};

// Input strips (message type 6): one block per channel.
constexpr int kInputStride = 22;
constexpr std::array<sPointOffset, 11> kInputPointOffsets{{
    {1, 10},
    {2, 0},
    {3, 12},
    {4, 4},
    {5, 16},
    {6, 6},
    {8, 14},
    {9, 8},
    {10, 18},
    {14, 2},
    {16, 20},
}};

// Mix strips (message type 7): one block per mix meter index.
constexpr int kMixStride = 18;
constexpr std::array<sPointOffset, 7> kMixPointOffsets{{
    {1, 12},
    {2, 0},
    {6, 4},
    {7, 6},
    {8, 14},
    {9, 8},
    {10, 16},
}};

// VU compressor points (message type 22).
constexpr int kFXVUStride = 6;
constexpr int kFXVUMixBase = 252;
constexpr int kFXVUInputBase = -36;
constexpr int kSpaceEchoBase = 480;
constexpr int kSpaceEchoSecondWord = 2;

// Compressor peak points (message type 24).
constexpr int kPeakStride = 6;
constexpr int kPeakMixBase = 288;
constexpr std::array<sPointOffset, 3> kPeakPointOffsets{{{24, 0}, {25, 2}, {26, 4}}};

// The per-channel word list (message type 23).
constexpr int kChannelWordStride = 2;

// Monitor mixes (source 9): two banks of 32, each four stereo pairs in one group of 66 bytes, then
// the rest in groups of six.
constexpr int kMonitorBankSize = 32;
constexpr int kMonitorSecondBankGroup = 4;
constexpr int kMonitorGroupStride = 66;
constexpr int kMonitorStereoChannels = 8;
constexpr int kMonitorPerGroup = 6;
constexpr int kMonitorMonoFirstWord = 2;

// USB tracks (source 14): play word, then record word.
constexpr int kUSBStride = 4;
constexpr int kUSBRecordWord = 2;

// FX units (sources 5 to 8): one block per unit.
constexpr int kFXStride = 28;

struct sWordPair {
    int mA;
    int mB;
};

// One row of an FX offset table: the points it serves, the words of the first sources and those of
// the sources that use the second column.
struct sFXMeterRow {
    std::array<int, 9> mPoints; // unused slots are 0, which names no FX point
    sWordPair mFirst;
    sWordPair mSecond;
};

// Where one version's meter messages carry the sources other than inputs and mixes.
struct sSourceLayout {
    std::span<const sFXMeterRow> mFXRows;
    int mMonitorBase;
    std::array<sWordPair, 4> mFixedSources; // sources 10 to 13
    int mUSBBase;
    bool mDUVMeters; // whether sources 6 and 8 have FX meters
};

} // namespace MeterLayout

namespace MeterLayoutV2 {
using MeterLayout::sFXMeterRow;

constexpr int kMonitorBase = 1008;
constexpr int kUSBBase = 1008;
// Sources 10 to 13.
constexpr std::array<MeterLayout::sWordPair, 4> kFixedSources{{{918, 930}, {912, 924}, {922, 922}, {920, 920}}};

// Sources 5 and 6 read the first column, 7 and 8 the second.
constexpr std::array<sFXMeterRow, 13> kFXRows{{
    {{1, 6}, {592, 594}, {596, 598}},
    {{17}, {592, 592}, {596, 596}},
    {{13}, {600, 602}, {600, 602}},
    {{22, 47}, {600, 600}, {600, 600}},
    {{23, 48}, {602, 602}, {602, 602}},
    {{27, 43, 49, 56, 58, 60, 64, 68, 72}, {576, 576}, {576, 576}},
    {{28, 44, 57, 59, 61, 65, 69, 73}, {578, 578}, {578, 578}},
    {{29, 45, 66, 70, 74}, {580, 580}, {580, 580}},
    {{30, 46, 67, 71, 75}, {582, 582}, {582, 582}},
    {{31, 35, 39, 50}, {584, 584}, {584, 584}},
    {{32, 36, 40, 51, 63}, {586, 586}, {586, 586}},
    {{33, 37, 41, 52, 62}, {588, 588}, {588, 588}},
    {{34, 38, 42, 53}, {590, 590}, {590, 590}},
}};

constexpr MeterLayout::sSourceLayout kSourceLayout{kFXRows, kMonitorBase, kFixedSources, kUSBBase, true};
} // namespace MeterLayoutV2

namespace MeterLayoutV1 {
using MeterLayout::sFXMeterRow;

constexpr int kMonitorBase = 672;
constexpr int kUSBBase = 1272;
constexpr std::array<MeterLayout::sWordPair, 4> kFixedSources{{{582, 594}, {576, 588}, {586, 586}, {584, 584}}};

// Source 5 reads the first column, 7 the second; 6 and 8 have no FX meters.
constexpr std::array<sFXMeterRow, 14> kFXRows{{
    {{1}, {936, 938}, {942, 944}},
    {{6}, {946, 948}, {946, 948}},
    {{13}, {952, 954}, {952, 954}},
    {{17}, {940, 940}, {940, 940}},
    {{22, 47}, {952, 952}, {952, 952}},
    {{23, 48}, {954, 954}, {954, 954}},
    {{27, 43, 49}, {956, 956}, {956, 956}},
    {{28, 44}, {958, 958}, {958, 958}},
    {{29, 45}, {960, 960}, {960, 960}},
    {{30, 46}, {962, 962}, {962, 962}},
    {{31, 35, 39, 50}, {964, 964}, {964, 964}},
    {{32, 36, 40, 51}, {966, 966}, {966, 966}},
    {{33, 37, 41, 52}, {968, 968}, {968, 968}},
    {{34, 38, 42, 53}, {970, 970}, {970, 970}},
}};

constexpr MeterLayout::sSourceLayout kSourceLayout{kFXRows, kMonitorBase, kFixedSources, kUSBBase, false};
} // namespace MeterLayoutV1
