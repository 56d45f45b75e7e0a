// Wire framing: any split of a stream gives the same messages, bad input is logged and survived,
// and encoding gives the exact frame bytes.
#include "CMNetConnectionBase.h"
#include "FrameFormat.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <QStringList>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

// What a received message looked like at delivery.
struct Received {
    UBYTE type;
    bool longFrame;
    Bytes payload;
    bool operator==(const Received&) const = default;
};

// Lets a failed comparison print the message readably. Payload bytes are written in hex, and the
// stream is set back to decimal after each one so that later numbers are not affected.
std::ostream& operator<<(std::ostream& out, const Received& r)
{
    out << "type " << int(r.type) << (r.longFrame ? " long" : " short") << " [";
    for (UBYTE b : r.payload)
        out << ' ' << std::hex << int(b) << std::dec;
    return out << " ]";
}

// Stands in for a real connection: Feed pushes bytes into the decoder, which calls MessageReceived
// for each finished message. The payload is copied there because the receive buffer is reused by
// later frames.
class RecordingReceiver : public cCMNetConnectionBase
{
public:
    void MessageReceived(cCMNetMessage& message) override
    {
        mReceived.push_back(
            {message.mType, message.IsLongFrame(), Bytes(message.GetData(), message.GetData() + message.GetLength())});
    }
    void SendMessage(cCMNetMessage&) override {}

    void Feed(const Bytes& bytes) { DataReceived(bytes.data(), bytes.size()); }

    std::vector<Received> mReceived;
};

Bytes Concat(std::initializer_list<Bytes> parts)
{
    Bytes all;
    for (const Bytes& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

// Builds the expected bytes without the encoder under test: start byte, type, then the length in
// four bytes, lowest first.
Bytes LongFrame(UBYTE type, const Bytes& payload)
{
    const auto n = static_cast<uint32_t>(payload.size());
    return Concat({{0x7F, type, UBYTE(n), UBYTE(n >> 8), UBYTE(n >> 16), UBYTE(n >> 24)}, payload});
}

Bytes FrameBytes(const sCMNetFrame& frame)
{
    // A frame without data becomes an empty vector, so no range is formed from a null pointer.
    return frame.mData ? Bytes(frame.mData.get(), frame.mData.get() + frame.mSize) : Bytes();
}

const Bytes kParam = {0x0F, 0x0F, 0x0D, 0x05, 0x00, 0x02, 0x00};
// A short frame has neither type nor length, just 0xF7 and seven parameter bytes. The tests expect
// it to arrive as type 8.
const Bytes kShortFrame = Concat({{0xF7}, kParam});

} // namespace

TEST(Framing, AnySplitOfAFrameGivesTheSameSingleMessage)
{
    struct Case {
        const char* name;
        Bytes frame;
        Received expected;
    };
    // Payload bytes that look like start bytes must be counted as payload.
    const Bytes payload = {0x7F, 0xF7, 0x00, 0x41, 0x7F};
    const Case cases[] = {
        {"long with payload", LongFrame(3, payload), {3, true, payload}},
        {"long parameter message", LongFrame(8, kParam), {8, true, kParam}},
        {"empty long", LongFrame(5, {}), {5, true, {}}},
        {"short", kShortFrame, {8, false, kParam}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared outside the split loop, so the final check for an empty log covers the split
        // runs as well as the byte-by-byte run.
        LogCapture log;
        // Both ends are included: at split 0 the first call gets no bytes, and at the full size
        // the second gets none. An empty call must change nothing. The 8-byte short frame is thus
        // tried with nine splits.
        for (std::size_t split = 0; split <= c.frame.size(); ++split) {
            RecordingReceiver receiver;
            receiver.Feed(Bytes(c.frame.begin(), c.frame.begin() + split));
            receiver.Feed(Bytes(c.frame.begin() + split, c.frame.end()));
            ASSERT_EQ(receiver.mReceived.size(), 1u) << "split at " << split;
            EXPECT_EQ(receiver.mReceived[0], c.expected) << "split at " << split;
        }
        // Byte by byte: nothing until the last byte, then the message at once.
        RecordingReceiver receiver;
        for (std::size_t i = 0; i < c.frame.size(); ++i) {
            EXPECT_TRUE(receiver.mReceived.empty()) << "after byte " << i;
            receiver.Feed({c.frame[i]});
        }
        ASSERT_EQ(receiver.mReceived.size(), 1u);
        EXPECT_EQ(receiver.GetReceiveState(), cCMNetConnectionBase::CMNET_NO_MESSAGE_BEING_RXED);
        EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
    }
}

TEST(Framing, SeveralFramesInOneCallArriveInOrder)
{
    RecordingReceiver receiver;
    // Type 128 is still delivered, whereas type 129 is skipped as unknown in the bad-input cases,
    // so together they fix the border between the two.
    receiver.Feed(Concat({kShortFrame, LongFrame(3, {1, 2, 3}), LongFrame(5, {}), LongFrame(128, {9}), kShortFrame}));
    const std::vector<Received> expected = {
        {8, false, kParam}, {3, true, {1, 2, 3}}, {5, true, {}}, {128, true, {9}}, {8, false, kParam}};
    EXPECT_EQ(receiver.mReceived, expected);
}

TEST(Framing, BadInputIsLoggedAndTheFollowingFrameArrivesWhole)
{
    struct Case {
        const char* name;
        Bytes input;
        QStringList logs;
        std::vector<Received> received;
    };
    const Bytes strayRun(64 * 1024, 0x41);
    // The crash pattern is 0x02, six zeros and 0x0C; finding it is logged, but the message is
    // delivered all the same. In the last case the second 0x02 breaks the match begun by the first
    // and is not tried as a new start, so the whole pattern from the second byte on stays
    // unlogged.
    const Case cases[] = {
        {"stray byte",
         Concat({{0x41}, kShortFrame}),
         {"CMNET_NO_MESSAGE_BEING_RXED - 1 unexpected bytes skipped, first:0x41"},
         {{8, false, kParam}}},
        {"64 KiB of stray bytes: one line",
         Concat({strayRun, kShortFrame}),
         {"CMNET_NO_MESSAGE_BEING_RXED - 65536 unexpected bytes skipped, first:0x41"},
         {{8, false, kParam}}},
        {"unknown type skipped by count in one line, start bytes inside",
         Concat({LongFrame(0x81, {0xF7, 0x7F, 0x00}), kShortFrame}),
         {"Unknown MsgType:129 - 3 bytes skipped"},
         {{8, false, kParam}}},
        {"unknown type without payload",
         Concat({LongFrame(0xFF, {}), LongFrame(4, {7})}),
         {"Unknown MsgType:255 - 0 bytes skipped"},
         {{4, true, {7}}}},
        {"unknown type at the limit",
         Concat({LongFrame(0x81, Bytes(FrameFormat::kMaxFrameLength, 0xF7)), kShortFrame}),
         {QStringLiteral("Unknown MsgType:129 - %1 bytes skipped").arg(FrameFormat::kMaxFrameLength)},
         {{8, false, kParam}}},
        {"crash pattern inside a payload",
         Concat({LongFrame(3, {0x02, 0, 0, 0, 0, 0, 0, 0x0C}), kShortFrame}),
         {"CheckPattern Crash Pattern Found: 2,0,0,0,0,0,0,C,"},
         {{3, true, {0x02, 0, 0, 0, 0, 0, 0, 0x0C}}, {8, false, kParam}}},
        {"a mismatching byte does not start the pattern again",
         LongFrame(3, {0x02, 0x02, 0, 0, 0, 0, 0, 0, 0x0C}),
         {},
         {{3, true, {0x02, 0x02, 0, 0, 0, 0, 0, 0, 0x0C}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        RecordingReceiver receiver;
        receiver.Feed(c.input);
        // The complete log is compared, so an extra line fails as much as a missing one.
        EXPECT_EQ(log.Texts(), c.logs);
        EXPECT_EQ(receiver.mReceived, c.received);
    }
}

TEST(Framing, OversizedLengthLeavesThroughTheExceptionWithoutAllocating)
{
    // A type the receiver does not know is held to the same limit: skipping it would swallow the stream.
    const std::pair<UBYTE, uint32_t> headers[] = {
        {3, FrameFormat::kMaxFrameLength + 1}, {3, 0xFFFFFFFFu}, {0xC8, 0xFFFFFFFFu}, {0x81, FrameFormat::kMaxFrameLength + 1}};
    for (auto [type, length] : headers) {
        SCOPED_TRACE(testing::Message() << int(type) << " " << length);
        LogCapture log;
        RecordingReceiver receiver;
        // Remembered so that the later comparison can show that the refused length did not replace
        // the buffer.
        const UBYTE* buffer = receiver.GetReceiveMessage().GetData();
        const Bytes header = {0x7F, type, UBYTE(length), UBYTE(length >> 8), UBYTE(length >> 16), UBYTE(length >> 24)};

        // The header alone must trigger the exception: a mere three bytes follow it, far fewer
        // than the length claims, so the receiver may not wait for the payload before it judges
        // the length.
        EXPECT_THROW(receiver.Feed(Concat({header, {1, 2, 3}})), FrameLengthException);
        EXPECT_EQ(log.Texts(), QStringList{QStringLiteral("CMNET_HEADER_BEING_RXED - Length:%1 above limit:%2 Type:%3")
                                               .arg(length)
                                               .arg(FrameFormat::kMaxFrameLength)
                                               .arg(receiver.GetReceiveMessage().mType)});
        EXPECT_EQ(receiver.GetReceiveMessage().GetCapacity(), FrameFormat::kReceiveCapacity);
        EXPECT_EQ(receiver.GetReceiveMessage().GetData(), buffer);
        EXPECT_TRUE(receiver.mReceived.empty());

        // Whoever keeps feeding finds the receiver idle, not waiting for gigabytes.
        EXPECT_EQ(receiver.GetReceiveState(), cCMNetConnectionBase::CMNET_NO_MESSAGE_BEING_RXED);
        receiver.Feed(kShortFrame);
        EXPECT_EQ(receiver.mReceived, (std::vector<Received>{{8, false, kParam}}));
    }
}

TEST(Framing, FramesUpToThePoolSizeReuseTheBufferAndALargerOneGrowsItOnce)
{
    // Multiplying by 7 repeats after 256 bytes, so the block number i >> 8 is added. Byte 0 is 0
    // and byte 256 is 1793 cut to 8 bits, which is 1; a chunk stored 256 bytes off would therefore
    // show.
    auto payloadOf = [](std::size_t n) {
        Bytes payload(n);
        for (std::size_t i = 0; i < n; ++i)
            payload[i] = UBYTE(i * 7 + (i >> 8));
        return payload;
    };
    // Feeds pieces of 256 bytes, the last one shorter. The frame with 200000 payload bytes is
    // 200006 bytes long and takes 781 full pieces and one of 70, so the buffer has to keep its
    // contents across many calls.
    auto feedInChunks = [](RecordingReceiver& receiver, const Bytes& stream) {
        for (std::size_t at = 0; at < stream.size(); at += 256)
            receiver.DataReceived(stream.data() + at, std::min<std::size_t>(256, stream.size() - at));
    };

    RecordingReceiver receiver;
    const UBYTE* initial = receiver.GetReceiveMessage().GetData();
    EXPECT_EQ(receiver.GetReceiveMessage().GetCapacity(), FrameFormat::kReceiveCapacity);

    // The payload alone fills the capacity exactly; the six header bytes do not count towards it,
    // and the buffer must stay where it was.
    const Bytes poolSized = payloadOf(FrameFormat::kReceiveCapacity);
    feedInChunks(receiver, LongFrame(4, poolSized));
    EXPECT_EQ(receiver.GetReceiveMessage().GetData(), initial);

    const Bytes large = payloadOf(200000);
    feedInChunks(receiver, LongFrame(4, large));
    const UBYTE* grown = receiver.GetReceiveMessage().GetData();
    EXPECT_EQ(receiver.GetReceiveMessage().GetCapacity(), 200000u);

    // Neither the short frame nor the smaller long one may shrink or move the grown buffer, since
    // 150000 bytes fit into 200000.
    feedInChunks(receiver, Concat({kShortFrame, LongFrame(4, payloadOf(150000))}));
    EXPECT_EQ(receiver.GetReceiveMessage().GetData(), grown);
    EXPECT_EQ(receiver.GetReceiveMessage().GetCapacity(), 200000u);

    ASSERT_EQ(receiver.mReceived.size(), 4u);
    EXPECT_EQ(receiver.mReceived[0].payload, poolSized);
    EXPECT_EQ(receiver.mReceived[1].payload, large);
    EXPECT_EQ(receiver.mReceived[2], (Received{8, false, kParam}));
    EXPECT_EQ(receiver.mReceived[3].payload, payloadOf(150000));
}

TEST(Framing, EncodingGivesTheExactFrame)
{
    struct Case {
        const char* name;
        cCMNetMessage message;
        Bytes frame;
    };
    // A length above 255 is needed to see the byte order: 300 is 0x012C and must be written as 2C
    // 01.
    Bytes payload300(300);
    for (std::size_t i = 0; i < payload300.size(); ++i)
        payload300[i] = UBYTE(i);
    // The last constructor argument selects the form. The same seven bytes with type 8 give a
    // 13-byte long frame with true and an 8-byte short frame with false.
    const Case cases[] = {
        {"long parameter message", cCMNetMessage(kParam.data(), 7, 8, true),
         Concat({{0x7F, 0x08, 0x07, 0, 0, 0}, kParam})},
        {"short parameter message", cCMNetMessage(kParam.data(), 7, 8, false), kShortFrame},
        {"empty long", cCMNetMessage(nullptr, 0, 5, true), {0x7F, 0x05, 0, 0, 0, 0}},
        {"length in little-endian order", cCMNetMessage(payload300.data(), 300, 4, true),
         Concat({{0x7F, 0x04, 0x2C, 0x01, 0, 0}, payload300})},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const sCMNetFrame frame = cCMNetConnectionBase::EncodeMessage(c.message);
        EXPECT_EQ(frame.mSize, c.frame.size());
        EXPECT_EQ(FrameBytes(frame), c.frame);
    }

    struct RawCase {
        Bytes buffer;
        Bytes frame;
    };
    // The first byte of a raw buffer is the message type and the rest is payload, so three bytes
    // starting with 0x00 become type 0 with length 2.
    const RawCase raw[] = {
        {{0x05}, {0x7F, 0x05, 0, 0, 0, 0}},                         // keep-alive
        {{0x00, 0x39, 0xC7}, {0x7F, 0x00, 2, 0, 0, 0, 0x39, 0xC7}}, // UDP port announcement
    };
    for (const RawCase& c : raw) {
        const sCMNetFrame frame = cCMNetConnectionBase::EncodeRawMessage(c.buffer.data(), int(c.buffer.size()));
        EXPECT_EQ(frame.mSize, c.frame.size());
        EXPECT_EQ(FrameBytes(frame), c.frame);
    }
    // With a count of zero there is no type byte to read, and the result is a frame of size 0 even
    // though the pointer is valid.
    EXPECT_EQ(cCMNetConnectionBase::EncodeRawMessage(kParam.data(), 0).mSize, 0u);
}

TEST(Framing, ReceivedFramesEncodeBackToTheSameBytes)
{
    // Type 8 appears in both forms, so a received message has to remember whether it came as a
    // short or a long frame to encode back unchanged.
    const Bytes frames[] = {kShortFrame, LongFrame(8, kParam), LongFrame(3, {0x7F, 0xF7, 1}), LongFrame(5, {})};
    for (const Bytes& frame : frames) {
        // Encodes inside the delivery, while the message is still valid.
        struct Echo : RecordingReceiver {
            void MessageReceived(cCMNetMessage& message) override { mFrame = FrameBytes(EncodeMessage(message)); }
            Bytes mFrame;
        } echo;
        echo.Feed(frame);
        EXPECT_EQ(echo.mFrame, frame);
    }
}
