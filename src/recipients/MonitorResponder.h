// Destination 21 offline: the monitor settings need no answer; the responder keeps the slot taken.
#pragma once

#include "DestinationResponder.h"

class cMonitorResponder : public cDestinationResponder
{
public:
    cMonitorResponder();

    void EntrypointMessage(cCMNetMessage&) override {}

private:
    // Prebuilt as an FX rack message (23, 23, 12) and never sent.
    cCMNetMessage mFXMessage;
};
