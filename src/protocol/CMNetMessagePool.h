// The three fixed message pools that back the ring, so the receive path never allocates.
#pragma once

#include "CMNetMessage.h"
#include "KXTypes.h"

#include <array>
#include <cstdint>
#include <memory>

class cCMNetMessPool;

// One pool entry.
struct sCMNetMessageList {
    cCMNetMessage mMessage;
    cCMNetMessPool* mPool = nullptr;
    sCMNetMessageList* mNext = nullptr;
};

// One fixed pool: equal-sized messages on a last-in-first-out free list.
class cCMNetMessPool
{
public:
    cCMNetMessPool(uint64_t capacity, uint16_t count, uint16_t index);

    uint64_t GetCapacity() const { return mCapacity; }
    uint16_t GetCount() const { return mCount; }
    uint16_t GetIndex() const { return mIndex; }

    sCMNetMessageList* Take();
    void Return(sCMNetMessageList* entry);

private:
    uint64_t mCapacity;
    uint16_t mCount;
    uint16_t mIndex;
    // Every entry's payload in one block, left untouched until a message is copied in: a pool costs
    // memory only as far as it is used.
    std::unique_ptr<UBYTE[]> mPayloads;
    std::unique_ptr<sCMNetMessageList[]> mEntries;
    sCMNetMessageList* mFreeHead = nullptr;
};

// No lock of its own: the protocol system takes and returns under its ring lock.
class cCMNetMessagePool
{
public:
    static constexpr int kPoolCount = 3;
    static constexpr uint64_t kCapacities[kPoolCount] = {16, 1580, 131100};
    static constexpr uint16_t kCounts[kPoolCount] = {2048, 1024, 10};

    cCMNetMessagePool();

    // The first pool, smallest first, whose capacity covers size; null when that pool is empty.
    sCMNetMessageList* GetCMNetMessageList(ULONG size);
    void ReturnMessage(sCMNetMessageList* entry);

    const cCMNetMessPool& GetPool(int index) const { return *mPools[index]; }

private:
    std::array<std::unique_ptr<cCMNetMessPool>, kPoolCount> mPools;
};
