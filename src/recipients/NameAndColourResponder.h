// Destination 24 offline: a channel name change returned in the form in which the console announces names.
#pragma once

#include "DestinationResponder.h"

class cNameAndColourResponder : public cDestinationResponder
{
public:
    cNameAndColourResponder();

    void EntrypointMessage(cCMNetMessage& message) override;
};
