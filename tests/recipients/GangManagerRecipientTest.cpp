// Gang manager recipient in slot 45 of the real system: gang definitions, member lists, member blocks,
// the offline copy of a new gang's first member, and refusals of short or out-of-range messages.
#include "ChannelImage.h"
#include "GangFixture.h"
#include "LogCapture.h"
#include "MixerImage.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

// Comparing serialised images leaves out padding inside the struct, whose content is not defined.
// Bytes the serialiser does not write stay zero.
std::array<UBYTE, NVImage::kChannelSize> ChannelBytes(const sNVChannel& channel)
{
    std::array<UBYTE, NVImage::kChannelSize> image{};
    SerialiseChannel(channel, image.data());
    return image;
}

// A channel read from distinct bytes, its gang byte left to the caller.
void FillChannel(sNVChannel& channel, unsigned seed)
{
    std::array<UBYTE, NVImage::kChannelSize> image;
    // The values run from 1 to 251, so no byte is zero. The seed shifts the whole pattern: byte 0
    // is 146 for seed 5 and 11 for seed 9, and channels 5 and 9 differ at every position, which
    // makes a copied setting visible.
    for (std::size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<UBYTE>((i * 53 + seed * 29) % 251 + 1);
    // Reading the image overwrites the gang byte with a pattern value, which would put the channel
    // into a gang nobody defined. It is therefore kept and put back.
    const UBYTE gang = channel.mGang;
    DeserialiseChannel(image.data(), channel);
    channel.mGang = gang;
}

} // namespace

class GangManagerRecipientTest : public GangFixture
{
protected:
    void SetUp() override
    {
        GangFixture::SetUp();
        // Channels 5, 9 and 11 serve as gang members, with 5 as the source of copies; 20 serves as
        // a member that a new definition leaves out.
        for (unsigned ch : {5u, 9u, 11u, 20u})
            FillChannel(Live().mChannels[ch], ch);
        // Gate type 0 keeps the gate's comparison meaningful for later users of these channels.
        Live().mMixSends[5][kGroupMix] = {0x7000, 20, 0x03, 0};
        // The fields are level, pan and switches. Channel 5 differs from channel 9 in all three on
        // both mixes, so the test can tell which of them were copied.
        Live().mMixSends[5][kMainMix] = {0x6000, 30, 0x02, 0};
        Live().mMixSends[9][kGroupMix] = {0x1000, 40, 0x00, 0};
        Live().mMixSends[9][kMainMix] = {0x1100, 50, 0x00, 0};
        // This mix does not exist in the configuration. The values are nonzero so that their
        // replacement by the defaults in a member block shows.
        Live().mMixSends[9][kAbsentMix] = {0x1234, 60, 0x03, 0};
        // A member block is listened for in two places: here under the registry destination for
        // whichever channel it names, and below under the gang manager together with the
        // definitions. The two recorders are separate so their counts can be checked apart.
        mSystem->AddToAllChannelInformList(&mBlocks, DEST_REGISTRY, cGangManagerRecipient::PARAM_GANG_MEMBER_BLOCK);
        mSystem->AddToInformList(&mGangWatcher, DEST_GANG_MANAGER, cGangManagerRecipient::PARAM_GANG_DEFINITION);
        mSystem->AddToInformList(&mGangWatcher, DEST_GANG_MANAGER, cGangManagerRecipient::PARAM_GANG_MEMBER_BLOCK);
    }
    void TearDown() override
    {
        // The inform lists refer to recorders that belong to this fixture, so they are taken out
        // while the system still exists. The base teardown has to come last.
        mSystem->RemoveFromAllChannelInformList(&mBlocks, DEST_REGISTRY,
                                                cGangManagerRecipient::PARAM_GANG_MEMBER_BLOCK);
        mSystem->RemoveFromInformList(&mGangWatcher, DEST_GANG_MANAGER, cGangManagerRecipient::PARAM_GANG_DEFINITION);
        mSystem->RemoveFromInformList(&mGangWatcher, DEST_GANG_MANAGER, cGangManagerRecipient::PARAM_GANG_MEMBER_BLOCK);
        GangFixture::TearDown();
    }

    // Sends the definition as a message through the system, unlike MakeGang, which writes the
    // record directly. That way the copy, the informing and the sending to the console take place
    // too.
    void Define(UBYTE gang, std::uint32_t flags, const std::vector<UBYTE>& members)
    {
        cCMNetMessage definition = GangDefinition(gang, flags, members);
        mSystem->SendLocalMessage(definition, &mDriver);
    }

    RecordingObject mDriver;
    MessageRecorder mBlocks;
    MessageRecorder mGangWatcher;
};

TEST_F(GangManagerRecipientTest, OfflineANewGangTakesItsFirstMembersFollowedSettings)
{
    Live().mChannels[20].mGang = 2; // a member of the gang's earlier definition
    const sNVChannel before9 = Live().mChannels[9];
    // The upper twelve bits are set on purpose. The stored word keeps the low 20 bits, so
    // 0xFFF00000 must vanish while the three follow flags stay.
    const std::uint32_t flags =
        FollowBit(GANG_FOLLOW_GATE) | FollowBit(GANG_FOLLOW_COMP) | FollowBit(GANG_FOLLOW_SENDS) | 0xFFF00000u;

    Define(2, flags, {5, 9, 11});

    EXPECT_EQ(Members(2), (std::vector<UBYTE>{5, 9, 11}));
    for (unsigned ch : {5u, 9u, 11u})
        EXPECT_EQ(Live().mChannels[ch].mGang, 2) << ch;
    // A definition replaces the whole membership: channel 20 is not named in it and must lose its
    // gang in the record too.
    EXPECT_EQ(Live().mChannels[20].mGang, kNoGang);
    EXPECT_EQ(Live().mGangs[2].mBits, flags & 0x000FFFFFu);

    for (unsigned member : {9u, 11u}) {
        const sNVChannel& channel = Live().mChannels[member];
        const sNVChannel& first = Live().mChannels[5];
        // Channel 5 is the source. Its pattern differs from those of 9 and 11, so equality can
        // only come from the copy.
        EXPECT_EQ(std::memcmp(channel.mGate.mValues, first.mGate.mValues, sizeof first.mGate.mValues), 0) << member;
        EXPECT_EQ(channel.mGate.mType, first.mGate.mType) << member;
        EXPECT_EQ(std::memcmp(channel.mComp.mUnion, first.mComp.mUnion, sizeof first.mComp.mUnion), 0) << member;
        EXPECT_EQ(channel.mComp.mSCFilterFrequency, first.mComp.mSCFilterFrequency) << member;
        // Sends to a group follow level and switches; to a main (mix type 5) only the switches.
        EXPECT_EQ(Live().mMixSends[member][kGroupMix].mLevel, 0x7000) << member;
        EXPECT_EQ(Live().mMixSends[member][kGroupMix].mFlags & 0x03, 0x03) << member;
        EXPECT_EQ(Live().mMixSends[member][kMainMix].mFlags & 0x03, 0x02) << member;
    }
    // What the gang does not follow stays the member's own.
    const sNVChannel& nine = Live().mChannels[9];
    EXPECT_EQ(std::memcmp(nine.mName, before9.mName, sizeof nine.mName), 0);
    EXPECT_EQ(nine.mPEQ.mBands[0].mGain, before9.mPEQ.mBands[0].mGain);
    EXPECT_EQ(nine.mFilters.mHPFFrequency, before9.mFilters.mHPFFrequency);
    // The send level to a main hangs on a different follow flag, which is not set here, so channel
    // 9 keeps its own. Pan on the next line stays as well, although level and switches of that
    // same send were copied.
    EXPECT_EQ(Live().mMixSends[9][kMainMix].mLevel, 0x1100);
    EXPECT_EQ(Live().mMixSends[9][kGroupMix].mPan, 40);

    // Two member blocks reached destination 0, one per other member; none went to the console.
    ASSERT_EQ(mBlocks.mMessages.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
        const cCMNetMessage& block = mBlocks.mMessages[i];
        // The blocks come in member order, and the first member gets none because it is the
        // source.
        const UBYTE member = i == 0 ? 9 : 11;
        ASSERT_EQ(block.GetLength(), cGangManagerRecipient::kMemberBlockLength);
        EXPECT_EQ(block.At(ParamMsg::kSourceDest), DEST_GANG_MANAGER);
        EXPECT_EQ(block.At(ParamMsg::kTargetDest), DEST_REGISTRY);
        EXPECT_EQ(block.At(ParamMsg::kChannel), member);
        // The block carries the complete channel as it now stands in the record, including the
        // settings the gang does not follow.
        const auto expected = ChannelBytes(Live().mChannels[member]);
        EXPECT_EQ(std::memcmp(block.GetData() + cGangManagerRecipient::kMemberChannelOffset, expected.data(),
                              expected.size()),
                  0);
    }
    // An absent mix travels as level 0, pan 37, switches off, and the block writes that back.
    const UBYTE* absent =
        mBlocks.mMessages[0].GetData() + cGangManagerRecipient::kMemberSendsOffset + kAbsentMix * NVImage::kMixSendSize;
    // The five bytes are a 16-bit level, a 16-bit pan with the low byte first (37, 0), and the
    // switches.
    EXPECT_EQ((std::array<UBYTE, 5>{absent[0], absent[1], absent[2], absent[3], absent[4]}),
              (std::array<UBYTE, 5>{0, 0, 37, 0, 0}));
    // The level was 0x1234 before, so the block has really been applied to the record.
    EXPECT_EQ(Live().mMixSends[9][kAbsentMix].mLevel, 0);

    ASSERT_EQ(mLink->mSent.size(), 1u);
    EXPECT_EQ(mLink->mSent[0].At(ParamMsg::kParam), cGangManagerRecipient::PARAM_GANG_DEFINITION);
    // Informed: the definition once, each member block as it came back through destination 0.
    ASSERT_EQ(mGangWatcher.mMessages.size(), 3u);
    EXPECT_EQ(mGangWatcher.mMessages.back().At(ParamMsg::kParam), cGangManagerRecipient::PARAM_GANG_DEFINITION);
}

TEST_F(GangManagerRecipientTest, WithAConsoleAttachedTheDefinitionCopiesNothing)
{
    // The setup leaves the system offline, so the mode has to change before the definition is
    // sent.
    SetLocalResponder(false);
    const auto before9 = ChannelBytes(Live().mChannels[9]);
    Define(2, FollowBit(GANG_FOLLOW_GATE), {5, 9});
    EXPECT_EQ(Members(2), (std::vector<UBYTE>{5, 9}));
    EXPECT_EQ(Live().mChannels[9].mGang, 2);
    // Joining the gang rightly changed this byte. Setting it back to the value from before the
    // definition lets the whole image be compared for other changes.
    Live().mChannels[9].mGang = kNoGang;
    EXPECT_EQ(ChannelBytes(Live().mChannels[9]), before9);
    EXPECT_TRUE(mBlocks.mMessages.empty());
}

TEST_F(GangManagerRecipientTest, ShortAndOutOfRangeMessagesChangeNothingAndAreStillInformed)
{
    // A valid gang comes first, so that a refused message has something it could wrongly replace.
    Define(1, FollowBit(GANG_FOLLOW_GATE), {2, 3});
    const std::vector<UBYTE> record = LiveImage();
    const std::vector<UBYTE> members = Members(1);

    auto block = [](UBYTE channel, std::size_t length) {
        // The filler is nonzero, so a block applied by mistake would change the record.
        std::vector<UBYTE> bytes(length, 0x11);
        bytes[ParamMsg::kSourceDest] = DEST_GANG_MANAGER;
        bytes[ParamMsg::kTargetDest] = DEST_REGISTRY;
        bytes[ParamMsg::kParam] = cGangManagerRecipient::PARAM_GANG_MEMBER_BLOCK;
        bytes[ParamMsg::kChannel] = channel;
        return cCMNetMessage(bytes.data(), static_cast<uint32_t>(length), MV_MT_PARAM, true);
    };
    struct Case {
        const char* name;
        cCMNetMessage message;
    };
    // Three members need 15 bytes, so 14 cuts off the last member and 11 ends before the count.
    // Thirteen members is one more than a gang can hold, and gang 8 and channel 122 lie beyond the
    // record.
    const Case cases[] = {
        {"definition one byte short of its members", GangDefinition(1, 0xFFF, {7, 8, 9}, 14)},
        {"definition without its count", GangDefinition(1, 0xFFF, {7, 8, 9}, 11)},
        {"gang 8", GangDefinition(8, 0xFFF, {7, 8})},
        {"13 members", GangDefinition(1, 0xFFF, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"member block one byte short", block(3, cGangManagerRecipient::kMemberBlockLength - 1)},
        {"member block for channel 122", block(122, cGangManagerRecipient::kMemberBlockLength)},
    };
    for (const Case& c : cases) {
        mGangWatcher.mMessages.clear();
        // A fresh capture for the row makes the count below belong to this one message: a refusal
        // writes a single log entry.
        LogCapture log;
        cCMNetMessage message = c.message;
        mSystem->SendLocalMessage(message, nullptr);
        EXPECT_EQ(LiveImage(), record) << c.name;
        EXPECT_EQ(Members(1), members) << c.name;
        // Refusing the content does not stop the inform step: a watcher hears of the message
        // exactly once although nothing was stored.
        EXPECT_EQ(mGangWatcher.mMessages.size(), 1u) << c.name;
        EXPECT_EQ(log.Texts().size(), 1) << c.name;
    }
}

TEST_F(GangManagerRecipientTest, MemberChannelsBeyondTheRecordAreLeftOutAndLogged)
{
    LogCapture log;
    // A bad channel number does not refuse the whole definition, unlike a bad gang number or
    // count. Channels 122 and 255 are dropped with one log entry each, and the remaining members
    // keep their order.
    Define(3, FollowBit(GANG_FOLLOW_GATE), {122, 5, 255, 9});
    EXPECT_EQ(Members(3), (std::vector<UBYTE>{5, 9}));
    EXPECT_EQ(log.Texts().size(), 2);
    EXPECT_TRUE(log.Texts().join("|").contains("122"));
    // The copy starts from the first member that names a channel.
    ASSERT_EQ(mBlocks.mMessages.size(), 1u);
    EXPECT_EQ(mBlocks.mMessages[0].At(ParamMsg::kChannel), 9);
    EXPECT_EQ(std::memcmp(Live().mChannels[9].mGate.mValues, Live().mChannels[5].mGate.mValues,
                          sizeof Live().mChannels[5].mGate.mValues),
              0);
}

TEST_F(GangManagerRecipientTest, MemberListsHoldTwelveExistingChannelsInChannelOrder)
{
    // Channel 50 is no channel in this configuration; 64 is an FX return after twelve inputs.
    for (unsigned ch : {12u, 0u, 50u, 64u, 3u, 1u, 2u, 4u, 5u, 6u, 7u, 8u, 9u, 10u, 11u})
        Live().mChannels[ch].mGang = 3;
    // Fourteen existing channels now claim gang 3, namely 0 to 12 and 64. The list takes the
    // twelve lowest, so 12 and 64 find no room.
    mGang->RebuildGangMemberLists();
    EXPECT_EQ(Members(3), (std::vector<UBYTE>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}));
    // The record says gang 3 for channel 50, but a channel missing from the configuration reports
    // no gang. Channel 12 still reports its gang although the full list left it out.
    EXPECT_EQ(mGang->GetChannelGang(50), kNoGang);
    EXPECT_EQ(mGang->GetChannelGang(12), 3);

    // Recall notices of kinds 0, 2 and 3 rebuild the lists from the record; 1 and the others do not.
    const std::pair<UBYTE, bool> notices[] = {{1, false}, {4, false}, {11, false}, {0, true}, {2, true}, {3, true}};
    for (auto [kind, rebuilds] : notices) {
        // A notice that does not rebuild leaves the lists behind the record, so they are brought
        // level before the next one.
        mGang->RebuildGangMemberLists();
        // Channel 0 would be first in the ordered list, so the front entry shows whether it is a
        // member. The list cannot be empty, since the other channels stay in the gang.
        const bool wasMember = Members(3).front() == 0;
        // Changes the record alone, so the lists are now out of date and the notice decides
        // whether they catch up.
        Live().mChannels[0].mGang = wasMember ? kNoGang : 3;
        const UBYTE bytes[7] = {0, 0, kind, 1, 0, 0, 0};
        cCMNetMessage notice(bytes, 7, 0);
        mGang->NVUpdated(notice);
        // Kind 1 starts with channel 0 as a member and takes it out of the record; the list must
        // still show it. For kind 0 the list must show the new state instead.
        EXPECT_EQ(Members(3).front() == 0, rebuilds ? !wasMember : wasMember) << int(kind);
    }
}

TEST_F(GangManagerRecipientTest, MemberBlockFromTheConsoleReplacesTheChannelAndItsSends)
{
    sNVChannel incoming{};
    // FillChannel leaves the gang byte at 0. The image comparison further down includes that byte,
    // so the block must replace the channel's gang along with its settings.
    FillChannel(incoming, 77);
    std::vector<UBYTE> bytes(cGangManagerRecipient::kMemberBlockLength, 0);
    // The target byte is left at 0, the destination where member blocks arrive.
    bytes[ParamMsg::kSourceDest] = DEST_GANG_MANAGER;
    bytes[ParamMsg::kParam] = cGangManagerRecipient::PARAM_GANG_MEMBER_BLOCK;
    bytes[ParamMsg::kChannel] = 7;
    SerialiseChannel(incoming, bytes.data() + cGangManagerRecipient::kMemberChannelOffset);
    for (unsigned mix = 0; mix < NVImage::kNumMixes; ++mix) {
        // The values follow from the mix number, so a send stored at the wrong place shows. Mix 49
        // gets level 0x3100, pan 49 and switches 1; mix 3 gets switches 3.
        const sNVMixSend send{UWORD(0x100 * mix), UWORD(mix), UBYTE(mix & 3), 0};
        SerialiseMixSend(send, bytes.data() + cGangManagerRecipient::kMemberSendsOffset + mix * NVImage::kMixSendSize);
    }
    RecordingObject watcher;
    // Watches channel 7 alone, so the count also proves that the block was announced under the
    // channel it names.
    mSystem->AddToInformList(&watcher, DEST_REGISTRY, cGangManagerRecipient::PARAM_GANG_MEMBER_BLOCK, 7);
    cCMNetMessage message(bytes.data(), static_cast<uint32_t>(bytes.size()), MV_MT_PARAM, true);
    mSystem->SendLocalMessage(message, nullptr);

    EXPECT_EQ(ChannelBytes(Live().mChannels[7]), ChannelBytes(incoming));
    EXPECT_EQ(Live().mMixSends[7][49].mLevel, 0x100 * 49);
    EXPECT_EQ(Live().mMixSends[7][49].mPan, 49);
    EXPECT_EQ(Live().mMixSends[7][3].mFlags, 3);
    EXPECT_EQ(watcher.mInformed, 1);
    EXPECT_EQ(mGangWatcher.mMessages.size(), 1u);
    // The watcher ends with this test body, before the fixture's teardown, so it is taken off the
    // list here.
    mSystem->RemoveFromInformList(&watcher, DEST_REGISTRY, cGangManagerRecipient::PARAM_GANG_MEMBER_BLOCK, 7);
}

TEST_F(GangManagerRecipientTest, ReadOfTheGangParameterHandsOutTheLiveGangWord)
{
    Live().mGangs[6].mBits = 0x00ABCDE;
    const void* data = nullptr;
    // The gang word does not travel as the return value, which is 0, but through the pointer. The
    // next check compares addresses, so a copy with equal content would not pass.
    EXPECT_EQ(mGang->GetNVValueForParam(6, 0, cGangManagerRecipient::PARAM_GANG_DEFINITION, &data), 0u);
    EXPECT_EQ(data, &Live().mGangs[6]);
    // The call answers true, yet the gang word keeps its bits, as the next check shows.
    EXPECT_TRUE(mGang->SetNVValueForParam(5, 6, 0, cGangManagerRecipient::PARAM_GANG_DEFINITION, nullptr));
    EXPECT_EQ(Live().mGangs[6].mBits, 0x00ABCDEu);

    // The flags again carry bits above the low 20, which must be gone after the trip to the wire
    // form and back: 0xFFF12345 becomes 0x00012345.
    sGangSettings settings{0xFFF12345u, 2, {4, 9, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {}};
    // One byte more than the wire form needs serves as a guard: it is filled with 0xEE and must
    // still hold that after the copy.
    UBYTE wire[kGangSettingsWireSize + 1];
    std::memset(wire, 0xEE, sizeof wire);
    CopyGangSettings(settings, wire);
    EXPECT_EQ(wire[kGangSettingsWireSize], 0xEE);
    sGangSettings back{};
    CopyGangSettings(wire, back);
    EXPECT_EQ(back.mFlags, 0x00012345u);
    EXPECT_EQ(back.mCount, 2);
    // Compares the full member array, so the 0xFF in the ten unused places must survive the trip
    // as well as the two members.
    EXPECT_EQ(std::memcmp(back.mMembers, settings.mMembers, kMaxGangMembers), 0);
}
