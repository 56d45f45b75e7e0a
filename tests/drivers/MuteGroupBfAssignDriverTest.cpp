// DCA and mute-group membership drivers over the real mixer destination: single bits set from QML and
// sent one message each, console changes handed to the GUI thread, and the notices each driver follows.
#include "DriverQmlTypes.h"
#include "LogCapture.h"
#include "MixerRecipient.h"
#include "QtMuteGroupBfAssignDriver.h"
#include "RecallImage.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutexLocker>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>
#include <vector>

namespace {

using Bytes = std::vector<UBYTE>;

// Both drivers are built for this channel. It differs from the numbers 3, 7 and 8 in the paste
// notices, so a reread on one of those can't be due to a matching channel.
constexpr UBYTE kChannel = 5;

// The member flag is the low byte of the 16-bit value, which is why a zero follows it. One message
// describes one bit, not the whole mask.
Bytes BitMessage(UBYTE param, UBYTE group, UBYTE member)
{
    return {DEST_MIXER, DEST_MIXER, param, kChannel, group, member, 0};
}

} // namespace

class MuteGroupBfAssignDriverTest : public ConsoleSystemFixture
{
protected:
    void TearDown() override
    {
        {
            // Both drivers are destroyed under the data lock, and the scope releases it before the
            // base tears down.
            QMutexLocker lock(&mSystem->DataLock());
            mDca.reset();
            mMute.reset();
        }
        ConsoleSystemFixture::TearDown();
    }

    // The record's membership words, as a recall would leave them, then both drivers built over them.
    void Create(std::uint32_t dcaMask, std::uint32_t muteMask)
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Drivers from an earlier case are removed before the masks change, so each case starts
        // with fresh ones that hold no unsent edits.
        mDca.reset();
        mMute.reset();
        // SetMasks takes the data lock again while this method holds it, so the lock has to allow
        // repeated locking by the same thread. The masks must be in place before the constructors
        // run, because the drivers take their first value from them.
        SetMasks(dcaMask, muteMask);
        mDca = std::make_unique<cQtMuteGroupBfAssignDriver>(PARAM_MIXER_DCA_ASSIGN, DEST_MIXER, kChannel, true);
        mMute = std::make_unique<cQtMuteGroupBfAssignDriver>(PARAM_MIXER_MUTEGROUP_ASSIGN, DEST_MIXER, kChannel, false);
    }
    // Writes the record without sending a notice. Drivers that already exist keep their old value
    // until something makes them reread.
    void SetMasks(std::uint32_t dcaMask, std::uint32_t muteMask)
    {
        QMutexLocker lock(&mSystem->DataLock());
        sNVChannel& channel = mSystem->GetNVData()->mData.mChannels[kChannel];
        channel.mDCAMask = dcaMask;
        channel.mMuteGroupMask = muteMask;
    }
    // Reads without the lock, so call it only while no other thread is changing the record.
    std::uint32_t DcaMask() const { return mSystem->GetNVData()->mData.mChannels[kChannel].mDCAMask; }

    std::vector<Bytes> SentAtNextTick()
    {
        mLink->Clear();
        mConsole->RunTicks();
        std::vector<Bytes> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            sent.emplace_back(message.GetData(), message.GetData() + message.GetLength());
        return sent;
    }
    // Runs the work on a second thread and blocks until it ends. Waiting this way does not process
    // the calling thread's events, so anything queued for the GUI thread is still pending on
    // return. A failed assertion leaves only this helper, not the test that called it.
    void OnSystemCallThread(const std::function<void()>& work)
    {
        std::unique_ptr<QThread> thread(QThread::create(work));
        thread->start();
        ASSERT_TRUE(thread->wait(10000));
    }
    void ConsoleBit(UBYTE param, UBYTE group, bool member)
    {
        mConsole->SendFromConsole(DEST_MIXER, param, kChannel, group, member ? 1 : 0);
    }

    std::unique_ptr<cQtMuteGroupBfAssignDriver> mDca;
    std::unique_ptr<cQtMuteGroupBfAssignDriver> mMute;
};

TEST_F(MuteGroupBfAssignDriverTest, EachChangedBitIsShownAtOnceAndSentAtTheTick)
{
    struct sCase {
        const char* mName;
        std::uint32_t mBefore;
        std::vector<std::pair<bool, UBYTE>> mCalls; // (state, group index)
        UWORD mValue;
        int mValueChanges;
        std::vector<Bytes> mSent;
        std::uint32_t mMirrorAfter;
    };
    // Clearing a bit that is already clear raises no signal. Bits 3 and 0 are set in that order
    // but sent in ascending order. Clearing bit 1 of 0x0F leaves 0x0D. Setting and clearing bit 3
    // raises two signals, yet the tick finds the value equal to the mirror and sends nothing. Bit
    // 9 shows as 0x200 while the mirror stays 0.
    const sCase cases[] = {
        {"set bit 2 on 0x01", 0x01, {{true, 2}}, 0x05, 1, {BitMessage(PARAM_MIXER_DCA_ASSIGN, 2, 1)}, 0x05},
        {"clear bit 2 on 0x01", 0x01, {{false, 2}}, 0x01, 0, {}, 0x01},
        {"set bits 0 and 3", 0x00, {{true, 3}, {true, 0}}, 0x09, 2,
         {BitMessage(PARAM_MIXER_DCA_ASSIGN, 0, 1), BitMessage(PARAM_MIXER_DCA_ASSIGN, 3, 1)}, 0x09},
        {"clear bit 1 of 0x0F", 0x0F, {{false, 1}}, 0x0D, 1, {BitMessage(PARAM_MIXER_DCA_ASSIGN, 1, 0)}, 0x0D},
        {"set and clear again before the tick", 0x00, {{true, 3}, {false, 3}}, 0x00, 2, {}, 0x00},
        {"bits from 8 up are shown but never sent", 0x00, {{true, 9}}, 0x200, 1, {}, 0x00},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        Create(c.mBefore, 0);
        EXPECT_EQ(mDca->value(), UWORD(c.mBefore));
        // The spy is attached after construction, so it counts only the changes made by the calls
        // below.
        QSignalSpy changes(mDca.get(), &cQtMuteGroupBfAssignDriver::valueChanged);
        for (const auto& [state, group] : c.mCalls)
            mDca->setAssignState(state, group);
        EXPECT_EQ(mDca->value(), c.mValue) << "shown before anything is sent";
        EXPECT_EQ(changes.count(), c.mValueChanges);
        EXPECT_EQ(SentAtNextTick(), c.mSent);
        EXPECT_EQ(DcaMask(), c.mMirrorAfter);
        // This holds for bit 9 too, where the mirror stays at 0: the bit is not tried again at
        // later ticks.
        EXPECT_TRUE(SentAtNextTick().empty()) << "the mirror now agrees";
    }

    // The mute-group driver sends its own parameter.
    Create(0, 0x01);
    // Bit 2 is 0x04, which with 0x01 gives 0x05. Just one message may follow, so the untouched DCA
    // driver adds none of its own.
    mMute->setAssignState(true, 2);
    EXPECT_EQ(mMute->value(), 0x05);
    EXPECT_EQ(SentAtNextTick(), std::vector<Bytes>{BitMessage(PARAM_MIXER_MUTEGROUP_ASSIGN, 2, 1)});
}

TEST_F(MuteGroupBfAssignDriverTest, ConsoleChangesReachTheGuiThreadQueuedAndReplaceAnUnsentChange)
{
    Create(0x01, 0);
    QSignalSpy changes(mDca.get(), &cQtMuteGroupBfAssignDriver::valueChanged);

    OnSystemCallThread([this] { ConsoleBit(PARAM_MIXER_DCA_ASSIGN, 5, true); });
    // The other thread has finished, but its update is still waiting in this thread's event queue.
    EXPECT_EQ(mDca->value(), 0x01) << "the value belongs to the GUI thread";
    // Waiting here runs the event loop, which delivers the update: 0x01 with bit 5 (0x20) added is
    // 0x21.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mDca->value() == 0x21; }, 10000));
    EXPECT_EQ(changes.count(), 1);

    OnSystemCallThread([this] { ConsoleBit(PARAM_MIXER_DCA_ASSIGN, 5, true); });
    // Handles anything the repeated message may have queued, so the unchanged count below is not
    // just a matter of timing.
    QCoreApplication::processEvents();
    EXPECT_EQ(changes.count(), 1) << "the same field again changes nothing";

    // The user's change has not been sent when the console's arrives: the console's state wins.
    mDca->setAssignState(true, 2);
    EXPECT_EQ(mDca->value(), 0x25);
    OnSystemCallThread([this] { ConsoleBit(PARAM_MIXER_DCA_ASSIGN, 0, false); });
    // The console clears bit 0 of its own 0x21, leaving 0x20. The driver takes over that whole
    // field and does not merge the one bit into its 0x25, so the user's unsent bit 2 is dropped.
    EXPECT_TRUE(QTest::qWaitFor([&] { return mDca->value() == 0x20; }, 10000));
    // The driver's value and the mirror are both 0x20 again, so the tick finds no difference to
    // send.
    EXPECT_TRUE(SentAtNextTick().empty());
    EXPECT_EQ(DcaMask(), 0x20u);
}

TEST_F(MuteGroupBfAssignDriverTest, EachDriverRereadsOnItsOwnNotices)
{
    // The notices of destination 0 name their channel: the paste notice by bytes 5-6 (byte 3 = 15 leaves
    // the record alone), the library recall by byte 3.
    const auto paste = [](UWORD channel) {
        return InProcessConsoleSystem::ParamMessage(DEST_REGISTRY, PARAM_BASE_PASTE, 15, 0, channel, DEST_REGISTRY);
    };
    const auto libraryRecall = [](UBYTE channel) {
        return InProcessConsoleSystem::ParamMessage(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, channel, 0, 0, DEST_REGISTRY);
    };
    struct sCase {
        const char* mName;
        std::function<cCMNetMessage()> mNotice;
        bool mDcaRereads;
        bool mMuteRereads;
    };
    // Paste notices 3 and 7 move the DCA driver although it belongs to channel 5, and 8 is the
    // first number that does not. The mute-group driver ignores all three. A library recall counts
    // for both drivers, but only when it names their own channel.
    const sCase cases[] = {
        {"paste notice of DCA 3", [&] { return paste(3); }, true, false},
        {"paste notice of DCA 7", [&] { return paste(7); }, true, false},
        {"paste notice of channel 8", [&] { return paste(8); }, false, false},
        {"library recall of the channel", [&] { return libraryRecall(kChannel); }, true, true},
        {"library recall of another channel", [&] { return libraryRecall(kChannel + 1); }, false, false},
        {"mix configuration change",
         [] { return InProcessConsoleSystem::ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 3, 0, 0); }, true, true},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        Create(0, 0);
        // The two masks differ from each other and from 0, so a reread shows in the value and a
        // driver that read the other's mask would be noticed.
        SetMasks(0x81, 0x42); // changed behind the drivers' backs
        LogCapture quiet;     // the library recall notice carries no library
        mConsole->SendFromConsole(c.mNotice());
        // Lets queued updates reach the drivers before their values are read, which also makes the
        // expected zeros meaningful.
        QCoreApplication::processEvents();
        EXPECT_EQ(mDca->value(), c.mDcaRereads ? 0x81 : 0);
        EXPECT_EQ(mMute->value(), c.mMuteRereads ? 0x42 : 0);
    }

    // A recall changes the record itself.
    for (UBYTE param : {PARAM_BASE_SCENE_RECALL, PARAM_BASE_SHOW_RECALL}) {
        // Building the drivers again over empty masks keeps the second recall from passing on
        // values left by the first.
        Create(0, 0);
        // The callback edits the record that the recall message carries, so here the masks arrive
        // with the notice and are not written beforehand.
        mConsole->SendFromConsole(RecallMessage(*mSystem, param, [](sNVData& r) {
            r.mChannels[kChannel].mDCAMask = 0x18;
            r.mChannels[kChannel].mMuteGroupMask = 0x03;
        }));
        QCoreApplication::processEvents();
        EXPECT_EQ(mDca->value(), 0x18) << int(param);
        EXPECT_EQ(mMute->value(), 0x03) << int(param);
    }
}

TEST_F(MuteGroupBfAssignDriverTest, BadInputIsRefusedAndTheTypeIsNotCreatableInQml)
{
    Create(0, 0);
    LogCapture log;
    // Index 32 is one past the last bit of a 32-bit mask. It is logged and refused, unlike bit 9
    // in the earlier test, which is shown but not sent.
    mDca->setAssignState(true, 32);
    cCMNetMessage other = InProcessConsoleSystem::ParamMessage(9, 12, 0, 0, 0);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Given to the driver directly and under the data lock, so that its own check of the
        // destination is reached.
        mDca->EntrypointMessage(other);
    }
    EXPECT_EQ(log.Texts(), (QStringList{"cQtMuteGroupBfAssignDriver::setAssignState GroupIndex:32 out of range",
                                        "Unexpected destination:9"}));
    EXPECT_EQ(mDca->value(), 0);
    EXPECT_TRUE(SentAtNextTick().empty());
    EXPECT_STREQ(mDca->GetClassName(), "cQtMuteGroupBfAssignDriver");

    // The types have to be registered before the component is loaded, or the error would be about
    // an unknown import and not about creating the type.
    RegisterDriverQmlTypes();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import VODaz 1.0\nQtMuteGroupBfAssignDriver {}\n", QUrl());
    std::unique_ptr<QObject> made(component.create());
    EXPECT_EQ(made, nullptr);
    // The next check takes the first error, which is only valid on a list that is not empty.
    ASSERT_FALSE(component.errors().isEmpty());
    EXPECT_EQ(component.errors().first().description(),
              QStringLiteral("Cannot instantiate QtMuteGroupBfAssignDriver objects from qml"));
}
