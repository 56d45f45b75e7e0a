// Message pools: which pool serves a size, exhaustion, last-in-first-out reuse.
#include "CMNetMessagePool.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

// Drives the message pools through taking and returning entries. A request is served by the
// smallest pool whose capacity fits it, and by that one alone: when it is empty the caller gets
// null, even if a larger pool has entries left. Within a pool the entry returned last is handed
// out first. Each test builds its own pools, so none depends on what another has taken.
TEST(MessagePool, SizeChoosesTheSmallestFittingPool)
{
    struct Case {
        ULONG size;
        int pool; // -1: refused
    };
    const Case cases[] = {{0, 0}, {16, 0}, {17, 1}, {1580, 1}, {1581, 2}, {131100, 2}, {131101, -1}};
    cCMNetMessagePool pools;
    for (const Case& c : cases) {
        // A new capture for each case, so that the exact comparison sees only this request's line.
        LogCapture log;
        sCMNetMessageList* entry = pools.GetCMNetMessageList(c.size);
        if (c.pool < 0) {
            EXPECT_EQ(entry, nullptr) << c.size;
            EXPECT_EQ(log.Texts(), QStringList{QString("Message too big for pools %1").arg(c.size)});
            continue;
        }
        ASSERT_NE(entry, nullptr) << c.size;
        EXPECT_EQ(entry->mPool->GetIndex(), c.pool) << c.size;
        EXPECT_EQ(entry->mMessage.GetCapacity(), cCMNetMessagePool::kCapacities[c.pool]);
        pools.ReturnMessage(entry);
    }
}

TEST(MessagePool, ExhaustedSmallPoolDoesNotSpillIntoTheNext)
{
    cCMNetMessagePool pools;
    std::vector<sCMNetMessageList*> taken;
    for (int i = 0; i < 2048; ++i) {
        taken.push_back(pools.GetCMNetMessageList(16));
        ASSERT_NE(taken.back(), nullptr) << i;
    }
    // With all 2048 small entries out, sizes 16 and 1 both fail, while 17 still succeeds because
    // it belongs to the next pool.
    EXPECT_EQ(pools.GetCMNetMessageList(16), nullptr);
    EXPECT_EQ(pools.GetCMNetMessageList(1), nullptr);
    sCMNetMessageList* medium = pools.GetCMNetMessageList(17);
    EXPECT_NE(medium, nullptr);
    pools.ReturnMessage(medium);
    for (auto* entry : taken)
        pools.ReturnMessage(entry);
    EXPECT_NE(pools.GetCMNetMessageList(16), nullptr);
}

TEST(MessagePool, FreshPoolHandsOutItsLastEntryAndReturnedEntryComesBackFirst)
{
    cCMNetMessagePool pools;
    sCMNetMessageList* first = pools.GetCMNetMessageList(100);
    sCMNetMessageList* second = pools.GetCMNetMessageList(100);
    ASSERT_NE(first, nullptr);
    // Comparing addresses works because a pool's entries are neighbours in one array.
    EXPECT_EQ(second + 1, first); // highest index first, then downwards
    pools.ReturnMessage(first);
    EXPECT_EQ(pools.GetCMNetMessageList(100), first);
}

TEST(MessagePool, EntriesKeepTheirOwnBytesAndOneThatGrowsMovesOut)
{
    auto pools = std::make_unique<cCMNetMessagePool>();
    sCMNetMessageList* first = pools->GetCMNetMessageList(1580);
    sCMNetMessageList* second = pools->GetCMNetMessageList(1580);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    const std::vector<UBYTE> full(1580, 0xA5);
    first->mMessage = cCMNetMessage(full.data(), 1580, 8);
    // The temporary vector is gone after this statement, so the entry must hold a copy of the
    // bytes.
    second->mMessage = cCMNetMessage(std::vector<UBYTE>(1580, 0x5A).data(), 1580, 8);
    EXPECT_EQ(first->mMessage.GetCapacity(), 1580u); // copied in place, no growth
    // Read only after the second entry was filled: an overlap between the two blocks would show up
    // here as 0x5A.
    EXPECT_EQ(std::vector<UBYTE>(first->mMessage.GetData(), first->mMessage.GetData() + 1580), full);

    // Beyond its capacity an entry takes bytes of its own; the pool's block outlives it safely.
    first->mMessage.SetLength(4000);
    EXPECT_EQ(first->mMessage.GetCapacity(), 4000u);
    // Writes the full new length, far past the 1580 bytes of the pool's block, so the entry must
    // really have moved; the neighbour's last byte is then checked.
    std::memset(first->mMessage.GetData(), 0x11, 4000);
    EXPECT_EQ(second->mMessage.At(1579), 0x5A);
    pools->ReturnMessage(first);
    pools->ReturnMessage(second);
    // Destroys the pools inside the test body, after an entry that had outgrown its block was
    // returned.
    pools.reset();
}
