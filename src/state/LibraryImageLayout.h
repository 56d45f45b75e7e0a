// Offsets, sizes and fixed bytes of the 2,048-byte library image and of the earlier 512-byte form.
#pragma once

#include "KXTypes.h"

#include <cstddef>
#include <cstdint>

namespace LibImage {

// Current form (major version 2).
constexpr std::size_t kImageSize = 2048;
constexpr std::size_t kMarkerOffset = 0;
constexpr UBYTE kMarker = 0xA1;
constexpr std::size_t kWord8Offset = 8;
constexpr std::size_t kVersionOffset = 12; // major, minor, third and fourth part
constexpr std::size_t kVersionSize = 4;
constexpr UBYTE kWrittenVersion[kVersionSize] = {2, 0, 3, 1};
constexpr UBYTE kMajorVersion = 2;
constexpr std::size_t kTypeOffset = 16;
constexpr std::size_t kNameOffset = 20;
constexpr std::size_t kNameSize = 19; // at most 18 characters and the terminator
constexpr std::size_t kNameLength = kNameSize - 1;
constexpr std::size_t kDataOffset = 512;
constexpr std::size_t kSerialisedEnd = 860; // the serialiser clears [1, kSerialisedEnd) before it writes
constexpr std::size_t kCRCOffset = 2044;    // CRC-32 of [kDataOffset, kCRCOffset)

// Data part, types 1 to 7 (offsets from kDataOffset).
constexpr std::size_t kPreampEntryOffset = 0;
constexpr std::size_t kChannelOffset = 4;
constexpr std::size_t kPreampFlagOffset = 340;
constexpr std::size_t kChannelDataSize = kPreampFlagOffset + 1;
// Data part sizes of the other types.
constexpr std::size_t kFXDataSize = 172;
constexpr std::size_t kNumPermissionWords = 8;
constexpr std::size_t kPermissionDataSize = 4 * kNumPermissionWords;
constexpr std::size_t kNumPatchRoutes = 64;
constexpr std::size_t kPatchDataSize = 4 * kNumPatchRoutes;

// Earlier form (major version 1), read only.
constexpr UBYTE kV1MajorVersion = 1;
constexpr std::size_t kV1ImageSize = 512;
constexpr std::size_t kV1TypeOffset = 20;
constexpr std::size_t kV1NameOffset = 368;
constexpr std::size_t kV1CRCStart = 20;
constexpr std::size_t kV1CRCOffset = 508;
constexpr std::size_t kV1PayloadOffset = 24;
// Payload of types 1 to 7 (offsets from kV1PayloadOffset): preamp entry, channel in the earlier
// channel form, preamp flag byte.
constexpr std::size_t kV1PreampEntryOffset = 0;
constexpr std::size_t kV1ChannelOffset = 4;
constexpr std::size_t kV1PreampFlagOffset = 340;

// Library messages (recall to destination 0 and the library reply of destination 4): the 7-byte
// parameter header, then as much of the serialised image as fits.
constexpr std::size_t kMessageLength = 863;
constexpr std::size_t kMessageHeaderLength = 7;
constexpr std::size_t kMessageImageBytes = kMessageLength - kMessageHeaderLength;

} // namespace LibImage
