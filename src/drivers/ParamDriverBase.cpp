// Parameter driver base: subscriptions, the prebuilt message, and send-on-difference at the tick.
#include "ParamDriverBase.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"

// One parameter's 16-bit value is cached atomically and sent when it differs from the mirror.
// Refresh and ParamMessage bring values in through the virtual SetValue; ScheduleScan requests the
// tick in which ActionTick compares and sends. Subscriptions and the prebuilt message both depend
// on channel and mix, so a change of target has to go through Reassign, which renews them
// together.
cParamDriverBase::cParamDriverBase(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE extraChannel,
                                   bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style)
    : cCommonDriverBase(style), mParam(param), mDest(dest), mChannel(channel), mMix(mix), mExtraChannel(extraChannel),
      mChannelSpecific(channelSpecific), mFilterMix(filterMix)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRecipient = system->GetRecipient(dest);

    if (mRecipient && mRecipient->IsParam32Bit(param)) {
        mValueOffset = kLowDataValueOffset;
        if (mChannelSpecific) {
            LOG_ERROR("%s Ch:%d Mix:%d Param:%d Dest:%d - LowData Params can't have a channel", GetClassName(), channel,
                      mix, param, dest);
            mChannelSpecific = false;
        }
        if (mFilterMix) {
            LOG_ERROR("%s Ch:%d Mix:%d Param:%d Dest:%d - LowData Params can't filter mix", GetClassName(), channel,
                      mix, param, dest);
            mFilterMix = false;
        }
    }
    // Comes last because the checks above may clear mChannelSpecific, which decides the channel to
    // subscribe on.
    RegisterEntrypoints();
}

void cParamDriverBase::RegisterEntrypoints()
{
    if (mChannelSpecific) {
        AddEntrypoint(mDest, mParam, mChannel);
        if (mExtraChannel != kNoExtraChannel) {
            AddEntrypoint(DEST_REGISTRY, PARAM_BASE_PASTE, mExtraChannel);
            AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, mExtraChannel);
        }
    } else {
        AddEntrypoint(mDest, mParam, 0);
    }
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_GANG, mChannel);

    // Built here once: sending rewrites only the value bytes.
    BuildParamMessage(mMessage, mDest, mParam, mChannel, mMix);
}

ULONG cParamDriverBase::ReadMirror() const
{
    return mRecipient ? mRecipient->GetFollowedValue(mChannel, mMix, mParam) : 0;
}

void cParamDriverBase::Refresh(bool force)
{
    SetValue(static_cast<UWORD>(ReadMirror() & 0xFFFF), force);
}

bool cParamDriverBase::SetValue(UWORD value, bool force)
{
    const UWORD old = mValue.exchange(value, std::memory_order_acq_rel);
    // The exchange stores the new value and fetches the old one in a single step, so two threads
    // setting the same new value do not both see a change.
    return old != value || force;
}

UWORD cParamDriverBase::GetValue() const
{
    return mValue.load(std::memory_order_acquire);
}

bool cParamDriverBase::ParamMessage(const UBYTE* data)
{
    if (data[ParamMsg::kTargetDest] != mDest || data[ParamMsg::kParam] != mParam)
        return false;
    // True means that the message concerns this parameter, not that its value was taken; one for
    // another mix is recognised and dropped.
    if (mFilterMix && data[ParamMsg::kMix] != mMix)
        return true;
    // The low byte comes first: 0x34 followed by 0x12 gives 0x1234.
    SetValue(static_cast<UWORD>(data[mValueOffset] | (data[mValueOffset + 1] << 8)), false);
    return true;
}

void cParamDriverBase::ScheduleScan()
{
    if (IsEnabled() && GetScanStyle() == CMNET_OBJ_SCAN_ON_REQUEST)
        RequestDeferredTick();
}

void cParamDriverBase::ActionTick()
{
    if (GetScanStyle() == CMNET_OBJ_SCAN_NONE)
        return;
    // Read once, so both bytes sent belong to the same value even if another thread changes the
    // cache meanwhile.
    const UWORD value = GetValue();
    // The comparison is with the mirror, not with the last value sent, so a value moved and put
    // back before the tick sends nothing.
    if (ReadMirror() == static_cast<ULONG>(value))
        return;
    mMessage.Put(mValueOffset, static_cast<UBYTE>(value & 0xFF));
    mMessage.Put(mValueOffset + 1, static_cast<UBYTE>(value >> 8));
    SendMessage(mMessage);
}

void cParamDriverBase::WriteMessage(cCMNetMessage& message) const
{
    // Fills the caller's message from scratch and leaves the driver's own prebuilt one untouched.
    BuildParamMessage(message, mDest, mParam, mChannel, mMix);
    const UWORD value = GetValue();
    message.Put(mValueOffset, static_cast<UBYTE>(value & 0xFF));
    message.Put(mValueOffset + 1, static_cast<UBYTE>(value >> 8));
}

void cParamDriverBase::Reassign(UBYTE channel, UBYTE mix, UBYTE extraChannel, bool enable)
{
    const bool wasEnabled = IsEnabled();
    // Worked out before the members are overwritten, as the old channel and mix are needed for the
    // comparison.
    const bool moved = enable && (channel != mChannel || mix != mMix);
    mEnabled.store(enable, std::memory_order_release);
    // RegisterEntrypoints only adds, so without this step the driver would go on hearing its old
    // channel.
    ClearEntrypoints();
    if (enable) {
        mChannel = channel;
        mMix = mix;
        mExtraChannel = extraChannel;
        RegisterEntrypoints();
        // Not forced: if the new target holds the same value, SetValue reports no change, and
        // TargetChanged below still tells of the move.
        Refresh(false);
    }
    if (moved || wasEnabled != enable)
        TargetChanged();
}

ULONG cParamDriverBase::GetMin() const
{
    // The range packs the minimum into the low 32 bits and the maximum into the high 32. The call
    // takes parameter, mix, channel, the reverse of GetFollowedValue.
    return mRecipient ? mRecipient->GetParamRange(mParam, mMix, mChannel) & 0xFFFFFFFFul : 0;
}

ULONG cParamDriverBase::GetMax() const
{
    return mRecipient ? mRecipient->GetParamRange(mParam, mMix, mChannel) >> 32 : 0;
}
