// Destination 45: the eight channel gangs, their member lists, the copy of one member's followed
// settings to the others, and offline the repeat of a followed change on every member.
#pragma once

#include "CMNetMessage.h"
#include "CMNetRecipient.h"
#include "GangRepair.h"
#include "NVCopyHelper.h"
#include "NVImageLayout.h"

#include <array>
#include <cstddef>
#include <cstdint>

class cNVData;
struct sNVData;

constexpr std::size_t kNumGangsInUse = 8;
constexpr std::size_t kMaxGangMembers = 12;
constexpr UBYTE kNoGang = 0xFF;

// One gang: follow flags, member count and members in channel order (0xFF for an empty place).
struct sGangSettings {
    std::uint32_t mFlags;
    UBYTE mCount;
    UBYTE mMembers[kMaxGangMembers];
    UBYTE mSpare[3];
};
static_assert(sizeof(sGangSettings) == 20);

using tGangList = std::array<sGangSettings, kNumGangsInUse>;

// What a gang member follows (bits of the follow flags).
enum eGangFollowFlag : unsigned {
    GANG_FOLLOW_PREAMP = 0,
    GANG_FOLLOW_FILTERS = 1,
    GANG_FOLLOW_GATE = 2,
    GANG_FOLLOW_PEQ = 3,
    GANG_FOLLOW_GEQ = 4,
    GANG_FOLLOW_COMP = 5,
    GANG_FOLLOW_DELAY = 6,
    GANG_FOLLOW_TYPE5_SENDS = 7,
    GANG_FOLLOW_MIXER_12 = 8,
    GANG_FOLLOW_MIXER_16 = 9,
    GANG_FOLLOW_SENDS = 10,
    GANG_FOLLOW_MIXER_25 = 11,
};

// One gang's settings as 17 bytes: the gang word, the count and the 12 member bytes.
constexpr std::size_t kGangSettingsWireSize = 4 + 1 + kMaxGangMembers;
void CopyGangSettings(const sGangSettings& gang, UBYTE* out);
void CopyGangSettings(const UBYTE* in, sGangSettings& gang);

// The copy masks (channel word, send word for mixes of type 5, send word for the others) of a gang word.
uControlSelection GangFlagsToControlSelection(std::uint32_t flags);

class cGangManagerRecipient : public cCMNetRecipient, public iGangRepair
{
public:
    static constexpr std::size_t kParams = 13;
    static constexpr std::size_t kChannels = 256;

    static constexpr UBYTE PARAM_GANG_MEMBER_BLOCK = 8;
    static constexpr UBYTE PARAM_GANG_DEFINITION = 12;

    // Gang definition: byte 3 the gang, then the gang word, the member count and the members.
    static constexpr std::size_t kDefinitionWordOffset = 7;
    static constexpr std::size_t kDefinitionWordSize = 4;
    static constexpr std::size_t kDefinitionCountOffset = 11;
    static constexpr std::size_t kDefinitionMembersOffset = 12;

    // Member block: byte 3 the channel, then its channel record and its 50 sends.
    static constexpr std::size_t kMemberChannelOffset = 7;
    static constexpr std::size_t kMemberSendsOffset = kMemberChannelOffset + NVImage::kChannelSize;
    static constexpr std::size_t kMemberBlockLength = kMemberSendsOffset + NVImage::kNumMixes * NVImage::kMixSendSize;
    static_assert(kMemberBlockLength == 643);

    explicit cGangManagerRecipient(cNVData* record);

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cGangManagerRecipient"; }
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdated(cCMNetMessage& notice) override;

    // Takes the gang words and the channels' gang bytes of the live record into the working copy.
    void RebuildGangMemberLists();
    // Copies the followed settings of channel onto the other members of its gang in state; send
    // also hands each member's block to destination 0.
    void GangCopy(sNVData& state, const tGangList& gangs, UWORD channel, const uControlSelection* selection, bool send);
    // Repeats a followed parameter change of one member on the others, sent with source.
    void GangFollowMessage(cCMNetMessage& message, cCMNetObject* source);
    // Only for the live record this recipient keeps (others are left alone).
    void RepairGangsAfterRecall(sNVData& live, const sNVRecallFilter& filter) override;

    const tGangList& GetGangs() const { return mGangs; }
    UBYTE GetChannelGang(unsigned channel) const { return channel < kChannels ? mChannelGang[channel] : kNoGang; }

private:
    void ApplyGangDefinition(const cCMNetMessage& message);
    void ApplyMemberBlock(const cCMNetMessage& message);
    bool FillMemberMessage(const sNVData& state, UBYTE member);
    bool IsFollowed(std::uint32_t flags, const cCMNetMessage& message) const;
    bool MembersEqualUnder(const sNVData& state, UBYTE member, UBYTE first, const uControlSelection& masks) const;

    cNVData* mRecord;
    cCMNetMessage mMemberMessage;
    tGangList mGangs{};
    std::array<UBYTE, kChannels> mChannelGang{};
};
