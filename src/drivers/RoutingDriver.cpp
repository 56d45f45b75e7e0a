// Routing driver: the route read through the router, the refresh rule for routes, the router message.
#include "RoutingDriver.h"

#include "CMNet2SystemBase.h"
#include "MessageTypes.h"
#include "NVLibrary.h"
#include "RoutingRecipient.h"

// Follows the source patched to one router destination and sends a newly chosen one. Inward,
// recalls and matching router messages lead through Refresh to ReadRoute, which copies the
// router's route into the stored source, and SourceChanged then tells subclasses. Outward,
// SetSource stores a choice and requests a tick, which writes it into the prebuilt message and
// sends it. The mutex guards the stored source, which both directions change; the destination is
// outside it and relies on the data lock.
cRoutingDriver::cRoutingDriver(const sNVRouting& destination, eCMNetObjectScanStyle style)
    : cRvDriverBase(style), mDestIndex(destination.mIndex), mDestType(destination.mType)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRoutingRecipient = dynamic_cast<cRoutingRecipient*>(system->GetRecipient(DEST_ROUTER));
    LookUpRoute(mRoutingRecipient, mDestIndex, mDestType, mSource);
    RegisterRoutingEntrypoints();
    BuildRouterMessage();
}

// The router hands back a pointer to the route, which is copied at once, so callers never hold
// that pointer. A null router leaves it null and ends in the same result as a missing route.
bool cRoutingDriver::LookUpRoute(cRoutingRecipient* router, UWORD index, UBYTE type, sNVRouting& source)
{
    sNVRouting* route = nullptr;
    sNVRouting* partner = nullptr;
    // Asked with an empty source: only the route's storage matters here, not whether it may be patched.
    if (router)
        router->GetRoute(static_cast<UBYTE>(index & 0xFF), type, 0, 0, &route, &partner);
    source = route ? *route : sNVRouting{};
    return route != nullptr;
}

void cRoutingDriver::RegisterRoutingEntrypoints()
{
    AddEntrypoint(DEST_ROUTER, PARAM_ROUTER_ROUTE_ASSIGN, 0);
    AddEntrypoint(DEST_ROUTER, PARAM_ROUTER_ROUTE, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
}

// The sink bytes hold until the destination changes; the source bytes are placeholders that
// ActionTick fills before each send.
void cRoutingDriver::BuildRouterMessage()
{
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLength(ParamMsg::kLength);
    mMessage.Put(ParamMsg::kSourceDest, DEST_ROUTER);
    mMessage.Put(ParamMsg::kTargetDest, DEST_ROUTER);
    mMessage.Put(ParamMsg::kParam, PARAM_ROUTER_ROUTE);
    mMessage.Put(RouteMsg::kSourceIndex, 0);
    mMessage.Put(RouteMsg::kSourceType, 0);
    mMessage.Put(RouteMsg::kSinkIndex, static_cast<UBYTE>(mDestIndex & 0xFF));
    mMessage.Put(RouteMsg::kSinkType, mDestType);
}

// The order matters: old subscriptions go before new ones are added, and the new index and type
// are in place before the message is built and the route read. As the refresh is not forced,
// moving between two destinations fed by the same source does not call SourceChanged.
void cRoutingDriver::SetDestination(const sNVRouting& destination)
{
    ClearEntrypoints();
    mDestIndex = destination.mIndex;
    mDestType = destination.mType;
    RegisterRoutingEntrypoints();
    BuildRouterMessage();
    Refresh(false);
}

sNVRouting cRoutingDriver::GetDestination() const
{
    return sNVRouting{mDestIndex, mDestType, 0};
}

bool cRoutingDriver::SetSource(const sNVRouting& source)
{
    {
        std::lock_guard lock(mMutex);
        if (IsSameRouteEnd(mSource, source))
            return false;
        mSource = source;
    }
    // Requested after the lock is released, because the tick takes the same non-recursive mutex in
    // GetSource.
    RequestDeferredTick();
    return true;
}

sNVRouting cRoutingDriver::GetSource() const
{
    std::lock_guard lock(mMutex);
    return mSource;
}

bool cRoutingDriver::ReadRoute(sNVRouting& oldSource, sNVRouting& currentSource)
{
    sNVRouting source;
    // The router is asked before the mutex is taken, which is then held only for the comparison
    // and the copies.
    LookUpRoute(mRoutingRecipient, mDestIndex, mDestType, source);
    std::lock_guard lock(mMutex);
    oldSource = mSource;
    const bool changed = !IsSameRouteEnd(mSource, source);
    // When only the fourth byte differs the stored source stays as it is, and the caller gets the
    // stored one.
    if (changed)
        mSource = source;
    currentSource = mSource;
    return changed;
}

void cRoutingDriver::Refresh(bool force)
{
    sNVRouting oldSource;
    sNVRouting currentSource;
    // This virtual call lets a subclass move its own subscriptions before SourceChanged runs. The
    // mutex is free again by then, so SourceChanged may call GetSource.
    const bool changed = ReadRoute(oldSource, currentSource);
    if (force || changed)
        SourceChanged(currentSource);
}

void cRoutingDriver::SourceChanged(const sNVRouting&) {}

// Reads at fixed offsets without a length check, so the caller must pass a full parameter payload,
// as EntrypointMessage does. The mix byte counts only for a library recall, where it tells which
// library was recalled.
bool IsRoutingRecall(const UBYTE* data)
{
    const UBYTE param = data[ParamMsg::kParam];
    switch (data[ParamMsg::kTargetDest]) {
    case DEST_SCENEMANAGER:
        return param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL;
    case DEST_REGISTRY:
        return param == PARAM_BASE_NV_UPDATE || param == PARAM_BASE_PASTE ||
               (param == PARAM_BASE_LIB_RECALL &&
                (data[ParamMsg::kMix] == LIB_INPUTCHANNEL || data[ParamMsg::kMix] == LIB_MIXCHANNEL));
    default:
        return false;
    }
}

bool cRoutingDriver::IsRoutingRefresh(const UBYTE* data) const
{
    // A recall names no sink, so a matching one makes the driver read its route again; a router
    // message must name this driver's own destination.
    if (data[ParamMsg::kTargetDest] != DEST_ROUTER)
        return IsRoutingRecall(data);
    const UBYTE param = data[ParamMsg::kParam];
    return (param == PARAM_ROUTER_ROUTE_ASSIGN || param == PARAM_ROUTER_ROUTE) &&
           data[RouteMsg::kSinkIndex] == mDestIndex && data[RouteMsg::kSinkType] == mDestType;
}

void cRoutingDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    // Not forced: a recall that leaves this route as it was ends without a call to SourceChanged.
    if (const UBYTE* data = message.BytesAt(0, ParamMsg::kLength); data && IsRoutingRefresh(data))
        Refresh(false);
}

void cRoutingDriver::ActionTick()
{
    // One locked copy supplies both bytes, so index and type belong to the same source even if
    // SetSource runs meanwhile.
    const sNVRouting source = GetSource();
    mMessage.Put(RouteMsg::kSourceIndex, static_cast<UBYTE>(source.mIndex & 0xFF));
    mMessage.Put(RouteMsg::kSourceType, source.mType);
    SendMessage(mMessage);
}
