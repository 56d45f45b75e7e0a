// Offline message responder: the destination table, the filtered list and the offer of a message.
#include "KXMessageResponder.h"

#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "DestinationResponder.h"
#include "FilteredResponder.h"
#include "MessageTypes.h"

cKXMessageResponder::~cKXMessageResponder()
{
    for (cDestinationResponder*& responder : mResponders) {
        delete responder;
        responder = nullptr;
    }
    for (cFilteredResponder* responder : mFiltered)
        delete responder;
    mFiltered.clear();
}

bool cKXMessageResponder::SetResponder(cDestinationResponder* responder)
{
    if (!responder)
        return false;
    const std::uint32_t destination = responder->GetDestination();
    if (destination >= kNumberOfDestinations) {
        LOG_ERROR("cKXMessageResponder::%s - Destination out of range %u", "SetResponder", destination);
        return false;
    }
    mResponders[destination] = responder;
    return true;
}

cDestinationResponder* cKXMessageResponder::TakeResponder(UBYTE destination)
{
    if (destination >= kNumberOfDestinations)
        return nullptr;
    cDestinationResponder* responder = mResponders[destination];
    mResponders[destination] = nullptr;
    return responder;
}

void cKXMessageResponder::AddFilteredResponder(cFilteredResponder* responder)
{
    if (responder)
        mFiltered.push_back(responder);
}

cDestinationResponder* cKXMessageResponder::GetResponder(UBYTE destination) const
{
    return destination < kNumberOfDestinations ? mResponders[destination] : nullptr;
}

void cKXMessageResponder::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // Answers stand in for the console, so only messages made here (with a source) are offered.
    if (message.mType != MV_MT_PARAM || !source || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE destination = message.At(ParamMsg::kTargetDest);
    if (destination < kNumberOfDestinations && mResponders[destination])
        mResponders[destination]->EntrypointMessage(message);
    // By index and re-reading the size: a responder may add to the list while it is told.
    for (std::size_t i = 0; i < mFiltered.size(); ++i)
        mFiltered[i]->FilterMessage(message, source);
}
