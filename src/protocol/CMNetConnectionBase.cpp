// Wire framing: the byte-driven receive state machine, the pattern watch and frame encoding.
#include "CMNetConnectionBase.h"

#include "ConsoleLog.h"
#include "FrameFormat.h"
#include "ProtocolUnits.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>

namespace {

// Shared by every receiver without a lock: it only decides whether a diagnostic line is written.
std::atomic<uint32_t> gPatternPosition{0};

// Stores the length low byte first, the order in which ReceiveHeader puts it back together: 1580
// (0x062C) goes out as 2C 06 00 00. The caller provides room for four bytes.
void PutLength(UBYTE* out, uint32_t length)
{
    out[0] = static_cast<UBYTE>(length);
    out[1] = static_cast<UBYTE>(length >> 8);
    out[2] = static_cast<UBYTE>(length >> 16);
    out[3] = static_cast<UBYTE>(length >> 24);
}

// The bytes start uninitialised, so an encoder has to write each of the size bytes before it
// returns the frame.
sCMNetFrame MakeFrame(uint64_t size)
{
    sCMNetFrame frame;
    frame.mData = std::make_unique_for_overwrite<UBYTE[]>(size);
    frame.mSize = size;
    return frame;
}

} // namespace

cCMNetConnectionBase::cCMNetConnectionBase()
{
    // Growing once and then setting the length to 0 keeps the buffer, since SetLength never
    // shrinks. Payloads up to kReceiveCapacity are then received without a further allocation.
    mMessage.SetLength(FrameFormat::kReceiveCapacity);
    mMessage.SetLength(0);
}

// State, position and expected length live in members, so a frame may be split at any byte between
// calls. Handlers run synchronously in here; when one throws, the rest of this buffer is not
// processed.
void cCMNetConnectionBase::DataReceived(const UBYTE* data, ULONG length)
{
    if (!data)
        return;
    ULONG i = 0;
    while (i < length) {
        if (mReceiveState == CMNET_MESSAGE_BEING_RXED || mReceiveState == CMNET_UNKNOWN_MESSAGE_BEING_RXED) {
            // Payload bytes are counted, never taken as start bytes; a known frame's go straight into the
            // message, an unknown frame's are skipped in bulk.
            const bool known = mReceiveState == CMNET_MESSAGE_BEING_RXED;
            // Takes whichever is smaller, the bytes at hand or the bytes still missing. With 4 of
            // 10 payload bytes held and 20 arriving, it takes 6, and the other 14 are read as what
            // follows the frame. Empty payloads never enter these two states, so at least one byte
            // is taken and the loop advances.
            const uint32_t take = static_cast<uint32_t>(std::min<ULONG>(length - i, mExpectedLength - mPosition));
            if (known)
                std::memcpy(mMessage.GetData() + mPosition, data + i, take);
            for (uint32_t k = 0; k < take; ++k)
                CheckPattern(data[i + k]);
            mPosition += take;
            i += take;
            // Still short means that the input is used up; the state stays as it is for the next
            // call.
            if (mPosition < mExpectedLength)
                continue;
            if (known)
                CompleteFrame();
            else
                mReceiveState = CMNET_NO_MESSAGE_BEING_RXED;
            continue;
        }
        const UBYTE byte = data[i++];
        CheckPattern(byte);
        switch (mReceiveState) {
        case CMNET_NO_MESSAGE_BEING_RXED:
            ReceiveIdle(byte);
            break;
        case CMNET_HEADER_BEING_RXED:
            ReceiveHeader(byte);
            break;
        case CMNET_MESSAGE_BEING_RXED:
        case CMNET_UNKNOWN_MESSAGE_BEING_RXED:
            break;
        }
    }
}

// The start byte settles the frame form. A short frame has a fixed type and length, so its payload
// follows at once; a long frame first needs its type and length from ReceiveHeader.
void cCMNetConnectionBase::ReceiveIdle(UBYTE byte)
{
    const bool start = byte == FrameFormat::kShortFrameStart || byte == FrameFormat::kLongFrameStart;
    if (!start) {
        // A run of stray bytes is reported once, when the next frame is found.
        if (mStrayBytes++ == 0)
            mFirstStrayByte = byte;
        return;
    }
    if (mStrayBytes != 0) {
        LOG_ERROR("CMNET_NO_MESSAGE_BEING_RXED - %u unexpected bytes skipped, first:0x%02X", mStrayBytes,
                  mFirstStrayByte);
        mStrayBytes = 0;
    }
    if (byte == FrameFormat::kShortFrameStart) {
        mExpectedLength = FrameFormat::kShortPayloadLength;
        mMessage.mType = FrameFormat::kShortFrameType;
        mMessage.SetLongFrame(false);
        StartPayload();
    } else {
        // Must be zero before the header arrives, because ReceiveHeader ORs the length bytes into
        // it.
        mExpectedLength = 0;
        mPosition = 0;
        mMessage.SetLongFrame(true);
        mReceiveState = CMNET_HEADER_BEING_RXED;
    }
}

void cCMNetConnectionBase::ReceiveHeader(UBYTE byte)
{
    // During the header mPosition counts the bytes after the start byte: 0 is the type, 1 to 4 are
    // the length.
    if (mPosition == 0) {
        mMessage.mType = GetCurrentUnit()->MapTypeFromWire(byte);
        mPosition = 1;
        return;
    }
    // Position 1 shifts by 0 and position 4 by 24, so 2C 06 00 00 yields 0x062C, which is 1580.
    // The header is complete when the position reaches 5.
    mExpectedLength |= static_cast<uint32_t>(byte) << (8 * (mPosition - 1));
    if (++mPosition < 5)
        return;

    mPosition = 0;
    if (mExpectedLength > FrameFormat::kMaxFrameLength) {
        // Whatever its type, no console sends this: sizing the message would allocate whatever the header
        // says, and skipping it would swallow every later frame.
        mReceiveState = CMNET_NO_MESSAGE_BEING_RXED;
        LOG_ERROR("CMNET_HEADER_BEING_RXED - Length:%u above limit:%u Type:%d", mExpectedLength,
                  FrameFormat::kMaxFrameLength, mMessage.mType);
        throw FrameLengthException();
    }
    if (mMessage.mType > FrameFormat::kHighestKnownType) {
        LOG_ERROR("Unknown MsgType:%d - %u bytes skipped", mMessage.mType, mExpectedLength);
        // An unknown frame without payload is already complete, so there is nothing to skip.
        mReceiveState = mExpectedLength == 0 ? CMNET_NO_MESSAGE_BEING_RXED : CMNET_UNKNOWN_MESSAGE_BEING_RXED;
        return;
    }
    StartPayload();
}

void cCMNetConnectionBase::StartPayload()
{
    mPosition = 0;
    mReceiveState = CMNET_NO_MESSAGE_BEING_RXED; // stays idle if sizing throws
    mMessage.SetLength(mExpectedLength);
    // An empty payload is delivered here, as no further byte belongs to the frame and the payload
    // branch of DataReceived would only run once more input came.
    if (mExpectedLength == 0)
        CompleteFrame();
    else
        mReceiveState = CMNET_MESSAGE_BEING_RXED;
}

void cCMNetConnectionBase::CompleteFrame()
{
    // The state has to be reset on a throw too. Otherwise the position would still equal the
    // expected length, and the next bytes to arrive would deliver the same message a second time.
    try {
        MessageReceived(mMessage);
    } catch (...) {
        mReceiveState = CMNET_NO_MESSAGE_BEING_RXED;
        throw;
    }
    mReceiveState = CMNET_NO_MESSAGE_BEING_RXED;
}

void cCMNetConnectionBase::CheckPattern(UBYTE byte)
{
    using FrameFormat::kCrashPattern;
    // Only 0 or a value below the pattern size is ever stored, so the index stays in range even
    // when several receivers interleave their loads and stores.
    const uint32_t position = gPatternPosition.load(std::memory_order_relaxed);
    if (byte != kCrashPattern[position]) {
        if (position != 0)
            gPatternPosition.store(0, std::memory_order_relaxed);
        return;
    }
    if (position + 1 < kCrashPattern.size()) {
        gPatternPosition.store(position + 1, std::memory_order_relaxed);
        return;
    }
    gPatternPosition.store(0, std::memory_order_relaxed);
    // Each byte prints as at most two hex digits and a comma, hence three characters per byte plus
    // the terminator.
    char text[kCrashPattern.size() * 3 + 1] = {};
    int used = 0;
    for (UBYTE value : kCrashPattern)
        used += std::snprintf(text + used, sizeof(text) - used, "%X,", value);
    LOG_ERROR("%s Crash Pattern Found: %s", "CheckPattern", text);
}

// The short form carries neither type nor length. DataReceived supplies both from FrameFormat
// constants, so that form suits only a message of exactly that type and length.
sCMNetFrame cCMNetConnectionBase::EncodeMessage(const cCMNetMessage& message)
{
    const uint32_t length = message.GetLength();
    if (!message.IsLongFrame()) {
        // Widened before adding, because a 32-bit sum would wrap to 0 for a length of 4294967295.
        sCMNetFrame frame = MakeFrame(uint64_t(length) + 1);
        frame.mData[0] = FrameFormat::kShortFrameStart;
        if (length)
            std::memcpy(&frame.mData[1], message.GetData(), length);
        return frame;
    }
    sCMNetFrame frame = MakeFrame(uint64_t(length) + FrameFormat::kLongHeaderLength);
    frame.mData[0] = FrameFormat::kLongFrameStart;
    frame.mData[FrameFormat::kLongTypeOffset] = GetCurrentUnit()->MapTypeToWire(message.mType);
    PutLength(&frame.mData[FrameFormat::kLongLengthOffset], length);
    if (length)
        std::memcpy(&frame.mData[FrameFormat::kLongHeaderLength], message.GetData(), length);
    return frame;
}

// Unlike EncodeMessage, this does not map the type through the protocol unit, so the caller
// supplies the wire value. A count of 5 means one type byte and a payload of 4, and 4 is the
// length written to the header.
sCMNetFrame cCMNetConnectionBase::EncodeRawMessage(const UBYTE* buffer, int count)
{
    if (!buffer || count < 1)
        return {};
    const uint32_t payload = static_cast<uint32_t>(count - 1);
    // The count already includes the type byte, so the raw header length is added here and not the
    // long one.
    sCMNetFrame frame = MakeFrame(uint64_t(count) + FrameFormat::kRawHeaderLength);
    frame.mData[0] = FrameFormat::kLongFrameStart;
    frame.mData[FrameFormat::kLongTypeOffset] = buffer[0];
    PutLength(&frame.mData[FrameFormat::kLongLengthOffset], payload);
    if (payload)
        std::memcpy(&frame.mData[FrameFormat::kLongHeaderLength], buffer + 1, payload);
    return frame;
}
