// RTA responder.
#include "RTAResponder.h"

#include "MessageTypes.h"
#include "RTARecipient.h"
#include "RegistryDest.h"

// Answers a status request while the local responder is on, by reading the analyser's two status
// bytes from the recipient into a message prepared once here and refilled for each answer.
cRTAResponder::cRTAResponder() : cDestinationResponder(DEST_RTA)
{
    PrepareParamMessage(mMessage, DEST_RTA, DEST_RTA, PARAM_RTA_STATUS);
}

void cRTAResponder::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsLocalResponder() || message.At(ParamMsg::kParam) != PARAM_RTA_STATUS_REQUEST)
        return;
    const auto* rta = dynamic_cast<const cRTARecipient*>(mRecipient);
    const UBYTE index = message.At(ParamMsg::kChannel);
    UBYTE first = 0;
    UBYTE second = 0;
    if (!rta || !rta->GetRTAStatus(index, &first, &second))
        return;
    mMessage.Put(ParamMsg::kChannel, index);
    // Mix carries the second byte and value the first, matching how the recipient stores parameter
    // 12.
    mMessage.Put(ParamMsg::kMix, second);
    mMessage.Put(ParamMsg::kValueLo, first);
    mMessage.Put(ParamMsg::kValueHi, 0);
    Answer(mMessage);
}
