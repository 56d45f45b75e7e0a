// An ordered list of network objects to tick, safe against removals made while it is walked.
#pragma once

#include <cstddef>
#include <vector>

class cCMNetObject;

class cScanList
{
public:
    cScanList() { mObjects.reserve(64); }

    // Appends unless already listed; answers whether it was added.
    bool Add(cCMNetObject* object);
    void Remove(cCMNetObject* object);
    bool Contains(cCMNetObject* object) const;
    void Clear();
    std::size_t Size() const;
    bool Empty() const { return Size() == 0; }

    // Ticks every object listed when the walk began, in order; objects removed meanwhile are skipped.
    void TickAll();
    // Whether any listed object has work for the coming ticks.
    bool AnyNeedsRegularTicks() const;

private:
    std::vector<cCMNetObject*> mObjects; // null marks an entry removed during a walk
    int mWalkDepth = 0;
    bool mHasHoles = false;
};
