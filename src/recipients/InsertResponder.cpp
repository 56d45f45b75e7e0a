// Insert responder.
#include "InsertResponder.h"

#include "InsertRecipient.h"
#include "MessageTypes.h"
#include "RegistryDest.h"

cInsertResponder::cInsertResponder() : cDestinationResponder(DEST_INSERT) {}

void cInsertResponder::EntrypointMessage(cCMNetMessage& message)
{
    // The insert recipient applies an assignment only when it comes without a source.
    if (IsLocalResponder() && message.At(ParamMsg::kParam) == PARAM_INSERT_ROUTING)
        Answer(message);
}
