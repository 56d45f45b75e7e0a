// The all on/off and all pre/post drivers on the real system: their state over a small mix setup, the
// bulk command they send, and offline the mixer responder's answer bringing them back in step.
#include "ChannelConfigTable.h"
#include "DriverTestFixture.h"
#include "FactoryDefaultTables.h"
#include "LogCapture.h"
#include "MessageResponderSet.h"
#include "MixerRecipient.h"
#include "NVData.h"
#include "QtAllOnOffDriver.h"
#include "QtAllPrePostDriver.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Mix numbers of the default split (channel = 72 + mix).
constexpr UBYTE kGroup0 = 0;   // channel 72
constexpr UBYTE kAux0 = 16;    // channel 88
constexpr UBYTE kFXSend0 = 35; // channel 107, fed back by FX return 64
// Mix 10 would be channel 82, which the factory configuration leaves without any sends.
constexpr UBYTE kAbsentGroup = 10;
constexpr unsigned kFXReturn0 = 64;

} // namespace

// Four drivers watch one mix at a time, and the tests compare their values as a list. SetSends
// prepares the record and announces it; SetMix moves all the drivers together.
class AllSendDriversTest : public DriverTestFixture
{
protected:
    void SetUp() override
    {
        DriverTestFixture::SetUp();
        {
            // The lock covers the direct writes to the record and the layout table built from
            // them. Both must be in place before the drivers are made, because the table decides
            // which channels count as senders.
            QMutexLocker lock(&mSystem->DataLock());
            std::memcpy(Record().mConfig.mBytes, FactoryDefaults::kConfigBytes[0], sizeof Record().mConfig.mBytes);
            BuildChannelStereoLayout(Record().mConfig.mBytes, *mSystem->GetNVData());
        }
        // The second argument chooses the state that a driver stands for: on or off for the first
        // pair, pre or post for the second.
        mOn = Make<cQtAllOnOffDriver>(kGroup0, true);
        mOff = Make<cQtAllOnOffDriver>(kGroup0, false);
        mPre = Make<cQtAllPrePostDriver>(kGroup0, true);
        mPost = Make<cQtAllPrePostDriver>(kGroup0, false);
    }
    void TearDown() override
    {
        Destroy(mOn);
        Destroy(mOff);
        Destroy(mPre);
        Destroy(mPost);
        ResetChannelConfigTable();
        DriverTestFixture::TearDown();
    }

    sNVData& Record() { return mSystem->GetNVData()->mData; }
    // The order on, off, pre, post is the order of every expected list below. The pre/post drivers
    // fit in because they derive from the on/off driver.
    std::vector<cQtAllOnOffDriver*> Drivers() { return {mOn.get(), mOff.get(), mPre.get(), mPost.get()}; }

    void SetMix(UBYTE mix)
    {
        QMutexLocker lock(&mSystem->DataLock());
        for (cQtAllOnOffDriver* driver : Drivers())
            driver->SetMix(mix);
    }
    // Every channel's send into the mix: on or off, pre or post; then edit, then the update notice.
    void SetSends(UBYTE mix, bool on, bool pre, const std::function<void(sNVMixSend*)>& edit = {})
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            sNVMixSend* sends = &Record().mMixSends[0][0];
            // Channels absent from the layout are written too, which lets a test show that their
            // sends are not counted.
            for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel)
                Record().mMixSends[channel][mix].mFlags =
                    UBYTE((on ? cMixerRecipient::kSendAssignBit : 0) | (pre ? cMixerRecipient::kSendPreBit : 0));
            // An empty function tests as false, so the rows without an edit skip the call.
            if (edit)
                edit(sends);
        }
        // Writing to the record tells the drivers nothing. This notice makes them read it again,
        // and it goes out after the lock is released.
        mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SHOW, 0, 0);
    }
    std::vector<UWORD> Values()
    {
        std::vector<UWORD> values;
        for (cQtAllOnOffDriver* driver : Drivers())
            values.push_back(driver->value());
        return values;
    }

    std::unique_ptr<cQtAllOnOffDriver> mOn, mOff;
    std::unique_ptr<cQtAllPrePostDriver> mPre, mPost;
};

TEST_F(AllSendDriversTest, EachReadsOneExactlyWhenEverySendIntoTheMixIsInItsState)
{
    // The edit gets a pointer to the first send of the whole table, so a send is found at channel
    // times mixes per channel, plus the mix.
    auto flags = [](sNVMixSend* sends, unsigned channel, UBYTE mix) -> UBYTE& {
        return sends[channel * NVImage::kNumMixes + mix].mFlags;
    };
    // One send in the wrong state clears "all on" without setting "all off", so both can read 0.
    // An FX send skips its own return (channel 64 for mix 35) but counts the next one, 65. A mix
    // without senders reads 0 everywhere, although "all" of nothing could be taken as true.
    const struct {
        const char* name;
        UBYTE mix;
        bool on, pre;
        std::function<void(sNVMixSend*)> edit;
        std::vector<UWORD> expected; // all on, all off, all pre, all post
    } rows[] = {
        // clang-format off
        {"group: all on, post", kGroup0, true, false, {}, {1, 0, 0, 0}}, // groups take no pre/post
        {"group: one off", kGroup0, true, false, [&](sNVMixSend* s) { flags(s, 3, kGroup0) = 0; }, {0, 0, 0, 0}},
        {"group: all off", kGroup0, false, false, {}, {0, 1, 0, 0}},
        {"group: an absent channel's send is not counted", kGroup0, true, false,
         [&](sNVMixSend* s) { flags(s, 50, kGroup0) = 0; }, {1, 0, 0, 0}},
        {"aux: all on, pre", kAux0, true, true, {}, {1, 0, 1, 0}},
        {"aux: one post", kAux0, true, true, [&](sNVMixSend* s) { flags(s, 72, kAux0) &= ~1; }, {1, 0, 0, 0}},
        {"aux: all off, post", kAux0, false, false, {}, {0, 1, 0, 1}},
        {"FX send: its own return stays off", kFXSend0, true, false,
         [&](sNVMixSend* s) { flags(s, kFXReturn0, kFXSend0) = 0; }, {1, 0, 0, 1}},
        {"FX send: another return off", kFXSend0, true, false,
         [&](sNVMixSend* s) { flags(s, kFXReturn0 + 1, kFXSend0) = 0; }, {0, 0, 0, 1}},
        {"FX send: all off", kFXSend0, false, true, {}, {0, 1, 1, 0}},
        {"a mix nothing sends to", kAbsentGroup, true, true, {}, {0, 0, 0, 0}},
        {"a mix number beyond the mixes", 200, true, true, {}, {0, 0, 0, 0}},
        // clang-format on
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetMix(row.mix);
        // Mix 200 lies outside the send table, so writing its sends would run past the array. The
        // drivers are still given the number and must read 0.
        if (row.mix < NVImage::kNumMixes)
            SetSends(row.mix, row.on, row.pre, row.edit);
        EXPECT_EQ(Values(), row.expected);
    }
}

TEST_F(AllSendDriversTest, SetMixDescribesTheNewMixAtOnce)
{
    // The two mixes get opposite states, so the values show which one the drivers describe.
    // Writing the aux sends must not disturb the group's result.
    SetSends(kGroup0, false, false);
    SetSends(kAux0, true, true);
    EXPECT_EQ(Values(), (std::vector<UWORD>{0, 1, 0, 0}));
    QSignalSpy onChanged(mOn.get(), &cQtAllOnOffDriver::valueChanged);
    // No notice follows this call, so the new values have to come from SetMix itself. The on
    // driver goes from 0 to 1, hence the single signal.
    SetMix(kAux0);
    EXPECT_EQ(Values(), (std::vector<UWORD>{1, 0, 1, 0}));
    EXPECT_EQ(onChanged.count(), 1);
    EXPECT_EQ(mOn->GetMix(), kAux0);
}

TEST_F(AllSendDriversTest, ASendChangedOnTheConsoleIsFollowed)
{
    SetMix(kAux0);
    SetSends(kAux0, true, true);
    QSignalSpy onChanged(mOn.get(), &cQtAllOnOffDriver::valueChanged);
    QSignalSpy preChanged(mPre.get(), &cQtAllOnOffDriver::valueChanged);
    // Channel 5 goes off while the others stay on, so "all on" falls and "all off" does not rise.
    // The pre message below works the same way: one post send ends "all pre" without making "all
    // post" true.
    mConsole->SendFromConsole(DEST_MIXER, PARAM_MIXER_SEND_ASSIGN, 5, kAux0, 0);
    EXPECT_EQ(Values(), (std::vector<UWORD>{0, 0, 1, 0}));
    mConsole->SendFromConsole(DEST_MIXER, PARAM_MIXER_SEND_PRE, 5, kAux0, 0);
    EXPECT_EQ(Values(), (std::vector<UWORD>{0, 0, 0, 0}));
    mConsole->SendFromConsole(DEST_MIXER, PARAM_MIXER_SEND_ASSIGN, 6, kAux0, 1); // already on: no change
    EXPECT_EQ(onChanged.count(), 1);
    EXPECT_EQ(preChanged.count(), 1);
}

TEST_F(AllSendDriversTest, EveryWriteSendsTheBulkCommandWhateverTheValue)
{
    SetMix(kAux0);
    // The fourth pair of bytes aside, the commands differ in the parameter, 31 for on/off and 32
    // for pre/post, and in the sixth byte. That byte is 0 for all on and 1 for all off, but 1 for
    // all pre and 0 for all post.
    const struct {
        cQtAllOnOffDriver* driver;
        UWORD written;
        std::vector<UBYTE> sent;
    } rows[] = {
        // clang-format off
        {mOn.get(), 0, {7, 7, 31, 0, kAux0, 0, 0}},
        {mOn.get(), 1, {7, 7, 31, 0, kAux0, 0, 0}},
        {mOff.get(), 1, {7, 7, 31, 0, kAux0, 1, 0}},
        {mPre.get(), 0, {7, 7, 32, 0, kAux0, 1, 0}},
        {mPost.get(), 1, {7, 7, 32, 0, kAux0, 0, 0}},
        // clang-format on
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.driver->GetClassName());
        // Writing through the Qt property takes the same way as a bound control. The written
        // number does not matter: 0 and 1 on the first driver give equal bytes.
        row.driver->setProperty("value", row.written);
        EXPECT_EQ(SentAtNextScan(), (std::vector<std::vector<UBYTE>>{row.sent}));
        // A write is sent once and is not repeated at the following scan.
        EXPECT_TRUE(SentAtNextScan().empty());
    }
}

TEST_F(AllSendDriversTest, OfflineTheMixerResponderAnswersEachSendAndTheDriversFollow)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        ASSERT_NE(InstallMessageResponders(), nullptr);
        // With the local responder switched on, the commands sent at a scan are answered inside
        // the process, so the drivers change without a console message from the test.
        mSystem->SetLocalResponder(true);
        mSystem->NotifyConnectionMode();
    }
    SetMix(kFXSend0);
    SetSends(kFXSend0, false, false);
    EXPECT_EQ(Values(), (std::vector<UWORD>{0, 1, 0, 1}));
    mOn->setValue(1);
    // Called for its effect: the scan sends the command and the answer comes back. The bytes it
    // returns are not needed.
    SentAtNextScan();
    // "All on" reads 1 although the return's own send stayed off, as checked at the end, because
    // that send is not counted.
    EXPECT_EQ(Values(), (std::vector<UWORD>{1, 0, 0, 1}));
    mPre->setValue(1);
    SentAtNextScan();
    EXPECT_EQ(Values(), (std::vector<UWORD>{1, 0, 1, 0}));
    QMutexLocker lock(&mSystem->DataLock());
    EXPECT_EQ(Record().mMixSends[kFXReturn0][kFXSend0].mFlags & cMixerRecipient::kSendAssignBit, 0)
        << "an FX return never feeds its own FX send";
}

TEST_F(AllSendDriversTest, OtherMessagesAreIgnoredOrLogged)
{
    SetSends(kGroup0, true, false);
    QSignalSpy onChanged(mOn.get(), &cQtAllOnOffDriver::valueChanged);
    LogCapture log;
    QMutexLocker lock(&mSystem->DataLock());
    Record().mMixSends[3][kGroup0].mFlags = 0; // not announced: the state stays until a notice comes
    // These registry parameters are no update notices. They must neither make the driver read the
    // record nor leave a log entry.
    for (UBYTE param : {PARAM_BASE_LIB_RECALL, PARAM_BASE_PASTE}) {
        cCMNetMessage message = ParamMessage(DEST_REGISTRY, param, 0, 0, 0);
        mOn->EntrypointMessage(message);
    }
    cCMNetMessage mute = ParamMessage(DEST_MIXER, PARAM_MIXER_MUTE, 0, 0, 1, DEST_MIXER);
    mOn->EntrypointMessage(mute);
    cCMNetMessage layer = ParamMessage(DEST_LAYER, 12, 0, 0, 1, DEST_LAYER);
    mOn->EntrypointMessage(layer);
    EXPECT_EQ(onChanged.count(), 0);
    EXPECT_EQ(mOn->value(), 1);
    // The exact list also shows that the two registry messages were silent. The mute is logged
    // although it goes to the mixer, whose send messages the driver does follow.
    EXPECT_EQ(log.Texts(), (QStringList{"Unexpected destination:7", "Unexpected destination:9"}));

    // A scene recall makes the driver read the record again, so it now finds channel 3 off and
    // "all on" falls to 0.
    cCMNetMessage recall = ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    mOn->EntrypointMessage(recall);
    EXPECT_EQ(mOn->value(), 0);
}
