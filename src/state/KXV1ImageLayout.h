// Offsets, sizes and counts of the earlier console generation's state image body and FX unit form.
#pragma once

#include "KXTypes.h"
#include "NVImageLayout.h"

#include <cstddef>
#include <cstdint>

namespace NVImageV1 {

// The body: everything the conversion reads lies in [0, kBodySize); the envelope (sentinel offsets,
// checksum from offset 20 at 0x1FFFC) is the one of NVImageLayout.h.
constexpr std::size_t kBodySize = 97376;

// The 52-byte header.
constexpr std::size_t kMarkerOffset = 0;
constexpr UBYTE kCurrentMarker = 0xA1;       // kept as it is
constexpr std::uint32_t kOtherMarker = 0xFF; // what every other marker byte becomes in the record
constexpr std::size_t kVersionOffset = 12;
constexpr std::size_t kVersionSize = 4;
constexpr std::size_t kWordOffset = 16; // becomes the record header's word at 8
constexpr std::size_t kNameOffset = 20;

// Blocks, in image order.
constexpr std::size_t kConfigByteOffset = 52;
constexpr std::size_t kConfigOffset = 60; // ten bytes, a gap, eight words, then the layers
constexpr std::size_t kChannelsOffset = 884;
constexpr std::size_t kDCAsOffset = 41880;
constexpr std::size_t kMuteGroupsOffset = 42652;
// From sentinel 5 to the end of the first routing tables the record and this body share one form.
constexpr std::size_t kSendsRunOffset = 43420;
constexpr std::size_t kFXRouteItemsOffset = 82940;
constexpr std::size_t kFXRouteItemSize = 6;
constexpr std::size_t kNumFXRouteItems = 16;
constexpr std::size_t kNumImportedFXRouteItems = 8;
// Sentinel 8, the mixer routes, sentinel 9, the mixer flags and the monitor block, as in the record.
constexpr std::size_t kMixerRunOffset = 83036;
constexpr std::size_t kSoftKeysOffset = 83100;
constexpr std::size_t kLibraryStateOffset = 84576;
constexpr std::size_t kSceneStatusOffset = 84584; // five values, then two bytes of the status word
constexpr std::size_t kMidiOffset = 84596;        // the MIDI word's three bytes only
constexpr std::size_t kSceneFilterOffset = 84604;
constexpr std::size_t kRecallFilterOffset = 86000;
constexpr std::size_t kHasFilterOffset = 87396; // the record header's byte 48
constexpr std::size_t kFXUnitsOffset = 87404;
constexpr std::size_t kNumFXUnits = 16;
constexpr std::size_t kNumImportedFXUnits = 8;
constexpr std::size_t kFXGlobalsOffset = 89868; // the 16-bit value only
constexpr std::size_t kChannelMeterSetupOffset = 89870;
// Beyond sentinel 14 every block lies this far before its place in the current layout.
constexpr std::size_t kTailShift = 968;
constexpr std::size_t kAMMOffset = NVImage::kAMMOffset - kTailShift;
constexpr std::size_t kSpareWordOffset = NVImage::kSpareWordOffset - kTailShift;
constexpr std::size_t kGangsOffset = NVImage::kGangsOffset - kTailShift;
constexpr std::size_t kCueListOffset = NVImage::kCueListOffset - kTailShift;
constexpr std::size_t kBodyEnd = NVImage::kBodyEnd - kTailShift;

// Scene status: byte 10 carries bits 0-7, byte 11 bits 8-14 in its bits 0-6 and bit 17 in its bit 7.
constexpr std::size_t kNumSceneStatusValues = 5;
constexpr std::uint32_t kStatusLowBits = 0x000000FFu;
constexpr std::uint32_t kStatusMiddleBits = 0x00007F00u;
constexpr unsigned kStatusHighBit = 17;
constexpr std::uint32_t kStatusKeptBits = 0x00018000u; // bits 15 and 16: the earlier form has none

// MIDI word: bytes 0 and 1 and bit 0 of byte 2.
constexpr std::size_t kMidiSize = 3;

// Recall filter: channel-word bits 55-62 are the record's bits 56-63; the record's bit 55 has no
// earlier counterpart and the earlier bit 63 none in the record.
constexpr std::uint64_t kFilterLowBits = (std::uint64_t(1) << 55) - 1;
constexpr std::uint64_t kFilterRecordBit55 = std::uint64_t(1) << 55;
constexpr std::uint64_t kFilterEarlierHighBits = std::uint64_t(0xFF) << 55; // bits 55-62
constexpr UBYTE kFilterByte1388Bits = 0x01;

// FX unit form (154 bytes).
constexpr std::size_t kFXUnitSize = 154;
constexpr std::size_t kFXUnitByteOffset = 0;
constexpr std::size_t kFXTypeOffset = 1;
constexpr std::size_t kFXNameOffset = 2;
constexpr std::size_t kFXNameSize = 19;
constexpr std::size_t kFXParamsOffset = 22;
constexpr std::size_t kNumFXParams = 64;
constexpr std::size_t kFXWord14Offset = 150; // becomes the unit's word at 166
constexpr std::size_t kFXWord13Offset = 152; // becomes the unit's word at 168

// Channel form: the same 336 bytes, but fewer compressor union bytes by compressor type (types 0-7
// all 48, type 8 bytes 0, 2, 4, 5 and 6, type 9 bytes 0-5, others none), and each PEQ band width
// stored one higher.
constexpr std::size_t kCompTypeOffset = 57; // inside the compressor's 59 bytes
constexpr UBYTE kLastFullUnionCompType = 7;
constexpr UBYTE kCompType8 = 8;
constexpr std::uint64_t kCompType8Union = 0x75; // bytes 0, 2, 4, 5, 6
constexpr UBYTE kCompType9 = 9;
constexpr std::uint64_t kCompType9Union = 0x3F; // bytes 0-5
constexpr UBYTE kPEQWidthBias = 1;

static_assert(kChannelsOffset + NVImage::kNumChannels * NVImage::kChannelSize == NVImage::kV1SentinelOffsets[2]);
static_assert(kFXRouteItemsOffset + kNumFXRouteItems * kFXRouteItemSize == NVImage::kV1SentinelOffsets[7]);
static_assert(kFXUnitsOffset + kNumFXUnits * kFXUnitSize == kFXGlobalsOffset);
static_assert(kChannelMeterSetupOffset + NVImage::kNumChannelMeterSetups * NVImage::kChannelMeterSetupSize ==
              NVImage::kV1SentinelOffsets[13]);
static_assert(kAMMOffset == NVImage::kV1SentinelOffsets[13] + 4);
static_assert(kBodyEnd + 4 == kBodySize);

} // namespace NVImageV1
