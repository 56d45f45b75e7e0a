// A fixed list of drive file entries guarded by one plain mutex, shared by the dispatch and the screens.
#pragma once

#include "FileCacheInterface.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>

template <class tItem, std::size_t tCapacity> class cFileCache final : public cFileCacheInterface
{
public:
    static constexpr std::size_t kCapacity = tCapacity;

    ULONG GetSize() const override { return tCapacity; }

    bool SetItem(const UBYTE* record, ULONG index) override
    {
        QMutexLocker lock(&mMutex);
        if (index >= tCapacity)
            return false;
        mItems[index].Deserialise(record);
        return true;
    }

    void SetAll(const UBYTE* records) override
    {
        QMutexLocker lock(&mMutex);
        for (tItem& item : mItems) {
            item.Deserialise(records);
            records += item.GetSerialisedSize();
        }
    }

    void Append(const UBYTE* records, ULONG count) override
    {
        QMutexLocker lock(&mMutex);
        const int first = FirstFreeIndexLocked();
        if (first < 0)
            return;
        const std::size_t n = std::min<std::size_t>(count, tCapacity - static_cast<std::size_t>(first));
        for (std::size_t k = 0; k < n; ++k) {
            tItem& item = mItems[static_cast<std::size_t>(first) + k];
            item.Deserialise(records);
            records += item.GetSerialisedSize();
        }
    }

    // The position counter is as wide as the count, so no record wraps onto an earlier entry; records
    // whose position lies past the last entry are ignored. Emptying and filling happen under one lock,
    // so a reader never sees the list half replaced.
    void Replace(const UBYTE* records, ULONG count, bool indexed) override
    {
        QMutexLocker lock(&mMutex);
        SetAllValidLocked(false);
        for (ULONG position = 0; position < count; ++position) {
            const std::size_t target = indexed ? records[0] : position;
            if (target >= tCapacity)
                break;
            tItem& item = mItems[target];
            item.Deserialise(records);
            records += item.GetSerialisedSize();
        }
    }

    void SetValid(bool valid, ULONG index) override
    {
        QMutexLocker lock(&mMutex);
        if (index < tCapacity)
            mItems[index].SetValid(valid);
    }

    void SetAllValid(bool valid) override
    {
        QMutexLocker lock(&mMutex);
        SetAllValidLocked(valid);
    }

    int FirstValidIndex() const override
    {
        QMutexLocker lock(&mMutex);
        for (std::size_t i = 0; i < tCapacity; ++i) {
            if (mItems[i].IsValid())
                return static_cast<int>(i);
        }
        return -1;
    }

    int FirstFreeIndex() const override
    {
        QMutexLocker lock(&mMutex);
        return FirstFreeIndexLocked();
    }

    void Dump() const override
    {
        QMutexLocker lock(&mMutex);
        for (std::size_t i = 0; i < tCapacity; ++i) {
            std::printf("%zu)%s\n", i, mItems[i].ToString().c_str());
            std::fflush(stdout);
        }
    }

    // Readers take this mutex and walk the entries in index order while they hold it.
    QMutex& GetMutex() const { return mMutex; }
    // The caller holds the mutex and keeps index below kCapacity.
    const tItem& GetItem(std::size_t index) const { return mItems[index]; }
    tItem& GetItem(std::size_t index) { return mItems[index]; }
    // FirstFreeIndex for a caller that already holds the mutex.
    int FirstFreeIndexLocked() const
    {
        for (std::size_t i = 0; i < tCapacity; ++i) {
            if (!mItems[i].IsValid())
                return static_cast<int>(i);
        }
        return -1;
    }

private:
    void SetAllValidLocked(bool valid)
    {
        for (tItem& item : mItems)
            item.SetValid(valid);
    }

    mutable QMutex mMutex;
    std::array<tItem, tCapacity> mItems;
};
