// Follow-selection driver through the real layer recipient: console mixes mapped to channel indexes,
// repeated mixes swallowed, strip selections with the master-strip flag, the layer request after recalls.
#include "BoxInfo.h"
#include "ChStripType.h"
#include "LayerRecipient.h"
#include "LogCapture.h"
#include "MixerConfigRecipient.h"
#include "QtFollowSelDriver.h"
#include "RecallImage.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <functional>
#include <memory>
#include <string>
#include <vector>

// Feeds layer and recall messages from the console side into the system and checks what the
// follow-selection driver signals and what it puts on the link. Mix signals collect in mMixes, and
// strip signals in mStrips as text such as "1,7,master". The driver remembers the last mix, so
// tests that need a clean start destroy and recreate it. It lives strictly inside the life of the
// base fixture's system: created after the base set-up, destroyed before the base tear-down.
// Outgoing messages are looked at after a tick.
class FollowSelDriverTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        ConsoleSystemFixture::SetUp();
        Create();
    }
    void TearDown() override
    {
        Destroy();
        ConsoleSystemFixture::TearDown();
    }

    // Call Destroy first when a driver exists: assigning over it would build the new one while the
    // old one is still alive. The result vectors keep their content, so callers clear them.
    void Create()
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtFollowSelDriver>(nullptr);
        QObject::connect(mDriver.get(), &cQtFollowSelDriver::SelMixSignal,
                         [this](UBYTE index) { mMixes.push_back(index); });
        QObject::connect(mDriver.get(), &cQtFollowSelDriver::SelChannelSignal,
                         [this](UBYTE type, UBYTE index, bool master) {
                             mStrips.push_back(std::to_string(type) + "," + std::to_string(index) +
                                               (master ? ",master" : ""));
                         });
    }
    void Destroy()
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver.reset();
    }

    // Writes the counts straight into the live record and sends no message. The driver gets no
    // notice, so the mapping tests pass only if it reads the counts when a mix arrives.
    void SetMixCounts(UBYTE auxes, UBYTE groups)
    {
        QMutexLocker lock(&mSystem->DataLock());
        UBYTE* config = mSystem->GetNVData()->mData.mConfig.mBytes;
        config[cMixerConfigRecipient::kAuxCountByte] = auxes;
        config[cMixerConfigRecipient::kGroupCountByte] = groups;
    }
    void ConsoleMix(UBYTE mix) { mConsole->SendFromConsole(DEST_LAYER, PARAM_LAYER_EVENT_15, mix, 0, 0); }
    void ConsoleStrip(UBYTE strip, UBYTE type, UBYTE index)
    {
        // The low byte carries the strip type and the high byte the index: type 1 with index 7
        // gives 0x0701.
        mConsole->SendFromConsole(DEST_LAYER, PARAM_LAYER_EVENT_12, strip, 0, UWORD(type | index << 8));
    }
    std::vector<std::vector<UBYTE>> SentAtNextTick()
    {
        // Messages left from earlier steps are dropped first, so the result holds this tick's
        // output alone.
        mLink->Clear();
        mConsole->RunTicks();
        std::vector<std::vector<UBYTE>> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            sent.emplace_back(message.GetData(), message.GetData() + message.GetLength());
        return sent;
    }

    std::unique_ptr<cQtFollowSelDriver> mDriver;
    std::vector<int> mMixes;
    std::vector<std::string> mStrips;
};

TEST_F(FollowSelDriverTest, ConsoleMixesMapToChannelIndexesByTheMixConfiguration)
{
    struct sCase {
        UBYTE mAuxes;
        UBYTE mGroups;
        UBYTE mMix;
        int mChannel;
    };
    // Mixes are numbered auxes first, then groups, then the rest. With 12 auxes and 4 groups, mix
    // 11 is 88 + 11 = 99, mix 12 is 72 + 0, and mix 16 is 104. From the next one on the rule is
    // 106 + (mix - 16), so 17 gives 107 and 105 is skipped. Mix 200 gives 290, which is 34 in the
    // low byte.
    const sCase cases[] = {
        {12, 4, 0, 88},   {12, 4, 11, 99},  {12, 4, 12, 72},  {12, 4, 15, 75}, {12, 4, 16, 104},
        {12, 4, 17, 107}, {12, 4, 20, 110}, {12, 4, 30, 120}, {8, 4, 8, 72},   {8, 4, 12, 104},
        {0, 12, 0, 72},   {12, 0, 12, 104}, {0, 0, 0, 104},   {0, 0, 1, 107},
        {12, 4, 200, (106 + 200 - 16) & 0xFF}, // passed on unchecked, low byte only
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "auxes " << int(c.mAuxes) << " groups " << int(c.mGroups) << " mix "
                                        << int(c.mMix));
        EXPECT_EQ(cQtFollowSelDriver::MixChannelIndex(c.mMix, c.mAuxes, c.mGroups) & 0xFF, c.mChannel);
        // The console's announcement, to a fresh driver so that no earlier mix is remembered.
        Destroy();
        Create();
        SetMixCounts(c.mAuxes, c.mGroups);
        mMixes.clear();
        ConsoleMix(c.mMix);
        EXPECT_EQ(mMixes, std::vector<int>{c.mChannel});
    }
}

TEST_F(FollowSelDriverTest, ARepeatedMixIsSwallowedEvenAfterARecall)
{
    SetMixCounts(12, 4);
    struct sCase {
        const char* mName;
        std::vector<int> mAnnounced; // -1: a scene recall in between
        std::vector<int> mSignalled;
    };
    // With 12 auxes mix 3 is channel 88 + 3 = 91. Only the directly preceding mix is compared, so
    // going 3, 4, 3 signals 91 twice.
    const sCase cases[] = {
        {"same mix twice", {3, 3}, {91}},
        {"back to an earlier mix", {3, 4, 3}, {91, 92, 91}},
        {"same mix across a recall", {3, -1, 3}, {91}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        Destroy();
        Create();
        mMixes.clear();
        for (int mix : c.mAnnounced) {
            if (mix < 0)
                mConsole->SendFromConsole(RecallMessage(*mSystem, PARAM_BASE_SCENE_RECALL, [](sNVData& r) {
                    // The recalled configuration keeps the counts at 12 and 4, so mix 3 still
                    // means channel 91 afterwards. A missing second signal can then only come from
                    // the remembered mix.
                    r.mConfig.mBytes[cMixerConfigRecipient::kAuxCountByte] = 12;
                    r.mConfig.mBytes[cMixerConfigRecipient::kGroupCountByte] = 4;
                }));
            else
                ConsoleMix(UBYTE(mix));
        }
        EXPECT_EQ(mMixes, c.mSignalled);
    }
}

TEST_F(FollowSelDriverTest, StripSelectionsFlagTheMasterStripOfTheConnectedModel)
{
    struct sCase {
        int mBoxID;
        UBYTE mStrip;
        std::vector<std::string> mSignalled;
    };
    // The master strip depends on the model: 24 on A2, 32 on C3, 16 on A1. Strip 32 is therefore
    // an ordinary strip on A2, and 33 lies past the accepted range and gives no signal.
    const sCase cases[] = {
        {BOXID_DESK_A2, 24, {"1,7,master"}}, {BOXID_DESK_A2, 23, {"1,7"}}, {BOXID_DESK_A2, 32, {"1,7"}},
        {BOXID_DESK_A2, 33, {}},             {BOXID_DESK_C3, 32, {"1,7,master"}}, {BOXID_DESK_A1, 16, {"1,7,master"}},
        {BOXID_DESK_A1, 0, {"1,7"}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << "box " << c.mBoxID << " strip " << int(c.mStrip));
        // One driver serves all the cases, so its master strip has to follow the model set here
        // and not the one present when it was created.
        mSystem->SetBoxInfo(c.mBoxID, 2, 0, 3, 7000, 0);
        mStrips.clear();
        ConsoleStrip(c.mStrip, CH_STRIP_TYPE_CHANNEL, 7);
        EXPECT_EQ(mStrips, c.mSignalled);
    }
    // Strip selections are never swallowed, and carry type and index as announced.
    mStrips.clear();
    ConsoleStrip(5, CH_STRIP_TYPE_DCA, 3);
    ConsoleStrip(5, CH_STRIP_TYPE_DCA, 3);
    ConsoleStrip(6, CH_STRIP_TYPE_MIDI, 0);
    EXPECT_EQ(mStrips, (std::vector<std::string>{"2,3", "2,3", "3,0"}));
}

TEST_F(FollowSelDriverTest, RecallsAndMixConfigurationChangesAskTheLayerDestinationOncePerTick)
{
    const std::vector<UBYTE> request = {DEST_LAYER, DEST_LAYER, cQtFollowSelDriver::kParamLayerRequest, 0, 0, 0, 0};
    EXPECT_TRUE(SentAtNextTick().empty()) << "nothing is asked unprompted";

    mConsole->SendFromConsole(RecallMessage(*mSystem, PARAM_BASE_SCENE_RECALL, [](sNVData&) {}));
    EXPECT_EQ(SentAtNextTick(), std::vector<std::vector<UBYTE>>{request});

    // Three triggers of different kinds arrive before one tick. They leave a single pending
    // request, which the tick sends and clears, hence the empty result on the tick after it.
    mConsole->SendFromConsole(RecallMessage(*mSystem, PARAM_BASE_SCENE_RECALL, [](sNVData&) {}));
    mConsole->SendFromConsole(RecallMessage(*mSystem, PARAM_BASE_SHOW_RECALL, [](sNVData&) {}));
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 3, 0, 0);
    EXPECT_EQ(SentAtNextTick(), std::vector<std::vector<UBYTE>>{request}) << "one request for the burst";
    EXPECT_TRUE(SentAtNextTick().empty());

    LogCapture log;
    cCMNetMessage other = InProcessConsoleSystem::ParamMessage(7, 12, 0, 0, 0);
    {
        // The message is handed to the driver directly, past the system's own delivery, so the
        // test has to take the data lock itself.
        QMutexLocker lock(&mSystem->DataLock());
        mDriver->EntrypointMessage(other);
    }
    EXPECT_EQ(log.Texts(), QStringList{"Unexpected destination:7"});
    EXPECT_TRUE(SentAtNextTick().empty());
}

TEST(ChStripType, NamesItsValuesAndFlagsOthers)
{
    // 4 is the number of types and still has a name of its own; the unexpected range starts at 5
    // and below 0.
    const std::pair<int, const char*> cases[] = {
        {0, "CH_STRIP_TYPE_EMPTY"}, {1, "CH_STRIP_TYPE_CHANNEL"},     {2, "CH_STRIP_TYPE_DCA"},
        {3, "CH_STRIP_TYPE_MIDI"},  {4, "NUMBER_OF_CH_STRIP_TYPES"}, {5, "Unexpected CH_STRIP_TYPE"},
        {-1, "Unexpected CH_STRIP_TYPE"},
    };
    for (const auto& [value, name] : cases)
        EXPECT_STREQ(ChStripTypeName(value), name) << value;
}
