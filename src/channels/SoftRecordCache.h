// The console's copy (buffer) and the edited copy (cache) of the soft-key or soft-rotary records, and
// the batch that applying the edits hands to the driver.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

template <class tRecord, class tChange, std::size_t kCount> class cSoftRecordCache
{
public:
    static constexpr std::size_t kSize = kCount;

    static bool IsIndex(int index) { return index >= 0 && std::size_t(index) < kCount; }

    tRecord& Buffer(std::size_t index) { return mBuffer[index]; }
    tRecord& Cache(std::size_t index) { return mCache[index]; }
    const tRecord& Buffer(std::size_t index) const { return mBuffer[index]; }
    const tRecord& Cache(std::size_t index) const { return mCache[index]; }
    tRecord (&Buffer())[kCount] { return mBuffer; }

    // The records' own inequality decides: bytes that it ignores are never an edit.
    bool Edited(std::size_t index) const { return mCache[index] != mBuffer[index]; }
    bool AnyEdited() const
    {
        for (std::size_t i = 0; i < kCount; ++i)
            if (Edited(i))
                return true;
        return false;
    }
    void DiscardEdits() { std::copy(std::begin(mBuffer), std::end(mBuffer), std::begin(mCache)); }
    // The edited records in index order; the cache holds the console's records again afterwards, so
    // only the driver's report of each sent record moves the buffer on.
    std::vector<tChange> TakeEdits()
    {
        std::vector<tChange> changes;
        for (std::size_t i = 0; i < kCount; ++i) {
            if (!Edited(i))
                continue;
            changes.push_back({mCache[i], static_cast<decltype(tChange::mIndex)>(i)});
            mCache[i] = mBuffer[i];
        }
        return changes;
    }

private:
    tRecord mBuffer[kCount]{};
    tRecord mCache[kCount]{};
};
