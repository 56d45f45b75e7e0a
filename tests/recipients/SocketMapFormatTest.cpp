// The socket-map wire fillers: empty entries and the offline sync reply.
#include "SocketMapFormat.h"
#include "CMNetMessage.h"
#include "MessageTypes.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace SocketMapWire;

// Builds the word from four bytes, lowest first, so the result does not depend on host byte order
// or on the alignment of the pointer. Bytes 37 02 00 00 (hex) read as 0x0237.
uint32_t U32(const UBYTE* at)
{
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}

// Checks one port's 4,096 bytes against the empty form.
void ExpectEmptyPort(const UBYTE* maps, const char* port)
{
    // The 128 source entries of 20 bytes come first and take 2,560 bytes; the 128 sinks of 12
    // bytes take the other 1,536. A failed ASSERT leaves only this helper, so the caller still
    // goes on to the next port.
    for (uint32_t i = 0; i < kMapSize; ++i) {
        const UBYTE* source = maps + i * kSourceEntrySize;
        ASSERT_EQ(source[0], 0x37) << port << " source " << i;
        ASSERT_EQ(source[1], 0x02) << port << " source " << i;
        // Values joined by OR are zero only when each of them is zero.
        ASSERT_EQ(source[2] | source[3], 0) << port << " source " << i;
        ASSERT_EQ(U32(source + 4), i) << port << " source " << i;
        ASSERT_EQ(U32(source + 8) | U32(source + 12) | U32(source + 16), 0u) << port << " source " << i;
        const UBYTE* sink = maps + kSourceMapBytes + i * kSinkEntrySize;
        ASSERT_EQ(U32(sink), 3u) << port << " sink " << i;
        ASSERT_EQ(U32(sink + 4), i) << port << " sink " << i;
        ASSERT_EQ(U32(sink + 8), 0u) << port << " sink " << i;
    }
}

} // namespace

TEST(SocketMapFormat, DefaultSyncReplyDescribesTwoFullPorts)
{
    for (UBYTE flag : {UBYTE(0), UBYTE(1)}) {
        // Starting as another message type proves that the filler sets the type itself.
        cCMNetMessage reply(16, MV_MT_PARAM);
        reply.Put(2, 0xEE); // stale content must not survive
        FillDefaultSocketMapMessage(reply, flag);
        // This must stop the test on failure, because the reads below reach far into the payload.
        ASSERT_EQ(reply.GetLength(), kSyncLength);
        EXPECT_EQ(reply.mType, MV_MT_SOCKET_MAPPER_SYNC_REPLY);
        EXPECT_TRUE(reply.IsLongFrame());
        const UBYTE* payload = reply.GetData();
        EXPECT_EQ(payload[0], 2);
        EXPECT_EQ(payload[1], flag);
        EXPECT_EQ(payload[2] | payload[3], 0);
        // The second port's four header bytes follow the first port's maps: 4 + 4096 = 4100, so
        // its own maps start at 4104.
        EXPECT_EQ(payload[4100], 1);
        EXPECT_EQ(payload[4101], 0);
        EXPECT_EQ(payload[4102], 2);
        EXPECT_EQ(payload[4103], flag);
        ExpectEmptyPort(payload + 4, "Zline");
        ExpectEmptyPort(payload + 4104, "I/O");
    }
}

TEST(SocketMapFormat, EmptyFillersWriteOnlyWholeEntries)
{
    // 47 bytes hold two whole entries; the seven left over must keep their 0xAA.
    std::vector<UBYTE> sources(2 * kSourceEntrySize + 7, 0xAA);
    FillEmptySourceMap(sources.data(), uint32_t(sources.size()));
    EXPECT_EQ(U32(&sources[kSourceEntrySize + 4]), 1u);
    EXPECT_EQ(sources[kSourceEntrySize], 0x37);
    for (size_t i = 2 * kSourceEntrySize; i < sources.size(); ++i)
        EXPECT_EQ(sources[i], 0xAA) << i;

    // Again 47 bytes, now three sinks of 12 and a rest of 11, one byte short of a fourth.
    std::vector<UBYTE> sinks(3 * kSinkEntrySize + 11, 0xAA);
    FillEmptySocketFlags(sinks.data(), uint32_t(sinks.size()));
    EXPECT_EQ(U32(&sinks[2 * kSinkEntrySize]), 3u);
    EXPECT_EQ(U32(&sinks[2 * kSinkEntrySize + 4]), 2u);
    EXPECT_EQ(U32(&sinks[2 * kSinkEntrySize + 8]), 0u);
    for (size_t i = 3 * kSinkEntrySize; i < sinks.size(); ++i)
        EXPECT_EQ(sinks[i], 0xAA) << i;
}
