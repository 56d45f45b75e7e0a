// The notices after which every meter reading is stale: a scene or show recall (destination 2) and the
// state update (destination 0). Meters subscribe to them on channel 0 and fall silent when one arrives.
#pragma once

class cCMNetMessage;

// Whether a parameter message is one of those notices; a message too short to name its parameter is not.
bool IsMeterRecallNotice(const cCMNetMessage& message);
