// The mixer, mixer-configuration, name, insert and monitor responders through the real system.
#include "ChannelConfigTable.h"
#include "InsertRecipient.h"
#include "MixerConfigRecipient.h"
#include "MixerRecipient.h"
#include "MonitorRecipient.h"
#include "NameAndColorRecipient.h"
#include "ResponderFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Bytes = std::vector<UBYTE>;

constexpr unsigned kFirstMix = 72;

// The channels whose send to a mix of mixKind takes the send command of sendBit.
std::vector<unsigned> EligibleChannels(std::uint32_t mixKind, UBYTE sendBit)
{
    // The scan runs upward, so the list is in ascending channel order. The tests build their
    // expected message lists from it and compare them whole, which makes the order of the replies
    // part of what they check.
    std::vector<unsigned> channels;
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel)
        if (SendKindFlags(ChannelKind(channel), mixKind) & sendBit)
            channels.push_back(channel);
    return channels;
}

} // namespace

// Each test sends requests with SendFromDriver, then compares the messages gathered by a
// ReplyRecorder and, where state matters, the record reached through Live().
class MixerResponderTest : public ResponderFixture
{
protected:
    UBYTE SendFlags(unsigned channel, unsigned mix) { return Live().mMixSends[channel][mix].mFlags; }
    void SetAllSendFlags(UBYTE flags)
    {
        // The whole flag byte of each send is overwritten on every channel and mix, so a test
        // knows the exact starting value and can spot a change outside the mix it addressed.
        for (auto& sends : Live().mMixSends)
            for (sNVMixSend& send : sends)
                send.mFlags = flags;
    }
};

TEST_F(MixerResponderTest, AllPreSetsEveryEligibleSendOneMessagePerChannel)
{
    const std::vector<unsigned> eligible = EligibleChannels(CHANNEL_KIND_AUX, 0x8);
    // With no eligible channel the expected list would be empty and a silent responder would pass.
    ASSERT_FALSE(eligible.empty());
    struct Case {
        UWORD value;
        UBYTE flag;
    };
    // Only the value 1 selects pre. The value 2 must act like 0, so a plain non-zero test in the
    // responder would fail here.
    for (const Case& c : {Case{1, 1}, Case{0, 0}, Case{2, 0}}) {
        // Sends start in the opposite state of the one requested, so an ignored command cannot
        // pass. When clearing, bit 1 is set as well, which shows whether the command disturbs it.
        SetAllSendFlags(c.flag ? 0x0 : 0x3);
        // The assign parameter is recorded too, so a stray assign message would break the
        // comparison with the expected pre messages.
        ReplyRecorder replies({{DEST_MIXER, PARAM_MIXER_SEND_PRE}, {DEST_MIXER, PARAM_MIXER_SEND_ASSIGN}});
        SendFromDriver(DEST_MIXER, PARAM_MIXER_ALL_PRE, 0, kAuxMix, c.value, &replies);

        std::vector<Bytes> expected;
        for (unsigned channel : eligible)
            expected.push_back({DEST_MIXER, DEST_MIXER, PARAM_MIXER_SEND_PRE, UBYTE(channel), kAuxMix, c.flag, 0});
        EXPECT_EQ(replies.Bytes(), expected) << c.value;
        for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
            const bool isEligible = std::find(eligible.begin(), eligible.end(), channel) != eligible.end();
            const UBYTE untouched = c.flag ? 0x0 : 0x3;
            // Only bit 0 may change on an eligible channel: from 0x3 with flag 0 the result is
            // 0x2, and from 0x0 with flag 1 it is 0x1. Other channels keep their starting byte.
            const UBYTE want = isEligible ? UBYTE((untouched & ~0x1) | c.flag) : untouched;
            EXPECT_EQ(SendFlags(channel, kAuxMix), want) << c.value << " channel " << channel;
        }
    }
}

TEST_F(MixerResponderTest, AllAssignSetsTheOnFlagExceptTheFXSendsOwnReturn)
{
    // FX send mix 35 feeds FX unit 0, whose return is channel 64 = 35 + 29.
    const std::vector<unsigned> eligible = EligibleChannels(CHANNEL_KIND_FX_SEND, 0x2);
    // Channel 64 has to be eligible, or the exception for the FX unit's own return would never be
    // exercised.
    ASSERT_NE(std::find(eligible.begin(), eligible.end(), 64u), eligible.end());
    for (const UWORD value : {UWORD(0), UWORD(1)}) {
        // The sense is inverted against all pre: value 0 switches sends on and value 1 switches
        // them off. The start is again the opposite state.
        SetAllSendFlags(value == 0 ? 0x0 : 0x3);
        ReplyRecorder replies({{DEST_MIXER, PARAM_MIXER_SEND_ASSIGN}});
        SendFromDriver(DEST_MIXER, PARAM_MIXER_ALL_ASSIGN, 0, kFXSendMix, value, &replies);

        std::vector<Bytes> expected;
        for (unsigned channel : eligible) {
            // Channel 64 is not skipped. It still gets its message, but with 0 even when every
            // other eligible channel is switched on.
            const UBYTE on = value == 0 && channel != 64 ? 1 : 0;
            expected.push_back({DEST_MIXER, DEST_MIXER, PARAM_MIXER_SEND_ASSIGN, UBYTE(channel), kFXSendMix, on, 0});
            EXPECT_EQ((SendFlags(channel, kFXSendMix) >> 1) & 1, on) << value << " channel " << channel;
        }
        EXPECT_EQ(replies.Bytes(), expected) << value;
    }
}

TEST_F(MixerResponderTest, CommandsOnMixesThatDoNotAllowThemDoNothing)
{
    struct Case {
        const char* name;
        UBYTE param;
        UBYTE mix;
    };
    const Case cases[] = {
        {"all pre on a group", PARAM_MIXER_ALL_PRE, 0},
        {"all pre on a main", PARAM_MIXER_ALL_PRE, 32},
        {"all assign on a main", PARAM_MIXER_ALL_ASSIGN, 32},
        {"all assign on an absent mix", PARAM_MIXER_ALL_ASSIGN, 10},
        {"all assign beyond the mixes", PARAM_MIXER_ALL_ASSIGN, 50},
        {"a send level", PARAM_MIXER_SEND_LEVEL, kAuxMix},
    };
    for (const Case& c : cases) {
        // The flags are reset and the image is taken anew for each case, so one case cannot hide
        // or cause a difference in the next.
        SetAllSendFlags(0);
        const std::vector<UBYTE> before = LiveImage();
        ReplyRecorder replies({{DEST_MIXER, PARAM_MIXER_SEND_PRE}, {DEST_MIXER, PARAM_MIXER_SEND_ASSIGN}});
        SendFromDriver(DEST_MIXER, c.param, 0, c.mix, c.param == PARAM_MIXER_SEND_LEVEL ? 0x1234 : 1, &replies);
        EXPECT_TRUE(replies.mMessages.empty()) << c.name;
        // The send level case is checked for silence only; its image is left out of the
        // comparison.
        if (c.param != PARAM_MIXER_SEND_LEVEL) {
            EXPECT_EQ(LiveImage(), before) << c.name;
        }
    }
}

TEST_F(MixerResponderTest, MixerConfigurationChangeIsAnnounced)
{
    for (const UBYTE param : {UBYTE(PARAM_MIXER_CONFIG_GROUP_COUNT), UBYTE(PARAM_MIXER_CONFIG_INPUT_STEREO),
                              UBYTE(PARAM_MIXER_CONFIG_MIX_STEREO), UBYTE(15)}) {
        // The gang lists are rebuilt from the record on the second notice.
        for (sNVChannel& channel : Live().mChannels)
            channel.mGang = kNoGang;
        mGang->RebuildGangMemberLists();
        // The lists were rebuilt while no channel had a gang, so this write changes the record
        // alone. GetChannelGang(9) can answer 4 only if the lists are rebuilt again after the
        // request.
        Live().mChannels[9].mGang = 4;
        ReplyRecorder replies({{DEST_REGISTRY, PARAM_BASE_NV_UPDATE}});
        SendFromDriver(DEST_MIXER_CONFIG, param, 0, 0, 0, &replies);
        // Parameter 15 is the counterexample: no notice goes out, and channel 9 stays without a
        // gang although the record says 4.
        const bool announced = param != 15;
        const std::vector<Bytes> notice = {{0, 0, PARAM_BASE_NV_UPDATE, 3, 0, 0, 0}};
        EXPECT_EQ(replies.Bytes(), announced ? notice : std::vector<Bytes>{}) << int(param);
        EXPECT_EQ(mGang->GetChannelGang(9), announced ? 4 : kNoGang) << int(param);
    }
}

TEST_F(MixerResponderTest, NameRequestReturnsAsTheConsolesNameMessage)
{
    const Bytes request = {DEST_NAMECOLOUR,
                           DEST_NAMECOLOUR,
                           PARAM_NAMECOLOUR_NAME_REQUEST,
                           NAME_KIND_CHANNEL,
                           12,
                           0,
                           0,
                           'K',
                           'i',
                           'c',
                           'k',
                           0};
    ReplyRecorder replies({{DEST_REGISTRY, PARAM_BASE_NAMECOLOUR}});
    SendFromDriver(Message(request, true), &replies);
    // Only the target destination and the parameter differ in the answer. Kind, index, text and
    // the closing zero must come back byte for byte.
    Bytes expected = request;
    expected[ParamMsg::kTargetDest] = DEST_REGISTRY;
    expected[ParamMsg::kParam] = PARAM_BASE_NAMECOLOUR;
    EXPECT_EQ(replies.Bytes(), std::vector<Bytes>{expected});
    // The length is given explicitly because the name is a fixed-size field; only its first four
    // bytes are compared.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Live().mChannels[12].mName), 4), "Kick");

    // A colour request for the same channel gets no such answer, so the echo belongs to the name
    // request.
    ReplyRecorder colour({{DEST_REGISTRY, PARAM_BASE_NAMECOLOUR}});
    SendFromDriver(DEST_NAMECOLOUR, PARAM_NAMECOLOUR_COLOUR, NAME_KIND_CHANNEL, 12, 3, &colour);
    EXPECT_TRUE(colour.mMessages.empty());
}

TEST_F(MixerResponderTest, InsertAssignmentTakesEffectThroughItsEcho)
{
    // Channel 2's insert sends to the sockets it already feeds: a whole insert setting in the long form.
    Bytes request(InsertRoutingMsg::kLength, 0);
    request[0] = DEST_INSERT;
    request[1] = DEST_INSERT;
    request[2] = PARAM_INSERT_ROUTING;
    request[InsertRoutingMsg::kChannel] = 2;
    request[InsertRoutingMsg::kBlock] = 1;
    request[InsertRoutingMsg::kBlock + 1] = 0;
    request[InsertRoutingMsg::kBlock + 2] = 7;
    // Without the local responder there is no echo and mFirst stays 0. With it the request comes
    // back unchanged and mFirst becomes 1, so the store hangs on the echo and not on the request.
    for (const bool local : {false, true}) {
        SetLocalResponder(local);
        // The setting is put back before each pass, so the result cannot come from an earlier one.
        Live().mChannels[2].mInsert = {0, true, 0};
        ReplyRecorder replies({{DEST_INSERT, PARAM_INSERT_ROUTING}});
        SendFromDriver(Message(request, true), &replies);
        EXPECT_EQ(replies.Bytes(), local ? std::vector<Bytes>{request} : std::vector<Bytes>{}) << local;
        EXPECT_EQ(Live().mChannels[2].mInsert.mFirst, local ? 1 : 0) << local;
    }
}

TEST_F(MixerResponderTest, MonitorRequestsAreNeverAnswered)
{
    // One recorder stays in place over all three requests, so the single check at the end covers
    // them together.
    ReplyRecorder replies({{DEST_MONITOR, PARAM_MONITOR_PAFL}, {DEST_FX, 12}});
    for (const UBYTE param :
         {UBYTE(PARAM_MONITOR_PAFL), UBYTE(PARAM_MONITOR_ADDITIVE), UBYTE(PARAM_MONITOR_SIGGEN_MUTE)})
        SendFromDriver(DEST_MONITOR, param, 0, 0, 0, &replies);
    EXPECT_TRUE(replies.mMessages.empty());
}
