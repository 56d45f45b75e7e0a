// Driver base: the entry-point set and its inform-list subscriptions.
#include "RvDriverBase.h"

#include "CMNet2SystemBase.h"

cRvDriverBase::cRvDriverBase(eCMNetObjectScanStyle style) : cCMNetObject(style) {}

cRvDriverBase::~cRvDriverBase()
{
    ClearEntrypoints();
}

void cRvDriverBase::AddEntrypoint(eRegistryDest dest, UBYTE param, UWORD channel)
{
    if (!mEntrypoints.insert({false, dest, param, channel}).second)
        return;
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->AddToInformList(this, dest, param, channel);
}

void cRvDriverBase::RemoveEntrypoint(eRegistryDest dest, UBYTE param, UWORD channel)
{
    if (mEntrypoints.erase({false, dest, param, channel}) == 0)
        return;
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->RemoveFromInformList(this, dest, param, channel);
}

void cRvDriverBase::AddAllChannelEntrypoint(eRegistryDest dest, UBYTE param)
{
    if (!mEntrypoints.insert({true, dest, param, 0}).second)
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
    mEntrypoints.clear();
}
