// RTA responder.
#include "RTAResponder.h"

#include "MessageTypes.h"
#include "RTARecipient.h"
#include "RegistryDest.h"

cRTAResponder::cRTAResponder() : cDestinationResponder(DEST_RTA)
{
    PrepareParamMessage(mMessage, DEST_RTA, DEST_RTA, PARAM_RTA_STATUS);
}

void cRTAResponder::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsLocalResponder() || message[ParamMsg::kParam] != PARAM_RTA_STATUS_REQUEST)
        return;
    const auto* rta = dynamic_cast<const cRTARecipient*>(mRecipient);
    const UBYTE index = message[ParamMsg::kChannel];
    UBYTE first = 0;
    UBYTE second = 0;
    if (!rta || !rta->GetRTAStatus(index, &first, &second))
        return;
    mMessage[ParamMsg::kChannel] = index;
    mMessage[ParamMsg::kMix] = second;
    mMessage[ParamMsg::kValueLo] = first;
    mMessage[ParamMsg::kValueHi] = 0;
    Answer(mMessage);
}
