// USB drive commands and the checked report readers.
#include "UsbCommands.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "KXDriveHost.h"
#include "MessageTypes.h"
#include "RegistryDest.h"

#include <algorithm>
#include <cmath>

namespace UsbCommand {

namespace {

// A plain parameter message is 7 bytes and travels as a short frame, whose receiver reads exactly 7
// bytes; every longer command must go as a long frame or the stream loses step.
cCMNetMessage Make(eTransport transport, eOperation operation, std::initializer_list<UBYTE> operands)
{
    // The buffer leaves room for 12 operands after the four leading bytes, and nothing here checks
    // their number. Mode passes the most, five.
    UBYTE bytes[16] = {DEST_KXUDRIVE_USB, DEST_KXUDRIVE_USB, transport, operation};
    std::uint32_t length = 4;
    for (UBYTE b : operands)
        bytes[length++] = b;
    // The last argument selects the long frame, and it follows from the operand count: three
    // operands give 4 + 3 = 7 bytes and a short frame, four give 8 and a long one.
    return cCMNetMessage(bytes, length, MV_MT_PARAM, length != ParamMsg::kLength);
}

} // namespace

cCMNetMessage Transport(eTransport transport, eOperation operation)
{
    // The fourth operand is what makes this a long frame; ShortTransport sends the same start with
    // one zero less.
    return Make(transport, operation, {kNoOperand, 0, 0, 0});
}

cCMNetMessage ShortTransport(eTransport transport, eOperation operation)
{
    return Make(transport, operation, {kNoOperand, 0, 0});
}

cCMNetMessage Open(eTransport transport, UWORD index, UBYTE flag)
{
    // Index 300 is 0x012C and goes out as 0x2C, 0x01.
    return Make(transport, kOpen, {UBYTE(index & 0xFF), UBYTE(index >> 8), flag});
}

cCMNetMessage Position(eTransport transport, std::uint32_t positionMs)
{
    // The casts keep the low byte of each shift: 90000 ms is 0x00015F90 and goes out as 0x90,
    // 0x5F, 0x01, 0x00.
    return Make(transport, kPosition,
                {UBYTE(positionMs), UBYTE(positionMs >> 8), UBYTE(positionMs >> 16), UBYTE(positionMs >> 24)});
}

cCMNetMessage Mode(eTransport transport, UBYTE mode)
{
    return Make(transport, kMode, {mode, 0, 0, 0, 0});
}

} // namespace UsbCommand

namespace UsbReport {

namespace {

// The drive reports carry their state or code in the first value byte.
constexpr std::uint32_t kValueByte = 3;

// The result is false in every case, so a reader can chain this after its copy with ||: a copy
// that succeeds skips it, a failed one logs and returns false. Bytes 1 and 2 are read for the log,
// so the message needs its three header bytes, which EntrypointMessage has checked.
bool Refuse(const cCMNetMessage& message, const char* className, std::size_t needed)
{
    LOG_ERROR("%s Short drive report dest:%d param:%d length:%u needs:%u", className, message.At(1), message.At(2),
              unsigned(message.GetLength()), unsigned(needed));
    return false;
}

} // namespace

bool ReadTransport(const cCMNetMessage& message, sUsbTransportTimeRecord& record, const char* className)
{
    // The size passed here is for the log text; whether the record fits is decided by the copy.
    return cKXDriveHost::CopyTransportTimeRecord(message, record) ||
           Refuse(message, className, KXDriveFormat::kRecordsOffset + KXDriveFormat::Transport::kSize);
}

bool ReadStatistics(const cCMNetMessage& message, sUsbAudioStatistics& record, const char* className)
{
    return cKXDriveHost::CopyParam28Record(message, record) ||
           Refuse(message, className, KXDriveFormat::kRecordsOffset + KXDriveFormat::Statistics::kSize);
}

bool ReadModeAndState(const cCMNetMessage& message, std::uint32_t (&words)[3], const char* className)
{
    return cKXDriveHost::CopyParam38Record(message, words) ||
           Refuse(message, className, KXDriveFormat::ModeAndState::kEnd);
}

UBYTE ValueByte(const cCMNetMessage& message)
{
    // Byte 3 exists from a length of 4 upwards.
    return message.GetLength() > kValueByte ? message.At(kValueByte) : 0;
}

float Load(const sUsbAudioStatistics& statistics, int entry)
{
    // The caller must pass an index inside mEntries. With the flag set, 65535 gives 1.0 and 32768
    // about 0.50001.
    const auto& e = statistics.mEntries[entry];
    return e.mFlag ? float(e.mValue / 65535.0) : 0.0f;
}

bool FuzzyEqual(float a, float b)
{
    // The tolerance scales with the smaller value: 0.5 and 0.500004 give 0.4 <= 0.5 and are equal,
    // while 0.5 and 0.50001 give about 1.0 and differ. Zero equals nothing but zero, so a load
    // that leaves or reaches 0 counts as a change.
    return std::fabs(a - b) * 100000.0f <= std::min(std::fabs(a), std::fabs(b));
}

cKXDriveHost* DriveHost()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    // The cast also gives null when the destination has no recipient or one of another type.
    return system ? dynamic_cast<cKXDriveHost*>(system->GetRecipient(DEST_KXUDRIVE_HOST)) : nullptr;
}

bool DriveHostKey()
{
    const cKXDriveHost* host = DriveHost();
    return host && host->IsUSBKeyPresent();
}

} // namespace UsbReport
