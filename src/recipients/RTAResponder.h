// Destination 50 offline: an analyser's status request answered with its two status bytes.
#pragma once

#include "DestinationResponder.h"

class cRTAResponder : public cDestinationResponder
{
public:
    cRTAResponder();

    void EntrypointMessage(cCMNetMessage& message) override;
};
