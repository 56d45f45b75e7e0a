// Display names of the expansion ports: the omni-port link types and the port-B card types.
#pragma once

#include "KXTypes.h"

// "Not Connected" for 0, the link protocol for 1 to 6, "Unexpected" above.
const char* OmniPortTypeName(UBYTE portType);
// The card's name, or "Not Connected" for an unknown card type.
const char* PortBCardTypeName(UBYTE cardType);
