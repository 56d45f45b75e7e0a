// Destination 7, whatever the session: the two all-channels send commands of a mix carried out on every
// channel that can send to it, one send message per channel.
#pragma once

#include "DestinationResponder.h"

class cMixerResponder : public cDestinationResponder
{
public:
    cMixerResponder();

    void EntrypointMessage(cCMNetMessage& message) override;

private:
    // Sets the send flag bit of every channel whose send kind has sendKindBit and answers each
    // channel with replyParam; value(channel) gives the new flag.
    template <typename Value>
    void ApplyToAllChannels(UBYTE mix, UBYTE replyParam, UBYTE sendKindBit, UBYTE flagBit, Value value);
};
