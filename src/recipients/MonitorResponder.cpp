// Monitor responder.
#include "MonitorResponder.h"

#include "FXRecipient.h"
#include "RegistryDest.h"

// Binds the responder to the monitor destination and fills its FX message beforehand.
cMonitorResponder::cMonitorResponder() : cDestinationResponder(DEST_MONITOR)
{
    PrepareParamMessage(mFXMessage, DEST_FX, DEST_FX, PARAM_FX_PARAM_VALUE);
}
