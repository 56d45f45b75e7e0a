// Destination 16 offline: an insert assignment echoed back, which is how the insert recipient takes it.
#pragma once

#include "DestinationResponder.h"

class cInsertResponder : public cDestinationResponder
{
public:
    cInsertResponder();

    void EntrypointMessage(cCMNetMessage& message) override;
};
