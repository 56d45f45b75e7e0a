// Gang manager recipient: gang definitions, member blocks, gang copy and gang follow.
#include "GangManagerRecipient.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ChannelImage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"
#include "MixerImage.h"
#include "NVData.h"
#include "RackImage.h"
#include "RegistryDest.h"

#include <cstring>

namespace {

// Keeps the channels of a gang in step. The gang number stored with each channel is the source;
// RebuildGangMemberLists derives the member lists and the channel-to-gang table from it and has to
// run after those numbers change, because copying and following look members up there. A gang's
// follow flags become copy masks, with which GangCopy writes one channel's settings over the other
// members in the record. GangFollowMessage instead repeats a single parameter message for each
// other member. After a recall, RepairGangsAfterRecall removes members that can no longer match
// and realigns the rest.
constexpr unsigned kNumChannels = NVImage::kNumChannels;
constexpr unsigned kGangFirstMixChannel = NVImage::kFirstMixChannel;
constexpr unsigned kNumMixes = NVImage::kNumMixes;
constexpr std::uint32_t kFollowingMixKind = CHANNEL_KIND_MAIN; // sends to such mixes follow flag 7

// The send a member block carries for a mix that does not exist.
constexpr sNVMixSend kAbsentMixSend{0, 37, 0, 0};

// Both ends are included, and a first bit above the last gives an empty mask.
constexpr std::uint64_t Bits(unsigned first, unsigned last)
{
    std::uint64_t mask = 0;
    for (unsigned bit = first; bit <= last; ++bit)
        mask |= CopyBit(bit);
    return mask;
}

struct sFlagMask {
    unsigned mFlag;
    std::uint64_t mMask;
};

// One follow flag can open several copy bits: the filter flag, for instance, covers high pass and
// low pass together.
constexpr sFlagMask kChannelWordBits[] = {
    {GANG_FOLLOW_PREAMP, CopyBit(COPY_TRIM)},
    {GANG_FOLLOW_FILTERS, CopyBit(COPY_HIGH_PASS) | CopyBit(COPY_LOW_PASS)},
    {GANG_FOLLOW_GATE, CopyBit(COPY_GATE_SIDE) | CopyBit(COPY_GATE)},
    {GANG_FOLLOW_PEQ, Bits(COPY_PEQ, COPY_PEQ_BAND_1 + 3)},
    {GANG_FOLLOW_GEQ, CopyBit(COPY_GEQ)},
    {GANG_FOLLOW_COMP, CopyBit(COPY_COMP_SIDE_CHAIN) | CopyBit(COPY_COMP)},
    {GANG_FOLLOW_DELAY, CopyBit(COPY_DELAY)},
    {GANG_FOLLOW_MIXER_12, CopyBit(COPY_FLAG_1)},
    {GANG_FOLLOW_MIXER_25, CopyBit(COPY_MIXER_VALUE)},
};

constexpr std::uint64_t kSendFlagBits = CopyBit(COPY_SEND_FLAG_0) | CopyBit(COPY_SEND_FLAG_1);

// For sends to the mixes of kFollowingMixKind, the level has a follow flag of its own, apart from
// the two send flags.
constexpr sFlagMask kType5SendBits[] = {
    {GANG_FOLLOW_TYPE5_SENDS, CopyBit(COPY_SEND_LEVEL)},
    {GANG_FOLLOW_MIXER_16, CopyBit(COPY_SEND_PAN)},
    {GANG_FOLLOW_SENDS, kSendFlagBits},
};

// For all other mixes the level goes with the send flags under GANG_FOLLOW_SENDS. IsFollowed makes
// the same split for parameter 14, and the two have to agree, or a gang copy and a live change
// would treat the same send differently.
constexpr sFlagMask kOtherSendBits[] = {
    {GANG_FOLLOW_SENDS, CopyBit(COPY_SEND_LEVEL) | kSendFlagBits},
    {GANG_FOLLOW_MIXER_16, CopyBit(COPY_SEND_PAN)},
};

template <std::size_t N> std::uint64_t MaskFromFlags(std::uint32_t flags, const sFlagMask (&table)[N])
{
    std::uint64_t mask = 0;
    for (const sFlagMask& entry : table)
        if (flags & (1u << entry.mFlag))
            mask |= entry.mMask;
    return mask;
}

bool HasFlag(std::uint32_t flags, unsigned flag)
{
    return (flags & (1u << flag)) != 0;
}

// The mix number can come straight from a message, so one past the last mix counts as a mix that
// does not exist.
std::uint32_t MixKind(unsigned mix)
{
    return mix < kNumMixes ? ChannelKind(kGangFirstMixChannel + mix) : CHANNEL_KIND_NONE;
}

// The channel-word bits of a recall filter that protect what each follow flag copies: a member with
// such a bit keeps its own setting through a recall, so it may no longer match its gang.
struct sProtectedFollow {
    unsigned mFilterBit;
    unsigned mFlag;
};
constexpr sProtectedFollow kProtectedFollows[] = {
    {10, GANG_FOLLOW_PREAMP},   {15, GANG_FOLLOW_FILTERS},  {16, GANG_FOLLOW_FILTERS},  {17, GANG_FOLLOW_FILTERS},
    {18, GANG_FOLLOW_FILTERS},  {21, GANG_FOLLOW_GATE},     {22, GANG_FOLLOW_GATE},     {23, GANG_FOLLOW_GATE},
    {24, GANG_FOLLOW_PEQ},      {25, GANG_FOLLOW_PEQ},      {26, GANG_FOLLOW_GEQ},      {27, GANG_FOLLOW_GEQ},
    {30, GANG_FOLLOW_COMP},     {31, GANG_FOLLOW_COMP},     {32, GANG_FOLLOW_COMP},     {33, GANG_FOLLOW_DELAY},
    {34, GANG_FOLLOW_DELAY},    {35, GANG_FOLLOW_MIXER_25}, {39, GANG_FOLLOW_MIXER_12}, {40, GANG_FOLLOW_TYPE5_SENDS},
    {41, GANG_FOLLOW_MIXER_16}, {42, GANG_FOLLOW_SENDS},    {43, GANG_FOLLOW_SENDS},    {44, GANG_FOLLOW_SENDS},
    {45, GANG_FOLLOW_SENDS},    {46, GANG_FOLLOW_SENDS},
};

// Both halves have to match. With filter bit 10 set, the answer is true for a gang that follows
// the preamp and false for one that does not, as far as that bit goes, since such a gang never
// copies that setting.
bool ProtectsFollowedControl(std::uint64_t filterWord, std::uint32_t flags)
{
    for (const sProtectedFollow& pair : kProtectedFollows)
        if (((filterWord >> pair.mFilterBit) & 1u) && HasFlag(flags, pair.mFlag))
            return true;
    return false;
}

// A gang member that names a channel of the record, which exists in this configuration.
bool IsUsableMember(unsigned channel)
{
    return channel < kNumChannels && ChannelExists(channel);
}

} // namespace

// The flag word comes first, the count is at byte 4 and the members start at byte 5. The whole
// member array is written whatever the count, so the buffer needs 5 + kMaxGangMembers bytes.
void CopyGangSettings(const sGangSettings& gang, UBYTE* out)
{
    SerialiseGangSettings(sNVGang{gang.mFlags}, out);
    out[4] = gang.mCount;
    std::memcpy(out + 5, gang.mMembers, kMaxGangMembers);
}

// Reads the same layout back. The count is taken as it stands, which is why the loops over members
// also stop at kMaxGangMembers.
void CopyGangSettings(const UBYTE* in, sGangSettings& gang)
{
    sNVGang word{};
    DeserialiseGangSettings(in, word);
    gang.mFlags = word.mBits;
    gang.mCount = in[4];
    std::memcpy(gang.mMembers, in + 5, kMaxGangMembers);
}

// The result has one mask for the channel itself and two for its sends, chosen later by the kind
// of mix each send goes to.
uControlSelection GangFlagsToControlSelection(std::uint32_t flags)
{
    uControlSelection selection{};
    selection.mWords[kSelectionChannelWord] = MaskFromFlags(flags, kChannelWordBits);
    selection.mWords[kSelectionSendType5Word] = MaskFromFlags(flags, kType5SendBits);
    selection.mWords[kSelectionSendOtherWord] = MaskFromFlags(flags, kOtherSendBits);
    return selection;
}

// The member message gets its full length and fixed fields once; FillMemberMessage then rewrites
// the channel number and contents for each member. No channel counts as ganged until the lists are
// first rebuilt.
cGangManagerRecipient::cGangManagerRecipient(cNVData* record)
    : cCMNetRecipient(record, kParams, kChannels), mRecord(record),
      mMemberMessage(static_cast<uint32_t>(kMemberBlockLength), MV_MT_PARAM)
{
    mMemberMessage.Clear();
    mMemberMessage.SetLongFrame(true);
    mMemberMessage.Put(ParamMsg::kSourceDest, DEST_GANG_MANAGER);
    mMemberMessage.Put(ParamMsg::kTargetDest, DEST_REGISTRY);
    mMemberMessage.Put(ParamMsg::kParam, PARAM_GANG_MEMBER_BLOCK);
    for (sGangSettings& gang : mGangs)
        std::memset(gang.mMembers, kNoGang, sizeof gang.mMembers);
    mChannelGang.fill(kNoGang);
}

void cGangManagerRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM)
        return;
    if (message.GetLength() > ParamMsg::kParam) {
        if (message.At(ParamMsg::kParam) == PARAM_GANG_DEFINITION)
            ApplyGangDefinition(message);
        else if (message.At(ParamMsg::kParam) == PARAM_GANG_MEMBER_BLOCK)
            ApplyMemberBlock(message);
    }
    // Runs after the record has been changed, and also when a definition or block was refused.
    Inform(message, source);
}

void cGangManagerRecipient::ApplyGangDefinition(const cCMNetMessage& message)
{
    const uint32_t length = message.GetLength();
    // The length is checked twice: here so that the count can be read, and again below once the
    // count tells how many member bytes must follow. Nothing in the record changes until all
    // checks have passed.
    if (length < kDefinitionMembersOffset) {
        LOG_ERROR("cGangManagerRecipient::%s Gang definition too short: %u bytes", "EntrypointMessage", length);
        return;
    }
    const UBYTE gang = message.At(ParamMsg::kChannel);
    const UBYTE count = message.At(kDefinitionCountOffset);
    if (gang >= kNumGangsInUse || count > kMaxGangMembers) {
        LOG_ERROR("cGangManagerRecipient::%s Gang definition ignored: Gang:%d Members:%d", "EntrypointMessage", gang,
                  count);
        return;
    }
    if (length < kDefinitionMembersOffset + count) {
        LOG_ERROR("cGangManagerRecipient::%s Gang definition too short: %u bytes for %d members", "EntrypointMessage",
                  length, count);
        return;
    }

    sNVData& data = mRecord->mData;
    // The old members are released first, so a channel that the new definition leaves out no
    // longer belongs to the gang. A count of 0 therefore dissolves it.
    for (sNVChannel& channel : data.mChannels)
        if (channel.mGang == gang)
            channel.mGang = kNoGang;
    UBYTE first = kNoGang;
    for (UBYTE i = 0; i < count; ++i) {
        const UBYTE member = message.At(kDefinitionMembersOffset + i);
        if (member >= kNumChannels) {
            LOG_ERROR("cGangManagerRecipient::%s Gang:%d member channel %d out of range, ignored", "EntrypointMessage",
                      gang, member);
            continue;
        }
        data.mChannels[member].mGang = gang;
        // Remembers the first usable number in the order sent, not the lowest. For members 9 and 4
        // this is 9, although the rebuilt list holds 4, 9.
        if (first == kNoGang)
            first = member;
    }
    // Has to come before the rebuild, which copies the flags from the record into the gang list.
    if (const UBYTE* settings = message.BytesAt(kDefinitionWordOffset, kDefinitionWordSize))
        DeserialiseGangSettings(settings, data.mGangs[gang]);
    RebuildGangMemberLists();

    // Offline a new gang takes the settings of its first member.
    const cCMNet2SystemBase* system = GetCMNet2System();
    // The rebuilt count leaves out channels that do not exist in this configuration, so a gang
    // listed with two members may have too few to copy.
    if (system && system->GetLocalResponder() && mGangs[gang].mCount > 1 && first != kNoGang)
        GangCopy(data, mGangs, first, nullptr, true);
}

void cGangManagerRecipient::ApplyMemberBlock(const cCMNetMessage& message)
{
    const uint32_t length = message.GetLength();
    // A short block is refused as a whole, so a channel is never left with only some of its sends
    // updated.
    if (length < kMemberBlockLength) {
        LOG_ERROR("cGangManagerRecipient::%s Member block too short: %u bytes, expected %u", "EntrypointMessage",
                  length, static_cast<unsigned>(kMemberBlockLength));
        return;
    }
    const UBYTE channel = message.At(ParamMsg::kChannel);
    if (channel >= kNumChannels) {
        LOG_ERROR("cGangManagerRecipient::%s Member block channel %d out of range", "EntrypointMessage", channel);
        return;
    }
    const UBYTE* block = message.BytesAt(0, kMemberBlockLength);
    if (block == nullptr)
        return;
    sNVData& data = mRecord->mData;
    DeserialiseChannel(block + kMemberChannelOffset, data.mChannels[channel]);
    // Sends lie back to back, so the one for mix 2 starts 2 x kMixSendSize bytes after
    // kMemberSendsOffset.
    for (unsigned mix = 0; mix < kNumMixes; ++mix)
        DeserialiseMixSend(block + kMemberSendsOffset + mix * NVImage::kMixSendSize, data.mMixSends[channel][mix]);
}

bool cGangManagerRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE, const void*)
{
    // Accepts the call but stores nothing; EntrypointMessage applies definitions and member blocks
    // itself.
    return true;
}

// The answer is the pointer put in data, which leads into the record itself. The return value is 0
// on success and failure alike, and on failure the pointer is not touched.
ULONG cGangManagerRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void** data) const
{
    if (param != PARAM_GANG_DEFINITION || !data)
        return 0;
    if (channel >= NVImage::kNumGangs) {
        LOG_ERROR("cGangManagerRecipient::%s Gang %d out of range", "GetNVValueForParam", channel);
        return 0;
    }
    *data = &mRecord->mData.mGangs[channel];
    return 0;
}

void cGangManagerRecipient::NVUpdated(cCMNetMessage& notice)
{
    if (notice.GetLength() <= ParamMsg::kParam)
        return;
    const UBYTE kind = notice.At(ParamMsg::kParam);
    // Notices of other kinds leave the lists as they are.
    if (kind == 0 || kind == 2 || kind == 3)
        RebuildGangMemberLists();
}

// Empties every list, then fills them in channel order, so members are in ascending order and the
// first is the lowest channel.
void cGangManagerRecipient::RebuildGangMemberLists()
{
    const sNVData& data = mRecord->mData;
    for (std::size_t gang = 0; gang < kNumGangsInUse; ++gang) {
        mGangs[gang].mFlags = data.mGangs[gang].mBits;
        mGangs[gang].mCount = 0;
        std::memset(mGangs[gang].mMembers, kNoGang, sizeof mGangs[gang].mMembers);
    }
    // Entries for channels outside the record or absent from the configuration get kNoGang, so a
    // lookup by such a channel finds no gang.
    for (unsigned channel = 0; channel < kChannels; ++channel)
        mChannelGang[channel] = IsUsableMember(channel) ? data.mChannels[channel].mGang : kNoGang;
    for (unsigned channel = 0; channel < kNumChannels; ++channel) {
        const UBYTE gang = mChannelGang[channel];
        if (gang >= kNumGangsInUse)
            continue;
        sGangSettings& settings = mGangs[gang];
        // A full gang takes no more entries, so the lowest channel numbers are the ones kept.
        if (settings.mCount < kMaxGangMembers)
            settings.mMembers[settings.mCount++] = static_cast<UBYTE>(channel);
    }
}

// Copies the followed settings of one channel to the other members of its gang. The channel is
// looked up in mChannelGang, so that table has to match the gang list passed in.
void cGangManagerRecipient::GangCopy(sNVData& state, const tGangList& gangs, UWORD channel,
                                     const uControlSelection* selection, bool send)
{
    if (!IsUsableMember(channel))
        return;
    const UBYTE gang = mChannelGang[channel];
    if (gang >= kNumGangsInUse || gangs[gang].mCount < 2)
        return;

    uControlSelection masks = GangFlagsToControlSelection(gangs[gang].mFlags);
    // The selection's channel word narrows all three masks, the send masks included. Without a
    // selection, everything the flags follow is copied.
    if (selection)
        for (std::uint64_t& word : masks.mWords)
            word &= selection->mWords[kSelectionChannelWord];
    // With nothing left to copy, this also spares the members' messages.
    if ((masks.mWords[0] | masks.mWords[1] | masks.mWords[2]) == 0)
        return;

    const cNVCopyHelper* helper = cNVCopyHelper::Instance();
    // Works on a copy, because the list passed in may be mGangs itself and a delivered message
    // could lead to a rebuild during the loop.
    const sGangSettings members = gangs[gang];
    for (UBYTE i = 0; i < members.mCount && i < kMaxGangMembers; ++i) {
        const UBYTE member = members.mMembers[i];
        if (member == channel || !IsUsableMember(member))
            continue;
        helper->CopyChannel(state.mChannels[channel], state.mChannels[member], masks.mWords[kSelectionChannelWord]);
        for (unsigned mix = 0; mix < kNumMixes; ++mix) {
            const std::uint32_t kind = MixKind(mix);
            if (kind == CHANNEL_KIND_NONE)
                continue;
            const std::uint64_t sendMask = kind == kFollowingMixKind ? masks.mWords[kSelectionSendType5Word]
                                                                     : masks.mWords[kSelectionSendOtherWord];
            helper->CopyMixSend(state.mMixSends[channel][mix], state.mMixSends[member][mix], sendMask);
        }
        // Filled after the copy, so the message carries the member's new state: the complete
        // channel and all its sends, not just the settings that were copied.
        if (send && FillMemberMessage(state, member)) {
            if (cCMNet2SystemBase* system = GetCMNet2System())
                system->DeliverToDestination(mMemberMessage);
        }
    }
}

// Compares under the same masks that GangCopy would use, so a difference in a setting the gang
// does not follow is not counted.
bool cGangManagerRecipient::MembersEqualUnder(const sNVData& state, UBYTE member, UBYTE first,
                                              const uControlSelection& masks) const
{
    const cNVCopyHelper* helper = cNVCopyHelper::Instance();
    if (!helper->ChannelsEqualUnderMask(state.mChannels[member], state.mChannels[first],
                                        masks.mWords[kSelectionChannelWord]))
        return false;
    const std::uint32_t memberKind = ChannelKind(member);
    for (unsigned mix = 0; mix < kNumMixes; ++mix) {
        const std::uint32_t kind = MixKind(mix);
        // Only sends whose flags for this pair of kinds have bit 0 set are compared; a difference
        // in another send does not take the member out of its gang.
        if (!(SendKindFlags(memberKind, kind) & 0x01))
            continue;
        const std::uint64_t mask =
            kind == kFollowingMixKind ? masks.mWords[kSelectionSendType5Word] : masks.mWords[kSelectionSendOtherWord];
        if (!helper->MixSendsEqualUnderMask(state.mMixSends[member][mix], state.mMixSends[first][mix], mask))
            return false;
    }
    return true;
}

void cGangManagerRecipient::RepairGangsAfterRecall(sNVData& live, const sNVRecallFilter& filter)
{
    // The member lists describe this recipient's own record, so another state is left untouched.
    if (&live != &mRecord->mData)
        return;
    RebuildGangMemberLists();
    for (std::size_t gang = 0; gang < kNumGangsInUse; ++gang) {
        if (mGangs[gang].mCount < 2)
            continue;
        // The loop reads this copy together with the flags and first member taken from it.
        const sGangSettings members = mGangs[gang];
        const UBYTE first = members.mMembers[0];
        const uControlSelection masks = GangFlagsToControlSelection(members.mFlags);
        bool left = false;
        for (UBYTE i = 1; i < members.mCount && i < kMaxGangMembers; ++i) {
            const UBYTE member = members.mMembers[i];
            // A member leaves only if the recall protected a followed setting and it now differs
            // from the first member. Take members 4, 9 and 12, all differing, with only 9
            // protected: 9 leaves the gang, while 12 stays and is overwritten from 4 below.
            if (!ProtectsFollowedControl(filter.mChannelWords[member], members.mFlags) ||
                MembersEqualUnder(live, member, first, masks))
                continue;
            live.mChannels[member].mGang = kNoGang;
            left = true;
        }
        if (left)
            RebuildGangMemberLists();
        // Counted again because members may have left; a lone channel has nothing to copy to. The
        // copy changes the record without sending member messages.
        if (mGangs[gang].mCount >= 2)
            GangCopy(live, mGangs, mGangs[gang].mMembers[0], nullptr, false);
    }
}

bool cGangManagerRecipient::FillMemberMessage(const sNVData& state, UBYTE member)
{
    if (mMemberMessage.GetLength() < kMemberBlockLength || !mMemberMessage.GetData()) {
        LOG_ERROR("GangCopy: error getting data block\r\n");
        return false;
    }
    mMemberMessage.Put(ParamMsg::kChannel, member);
    SerialiseChannel(state.mChannels[member], mMemberMessage.GetData() + kMemberChannelOffset);
    for (unsigned mix = 0; mix < kNumMixes; ++mix) {
        // A mix that does not exist still takes its place in the block, so the later sends keep
        // their offsets and nothing remains from the member before.
        const sNVMixSend& send = MixKind(mix) == CHANNEL_KIND_NONE ? kAbsentMixSend : state.mMixSends[member][mix];
        SerialiseMixSend(send, mMemberMessage.GetData() + kMemberSendsOffset + mix * NVImage::kMixSendSize);
    }
    return true;
}

// Finds the one follow flag that governs a message's destination and parameter. Outside the mixer
// a single flag covers the whole destination; which of its parameters arrive here is decided by
// the caller, such as the filter in cGangManagerFilteredResponder.
bool cGangManagerRecipient::IsFollowed(std::uint32_t flags, const cCMNetMessage& message) const
{
    const UBYTE param = message.At(ParamMsg::kParam);
    switch (message.At(ParamMsg::kTargetDest)) {
    case DEST_MIXER:
        switch (param) {
        case 12:
            return HasFlag(flags, GANG_FOLLOW_MIXER_12);
        case 13:
        case 15:
            return HasFlag(flags, GANG_FOLLOW_SENDS);
        case 14:
            // The same parameter needs a different flag depending on the mix it addresses, as in
            // the two send tables.
            return HasFlag(flags, MixKind(message.At(ParamMsg::kMix)) == kFollowingMixKind ? GANG_FOLLOW_TYPE5_SENDS
                                                                                           : GANG_FOLLOW_SENDS);
        case 16:
            return HasFlag(flags, GANG_FOLLOW_MIXER_16);
        case 25:
            return HasFlag(flags, GANG_FOLLOW_MIXER_25);
        default:
            return false;
        }
    case DEST_PREAMP:
        return HasFlag(flags, GANG_FOLLOW_PREAMP);
    case DEST_HPF_LPF:
        return HasFlag(flags, GANG_FOLLOW_FILTERS);
    case DEST_GATE:
        return HasFlag(flags, GANG_FOLLOW_GATE);
    case DEST_PEQ:
        return HasFlag(flags, GANG_FOLLOW_PEQ);
    case DEST_GEQ:
        return HasFlag(flags, GANG_FOLLOW_GEQ);
    case DEST_COMP:
        return HasFlag(flags, GANG_FOLLOW_COMP);
    case DEST_DELAY:
        return HasFlag(flags, GANG_FOLLOW_DELAY);
    default:
        return false;
    }
}

void cGangManagerRecipient::GangFollowMessage(cCMNetMessage& message, cCMNetObject* source)
{
    // The channel, mix and parameter fields are all read below, so a message shorter than the full
    // parameter layout is dropped.
    if (message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE channel = message.At(ParamMsg::kChannel);
    const UBYTE gang = mChannelGang[channel];
    if (gang >= kNumGangsInUse || mGangs[gang].mCount <= 1 || !IsFollowed(mGangs[gang].mFlags, message))
        return;
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system)
        return;
    // A copy of the list: what the members' messages trigger must not change the walk.
    const sGangSettings members = mGangs[gang];
    for (UBYTE i = 0; i < members.mCount && i < kMaxGangMembers; ++i) {
        const UBYTE member = members.mMembers[i];
        if (member == channel || !IsUsableMember(member))
            continue;
        // Each member gets its own copy with just the channel changed; the value and mix stay the
        // same and the original message is not altered.
        cCMNetMessage copy(message);
        copy.Put(ParamMsg::kChannel, member);
        // The source is passed on so that the filtered responder, which names itself here, ignores
        // these copies in FilterMessage. Without that, each copy could set off another round
        // through the gang.
        system->SendLocalMessage(copy, source);
    }
}
