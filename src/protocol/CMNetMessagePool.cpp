// Message pools: built once, handed out and returned without allocating.
#include "CMNetMessagePool.h"

#include "ConsoleLog.h"

// Carves one block into equal payloads and links the entries into a free list, from which messages
// are taken and to which they return. Each entry remembers its pool, so ReturnMessage needs only
// the entry. The block belongs to the pool, which must outlive the entries it hands out.
cCMNetMessPool::cCMNetMessPool(uint64_t capacity, uint16_t count, uint16_t index)
    : mCapacity(capacity), mCount(count), mIndex(index), mPayloads(new UBYTE[capacity * count]),
      mEntries(new sCMNetMessageList[count])
{
    for (uint16_t i = 0; i < count; ++i) {
        sCMNetMessageList& entry = mEntries[i];
        entry.mMessage.UseBuffer(mPayloads.get() + i * capacity, static_cast<uint32_t>(capacity));
        entry.mPool = this;
        Return(&entry);
    }
}

sCMNetMessageList* cCMNetMessPool::Take()
{
    sCMNetMessageList* entry = mFreeHead;
    if (entry) {
        mFreeHead = entry->mNext;
        entry->mNext = nullptr;
    }
    return entry;
}

void cCMNetMessPool::Return(sCMNetMessageList* entry)
{
    entry->mNext = mFreeHead;
    mFreeHead = entry;
}

cCMNetMessagePool::cCMNetMessagePool()
{
    for (int i = 0; i < kPoolCount; ++i)
        mPools[i] = std::make_unique<cCMNetMessPool>(kCapacities[i], kCounts[i], static_cast<uint16_t>(i));
}

sCMNetMessageList* cCMNetMessagePool::GetCMNetMessageList(ULONG size)
{
    // A size of 17 passes over the 16-byte pool and takes from the 1580-byte one. If that is empty
    // the result is null, without trying the larger pool.
    for (auto& pool : mPools) {
        if (pool->GetCapacity() >= size)
            return pool->Take();
    }
    LOG_ERROR("Message too big for pools %lu", size);
    return nullptr;
}

void cCMNetMessagePool::ReturnMessage(sCMNetMessageList* entry)
{
    if (entry && entry->mPool)
        entry->mPool->Return(entry);
}
