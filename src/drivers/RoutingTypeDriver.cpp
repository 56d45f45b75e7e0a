// Routing type driver: single updates from router messages, full refreshes on recalls.
#include "RoutingTypeDriver.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "RoutingDriver.h"
#include "RoutingRecipient.h"
#include "RoutingType.h"

// Follows the sources of a block of routing destinations of one type and hands them to the
// SourceForDstChanged hook, closing each round with SourceUpdateFinished. A router message
// refreshes just the destination it names, while a recall goes through the whole block. Both paths
// look the source up through GetSourceForDst instead of taking it from the message. The
// constructor subscribes but reports nothing, so a first picture needs a call to Refresh.
cRoutingTypeDriver::cRoutingTypeDriver(UWORD firstIndex, UWORD count, UBYTE type)
    : cRvDriverBase(CMNET_OBJ_SCAN_NONE), mFirstIndex(firstIndex), mCount(count), mType(type)
{
    // A recipient of another class makes the cast yield null, which leaves the same state as
    // having no system.
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRoutingRecipient = dynamic_cast<cRoutingRecipient*>(system->GetRecipient(DEST_ROUTER));
    AddEntrypoint(DEST_ROUTER, PARAM_ROUTER_ROUTE_ASSIGN, 0);
    AddEntrypoint(DEST_ROUTER, PARAM_ROUTER_ROUTE, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

bool cRoutingTypeDriver::DestinationExists(UWORD index) const
{
    // Only channel sources depend on the layout; for other types the test stops at the first half
    // and the index counts as present.
    return mType != ROUTING_CH_SOURCE || ChannelExists(index);
}

sNVRouting cRoutingTypeDriver::GetSourceForDst(const sNVRouting& destination) const
{
    // A destination the model has not got has no source: nothing to ask the router for.
    if (!DestinationExists(destination.mIndex))
        return sNVRouting{};
    sNVRouting source;
    if (!cRoutingDriver::LookUpRoute(mRoutingRecipient, destination.mIndex, destination.mType, source))
        LOG_ERROR("mRoutingRecipient->GetRoute(%d,%d,0,0,&pNVRoute,&pNVRouteR) pNVRoute == nullptr", destination.mIndex,
                  destination.mType);
    return source;
}

void cRoutingTypeDriver::Refresh(bool)
{
    // The counter is wider than the 16-bit index, so a block that ends at 65535 still terminates:
    // i reaches 65536 instead of wrapping to 0.
    for (unsigned i = mFirstIndex; i < unsigned(mFirstIndex) + mCount; ++i) {
        const sNVRouting destination{static_cast<UWORD>(i), mType, 0};
        SourceForDstChanged(GetSourceForDst(destination), destination);
    }
    SourceUpdateFinished();
}

void cRoutingTypeDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    switch (dest) {
    case DEST_ROUTER:
        // With first index 8 and count 4, sinks 8 to 11 pass Covers, while 12 fails because 12 - 8
        // is not below 4.
        if ((param == PARAM_ROUTER_ROUTE_ASSIGN || param == PARAM_ROUTER_ROUTE) &&
            message.At(RouteMsg::kSinkType) == mType && Covers(message.At(RouteMsg::kSinkIndex))) {
            const sNVRouting destination{message.At(RouteMsg::kSinkIndex), mType, 0};
            SourceForDstChanged(GetSourceForDst(destination), destination);
            SourceUpdateFinished();
        }
        return;
    case DEST_SCENEMANAGER:
    case DEST_REGISTRY:
        if (const UBYTE* data = message.BytesAt(0, ParamMsg::kLength); data && IsRoutingRecall(data))
            Refresh(false);
        return;
    default:
        LOG_ERROR("Unexpected destination:%d", dest);
        return;
    }
}
