// Insert recipient: the in flag, whole insert settings with their offline route and preamp messages, the
// clean-up when the router hands a channel's send sink to another source, the recall repair and the
// insert-state tests.
#include "InsertRecipient.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ChannelImage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "PreampRecipient.h"
#include "RecallNotice.h"
#include "RegistryDest.h"
#include "RoutingRecipient.h"
#include "RoutingType.h"
#include "SocketMapperObject.h"

#include <cstdio>
#include <iterator>
#include <utility>

namespace {

// The routes of a channel record that belong to the insert.
constexpr unsigned kRouteChannelSource = 0;
constexpr unsigned kRouteInsertReturn = 1;
constexpr unsigned kRouteSendL = 4;
constexpr unsigned kRouteSendR = 5;

constexpr std::size_t kRouteSourceTypeByte = 4; // parameter 14: the replaced route's source type
// The router message and this recipient declare the parameter number separately; the build stops
// if the two ever differ.
static_assert(RouteMsg::kInsertRouteReplacedParam == PARAM_INSERT_ROUTE_REPLACED);

// The type alone decides, since index 0 is also a real index.
bool Assigned(const sNVRouting& route)
{
    return route.mType != ROUTING_UNASSIGNED;
}

// The flags byte keeps its old value.
void Unassign(sNVRouting& route)
{
    route.mIndex = 0;
    route.mType = ROUTING_UNASSIGNED;
}

// Whether an insert with these routes is whole; FX inserts need both the FX unit input and its output.
bool InsertComplete(const sNVRouting& sendL, const sNVRouting& sendR, const sNVRouting& ret, bool stereo)
{
    const bool fxSend = sendL.mType == ROUTING_FX_INPUT_L;
    const bool fxReturn = ret.mType == ROUTING_FX_INSERT_L;
    // A stereo insert on ordinary sinks needs both sends. As soon as an FX unit is involved, the
    // left types stand for the pair and the right send is not looked at.
    if (stereo && !fxSend && !fxReturn)
        return Assigned(sendL) && Assigned(sendR);
    if (fxSend || fxReturn)
        return fxSend && fxReturn;
    // The return is not tested on this path, so RepairInserts checks it separately.
    return Assigned(sendL);
}

} // namespace

// Only the route bytes are written. The destination and the parameter number must already be in
// the message or be put there by the caller.
void sRouteChange::WriteTo(cCMNetMessage& message) const
{
    message.Put(RouteMsg::kSourceIndex, UBYTE(mSourceIndex));
    message.Put(RouteMsg::kSourceType, UBYTE(mSourceType));
    message.Put(RouteMsg::kSinkIndex, UBYTE(mSinkIndex));
    message.Put(RouteMsg::kSinkType, UBYTE(mSinkType));
}

void sRouteChange::Print(char (&text)[kTextSize]) const
{
    // The low bytes, as a route message carries them; they always fit the buffer.
    std::snprintf(text, kTextSize, "S{%d,%d} D{%d,%d}", UBYTE(mSourceIndex), UBYTE(mSourceType), UBYTE(mSinkIndex),
                  UBYTE(mSinkType));
}

// Builds three messages that are reused for every send. Bytes set for one send stay for the next,
// so each sender must overwrite every byte that can differ.
cInsertRecipient::cInsertRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels)
{
    const UBYTE route[ParamMsg::kLength] = {DEST_INSERT, DEST_ROUTER, 0, 0, 0, 0, 0};
    mRouteMessage = cCMNetMessage(route, ParamMsg::kLength, MV_MT_PARAM);
    const UBYTE local[ParamMsg::kLength] = {DEST_INSERT, DEST_PREAMP, 0, 0, 0, 0, 0};
    mLocalMessage = cCMNetMessage(local, ParamMsg::kLength, MV_MT_PARAM);
    const UBYTE inFlag[ParamMsg::kLength] = {DEST_INSERT, DEST_INSERT, PARAM_INSERT_IN, 0, 0, 0, 0};
    mInFlagMessage = cCMNetMessage(inFlag, ParamMsg::kLength, MV_MT_PARAM);
}

cInsertRecipient::~cInsertRecipient() = default;

cNVData* cInsertRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

// Index 5, type 2 and flags 1 give 0x01020005. UnpackRoute is the exact inverse, so a route passes
// through both unchanged.
std::uint32_t cInsertRecipient::PackRoute(const sNVRouting& route)
{
    return std::uint32_t(route.mIndex) | std::uint32_t(route.mType) << 16 | std::uint32_t(route.mFlags) << 24;
}

sNVRouting cInsertRecipient::UnpackRoute(std::uint32_t packed)
{
    return sNVRouting{UWORD(packed), UBYTE(packed >> 16), UBYTE(packed >> 24)};
}

// A true result also means that the channel lies inside the record, so callers may index mChannels
// with it straight afterwards.
bool cInsertRecipient::HasInsert(unsigned channel)
{
    const std::uint32_t kind = ChannelKind(channel);
    return channel < NVImage::kNumChannels && (ChannelKindCapabilities(kind) & kInsertCapability) != 0;
}

// One assigned route is enough, so a half-made insert counts as in use. The right send counts only
// on a stereo channel.
bool cInsertRecipient::InsertInUse(const sNVChannel& record, bool stereo)
{
    return Assigned(record.mSourceRoutes[kRouteSendL]) || Assigned(record.mSourceRoutes[kRouteInsertReturn]) ||
           (stereo && Assigned(record.mSourceRoutes[kRouteSendR]));
}

// The reset form has the in flag on, not off. The routes are not part of the block and stay as
// they are.
void cInsertRecipient::ResetInsertBlock(sNVChannel& record)
{
    record.mInsert.mFirst = 0;
    record.mInsert.mIn = true;
    record.mInsert.mValue = 0;
}

// ---- messages ----

void cInsertRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // The length is checked before the parameter byte and the bytes behind it are read.
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    switch (message.At(ParamMsg::kParam)) {
    case PARAM_INSERT_ROUTE_REPLACED:
        ReplacedRoute(message, source);
        return;
    case PARAM_INSERT_ROUTING:
        if (source)
            return; // the console makes the routes of a local change itself
        ApplyInsertRouting(message);
        Inform(message, source);
        return;
    case PARAM_INSERT_IN: {
        const UWORD value = message.Word16At(ParamMsg::kValueLo);
        // Announced only when the value was stored, so an out-of-range channel is logged and goes
        // no further.
        if (SetNVValueForParam(value, message.At(ParamMsg::kChannel), 0, PARAM_INSERT_IN, nullptr))
            Inform(message, source);
        return;
    }
    default:
        LOG_ERROR("%s unhandled param:%d", "EntrypointMessage", message.At(ParamMsg::kParam));
        return;
    }
}

// Runs when the router has given a sink to another source. Bytes 3 and 4 name the source that lost
// it: if that was the left send of channel 7, the left route of channel 7 is cleared and its block
// reset. The router can call this while SetInsertSends is still sending.
void cInsertRecipient::ReplacedRoute(cCMNetMessage& message, cCMNetObject* source)
{
    const UBYTE type = message.At(kRouteSourceTypeByte);
    // Sources other than insert sends have nothing stored here that would need clearing.
    if (type != ROUTING_INSERT_SEND_L && type != ROUTING_INSERT_SEND_R)
        return;
    const UBYTE channel = message.At(RouteMsg::kSourceIndex);
    if (!HasInsert(channel))
        return;
    sNVChannel& record = Record()->mData.mChannels[channel];
    Unassign(record.mSourceRoutes[type == ROUTING_INSERT_SEND_L ? kRouteSendL : kRouteSendR]);
    ResetInsertBlock(record);
    Inform(message, source);
}

// Applies the sends, then the return, then the block, and finally announces a changed in flag. The
// order matters, because route messages can lead back into ReplacedRoute, which resets the block.
void cInsertRecipient::ApplyInsertRouting(const cCMNetMessage& message)
{
    using namespace InsertRoutingMsg;
    // The block begins at byte 19 and is three bytes long, so 22 bytes are needed before anything
    // is copied.
    if (message.GetLength() < kLength) {
        LOG_ERROR("cInsertRecipient::%s PARAM_INSERT_ROUTING too short:%u bytes, expected %zu", "EntrypointMessage",
                  message.GetLength(), kLength);
        return;
    }
    const UBYTE channel = message.At(kChannel);
    if (!HasInsert(channel))
        return;
    const UBYTE* bytes = message.BytesAt(0, kLength);
    if (bytes == nullptr)
        return;
    sNVRouting sendL{}, sendR{}, ret{};
    CopySourceRoute(bytes + kSendL, sendL);
    CopySourceRoute(bytes + kSendR, sendR);
    CopySourceRoute(bytes + kReturn, ret);
    sNVInsertRouting block{};
    DeserialiseInsertRouting(bytes + kBlock, block);

    sNVChannel& record = Record()->mData.mChannels[channel];
    // Taken before the routes change, since a ReplacedRoute call during the sends would set the
    // flag to true and spoil the comparison below.
    const bool wasIn = record.mInsert.mIn;
    SetInsertSends(channel, PackRoute(sendL), PackRoute(sendR));
    SetInsertReturn(channel, PackRoute(ret));
    // Field by field: the record's padding bytes stay as they were.
    record.mInsert.mFirst = block.mFirst;
    // Written after the routes, so that the received values replace any reset made by
    // ReplacedRoute in the meantime.
    record.mInsert.mIn = block.mIn;
    record.mInsert.mValue = block.mValue;
    // Changing only the routes or the other block values sends no in-flag message. The message is
    // addressed to this destination, and its high value byte stays 0 from the constructor.
    if (block.mIn != wasIn) {
        cCMNet2SystemBase* system = GetCMNet2System();
        mInFlagMessage.Put(ParamMsg::kChannel, channel);
        mInFlagMessage.Put(ParamMsg::kValueLo, block.mIn ? 1 : 0);
        if (system)
            system->DeliverToDestination(mInFlagMessage);
    }
}

// Stores the in flag only, with any value other than 0 meaning in. Routes arrive through the long
// message instead.
bool cInsertRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    if (param != PARAM_INSERT_IN) {
        LOG_ERROR("cInsertRecipient::%s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cInsertRecipient::%s Channel out of range:%d", "SetNVValueForParam", channel);
        return false;
    }
    Record()->mData.mChannels[channel].mInsert.mIn = value != 0;
    return true;
}

ULONG cInsertRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void**) const
{
    if (param != PARAM_INSERT_IN) {
        LOG_ERROR("cInsertRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
        return 0;
    }
    if (channel >= NVImage::kNumChannels) {
        LOG_ERROR("cInsertRecipient::%s Channel out of range:%d", "GetNVValueForParam", channel);
        return 0;
    }
    return Record()->mData.mChannels[channel].mInsert.mIn;
}

// Resets the blocks but not the routes, and sends no message.
void cInsertRecipient::ResetToDefaults()
{
    for (sNVChannel& record : Record()->mData.mChannels)
        ResetInsertBlock(record);
}

void cInsertRecipient::NVUpdated(cCMNetMessage& notice)
{
    if (RecallNotice::Kind(notice) == RecallNotice::kKindRepair)
        RepairInserts();
}

// ---- local route messages ----

void cInsertRecipient::SendRoute(const sRouteChange& change, UBYTE param)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    // When nothing may be sent this returns silently, and SetInsertSends still stores the new
    // sends in the record.
    if (!system || !system->GetLocalResponder())
        return;
    mRouteMessage.Put(ParamMsg::kParam, param);
    change.WriteTo(mRouteMessage);
    system->DeliverToDestination(mRouteMessage);
}

// A sink is freed by giving it an unassigned source: a sink with index 5 and type t goes out as
// S{0,0} D{5,t}. A sink that is itself unassigned sends nothing.
void cInsertRecipient::SendUnassignSink(const sNVRouting& sink)
{
    if (Assigned(sink))
        SendRoute({0, ROUTING_UNASSIGNED, sink.mIndex, sink.mType}, PARAM_ROUTER_ROUTE_ASSIGN);
}

// Each index is checked against its own table, so null means either an index out of range or a
// type with no table. The pointer leads into the live record, and its contents can change once a
// route message has been sent.
const sNVRouting* cInsertRecipient::SinkSource(const sNVRouting& sink) const
{
    sNVData& data = Record()->mData;
    sNVRoutingTables& tables = data.mRoutingTables;
    const unsigned index = sink.mIndex;
    switch (sink.mType) {
    case ROUTING_SINK_LOCAL:
        return index < std::size(tables.mLocal) ? &tables.mLocal[index] : nullptr;
    case ROUTING_SINK_PQ:
        return index < std::size(tables.mPQ) ? &tables.mPQ[index] : nullptr;
    case ROUTING_SINK_ZLINE:
        return index < std::size(tables.mZline) ? &tables.mZline[index] : nullptr;
    case ROUTING_SINK_USB:
        return index < std::size(tables.mUSB) ? &tables.mUSB[index] : nullptr;
    case ROUTING_SINK_IOPORT:
        return index < std::size(tables.mIOPort) ? &tables.mIOPort[index] : nullptr;
    // The sink here is the insert return of a channel, so its source is kept in that channel's own
    // record and not in a routing table.
    case ROUTING_CH_INSERT_RETURN:
        return index < NVImage::kNumChannels ? &data.mChannels[index].mSourceRoutes[kRouteInsertReturn] : nullptr;
    // Only the left input of an FX unit is looked up; a right input falls through to the default
    // and gives null.
    case ROUTING_FX_INPUT_L:
        return index < std::size(tables.mFXUnits) ? &tables.mFXUnits[index].mInput : nullptr;
    default:
        return nullptr;
    }
}

// Looks up who feeds the sink now and acts only if that is an insert send of the same side. If
// channel 7 feeds it with its left send and channel 3 wants it, channel 7 loses its left send and
// the sink is freed. The feeding channel may also be the one being set.
void cInsertRecipient::ReleaseSink(const sNVRouting& sink, UBYTE sendType)
{
    const sNVRouting* feed = SinkSource(sink);
    if (!feed || feed->mType != sendType || !HasInsert(feed->mIndex))
        return;
    const unsigned other = feed->mIndex;
    sNVChannel& record = Record()->mData.mChannels[other];
    const bool stereo = ChannelIsStereo(other);
    if (!InsertInUse(record, stereo))
        return;
    if (sendType == ROUTING_INSERT_SEND_L) {
        // The sink argument is the caller's own copy, so clearing the record here does not change
        // what is sent next.
        Unassign(record.mSourceRoutes[kRouteSendL]);
        SendUnassignSink(sink);
        // A stereo insert that loses its left send has its right sink freed too. Losing the right
        // send, below, leaves the left one in place.
        if (stereo)
            SendUnassignSink(record.mSourceRoutes[kRouteSendR]);
    } else {
        Unassign(record.mSourceRoutes[kRouteSendR]);
        SendUnassignSink(sink);
    }
}

// Works in a fixed order: release the new sinks from their present feeders, free the channel's old
// sinks, route the new ones, then store them. Passing 0 for a side leaves that side unassigned.
void cInsertRecipient::SetInsertSends(UBYTE channel, std::uint32_t sinkL, std::uint32_t sinkR)
{
    if (channel >= NVImage::kNumChannels)
        return;
    const sNVRouting left = UnpackRoute(sinkL);
    const sNVRouting right = UnpackRoute(sinkR);
    ReleaseSink(left, ROUTING_INSERT_SEND_L);
    ReleaseSink(right, ROUTING_INSERT_SEND_R);

    sNVChannel& record = Record()->mData.mChannels[channel];
    // Copies: freeing a sink makes the router tell this recipient, which clears the live route.
    const sNVRouting currentL = record.mSourceRoutes[kRouteSendL];
    const sNVRouting currentR = record.mSourceRoutes[kRouteSendR];
    SendUnassignSink(currentL);
    SendUnassignSink(currentR);

    // An unassigned side needs no message, because its old sink has already been freed above.
    if (Assigned(left))
        SendRoute({channel, ROUTING_INSERT_SEND_L, left.mIndex, left.mType}, PARAM_ROUTER_ROUTE);
    if (Assigned(right))
        SendRoute({channel, ROUTING_INSERT_SEND_R, right.mIndex, right.mType}, PARAM_ROUTER_ROUTE);
    // Stored last, because messages sent above can make ReplacedRoute clear these same entries.
    record.mSourceRoutes[kRouteSendL] = left;
    record.mSourceRoutes[kRouteSendR] = right;
}

// Routes the new return, presets the preamp of its socket, and releases the return channel of an
// FX unit that now feeds the insert.
void cInsertRecipient::SetInsertReturn(UBYTE channel, std::uint32_t source)
{
    if (channel >= NVImage::kNumChannels)
        return;
    const sNVRouting ret = UnpackRoute(source);
    const sNVRouting& channelSource = Record()->mData.mChannels[channel].mSourceRoutes[kRouteChannelSource];
    // If the new return is already the channel's own source, that assignment is removed first, so
    // the signal does not arrive at both points. Index and type must both match; the flags are
    // ignored.
    if (channelSource.mIndex == ret.mIndex && channelSource.mType == ret.mType)
        SendRoute({0, ROUTING_UNASSIGNED, channel, ROUTING_CH_SOURCE}, PARAM_ROUTER_ROUTE_ASSIGN);
    // Sent for an unassigned return as well, unlike the sends.
    SendRoute({ret.mIndex, ret.mType, channel, ROUTING_CH_INSERT_RETURN}, PARAM_ROUTER_ROUTE);

    PresetInsertSocketPreamp(source);
    // A stereo return uses two neighbouring sockets: index 8 presets 8 and 9.
    if (ChannelIsStereo(channel)) {
        sNVRouting partner = ret;
        partner.mIndex = UWORD(ret.mIndex + 1);
        PresetInsertSocketPreamp(PackRoute(partner));
    }

    // An FX unit feeding an insert no longer feeds its own return channel.
    const unsigned fxReturn = kFirstFXReturnChannel + ret.mIndex;
    cCMNet2SystemBase* system = GetCMNet2System();
    // FX unit 2 belongs to channel 58, so that channel's source is unassigned. The bound matters
    // because the index comes from the message and could lead past the last channel.
    if (ret.mType == ROUTING_FX_INSERT_L && fxReturn < NVImage::kNumChannels && system && system->GetLocalResponder()) {
        // The preamp presets use this same message, so destination and parameter are set again
        // here, and WriteTo replaces the remaining four bytes.
        mLocalMessage.Put(ParamMsg::kTargetDest, DEST_ROUTER);
        mLocalMessage.Put(ParamMsg::kParam, PARAM_ROUTER_ROUTE_ASSIGN);
        sRouteChange{0, ROUTING_UNASSIGNED, UWORD(fxReturn), ROUTING_CH_SOURCE}.WriteTo(mLocalMessage);
        system->SendLocalMessage(mLocalMessage, nullptr);
    }
}

// Puts the preamp behind a socket into a fixed state for use as an insert return. Nothing happens
// without a mapper, a system and its local responder, or when the socket has no preamp.
void cInsertRecipient::PresetInsertSocketPreamp(std::uint32_t source)
{
    const sNVRouting socket = UnpackRoute(source);
    const auto type = static_cast<eRoutingType>(socket.mType);
    cSocketMapperObject* mapper = GetSystemSocketMapper();
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!mapper || !system || !system->GetLocalResponder())
        return;
    // Validity is tested first, so the preamp question is asked only about a socket that exists.
    if (!mapper->SourceSocketIsValid(type, socket.mIndex) || !mapper->SourceSocketHasPreamp(type, socket.mIndex))
        return;
    struct sPreset {
        UBYTE mParam;
        UWORD mValue;
    };
    constexpr sPreset kPresets[] = {
        {PARAM_PREAMP_GAIN, kInsertReturnGain},
        {PARAM_PREAMP_PAD, 1},
        {PARAM_PREAMP_PP_IN, 0},
    };
    mLocalMessage.Put(ParamMsg::kTargetDest, DEST_PREAMP);
    // The preamp is addressed by socket and not by channel strip: the channel byte carries the
    // socket index and the mix byte its source type.
    mLocalMessage.Put(ParamMsg::kChannel, UBYTE(socket.mIndex));
    mLocalMessage.Put(ParamMsg::kMix, socket.mType);
    for (const sPreset& preset : kPresets) {
        mLocalMessage.Put(ParamMsg::kParam, preset.mParam);
        // The gain 0x9400 is split into low byte 0x00 and high byte 0x94. Both bytes are written
        // for each preset, so the gain's high byte does not leak into the pad message.
        mLocalMessage.Put(ParamMsg::kValueLo, UBYTE(preset.mValue));
        mLocalMessage.Put(ParamMsg::kValueHi, UBYTE(preset.mValue >> 8));
        system->SendLocalMessage(mLocalMessage, nullptr);
    }
}

// ---- recall repair ----

void cInsertRecipient::RepairInserts()
{
    // Works on the record alone and sends no route messages. Each send is checked against the
    // stored source of its sink, and the block is judged afterwards.
    sNVData& data = Record()->mData;
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
        if (!HasInsert(channel))
            continue;
        sNVChannel& record = data.mChannels[channel];
        bool changed = false;
        const std::pair<unsigned, UBYTE> sends[] = {{kRouteSendL, ROUTING_INSERT_SEND_L},
                                                    {kRouteSendR, ROUTING_INSERT_SEND_R}};
        for (const auto& [which, sendType] : sends) {
            sNVRouting& send = record.mSourceRoutes[which];
            if (!Assigned(send))
                continue;
            const sNVRouting* feed = SinkSource(send);
            // A send is kept only if its sink names this channel and this side as its source. If
            // channel 3 claims a sink that is fed by channel 7, the send of channel 3 is cleared.
            if (!feed || feed->mType != sendType || feed->mIndex != channel) {
                Unassign(send);
                changed = true;
            }
        }
        const sNVRouting& ret = record.mSourceRoutes[kRouteInsertReturn];
        // Evaluated after the loop, so that sends just cleared count as missing.
        const bool complete = InsertComplete(record.mSourceRoutes[kRouteSendL], record.mSourceRoutes[kRouteSendR], ret,
                                             ChannelIsStereo(channel));
        // A block keeps its recalled values only if no send was cleared, the sends are whole and a
        // return is assigned. Routes that survived the loop stay, even when the block is reset.
        if (changed || !complete || !Assigned(ret))
            ResetInsertBlock(record);
    }
}

// ---- insert-state tests ----

bool cInsertRecipient::InsertIsBroken(UBYTE send, UBYTE ret)
{
    // Broken means half made: a send without a return, a return without a send, or an FX unit used
    // on one side only. With both unassigned the result is false, as there is no insert to break.
    if (ret == ROUTING_FX_INSERT_L)
        return send != ROUTING_FX_INPUT_L;
    if (ret != ROUTING_UNASSIGNED)
        return send == ROUTING_FX_INPUT_L || send == ROUTING_UNASSIGNED;
    return send != ROUTING_UNASSIGNED;
}

// With an FX return only the left send is tested. With any other return both sends must be
// assigned and neither may be its side's FX input. Without a return, one assigned send is enough
// to be broken.
bool cInsertRecipient::InsertIsBrokenDual(UBYTE sendL, UBYTE sendR, UBYTE ret)
{
    if (ret == ROUTING_FX_INSERT_L)
        return sendL != ROUTING_FX_INPUT_L;
    if (ret != ROUTING_UNASSIGNED)
        return sendL == ROUTING_FX_INPUT_L || sendL == ROUTING_UNASSIGNED || sendR == ROUTING_UNASSIGNED ||
               sendR == ROUTING_FX_INPUT_R;
    return sendL != ROUTING_UNASSIGNED || sendR != ROUTING_UNASSIGNED;
}

// Not the opposite of InsertIsBroken: with nothing assigned, both return false. An FX unit must be
// on both sides, and otherwise any assigned send and return will do.
bool cInsertRecipient::InsertBypassEnabled(UBYTE send, UBYTE ret)
{
    if (send == ROUTING_FX_INPUT_L || ret == ROUTING_FX_INSERT_L)
        return send == ROUTING_FX_INPUT_L && ret == ROUTING_FX_INSERT_L;
    return send != ROUTING_UNASSIGNED && ret != ROUTING_UNASSIGNED;
}

// The right send matters only when no FX unit is involved, and then all three routes must be
// assigned.
bool cInsertRecipient::InsertBypassEnabledDual(UBYTE sendL, UBYTE sendR, UBYTE ret)
{
    if (sendL == ROUTING_FX_INPUT_L || ret == ROUTING_FX_INSERT_L)
        return sendL == ROUTING_FX_INPUT_L && ret == ROUTING_FX_INSERT_L;
    return sendL != ROUTING_UNASSIGNED && sendR != ROUTING_UNASSIGNED && ret != ROUTING_UNASSIGNED;
}

// Applies the rules of the two bypass tests to a channel's stored routes. It is static, so it
// takes the record from the system and returns false when there is none or the channel has no
// insert.
bool cInsertRecipient::ChannelInsertAssigned(unsigned channel)
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    if (!system || !HasInsert(channel))
        return false;
    const sNVChannel& record = static_cast<const cNVData*>(system->GetNVData())->mData.mChannels[channel];
    const UBYTE sendL = record.mSourceRoutes[kRouteSendL].mType;
    const UBYTE sendR = record.mSourceRoutes[kRouteSendR].mType;
    const UBYTE ret = record.mSourceRoutes[kRouteInsertReturn].mType;
    const bool fx = sendL == ROUTING_FX_INPUT_L || ret == ROUTING_FX_INSERT_L;
    // A stereo channel on an FX unit skips this test and is judged below by its left send and
    // return alone.
    if (ChannelIsStereo(channel) && !fx)
        return sendL != ROUTING_UNASSIGNED && ret != ROUTING_UNASSIGNED && sendR != ROUTING_UNASSIGNED;
    if (fx)
        return sendL == ROUTING_FX_INPUT_L && ret == ROUTING_FX_INSERT_L;
    return sendL != ROUTING_UNASSIGNED && ret != ROUTING_UNASSIGNED;
}
