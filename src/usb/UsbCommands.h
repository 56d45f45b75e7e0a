// The USB drive commands the application sends to destination 25, and the checked readers of the
// drive reports of destinations 26, 29 and 30, shared by every USB driver.
#pragma once

#include "CMNetMessage.h"
#include "KXDriveTypes.h"

#include <cstdint>

class cKXDriveHost;

// Names the signals of the USB drivers carry across threads; registered as meta-types of those names.
using u32 = std::uint32_t;
using u16 = std::uint16_t;

namespace UsbCommand {

// Byte 2 of every command: the transport (parameters 14 to 17 of destination 25).
enum eTransport : UBYTE {
    kStereoPlay = 0x0E,
    kStereoRecord = 0x0F,
    kMultiPlay = 0x10,
    kMultiRecord = 0x11,
};

// Byte 3 of every command; 0 to 4 are the plain transport commands.
enum eOperation : UBYTE {
    kPrevious = 0,
    kStop = 1,
    kPlayPause = 2,
    kRecord = 3,
    kNext = 4,
    kOpen = 5,
    kPosition = 6,
    kMode = 7,
};

constexpr UBYTE kNoOperand = 0xFF;
// Indexes of a drive file list run from 0 to 998.
constexpr unsigned kMaxFileIndex = 999;

// 8 bytes: transport, operation, 0xFF, then three zero bytes.
cCMNetMessage Transport(eTransport transport, eOperation operation);
// 7 bytes: the form the drive state driver sends.
cCMNetMessage ShortTransport(eTransport transport, eOperation operation);
// 7 bytes: the index little-endian, then the flag byte.
cCMNetMessage Open(eTransport transport, UWORD index, UBYTE flag);
// 8 bytes: the position in milliseconds as a little-endian 32-bit value.
cCMNetMessage Position(eTransport transport, std::uint32_t positionMs);
// 9 bytes: the mode byte, then four zero bytes.
cCMNetMessage Mode(eTransport transport, UBYTE mode);

} // namespace UsbCommand

namespace UsbReport {

// The readers take the record from a whole message; a message too short for it is logged with the
// reader's class name and false is returned, with nothing read.
bool ReadTransport(const cCMNetMessage& message, sUsbTransportTimeRecord& record, const char* className);
bool ReadStatistics(const cCMNetMessage& message, sUsbAudioStatistics& record, const char* className);
// Playback mode, play state and record state.
bool ReadModeAndState(const cCMNetMessage& message, std::uint32_t (&words)[3], const char* className);

// The value byte (byte 3); 0 for a message that has none.
UBYTE ValueByte(const cCMNetMessage& message);

// A buffer load: value / 65535 when the entry is valid, else 0.
float Load(const sUsbAudioStatistics& statistics, int entry);
// Equal within the fuzzy rule |a - b| * 100000 <= min(|a|, |b|).
bool FuzzyEqual(float a, float b);

// The drive-host recipient of the published system, or null; used under the global data lock.
cKXDriveHost* DriveHost();
// Whether the drive host's mirror holds a USB drive as present; false without a drive host.
bool DriveHostKey();

} // namespace UsbReport
