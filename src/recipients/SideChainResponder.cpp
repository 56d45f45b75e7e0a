// Side-chain source responder.
#include "SideChainResponder.h"

#include "MessageTypes.h"
#include "RegistryDest.h"
#include "RoutingRecipient.h"

namespace {
// Source type of a side chain fed by another channel; its own channel needs none.
constexpr UBYTE kOtherChannelSourceType = 13;
constexpr UBYTE kOwnChannelSourceType = 0;
} // namespace

cSideChainResponder::cSideChainResponder(UBYTE destination, UBYTE sourceParam, UBYTE sinkType)
    : cDestinationResponder(destination), mSourceParam(sourceParam)
{
    PrepareParamMessage(mMessage, DEST_ROUTER, DEST_ROUTER, PARAM_ROUTER_ROUTE);
    mMessage[RouteMsg::kSourceType] = kOtherChannelSourceType;
    mMessage[RouteMsg::kSinkType] = sinkType;
}

void cSideChainResponder::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsLocalResponder() || message[ParamMsg::kParam] != mSourceParam)
        return;
    const UBYTE channel = message[ParamMsg::kChannel];
    const UBYTE source = message[ParamMsg::kValueLo];
    const bool own = source == channel;
    mMessage[ParamMsg::kParam] = own ? PARAM_ROUTER_ROUTE_ASSIGN : PARAM_ROUTER_ROUTE;
    mMessage[RouteMsg::kSourceIndex] = source;
    mMessage[RouteMsg::kSourceType] = own ? kOwnChannelSourceType : kOtherChannelSourceType;
    mMessage[RouteMsg::kSinkIndex] = channel;
    Answer(mMessage);
}
