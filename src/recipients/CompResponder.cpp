// Compressor responder.
#include "CompResponder.h"

#include "CompRecipient.h"
#include "RegistryDest.h"
#include "RoutingType.h"

// Sets up the side-chain base with the compressor's destination, source parameter and route.
cCompResponder::cCompResponder() : cSideChainResponder(DEST_COMP, PARAM_COMP_SC_SOURCE, ROUTING_COMP_SC_L) {}
