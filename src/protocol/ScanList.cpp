// Scan list: removals during a walk leave holes that are closed when the walk ends.
#include "ScanList.h"

#include "CMNetObject.h"

#include <algorithm>

// Keeps pointers in the order they were added and never deletes the objects. The walk depth tells
// Remove and Clear whether they may shrink the vector or must only null entries, and the outermost
// TickAll closes the gaps.
bool cScanList::Add(cCMNetObject* object)
{
    if (!object || Contains(object))
        return false;
    mObjects.push_back(object);
    return true;
}

void cScanList::Remove(cCMNetObject* object)
{
    auto it = std::find(mObjects.begin(), mObjects.end(), object);
    if (it == mObjects.end() || !object)
        return;
    // Erasing during a walk would shift later entries down by one, and the walk would skip an
    // object.
    if (mWalkDepth == 0) {
        mObjects.erase(it);
    } else {
        *it = nullptr;
        mHasHoles = true;
    }
}

bool cScanList::Contains(cCMNetObject* object) const
{
    return object && std::find(mObjects.begin(), mObjects.end(), object) != mObjects.end();
}

void cScanList::Clear()
{
    if (mWalkDepth == 0) {
        mObjects.clear();
        return;
    }
    std::fill(mObjects.begin(), mObjects.end(), nullptr);
    mHasHoles = true;
}

std::size_t cScanList::Size() const
{
    return static_cast<std::size_t>(std::count_if(mObjects.begin(), mObjects.end(), [](auto* o) { return o; }));
}

void cScanList::TickAll()
{
    ++mWalkDepth;
    // Objects added by a tick land beyond this count and wait for the next walk. Indexing also
    // survives a reallocation by Add.
    const std::size_t count = mObjects.size();
    for (std::size_t i = 0; i < count; ++i) {
        if (cCMNetObject* object = mObjects[i])
            object->ActionTick();
    }
    // A nested walk leaves the holes alone, because the outer one still relies on positions.
    if (--mWalkDepth == 0 && mHasHoles) {
        mObjects.erase(std::remove(mObjects.begin(), mObjects.end(), nullptr), mObjects.end());
        mHasHoles = false;
    }
}

bool cScanList::AnyNeedsRegularTicks() const
{
    return std::any_of(mObjects.begin(), mObjects.end(), [](const cCMNetObject* o) { return o && o->NeedsRegularTicks(); });
}
