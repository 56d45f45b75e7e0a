// Side-chain routing drivers: the route read back from the router, and the message each kind sends.
#include "SideChainRoutingDriver.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"
#include "NVCommon.h"
#include "RecipientBase.h"
#include "RegistryDest.h"
#include "RoutingRecipient.h"
#include "RoutingType.h"

#include <QMutexLocker>

namespace {
// The recall and update notices that make the driver re-read its route.
constexpr UBYTE kRecallDest = 2;
constexpr UBYTE kUpdateDest = 0;
constexpr UBYTE kShowRecallParam = 3;
constexpr UBYTE kSceneRecallParam = 2;
constexpr UBYTE kUpdateParam = 19;
} // namespace

// The router must be looked up before Refresh, since ReadRoute fails without it. The message is
// built once with value 0, and BuildMessage later fills in the source.
cSideChainRoutingDriver::cSideChainRoutingDriver(UBYTE Channel, int MessageDest, UBYTE RoutingType, UBYTE MessageParam,
                                                 eCMNetObjectScanStyle Style)
    : cRvDriverBase(Style), mChannel(Channel), mRoutingType(RoutingType), mMessageDest(MessageDest),
      mMessageParam(MessageParam)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRouter = system->GetRecipient(DEST_ROUTER);
    Subscribe();
    BuildParamMessage(mMessage, UBYTE(mMessageDest), mMessageParam, mChannel, 0);
    // A virtual call in a constructor stays in this class, so the base Refresh runs here even for
    // a cFxSideChainRoutingDriver.
    Refresh(PARAM_ROUTER_ROUTE);
}

// None of these entries names the bound channel, so EntrypointMessage has to pick out the routes
// that concern it.
void cSideChainRoutingDriver::Subscribe()
{
    AddEntrypoint(DEST_ROUTER, PARAM_ROUTER_ROUTE, 0);
    AddEntrypoint(DEST_ROUTER, PARAM_ROUTER_ROUTE_ASSIGN, 0);
    AddEntrypoint(static_cast<eRegistryDest>(kRecallDest), kShowRecallParam, 0);
    AddEntrypoint(static_cast<eRegistryDest>(kRecallDest), kSceneRecallParam, 0);
    AddEntrypoint(static_cast<eRegistryDest>(kUpdateDest), kUpdateParam, 0);
}

// The same index and type again ask for no tick. ActionTick reads the values when it runs, so of
// several changes before a tick the last one is sent.
void cSideChainRoutingDriver::SetSource(UWORD Index, UBYTE Type)
{
    {
        QMutexLocker lock(&mMutex);
        if (Index == mSourceIndex && Type == mSourceType)
            return;
        mSourceIndex = Index;
        mSourceType = Type;
    }
    RequestDeferredTick();
}

// The old entries are cleared first so that subscribing does not add them twice. The message is
// rebuilt because it carries the channel. If the new channel's route cannot be read, the former
// source values stay.
void cSideChainRoutingDriver::SetChannel(UBYTE Channel)
{
    ClearEntrypoints();
    mChannel = Channel;
    Subscribe();
    BuildParamMessage(mMessage, UBYTE(mMessageDest), mMessageParam, mChannel, 0);
    Refresh(PARAM_ROUTER_ROUTE);
}

UWORD cSideChainRoutingDriver::GetSourceIndex() const
{
    QMutexLocker lock(&mMutex);
    return mSourceIndex;
}

UBYTE cSideChainRoutingDriver::GetSourceType() const
{
    QMutexLocker lock(&mMutex);
    return mSourceType;
}

// BuildMessage is virtual, so the same tick sends a dynamics parameter or a router message.
void cSideChainRoutingDriver::ActionTick()
{
    BuildMessage();
    SendMessage(mMessage);
}

void cSideChainRoutingDriver::BuildMessage()
{
    // On channel 7, type 0 sends 7 whatever the stored index is, while type 13 with index 20 sends
    // 20. Only the low byte carries the source.
    QMutexLocker lock(&mMutex);
    // Self keyed: the console takes the channel's own index.
    mMessage.Put(ParamMsg::kValueLo, mSourceType != 0 ? UBYTE(mSourceIndex) : mChannel);
    mMessage.Put(ParamMsg::kValueHi, 0);
}

// On false, Index and Type are left as the caller set them.
bool cSideChainRoutingDriver::ReadRoute(UBYTE Param, UWORD& Index, UBYTE& Type) const
{
    const void* data = nullptr;
    if (!mRouter)
        return false;
    mRouter->GetNVValueForParam(mChannel, mRoutingType, Param, &data);
    if (!data)
        return false;
    const auto* route = static_cast<const sNVRouting*>(data);
    Index = route->mIndex;
    Type = route->mType;
    return true;
}

// Type 0 is reported as the channel's own index, which is the value of the self-keyed row in the
// package's menu; the stored index keeps what the router holds.
void cSideChainRoutingDriver::Refresh(UBYTE Param)
{
    UWORD index = 0;
    UBYTE type = 0;
    if (!ReadRoute(Param, index, type))
        return;
    {
        QMutexLocker lock(&mMutex);
        mSourceIndex = index;
        mSourceType = type;
    }
    // Emitted after the mutex is released, as a directly connected slot that called GetSourceIndex
    // would otherwise lock it a second time and hang.
    emit UpdateRoutingDataSignal(mChannel, type != 0 ? index : UWORD(mChannel), type);
}

void cSideChainRoutingDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The length is checked before any byte is read by position.
    if (!IsWholeParamMessage(message, GetClassName()))
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    if (dest == DEST_ROUTER) {
        // The route must end at this side chain, by both sink type and sink index. The parameter
        // is passed on, so the route is read for the one that arrived.
        if ((param == PARAM_ROUTER_ROUTE || param == PARAM_ROUTER_ROUTE_ASSIGN) &&
            message.At(RouteMsg::kSinkType) == mRoutingType && message.At(RouteMsg::kSinkIndex) == mChannel)
            Refresh(param);
        return;
    }
    // These notices are not tied to one sink, so the route is read again each time.
    if ((dest == kRecallDest && (param == kShowRecallParam || param == kSceneRecallParam)) ||
        (dest == kUpdateDest && param == kUpdateParam))
        Refresh(PARAM_ROUTER_ROUTE);
}

cFxSideChainRoutingDriver::cFxSideChainRoutingDriver(UBYTE FxUnit)
    : cSideChainRoutingDriver(FxUnit, DEST_ROUTER, ROUTING_FX_SIDE_CHAIN, PARAM_ROUTER_ROUTE, CMNET_OBJ_SCAN_ON_REQUEST)
{
    QMutexLocker lock(&mMutex);
    mUnassignedIndex = 255;
    mSourceType = kChannelSourceType;
}

void cFxSideChainRoutingDriver::SetUnassignedIndex(UBYTE Index)
{
    QMutexLocker lock(&mMutex);
    mUnassignedIndex = Index;
}

// The unassigned index is set first, because the base call refreshes and Refresh puts that index
// in place of a route of type 0.
void cFxSideChainRoutingDriver::SetChannel(UBYTE FxUnit, UBYTE UnassignedIndex)
{
    SetUnassignedIndex(UnassignedIndex);
    cSideChainRoutingDriver::SetChannel(FxUnit);
}

UBYTE cFxSideChainRoutingDriver::UnassignedIndex() const
{
    QMutexLocker lock(&mMutex);
    return mUnassignedIndex;
}

// Choosing the unassigned index means no source: with 40 as unassigned, source 40 goes out as type
// 0 and source 12 as type 13. The stored type is not used.
void cFxSideChainRoutingDriver::BuildMessage()
{
    UWORD index = 0;
    {
        QMutexLocker lock(&mMutex);
        index = mSourceIndex;
        mMessage.Put(RouteMsg::kSourceIndex, UBYTE(mSourceIndex));
        mMessage.Put(RouteMsg::kSourceType, mSourceIndex == mUnassignedIndex ? 0 : kChannelSourceType);
        mMessage.Put(RouteMsg::kSinkIndex, mChannel);
        mMessage.Put(RouteMsg::kSinkType, mRoutingType);
    }
    // Announces the choice as it is sent, without waiting for the router's report, and outside the
    // mutex so that slots may call the getters.
    emit UpdateRoutingDataSignal(mChannel, index, kChannelSourceType);
}

// The reverse of BuildMessage: a route of type 0 becomes the unassigned index, both in the stored
// source and in the signal.
void cFxSideChainRoutingDriver::Refresh(UBYTE Param)
{
    UWORD index = 0;
    UBYTE type = 0;
    if (!ReadRoute(Param, index, type))
        return;
    {
        QMutexLocker lock(&mMutex);
        if (type == 0)
            index = mUnassignedIndex;
        mSourceIndex = index;
        mSourceType = type;
    }
    emit UpdateRoutingDataSignal(mChannel, index, type);
}

#include "moc_SideChainRoutingDriver.cpp"
