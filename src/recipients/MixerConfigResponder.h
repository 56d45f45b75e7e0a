// Destination 1 offline: after a change of the mixer configuration, the announcement of the new
// configuration that the console makes once it has rebuilt its mixes.
#pragma once

#include "DestinationResponder.h"

class cMixerConfigResponder : public cDestinationResponder
{
public:
    cMixerConfigResponder();

    void EntrypointMessage(cCMNetMessage& message) override;
};
