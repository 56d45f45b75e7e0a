// Wide-value driver: subscriptions with the global recalls in its own set, and send-on-difference.
#include "StdDriver.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"

// Holds one console parameter and keeps it in step with the mirror in both directions. Incoming
// values and global recalls end in SetValue; a local edit is also stored by SetValue, but leaves
// only when ActionTick finds that the mirror differs. RegisterEntrypoints both subscribes and
// builds the outgoing message from the current address fields, so those must be set before it is
// called. mMutex guards the stored value.
cStdDriver::cStdDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE extraChannel,
                       bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style)
    : cRvDriverBase(style), mParam(param), mDest(dest), mChannel(channel), mMix(mix), mExtraChannel(extraChannel),
      mChannelSpecific(channelSpecific), mFilterMix(filterMix)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRecipient = system->GetRecipient(dest);

    // A 32-bit value fills payload bytes 3 to 6, where a 16-bit one takes only 5 and 6. That
    // leaves no room for a channel or mix, so both options are switched off before the entry
    // points are registered.
    if (mRecipient && mRecipient->IsParam32Bit(param)) {
        m32Bit = true;
        mValueOffset = kLowDataValueOffset;
        if (mChannelSpecific) {
            LOG_ERROR("%s Ch:%d Mix:%d Param:%d Dest:%d - LowData Params can't have a channel", "cStdDriver", channel,
                      mix, param, dest);
            mChannelSpecific = false;
        }
        if (mFilterMix) {
            LOG_ERROR("%s Ch:%d Mix:%d Param:%d Dest:%d - LowData Params can't filter mix", "cStdDriver", channel, mix,
                      param, dest);
            mFilterMix = false;
        }
    }
    RegisterEntrypoints();
}

cStdDriver::cStdDriver(UBYTE param, eRegistryDest dest, eCMNetObjectScanStyle style)
    : cStdDriver(param, dest, 0, 0, 0, false, false, style)
{
}

void cStdDriver::RegisterEntrypoints()
{
    // A channel-specific driver also hears pastes and library recalls for mExtraChannel, unless
    // that is 255. Other drivers subscribe under channel 0, whatever mChannel holds.
    if (mChannelSpecific) {
        AddEntrypoint(mDest, mParam, mChannel);
        if (mExtraChannel != kNoExtraChannel) {
            AddEntrypoint(DEST_REGISTRY, PARAM_BASE_PASTE, mExtraChannel);
            AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, mExtraChannel);
        }
    } else {
        AddEntrypoint(mDest, mParam, 0);
    }
    // In the set, unlike the other drivers' global entry points: Reassign drops them with the rest.
    for (const sGlobalEntrypoint& entry : GlobalRecallEntrypoints())
        AddEntrypoint(static_cast<eRegistryDest>(entry.mDest), entry.mParam, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_GANG, mChannel);

    // The address is written into the message, so it has to be rebuilt with the subscriptions;
    // otherwise a reassigned driver would keep sending to its former channel.
    BuildParamMessage(mMessage, mDest, mParam, mChannel, mMix);
}

ULONG cStdDriver::ReadMirror() const
{
    return mRecipient ? mRecipient->GetNVValueForParam(mChannel, mMix, mParam, nullptr) : 0;
}

void cStdDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, GetClassName()))
        return;
    const UBYTE* data = message.BytesAt(0, ParamMsg::kLength);
    if (data == nullptr)
        return;
    // Global notices arrive through this same method, so a message for another destination or
    // parameter is passed on as a possible reason to refresh.
    if (data[ParamMsg::kTargetDest] != mDest || data[ParamMsg::kParam] != mParam) {
        OtherCMNetMessage(data[ParamMsg::kTargetDest], data);
        return;
    }
    if (mFilterMix && data[ParamMsg::kMix] != mMix)
        return;
    const ULONG value = m32Bit ? ULONG(message.Word32At(mValueOffset)) : ULONG(message.Word16At(mValueOffset));
    // The value in a refused message is not stored.
    if (!message.IsRefused())
        SetValue(value, false);
}

void cStdDriver::OtherCMNetMessage(UBYTE dest, const UBYTE* data)
{
    // The last argument is true because, unlike a text, this value can also be altered by a paste
    // or a gang copy.
    if (IsGlobalRefresh(dest, data[ParamMsg::kParam], true))
        Refresh(false);
}

void cStdDriver::Refresh(bool force)
{
    SetValue(ReadMirror(), force);
}

bool cStdDriver::SetValue(ULONG value, bool force)
{
    std::lock_guard lock(mMutex);
    // A forced call reports a change even for an equal value.
    if (!force && value == mValue)
        return false;
    mValue = value;
    return true;
}

ULONG cStdDriver::GetValue() const
{
    std::lock_guard lock(mMutex);
    return mValue;
}

void cStdDriver::ScheduleScan()
{
    if (IsEnabled() && GetScanStyle() == CMNET_OBJ_SCAN_ON_REQUEST)
        RequestDeferredTick();
}

void cStdDriver::ActionTick()
{
    // The value is copied under the mutex and the lock is released before the mirror is read and
    // the message sent.
    const ULONG value = GetValue();
    if (value == ReadMirror())
        return;
    // The low byte goes first: 0x1234 is written as 34 12. A 16-bit parameter sends only the lower
    // two bytes of the stored value.
    mMessage.Put(mValueOffset, static_cast<UBYTE>(value & 0xFF));
    mMessage.Put(mValueOffset + 1, static_cast<UBYTE>((value >> 8) & 0xFF));
    if (m32Bit) {
        mMessage.Put(mValueOffset + 2, static_cast<UBYTE>((value >> 16) & 0xFF));
        mMessage.Put(mValueOffset + 3, static_cast<UBYTE>((value >> 24) & 0xFF));
    }
    SendMessage(mMessage);
}

void cStdDriver::Reassign(UBYTE channel, UBYTE mix, UBYTE extraChannel, bool enable)
{
    mEnabled = enable;
    // The old entry points must go before new ones are added, or the driver would still hear its
    // former channel. When disabling, the method stops here and the address fields stay unchanged.
    ClearEntrypoints();
    if (!enable)
        return;
    mChannel = channel;
    mMix = mix;
    mExtraChannel = extraChannel;
    RegisterEntrypoints();
    Refresh(false);
}

ULONG cStdDriver::GetMin() const
{
    // The range comes packed in one number, minimum in the low 32 bits and maximum in the high 32:
    // 0x000003FF00000000 gives 0 and 1023.
    return mRecipient ? mRecipient->GetParamRange(mParam, mMix, mChannel) & 0xFFFFFFFFul : 0;
}

ULONG cStdDriver::GetMax() const
{
    return mRecipient ? mRecipient->GetParamRange(mParam, mMix, mChannel) >> 32 : 0;
}
