// Base of the offline responders that react to any (destination, parameter) pair set in their filter.
#pragma once

#include "CMNetObject.h"
#include "DestParamFilter.h"

class cFilteredResponder : public cCMNetObject
{
public:
    // Mode 1 acts only while the system's local-responder flag is set; any other mode always.
    static constexpr UBYTE kModeOffline = 1;

    explicit cFilteredResponder(UBYTE mode);

    // Passes the message on to EntrypointMessage when it passes the filter; never one this sent itself.
    void FilterMessage(cCMNetMessage& message, cCMNetObject* source);

    cDestParamFilter& GetFilter() { return mFilter; }
    UBYTE GetMode() const { return mMode; }

protected:
    cDestParamFilter mFilter;
    UBYTE mMode;
};
