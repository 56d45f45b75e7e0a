// Message types and the parameter-message layout of the console protocol.
#pragma once

#include "KXTypes.h"

#include <cstddef>

// Values of cCMNetMessage::mType.
enum eCMNetMessageType : UBYTE {
    MV_MT_UDP_PORT = 0,
    MV_MT_DISCOVERY_REPLY = 2,
    MV_MT_SYNC_REPLY = 4,
    MV_MT_KEEP_ALIVE = 5,
    MV_MT_METER_A = 6,
    MV_MT_METER_B = 7,
    MV_MT_PARAM = 8,
    MV_MT_LAMPS = 9,
    MV_MT_ADMISSION_REPLY = 12,
    MV_MT_SOCKET_MAPPER_SYNC_REPLY = 14,
    MV_MT_MIDI_STRIP_SYNC_REPLY = 16,
    MV_MT_USERS_SYNC_REPLY = 21,
    MV_MT_METER_C = 22,
    MV_MT_METER_D = 23,
    MV_MT_METER_E = 24,
    MV_MT_TIME_REQUEST = 25,
    MV_MT_TIME_REPLY = 26,
    MV_MT_OTA_UPDATE = 128,
};

// Byte offsets of the 7-byte parameter message (type 8).
namespace ParamMsg {
constexpr std::size_t kSourceDest = 0;
constexpr std::size_t kTargetDest = 1;
constexpr std::size_t kParam = 2;
constexpr std::size_t kChannel = 3;
constexpr std::size_t kMix = 4;
constexpr std::size_t kValueLo = 5;
constexpr std::size_t kValueHi = 6;
constexpr std::size_t kValue32 = 3; // 32-bit parameters: bytes 3..6, little-endian
constexpr std::size_t kLength = 7;
} // namespace ParamMsg
