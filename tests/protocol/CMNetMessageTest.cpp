// Protocol message: exact growth, no shrink, copies, and reads and writes that stop at the length.
#include "CMNetMessage.h"

#include "LogCapture.h"
#include "MessageTypes.h"

#include <gtest/gtest.h>

#include <cstring>

// Builds messages directly, with no system or thread behind them, and compares payload pointer,
// length and capacity to show when a buffer is reused. Later tests make the allocation longer than
// the message and read or write around that boundary. An access past the length changes nothing,
// answers 0 or null, marks the message as refused and logs one line, which LogCapture collects.
TEST(CMNetMessage, SetLengthGrowsExactlyAndNeverShrinks)
{
    cCMNetMessage message;
    EXPECT_EQ(message.SetLength(0), 0u);
    EXPECT_EQ(message.GetData(), nullptr);
    EXPECT_EQ(message.GetCapacity(), 0u);

    message.SetLength(100);
    EXPECT_EQ(message.GetCapacity(), 100u);
    UBYTE* payload = message.GetData();

    // Shrinking only moves the length: the 100 bytes stay allocated at the same address, so
    // growing back within them needs no new buffer.
    message.SetLength(10);
    EXPECT_EQ(message.GetLength(), 10u);
    EXPECT_EQ(message.GetCapacity(), 100u);
    EXPECT_EQ(message.GetData(), payload);

    // One byte more than the capacity forces growth, and the result is exactly 101, with no
    // rounding up or spare room.
    message.SetLength(101);
    EXPECT_EQ(message.GetCapacity(), 101u);
}

TEST(CMNetMessage, CopyTakesTypeFrameReservedAndBytes)
{
    const UBYTE bytes[5] = {1, 2, 3, 4, 5};
    cCMNetMessage original(bytes, 5, 14, true);
    original.SetReserved(77);

    cCMNetMessage copy(original);
    // The target starts with another type and only 2 bytes, so the assignment has to replace the
    // type and grow the buffer to 5.
    cCMNetMessage assigned(2, 8);
    assigned = original;
    for (const cCMNetMessage* m : {&copy, &assigned}) {
        EXPECT_EQ(m->mType, 14);
        EXPECT_TRUE(m->IsLongFrame());
        EXPECT_EQ(m->GetReserved(), 77u);
        ASSERT_EQ(m->GetLength(), 5u);
        EXPECT_EQ(std::memcmp(m->GetData(), bytes, 5), 0);
        // Each copy must own its bytes; a shared buffer would let a write to one message show up
        // in the other.
        EXPECT_NE(m->GetData(), original.GetData());
    }
}

TEST(CMNetMessage, AssignmentIntoLargerMessageKeepsItsPayload)
{
    cCMNetMessage pooled(1580, 0);
    UBYTE* payload = pooled.GetData();
    const UBYTE bytes[7] = {0, 7, 12, 1, 2, 3, 4};
    // The right side is a temporary with a 7-byte buffer. Taking over that buffer would be cheaper
    // but would lose the 1580 bytes, so the assignment has to copy into the existing payload.
    pooled = cCMNetMessage(bytes, 7, 8);
    EXPECT_EQ(pooled.GetData(), payload);
    EXPECT_EQ(pooled.GetCapacity(), 1580u);
    EXPECT_EQ(pooled.GetLength(), 7u);
}

TEST(CMNetMessage, ClearZeroesAndKeepsLength)
{
    const UBYTE bytes[3] = {9, 9, 9};
    cCMNetMessage message(bytes, 3, 8);
    message.Clear();
    EXPECT_EQ(message.GetLength(), 3u);
    EXPECT_EQ(message.At(0) | message.At(1) | message.At(2), 0);
}

namespace {

enum class eRead { Byte, Word16, Word32, Bytes };

struct sBoundedRead {
    const char* name;
    eRead read;
    uint32_t at;
    uint32_t count; // of Bytes
    bool refused;
};

// The value a read answers, as 64 bits; a refused Bytes answers -1.
int64_t Read(const cCMNetMessage& message, const sBoundedRead& c)
{
    switch (c.read) {
    case eRead::Byte:
        return message.At(c.at);
    case eRead::Word16:
        return message.Word16At(c.at);
    case eRead::Word32:
        return message.Word32At(c.at);
    case eRead::Bytes: {
        const UBYTE* bytes = message.BytesAt(c.at, c.count);
        // The block is answered as its offset from the payload start, which is never negative, so
        // -1 can only mean refused. An empty block at the length answers 9.
        return bytes ? bytes - message.GetData() : -1;
    }
    }
    return 0;
}

} // namespace

// A parameter message of destination 19, parameter 23, cut to 9 of its 16 bytes: the bytes beyond the
// length are still allocated and hold data, which a read must never reach.
TEST(CMNetMessage, AReadPastTheLengthIsRefusedOnceLoggedAndAnswersNothing)
{
    // The two wrapping rows catch a bounds check that adds in 32 bits: 0xFFFFFFFE + 4 becomes 2,
    // and 2 + 0xFFFFFFFF becomes 1, both of which look as if they lie within 9 bytes.
    static constexpr sBoundedRead kCases[] = {
        {"last byte", eRead::Byte, 8, 0, false},
        {"byte at the length", eRead::Byte, 9, 0, true},
        {"byte far past", eRead::Byte, 0xFFFFFFFF, 0, true},
        {"word ending at the length", eRead::Word16, 7, 0, false},
        {"word across the end", eRead::Word16, 8, 0, true},
        {"long word ending at the length", eRead::Word32, 5, 0, false},
        {"long word across the end", eRead::Word32, 6, 0, true},
        {"long word at a wrapping offset", eRead::Word32, 0xFFFFFFFE, 0, true},
        {"block up to the length", eRead::Bytes, 7, 2, false},
        {"empty block at the length", eRead::Bytes, 9, 0, false},
        {"block one past", eRead::Bytes, 7, 3, true},
        {"block whose end wraps", eRead::Bytes, 2, 0xFFFFFFFF, true},
    };
    for (const sBoundedRead& c : kCases) {
        SCOPED_TRACE(c.name);
        // Each row needs a fresh message because a refusal sticks and would silence the next log
        // line. The 0xAA filler is not zero, so a read that strayed past the length would show in
        // its value.
        UBYTE bytes[16] = {19, 19, 23, 1, 2, 3, 4, 5, 6, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA};
        cCMNetMessage message(bytes, sizeof bytes, MV_MT_PARAM);
        message.SetLength(9);
        LogCapture log;
        const int64_t value = Read(message, c);
        EXPECT_EQ(message.IsRefused(), c.refused);
        if (!c.refused) {
            EXPECT_TRUE(log.Texts().isEmpty());
            continue;
        }
        EXPECT_EQ(value, c.read == eRead::Bytes ? -1 : 0) << "a refused read answers nothing of the bytes";
        // A second refusal of the same message says nothing more.
        Read(message, c);
        // The destination and parameter in the text come from payload bytes 1 and 2. An exact list
        // comparison also proves that the second read added no line.
        EXPECT_EQ(log.Texts(),
                  QStringList{QStringLiteral(
                                  "Message dropped: destination 19 parameter 23, a read of %1 bytes at %2 is past its "
                                  "end (9 bytes)")
                                  .arg(c.read == eRead::Byte     ? 1
                                       : c.read == eRead::Word16 ? 2
                                       : c.read == eRead::Word32 ? 4
                                                                 : c.count)
                                  .arg(c.at)});
    }
}

TEST(CMNetMessage, AWritePastTheLengthIsRefusedAndARefusalEndsWithNewContents)
{
    UBYTE bytes[8] = {0, 45, 8, 0, 0, 0, 0, 0x77};
    cCMNetMessage message(bytes, sizeof bytes, MV_MT_PARAM);
    // Cutting the length to 7 leaves 0x77 allocated just behind the end, where a stray write would
    // overwrite it.
    message.SetLength(7);
    LogCapture log;
    message.Put(6, 0x11);
    message.Put(7, 0x22);
    EXPECT_EQ(message.GetData()[6], 0x11);
    EXPECT_EQ(message.GetData()[7], 0x77) << "nothing is written past the length";
    EXPECT_TRUE(message.IsRefused());
    EXPECT_EQ(log.Texts(),
              QStringList{QStringLiteral(
                  "Message dropped: destination 45 parameter 8, a write of 1 bytes at 7 is past its end (7 "
                  "bytes)")});

    const cCMNetMessage copy(message);
    EXPECT_FALSE(copy.IsRefused()) << "a copy is a message of its own";
    message.SetLength(8);
    EXPECT_FALSE(message.IsRefused()) << "new contents are read afresh";

    // A message of another type is named by its type.
    cCMNetMessage meter(4, MV_MT_METER_A);
    // The earlier refusal left its line in the capture; without clearing it the exact comparison
    // below would find two.
    log.Clear();
    EXPECT_EQ(meter.At(4), 0);
    EXPECT_EQ(log.Texts(),
              QStringList{QStringLiteral("Message dropped: type 6, a read of 1 bytes at 4 is past its end (4 bytes)")});
}
