// The insert patch editor offline: the insert routing message its picks make, when apply is allowed,
// the FX-unit and stereo coupling of the menus, loading and cancelling, the texts, and the holder.
#include "InsertDriverFixture.h"

#include "AudioChannel.h"
#include "FXDefinitions.h"
#include "FXDriverHolder.h"
#include "InformProbe.h"
#include "InsertDriverHolder.h"
#include "InsertRecipient.h"
#include "LogCapture.h"
#include "QtInsertDriver.h"
#include "RoutingRecipient.h"
#include "SelectedAudioChannelDriverHolder.h"
#include "SelectionManager.h"
#include "SyscallThread.h"

#include <QSignalSpy>
#include <QTest>
#include <QThread>

#include <functional>
#include <memory>

namespace {


// Holds one insert editor at a time over the offline console. A test picks menu items, which stay
// local until apply; a tick then sends one insert message, the offline responder echoes it, and
// the editor reloads from the record. ApplyAndRead wraps that round trip and returns what arrived.
// Tests that start from existing routing write the record under the data lock, then build the
// editor or send a recall that makes it read again.
class InsertDriverTest : public InsertDriverFixture
{
protected:
    void TearDown() override
    {
        // A test may end without an editor. One that exists is destroyed under the data lock,
        // before the base fixture takes down the manager it was built on.
        if (mDriver) {
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        InsertDriverFixture::TearDown();
    }
    // Replaces the previous editor, so a reference from an earlier call dangles once this returns.
    // The constructor loads the menus from the record, so records have to be written before this
    // call if the first load is to show them.
    cQtInsertDriver& Make(UBYTE channel)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtInsertDriver>(mManager.get(), channel, nullptr);
        return *mDriver;
    }
    // Inputs 1 and 2 linked as one stereo input (console index 0).
    void LinkInputs1And2()
    {
        // Bit 0 links channels 0 and 1. Channel 2, which several tests edit as a mono input, is
        // unaffected.
        ReconfigureWithLayout([](sNVConfig& config) { SetBit(config.mInputStereo, 0); });
    }
    // Applies, runs the tick and answers the insert message the console received (via the offline echo).
    std::vector<int> ApplyAndRead(const std::function<void()>& action)
    {
        // Listening starts before the action, so the answer cannot slip by unseen. The probe is
        // narrowed to the insert routing parameter of the edited channel.
        InformProbe probe(DEST_INSERT, PARAM_INSERT_ROUTING, mDriver->Channel());
        action();
        mConsole->RunTicks();
        // The answer need not have arrived when the tick returns, so the wait keeps the event loop
        // running for up to kWaitMs.
        EXPECT_TRUE(QTest::qWaitFor([&] { return probe.Count() >= 1; }, kWaitMs));
        // On a timeout the result is an empty vector, which fails the caller's comparison without
        // calling front() on an empty list.
        return probe.Count() ? PayloadOf(probe.Messages().front()) : std::vector<int>{};
    }

    std::unique_ptr<cQtInsertDriver> mDriver;
};

TEST_F(InsertDriverTest, ApplySendsOneInsertRoutingMessageWithTheBypassRule)
{
    cQtInsertDriver& d = Make(2); // mono input 3
    EXPECT_TRUE(d.unassigned());
    EXPECT_EQ(d.currentReturn(), "Unassigned");

    struct sStep {
        const char* name;
        std::function<void()> action;
        std::vector<int> payload;
    };
    // In each payload, index 3 is the channel, 7 to 10 the left send, 11 to 14 the right send and
    // 15 to 18 the return, each as socket then type with the low byte first. Index 20 is the
    // in/out byte and 21 the level. Send socket 5 of type 26 therefore reads 5, 0, 26, 0. The
    // steps build on each other's picks.
    const sStep steps[] = {
        {"a new complete insert starts in",
         [&] {
             // The type is picked before the socket, because the list of sockets depends on the
             // type.
             Pick(d.sendLTypeModel(), ROUTING_SINK_LOCAL);
             Pick(d.sendLIndexModel(), 5);
             Pick(d.returnTypeModel(), ROUTING_SRC_ZLINE);
             Pick(d.returnIndexModel(), 7);
             Pick(d.insertLevelModel(), 1);
             d.apply();
         },
         {16, 16, 13, 2, 0, 0, 0, 5, 0, 26, 0, 0, 0, 0, 0, 7, 0, 2, 0, 0, 0, 1, 0}},
        {"an assigned insert keeps the console's in/out state",
         [&] {
             // Changes the record behind the editor's back. As the insert is assigned by now,
             // apply takes the in/out byte from here, and index 20 turns from 0 to 1.
             QMutexLocker lock(&mSystem->DataLock());
             Record(2).mInsert.mIn = true;
             // The lock is given up before the picks and the apply, which run without it as in the
             // other steps.
             lock.unlock();
             Pick(d.insertLevelModel(), 2);
             d.apply();
         },
         {16, 16, 13, 2, 0, 0, 0, 5, 0, 26, 0, 0, 0, 0, 0, 7, 0, 2, 0, 0, 1, 2, 0}},
        {"an incomplete insert is always sent out",
         [&] {
             // Clearing the return leaves the left send as it was. The payload keeps 5 and 26 but
             // has four zeros for the return, and the in/out byte is 1.
             Pick(d.returnTypeModel(), ROUTING_UNASSIGNED);
             d.apply();
         },
         {16, 16, 13, 2, 0, 0, 0, 5, 0, 26, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0}},
        {"unassign clears all three routes", [&] { d.unassign(); },
         {16, 16, 13, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 0}},
    };
    for (const sStep& step : steps)
        EXPECT_EQ(ApplyAndRead(step.action), step.payload) << step.name;
    EXPECT_TRUE(d.unassigned());
    // The echo of the last apply has been loaded, so menus and record agree again.
    EXPECT_FALSE(d.isDirty());
}

TEST_F(InsertDriverTest, TheAppliedStateBecomesTheRecordAndTheTexts)
{
    cQtInsertDriver& d = Make(2);
    // Both spies start before the first pick, so their counts cover the same span and can be
    // compared.
    QSignalSpy dirty(&d, &cQtInsertDriver::isDirtyChanged);
    QSignalSpy applyEnabled(&d, &cQtInsertDriver::applyEnabledChanged);
    Pick(d.sendLTypeModel(), ROUTING_SINK_LOCAL);
    Pick(d.sendLIndexModel(), 5);
    Pick(d.returnTypeModel(), ROUTING_SRC_LOCAL);
    Pick(d.returnIndexModel(), 3);
    EXPECT_TRUE(d.isDirty());
    EXPECT_GT(dirty.count(), 0);
    // Whether apply is allowed depends on the dirty state, so one signal has to accompany the
    // other or a bound button would go stale.
    EXPECT_EQ(applyEnabled.count(), dirty.count());
    // Returns after the echo was seen, so the record can be read below.
    ApplyAndRead([&] { d.apply(); });

    QMutexLocker lock(&mSystem->DataLock());
    // Route 1 of a record is the return and route 4 the left send. A packed route has the type in
    // the upper 16 bits and the socket in the lower: type 26 with socket 5 gives 0x001A0005.
    EXPECT_EQ(cInsertRecipient::PackRoute(Record(2).mSourceRoutes[1]), 0x00010003u) << "return {3, local}";
    EXPECT_EQ(cInsertRecipient::PackRoute(Record(2).mSourceRoutes[4]), 0x001A0005u) << "send L {5, local sink}";
    lock.unlock();
    EXPECT_FALSE(d.isDirty()) << "the console's answer loads what was applied";
    EXPECT_FALSE(d.unassigned());
    EXPECT_TRUE(d.bypassEnabled());
    EXPECT_FALSE(d.insertBroken());
    // Just the start of the text is compared, so the test does not depend on how the socket itself
    // is named.
    EXPECT_TRUE(d.currentReturn().startsWith("Local, Input ")) << d.currentReturn().toStdString();
    EXPECT_TRUE(d.currentLeftSend().startsWith("Local, Output ")) << d.currentLeftSend().toStdString();
    EXPECT_EQ(d.currentRightSend(), "Unassigned");

    // The same socket picked for input 1's return is used by input 3 now.
    cQtInsertDriver& other = Make(0);
    // From here on d is gone, replaced by the editor for channel 0. The text must therefore come
    // from the stored record of channel 2, shown counting from one as "Ip 3".
    Pick(other.returnTypeModel(), ROUTING_SRC_LOCAL);
    Pick(other.returnIndexModel(), 3);
    EXPECT_EQ(other.returnAssignment(), "Insert RTN for Ip 3");
    Pick(other.returnTypeModel(), ROUTING_SRC_ZLINE);
    Pick(other.returnIndexModel(), 100);
    EXPECT_EQ(other.returnAssignment(), "Unassigned");
}

TEST_F(InsertDriverTest, AssignmentTextsNameWhatAlreadyUsesThePickedSocket)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        sNVData& data = mSystem->GetNVData()->mData;
        // A sink table is indexed by output socket and holds the source feeding it: Z-line output
        // 2 is fed by the direct out of channel 4, shown as "Ip 5".
        data.mRoutingTables.mZline[2] = {4, ROUTING_INPUT_DIRECT_L, 0};
        data.mRoutingTables.mIOPort[7] = {2, ROUTING_INSERT_SEND_L, 0};
        data.mRoutingTables.mUSB[1] = {5, ROUTING_SRC_ZLINE, 0};
        // Mixer routes work the other way round: each entry is a consumer, and its value is the
        // source socket it listens to. Entry 4 is reported as talkback and entry 2 as the external
        // PAFL input.
        data.mMixerRoutes[4] = {9, ROUTING_SRC_USB, 0};
        data.mMixerRoutes[2] = {10, ROUTING_SRC_USB, 0};
        Record(8).mSourceRoutes[3] = {11, ROUTING_SRC_USB, 0};
    }
    cQtInsertDriver& d = Make(2);
    struct sCase {
        int type;
        int socket;
        const char* text;
    };
    // For a send, the question is what already feeds the picked output. USB output 3 was given no
    // source above, so it reads as unassigned.
    const sCase sends[] = {
        {ROUTING_SINK_ZLINE, 2, "Direct Out for Ip 5"},
        {ROUTING_SINK_IOPORT, 7, "Ip Insert Send, 3"},
        {ROUTING_SINK_USB, 1, "Tie Line Zline, 6"},
        {ROUTING_SINK_USB, 3, "Unassigned"},
    };
    for (const sCase& c : sends) {
        Pick(d.sendLTypeModel(), c.type);
        Pick(d.sendLIndexModel(), c.socket);
        EXPECT_EQ(d.leftSendAssignment(), c.text);
    }
    // For a return, the question is who already listens to the picked input. The sockets 9, 10 and
    // 11 match the routes written above, and 12 matches none.
    const sCase returns[] = {
        {ROUTING_SRC_USB, 9, "Talkback"},
        {ROUTING_SRC_USB, 10, "PAFL Ext-in"},
        {ROUTING_SRC_USB, 11, "Comp SC Source for Ip 9"},
        {ROUTING_SRC_USB, 12, "Unassigned"},
    };
    for (const sCase& c : returns) {
        Pick(d.returnTypeModel(), c.type);
        Pick(d.returnIndexModel(), c.socket);
        EXPECT_EQ(d.returnAssignment(), c.text);
    }
}

TEST_F(InsertDriverTest, ApplyIsEnabledOnlyForAWholeRouting)
{
    struct sCase {
        const char* name;
        bool stereo;
        // A type of 0 means that nothing is picked for that leg. The return needs no socket of its
        // own here, so just its type is listed.
        int sendL, sendLSocket, sendR, sendRSocket, ret;
        bool enabled;
    };
    // A mono insert needs a send and a return; a stereo one needs two different sends as well. The
    // FX unit is the exception, since it is complete with an empty right send.
    const sCase cases[] = {
        {"mono: send and return", false, ROUTING_SINK_LOCAL, 2, 0, 0, ROUTING_SRC_USB, true},
        {"mono: send without return", false, ROUTING_SINK_LOCAL, 2, 0, 0, 0, false},
        {"mono: return without send", false, 0, 0, 0, 0, ROUTING_SRC_USB, false},
        {"stereo: both sends and return", true, ROUTING_SINK_ZLINE, 4, ROUTING_SINK_ZLINE, 5, ROUTING_SRC_ZLINE, true},
        {"stereo: send R missing", true, ROUTING_SINK_ZLINE, 4, 0, 0, ROUTING_SRC_ZLINE, false},
        {"stereo: send R equals send L", true, ROUTING_SINK_ZLINE, 4, ROUTING_SINK_ZLINE, 4, ROUTING_SRC_ZLINE,
         false},
        {"stereo: a changed FX unit needs the return only", true, ROUTING_FX_INPUT_L, 9, 0, 0, ROUTING_FX_INSERT_L,
         true},
    };
    LinkInputs1And2();
    for (const sCase& c : cases) {
        // A new editor for each case starts from the record, which no case changes because nothing
        // is applied.
        cQtInsertDriver& d = Make(c.stereo ? 0 : 2);
        // Return first: an FX-unit return would otherwise pull the send L back.
        if (c.ret)
            Pick(d.returnTypeModel(), c.ret);
        Pick(d.sendLTypeModel(), c.sendL);
        // Without a type the socket list has nothing to pick, and Pick would fail on it.
        if (c.sendL)
            Pick(d.sendLIndexModel(), c.sendLSocket);
        if (c.sendR) {
            Pick(d.sendRTypeModel(), c.sendR);
            Pick(d.sendRIndexModel(), c.sendRSocket);
        } else {
            // On a stereo channel the left pick has filled in the right send by itself, so it has
            // to be cleared to make the case of a missing right send.
            Pick(d.sendRTypeModel(), 0);
        }
        // Shows that a disabled apply comes from the incomplete routing and not from a lack of
        // changes.
        EXPECT_TRUE(d.isDirty()) << c.name;
        EXPECT_EQ(d.applyEnabled(), c.enabled) << c.name;
    }
    cQtInsertDriver& clean = Make(2);
    // The opposite case: an editor without edits has nothing to apply.
    EXPECT_FALSE(clean.applyEnabled()) << "nothing picked";
}

TEST_F(InsertDriverTest, PicksCoupleTheFxUnitAndTheStereoSend)
{
    LinkInputs1And2();
    cQtInsertDriver& d = Make(0); // stereo input 1/2

    // A stereo send L pick takes the next socket of the same type for send R.
    Pick(d.sendLTypeModel(), ROUTING_SINK_USB);
    EXPECT_EQ(Value(d.sendRTypeModel()), ROUTING_SINK_USB);
    EXPECT_EQ(Value(d.sendLIndexModel()), 0);
    // The left send starts at socket 0, so the right one gets socket 1.
    EXPECT_EQ(Value(d.sendRIndexModel()), 1);

    // Return "FX Unit": send L "FX Unit", send R cleared, level "Digital"; both sides share the unit list.
    Pick(d.insertLevelModel(), 2);
    // The level was moved to 2 beforehand so that its reset can be seen. The spy starts before the
    // return pick and must count one change, although that pick alters several menus.
    QSignalSpy fxUnit(&d, &cQtInsertDriver::isFxUnitChanged);
    Pick(d.returnTypeModel(), ROUTING_FX_INSERT_L);
    EXPECT_EQ(Value(d.sendLTypeModel()), ROUTING_FX_INPUT_L);
    EXPECT_EQ(Value(d.sendRTypeModel()), 0);
    EXPECT_EQ(Value(d.insertLevelModel()), 0);
    EXPECT_TRUE(d.isFxUnit());
    EXPECT_EQ(fxUnit.count(), 1);
    // Both sides use the same model object, so a unit picked on one side cannot differ from the
    // unit on the other.
    EXPECT_EQ(d.sendLIndexModel(), d.returnIndexModel());
    EXPECT_EQ(d.returnIndexModel()->modelName(), "SendLFXUnitIndexModel");
    Pick(d.sendLIndexModel(), 9); // "DUV 2"
    EXPECT_EQ(d.returnIndexModel()->itemAtCurrentIndex()->buttonText(), "DUV 2");
    // Unit 9 appears twice, as send type 43 and as return type 24. The right send is zero although
    // the channel is stereo, and the in/out byte is 0 because the insert is new and complete.
    EXPECT_EQ(ApplyAndRead([&] { d.apply(); }),
              std::vector<int>({16, 16, 13, 0, 0, 0, 0, 9, 0, 43, 0, 0, 0, 0, 0, 9, 0, 24, 0, 0, 0, 0, 0}));

    // Leaving the FX unit on the send side clears the return.
    Pick(d.sendLTypeModel(), ROUTING_SINK_IOPORT);
    // A return from an FX unit makes no sense once the send goes elsewhere, so the pair is broken
    // up from whichever side leaves first.
    EXPECT_EQ(Value(d.returnTypeModel()), 0);
    EXPECT_FALSE(d.isFxUnit());
    // And on the return side, the send.
    Pick(d.sendLTypeModel(), ROUTING_FX_INPUT_L);
    // The coupling also works from the send side: picking the FX unit there sets the return type.
    EXPECT_EQ(Value(d.returnTypeModel()), ROUTING_FX_INSERT_L);
    Pick(d.returnTypeModel(), ROUTING_SRC_IOPORT);
    EXPECT_EQ(Value(d.sendLTypeModel()), 0);
}

TEST_F(InsertDriverTest, CancelAndInformsReloadTheMenusFromTheRecord)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        Record(5).mSourceRoutes[4] = sNVRouting{12, ROUTING_SINK_ZLINE, 0};
        Record(5).mSourceRoutes[1] = sNVRouting{3, ROUTING_SRC_IOPORT, 0};
        Record(5).mInsert.mValue = 2;
    }
    cQtInsertDriver& d = Make(5);
    // Reads the menus in a fixed order: left send type and socket, return type and socket, right
    // send type, level. The expected vectors below follow that order.
    auto menus = [&] {
        return std::vector<int>{Value(d.sendLTypeModel()), Value(d.sendLIndexModel()), Value(d.returnTypeModel()),
                                Value(d.returnIndexModel()), Value(d.sendRTypeModel()), Value(d.insertLevelModel())};
    };
    const std::vector<int> loaded{ROUTING_SINK_ZLINE, 12, ROUTING_SRC_IOPORT, 3, 0, 2};
    EXPECT_EQ(menus(), loaded);
    EXPECT_FALSE(d.isDirty());
    // Copies of the texts, to show after cancel that the picks did not leave the current routing
    // texts altered.
    const QString send = d.currentLeftSend();
    const QString ret = d.currentReturn();
    // The socket number is shown counting from one, so socket 3 reads as "Input 4".
    EXPECT_EQ(ret, "IO Port, Input 4");

    Pick(d.sendLTypeModel(), ROUTING_SINK_USB);
    Pick(d.returnIndexModel(), 0);
    Pick(d.insertLevelModel(), 0);
    // Fatal, because cancelling a clean editor would prove nothing.
    ASSERT_TRUE(d.isDirty());
    QSignalSpy dirty(&d, &cQtInsertDriver::isDirtyChanged);
    d.cancel();
    EXPECT_EQ(menus(), loaded);
    EXPECT_FALSE(d.isDirty());
    EXPECT_GE(dirty.count(), 1);
    EXPECT_EQ(d.currentLeftSend(), send);
    EXPECT_EQ(d.currentReturn(), ret);

    // A recall of a scene with another insert reloads, overwriting pending picks.
    Pick(d.insertLevelModel(), 1);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Writing the record leaves the menus as they are; the recall below is what makes the
        // editor read it.
        Record(5).mSourceRoutes[4] = sNVRouting{0, 0, 0};
        Record(5).mSourceRoutes[1] = sNVRouting{0, 0, 0};
        Record(5).mInsert.mValue = 0;
    }
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    // The reload may come after SendFromConsole has returned, so the test waits for its effect.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.unassigned(); }, kWaitMs));
    // Value gives -1 where a menu has no current item, as in the socket lists of an unassigned
    // type.
    EXPECT_EQ(menus(), std::vector<int>({0, -1, 0, -1, 0, 0}));
    EXPECT_EQ(d.currentLeftSend(), "Unassigned");
}

TEST_F(InsertDriverTest, AnInformOnTheSystemCallThreadReloadsTheMenusOnTheGuiThread)
{
    // Built before the record is changed, so the new send can reach the menus just through the
    // recall.
    cQtInsertDriver& d = Make(5);
    {
        QMutexLocker lock(&mSystem->DataLock());
        Record(5).mSourceRoutes[4] = sNVRouting{12, ROUTING_SINK_ZLINE, 0};
    }
    QThread* loadedOn = nullptr;
    // A direct connection runs the lambda on the thread that emits, so it records where the load
    // took place. With the default connection type the call would be queued to the editor's own
    // thread and the check would pass whatever thread emitted.
    QObject::connect(&d, &cQtInsertDriver::currentLeftSendChanged, &d,
                     [&] { loadedOn = QThread::currentThread(); }, Qt::DirectConnection);
    auto syscall = std::make_unique<cSyscallThread>();
    syscall->Start();
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    // Waiting runs this thread's event loop, which a load handed over from the other thread needs
    // in order to be carried out.
    EXPECT_TRUE(QTest::qWaitFor([&] { return Value(d.sendLTypeModel()) == ROUTING_SINK_ZLINE; }, kWaitMs));
    EXPECT_EQ(Value(d.sendLIndexModel()), 12);
    EXPECT_EQ(loadedOn, QThread::currentThread());
    // The thread is ended here, ahead of the teardown of the editor and the system it works with.
    syscall.reset();
}

TEST_F(InsertDriverTest, AnInvalidTypeOrLevelInTheRecordLoadsAsUnassignedAndIsLogged)
{
    struct sCase {
        unsigned route;
        sNVRouting value;
        UBYTE level;
        const char* log;
    };
    // The types are real ones in the wrong place: 26 is a sink in the return route, 1 a source in
    // the left send, and 43 an FX input in the right send. The last case has empty routes and a
    // level beyond the menu.
    const sCase cases[] = {
        {1, {4, ROUTING_SINK_LOCAL, 0}, 0, "UpdateReturnSourceInternal - Invalid Type: 26"},
        {4, {4, ROUTING_SRC_LOCAL, 0}, 0, "UpdateSendLSinkInternal - Invalid Type: 1"},
        {5, {4, ROUTING_FX_INPUT_L, 0}, 0, "UpdateSendRSinkInternal - Invalid Type: 43"},
        {1, {0, 0, 0}, 7, "UpdateInsertLevelInternal - Invalid Level: 7"},
    };
    for (const sCase& c : cases) {
        {
            QMutexLocker lock(&mSystem->DataLock());
            // Copying an untouched channel wipes what the previous case wrote, so just one field
            // is invalid at a time.
            Record(6) = Record(7);
            Record(6).mSourceRoutes[c.route] = c.value;
            Record(6).mInsert.mValue = c.level;
        }
        // Capturing starts before the editor is built, because the constructor does the load that
        // logs.
        LogCapture log;
        cQtInsertDriver& d = Make(6);
        EXPECT_EQ(log.Count(c.log), 1) << c.log << "\n" << log.Texts().join('\n').toStdString();
        EXPECT_EQ(d.returnTypeModel()->currentIndex(), 0) << c.log;
        EXPECT_EQ(d.sendLTypeModel()->currentIndex(), 0) << c.log;
        EXPECT_EQ(d.sendRTypeModel()->currentIndex(), 0) << c.log;
        EXPECT_EQ(d.insertLevelModel()->currentIndex(), 0) << c.log;
    }
}

TEST_F(InsertDriverTest, TheSelectedChannelHolderBindsTheInsertBlock)
{
    cSelectedAudioChannelDriverHolder* holder = mManager->selected()->channelDrivers();
    ASSERT_NE(holder, nullptr);
    cInsertDriverHolder* insert = holder->insertDriverHolder();
    ASSERT_NE(insert, nullptr);
    cQtInsertDriver* driver = insert->insertDriver();
    ASSERT_NE(driver, nullptr);
    ASSERT_NE(insert->insertInDriver(), nullptr);
    EXPECT_EQ(driver->Channel(), 104) << "main LR is selected at start";

    QSignalSpy holderChanged(holder, &cSelectedAudioChannelDriverHolder::insertDriverHolderChanged);
    QSignalSpy inChanged(insert, &cInsertDriverHolder::insertInDriverChanged);
    // Row 3 of the input list is channel 3, as the check of the driver's channel below confirms.
    cChannel* input4 = mManager->inputChannels()->at(3);
    mManager->selected()->setChannelWithStrip(input4, false);
    EXPECT_EQ(holder->insertDriverHolder(), insert);
    // Selecting another channel keeps the same holder and driver objects, so pointers already
    // handed out stay valid and no change signal is due. Just the driver's channel moves from 104
    // to 3.
    EXPECT_EQ(insert->insertDriver(), driver) << "re-targeted in place";
    EXPECT_EQ(driver->Channel(), 3);
    EXPECT_EQ(holderChanged.count(), 0);
    EXPECT_EQ(inChanged.count(), 0);
}

TEST_F(InsertDriverTest, ASendLPickOnAChannelWithoutAStripIsRefused)
{
    cQtInsertDriver& d = Make(50); // no strip there
    LogCapture log;
    Pick(d.sendLTypeModel(), ROUTING_SINK_LOCAL);
    EXPECT_EQ(log.Count("cQtInsertDriver::SendLTypeChangedSlot() - INVALID CHANNEL:50"), 1);
    // The refusal comes before a socket list is chosen, so the menu of sockets stays on the empty
    // model.
    EXPECT_EQ(d.sendLIndexModel()->modelName(), "EmptyModel");
}

} // namespace

TEST_F(InsertDriverTest, AnInsertedFxUnitShowsTheFxTypeOfItsProgramAndFollowsALibraryRecall)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        Record(5).mSourceRoutes[4] = sNVRouting{2, ROUTING_FX_INPUT_L, 0};
        Record(5).mSourceRoutes[1] = sNVRouting{2, ROUTING_FX_INSERT_L, 0};
        // The record holds a program type, which the editor turns into an FX type: 7 shows as
        // chorus, and 12, used further down, as phaser. Unit 3 differs from unit 2 so that a
        // mix-up would be noticed.
        mSystem->GetNVData()->mData.mFXUnits[2].mProgType = 7;
        mSystem->GetNVData()->mData.mFXUnits[3].mProgType = 12;
    }
    cQtInsertDriver& d = Make(5);
    ASSERT_TRUE(d.isFxUnit());
    EXPECT_EQ(d.insertedFxUnitType(), cFXDriverHolder::CHORUS);

    // A recall into another unit changes nothing; into the picked one, the type follows its new program.
    QSignalSpy changed(&d, &cQtInsertDriver::insertedFxUnitTypeChanged);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Unit 2 already holds the phaser program when unit 3 is recalled. An editor that reacted
        // to any recall would show it too early.
        mSystem->GetNVData()->mData.mFXUnits[2].mProgType = 12;
        mSystem->GetNVData()->mData.mFXUnits[3].mProgType = 7;
    }
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 3, 0, 0);
    EXPECT_EQ(d.insertedFxUnitType(), cFXDriverHolder::CHORUS);
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 2, 0, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.insertedFxUnitType() == cFXDriverHolder::PHASER; }, kWaitMs));
    // The recall into unit 3 must not have emitted, so the one signal belongs to unit 2.
    EXPECT_EQ(changed.count(), 1);

    // An empty rack, and a send that is no FX unit, read as none.
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->GetNVData()->mData.mFXUnits[2].mProgType = MVFX_PROG_EMPTY_RACK;
    }
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 2, 0, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.insertedFxUnitType() == cFXDriverHolder::NONE; }, kWaitMs));
    Pick(d.sendLTypeModel(), ROUTING_SINK_USB);
    EXPECT_FALSE(d.isFxUnit());
    // The send is now a USB output, so a recall into the unit it used before has to leave the type
    // at none.
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 2, 0, 0);
    EXPECT_EQ(d.insertedFxUnitType(), cFXDriverHolder::NONE);
}
