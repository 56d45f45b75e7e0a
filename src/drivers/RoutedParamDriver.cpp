// Routed parameter driver: the parameter follows its routing destination's source.
#include "RoutedParamDriver.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"
#include "RoutingType.h"
#include "SocketMapperObjectBase.h"

namespace {

// Keeps one 16-bit parameter pointed at the source that feeds a routing destination. When the
// route is read again, the subscription and the message address move to the new source, and a
// refresh then takes the value from the mirror there. A parameter message for that source updates
// the stored value directly, while other messages go to the routing base class. The tick sends the
// stored value only when it differs from the mirror.
UBYTE LowByte(UWORD index)
{
    return static_cast<UBYTE>(index & 0xFF);
}

} // namespace

// The base constructor has already looked up the route, so GetSource can supply the address for
// the message and the subscription.
cRoutedParamDriver::cRoutedParamDriver(UBYTE param, eRegistryDest dest, const sNVRouting& routingDestination,
                                       UBYTE extraChannel, eCMNetObjectScanStyle style)
    : cRoutingDriver(routingDestination, style), mParam(param), mDest(dest), mExtraChannel(extraChannel)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRecipient = system->GetRecipient(dest);
    const sNVRouting source = GetSource();
    BuildParamMessage(mParamMessage, dest, param, LowByte(source.mIndex), source.mType);
    RegisterParamEntrypoints();
}

void cRoutedParamDriver::RegisterParamEntrypoints()
{
    AddEntrypoint(mDest, mParam, LowByte(GetSource().mIndex));
    if (mExtraChannel != kNoExtraChannel) {
        AddEntrypoint(DEST_REGISTRY, PARAM_BASE_PASTE, mExtraChannel);
        AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, mExtraChannel);
    }
}

void cRoutedParamDriver::SetDestination(const sNVRouting& routingDestination, UBYTE extraChannel)
{
    // The base call clears the entrypoints and refreshes the route, so the parameter's own are
    // registered after it, at the source just read.
    cRoutingDriver::SetDestination(routingDestination);
    mExtraChannel = extraChannel;
    RegisterParamEntrypoints();
}

bool cRoutedParamDriver::ReadRoute(sNVRouting& oldSource, sNVRouting& currentSource)
{
    const bool changed = cRoutingDriver::ReadRoute(oldSource, currentSource);
    if (changed) {
        RemoveEntrypoint(mDest, mParam, LowByte(oldSource.mIndex));
        AddEntrypoint(mDest, mParam, LowByte(currentSource.mIndex));
    }
    // Set even when the route is unchanged, because a stereo send in ActionTick leaves the next
    // socket's channel in this message.
    mParamMessage.Put(ParamMsg::kChannel, LowByte(currentSource.mIndex));
    mParamMessage.Put(ParamMsg::kMix, currentSource.mType);
    return changed;
}

ULONG cRoutedParamDriver::ReadMirror(const sNVRouting& source) const
{
    // No route, or an unassigned one, names no parameter: it reads 0.
    if (source.mType == ROUTING_UNASSIGNED)
        return 0;
    return mRecipient ? mRecipient->GetNVValueForParam(LowByte(source.mIndex), source.mType, mParam, nullptr) : 0;
}

void cRoutedParamDriver::Refresh(bool force)
{
    // The route comes first: the base refresh runs this class's ReadRoute, so the mirror is then
    // read at the new source.
    cRoutingDriver::Refresh(force);
    SetValue(static_cast<UWORD>(ReadMirror(GetSource()) & 0xFFFF), force);
}

bool cRoutedParamDriver::SetValue(UWORD value, bool force)
{
    // The exchange stores the value and returns the old one in a single atomic step, so the result
    // describes exactly this write even when another thread writes too.
    return mValue.exchange(value, std::memory_order_acq_rel) != value || force;
}

void cRoutedParamDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The subscription names no source type, so a message for the same channel number of another
    // type can arrive too; the mix byte tells them apart.
    if (message.mType == MV_MT_PARAM && message.GetLength() >= ParamMsg::kLength &&
        message.At(ParamMsg::kTargetDest) == mDest && message.At(ParamMsg::kParam) == mParam &&
        message.At(ParamMsg::kMix) == GetSource().mType) {
        SetValue(message.Word16At(ParamMsg::kValueLo), false);
        return;
    }
    cRoutingDriver::EntrypointMessage(message);
}

bool cRoutedParamDriver::SendsToNextSocket(const sNVRouting& source) const
{
    const sNVRouting destination = GetDestination();
    if (destination.mType != ROUTING_CH_SOURCE || !ChannelIsStereo(destination.mIndex))
        return false;
    const cCMNet2SystemBase* system = GetCMNet2System();
    cSocketMapperObjectBase* mapper = system ? system->GetSocketMapper() : nullptr;
    // Without a system or a mapper the answer is no, and only the source itself is written.
    return mapper && !mapper->IsSourcePreampIndependent(static_cast<eRoutingType>(source.mType), source.mIndex);
}

void cRoutedParamDriver::ActionTick()
{
    const UWORD value = GetValue();
    const sNVRouting source = GetSource();
    // A value that is back at the mirror's by the time of the tick sends nothing, and several
    // writes between two ticks send only the last.
    if (source.mType == ROUTING_UNASSIGNED || ReadMirror(source) == static_cast<ULONG>(value))
        return;
    mParamMessage.Put(ParamMsg::kChannel, LowByte(source.mIndex));
    mParamMessage.Put(ParamMsg::kMix, source.mType);
    // The value is split into two bytes: 0x1234 puts 0x34 in the low one and 0x12 in the high one.
    mParamMessage.Put(ParamMsg::kValueLo, static_cast<UBYTE>(value & 0xFF));
    mParamMessage.Put(ParamMsg::kValueHi, static_cast<UBYTE>(value >> 8));
    SendMessage(mParamMessage);
    if (SendsToNextSocket(source)) {
        // Only the channel byte changes: a source index of 4 sends the same value again for 5.
        mParamMessage.Put(ParamMsg::kChannel, LowByte(static_cast<UWORD>(source.mIndex + 1)));
        SendMessage(mParamMessage);
    }
}
