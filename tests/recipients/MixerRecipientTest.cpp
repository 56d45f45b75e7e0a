// The mixer-configuration and mixer recipients in slots 1 and 7 of the real system: parameters by field,
// the refusal of indexes beyond the record, the mix stereo walk, and what a change of input links or of
// the group/aux split repairs.
#include "MixerRecipient.h"
#include "ChannelConfigTable.h"
#include "LogCapture.h"
#include "MixerConfigRecipient.h"
#include "NVCopyHelper.h"
#include "NVData.h"
#include "RecordSnapshot.h"
#include "RoutingFixture.h"
#include "RoutingType.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

namespace {

using RoutingTest::Fields;

// The update type that makes the mixer repair links and splits; the link test below shows that
// types 0, 1 and 2 leave the sends as they are.
constexpr UBYTE kMixerConfigNotice = 3;

// Configuration counts: 4 groups and 8 auxes (all stereo), 2 + 1 matrices, 4 FX sends, 2 mains, PAFL.
constexpr UBYTE kCounts[NVImage::kNumConfigBytes] = {0, 4, 4, 0, 0, 8, 2, 1, 2, 1};

} // namespace

// Runs both recipients against the live record of a real system. Tests change it either by
// message, through the recipients, or directly through mData, which bypasses them and may need
// Rebuild or a broadcast afterwards.
class MixerRecipientTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        // The channel table is global, so entries left by another test would leak in. It is reset
        // here and again in TearDown, since one test overwrites entries by hand.
        ResetChannelConfigTable();
        mData = &mSystem->GetNVData()->mData;
        mMixer = mSystem->GetRecipient(DEST_MIXER);
        mConfig = static_cast<cMixerConfigRecipient*>(mSystem->GetRecipient(DEST_MIXER_CONFIG));
        // The static_cast above checks nothing at run time; the class names confirm that the slots
        // hold the expected recipients before a test relies on them.
        ASSERT_STREQ(mMixer->GetClassName(), "cMixerRecipient");
        ASSERT_STREQ(mConfig->GetClassName(), "cMixerConfigRecipient");
        // The counts are written straight into the record, so the layout derived from them has to
        // be rebuilt next.
        std::memcpy(mData->mConfig.mBytes, kCounts, sizeof kCounts);
        Rebuild();
    }
    void TearDown() override
    {
        ResetChannelConfigTable();
        SystemFixture::TearDown();
    }

    // Derives the channel kinds and stereo flags from the configuration bytes. Call it after
    // writing mConfig directly, or ChannelKind and ChannelIsStereo still answer for the old
    // configuration.
    void Rebuild() { BuildChannelStereoLayout(mData->mConfig.mBytes, *mSystem->GetNVData()); }
    // The source defaults to null. That matters for the group count, which adjusts the aux count
    // only when a source is given.
    void Send(cCMNetMessage message, cCMNetObject* source = nullptr) { mSystem->SendLocalMessage(message, source); }
    // Every present destination is told, in id order, as a recall does.
    void Broadcast(UBYTE kind, UBYTE type) { mSystem->BroadcastNVUpdate(kind, type); }

    // The first index is the sending channel and the second the mix, which is the mix's own
    // channel less 72: mix 16 is channel 88 and mix 43 is channel 115. Neither index is checked.
    sNVMixSend& MixSend(unsigned channel, unsigned mix) { return mData->mMixSends[channel][mix]; }

    sNVData* mData = nullptr;
    cRecipientBase* mMixer = nullptr;
    cMixerConfigRecipient* mConfig = nullptr;
};

TEST_F(MixerRecipientTest, ParametersWriteTheirFieldAndReadItBack)
{
    struct Case {
        const char* name;
        UBYTE param, channel, mix;
        UWORD value;
        std::function<ULONG(const sNVData&)> field;
        // What the record should hold, which may differ from the value sent: a mute of 5 sets the
        // flag 0x02, and a pre of 9 sets 0x01.
        ULONG stored;
    };
    // Where a parameter has a limit, the row often uses the last valid index: channel 121, mix 49,
    // mute group 31, DCA 31. Assignments store one bit per group, so mute group 31 gives
    // 0x80000000 and DCA 2 gives 0x4.
    const Case cases[] = {
        {"mute", PARAM_MIXER_MUTE, 121, 0, 5, [](const sNVData& d) { return ULONG(d.mChannels[121].mFlags); }, 0x02},
        {"send assign", PARAM_MIXER_SEND_ASSIGN, 3, 49, 1,
         [](const sNVData& d) { return ULONG(d.mMixSends[3][49].mFlags); }, 0x02},
        {"send level", PARAM_MIXER_SEND_LEVEL, 3, 7, 0x8000,
         [](const sNVData& d) { return ULONG(d.mMixSends[3][7].mLevel); }, 0x8000},
        {"send pre", PARAM_MIXER_SEND_PRE, 3, 7, 9, [](const sNVData& d) { return ULONG(d.mMixSends[3][7].mFlags); },
         0x01},
        {"send pan", PARAM_MIXER_SEND_PAN, 3, 7, 74, [](const sNVData& d) { return ULONG(d.mMixSends[3][7].mPan); },
         74},
        {"output balance", PARAM_MIXER_OUTPUT_BALANCE, 90, 0, 12,
         [](const sNVData& d) { return ULONG(d.mChannels[90].mMixerByte329); }, 12},
        {"send source of an aux", PARAM_MIXER_SEND_SOURCE, 88, 0, 3,
         [](const sNVData& d) { return ULONG(d.mChannels[88].mMixerByte328); }, 3},
        {"source trim", PARAM_MIXER_SOURCE_TRIM, 5, 0, 0x7000,
         [](const sNVData& d) { return ULONG(d.mChannels[5].mMixerValue); }, 0x7000},
        {"mute group mute", PARAM_MIXER_MUTEGROUP_MUTE, 31, 0, 1,
         [](const sNVData& d) { return ULONG(d.mMuteGroups[31].mMute); }, 1},
        {"mute group assign", PARAM_MIXER_MUTEGROUP_ASSIGN, 6, 31, 1,
         [](const sNVData& d) { return ULONG(d.mChannels[6].mMuteGroupMask); }, 0x80000000},
        {"DCA mute", PARAM_MIXER_DCA_MUTE, 31, 0, 1, [](const sNVData& d) { return ULONG(d.mDCAs[31].mMute); }, 1},
        {"DCA assign", PARAM_MIXER_DCA_ASSIGN, 6, 2, 1, [](const sNVData& d) { return ULONG(d.mChannels[6].mDCAMask); },
         0x4},
        {"DCA level", PARAM_MIXER_DCA_LEVEL, 0, 0, 0x6000, [](const sNVData& d) { return ULONG(d.mDCAs[0].mLevel); },
         0x6000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingObject watcher;
        // The watcher lives for one row only, so it must leave the list again before it goes out
        // of scope, with the same parameter and channel it joined with.
        mMixer->AddToInformList(&watcher, c.param, c.channel);
        LogCapture log;
        Send(ParamMessage(DEST_MIXER, c.param, c.channel, c.mix, c.value));
        mMixer->RemoveFromInformList(&watcher, c.param, c.channel);
        EXPECT_EQ(c.field(*mData), c.stored);
        EXPECT_EQ(watcher.mInformed, 1);
        EXPECT_TRUE(log.Texts().isEmpty());
        // Flags and masks read back as 0 or 1, not as the stored bit, so the four bit patterns in
        // the table map to 1 and other values read as stored. A new row storing a plain 2 or 4
        // would need its own expected read.
        const ULONG expectedRead =
            c.stored == 0x02 || c.stored == 0x01 || c.stored == 0x80000000 || c.stored == 0x4 ? 1 : c.stored;
        EXPECT_EQ(mMixer->GetNVValueForParam(c.channel, c.mix, c.param, nullptr), expectedRead);
    }

    // Clearing a bit leaves its neighbours.
    mData->mMixSends[3][7].mFlags = 0x03;
    // Assign is bit 0x02 and pre is bit 0x01, so 0x03 must become 0x01 and not 0.
    Send(ParamMessage(DEST_MIXER, PARAM_MIXER_SEND_ASSIGN, 3, 7, 0));
    EXPECT_EQ(mData->mMixSends[3][7].mFlags, 0x01);
    const void* mask = nullptr;
    // The last argument receives the address of the field behind the value. For an assignment that
    // is the whole mask word, while the return value is the single bit asked for.
    EXPECT_EQ(mMixer->GetNVValueForParam(6, 31, PARAM_MIXER_MUTEGROUP_ASSIGN, &mask), 1u);
    EXPECT_EQ(mask, &mData->mChannels[6].mMuteGroupMask);
}

TEST_F(MixerRecipientTest, RefusalsAreLoggedAndOnlySomeAreAnnounced)
{
    struct Case {
        const char* name;
        UBYTE param, channel, mix;
        UWORD value;
        const char* log;
        // Some refusals still inform the watchers although nothing was stored; the others end at
        // the log entry.
        bool announced;
    };
    // The valid ranges are channels 0 to 121, mixes 0 to 49, and mute groups and DCAs 0 to 31;
    // most rows take the first index past the end or one far beyond it. A send source is refused
    // by the kind of channel as well: aux 88 takes 3 but not 4, and group 72 does not even take 1.
    const Case cases[] = {
        {"send source 4", PARAM_MIXER_SEND_SOURCE, 88, 0, 4, "Channel:88 cannot set PARAM_MIXER_SEND_SOURCE", true},
        {"send source of a group", PARAM_MIXER_SEND_SOURCE, 72, 0, 1, "Channel:72 cannot set PARAM_MIXER_SEND_SOURCE",
         true},
        {"mute group 32", PARAM_MIXER_MUTEGROUP_MUTE, 32, 0, 1, "PARAM_MIXER_MUTEGROUP_MUTE Channel too big (32)",
         true},
        {"parameter 99", 99, 3, 0, 1, "cMixerRecipient SetNVValueForParam Unhandled Param:99", false},
        {"parameter 11", 11, 3, 0, 1, "cMixerRecipient SetNVValueForParam Unhandled Param:11", false},
        {"mute of channel 122", PARAM_MIXER_MUTE, 122, 0, 1,
         "cMixerRecipient SetNVValueForParam Channel out of range:122", false},
        {"send level of channel 255", PARAM_MIXER_SEND_LEVEL, 255, 0, 1,
         "cMixerRecipient SetNVValueForParam Channel out of range:255", false},
        {"send level to mix 50", PARAM_MIXER_SEND_LEVEL, 3, 50, 1,
         "cMixerRecipient SetNVValueForParam Mix out of range:50", false},
        {"send pan to mix 255", PARAM_MIXER_SEND_PAN, 3, 255, 1,
         "cMixerRecipient SetNVValueForParam Mix out of range:255", false},
        {"source trim of channel 200", PARAM_MIXER_SOURCE_TRIM, 200, 0, 1,
         "cMixerRecipient SetNVValueForParam Channel out of range:200", false},
        {"mute group 32 assigned", PARAM_MIXER_MUTEGROUP_ASSIGN, 3, 32, 1,
         "cMixerRecipient SetNVValueForParam Mute group out of range:32", false},
        {"DCA 32 assigned", PARAM_MIXER_DCA_ASSIGN, 3, 32, 1, "cMixerRecipient SetNVValueForParam DCA out of range:32",
         false},
        {"DCA 32 mute", PARAM_MIXER_DCA_MUTE, 32, 0, 1, "cMixerRecipient SetNVValueForParam DCA out of range:32",
         false},
        {"DCA 32 level", PARAM_MIXER_DCA_LEVEL, 32, 0, 1, "cMixerRecipient SetNVValueForParam DCA out of range:32",
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The whole record is compared, so a write that lands outside the intended field is caught
        // too.
        const auto before = Snapshot(*mData);
        RecordingObject onChannel, onAll;
        // Watchers are registered only for parameters below kParams; for a row beyond that, just
        // the record and the log are tested.
        const bool listed = c.param < cMixerRecipient::kParams;
        if (listed) {
            mMixer->AddToInformList(&onChannel, c.param, c.channel);
            mMixer->AddToAllChannelInformList(&onAll, c.param);
        }
        LogCapture log;
        Send(ParamMessage(DEST_MIXER, c.param, c.channel, c.mix, c.value));
        if (listed) {
            mMixer->RemoveFromInformList(&onChannel, c.param, c.channel);
            mMixer->RemoveFromAllChannelInformList(&onAll, c.param);
        }
        EXPECT_EQ(Snapshot(*mData), before);
        EXPECT_EQ(log.Texts(), QStringList{c.log});
        // An announcement reaches both watchers, one through the channel's list and one through
        // the list for all channels, hence 2.
        EXPECT_EQ(onChannel.mInformed + onAll.mInformed, c.announced ? 2 : 0);
    }

    // The channel is a UWORD here, so 300 arrives whole and is reported as 300; the UBYTE of a
    // message could not carry it.
    const std::tuple<UBYTE, UWORD, UBYTE, const char*> reads[] = {
        {PARAM_MIXER_MUTE, 122, 0, "cMixerRecipient GetNVValueForParam Channel out of range:122"},
        {PARAM_MIXER_SEND_LEVEL, 3, 50, "cMixerRecipient GetNVValueForParam Mix out of range:50"},
        {PARAM_MIXER_DCA_ASSIGN, 3, 40, "cMixerRecipient GetNVValueForParam DCA out of range:40"},
        {PARAM_MIXER_DCA_LEVEL, 300, 0, "cMixerRecipient GetNVValueForParam DCA out of range:300"},
        {PARAM_MIXER_ALL_ASSIGN, 3, 0, "cMixerRecipient GetNVValueForParam Unhandled Param:31"},
    };
    for (auto [param, channel, mix, text] : reads) {
        LogCapture log;
        // A refused read returns 0, which is also a valid value, so only the log entry tells the
        // two apart.
        EXPECT_EQ(mMixer->GetNVValueForParam(channel, mix, param, nullptr), 0u) << text;
        EXPECT_EQ(log.Texts(), QStringList{text});
    }
    EXPECT_EQ(mMixer->GetNVValueForParam(40, 0, PARAM_MIXER_MUTEGROUP_MUTE, nullptr), 0u);
}

TEST_F(MixerRecipientTest, AllAssignAndAllPreAcceptOnlyZeroOrOneForMixesThatTakeThem)
{
    // Mix 0 is a group, 16 an aux, 43 a matrix (no command), 35 an FX send.
    ASSERT_EQ(ChannelKind(72), CHANNEL_KIND_GROUP);
    // The kinds are asserted first because the rows below depend on them; another layout would
    // make the expected results meaningless.
    ASSERT_EQ(ChannelKind(88), CHANNEL_KIND_AUX);
    ASSERT_EQ(ChannelKind(115), CHANNEL_KIND_MATRIX);
    ASSERT_EQ(ChannelKind(107), CHANNEL_KIND_FX_SEND);
    struct Case {
        UBYTE param, mix;
        UWORD value;
        bool accepted;
    };
    // The value is checked only where the mix takes the command. A group refuses 2 for assign but
    // lets it pass for pre, an aux refuses it for both, and matrix 43 lets it pass. Mix 200 is
    // beyond the last mix, and its 7 passes too.
    const Case cases[] = {
        {PARAM_MIXER_ALL_ASSIGN, 0, 1, true},   {PARAM_MIXER_ALL_ASSIGN, 0, 2, false},
        {PARAM_MIXER_ALL_ASSIGN, 16, 2, false}, {PARAM_MIXER_ALL_ASSIGN, 35, 0, true},
        {PARAM_MIXER_ALL_ASSIGN, 43, 2, true},  {PARAM_MIXER_ALL_PRE, 0, 2, true},
        {PARAM_MIXER_ALL_PRE, 16, 2, false},    {PARAM_MIXER_ALL_PRE, 35, 1, true},
        {PARAM_MIXER_ALL_PRE, 200, 7, true},
    };
    for (const Case& c : cases) {
        const auto before = Snapshot(*mData);
        RecordingObject watcher;
        mMixer->AddToAllChannelInformList(&watcher, c.param);
        Send(ParamMessage(DEST_MIXER, c.param, 0, c.mix, c.value));
        mMixer->RemoveFromAllChannelInformList(&watcher, c.param);
        EXPECT_EQ(watcher.mInformed, c.accepted ? 1 : 0) << int(c.param) << " mix " << int(c.mix) << " = " << c.value;
        // Accepted or not, the command leaves the record alone; acceptance shows only in the
        // watcher being told.
        EXPECT_EQ(Snapshot(*mData), before);
    }
}

TEST_F(MixerRecipientTest, DirectOutSettingsAreMixerWideAndToldOnChannelZero)
{
    struct Case {
        UBYTE param;
        uint32_t value;
        UBYTE source, follow;
    };
    // The rows build on each other, as the record is not reset between them. The follow bits are
    // 0x02 for mute, 0x01 for fader, 0x08 for DCA mute, 0x04 for DCA fader and 0x10 for mute
    // group, so the byte grows to 0x1F and the last row takes mute out, leaving 0x1D. Only the low
    // byte of the value counts: 0x105 stores 5.
    const Case cases[] = {
        {PARAM_MIXER_DIRECT_OUT_SOURCE, 0x00000105, 5, 0x00},
        {PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE, 1, 5, 0x02},
        {PARAM_MIXER_DIRECT_OUT_FOLLOW_FADER, 1, 5, 0x03},
        {PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_MUTE, 1, 5, 0x0B},
        {PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_FADER, 1, 5, 0x0F},
        {PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTEGROUP_MUTE, 0x100, 5, 0x0F}, // the low byte is 0
        {PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTEGROUP_MUTE, 1, 5, 0x1F},
        {PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE, 0, 5, 0x1D},
    };
    for (const Case& c : cases) {
        RecordingObject watcher;
        mMixer->AddToInformList(&watcher, c.param, 0);
        Send(Param32Message(DEST_MIXER, c.param, c.value));
        mMixer->RemoveFromInformList(&watcher, c.param, 0);
        EXPECT_EQ(mData->mMixerFlags.mDirectOutSource, c.source) << int(c.param);
        EXPECT_EQ(mData->mMixerFlags.mDirectOutFollow, c.follow) << int(c.param);
        EXPECT_EQ(watcher.mInformed, 1) << int(c.param);
        EXPECT_TRUE(mMixer->IsParam32Bit(c.param));
    }
    EXPECT_FALSE(mMixer->IsParam32Bit(PARAM_MIXER_SOURCE_TRIM));
    // These reads follow from the last row: in 0x1D the fader bit is set and the mute bit is
    // clear.
    EXPECT_EQ(mMixer->GetNVValueForParam(0, 0, PARAM_MIXER_DIRECT_OUT_SOURCE, nullptr), 5u);
    EXPECT_EQ(mMixer->GetNVValueForParam(0, 0, PARAM_MIXER_DIRECT_OUT_FOLLOW_FADER, nullptr), 1u);
    EXPECT_EQ(mMixer->GetNVValueForParam(0, 0, PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE, nullptr), 0u);

    const std::tuple<UBYTE, ULONG, ULONG> ranges[] = {
        {PARAM_MIXER_SEND_LEVEL, 0x2600, 0x8A00}, {PARAM_MIXER_SOURCE_TRIM, 0x2600, 0x8A00},
        {PARAM_MIXER_DCA_LEVEL, 0x2600, 0x8A00},  {PARAM_MIXER_SEND_PAN, 0, 74},
        {PARAM_MIXER_OUTPUT_BALANCE, 0, 74},      {PARAM_MIXER_MUTE, 0, 0},
    };
    for (auto [param, min, max] : ranges) {
        // Both limits come back in one number, the minimum in the low 32 bits and the maximum
        // above them. A send level gives 0x2600 and 0x8A00; a mute has no range and gives 0 for
        // both.
        const ULONG range = mMixer->GetParamRange(param, 0, 0);
        EXPECT_EQ(range & 0xFFFFFFFFu, min) << int(param);
        EXPECT_EQ(range >> 32, max) << int(param);
    }
}

TEST_F(MixerRecipientTest, LinkingAPairSilencesTheSecondChannelAndUnlinkingCopiesTheFirst)
{
    // Level, pan and channel differ on purpose, so a copied send can be told from one that was
    // kept: mix 3 holds 0x1003 on channel 4 and 0x2003 on channel 5.
    for (unsigned mix = 0; mix < NVImage::kNumMixes; ++mix) {
        MixSend(4, mix) = {UWORD(0x1000 + mix), 10, 0x03, 0};
        MixSend(5, mix) = {UWORD(0x2000 + mix), 60, 0x03, 0};
    }
    // The gate type and the name differ between the two channels because unlinking treats them
    // differently: one is copied and the other is not.
    mData->mChannels[4].mGate.mType = 2;
    mData->mChannels[4].mName[0] = 'A';
    mData->mChannels[5].mGate.mType = 0;
    mData->mChannels[5].mName[0] = 'B';
    Broadcast(0, 0); // power-on: the recipients take their copies

    // The link is written straight into the record. The mixer notices it only at the broadcast, by
    // comparison with the copy it took before, so the order of broadcast, change, broadcast
    // matters.
    cNVData::SetInputStereoPair(4, true, *mData);
    Broadcast(1, kMixerConfigNotice);
    Broadcast(2, kMixerConfigNotice);
    for (unsigned mix = 0; mix < NVImage::kNumMixes; ++mix) {
        SCOPED_TRACE(mix);
        EXPECT_EQ(MixSend(4, mix).mPan, cMixerRecipient::kCentrePan);
        EXPECT_EQ(MixSend(4, mix).mLevel, 0x1000 + mix);
        // The second channel of a linked pair contributes nothing of its own: level 0, no flags,
        // pan in the centre. The first keeps its level and only has its pan centred.
        EXPECT_EQ(MixSend(5, mix).mLevel, 0);
        EXPECT_EQ(MixSend(5, mix).mPan, cMixerRecipient::kCentrePan);
        EXPECT_EQ(MixSend(5, mix).mFlags, 0);
    }
    EXPECT_EQ(mData->mChannels[5].mGate.mType, 0) << "linking copies no settings";

    cNVData::SetInputStereoPair(4, false, *mData);
    Broadcast(1, kMixerConfigNotice);
    for (unsigned mix = 0; mix < NVImage::kNumMixes; ++mix) {
        SCOPED_TRACE(mix);
        // Unlinking overwrites the second channel's sends with those of the first, so its earlier
        // 0x2000 levels do not come back.
        EXPECT_EQ(MixSend(5, mix).mLevel, 0x1000 + mix);
        EXPECT_EQ(MixSend(5, mix).mPan, cMixerRecipient::kCentrePan);
        EXPECT_EQ(MixSend(5, mix).mFlags, 0x03);
    }
    EXPECT_EQ(mData->mChannels[5].mGate.mType, 2) << "the gang mask carries the gate";
    EXPECT_EQ(mData->mChannels[5].mName[0], 'B') << "the gang mask leaves the name";
}

TEST_F(MixerRecipientTest, OnlyAMixerConfigurationNoticeRepairsLinks)
{
    // Channel 7 is the second of the pair 6 and 7, the one whose level a repair would set to 0.
    MixSend(7, 3) = {0x4000, 10, 0x03, 0};
    Broadcast(0, 0);
    cNVData::SetInputStereoPair(6, true, *mData);
    // The link has really changed, yet these types must not trigger the repair, so the level stays
    // at 0x4000.
    for (UBYTE type : {0, 1, 2})
        Broadcast(1, type);
    EXPECT_EQ(MixSend(7, 3).mLevel, 0x4000);

    LogCapture log;
    // The argument is the number of the pair, not of a channel: pair 61 starts at channel 122, one
    // past the last, and is refused with a log entry.
    static_cast<cMixerRecipient*>(mMixer)->FixInputStereo(61, true);
    EXPECT_EQ(log.Texts(), QStringList{"FixInputStereo Channel 122 too high!"});
}

TEST_F(MixerRecipientTest, GroupCountSetsTheAuxCountOnlyWhenMadeLocally)
{
    RecordingObject driver, watcher;
    mConfig->AddToAllChannelInformList(&watcher, PARAM_MIXER_CONFIG_GROUP_COUNT);
    // No source is given and the count is already 4, so the auxes stay at 8.
    Send(Param32Message(DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_GROUP_COUNT, 4));
    EXPECT_EQ(mData->mConfig.mBytes[1], 4);
    EXPECT_EQ(mData->mConfig.mBytes[5], 8);
    // With a source the change counts as made locally, and groups and auxes share twelve places: 6
    // groups leave 12 - 6 = 6 auxes.
    Send(Param32Message(DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_GROUP_COUNT, 6), &driver);
    EXPECT_EQ(mData->mConfig.mBytes[1], 6);
    EXPECT_EQ(mData->mConfig.mBytes[5], 6);
    // Without a source only the group count moves. The auxes stay at 6, where a local change to 2
    // groups would have made them 10.
    Send(Param32Message(DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_GROUP_COUNT, 2));
    EXPECT_EQ(mData->mConfig.mBytes[5], 6);
    EXPECT_EQ(mConfig->GetNVValueForParam(0, 0, PARAM_MIXER_CONFIG_GROUP_COUNT, nullptr), 2u);

    // Bit 31 is set to show that the whole 32-bit word is stored and read back.
    Send(Param32Message(DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_INPUT_STEREO, 0x80000005));
    EXPECT_EQ(mData->mConfig.mInputStereo[0], 0x80000005u);
    EXPECT_EQ(mConfig->GetNVValueForParam(0, 0, PARAM_MIXER_CONFIG_INPUT_STEREO, nullptr), 0x80000005u);
    EXPECT_EQ(mConfig->GetNVValueForParam(0, 0, 9, nullptr), 0u);
    mConfig->RemoveFromAllChannelInformList(&watcher, PARAM_MIXER_CONFIG_GROUP_COUNT);
    // None of the three group count messages reaches a watcher on the list for all channels.
    EXPECT_EQ(watcher.mInformed, 0);
}

TEST_F(MixerRecipientTest, MixStereoBitsFollowTheValidMixesInOrder)
{
    // 4 groups (72-75), 8 auxes (88-95), matrices 115-117 and the three extra ones (118-120); of the
    // matrices only 117 takes its stereo bit from the record.
    cNVData::SetMixStereo(1, true, *mData);  // group 73
    cNVData::SetMixStereo(17, true, *mData); // aux 89
    cNVData::SetMixStereo(45, true, *mData); // matrix 117
    // The stereo bits were set directly in the record, so the table has to be rebuilt before it
    // reports channel 117 as stereo.
    Rebuild();
    ASSERT_TRUE(ChannelIsStereo(117));
    // A pan of 10 is off centre on each channel, so the later check can tell sends that were
    // centred from sends that were left alone.
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
        MixSend(channel, 1).mPan = 10;
        MixSend(channel, 17).mPan = 10;
        MixSend(channel, 45).mPan = 10;
    }
    // Bits 0-3 groups, 4-11 auxes, 12-17 matrices: group 0 and aux 16 become stereo, the others mono.
    EXPECT_EQ(mConfig->GetNVValueForParam(0, 0, PARAM_MIXER_CONFIG_MIX_STEREO, nullptr),
              (1u << 1) | (1u << 5) | (1u << 14));
    RecordingObject watcher;
    mConfig->AddToInformList(&watcher, PARAM_MIXER_CONFIG_MIX_STEREO, 0);
    // The parameter counts valid mixes, not mix numbers: with 4 groups, bit 4 is the first aux,
    // channel 88. Mixes whose bit is 0 become mono, so group 73, aux 89 and matrix 117 lose their
    // stereo state.
    Send(Param32Message(DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_MIX_STEREO, (1u << 0) | (1u << 4)));
    mConfig->RemoveFromInformList(&watcher, PARAM_MIXER_CONFIG_MIX_STEREO, 0);
    EXPECT_EQ(watcher.mInformed, 1);
    // The record is indexed by mix number, so the packed bit 4 lands on bit 16. Matrix 117 is mix
    // 45, bit 13 of the second word, which must now be clear.
    EXPECT_EQ(mData->mConfig.mMixStereo[0], (1u << 0) | (1u << 16));
    EXPECT_EQ(mData->mConfig.mMixStereo[1], 0u);
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
        SCOPED_TRACE(channel);
        // Making a mix mono centres the pans of the sends into it for auxes and matrices, but not
        // for groups.
        EXPECT_EQ(MixSend(channel, 1).mPan, 10) << "a group made mono keeps its pans";
        EXPECT_EQ(MixSend(channel, 17).mPan, cMixerConfigRecipient::kCentrePan);
        EXPECT_EQ(MixSend(channel, 45).mPan, cMixerConfigRecipient::kCentrePan);
    }
    // Reading walks the valid mixes in the same order as writing, so the value comes back as it
    // was sent.
    EXPECT_EQ(mConfig->GetNVValueForParam(0, 0, PARAM_MIXER_CONFIG_MIX_STEREO, nullptr), (1u << 0) | (1u << 4));
}

TEST_F(MixerRecipientTest, AThirteenthValidGroupOrAuxIsLoggedAndKeepsItsStereoState)
{
    // 6 groups and 7 auxes: thirteen valid mixes among 72 to 103; the last aux is 94.
    const UBYTE counts[NVImage::kNumConfigBytes] = {0, 6, 0, 0, 0, 7, 0, 0, 2, 1};
    std::memcpy(mData->mConfig.mBytes, counts, sizeof counts);
    // Mix 22 is channel 94, the seventh aux and the thirteenth valid mix. It starts as stereo so
    // that a stray write to mono would show.
    cNVData::SetMixStereo(22, true, *mData);
    Rebuild();
    ASSERT_EQ(ChannelKind(94), CHANNEL_KIND_AUX);
    ASSERT_TRUE(ChannelIsStereo(94));
    LogCapture log;
    // Bits 0 to 5 make the six groups stereo, and bits 6 to 11 leave the first six auxes mono.
    Send(Param32Message(DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_MIX_STEREO, 0x3F)); // the groups stereo
    // The number in the text counts from 0, so 12 means the thirteenth mix.
    EXPECT_EQ(log.Texts(), QStringList{"SetupMixStereo: Too many Valid Mix Group/Auxes/Matrix 12"});
    EXPECT_TRUE(mSystem->GetNVData()->IsMixStereo(94));
    // The low bits come from the message; bit 22 is the old state of the aux the walk did not
    // reach.
    EXPECT_EQ(mData->mConfig.mMixStereo[0], 0x3Fu | (1u << 22));
}

TEST_F(MixerRecipientTest, MixWalksStopAtTheLastMix)
{
    // No groups or auxes, and every table entry from 115 to 255 a stereo matrix: nothing past mix 49 is
    // read or written.
    std::memset(mData->mConfig.mBytes, 0, sizeof mData->mConfig.mBytes);
    Rebuild();
    // The table is filled after Rebuild, which derives it from the counts and knows nothing of
    // these entries. A walk without its own limit would go on through them, past the arrays in the
    // record.
    for (unsigned entry = 115; entry < kChannelConfigEntries; ++entry)
        ChannelConfigTable[entry] = {1, 0, 0, 0, CHANNEL_KIND_MATRIX};
    const auto before = Snapshot(*mData);
    LogCapture log;
    Send(Param32Message(DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_MIX_STEREO, 0));
    EXPECT_TRUE(log.Texts().isEmpty());
    auto after = Snapshot(*mData);
    // Only the pans of the sends to mixes 43 to 49 and their stereo bits may have changed.
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel)
        for (unsigned mix = 43; mix < NVImage::kNumMixes; ++mix)
            EXPECT_EQ(MixSend(channel, mix).mPan, cMixerConfigRecipient::kCentrePan);
    // Bit 11 of the second word is mix 43, so the shift leaves the bits of mixes 43 to 49 and the
    // unused ones above, and all must be mono.
    EXPECT_EQ(mData->mConfig.mMixStereo[1] >> 11, 0u);
    // The regions that may change are copied back from the earlier snapshot, so the final
    // comparison covers the rest of the record byte for byte.
    std::memcpy(after.data() + offsetof(sNVData, mMixSends), before.data() + offsetof(sNVData, mMixSends),
                sizeof mData->mMixSends);
    std::memcpy(after.data() + offsetof(sNVData, mConfig), before.data() + offsetof(sNVData, mConfig),
                sizeof mData->mConfig);
    EXPECT_EQ(after, before);
}

TEST_F(MixerRecipientTest, ANewGroupAuxSplitResetsTheMixesItTakesAway)
{
    // The signal generator is a source the router keeps whatever the layout.
    const sNVRouting localSource{7, ROUTING_SIGNAL_GENERATOR, 0};
    // The reference record supplies the names a reset mix falls back to. Its values differ from
    // the live ones, so the source of each field can be seen afterwards.
    auto& reference = static_cast<cNVData*>(mSystem->GetReferenceRecord())->mData;
    for (unsigned channel = 72; channel <= 103; ++channel) {
        reference.mChannels[channel].mName[0] = 'R';
        reference.mChannels[channel].mSourceRoutes[0] = sNVRouting{5, ROUTING_SIGNAL_GENERATOR, 0};
        reference.mChannels[channel].mSigGenIn = 1;
    }
    // Level, pan and flags all differ from the defaults expected below, so an untouched send
    // cannot pass for a reset one.
    const sNVMixSend marked{0x1234, 11, 0x01, 0};
    auto mark = [&] {
        for (unsigned channel = 72; channel <= 103; ++channel) {
            mData->mChannels[channel].mName[0] = 'L';
            mData->mChannels[channel].mSourceRoutes[0] = localSource;
            mData->mChannels[channel].mRoutingByte = 1;
            mData->mChannels[channel].mMixerByte328 = 9;
        }
        for (auto& sends : mData->mMixSends)
            for (sNVMixSend& send : sends)
                send = marked;
        // The first word covers mixes 0 to 31, which are channels 72 to 103. All start mono, so a
        // stereo mix at the end was made so by the reset.
        mData->mConfig.mMixStereo[0] = 0;
    };
    auto fields = [](const sNVMixSend& send) { return std::make_tuple(send.mLevel, send.mPan, send.mFlags); };

    struct Step {
        const char* name;
        UBYTE groups;
        std::vector<unsigned> reset;
        std::uint32_t kind; // of the mixes that go
    };
    // The steps run in sequence from the fixture's 4 groups and 8 auxes. With 6 groups the auxes
    // end at 93, so 94 and 95 go; back at 4 the groups end at 75, so 76 and 77 go. Mixes that
    // appear are not reset.
    const Step steps[] = {
        {"4 groups to 6: auxes 94 and 95 go", 6, {94, 95}, CHANNEL_KIND_AUX},
        {"6 groups to 4: groups 76 and 77 go", 4, {76, 77}, CHANNEL_KIND_GROUP},
        {"4 groups to 4: nothing goes", 4, {}, CHANNEL_KIND_NONE},
    };
    RecordingObject driver;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        // The recipients take their copy of the current layout first, which is what the new split
        // is compared with. Marking comes afterwards, so the broadcast cannot disturb the marks.
        Broadcast(0, 0);
        mark();
        // The source is needed here: without it the aux count would stay, and the two counts would
        // no longer add up to twelve.
        Send(Param32Message(DEST_MIXER_CONFIG, PARAM_MIXER_CONFIG_GROUP_COUNT, step.groups), &driver);
        Broadcast(1, kMixerConfigNotice);
        Broadcast(2, kMixerConfigNotice);
        // The new split must be in the table too. For 6 groups the last group is 72 + 6 - 1 = 77
        // and the last aux 88 + 6 - 1 = 93.
        EXPECT_EQ(ChannelKind(72 + step.groups - 1), CHANNEL_KIND_GROUP);
        EXPECT_EQ(ChannelKind(88 + (12 - step.groups) - 1), CHANNEL_KIND_AUX);

        for (unsigned channel = 72; channel <= 103; ++channel) {
            SCOPED_TRACE(channel);
            const sNVChannel& record = mData->mChannels[channel];
            const bool reset = std::find(step.reset.begin(), step.reset.end(), channel) != step.reset.end();
            EXPECT_EQ(record.mName[0], reset ? 'R' : 'L');
            // The name comes from the reference record but the route does not: a reset mix gets an
            // empty route, not the reference's 5. mSigGenIn stays 0 as well, although the
            // reference holds 1.
            EXPECT_EQ(Fields(record.mSourceRoutes[0]), reset ? Fields({0, 0, 0}) : Fields(localSource));
            EXPECT_EQ(record.mSigGenIn, 0);
            EXPECT_EQ(record.mRoutingByte, reset ? 0 : 1);
            if (!reset) {
                EXPECT_EQ(record.mMixerByte328, 9);
                // Both directions are sampled: what channel 0 sends into the mix, and what the mix
                // sends on to the first matrix.
                EXPECT_EQ(fields(MixSend(0, channel - 72)), fields(marked)) << "sends into a mix that stays";
                EXPECT_EQ(fields(MixSend(channel, 43)), fields(marked)) << "sends of a mix that stays";
            }
        }
        // A mix that goes takes the defaults of its old kind, with the sends into it and out of it.
        for (unsigned channel : step.reset) {
            SCOPED_TRACE(channel);
            const unsigned mix = channel - 72;
            // A reset mix becomes stereo again, although the marking made it mono.
            EXPECT_TRUE(mSystem->GetNVData()->IsMixStereo(channel));
            if (step.kind == CHANNEL_KIND_AUX) {
                EXPECT_EQ(mData->mChannels[channel].mMixerByte328, 1);
                EXPECT_EQ(MixSend(channel, 32).mLevel, 0x8000) << "its main send";
                // 37 is the centre of the pan range 0 to 74. Sends into an aux default to level 0
                // with both flag bits set.
                EXPECT_EQ(fields(MixSend(0, mix)), std::make_tuple(UWORD(0), UWORD(37), UBYTE(0x03)));
                EXPECT_EQ(fields(MixSend(channel, 43)), std::make_tuple(UWORD(0), UWORD(37), UBYTE(0x02)));
                EXPECT_EQ(fields(MixSend(channel, 0)), fields(marked)) << "an aux sends to no group";
            } else {
                EXPECT_EQ(mData->mChannels[channel].mMixerByte328, 3);
                // Sends into a group start at 0x8000 with no flags, the opposite of an aux, where
                // the level starts at 0 with the flags set.
                EXPECT_EQ(fields(MixSend(5, mix)), std::make_tuple(UWORD(0x8000), UWORD(37), UBYTE(0x00)));
                EXPECT_EQ(fields(MixSend(channel, 16)), std::make_tuple(UWORD(0), UWORD(37), UBYTE(0x03)));
                EXPECT_EQ(fields(MixSend(channel, 43)), std::make_tuple(UWORD(0), UWORD(37), UBYTE(0x02)));
            }
        }
    }
}
