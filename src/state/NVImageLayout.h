// Offsets, sizes, counts and sentinel values of the 128 KiB console state image.
#pragma once

#include <cstddef>
#include <cstdint>

namespace NVImage {

// Envelope.
constexpr std::size_t kImageSize = 0x20000;
// The last four bytes of the image: 0x1FFFC + 4 = 0x20000.
constexpr std::size_t kCRCOffset = 0x1FFFC;
// The configuration byte follows directly at 512.
constexpr std::size_t kHeaderSize = 512;
constexpr std::size_t kMarkerOffset = 0;
constexpr std::size_t kVersionOffset = 12;
constexpr std::size_t kNameOffset = 16;
constexpr std::size_t kNameSize = 32;
// Directly after the name: 16 + 32 = 48.
constexpr std::size_t kHasFilterOffset = 48;
constexpr std::size_t kFillSize = 98344; // the serialiser pre-fills [0, kFillSize) with kFillByte
constexpr std::uint8_t kFillByte = 0xFF;
constexpr std::size_t kBodyEnd = 98340; // nothing of the layout lies at or beyond this offset
// Same offset as sentinel 1, so the header and the configuration byte lie before it.
constexpr std::size_t kCurrentCRCStart = 516;
constexpr std::size_t kOtherCRCStart = 20;

// Sentinel n (1..14) holds kSentinelBase + n.
constexpr std::uint32_t kSentinelBase = 0xA5A5A500u;
// Both offset tables must have this many entries.
constexpr std::size_t kNumSentinels = 14;
// Entry 0 belongs to sentinel 1. A sentinel takes four bytes in front of the block it introduces:
// sentinel 2 at 1340 puts the channels at 1344.
constexpr std::size_t kCurrentSentinelOffsets[kNumSentinels] = {516,   1340,  42336, 43108, 43880, 80484, 81748,
                                                                83688, 83712, 83748, 85224, 85272, 88072, 90864};
// No single shift converts between the two layouts: sentinels 1 to 7 lie 460 bytes lower here, 8
// to 11 lie 652 lower, 12 and 13 lie 672 lower and 14 lies 964 lower.
constexpr std::size_t kV1SentinelOffsets[kNumSentinels] = {56,    880,   41876, 42648, 43420, 80024, 81288,
                                                           83036, 83060, 83096, 84572, 84600, 87400, 89900};
// Sentinel 3 gives 0xA5A5A503. The number is not range-checked.
constexpr std::uint32_t SentinelValue(std::size_t n)
{
    return kSentinelBase + static_cast<std::uint32_t>(n);
}
// Takes the one-based number, so 1 gives 516. Numbers outside 1 to 14 index past the table, which
// the compiler rejects in a constant expression such as the assertions below.
constexpr std::size_t SentinelOffset(std::size_t n)
{
    return kCurrentSentinelOffsets[n - 1];
}

// Counts.
constexpr std::size_t kNumConfigBytes = 10;
// Four 32-bit words give 128 bits per stereo table.
constexpr std::size_t kNumStereoWords = 4;
constexpr std::size_t kNumLayers = 8;
constexpr std::size_t kNumLayerStrips = 32;
// 72 channels ahead of the mixes plus the 50 mixes; kFirstMixChannel and kNumMixes must keep
// adding up to this.
constexpr std::size_t kNumChannels = 122;
constexpr std::size_t kNumSourceRoutes = 6;
constexpr std::size_t kNumPEQBands = 4;
constexpr std::size_t kNumGEQBands = 31;
// Cannot exceed 32 while a channel keeps its DCA assignments in one 32-bit mask.
constexpr std::size_t kNumDCAs = 32;
constexpr std::size_t kNumMuteGroups = 32;
constexpr std::size_t kNumMixes = 50;
constexpr std::size_t kFirstMixChannel = 72;
constexpr std::size_t kNumLocalPreamps = 59;
constexpr std::size_t kNumDigitalPreamps = 128;
constexpr std::size_t kNumMixerRoutes = 5;
// Mixer routes of the single sinks: the PAFL external input (sink 40) and talkback (sink 42).
constexpr std::size_t kMixerRoutePaflExtIn = 2;
constexpr std::size_t kMixerRouteTalkback = 4;
constexpr std::size_t kNumSoftKeys = 32;
constexpr std::size_t kNumSoftRotaries = 32;
constexpr std::size_t kNumAuxKeyEntries = 16;
constexpr std::size_t kNumMidiChannels = 16;
constexpr std::size_t kNumFXUnits = 16;
constexpr std::size_t kNumFXParams = 72;
constexpr std::size_t kNumChannelMeterSetups = 5;
// Must stay within 64, because sNVAMM keeps one bit per input in 64-bit masks.
constexpr std::size_t kNumAMMInputs = 48;
constexpr std::size_t kNumGangs = 16;
constexpr std::size_t kNumDigitalSockets = 256;
constexpr std::size_t kNumRTAEntries = 2;
constexpr std::size_t kNumCueEntries = 300;
constexpr std::size_t kNumSceneWords = 300;
constexpr std::size_t kNumControlTabs = 6;
constexpr std::size_t kNumControlSlots = 48;
constexpr std::size_t kNameLength = 13; // channel, DCA, mute-group and soft-rotary names

// Blocks, in image order.
constexpr std::size_t kConfigByteOffset = 512;
constexpr std::size_t kConfigOffset = 520;
// The ten bytes at 520 end at 530; two padding bytes align the words.
constexpr std::size_t kConfigWordsOffset = 532;
constexpr std::size_t kLayersOffset = 564;
// One flag byte plus 32 strips of three bytes. The record's layer is wider, so layers cannot be
// copied as a run.
constexpr std::size_t kLayerSize = 97;
constexpr std::size_t kChannelsOffset = 1344;
constexpr std::size_t kChannelSize = 336;
constexpr std::size_t kDCAsOffset = 42340;
constexpr std::size_t kDCASize = 24;
constexpr std::size_t kMuteGroupsOffset = 43112;
constexpr std::size_t kMuteGroupSize = 24;
constexpr std::size_t kMixSendsOffset = 43884;
constexpr std::size_t kMixSendSize = 6;
constexpr std::size_t kSocketPreampsOffset = 80488;
constexpr std::size_t kSocketPreampSize = 4;
constexpr std::size_t kRoutingTablesOffset = 81752;
// The 412 output routes before it take four bytes each: 81752 + 1648 = 83400.
constexpr std::size_t kFXRoutesOffset = 83400;
constexpr std::size_t kMixerRoutesOffset = 83692;
constexpr std::size_t kMixerFlagsOffset = 83716;
constexpr std::size_t kMonitorOffset = 83718;
// Two padding bytes separate this from sentinel 10 at 83748.
constexpr std::size_t kMonitorEnd = 83746;
constexpr std::size_t kSoftKeysOffset = 83752;
constexpr std::size_t kSoftKeySize = 8;
constexpr std::size_t kSoftRotariesOffset = 84008;
constexpr std::size_t kSoftRotarySize = 32;
constexpr std::size_t kAuxKeyEntriesOffset = 85032;
constexpr std::size_t kAuxKeyEntrySize = 12;
constexpr std::size_t kLibraryStateOffset = 85228;
constexpr std::size_t kSceneStatusOffset = 85236;
constexpr std::size_t kMidiOffset = 85252;
constexpr std::size_t kSceneFilterOffset = 85276;
constexpr std::size_t kRecallFilterOffset = 86672;
// The scene filter has the same size: 85276 + 1396 = 86672.
constexpr std::size_t kRecallFilterSize = 1396;
constexpr std::size_t kFilterSpareOffset = 88068;
constexpr std::size_t kFXUnitsOffset = 88076;
constexpr std::size_t kFXUnitSize = 172;
constexpr std::size_t kFXGlobalsOffset = 90828;
constexpr std::size_t kChannelMeterSetupOffset = 90832;
constexpr std::size_t kChannelMeterSetupSize = 6;
// Sentinel 14 ends at 90868; four more bytes bring the 64-bit masks to a multiple of 8.
constexpr std::size_t kAMMOffset = 90872;
constexpr std::size_t kAMMSize = 172;
// The mic mixer block ends at 91044, but its record form is padded to 176 bytes, which puts this
// word at 91048.
constexpr std::size_t kSpareWordOffset = 91048;
constexpr std::size_t kGangsOffset = 91052;
constexpr std::size_t kGangSize = 4;
constexpr std::size_t kDigitalSocketsOffset = 91116;
constexpr std::size_t kRTAOffset = 91628;
constexpr std::size_t kRTAEntriesOffset = 91640;
constexpr std::size_t kRTAEntrySize = 12;
constexpr std::size_t kCueListOffset = 91668;
constexpr std::size_t kCueEntrySize = 8;
constexpr std::size_t kSceneWordsOffset = 94068;
constexpr std::size_t kControlTabsOffset = 94668;
// 48 slots of 12 bytes, a 24-byte name and three words: 576 + 24 + 12.
constexpr std::size_t kControlTabSize = 612;
constexpr std::size_t kControlSlotSize = 12;

// Offsets of one channel's image form.
constexpr std::size_t kChannelInsertOffset = 48;
constexpr std::size_t kChannelGateOffset = 92;
constexpr std::size_t kChannelPEQOffset = 124;
constexpr std::size_t kChannelGEQOffset = 176;
constexpr std::size_t kChannelCompOffset = 244;
constexpr std::size_t kChannelFlagsOffset = 332;
constexpr std::uint8_t kChannelFlagBits = 0x07; // bits 3-7 of the flag byte are neither written nor read
constexpr std::size_t kCompImageSize = 59;
constexpr std::size_t kCompUnionSize = 48;
// Two head bytes, the program type and the 19-byte name come first.
constexpr std::size_t kFXParamsOffsetInUnit = 22;

// Both serialisers copy this stretch verbatim: sentinel 5 up to the end of the monitor block.
constexpr std::size_t kVerbatimRunOffset = 43880;
// 83746 - 43880 = 39866 bytes. Copying them verbatim requires every struct in the stretch to match
// its image form byte for byte.
constexpr std::size_t kVerbatimRunSize = kMonitorEnd - kVerbatimRunOffset;

// These checks tie the counts, sizes and offsets together, so changing one alone stops the build:
// here 564 + 8 * 97 = 1340.
static_assert(kLayersOffset + kNumLayers * kLayerSize == SentinelOffset(2));
static_assert(kChannelsOffset + kNumChannels * kChannelSize == SentinelOffset(3));
static_assert(kDCAsOffset + kNumDCAs * kDCASize == SentinelOffset(4));
static_assert(kMuteGroupsOffset + kNumMuteGroups * kMuteGroupSize == SentinelOffset(5));
// 122 channels of 50 six-byte sends take 36600 bytes, from 43884 to 80484.
static_assert(kMixSendsOffset + kNumChannels * kNumMixes * kMixSendSize == SentinelOffset(6));
// One local table and two digital ones: 59 + 2 * 128 = 315 entries, 1260 bytes.
static_assert(kSocketPreampsOffset + (kNumLocalPreamps + 2 * kNumDigitalPreamps) * kSocketPreampSize ==
              SentinelOffset(7));
static_assert(kSoftKeysOffset + kNumSoftKeys * kSoftKeySize == kSoftRotariesOffset);
static_assert(kAuxKeyEntriesOffset + kNumAuxKeyEntries * kAuxKeyEntrySize == SentinelOffset(11));
static_assert(kRecallFilterOffset + kRecallFilterSize == kFilterSpareOffset);
static_assert(kFXUnitsOffset + kNumFXUnits * kFXUnitSize == kFXGlobalsOffset);
static_assert(kCueListOffset + kNumCueEntries * kCueEntrySize == kSceneWordsOffset);
// The control tabs are the last block, so this also fixes where the body ends: 94668 + 3672 =
// 98340.
static_assert(kControlTabsOffset + kNumControlTabs * kControlTabSize == kBodyEnd);

} // namespace NVImage
