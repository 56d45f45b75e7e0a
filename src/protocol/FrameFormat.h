// Byte layout of the two frames that carry every message over TCP and UDP.
#pragma once

#include "KXTypes.h"

#include <array>
#include <cstdint>

namespace FrameFormat {
// Long frame: start byte, type byte, 32-bit little-endian payload length, payload.
constexpr UBYTE kLongFrameStart = 0x7F;
constexpr uint32_t kLongHeaderLength = 6;
constexpr uint32_t kLongTypeOffset = 1;
constexpr uint32_t kLongLengthOffset = 2;
// Raw frames take their type from the caller's first byte and so carry one byte fewer of their own.
constexpr uint32_t kRawHeaderLength = kLongHeaderLength - 1;

// Short frame: start byte and exactly one 7-byte parameter message, no type and no length.
constexpr UBYTE kShortFrameStart = 0xF7;
constexpr uint32_t kShortPayloadLength = 7;
constexpr UBYTE kShortFrameType = 8;

// Types above this are skipped by count.
constexpr UBYTE kHighestKnownType = 128;

// The receiver's message starts at the size of the largest pooled message, so no frame up to it allocates.
constexpr uint32_t kReceiveCapacity = 131100;
// No legitimate message comes near this; a longer header is treated as a broken stream.
constexpr uint32_t kMaxFrameLength = 4u * 1024u * 1024u;

// A byte run that once preceded a console fault; watched for diagnostics only.
constexpr std::array<UBYTE, 8> kCrashPattern = {0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0C};
} // namespace FrameFormat
