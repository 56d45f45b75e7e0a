// Filtered responder base.
#include "FilteredResponder.h"

#include "CMNet2SystemBase.h"
#include "MessageTypes.h"

// Hands a message to EntrypointMessage once it has passed, in this order, the own-source and
// length checks, the local-responder flag in offline mode, and the filter on its target
// destination and parameter.
cFilteredResponder::cFilteredResponder(UBYTE mode) : cCMNetObject(CMNET_OBJ_SCAN_NONE), mMode(mode) {}

void cFilteredResponder::FilterMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (source == this || message.GetLength() <= ParamMsg::kParam)
        return;
    if (mMode == kModeOffline) {
        const cCMNet2SystemBase* system = GetCMNet2System();
        if (!system || !system->GetLocalResponder())
            return;
    }
    if (mFilter.IsSet(message.At(ParamMsg::kTargetDest), message.At(ParamMsg::kParam)))
        EntrypointMessage(message);
}
