// The console's copy (buffer) and the edited copy (cache) of the soft-key or soft-rotary records, the
// flag that says they differ, the strips' marks, and the batch that applying the edits hands to the
// driver. The editor that inherits it announces the changes.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <class tRecord, class tChange, std::size_t kCount, class tStrip> class cSoftRecordCache
{
public:
    static bool IsIndex(int index) { return index >= 0 && std::size_t(index) < kCount; }

    tRecord& Buffer(std::size_t index) { return mBuffer[index]; }
    tRecord& Cache(std::size_t index) { return mCache[index]; }
    const tRecord& Buffer(std::size_t index) const { return mBuffer[index]; }
    const tRecord& Cache(std::size_t index) const { return mCache[index]; }
    tRecord (&Buffer())[kCount] { return mBuffer; }
    bool CacheModified() const { return mCacheModified; }

    // The records' own inequality decides: bytes that it ignores are never an edit.
    bool Edited(std::size_t index) const { return mCache[index] != mBuffer[index]; }
    bool AnyEdited() const
    {
        for (std::size_t i = 0; i < kCount; ++i)
            if (Edited(i))
                return true;
        return false;
    }

protected:
    virtual ~cSoftRecordCache() = default;

    // The strip of a record, null when the record has none.
    virtual tStrip* StripAt(int index) const = 0;
    virtual void CacheWasReset() = 0;
    virtual void CacheModifiedChanged() = 0;

    // The cache back to the buffer, every strip unmarked, the flag cleared.
    void DiscardEdits()
    {
        std::copy(std::begin(mBuffer), std::end(mBuffer), std::begin(mCache));
        CacheWasReset();
        for (std::size_t i = 0; i < kCount; ++i)
            if (tStrip* strip = StripAt(int(i)))
                strip->setModified(false);
        SetCacheModified(false);
    }
    // After an edit of one record: its strip's mark and the flag.
    void EditDone(std::size_t index)
    {
        if (tStrip* strip = StripAt(int(index)))
            strip->setModified(Edited(index));
        RefreshCacheModified();
    }
    void RefreshCacheModified() { SetCacheModified(AnyEdited()); }
    void SetCacheModified(bool modified)
    {
        if (mCacheModified == modified)
            return;
        mCacheModified = modified;
        CacheModifiedChanged();
    }
    // The start: nothing is edited, and nobody listens yet.
    void ClearCacheModifiedQuietly() { mCacheModified = false; }
    // The edited records in index order, the flag cleared. The cache holds the console's records again
    // afterwards, so only the driver's report of each sent record moves the buffer on; the strips keep
    // their marks until then.
    std::vector<tChange> TakeEdits()
    {
        std::vector<tChange> changes;
        for (std::size_t i = 0; i < kCount; ++i) {
            if (!Edited(i))
                continue;
            changes.push_back({mCache[i], static_cast<decltype(tChange::mIndex)>(i)});
            mCache[i] = mBuffer[i];
        }
        SetCacheModified(false);
        return changes;
    }

private:
    tRecord mBuffer[kCount]{};
    tRecord mCache[kCount]{};
    bool mCacheModified = false;
};
