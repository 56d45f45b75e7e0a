// The no-selection placeholder.
#include "UnselectedChannel.h"

// Gives the placeholder a fixed identity: index 55, type UNUSED and no colour.
cUnselectedChannel::cUnselectedChannel(QObject* parent)
    : cAudioChannel(parent, kChannelIndex, 0, UNUSED, QStringLiteral("Unassigned"), kNoColour)
{
}
