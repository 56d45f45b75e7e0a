// Mixer recipient: mutes, sends, group memberships and masters, mixer values, direct-out settings, and
// the send repair of a linked or unlinked input pair.
#include "MixerRecipient.h"

#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "NVCopyHelper.h"
#include "NVData.h"
#include "RecallNotice.h"

#include <cstring>

namespace {

// Keeps the mixer part of the record in step with parameter messages and repairs input pairs whose
// link has changed. A message passes from EntrypointMessage to SetNVValueForParam, which checks
// the indexes, stores the value in the record and answers whether the message goes on to Inform.
// GetNVValueForParam reads the same fields back under the same index checks. Link changes take
// another path: NVUpdated compares the record's stereo words with mInputStereoCopy on a repair
// notice, and the copy moves on with the next power-on or done notice.
constexpr unsigned kMixerFirstMixChannel = NVImage::kFirstMixChannel;
constexpr unsigned kPairsPerWord = 32;

// Bit of the direct-out follow byte that parameters 20 to 24 set.
UBYTE DirectOutFollowBit(UBYTE param)
{
    // The bits do not follow the parameter order: 20 sets bit 1, 21 bit 0, 22 bit 3 and 23 bit 2.
    // Parameter 24 falls to the default with bit 4, so callers must pass nothing outside 20 to 24.
    switch (param) {
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE:
        return 1u << 1;
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_FADER:
        return 1u << 0;
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_MUTE:
        return 1u << 3;
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_FADER:
        return 1u << 2;
    default:
        return 1u << 4;
    }
}

template <typename T> void PutBits(T& field, T bits, bool on)
{
    // The other bits of the field survive: 0x01 with bits 0x02 becomes 0x03 when on, and goes back
    // to 0x01 when off. The cast is needed because the operators widen a byte to int.
    field = on ? T(field | bits) : T(field & ~bits);
}

bool KindHas(std::uint32_t kind, std::uint32_t capability)
{
    return (ChannelKindCapabilities(kind) & capability) != 0;
}

// Which index of a parameter addresses a block of the record.
enum eIndexUse : UBYTE {
    USES_NONE = 0,
    USES_CHANNEL = 1,       // the channel byte names a channel record
    USES_SEND_MIX = 2,      // the mix byte names a mix
    USES_GROUP_CHANNEL = 4, // the channel byte names a DCA
    USES_GROUP_MIX = 8,     // the mix byte names a DCA or mute group (a bit of a 32-bit mask)
};

UBYTE IndexUse(UBYTE param)
{
    // This table decides what IndexesInRange checks, so a new parameter that indexes the record
    // needs an entry here. Parameter 26 has none and compares its channel with the mute group
    // count where it is used.
    switch (param) {
    case PARAM_MIXER_MUTE:
    case PARAM_MIXER_OUTPUT_BALANCE:
    case PARAM_MIXER_SEND_SOURCE:
    case PARAM_MIXER_SOURCE_TRIM:
        return USES_CHANNEL;
    case PARAM_MIXER_SEND_ASSIGN:
    case PARAM_MIXER_SEND_LEVEL:
    case PARAM_MIXER_SEND_PRE:
    case PARAM_MIXER_SEND_PAN:
        return USES_CHANNEL | USES_SEND_MIX;
    case PARAM_MIXER_MUTEGROUP_ASSIGN:
    case PARAM_MIXER_DCA_ASSIGN:
        return USES_CHANNEL | USES_GROUP_MIX;
    case PARAM_MIXER_DCA_MUTE:
    case PARAM_MIXER_DCA_LEVEL:
        return USES_GROUP_CHANNEL;
    default:
        return USES_NONE;
    }
}

const char* GroupName(UBYTE param)
{
    return param == PARAM_MIXER_MUTEGROUP_ASSIGN ? "Mute group" : "DCA";
}

} // namespace

cMixerRecipient::cMixerRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cMixerRecipient::~cMixerRecipient() = default;

cNVData* cMixerRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

// Does no range check of its own: IndexesInRange must have passed for the parameter first. The
// reference points into the record, so writing through it changes the record even though the
// method is const.
sNVMixSend& cMixerRecipient::Send(UWORD channel, UBYTE mix) const
{
    return Record()->mData.mMixSends[channel][mix];
}

void cMixerRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    // Parameters 19 to 24 are 32-bit: the low byte of their value is the channel byte.
    const UWORD value = message.Word16At(ParamMsg::kValueLo);
    if (SetNVValueForParam(value, message.At(ParamMsg::kChannel), message.At(ParamMsg::kMix),
                           message.At(ParamMsg::kParam), nullptr))
        Inform(message, source);
}

bool cMixerRecipient::IndexesInRange(UWORD channel, UBYTE mix, UBYTE param, const char* operation) const
{
    // The uses are flags, so one parameter can need two checks: a send level has both its channel
    // and its mix tested, and the first failure is logged and ends the call.
    const UBYTE use = IndexUse(param);
    if ((use & USES_CHANNEL) && channel >= NVImage::kNumChannels) {
        LOG_ERROR("cMixerRecipient %s Channel out of range:%d", operation, channel);
        return false;
    }
    if ((use & USES_SEND_MIX) && mix >= NVImage::kNumMixes) {
        LOG_ERROR("cMixerRecipient %s Mix out of range:%d", operation, mix);
        return false;
    }
    // Mute group assigns share this limit with DCA assigns; GroupName only picks the word for the
    // log.
    if ((use & USES_GROUP_MIX) && mix >= NVImage::kNumDCAs) {
        LOG_ERROR("cMixerRecipient %s %s out of range:%d", operation, GroupName(param), mix);
        return false;
    }
    if ((use & USES_GROUP_CHANNEL) && channel >= NVImage::kNumDCAs) {
        LOG_ERROR("cMixerRecipient %s DCA out of range:%d", operation, channel);
        return false;
    }
    return true;
}

bool cMixerRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void*)
{
    // The setter accepts 12 to 32, while the getter stops at 30, because the two "all" parameters
    // have no stored value to read.
    if (param < PARAM_MIXER_MUTE || param > PARAM_MIXER_ALL_PRE) {
        LOG_ERROR("cMixerRecipient %s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
    if (!IndexesInRange(channel, mix, param, "SetNVValueForParam"))
        return false;

    sNVData& data = Record()->mData;
    const bool on = value != 0;
    switch (param) {
    case PARAM_MIXER_MUTE:
        PutBits<UBYTE>(data.mChannels[channel].mFlags, kMuteBit, on);
        return true;
    case PARAM_MIXER_SEND_ASSIGN:
        PutBits<UBYTE>(Send(channel, mix).mFlags, kSendAssignBit, on);
        return true;
    case PARAM_MIXER_SEND_LEVEL:
        Send(channel, mix).mLevel = UWORD(value);
        return true;
    case PARAM_MIXER_SEND_PRE:
        PutBits<UBYTE>(Send(channel, mix).mFlags, kSendPreBit, on);
        return true;
    case PARAM_MIXER_SEND_PAN:
        Send(channel, mix).mPan = UWORD(value);
        return true;
    case PARAM_MIXER_OUTPUT_BALANCE:
        data.mChannels[channel].mMixerByte329 = UBYTE(value);
        return true;
    case PARAM_MIXER_SEND_SOURCE:
        // A value above 3, or a channel kind without the capability, is logged and not stored. The
        // answer is still true, so the message is passed on to Inform.
        if (value > kMaxSendSource || !KindHas(ChannelKind(channel), kSendSourceCapability))
            LOG_ERROR("Channel:%d cannot set PARAM_MIXER_SEND_SOURCE", channel);
        else
            data.mChannels[channel].mMixerByte328 = UBYTE(value);
        return true;
    case PARAM_MIXER_DIRECT_OUT_SOURCE:
        // The new setting arrives in the channel argument here, and value is not used.
        data.mMixerFlags.mDirectOutSource = UBYTE(channel);
        return true;
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_FADER:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_MUTE:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_FADER:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTEGROUP_MUTE:
        // Tests channel instead of the flag computed from value, for the same reason as the
        // direct-out source.
        PutBits<UBYTE>(data.mMixerFlags.mDirectOutFollow, DirectOutFollowBit(param), channel != 0);
        return true;
    case PARAM_MIXER_SOURCE_TRIM:
        data.mChannels[channel].mMixerValue = UWORD(value);
        return true;
    case PARAM_MIXER_MUTEGROUP_MUTE:
        if (channel >= NVImage::kNumMuteGroups)
            LOG_ERROR("PARAM_MIXER_MUTEGROUP_MUTE Channel too big (%d)", channel);
        else
            data.mMuteGroups[channel].mMute = UBYTE(value);
        return true;
    case PARAM_MIXER_MUTEGROUP_ASSIGN:
        // The mix argument is the group number and picks one bit of the channel's mask: group 3
        // sets or clears 0x08. The range check above keeps the shift inside the mask.
        PutBits<std::uint32_t>(data.mChannels[channel].mMuteGroupMask, std::uint32_t{1} << mix, on);
        return true;
    case PARAM_MIXER_DCA_MUTE:
        data.mDCAs[channel].mMute = UBYTE(value);
        return true;
    case PARAM_MIXER_DCA_ASSIGN:
        PutBits<std::uint32_t>(data.mChannels[channel].mDCAMask, std::uint32_t{1} << mix, on);
        return true;
    case PARAM_MIXER_DCA_LEVEL:
        data.mDCAs[channel].mLevel = UWORD(value);
        return true;
    // The answer is false only when the mix kind has the capability and the value is above 1; then
    // the message does not reach Inform. Parameter 32 follows the same rule with its own
    // capability bit.
    case PARAM_MIXER_ALL_ASSIGN:
        // Nothing is stored: the offline answer sets every eligible send.
        return !KindHas(ChannelKind(kMixerFirstMixChannel + mix), kAllAssignCapability) || value <= 1;
    default: // PARAM_MIXER_ALL_PRE
        return !KindHas(ChannelKind(kMixerFirstMixChannel + mix), kAllPreCapability) || value <= 1;
    }
}

ULONG cMixerRecipient::GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** out) const
{
    if (param < PARAM_MIXER_MUTE || param > PARAM_MIXER_DCA_LEVEL) {
        LOG_ERROR("cMixerRecipient %s Unhandled Param:%d", "GetNVValueForParam", param);
        return 0;
    }
    // A failed check reads as 0, which a caller cannot tell from a stored 0 except by the log.
    if (!IndexesInRange(channel, mix, param, "GetNVValueForParam"))
        return 0;

    const sNVData& data = Record()->mData;
    switch (param) {
    case PARAM_MIXER_MUTE:
        return (data.mChannels[channel].mFlags & kMuteBit) != 0;
    case PARAM_MIXER_SEND_ASSIGN:
        return (Send(channel, mix).mFlags & kSendAssignBit) != 0;
    case PARAM_MIXER_SEND_LEVEL:
        return Send(channel, mix).mLevel;
    case PARAM_MIXER_SEND_PRE:
        return (Send(channel, mix).mFlags & kSendPreBit) != 0;
    case PARAM_MIXER_SEND_PAN:
        return Send(channel, mix).mPan;
    case PARAM_MIXER_OUTPUT_BALANCE:
        return data.mChannels[channel].mMixerByte329;
    case PARAM_MIXER_SEND_SOURCE:
        return data.mChannels[channel].mMixerByte328;
    case PARAM_MIXER_DIRECT_OUT_SOURCE:
        return data.mMixerFlags.mDirectOutSource;
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_FADER:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_MUTE:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_FADER:
    case PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTEGROUP_MUTE:
        return (data.mMixerFlags.mDirectOutFollow & DirectOutFollowBit(param)) != 0;
    case PARAM_MIXER_SOURCE_TRIM:
        return data.mChannels[channel].mMixerValue;
    case PARAM_MIXER_MUTEGROUP_MUTE:
        return channel < NVImage::kNumMuteGroups ? data.mMuteGroups[channel].mMute : 0;
    case PARAM_MIXER_MUTEGROUP_ASSIGN:
        // The caller can get the whole mask through out, as a pointer into the live record, while
        // the return value is the one bit for mix. With mask 0x05, mix 2 gives 1 and mix 1 gives
        // 0.
        if (out)
            *out = &data.mChannels[channel].mMuteGroupMask;
        return (data.mChannels[channel].mMuteGroupMask >> mix) & 1u;
    case PARAM_MIXER_DCA_MUTE:
        return data.mDCAs[channel].mMute;
    case PARAM_MIXER_DCA_ASSIGN:
        if (out)
            *out = &data.mChannels[channel].mDCAMask;
        return (data.mChannels[channel].mDCAMask >> mix) & 1u;
    default: // PARAM_MIXER_DCA_LEVEL
        return data.mDCAs[channel].mLevel;
    }
}

ULONG cMixerRecipient::GetParamRange(UBYTE param, UBYTE, UWORD) const
{
    switch (param) {
    case PARAM_MIXER_SEND_LEVEL:
    case PARAM_MIXER_SOURCE_TRIM:
    case PARAM_MIXER_DCA_LEVEL:
        // Packs both limits into one value, the minimum in the low 32 bits and the maximum above
        // them: 0x2600 and 0x8A00 give 0x8A0000002600. Pan leaves the low half 0, its minimum, and
        // parameters without a range give 0.
        return kLevelMin | kLevelMax << 32;
    case PARAM_MIXER_SEND_PAN:
    case PARAM_MIXER_OUTPUT_BALANCE:
        return kPanMax << 32;
    default:
        return 0;
    }
}

bool cMixerRecipient::IsParam32Bit(UBYTE param) const
{
    // Relies on parameters 19 to 24 being numbered without a gap.
    return param >= PARAM_MIXER_DIRECT_OUT_SOURCE && param <= PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTEGROUP_MUTE;
}

void cMixerRecipient::NVUpdated(cCMNetMessage& notice)
{
    cNVData& record = *Record();
    switch (RecallNotice::Kind(notice)) {
    case RecallNotice::kKindPowerOn:
    case RecallNotice::kKindDone:
        // Sets the starting point for the next comparison. If this ran before the repair, old and
        // new words would match and no pair would be repaired.
        record.CopyInputStereoWordsOut(mInputStereoCopy);
        return;
    case RecallNotice::kKindRepair:
        if (RecallNotice::Type(notice) != RecallNotice::kTypeMixerConfig)
            return;
        for (unsigned word = 0; word < NVImage::kNumStereoWords; ++word) {
            const std::uint32_t now = record.mData.mConfig.mInputStereo[word];
            // A set bit marks a pair whose link changed. If the word goes from binary 0001 to
            // 0100, changed is 0101: pair 0 is repaired as unlinked and pair 2 as linked.
            const std::uint32_t changed = now ^ mInputStereoCopy[word];
            for (unsigned bit = 0; bit < kPairsPerWord && changed != 0; ++bit) {
                const unsigned pair = word * kPairsPerWord + bit;
                // Pair 60 is bit 28 of word 1; the bits above it name no input pair and are
                // skipped.
                if (pair > kLastInputPair)
                    break;
                if ((changed >> bit) & 1u)
                    FixInputStereo(pair, ((now >> bit) & 1u) != 0);
            }
        }
        return;
    default:
        return;
    }
}

void cMixerRecipient::FixInputStereo(unsigned pair, bool linked)
{
    // Checked here as well as in NVUpdated, because the method is public and the pair number
    // indexes the send table directly.
    if (pair > kLastInputPair) {
        LOG_ERROR("%s Channel %d too high!", "FixInputStereo", int(2 * pair));
        return;
    }
    // Pair 3 covers channels 6 and 7; the even channel is the one whose send levels and flags are
    // kept.
    const unsigned first = 2 * pair;
    const unsigned second = first + 1;
    sNVData& data = Record()->mData;
    for (unsigned mix = 0; mix < NVImage::kNumMixes; ++mix) {
        sNVMixSend& left = data.mMixSends[first][mix];
        sNVMixSend& right = data.mMixSends[second][mix];
        // Centred in both cases, and before the unlinked branch copies it, so the second channel
        // ends up centred too.
        left.mPan = kCentrePan;
        if (linked) {
            right.mLevel = 0;
            right.mPan = kCentrePan;
            // Clears just the pre and assign bits; other bits of the flag byte stay. The unlinked
            // branch instead copies the whole byte from the first channel.
            right.mFlags = UBYTE(right.mFlags & ~(kSendPreBit | kSendAssignBit));
        } else {
            right.mLevel = left.mLevel;
            right.mPan = left.mPan;
            right.mFlags = left.mFlags;
        }
    }
    // Unlinking gives the second channel more than its sends: the settings selected by the gang
    // copy mask are taken from the first. Linking leaves the channel records alone.
    if (!linked) {
        const cNVCopyHelper& helper = *cNVCopyHelper::Instance();
        const std::uint64_t mask = helper.MaskForCopyType(kGangCopyKind, false, false, false, false);
        helper.CopyChannel(data.mChannels[first], data.mChannels[second], mask);
    }
}
