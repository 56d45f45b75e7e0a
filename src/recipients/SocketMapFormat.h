// Wire layout of the socket maps: the socket-map sync reply, the port payloads inside it, and their fillers.
#pragma once

#include "KXTypes.h"

#include <cstdint>

class cCMNetMessage;

namespace SocketMapWire {
constexpr uint32_t kMapSize = 128; // entries per socket map

// One source entry: flags, second, device, one byte unused, then four 32-bit words.
constexpr uint32_t kSourceEntrySize = 20;
constexpr uint32_t kSourceFlagsByte = 0;
constexpr uint32_t kSourceSecondByte = 1;
constexpr uint32_t kSourceDeviceByte = 2;
constexpr uint32_t kSourceChannelWord = 4;
constexpr uint32_t kSourceFifthWord = 8;
constexpr uint32_t kSourceSixthWord = 12;
constexpr uint32_t kSourceSeventhWord = 16;

// One sink entry: flags, device, two bytes unused, channel word, fourth word.
constexpr uint32_t kSinkEntrySize = 12;
constexpr uint32_t kSinkFlagsByte = 0;
constexpr uint32_t kSinkDeviceByte = 1;
constexpr uint32_t kSinkChannelWord = 4;
constexpr uint32_t kSinkFourthWord = 8;

// A port payload: 128 source entries, then 128 sink entries.
constexpr uint32_t kSourceMapBytes = kMapSize * kSourceEntrySize; // 2,560
constexpr uint32_t kSinkMapBytes = kMapSize * kSinkEntrySize;     // 1,536
constexpr uint32_t kPortMapsLength = kSourceMapBytes + kSinkMapBytes;

// The sync reply (message type 14).
constexpr uint32_t kSyncLength = 8200;
constexpr uint32_t kOmniPortTypeOffset = 0;
constexpr uint32_t kOmniPortFlagOffset = 1;
constexpr uint32_t kOmniPortMapsOffset = 4;
constexpr uint32_t kPortBPresentOffset = 4100;
constexpr uint32_t kPortBCardTypeOffset = 4101;
constexpr uint32_t kPortBPortTypeOffset = 4102;
constexpr uint32_t kPortBFlagOffset = 4103;
constexpr uint32_t kPortBMapsOffset = 4104;
static_assert(kOmniPortMapsOffset + kPortMapsLength == kPortBPresentOffset);
static_assert(kPortBMapsOffset + kPortMapsLength == kSyncLength);

// The port the offline reply describes, and the empty entries it holds.
constexpr UBYTE kDefaultPortType = 2;
constexpr UBYTE kDefaultCardPresent = 1;
constexpr UBYTE kDefaultCardType = 0;
constexpr UWORD kEmptySourceHead = 567; // flags 0x37, second 2
constexpr uint32_t kEmptySinkFlags = 3;
} // namespace SocketMapWire

// Writes every whole 20-byte source entry of the buffer in the empty form (entry n has channel n).
void FillEmptySourceMap(UBYTE* buffer, uint32_t length);
// Writes every whole 12-byte sink entry of the buffer in the empty form (entry n has channel n).
void FillEmptySocketFlags(UBYTE* buffer, uint32_t length);
// Turns the message into the socket-map sync reply that offline work stands in for the console's.
void FillDefaultSocketMapMessage(cCMNetMessage& message, UBYTE flag);
