// Protocol message: exact growth, no shrink, copies.
#include "CMNetMessage.h"

#include <gtest/gtest.h>

#include <cstring>

TEST(CMNetMessage, SetLengthGrowsExactlyAndNeverShrinks)
{
    cCMNetMessage message;
    EXPECT_EQ(message.SetLength(0), 0u);
    EXPECT_EQ(message.GetData(), nullptr);
    EXPECT_EQ(message.GetCapacity(), 0u);

    message.SetLength(100);
    EXPECT_EQ(message.GetCapacity(), 100u);
    UBYTE* payload = message.GetData();

    message.SetLength(10);
    EXPECT_EQ(message.GetLength(), 10u);
    EXPECT_EQ(message.GetCapacity(), 100u);
    EXPECT_EQ(message.GetData(), payload);

    message.SetLength(101);
    EXPECT_EQ(message.GetCapacity(), 101u);
}

TEST(CMNetMessage, CopyTakesTypeFrameReservedAndBytes)
{
    const UBYTE bytes[5] = {1, 2, 3, 4, 5};
    cCMNetMessage original(bytes, 5, 14, true);
    original.SetReserved(77);

    cCMNetMessage copy(original);
    cCMNetMessage assigned(2, 8);
    assigned = original;
    for (const cCMNetMessage* m : {&copy, &assigned}) {
        EXPECT_EQ(m->mType, 14);
        EXPECT_TRUE(m->IsLongFrame());
        EXPECT_EQ(m->GetReserved(), 77u);
        ASSERT_EQ(m->GetLength(), 5u);
        EXPECT_EQ(std::memcmp(m->GetData(), bytes, 5), 0);
        EXPECT_NE(m->GetData(), original.GetData());
    }
}

TEST(CMNetMessage, AssignmentIntoLargerMessageKeepsItsPayload)
{
    cCMNetMessage pooled(1580, 0);
    UBYTE* payload = pooled.GetData();
    const UBYTE bytes[7] = {0, 7, 12, 1, 2, 3, 4};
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
    EXPECT_EQ(message[0] | message[1] | message[2], 0);
}
