// Console-module recipient: which channel's list a parameter message is told on.
#include "CMNetRecipient.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "MessageTypes.h"

namespace {

// Destinations whose parameters are always per channel.
bool IsChannelDest(UBYTE dest)
{
    // Matches 12 to 19 inclusive, and 32.
    return (dest >= 12 && dest <= 19) || dest == 32;
}

// Destinations whose 16-bit parameters are per channel and 32-bit ones are not.
bool IsChannelUnless32BitDest(UBYTE dest)
{
    switch (dest) {
    case 7:
    case 11:
    case 20:
    case 21:
    case 22:
    case 23:
    case 31:
    case 46:
        return true;
    default:
        return false;
    }
}

} // namespace

void cCMNetRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    Inform(message, source);
}

void cCMNetRecipient::Inform(cCMNetMessage& message, cCMNetObject* source)
{
    // Such a message has no channel byte. The base class handles it, and no read is refused.
    if (message.GetLength() <= ParamMsg::kChannel) {
        cRecipientBase::Inform(message, source);
        return;
    }
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    UWORD channel = 0;
    // Destination 15 uses the channel byte for any parameter, and destination 7 only when the
    // parameter is not 32-bit. In the other cases the channel stays 0.
    if (IsChannelDest(dest) || (IsChannelUnless32BitDest(dest) && !IsParam32Bit(param)))
        channel = message.At(ParamMsg::kChannel);
    InformSubscribers(param, channel, message, source);
}

void cCMNetRecipient::ForwardMessage(UBYTE key, cCMNetMessage& message, cCMNetObject* source)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    // An unknown key inserts an empty list, so the loop below does nothing. The reference survives
    // later insertions, as unordered_map keeps its elements in place.
    const std::vector<sForwardTarget>& targets = mForwardMap[key];
    if (!system || message.GetLength() <= ParamMsg::kParam)
        return;
    for (const sForwardTarget& target : targets) {
        // A fresh copy for each target keeps the caller's message unchanged, and what one
        // recipient does to its copy cannot reach the next.
        cCMNetMessage copy(message);
        copy.Put(ParamMsg::kTargetDest, target.mDest);
        copy.Put(ParamMsg::kParam, target.mParam);
        // Targets whose destination has no recipient are skipped.
        if (cRecipientBase* recipient = system->GetRecipient(target.mDest))
            recipient->EntrypointMessage(copy, source);
    }
}
