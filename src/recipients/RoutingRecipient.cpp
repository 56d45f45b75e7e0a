// Routing recipient: route messages, the stereo second leg, the insert notice, PQ hosting by the
// expansion ports, output polarity, and the route checks and clean-up after a recall.
#include "RoutingRecipient.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "PortConfigFormat.h"
#include "RegistryDest.h"
#include "SocketMapperObject.h"

namespace {

// The four routes of a channel record that this destination owns.
enum eChannelRoute : unsigned {
    // These values index mSourceRoutes directly, so they must keep the order of that array.
    CHANNEL_ROUTE_SOURCE = 0,
    CHANNEL_ROUTE_INSERT_RETURN = 1,
    CHANNEL_ROUTE_GATE_SC = 2,
    CHANNEL_ROUTE_COMP_SC = 3,
};

// Update kinds of a recall notice (byte 2) that this destination acts on.
constexpr std::size_t kNoticeKindByte = 2;
constexpr UBYTE kNoticeKindLinks = 1;
constexpr UBYTE kNoticeKindShow = 2;
constexpr UBYTE kNoticeKindScene = 3;

// The first single route reachable by a sink type (40, 41, 42 are single routes 2, 3, 4).
constexpr UBYTE kFirstReachableSingleSink = 40;
constexpr unsigned kFirstReachableSingleRoute = 2;
constexpr UBYTE kLastReachableSingleSink = 42;

constexpr unsigned kFirstFXSendEntry = 107;
constexpr unsigned kLastFXSendEntry = 114;

constexpr UBYTE kFXUnitCount = cRoutingRecipient::kRoutedFXUnits;

// Right-hand types are left out on purpose of the test: a tap route names its left type, and
// TapRule tries the right one itself.
bool IsTapType(UBYTE type)
{
    switch (type) {
    case ROUTING_INSERT_SEND_L:
    case ROUTING_MIX_SEND_1_L:
    case ROUTING_MIX_SEND_2_L:
    case ROUTING_MIX_SEND_3_L:
    case ROUTING_MIX_SEND_4_L:
    case ROUTING_INPUT_DIRECT_L:
    case ROUTING_TAP_PAIR_L:
        return true;
    default:
        return false;
    }
}

// The range test depends on the local, Zline, USB and I/O port source types being consecutive.
bool IsSocketSource(UBYTE type)
{
    return type >= ROUTING_SRC_LOCAL && type <= ROUTING_SRC_IOPORT;
}

// Parity matters only for sockets, so an odd channel number in a tap route does not count.
bool IsOddSocket(UBYTE type, unsigned index)
{
    return IsSocketSource(type) && (index & 1) != 0;
}

bool IsMixKind(std::uint32_t kind)
{
    return kind >= CHANNEL_KIND_GROUP && kind <= CHANNEL_KIND_MATRIX;
}

// Kinds whose taps (insert send, mix sends, input direct) exist.
bool HasTaps(std::uint32_t kind)
{
    return kind == CHANNEL_KIND_INPUT || IsMixKind(kind);
}

bool IsPQSocket(unsigned socket)
{
    return socket >= cRoutingRecipient::kFirstPQSocket && socket <= cRoutingRecipient::kLastPQSocket;
}

// The flags are left alone, so an output socket keeps its polarity bit when its route is cleared.
void ClearRoute(sNVRouting& route)
{
    route.mIndex = 0;
    route.mType = ROUTING_UNASSIGNED;
}

bool LocalResponderOn()
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    return system && system->GetLocalResponder();
}

// The FX send entry whose mix index a type-21 route names, or null.
const sChannelConfigEntry* FindFXSend(unsigned mixIndex)
{
    for (unsigned entry = kFirstFXSendEntry; entry <= kLastFXSendEntry; ++entry) {
        const sChannelConfigEntry& send = ChannelConfigTable[entry];
        if (send.mKind == CHANNEL_KIND_FX_SEND && send.mBus == mixIndex)
            return &send;
    }
    return nullptr;
}

} // namespace

cRoutingRecipient::cRoutingRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels)
{
    // The fixed bytes of the insert notice are set once here; NotifyInsertOfReplacedRoute fills in
    // the four route bytes before each delivery.
    const UBYTE notice[ParamMsg::kLength] = {DEST_ROUTER, DEST_INSERT, RouteMsg::kInsertRouteReplacedParam, 0, 0, 0, 0};
    mInsertNotice = cCMNetMessage(notice, ParamMsg::kLength, MV_MT_PARAM);
}

cRoutingRecipient::~cRoutingRecipient() = default;

cNVData* cRoutingRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

// Gives null for a channel past the record. The second argument is not checked, so callers must
// pass an eChannelRoute value.
sNVRouting* cRoutingRecipient::ChannelRoute(unsigned channel, unsigned which) const
{
    if (channel >= NVImage::kNumChannels)
        return nullptr;
    return &Record()->mData.mChannels[channel].mSourceRoutes[which];
}

// While a port hosts the PQ sockets, its sockets with PQ numbers are represented by the mPQ
// entries; the others stay in the port's own table. The caller keeps the socket within that table.
sNVRouting& cRoutingRecipient::PortSocketRoute(sNVRouting* table, UWORD socket, bool hostsPQ) const
{
    if (hostsPQ && IsPQSocket(socket))
        return Record()->mData.mRoutingTables.mPQ[socket];
    return table[socket];
}

// Polarity is offered for three sink types only. The port's own table is used here even while the
// port hosts the PQ sockets.
sNVRouting* cRoutingRecipient::InvertRoute(UBYTE sinkType, UWORD socket) const
{
    sNVRoutingTables& tables = Record()->mData.mRoutingTables;
    switch (sinkType) {
    case ROUTING_SINK_IOPORT:
        return socket < kIOPortSockets ? &tables.mIOPort[socket] : nullptr;
    case ROUTING_SINK_ZLINE:
        return socket < kZlineSockets ? &tables.mZline[socket] : nullptr;
    case ROUTING_SINK_LOCAL:
        return socket < kLocalSockets ? &tables.mLocal[socket] : nullptr;
    default:
        return nullptr;
    }
}

// Distance from the first leg of a stereo source to the second. Usually 1, so socket 4 pairs with
// 5; 0 where the mapper reports an independent preamp, so both legs use socket 4. Without a mapper
// it is 1.
UWORD cRoutingRecipient::SourceStep(UBYTE type, unsigned index) const
{
    cSocketMapperObject* mapper = GetSystemSocketMapper();
    // The mapper takes a 16-bit number; without this bound 0x10000 would be asked about as socket
    // 0.
    if (!mapper || index > 0xFFFF)
        return 1;
    return mapper->IsSourcePreampIndependent(static_cast<eRoutingType>(type), UWORD(index)) ? 0 : 1;
}

// ---- messages ----

void cRoutingRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM)
        return;
    sParamChMixVal parsed;
    if (!DeserialiseParamChMixVal(parsed, message))
        return;

    // Cases that return have informed the subscribers themselves or refused the message; cases
    // that break share the Inform at the end.
    switch (parsed.mParam) {
    case PARAM_ROUTER_ROUTE_ASSIGN:
    case PARAM_ROUTER_ROUTE:
        ApplyRoute(message, source);
        return;
    case PARAM_ROUTER_SIGGEN_IN:
        StoreChannelByte(message, source, true);
        return;
    case PARAM_ROUTER_CHANNEL_BYTE:
        StoreChannelByte(message, source, false);
        return;
    // These events store nothing and are only passed on.
    case PARAM_ROUTER_EVENT_16:
    case PARAM_ROUTER_EVENT_17:
    case PARAM_ROUTER_EVENT_18:
        break;
    case PARAM_ROUTER_OMNIPORT_CONFIG:
        // The flag has to be stored before the recheck, because it decides which table the
        // PQ-numbered sockets are checked in.
        mZlineHostsPQ = message.At(PortConfigMsg::kOmniPQFlag) != 0;
        RecheckPortRoutes(Record()->mData.mRoutingTables.mZline, kZlineSockets, mZlineHostsPQ);
        break;
    case PARAM_ROUTER_PORTB_CONFIG:
        // All three conditions must hold, so the PQ flag is ignored for an absent card or a card
        // of another type.
        mIOPortHostsPQ = message.At(PortConfigMsg::kCardPresent) != 0 &&
                         message.At(PortConfigMsg::kCardType) == PortConfigMsg::kPQCardType &&
                         message.At(PortConfigMsg::kPortBPQFlag) != 0;
        RecheckPortRoutes(Record()->mData.mRoutingTables.mIOPort, kIOPortSockets, mIOPortHostsPQ);
        break;
    case PARAM_ROUTER_OUTPUT_INVERT:
        SetOutputInvert(message);
        break;
    default:
        LOG_ERROR("%s Unhandled param %u", "EntrypointMessage", unsigned(parsed.mParam));
        return;
    }
    Inform(message, source);
}

// GetRoute supplies both the verdict and the places to write. An accepted route is stored, with
// its second leg if there is a partner, and then announced. With the local responder off, a
// refused message is still announced although the record is unchanged.
void cRoutingRecipient::ApplyRoute(cCMNetMessage& message, cCMNetObject* source)
{
    const UBYTE sourceIndex = message.At(RouteMsg::kSourceIndex);
    const UBYTE sourceType = message.At(RouteMsg::kSourceType);
    const UBYTE sinkIndex = message.At(RouteMsg::kSinkIndex);
    const UBYTE sinkType = message.At(RouteMsg::kSinkType);

    sNVRouting* route = nullptr;
    sNVRouting* partner = nullptr;
    const bool allowed = GetRoute(sinkIndex, sinkType, sourceIndex, sourceType, &route, &partner);
    const bool localResponder = LocalResponderOn();
    if (allowed && route) {
        // Must come before the route is overwritten, because the notice carries the old source.
        if (localResponder)
            NotifyInsertOfReplacedRoute(*route, sinkIndex, sinkType);
        route->mIndex = sourceIndex;
        route->mType = sourceType;
        if (partner) {
            partner->mType = sourceType;
            // The second leg follows from the first: source socket 4 on a stereo input gives the
            // partner channel socket 5, or 4 again for an independent preamp.
            partner->mIndex = UWORD(sourceIndex + SourceStep(sourceType, sourceIndex));
        }
    } else if (!allowed && localResponder) {
        return; // offline a refusal is silent; a console's drivers re-read the unchanged route
    }
    Inform(message, source);
}

void cRoutingRecipient::NotifyInsertOfReplacedRoute(const sNVRouting& route, UBYTE sinkIndex, UBYTE sinkType)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system)
        return;
    // The same message object is reused, so all four fields are written each time and nothing
    // remains from an earlier notice.
    mInsertNotice.Put(RouteMsg::kSourceIndex, UBYTE(route.mIndex));
    mInsertNotice.Put(RouteMsg::kSourceType, route.mType);
    mInsertNotice.Put(RouteMsg::kSinkIndex, sinkIndex);
    mInsertNotice.Put(RouteMsg::kSinkType, sinkType);
    system->DeliverToDestination(mInsertNotice);
}

void cRoutingRecipient::StoreChannelByte(cCMNetMessage& message, cCMNetObject* source, bool sigGen)
{
    const UBYTE channel = message.At(RouteMsg::kChannelByteChannel);
    const UBYTE value = message.At(RouteMsg::kChannelByteValue);
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cRoutingRecipient::%s Channel out of range:%d", "EntrypointMessage", channel);
        return;
    }
    sNVChannel& record = Record()->mData.mChannels[channel];
    if (sigGen) {
        record.mSigGenIn = value;
        // The check reads the byte stored just above: it does nothing while that is non-zero, and
        // looks at the external source again once it is 0. Passing false means an invalid source
        // is logged but kept, except for an odd socket on a stereo mix, which is cleared.
        if (LocalResponderOn())
            UpdateMixExternalIn(channel, false);
    } else {
        record.mRoutingByte = value;
    }
    Inform(message, source);
}

// Clears the routes whose source is no longer valid. For hosted PQ numbers it is the mPQ entry
// that is checked, and the port's own entry of that number is not touched.
void cRoutingRecipient::RecheckPortRoutes(sNVRouting* table, UWORD count, bool hostsPQ)
{
    for (UWORD socket = 0; socket < count; ++socket)
        KeepIfValid(PortSocketRoute(table, socket, hostsPQ));
}

void cRoutingRecipient::SetOutputInvert(const cCMNetMessage& message)
{
    sNVRouting* route = InvertRoute(message.At(RouteMsg::kInvertSinkType), message.At(RouteMsg::kInvertSocket));
    // Only bit 0 is replaced: flags 0x06 with value 3 become 0x07. A sink without a polarity entry
    // changes nothing, yet the message is still passed on.
    if (route)
        route->mFlags = UBYTE((route->mFlags & ~1u) | (message.At(RouteMsg::kInvertValue) & 1u));
}

// ---- reads, defaults, recalls ----

ULONG cRoutingRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const
{
    switch (param) {
    case PARAM_ROUTER_ROUTE_ASSIGN:
    case PARAM_ROUTER_ROUTE: {
        // A route is handed back as a pointer through data, and the numeric result is 0 whether or
        // not one was found. For other sink types data stays untouched, so the caller should
        // preset it.
        const sNVRouting* route = nullptr;
        if (mix == ROUTING_GATE_SC_L)
            route = ChannelRoute(channel, CHANNEL_ROUTE_GATE_SC);
        else if (mix == ROUTING_COMP_SC_L)
            route = ChannelRoute(channel, CHANNEL_ROUTE_COMP_SC);
        else if (mix == ROUTING_FX_SIDE_CHAIN && channel < kRoutedFXUnits)
            route = &Record()->mData.mRoutingTables.mFXUnits[channel].mSideChain;
        if (route && data)
            *data = route;
        return 0;
    }
    case PARAM_ROUTER_SIGGEN_IN:
        return channel < NVImage::kNumChannels ? Record()->mData.mChannels[channel].mSigGenIn : 0;
    case PARAM_ROUTER_OUTPUT_INVERT: {
        const sNVRouting* route = InvertRoute(mix, channel);
        return route ? route->mFlags & 1u : 0;
    }
    default:
        LOG_ERROR("%s Unhandled param %u", "GetNVValueForParam", unsigned(param));
        return 0;
    }
}

// The two parameters named here are those the getter returns as plain numbers.
bool cRoutingRecipient::IsParam32Bit(UBYTE param) const
{
    return param != PARAM_ROUTER_SIGGEN_IN && param != PARAM_ROUTER_OUTPUT_INVERT;
}

void cRoutingRecipient::ResetToDefaults()
{
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
        // Each channel's source points back at its own number, so channel 5 gets index 5. The
        // other three routes of a channel are left as they are.
        sNVRouting& route = *ChannelRoute(channel, CHANNEL_ROUTE_SOURCE);
        route.mIndex = UWORD(channel);
        route.mType = ROUTING_CH_SOURCE;
    }
}

void cRoutingRecipient::NVUpdated(cCMNetMessage& notice)
{
    if (notice.GetLength() <= kNoticeKindByte)
        return;
    switch (notice.At(kNoticeKindByte)) {
    case kNoticeKindLinks:
        // Has to run before UpdateAllRoutes, which would clear direct routes that this step can
        // still convert into valid ones.
        FixInputDirectRoutes();
        UpdateAllRoutes();
        break;
    case kNoticeKindShow:
    case kNoticeKindScene:
        UpdateAllRoutes();
        break;
    default:
        break;
    }
}

// ---- route checks ----

bool cRoutingRecipient::IsRoutingSourceValid(UBYTE type, unsigned index) const
{
    switch (type) {
    // Unassigned counts as valid, so a route can be removed by message and a cleared route passes
    // later checks unchanged.
    case ROUTING_UNASSIGNED:
        return true;
    case ROUTING_SRC_LOCAL:
    case ROUTING_SRC_ZLINE:
    case ROUTING_SRC_USB:
    case ROUTING_SRC_IOPORT: {
        cSocketMapperObject* mapper = GetSystemSocketMapper();
        // The mapper call needs these two outputs; only its verdict is used.
        uint32_t device = 0, socketChannel = 0;
        // Without a mapper every socket source is invalid, so a clean-up pass run then clears such
        // routes.
        return mapper && index <= 0xFFFF &&
               mapper->SocketIsValid(static_cast<eRoutingType>(type), UWORD(index), device, socketChannel);
    }
    case ROUTING_INSERT_SEND_L:
    case ROUTING_MIX_SEND_1_L:
    case ROUTING_MIX_SEND_2_L:
    case ROUTING_MIX_SEND_3_L:
    case ROUTING_MIX_SEND_4_L:
    case ROUTING_INPUT_DIRECT_L:
        return HasTaps(ChannelKind(index));
    case ROUTING_INSERT_SEND_R:
    case ROUTING_MIX_SEND_1_R:
    case ROUTING_MIX_SEND_2_R:
    case ROUTING_MIX_SEND_3_R:
    case ROUTING_MIX_SEND_4_R:
    case ROUTING_INPUT_DIRECT_R:
        // The right-hand tap exists only while the channel is stereo, so unlinking makes these
        // routes invalid.
        return ChannelIsStereo(index) && HasTaps(ChannelKind(index));
    case ROUTING_PAFL_L:
    case ROUTING_PAFL_R:
    case ROUTING_SIGNAL_GENERATOR:
    case ROUTING_TALKBACK:
    case ROUTING_MIXER_MIX:
        return true;
    case ROUTING_FX_RETURN_L:
    case ROUTING_FX_RETURN_R:
    case ROUTING_FX_INSERT_L:
    case ROUTING_FX_INSERT_R:
        // For FX sources the index is a unit number, not a channel.
        return index < kRoutedFXUnits;
    default:
        return false;
    }
}

bool cRoutingRecipient::TapRule(UBYTE sourceType, unsigned sourceIndex) const
{
    // Types that are not taps pass without any check. Where only a tap is acceptable,
    // CheckStrictTap adds that test.
    if (!IsTapType(sourceType))
        return true;
    // One usable side is enough. Adding 1 to the type gives the right-hand tap, so each right type
    // must directly follow its left type.
    return IsRoutingSourceValid(sourceType, sourceIndex) ||
           (ChannelIsStereo(sourceIndex) && IsRoutingSourceValid(UBYTE(sourceType + 1), sourceIndex));
}

// A mix index that belongs to no FX send is accepted here, whereas CheckFXUnitInput clears it
// after a recall.
bool cRoutingRecipient::FXSendRule(UBYTE fxUnit, unsigned mixIndex) const
{
    const sChannelConfigEntry* send = FindFXSend(mixIndex);
    if (!send || send->mNumber == fxUnit)
        return true;
    LOG_ERROR("FX Send %d and FX Unit %d are invalid assignments. FX Sends are locked to their respective FX Units",
              send->mNumber, fxUnit);
    return false;
}

// Accepts a stereo source if either leg is valid, but it must start on an even socket: 4 passes
// when only 5 exists, while 5 as the start is refused.
bool cRoutingRecipient::StereoSourceValid(UBYTE type, unsigned index) const
{
    if (IsOddSocket(type, index))
        return false;
    return IsRoutingSourceValid(type, index) || IsRoutingSourceValid(type, index + SourceStep(type, index));
}

// The verdict and the outputs are separate: the route pointer can be set although the result is
// false, so a caller must test the result before writing. Only stereo inputs set the partner.
bool cRoutingRecipient::GetRoute(UBYTE sinkIndex, UBYTE sinkType, UBYTE sourceIndex, UBYTE sourceType,
                                 sNVRouting** route, sNVRouting** partner)
{
    sNVRouting* routeOut = nullptr;
    sNVRouting* partnerOut = nullptr;
    // Local pointers replace null arguments, so the code below can write both outputs without
    // testing them.
    if (!route)
        route = &routeOut;
    if (!partner)
        partner = &partnerOut;
    *route = nullptr;
    *partner = nullptr;

    sNVRoutingTables& tables = Record()->mData.mRoutingTables;
    const std::uint32_t kind = ChannelKind(sinkIndex);
    switch (sinkType) {
    case ROUTING_SINK_LOCAL:
        if (sinkIndex >= kLocalSockets)
            return false;
        *route = &tables.mLocal[sinkIndex];
        return IsRoutingSourceValid(sourceType, sourceIndex);
    case ROUTING_SINK_PQ:
        if (!IsPQSocket(sinkIndex))
            return false;
        *route = &tables.mPQ[sinkIndex];
        // The source is validated only while one of the ports hosts the PQ sockets; otherwise any
        // source is accepted for them.
        return (!mZlineHostsPQ && !mIOPortHostsPQ) || IsRoutingSourceValid(sourceType, sourceIndex);
    case ROUTING_SINK_ZLINE:
        if (sinkIndex >= kZlineSockets)
            return false;
        *route = &tables.mZline[sinkIndex];
        // For a hosted PQ number the source is accepted unchecked, in step with PortSocketRoute,
        // which looks at the mPQ entry for that number. Port B follows the same rule below.
        return (mZlineHostsPQ && IsPQSocket(sinkIndex)) || IsRoutingSourceValid(sourceType, sourceIndex);
    case ROUTING_SINK_USB:
        if (sinkIndex >= kUSBSockets)
            return false;
        *route = &tables.mUSB[sinkIndex];
        return IsRoutingSourceValid(sourceType, sourceIndex);
    case ROUTING_SINK_IOPORT:
        if (sinkIndex >= kIOPortSockets)
            return false;
        *route = &tables.mIOPort[sinkIndex];
        return (mIOPortHostsPQ && IsPQSocket(sinkIndex)) || IsRoutingSourceValid(sourceType, sourceIndex);
    case ROUTING_CH_SOURCE:
        return UpdateSinkChDAtten(route, partner, sinkIndex, static_cast<eRoutingType>(sourceType), sourceIndex);
    case ROUTING_CH_INSERT_RETURN:
        return UpdateSinkChInsertReturn(route, partner, sinkIndex, static_cast<eRoutingType>(sourceType), sourceIndex);
    case ROUTING_GATE_SC_L:
        // The assignment inside the test fetches the route and also refuses a channel past the
        // record. Only inputs have a gate side chain, while the compressor case admits mixes too.
        if (kind != CHANNEL_KIND_INPUT || !(*route = ChannelRoute(sinkIndex, CHANNEL_ROUTE_GATE_SC)))
            return false;
        return TapRule(sourceType, sourceIndex);
    case ROUTING_COMP_SC_L:
        if (!HasTaps(kind) || !(*route = ChannelRoute(sinkIndex, CHANNEL_ROUTE_COMP_SC)))
            return false;
        return TapRule(sourceType, sourceIndex);
    case ROUTING_FX_INPUT_L:
        if (sinkIndex >= kFXUnitCount)
            return false;
        *route = &tables.mFXUnits[sinkIndex].mInput;
        // A mix source falls under the lock between FX sends and units, where the source index is
        // a mix number; other types follow the tap rule.
        if (sourceType == ROUTING_MIXER_MIX)
            return FXSendRule(sinkIndex, sourceIndex);
        return TapRule(sourceType, sourceIndex);
    case ROUTING_FX_SIDE_CHAIN:
        if (sinkIndex >= kFXUnitCount)
            return false;
        *route = &tables.mFXUnits[sinkIndex].mSideChain;
        return TapRule(sourceType, sourceIndex);
    default:
        // Sink 41, for example, selects mMixerRoutes[3], from 2 + 41 - 40.
        if (sinkType >= kFirstReachableSingleSink && sinkType <= kLastReachableSingleSink) {
            *route = &Record()->mData.mMixerRoutes[kFirstReachableSingleRoute + sinkType - kFirstReachableSingleSink];
            return IsRoutingSourceValid(sourceType, sourceIndex);
        }
        return false;
    }
}

bool cRoutingRecipient::UpdateSinkChDAtten(sNVRouting** route, sNVRouting** partner, UBYTE channel,
                                           eRoutingType sourceType, UWORD sourceIndex)
{
    sNVRouting* source = ChannelRoute(channel, CHANNEL_ROUTE_SOURCE);
    if (!source)
        return false;
    const sChannelConfigEntry& entry = ChannelConfigTable[channel];
    const bool stereo = ChannelIsStereo(channel);

    if (IsMixKind(entry.mKind)) {
        *route = source;
        // While this byte is non-zero the external source is stored without a check;
        // UpdateMixExternalIn skips the mix on the same condition.
        if (Record()->mData.mChannels[channel].mSigGenIn != 0)
            return true;
        return stereo ? StereoSourceValid(sourceType, sourceIndex) : IsRoutingSourceValid(sourceType, sourceIndex);
    }
    switch (entry.mKind) {
    case CHANNEL_KIND_FX_RETURN:
        *route = source;
        // The unit number is compared only for the left FX return type; other source types are
        // accepted at this point.
        if (sourceType != ROUTING_FX_RETURN_L || sourceIndex == entry.mNumber)
            return true;
        LOG_ERROR("FX Return %d has invalid assignment. FX Returns are locked to their respective FX Units",
                  entry.mNumber);
        return false;
    case CHANNEL_KIND_INPUT:
        *route = source;
        // A mono input needs just its own route. A stereo input also hands out the next channel's
        // source route, which ApplyRoute fills with the second leg; a stereo mix stores only the
        // first.
        if (!stereo)
            return IsRoutingSourceValid(sourceType, sourceIndex);
        *partner = ChannelRoute(channel + 1u, CHANNEL_ROUTE_SOURCE);
        return StereoSourceValid(sourceType, sourceIndex);
    default:
        return false;
    }
}

// The partner argument is unused: a stereo channel keeps its insert return in the first channel's
// record alone.
bool cRoutingRecipient::UpdateSinkChInsertReturn(sNVRouting** route, sNVRouting**, UBYTE channel,
                                                 eRoutingType sourceType, UWORD sourceIndex)
{
    const std::uint32_t kind = ChannelKind(channel);
    sNVRouting* insertReturn = ChannelRoute(channel, CHANNEL_ROUTE_INSERT_RETURN);
    if (!HasTaps(kind) || !insertReturn)
        return false;
    *route = insertReturn;
    // The types below the insert sends are unassigned and the four socket sources. A stereo
    // channel also passes if only the following socket is valid, with no parity or preamp test
    // here.
    if (sourceType < ROUTING_INSERT_SEND_L)
        return IsRoutingSourceValid(sourceType, sourceIndex) ||
               (ChannelIsStereo(channel) && IsRoutingSourceValid(sourceType, sourceIndex + 1u));
    if (sourceType == ROUTING_FX_INSERT_L)
        return sourceIndex < kRoutedFXUnits;
    LOG_ERROR("Invalid routing source type %d to insert return. \r\n", int(sourceType));
    return false;
}

// Checks the external source of a mix. The clear argument chooses between logging an invalid route
// and also erasing it.
void cRoutingRecipient::UpdateMixExternalIn(UBYTE channel, bool clear)
{
    const std::uint32_t kind = ChannelKind(channel);
    if (!IsMixKind(kind) || channel >= NVImage::kNumChannels)
        return;
    sNVChannel& record = Record()->mData.mChannels[channel];
    if (record.mSigGenIn != 0)
        return;
    sNVRouting& route = record.mSourceRoutes[CHANNEL_ROUTE_SOURCE];
    if (ChannelIsStereo(channel)) {
        // This comes before the validity test, because an odd socket may be valid by itself but
        // cannot start a stereo pair. It is cleared whatever the clear argument says.
        if (IsOddSocket(route.mType, route.mIndex)) {
            ClearRoute(route);
            return;
        }
        if (IsRoutingSourceValid(route.mType, route.mIndex) ||
            IsRoutingSourceValid(route.mType, route.mIndex + SourceStep(route.mType, route.mIndex)))
            return;
    } else if (IsRoutingSourceValid(route.mType, route.mIndex)) {
        return;
    }
    LOG_ERROR("Invalid mix external in source in NVData, route will be muted. Channel %d, ChType %d, SrcType %d, "
              "SrcIndex %d",
              channel, int(kind), route.mType, route.mIndex);
    if (clear)
        ClearRoute(route);
}

void cRoutingRecipient::FixInputDirectRoutes()
{
    auto fix = [](sNVRouting& route) {
        if (route.mIndex >= kInputDirectChannels)
            return;
        const bool odd = (route.mIndex & 1) != 0;
        // Linking 4 and 5 leaves channel 5 without a kind, so a left direct route from 5 becomes
        // the right one from 4. The branch below reverses this when 4 is no longer stereo.
        if (route.mType == ROUTING_INPUT_DIRECT_L && odd && ChannelKind(route.mIndex) == CHANNEL_KIND_NONE) {
            route.mType = ROUTING_INPUT_DIRECT_R;
            route.mIndex = UWORD(route.mIndex - 1);
        } else if (route.mType == ROUTING_INPUT_DIRECT_R && !odd && !ChannelIsStereo(route.mIndex)) {
            route.mType = ROUTING_INPUT_DIRECT_L;
            route.mIndex = UWORD(route.mIndex + 1);
        }
    };
    // Only the socket tables are converted; channel and FX unit routes are not visited here.
    sNVRoutingTables& tables = Record()->mData.mRoutingTables;
    for (sNVRouting& route : tables.mLocal)
        fix(route);
    for (sNVRouting& route : tables.mPQ)
        fix(route);
    for (sNVRouting& route : tables.mZline)
        fix(route);
    for (sNVRouting& route : tables.mUSB)
        fix(route);
    for (sNVRouting& route : tables.mIOPort)
        fix(route);
}

// ---- clean-up after a recall ----

void cRoutingRecipient::UpdateAllRoutes()
{
    // Table entries past the record's channels describe no channel.
    for (unsigned channel = 0; channel < kChannelConfigEntries && channel < NVImage::kNumChannels; ++channel) {
        // The kind selects which routes are checked; channels of any other kind are passed over.
        const std::uint32_t kind = ChannelConfigTable[channel].mKind;
        if (IsMixKind(kind))
            CheckMixRoutes(channel);
        else if (kind == CHANNEL_KIND_INPUT)
            CheckInputRoutes(channel);
        else if (kind == CHANNEL_KIND_FX_RETURN)
            CheckFXReturnRoute(channel);
    }
    for (UBYTE unit = 0; unit < kFXUnitCount; ++unit)
        CheckFXUnitInput(unit);
    for (sNVRouting& route : Record()->mData.mMixerRoutes)
        KeepIfValid(route);

    sNVRoutingTables& tables = Record()->mData.mRoutingTables;
    for (sNVRouting& route : tables.mLocal)
        KeepIfValid(route);
    // The mPQ entries have no loop of their own: they are checked through a port that hosts them
    // and are otherwise left alone.
    RecheckPortRoutes(tables.mZline, kZlineSockets, mZlineHostsPQ);
    for (sNVRouting& route : tables.mUSB)
        KeepIfValid(route);
    RecheckPortRoutes(tables.mIOPort, kIOPortSockets, mIOPortHostsPQ);
}

void cRoutingRecipient::KeepIfValid(sNVRouting& route)
{
    if (!IsRoutingSourceValid(route.mType, route.mIndex))
        ClearRoute(route);
}

void cRoutingRecipient::CheckStrictTap(sNVRouting& route)
{
    // Stricter than TapRule, which lets other types through: here a route that is not a tap is
    // cleared too.
    if (!IsTapType(route.mType) || !TapRule(route.mType, route.mIndex))
        ClearRoute(route);
}

void cRoutingRecipient::CheckMixRoutes(unsigned channel)
{
    // With true an invalid external source is erased, not just logged.
    UpdateMixExternalIn(UBYTE(channel), true);
    CheckInsertReturn(channel);
    // The gate route is not checked, because GetRoute assigns one to inputs only.
    CheckStrictTap(*ChannelRoute(channel, CHANNEL_ROUTE_COMP_SC));
}

void cRoutingRecipient::CheckInputRoutes(unsigned channel)
{
    sNVRouting& source = *ChannelRoute(channel, CHANNEL_ROUTE_SOURCE);
    // For a stereo input with source 4, socket 5 must be valid, or 4 itself where the preamp is
    // independent. This is narrower than StereoSourceValid, which accepts either leg.
    if (!ChannelIsStereo(channel))
        KeepIfValid(source);
    else if (IsOddSocket(source.mType, source.mIndex) ||
             !IsRoutingSourceValid(source.mType, source.mIndex + SourceStep(source.mType, source.mIndex)))
        ClearRoute(source); // a stereo pair is kept by its second leg
    CheckInsertReturn(channel);
    CheckStrictTap(*ChannelRoute(channel, CHANNEL_ROUTE_GATE_SC));
    CheckStrictTap(*ChannelRoute(channel, CHANNEL_ROUTE_COMP_SC));
}

void cRoutingRecipient::CheckFXReturnRoute(unsigned channel)
{
    const sChannelConfigEntry& entry = ChannelConfigTable[channel];
    // Returns with a negative mBus80 are skipped and keep their route unchecked.
    if (entry.mBus80 < 0)
        return;
    sNVRouting& source = *ChannelRoute(channel, CHANNEL_ROUTE_SOURCE);
    // Only the return's own unit survives. Another unit is logged and cleared, and any other
    // source type falls through to be cleared without a log line.
    if (source.mType == ROUTING_FX_RETURN_L) {
        if (source.mIndex == entry.mNumber)
            return;
        LOG_ERROR("FX Return %d and FX Unit %d are invalid assignments. FX Returns are locked to their respective FX "
                  "Units. \r\n \r\n",
                  entry.mNumber, source.mIndex);
    }
    ClearRoute(source);
}

void cRoutingRecipient::CheckInsertReturn(unsigned channel)
{
    sNVRouting& route = *ChannelRoute(channel, CHANNEL_ROUTE_INSERT_RETURN);
    // Splits the types as UpdateSinkChInsertReturn does, but a stereo channel must here also start
    // on an even socket.
    if (route.mType < ROUTING_INSERT_SEND_L) {
        if (!ChannelIsStereo(channel))
            KeepIfValid(route);
        else if (!StereoSourceValid(route.mType, route.mIndex))
            ClearRoute(route);
    } else if (route.mType == ROUTING_FX_INSERT_L) {
        if (route.mIndex >= kRoutedFXUnits)
            ClearRoute(route);
    } else {
        LOG_ERROR("Invalid routing source type %d to insert return. \r\n", route.mType);
        ClearRoute(route);
    }
}

void cRoutingRecipient::CheckFXUnitInput(UBYTE fxUnit)
{
    sNVRouting& route = Record()->mData.mRoutingTables.mFXUnits[fxUnit].mInput;
    // A valid tap, or the mix of the send locked to this unit, is kept. Anything else ends at the
    // final clear, including a mix index that matches no send, which is not logged.
    if (IsTapType(route.mType)) {
        CheckStrictTap(route);
        return;
    }
    if (route.mType == ROUTING_MIXER_MIX) {
        const sChannelConfigEntry* send = FindFXSend(route.mIndex);
        if (send && send->mNumber == fxUnit)
            return;
        if (send)
            LOG_ERROR("FX Send %d and FX Unit %lu are invalid assignments. FX Sends are locked to their respective FX "
                      "Units. \r\n \r\n",
                      send->mNumber, static_cast<unsigned long>(fxUnit));
    }
    ClearRoute(route);
}
