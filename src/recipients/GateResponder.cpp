// Gate responder.
#include "GateResponder.h"

#include "GateRecipient.h"
#include "RegistryDest.h"
#include "RoutingType.h"

// The base class does all the work; this constructor only supplies three constants.
cGateResponder::cGateResponder() : cSideChainResponder(DEST_GATE, PARAM_GATE_SC_SOURCE, ROUTING_GATE_SC_L) {}
