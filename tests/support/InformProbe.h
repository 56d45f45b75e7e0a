// A network object subscribed to one (destination, parameter, channel) inform list that records every
// message it is told of, from any thread. A source is never told of its own message, so a probe on a
// driver's list sees what the driver sends.
#pragma once

#include "CMNetMessage.h"
#include "CMNetObject.h"
#include "KXTypes.h"

#include <QMutex>

#include <vector>

class InformProbe : public cCMNetObject
{
public:
    // Subscribes under the data lock of the published system.
    InformProbe(UBYTE dest, UBYTE param, UWORD channel);
    ~InformProbe() override;

    void EntrypointMessage(cCMNetMessage& message) override;
    const char* GetClassName() const override { return "InformProbe"; }

    std::vector<cCMNetMessage> Messages() const;
    // The 16-bit value of each message (bytes 5 and 6).
    std::vector<UWORD> Values() const;
    int Count() const;
    void Clear();

private:
    UBYTE mDest;
    UBYTE mParam;
    UWORD mChannel;
    mutable QMutex mMutex;
    std::vector<cCMNetMessage> mMessages;
};
