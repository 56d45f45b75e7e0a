// Destination responder base.
#include "DestinationResponder.h"

#include "CMNet2SystemBase.h"

cDestinationResponder::cDestinationResponder(UBYTE destination)
    : cCMNetObject(CMNET_OBJ_SCAN_NONE), mRecipient(nullptr), mDestination(destination)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRecipient = system->GetRecipient(destination);
}
