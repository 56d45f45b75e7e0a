// Gang follow responder: the parameters gangs follow, and the hand-over to the gang recipient.
#include "GangManagerFilteredResponder.h"

#include "CMNet2SystemBase.h"
#include "GangManagerRecipient.h"
#include "RegistryDest.h"

namespace {

struct sFollowedRange {
    UBYTE mDest;
    UBYTE mFirst;
    UBYTE mLast;
};

// Inclusive parameter ranges per destination; the gaps are the parameters gangs do not follow.
constexpr sFollowedRange kFollowed[] = {
    {DEST_MIXER, 12, 16}, {DEST_MIXER, 25, 25}, {DEST_PREAMP, 15, 15}, {DEST_HPF_LPF, 12, 17}, {DEST_GATE, 12, 14},
    {DEST_GATE, 16, 18},  {DEST_GATE, 20, 21},  {DEST_GATE, 23, 26},   {DEST_PEQ, 12, 26},     {DEST_GEQ, 12, 14},
    {DEST_COMP, 12, 42},  {DEST_COMP, 44, 49},  {DEST_DELAY, 12, 13},
};

} // namespace

cGangManagerFilteredResponder::cGangManagerFilteredResponder()
    : cFilteredResponder(kModeOffline), mGangRecipient(nullptr)
{
    for (const sFollowedRange& range : kFollowed)
        for (unsigned param = range.mFirst; param <= range.mLast; ++param)
            mFilter.Set(range.mDest, static_cast<UBYTE>(param));
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mGangRecipient = dynamic_cast<cGangManagerRecipient*>(system->GetRecipient(DEST_GANG_MANAGER));
}

void cGangManagerFilteredResponder::EntrypointMessage(cCMNetMessage& message)
{
    if (mGangRecipient)
        mGangRecipient->GangFollowMessage(message, this);
}
