// Wire layout of the USB drive messages (destinations 25, 26, 29 and 30): parameter ids and payload offsets.
#pragma once

#include "KXTypes.h"

#include <cstddef>
#include <cstdint>

namespace KXDriveFormat {

// Little-endian fields; the caller has checked that the bytes lie inside the message.
inline std::uint16_t ReadU16(const UBYTE* p)
{
    return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}

inline std::uint32_t ReadU32(const UBYTE* p)
{
    return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
           (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}

// Shared by the list and status messages.
constexpr std::size_t kCount16Offset = 3;    // u16 LE entry count
constexpr std::size_t kCount32Offset = 3;    // u32 LE entry count
constexpr std::size_t kAppendFlagOffset = 5; // u16 LE, 0 = empty the list first
constexpr std::size_t kRecordsOffset = 7;    // first record, packed name or record of a host message

// Fixed-size name records of the list messages.
constexpr std::size_t kLongRecordSize = 256;
constexpr std::size_t kShortRecordSize = 12;

// Capacity of every drive file list.
constexpr std::size_t kFileCacheSize = 999;

// A play-list message of more entries than this updates the list without telling anyone.
constexpr ULONG kMaxInformedPlaylistCount = 512;

// Status (host parameters 13 and 40).
constexpr std::size_t kStatus0Offset = 3;
constexpr std::size_t kStatus1Offset = 4;
constexpr UBYTE kKeyNibbleMask = 0x0E; // the drive-state nibble without bit 0
constexpr UBYTE kKeyPresentState = 0x04;
constexpr UWORD kStatus1Bits = 0x07; // bits 0-2 of status byte 1 land in bits 8-10
constexpr UWORD kStatusWrittenBits = 0x07FF;

// Drive information (host parameters 14 and 40).
constexpr std::size_t kDriveIdOffset = 3;
constexpr std::size_t kDriveInfoOffset = 7;
constexpr std::size_t kNumDriveInfoWords = 4;
constexpr std::size_t kDriveInfoEnd = kDriveInfoOffset + 4 * kNumDriveInfoWords;

// Routing names (host parameters 29 and 30): 13-byte fields from byte 7, at most 12 characters each.
constexpr std::size_t kNumRoutingNames = 48;
constexpr std::size_t kRoutingNameFieldSize = 13;
constexpr std::size_t kMaxRoutingNameLength = 12;

// Transport record (host parameters 18, 19, 24 and 25, from byte 7).
namespace Transport {
constexpr std::size_t kValue = 0;
constexpr std::size_t kFileNumber = 4;
constexpr std::size_t kTotalTime = 8;
constexpr std::size_t kCurrentTime = 12;
constexpr std::size_t kErrorCount = 16;
constexpr std::size_t kDriveFull = 18;
constexpr std::size_t kFlag = 19;
constexpr std::size_t kFileName = 20;
constexpr std::size_t kFileNameSize = 256;
constexpr std::size_t kSize = 276;
} // namespace Transport

// Statistics record (host parameter 28, from byte 7): six pairs of a u32 and a flag byte, 3 spare bytes each.
namespace Statistics {
constexpr std::size_t kNumEntries = 6;
constexpr std::size_t kEntryStride = 8;
constexpr std::size_t kFlag = 4;
constexpr std::size_t kSize = 48;
} // namespace Statistics

// Mode and state record (stereo parameter 38 and multitrack parameter 35, bytes 7, 8 and 9).
namespace ModeAndState {
constexpr std::size_t kPlaybackMode = 7;
constexpr std::size_t kPlayState = 8;
constexpr std::size_t kRecordState = 9;
constexpr std::size_t kEnd = 10;
constexpr std::size_t kNumWords = 3;
} // namespace ModeAndState

// The drive data-rate bit of the USB settings: bit 0 of the fourth byte of the library-state block.
constexpr std::size_t kDataRateByte = 3;
constexpr UBYTE kDataRateBit = 0x01;

} // namespace KXDriveFormat

// Parameters of destination 29 (stereo files).
enum eKXDriveStereoParam : UBYTE {
    PARAM_KXD_STEREO_13 = 13,
    PARAM_KXD_STEREO_PLAY_LIST = 36,
    PARAM_KXD_STEREO_REC_LIST = 37,
    PARAM_KXD_STEREO_MODE_AND_STATE = 38,
};

// Parameters of destination 30 (multitrack projects).
enum eKXDriveMultitrackParam : UBYTE {
    PARAM_KXD_MULTI_13 = 13,
    PARAM_KXD_MULTI_REC_LIST = 34,
    PARAM_KXD_MULTI_MODE_AND_STATE = 35,
};

// Parameters of destination 26 (drive host).
enum eKXDriveHostParam : UBYTE {
    PARAM_KXD_HOST_12 = 12,
    PARAM_KXD_HOST_STATUS = 13,
    PARAM_KXD_HOST_DRIVE_INFO = 14,
    PARAM_KXD_HOST_STEREO_PLAY_LIST = 16,
    PARAM_KXD_HOST_STEREO_REC_LIST = 17,
    PARAM_KXD_HOST_STEREO_PLAY_STATE = 18,
    PARAM_KXD_HOST_STEREO_REC_STATE = 19,
    PARAM_KXD_HOST_20 = 20,
    PARAM_KXD_HOST_21 = 21,
    PARAM_KXD_HOST_STEREO_PLAY_MODE = 22,
    PARAM_KXD_HOST_MULTI_PLAY_LIST = 23,
    PARAM_KXD_HOST_MULTI_PLAY_STATE = 24,
    PARAM_KXD_HOST_MULTI_REC_STATE = 25,
    PARAM_KXD_HOST_MULTI_ERROR = 26,
    PARAM_KXD_HOST_MULTI_PLAY_MODE = 27,
    PARAM_KXD_HOST_USB_STATISTICS = 28,
    PARAM_KXD_HOST_OUTPUT_ROUTE_LABELS = 29,
    PARAM_KXD_HOST_INPUT_ROUTE_LABELS = 30,
    PARAM_KXD_HOST_STATUS_AND_INFO = 40,
};

// Parameters of destination 25 (USB settings).
enum eKXDriveUSBParam : UBYTE {
    PARAM_KXD_USB_14 = 14,
    PARAM_KXD_USB_15 = 15,
    PARAM_KXD_USB_16 = 16,
    PARAM_KXD_USB_17 = 17,
    PARAM_KXD_USB_48K = 18,
};
