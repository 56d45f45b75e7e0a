// Driver base: the entry-point set and its inform-list subscriptions.
#include "RvDriverBase.h"

#include "CMNet2SystemBase.h"

#include <algorithm>

// Keeps a sorted, duplicate-free list of what the driver has subscribed to and mirrors changes to
// it into the system's inform lists. Adding and removing change the local list first and go on to
// the system only if that list really changed, so repeated calls never reach it. The destructor
// walks what is left and undoes it.
cRvDriverBase::cRvDriverBase(eCMNetObjectScanStyle style) : cCMNetObject(style) {}

cRvDriverBase::~cRvDriverBase()
{
    ClearEntrypoints();
}

void cRvDriverBase::AddEntrypoint(eRegistryDest dest, UBYTE param, UWORD channel)
{
    if (!Insert({false, dest, param, channel}))
        return;
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->AddToInformList(this, dest, param, channel);
}

void cRvDriverBase::RemoveEntrypoint(eRegistryDest dest, UBYTE param, UWORD channel)
{
    if (!Erase({false, dest, param, channel}))
        return;
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->RemoveFromInformList(this, dest, param, channel);
}

void cRvDriverBase::AddAllChannelEntrypoint(eRegistryDest dest, UBYTE param)
{
    // The flag is part of the comparison, so this entry and a per-channel one for channel 0 can be
    // held side by side.
    if (!Insert({true, dest, param, 0}))
        return;
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->AddToAllChannelInformList(this, dest, param);
}

void cRvDriverBase::ClearEntrypoints()
{
    if (cCMNet2SystemBase* system = GetCMNet2System()) {
        for (const sEntrypoint& entry : mEntrypoints) {
            if (entry.mAllChannels)
                system->RemoveFromAllChannelInformList(this, entry.mDest, entry.mParam);
            else
                system->RemoveFromInformList(this, entry.mDest, entry.mParam, entry.mChannel);
        }
    }
    // Emptied even when there is no system left to tell.
    mEntrypoints.clear();
}

bool cRvDriverBase::Insert(const sEntrypoint& entry)
{
    // Finds the first entry not less than the new one: either its duplicate or the position that
    // keeps the list sorted.
    const auto at = std::lower_bound(mEntrypoints.cbegin(), mEntrypoints.cend(), entry);
    if (at != mEntrypoints.cend() && *at == entry)
        return false;
    mEntrypoints.insert(at, entry);
    return true;
}

bool cRvDriverBase::Erase(const sEntrypoint& entry)
{
    const auto at = std::lower_bound(mEntrypoints.cbegin(), mEntrypoints.cend(), entry);
    if (at == mEntrypoints.cend() || *at != entry)
        return false;
    mEntrypoints.erase(at);
    return true;
}
