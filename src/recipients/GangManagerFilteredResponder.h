// Offline gang follow: a change to a followed parameter of a ganged channel is repeated on its members.
#pragma once

#include "FilteredResponder.h"

class cGangManagerRecipient;

class cGangManagerFilteredResponder : public cFilteredResponder
{
public:
    // Reads the gang recipient from the process-wide system.
    cGangManagerFilteredResponder();

    void EntrypointMessage(cCMNetMessage& message) override;

private:
    cGangManagerRecipient* mGangRecipient;
};
