// A fixed list of drive file entries guarded by one plain mutex, shared by the dispatch and the screens.
// The entries take their room when the first one is written: most systems never see a drive, and a
// list of unused entries is still hundreds of kilobytes to clear at start-up.
#pragma once

#include "FileCacheInterface.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdio>
#include <memory>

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
        Items()[index].Deserialise(record);
        return true;
    }

    void SetAll(const UBYTE* records) override
    {
        QMutexLocker lock(&mMutex);
        for (tItem& item : Items()) {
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
            tItem& item = Items()[static_cast<std::size_t>(first) + k];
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
            tItem& item = Items()[target];
            item.Deserialise(records);
            records += item.GetSerialisedSize();
        }
    }

    void SetValid(bool valid, ULONG index) override
    {
        QMutexLocker lock(&mMutex);
        if (index < tCapacity && (mItems || valid))
            Items()[index].SetValid(valid);
    }

    void SetAllValid(bool valid) override
    {
        QMutexLocker lock(&mMutex);
        SetAllValidLocked(valid);
    }

    int FirstValidIndex() const override
    {
        QMutexLocker lock(&mMutex);
        for (std::size_t i = 0; mItems && i < tCapacity; ++i) {
            if ((*mItems)[i].IsValid())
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
            std::printf("%zu)%s\n", i, GetItem(i).ToString().c_str());
            std::fflush(stdout);
        }
    }

    // Readers take this mutex and walk the entries in index order while they hold it.
    QMutex& GetMutex() const { return mMutex; }
    // The caller holds the mutex and keeps index below kCapacity.
    const tItem& GetItem(std::size_t index) const { return mItems ? (*mItems)[index] : EmptyItem(); }
    tItem& GetItem(std::size_t index) { return Items()[index]; }
    // FirstFreeIndex for a caller that already holds the mutex.
    int FirstFreeIndexLocked() const
    {
        if (!mItems)
            return 0;
        for (std::size_t i = 0; i < tCapacity; ++i) {
            if (!(*mItems)[i].IsValid())
                return static_cast<int>(i);
        }
        return -1;
    }

private:
    using tItems = std::array<tItem, tCapacity>;

    // The caller holds the mutex.
    tItems& Items()
    {
        if (!mItems)
            mItems = std::make_unique<tItems>();
        return *mItems;
    }

    static const tItem& EmptyItem()
    {
        static const tItem empty;
        return empty;
    }

    void SetAllValidLocked(bool valid)
    {
        if (!mItems && !valid)
            return;
        for (tItem& item : Items())
            item.SetValid(valid);
    }

    mutable QMutex mMutex;
    std::unique_ptr<tItems> mItems; // null until an entry is written: every entry empty

};
