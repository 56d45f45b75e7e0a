// Name and colour responder.
#include "NameAndColourResponder.h"

#include "CMNet2SystemBase.h"
#include "MessageTypes.h"
#include "NameAndColorRecipient.h"
#include "RegistryDest.h"

// Turns a name request into a name announcement for the registry, working only while this is the
// local responder and ignoring other parameters.
cNameAndColourResponder::cNameAndColourResponder() : cDestinationResponder(DEST_NAMECOLOUR) {}

void cNameAndColourResponder::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsLocalResponder() || message.At(ParamMsg::kParam) != PARAM_NAMECOLOUR_NAME_REQUEST)
        return;
    // Working on a copy keeps the other bytes and leaves the caller's message unchanged.
    mMessage = message;
    mMessage.Put(ParamMsg::kTargetDest, DEST_REGISTRY);
    mMessage.Put(ParamMsg::kParam, PARAM_BASE_NAMECOLOUR);
    Answer(mMessage);
}
