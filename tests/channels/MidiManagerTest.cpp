// The MIDI manager on the real offline system: the clash rule of the DUV units and when Apply is
// offered, what Apply sends, Cancel, the reload a recall on the system-call thread hands to the GUI
// thread, and the DUV programs' parameter names.
#include "InsertDriverFixture.h"

#include "MenuModel.h"
#include "MidiRecipient.h"
#include "ParamDriver.h"
#include "QtMidiManager.h"
#include "SyscallThread.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QThread>
#include <QTest>

#include <array>
#include <atomic>
#include <memory>
#include <set>
#include <tuple>

namespace {

// Checks cQtMidiManager, which holds an editable copy of the console's MIDI settings until they
// are applied or cancelled. SetMirror writes settings into the system's state and ConsoleRecall
// makes the manager take them over, so a test starts from known values. Edits go through the
// setters and the fader law menu; showApplyCancel tells whether they may be applied, and
// SentAtNextTick collects what applyChanges sent. One test adds the system-call thread and expects
// the changes to arrive on the GUI thread. The constant stands for an unassigned unit throughout
// the tables.
constexpr UBYTE kNone = cQtMidiManager::kNoMidiChannel;

// (parameter, channel byte, value) of a MIDI message that went out.
using Sent = std::tuple<int, int, int>;

} // namespace

class MidiManagerTest : public InsertDriverFixture
{
protected:
    void SetUp() override
    {
        InsertDriverFixture::SetUp();
        // The mirror is filled before the manager exists and recalled after it is made, so a test
        // begins with main channel 0, law 0 and no unit assigned.
        SetMirror(0, 0, {kNone, kNone, kNone, kNone});
        mMidi = std::make_unique<cQtMidiManager>();
        ConsoleRecall();
    }
    void TearDown() override
    {
        // The thread goes first, so that it can't bring a recall to a manager already destroyed.
        // The base fixture goes last, because both work on its system. Resetting an empty pointer
        // does nothing, so tests without the thread pass through here too.
        mSyscall.reset();
        mMidi.reset();
        InsertDriverFixture::TearDown();
    }

    void SetMirror(UBYTE main, UBYTE law, std::array<UBYTE, 4> duv)
    {
        // Held for the whole update, because the system-call thread may be running; a reader that
        // takes the lock sees all of the new settings or none.
        QMutexLocker lock(&mSystem->DataLock());
        sNVMidi& midi = mSystem->GetNVData()->mData.mMidi;
        // The word packs the main channel into the low byte and the fader law from bit 8 up: main
        // 3 with law 1 gives 3 + 256 = 259. The whole word is replaced, so the remaining bits
        // become 0.
        midi.mWord = main | std::uint32_t(law) << 8;
        for (int unit = 0; unit < 4; ++unit)
            midi.mChannels[cQtMidiManager::kFirstDuvChannel + unit] = duv[unit];
    }
    // A scene recall from the console, delivered here; the reload it starts runs once posted events are.
    void ConsoleRecall()
    {
        mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
        QCoreApplication::sendPostedEvents();
    }
    // A set ignores the order of the messages, and equal ones count as one.
    std::set<Sent> SentAtNextTick() { return SentToAtNextTick(DEST_MIDI); }
    // Widened to int, so that a failed comparison prints numbers and not characters.
    std::vector<int> Duv() const
    {
        std::vector<int> channels;
        for (UBYTE channel : mMidi->duvMidiChannels())
            channels.push_back(channel);
        return channels;
    }

    std::unique_ptr<cQtMidiManager> mMidi;
    std::unique_ptr<cSyscallThread> mSyscall;
};

TEST_F(MidiManagerTest, AUnitOnTheMainOrDawChannelIsUnavailableAndKeepsApplyOff)
{
    struct sCase {
        const char* mName;
        UBYTE mMain;
        std::array<UBYTE, 4> mDuv;
        // The DAW channel follows the main one and wraps within 0 to 15: main 3 gives 4, main 15
        // gives 0.
        int mDaw;
        QList<bool> mUnavailable;
        bool mShowApplyCancel;
    };
    const QList<bool> none{false, false, false, false};
    const sCase cases[] = {
        {"the console's settings", 0, {kNone, kNone, kNone, kNone}, 1, none, false},
        {"main channel 15 gives DAW channel 0", 15, {kNone, kNone, kNone, kNone}, 0, none, true},
        {"a unit on the main channel", 0, {kNone, 0, kNone, kNone}, 1, {false, true, false, false}, false},
        {"a unit on the DAW channel", 0, {1, kNone, kNone, kNone}, 1, {true, false, false, false}, false},
        {"a unit on DAW channel 0", 15, {kNone, kNone, 0, kNone}, 0, {false, false, true, false}, false},
        {"free channels", 3, {5, 6, 7, 8}, 4, none, true},
        {"none is never unavailable", 14, {kNone, 2, kNone, kNone}, 15, none, true},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Drops the edits of the case before, so each row starts from the console's values.
        mMidi->cancelChanges();
        mMidi->setMainMidiChannel(c.mMain);
        for (int unit = 0; unit < 4; ++unit)
            mMidi->setDUVMidiChannels(UBYTE(unit), c.mDuv[unit]);
        EXPECT_EQ(mMidi->dawControlMidiChannel(), c.mDaw);
        // A unit is unavailable when it sits on the main or the DAW channel. With main 0 the DAW
        // has 1, so units on 0 or 1 clash; with main 14 the DAW has 15, and a unit on 2 is free.
        EXPECT_EQ(mMidi->duvMidiChannelUnavailable(), c.mUnavailable);
        // Apply needs both a difference from the console and no clash. The first row has no
        // difference; the rows with a clash differ but are still refused.
        EXPECT_EQ(mMidi->showApplyCancel(), c.mShowApplyCancel);
    }
    // Cancel gives the console's values back.
    mMidi->cancelChanges();
    EXPECT_EQ(mMidi->mainMidiChannel(), 0);
    EXPECT_EQ(Duv(), std::vector<int>(4, kNone));
    EXPECT_FALSE(mMidi->showApplyCancel());
}

TEST_F(MidiManagerTest, AUnitIndexAboveThreeIsIgnored)
{
    QSignalSpy channels(mMidi.get(), &cQtMidiManager::duvMidiChannelsChanged);
    // Units run from 0 to 3: 4 is the first index outside, 255 the highest a byte can hold.
    mMidi->setDUVMidiChannels(4, 6);
    mMidi->setDUVMidiChannels(255, 6);
    EXPECT_EQ(channels.count(), 0);
    EXPECT_EQ(Duv(), std::vector<int>(4, kNone));
    EXPECT_FALSE(mMidi->showApplyCancel());
}

TEST_F(MidiManagerTest, ApplySendsTheEditedValuesAndClearsTheOffer)
{
    cMenuModel* law = mMidi->faderLawModel();
    ASSERT_EQ(law->items()->count(), 2);
    EXPECT_EQ(law->ItemAt(0)->buttonText(), "Linear Taper");
    EXPECT_EQ(law->ItemAt(1)->buttonText(), "Audio Taper");
    ASSERT_EQ(law->currentIndex(), 0);

    // The menu's index is itself the edited fader law, so moving it is enough to make Apply
    // available.
    law->setCurrentIndex(1);
    EXPECT_TRUE(mMidi->showApplyCancel());
    mMidi->setMainMidiChannel(4);
    mMidi->setDUVMidiChannels(1, 9);
    mMidi->applyChanges();
    EXPECT_FALSE(mMidi->showApplyCancel());
    // The main channel and the fader law are 32-bit parameters: their value travels in the channel byte.
    const std::set<Sent> expected{{PARAM_MIDI_NRPN_FADER_LAW, 1, 0},
                                  {PARAM_MIDI_MAIN_CHANNEL, 4, 0},
                                  {PARAM_MIDI_DUV_CHANNEL, 9, 9}};
    // The set holds just one entry for the units, so the three that were not edited are not sent.
    EXPECT_EQ(SentAtNextTick(), expected);
    // The mirror has taken over the sent law, which is why the Cancel below goes back to 1 and not
    // to the 0 the test began with.
    EXPECT_EQ(mConsole->MirrorValue(DEST_MIDI, PARAM_MIDI_NRPN_FADER_LAW), 1u);

    // An edit, then Cancel: the law is the console's again.
    law->setCurrentIndex(0);
    EXPECT_TRUE(mMidi->showApplyCancel());
    mMidi->cancelChanges();
    EXPECT_EQ(law->currentIndex(), 1);
    EXPECT_FALSE(mMidi->showApplyCancel());
    // Cancel only restores the local copy, so nothing may go out to the console.
    EXPECT_EQ(SentAtNextTick(), std::set<Sent>{});
}

TEST_F(MidiManagerTest, ARecallOnTheSystemCallThreadReplacesPendingEditsOnTheGuiThread)
{
    // Atomic because a slot may raise it from another thread.
    std::atomic<int> offThread{0};
    // The manager lives on until TearDown, but the slots refer to locals of this test. Destroying
    // the context at the end of the test disconnects them in time.
    QObject context;
    const auto watch = [&](auto* sender, auto signal) {
        QObject::connect(
            sender, signal, &context,
            [&] {
                // The direct connection runs this slot on the emitting thread. An automatic one
                // would queue it to the context's thread, the GUI thread, and a change made
                // elsewhere would go unnoticed.
                if (QThread::currentThread() != QCoreApplication::instance()->thread())
                    ++offThread;
            },
            Qt::DirectConnection);
    };
    watch(mMidi.get(), &cQtMidiManager::mainMidiChannelChanged);
    watch(mMidi.get(), &cQtMidiManager::duvMidiChannelsChanged);
    watch(mMidi.get(), &cQtMidiManager::duvMidiChannelUnavailableChanged);
    watch(mMidi.get(), &cQtMidiManager::dawControlMidiChannelChanged);
    watch(mMidi.get(), &cQtMidiManager::showApplyCancelChanged);
    watch(mMidi->faderLawModel(), &cMenuItemInterfaceModel::currentIndexChanged);

    mSyscall = std::make_unique<cSyscallThread>();
    mSyscall->Start();
    // A scene recall, a show recall and a refresh of the whole state each reload the edit state.
    const std::pair<UBYTE, UBYTE> reloads[] = {{DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL},
                                               {DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL},
                                               {DEST_REGISTRY, PARAM_BASE_NV_UPDATE}};
    // Raised before each use, so the rounds recall main channels 3, 4 and 5, each different from
    // the one before.
    UBYTE main = 2;
    for (const auto& [dest, param] : reloads) {
        SCOPED_TRACE(testing::Message() << "destination " << int(dest) << " parameter " << int(param));
        mMidi->setMainMidiChannel(5);
        mMidi->setDUVMidiChannels(0, 9);
        mMidi->faderLawModel()->setCurrentIndex(1);
        // The edits don't clash: main 5 puts the DAW on 6, and unit 0 is on 9. Apply is therefore
        // on offer, and its disappearance later is a result of the recall.
        ASSERT_TRUE(mMidi->showApplyCancel());
        // The recalled state holds another main channel and unit 3 on channel 11; unit 0 and the law as before.
        main = UBYTE(main + 1);
        SetMirror(main, 0, {kNone, kNone, kNone, 11});
        PostMessageToSystem(SystemFixture::ParamMessage(dest, param, 0, 0, 0));
        // qWaitFor keeps handling events while it waits, which the reload needs to reach this
        // thread; a plain sleep would hold it up.
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return mMidi->mainMidiChannel() == main && Duv() == std::vector<int>{kNone, kNone, kNone, 11} &&
                       mMidi->faderLawModel()->currentIndex() == 0;
            },
            kWaitMs));
        EXPECT_FALSE(mMidi->showApplyCancel());
        EXPECT_EQ(mMidi->dawControlMidiChannel(), main + 1);
    }
    EXPECT_EQ(offThread, 0) << "every change of the edit state happened on the GUI thread";
}

TEST_F(MidiManagerTest, DuvProgramsNameTheirMidiParameters)
{
    using Fx = cFXDriverHolder;
    // An index past a program's parameters gives an empty text, and so does a program such as
    // REVERB. The limit depends on the program: the tuner still has a name at 4, while the
    // four-voice table row DUV_HARMONISER4 has none at 2.
    const std::tuple<Fx::eUIFxType, int, const char*> cases[] = {
        {Fx::DUV_VOCAL_GRIDDER, 0, "Key"},   {Fx::DUV_VOCAL_GRIDDER, 3, "Time Tolerance"},
        {Fx::DUV_VOCAL_GRIDDER, 5, "Bypass"}, {Fx::DUV_VOCAL_TUNER, 2, "Retune"},
        {Fx::DUV_VOCAL_TUNER, 4, "Correction"}, {Fx::DUV_VOCAL_TUNER, 6, ""},
        {Fx::DUV_HARMONISER2, 1, "Scale"},    {Fx::DUV_HARMONISER4, 0, "Key"},
        {Fx::DUV_HARMONISER4, 2, ""},         {Fx::REVERB, 0, ""},
        {Fx::DUV_VOCAL_SHIFTER, 0, "Left Semitone"}, {Fx::DUV_VOCAL_SHIFTER, 5, "Bypass"},
        {Fx::DUV_VOCAL_SHIFTER, 6, ""},
    };
    for (const auto& [type, index, name] : cases)
        EXPECT_EQ(mMidi->duvMidiParameters(type, UBYTE(index)), QString::fromLatin1(name)) << type << " " << index;
}
