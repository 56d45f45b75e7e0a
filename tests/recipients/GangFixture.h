// The real system with a mixer configuration, the gang recipient and the installed offline responders.
#pragma once

#include "ChannelConfigTable.h"
#include "GangManagerRecipient.h"
#include "KXMessageResponder.h"
#include "MessageResponderSet.h"
#include "NVData.h"
#include "StateImage.h"
#include "SystemFixture.h"

#include <cstdint>
#include <vector>

// The bit of a gang's follow word that a follow flag sets.
constexpr std::uint32_t FollowBit(unsigned flag)
{
    return 1u << flag;
}

// Records every message it is told, in order.
class MessageRecorder : public cCMNetObject
{
public:
    MessageRecorder() : cCMNetObject(CMNET_OBJ_SCAN_NONE) {}
    void EntrypointMessage(cCMNetMessage& message) override { mMessages.push_back(message); }
    std::vector<cCMNetMessage> mMessages;
};

class GangFixture : public SystemFixture
{
protected:
    // Mixes that exist: groups 0 to 3 (channels 72 to 75), auxes 16 to 19, the mains 32 and 33 (mix
    // type 5), the PAFL mix 34 and matrices 43 to 45.
    static constexpr UBYTE kGroupMix = 0;
    static constexpr UBYTE kMainMix = 32;
    static constexpr UBYTE kAbsentMix = 10;

    void SetUp() override
    {
        SystemFixture::SetUp();
        ResetChannelConfigTable();
        for (sNVChannel& channel : Live().mChannels)
            channel.mGang = kNoGang;
        const UBYTE counts[NVImage::kNumConfigBytes] = {4, 0, 0, 0, 4, 0, 0, 0, 2, 1};
        BuildChannelStereoLayout(counts, *mSystem->GetNVData());
        mGang = dynamic_cast<cGangManagerRecipient*>(mSystem->GetRecipient(DEST_GANG_MANAGER));
        ASSERT_NE(mGang, nullptr);
        mGang->RebuildGangMemberLists();
        mResponder = InstallMessageResponders();
        ASSERT_NE(mResponder, nullptr);
    }

    void TearDown() override
    {
        SystemFixture::TearDown();
        ResetChannelConfigTable();
    }

    sNVData& Live() { return mSystem->GetNVData()->mData; }

    // The record as its image, for whole-record comparisons.
    std::vector<UBYTE> LiveImage()
    {
        std::vector<UBYTE> image(NVImage::kImageSize, 0);
        SerialiseStateImage(Live(), image.data());
        return image;
    }

    void SetLocalResponder(bool on)
    {
        mSystem->SetLocalResponder(on);
        mSystem->NotifyConnectionMode();
    }

    // A gang definition of the given members; length 0 means exactly as long as its members need.
    static cCMNetMessage GangDefinition(UBYTE gang, std::uint32_t flags, const std::vector<UBYTE>& members,
                                        std::size_t length = 0)
    {
        std::vector<UBYTE> bytes(cGangManagerRecipient::kDefinitionMembersOffset + members.size(), 0);
        bytes[ParamMsg::kSourceDest] = DEST_GANG_MANAGER;
        bytes[ParamMsg::kTargetDest] = DEST_GANG_MANAGER;
        bytes[ParamMsg::kParam] = cGangManagerRecipient::PARAM_GANG_DEFINITION;
        bytes[ParamMsg::kChannel] = gang;
        for (int i = 0; i < 4; ++i)
            bytes[cGangManagerRecipient::kDefinitionWordOffset + i] = static_cast<UBYTE>(flags >> (8 * i));
        bytes[cGangManagerRecipient::kDefinitionCountOffset] = static_cast<UBYTE>(members.size());
        std::copy(members.begin(), members.end(), bytes.begin() + cGangManagerRecipient::kDefinitionMembersOffset);
        bytes.resize(length ? length : bytes.size());
        return cCMNetMessage(bytes.data(), static_cast<uint32_t>(bytes.size()), MV_MT_PARAM, true);
    }

    // Puts channels into a gang in the live record and rebuilds the lists, without any copy.
    void MakeGang(UBYTE gang, std::uint32_t flags, const std::vector<UBYTE>& members)
    {
        for (UBYTE member : members)
            Live().mChannels[member].mGang = gang;
        Live().mGangs[gang].mBits = flags;
        mGang->RebuildGangMemberLists();
    }

    std::vector<UBYTE> Members(UBYTE gang) const
    {
        const sGangSettings& settings = mGang->GetGangs()[gang];
        return std::vector<UBYTE>(settings.mMembers, settings.mMembers + settings.mCount);
    }

    cGangManagerRecipient* mGang = nullptr;
    cKXMessageResponder* mResponder = nullptr;
};
