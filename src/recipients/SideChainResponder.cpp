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
    // The addresses and sink type are set once here; EntrypointMessage reuses this message and
    // rewrites only the fields that depend on the request.
    PrepareParamMessage(mMessage, DEST_ROUTER, DEST_ROUTER, PARAM_ROUTER_ROUTE);
    mMessage.Put(RouteMsg::kSourceType, kOtherChannelSourceType);
    mMessage.Put(RouteMsg::kSinkType, sinkType);
}

void cSideChainResponder::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsLocalResponder() || message.At(ParamMsg::kParam) != mSourceParam)
        return;
    const UBYTE channel = message.At(ParamMsg::kChannel);
    const UBYTE source = message.At(ParamMsg::kValueLo);
    // A channel keyed from itself is answered as an assign: channel 4 with source 4 gives source
    // type 0, while source 7 gives a plain route of type 13 from index 7 to sink 4. Both the
    // parameter and the type are written each time because the previous answer may have left the
    // other pair.
    const bool own = source == channel;
    mMessage.Put(ParamMsg::kParam, own ? PARAM_ROUTER_ROUTE_ASSIGN : PARAM_ROUTER_ROUTE);
    mMessage.Put(RouteMsg::kSourceIndex, source);
    mMessage.Put(RouteMsg::kSourceType, own ? kOwnChannelSourceType : kOtherChannelSourceType);
    mMessage.Put(RouteMsg::kSinkIndex, channel);
    Answer(mMessage);
}
