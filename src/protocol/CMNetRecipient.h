// Base of every console-module recipient: the channel rule for inform lists and message forwarding.
#pragma once

#include "RecipientBase.h"

#include <unordered_map>
#include <vector>

class cCMNetRecipient : public cRecipientBase
{
public:
    struct sForwardTarget {
        UBYTE mDest;
        UBYTE mParam;
    };

    using cRecipientBase::cRecipientBase;

    // Passes every message straight to the subscribers; concrete recipients apply it first.
    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    void Inform(cCMNetMessage& message, cCMNetObject* source) override;

    // Re-addresses a copy of the message to each target of the key and hands it to that destination.
    void ForwardMessage(UBYTE key, cCMNetMessage& message, cCMNetObject* source);

protected:
    std::unordered_map<UBYTE, std::vector<sForwardTarget>> mForwardMap;
};
