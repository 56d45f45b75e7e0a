// The recall messages every driver follows (where they are subscribed and which of them refresh) and
// the 7-byte parameter message drivers build and accept.
#pragma once

#include "KXTypes.h"

#include <span>

class cCMNetMessage;
class cCMNetObject;

struct sGlobalEntrypoint {
    UBYTE mDest;
    UBYTE mParam;
};

// Scene recall, show recall (destination 2) and the update notice (destination 0), in registration order.
std::span<const sGlobalEntrypoint> GlobalRecallEntrypoints();

// Subscribes (or unsubscribes) the object on channel 0 of every global recall entry point.
void SubscribeGlobalRecall(cCMNetObject* object, bool add);

// Whether a message of another destination than the driver's own asks for a re-read of the mirror.
// Channel-wide recalls (paste, gang copy) count only when channelRecalls is set; a destination other
// than 0 and 2 is logged as unexpected.
bool IsGlobalRefresh(UBYTE dest, UBYTE param, bool channelRecalls);

// The prebuilt 7-byte parameter message {dest, dest, param, channel, mix, 0, 0}.
void BuildParamMessage(cCMNetMessage& message, UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix);

// Whether a message a driver heard is a parameter message long enough to read; a short one is logged
// as "<who> Unexpected Length:<n>".
bool IsWholeParamMessage(const cCMNetMessage& message, const char* who);
