// Base of the offline responders that answer the parameters of one destination in the console's place.
#pragma once

#include "CMNetObject.h"

#include <cstdint>

class cRecipientBase;

class cDestinationResponder : public cCMNetObject
{
public:
    // Reads the destination's recipient from the process-wide system, so it is built after the recipients.
    explicit cDestinationResponder(UBYTE destination);

    std::uint32_t GetDestination() const { return mDestination; }
    cRecipientBase* GetRecipient() const { return mRecipient; }

protected:
    cRecipientBase* mRecipient;
    std::uint32_t mDestination;
};
