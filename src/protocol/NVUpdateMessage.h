// The state-update notice that tells every subscriber of destination 0 that the live record changed.
#pragma once

#include "KXTypes.h"

class cCMNetMessage;

// Makes the message a 7-byte parameter message to destination 0, parameter 19, from destination 0, with
// the update type (0 power-on, 1 show, 2 scene, 3 mixer configuration) as its 32-bit value.
void BuildNVUpdateMessage(cCMNetMessage& message, ULONG updateType);
