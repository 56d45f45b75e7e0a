// The connection state machine on a real QStateMachine: every transition of its table (and the signals
// each state ignores), the offline session and console sessions end to end on the real threads against
// the test console, failed connects and handshakes, and the retries of a connection made while the last
// one is still held.
#include "BoxInfo.h"
#include "ConnectionFixture.h"
#include "LogCapture.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "QtCMNet2DiscoveryInterface.h"
#include "QtCMNet2DiscoveryObject.h"
#include "QtCMNet2OfflineDiscoveryObject.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QSignalSpy>

#include <functional>
#include <string>

namespace {

using Machine = cConnectionInterfaceStateMachine;
using Step = void (Machine::*)();

// How a row reaches its starting state from Disconnected, with the status offline throughout (no
// socket is opened and the offline object is never ticked).
enum class eFrom { Disconnected, Connecting, Connected, OTAMode, IgnoreDisconnect, QuickConnecting };

// Gives the signals to emit, in order, to bring a machine from Disconnected to the wanted state.
// OTAMode and IgnoreDisconnect are reached by way of Connecting and Connected, so each takes three
// steps, while QuickConnecting takes one. TransitionTable depends on every step here, so a broken
// early transition also fails the rows that start further along.
std::vector<Step> PathTo(eFrom from)
{
    switch (from) {
    case eFrom::Disconnected:
        return {};
    case eFrom::Connecting:
        return {&Machine::StartConnectToUnitSignal};
    case eFrom::Connected:
        return {&Machine::StartConnectToUnitSignal, &Machine::DataSyncCompleteSignal};
    case eFrom::OTAMode:
        return {&Machine::StartConnectToUnitSignal, &Machine::DataSyncCompleteSignal, &Machine::EnableOTAModeSignal};
    case eFrom::IgnoreDisconnect:
        return {&Machine::StartConnectToUnitSignal, &Machine::DataSyncCompleteSignal, &Machine::StartSyncFromVelloq};
    case eFrom::QuickConnecting:
        return {&Machine::StartQuickConnect};
    }
    // Every enumerator has returned by now, so only a value outside the enum gets here. It yields
    // an empty path, which leaves the machine in Disconnected.
    return {};
}

// One case of the transition table: where the machine starts, which signal it gets, and where it
// must be afterwards. The end is given twice, as a path and as a number, because the two are read
// from different places: ActivePath() and currentState().
struct TransitionRow {
    const char* name;
    eFrom from;
    bool online; // the status's offline flag is cleared just before the signal
    Step signal;
    // Compared with ActivePath(), which writes a nested state as outer and inner name joined by a
    // slash, such as "Connecting/SyncingData".
    const char* to;
    // Compared with currentState() as an int. No row ends in 3, the clean-up state, because the
    // machine passes through it on the way to 0.
    int state;
};

} // namespace

// The tests obtain a status in one of two ways. MakeStatus gives a status with no manager, for
// tests that drive the machine by hand. MakeManager and Normal() give the manager's own status,
// for sessions that run on the real threads. Both kinds use the same mNet, so a connection left
// held by one attempt gets in the way of the next.
class ConnectionStateMachineTest : public ConnectionFixture
{
protected:
    // A status of its own per row, without a manager.
    std::unique_ptr<cConnectionStatus> MakeStatus(bool editor = false)
    {
        // Waits until the machine runs, because a request made earlier is put off until then and a
        // check straight after the signal would still see the old state. The check is an EXPECT
        // because a gtest ASSERT cannot be used in a function that returns a value.
        auto status = std::make_unique<cConnectionStatus>(nullptr, mNet, editor);
        EXPECT_TRUE(WaitRunning(status.get()));
        return status;
    }

    // The connection still held when the new attempt starts: its release comes a moment later.
    bool HoldConnection()
    {
        // The spy has to exist before StartConnection, or an early report would be missed. The
        // conditions are evaluated left to right, so last() is read only once wait() has seen a
        // signal. The result is true only if the socket really connected, not merely if the
        // attempt was started.
        QSignalSpy connected(mNet, &cNetworkConnection::SocketConnected);
        return mNet->StartConnection("127.0.0.1") && connected.wait(kWaitMs) && connected.last().at(0).toBool();
    }
};

// Takes the rows one by one, each with a status of its own, so nothing carries over from one row
// to the next. The end state is read straight after the signal with no event loop pass between, so
// the transitions have to be complete when the emit returns.
TEST_F(ConnectionStateMachineTest, TransitionTable)
{
    // A row for an ignored signal names its starting state again as the end. Some rows differ only
    // in the online flag: UnitDisconnected in Connected leads to Disconnected (0) when online and
    // leaves Connected (2) when offline. A new transition needs its row here, and a new ignored
    // signal does too.
    const TransitionRow rows[] = {
        {"start", eFrom::Disconnected, false, &Machine::StartConnectToUnitSignal, "Connecting/SyncingData", 1},
        {"quick start", eFrom::Disconnected, false, &Machine::StartQuickConnect, "QuickConnecting/SyncingData", 5},
        {"disconnected ignores sync", eFrom::Disconnected, false, &Machine::DataSyncCompleteSignal, "Disconnected", 0},
        {"disconnected ignores a drop", eFrom::Disconnected, true, &Machine::UnitDisconnected, "Disconnected", 0},

        {"attempt failed", eFrom::Connecting, false, &Machine::ConnectionAttemptFailedSignal, "Disconnected", 0},
        {"cancelled", eFrom::Connecting, false, &Machine::UserCancelledConnectionAttemptSignal, "Disconnected", 0},
        {"lost comms while connecting", eFrom::Connecting, false, &Machine::UnitLostCommsSignal, "Disconnected", 0},
        {"firmware update offered", eFrom::Connecting, false, &Machine::EnableOTAModeSignal, "OTAMode", 6},
        {"dropped while connecting", eFrom::Connecting, true, &Machine::UnitDisconnected, "Disconnected", 0},
        {"offline ignores a drop", eFrom::Connecting, false, &Machine::UnitDisconnected, "Connecting/SyncingData", 1},
        {"synced", eFrom::Connecting, false, &Machine::DataSyncCompleteSignal, "Connected", 2},
        {"connecting ignores a logout", eFrom::Connecting, false, &Machine::UserDisconnectedSignal,
         "Connecting/SyncingData", 1},

        {"update failed", eFrom::OTAMode, false, &Machine::ConnectionAttemptFailedSignal, "Disconnected", 0},
        {"update cancelled", eFrom::OTAMode, false, &Machine::UserCancelledConnectionAttemptSignal, "Disconnected", 0},
        {"lost comms updating", eFrom::OTAMode, false, &Machine::UnitLostCommsSignal, "Disconnected", 0},
        {"logout updating", eFrom::OTAMode, false, &Machine::UserDisconnectedSignal, "Disconnected", 0},
        {"dropped updating, even offline", eFrom::OTAMode, false, &Machine::UnitDisconnected, "Disconnected", 0},
        {"updating ignores a quick connect", eFrom::OTAMode, false, &Machine::StartQuickConnect, "OTAMode", 6},

        {"logout", eFrom::Connected, false, &Machine::UserDisconnectedSignal, "Disconnected", 0},
        {"quick reconnect", eFrom::Connected, false, &Machine::StartQuickConnect, "QuickConnecting/SyncingData", 5},
        {"update from connected", eFrom::Connected, false, &Machine::EnableOTAModeSignal, "OTAMode", 6},
        {"sync from the app", eFrom::Connected, false, &Machine::StartSyncFromVelloq, "IgnoreDisconnect", 4},
        {"to the editor", eFrom::Connected, false, &Machine::EndSyncAndGoToEditor, "Connecting/SyncingData", 1},
        {"lost comms online", eFrom::Connected, true, &Machine::UnitLostCommsSignal, "Disconnected", 0},
        {"lost comms offline", eFrom::Connected, false, &Machine::UnitLostCommsSignal, "Connected", 2},
        {"dropped online", eFrom::Connected, true, &Machine::UnitDisconnected, "Disconnected", 0},
        {"dropped offline", eFrom::Connected, false, &Machine::UnitDisconnected, "Connected", 2},
        {"connected ignores a cancel", eFrom::Connected, false, &Machine::UserCancelledConnectionAttemptSignal,
         "Connected", 2},

        {"quick attempt failed", eFrom::QuickConnecting, false, &Machine::ConnectionAttemptFailedSignal, "Disconnected",
         0},
        {"quick synced", eFrom::QuickConnecting, false, &Machine::DataSyncCompleteSignal, "Connected", 2},
        {"quick ignores a cancel", eFrom::QuickConnecting, false, &Machine::UserCancelledConnectionAttemptSignal,
         "QuickConnecting/SyncingData", 5},
        {"quick ignores a drop", eFrom::QuickConnecting, true, &Machine::UnitDisconnected,
         "QuickConnecting/SyncingData", 5},
        {"quick ignores lost comms", eFrom::QuickConnecting, true, &Machine::UnitLostCommsSignal,
         "QuickConnecting/SyncingData", 5},
        {"quick ignores a logout", eFrom::QuickConnecting, false, &Machine::UserDisconnectedSignal,
         "QuickConnecting/SyncingData", 5},

        {"logout while syncing", eFrom::IgnoreDisconnect, false, &Machine::UserDisconnectedSignal, "Disconnected", 0},
        {"sync failed", eFrom::IgnoreDisconnect, false, &Machine::ConnectionAttemptFailedSignal, "Disconnected", 0},
        {"back to the console", eFrom::IgnoreDisconnect, false, &Machine::StartQuickConnect,
         "QuickConnecting/SyncingData", 5},
        {"back to the editor", eFrom::IgnoreDisconnect, false, &Machine::EndSyncAndGoToEditor,
         "Connecting/SyncingData", 1},
        {"syncing ignores a drop", eFrom::IgnoreDisconnect, true, &Machine::UnitDisconnected, "IgnoreDisconnect", 4},
        {"syncing ignores lost comms", eFrom::IgnoreDisconnect, true, &Machine::UnitLostCommsSignal,
         "IgnoreDisconnect", 4},
    };
    for (const TransitionRow& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<cConnectionStatus> status = MakeStatus();
        Machine* machine = status->StateMachine();
        // The emit macro expands to nothing, so the statement is a plain call through a member
        // pointer. The parentheses around machine->*step are needed because the call operator
        // binds tighter than ->*.
        for (Step step : PathTo(row.from))
            emit(machine->*step)();
        if (row.online) {
            status->setIsOffline(false);
        }
        // For "dropped online" the path has emitted StartConnectToUnitSignal and
        // DataSyncCompleteSignal, the flag has then been cleared, and this emits UnitDisconnected.
        // The expected result is "Disconnected" and 0.
        emit(machine->*(row.signal))();
        EXPECT_EQ(ActivePath(status.get()).toStdString(), row.to);
        EXPECT_EQ(int(status->currentState()), row.state);
        // Rows that start in Disconnected are left out because they never pass the clean-up. The
        // row "disconnected ignores a drop" has just cleared the offline flag and stays that way,
        // so the check would fail for it.
        if (row.state == 0 && row.from != eFrom::Disconnected) { // every way back passes the clean-up, which leaves the status offline
            EXPECT_TRUE(status->isOffline());
        }
    }
}

// Covers both kinds of request, a normal and a quick connect, emitted while the machine has been
// created but is not yet running. The request must be kept and logged, and must take effect once
// the machine starts.
TEST_F(ConnectionStateMachineTest, ARequestMadeBeforeTheMachineRunsIsCarriedOutOnceItRuns)
{
    const Step requests[] = {&Machine::StartConnectToUnitSignal, &Machine::StartQuickConnect};
    const int reached[] = {Machine::ConnectingState, Machine::QuickConnectingState};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // Built directly and not with MakeStatus, which would wait until the machine runs and so
        // remove the situation under test. The ASSERT below confirms that the machine is still
        // idle.
        auto status = std::make_unique<cConnectionStatus>(nullptr, mNet, false);
        ASSERT_FALSE(status->StateMachine()->isRunning());
        // The trail and the log are attached before the request, so that neither the first state
        // entered nor the message can slip past them.
        StateTrail trail(status.get());
        LogCapture log;
        emit(status->StateMachine()->*requests[i])();
        ASSERT_TRUE(WaitRunning(status.get()));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !trail.mStates.empty(); }, kWaitMs));
        // Only the first state entered is compared, so it does not matter whether the machine has
        // already moved on by the time the wait returns.
        EXPECT_EQ(trail.mStates.front(), reached[i]);
        EXPECT_TRUE(log.Contains("Connection request before the state machine runs: carried out once it runs"));
    }
}

// With no handshake step waiting there is no step text to report, so the general text is expected.
// LostCommsDuringTheHandshakeEndsTheAttemptWithTheWaitingStepsText covers the other case, where
// the step that is waiting supplies the reason.
TEST_F(ConnectionStateMachineTest, LostCommsBeforeTheHandshakeEndsTheAttemptWithAReason)
{
    std::unique_ptr<cConnectionStatus> status = MakeStatus();
    Machine* machine = status->StateMachine();
    emit machine->StartConnectToUnitSignal(); // offline: the offline object waits for no console step
    emit machine->UnitLostCommsSignal();
    EXPECT_EQ(ActivePath(status.get()), "Disconnected");
    EXPECT_EQ(status->connectionFailureReason(), "Lost communication with the console");
}

// Calls SocketConnected by hand in states where no attempt is open: with true in Disconnected, and
// with both values in Connected. Neither report may move the machine or leave a failure reason
// behind.
TEST_F(ConnectionStateMachineTest, SocketReportsCountOnlyWhileConnecting)
{
    std::unique_ptr<cConnectionStatus> status = MakeStatus();
    Machine* machine = status->StateMachine();
    StateTrail trail(status.get());

    machine->SocketConnected(true); // Disconnected
    EXPECT_EQ(ActivePath(status.get()), "Disconnected");
    emit machine->StartConnectToUnitSignal();
    emit machine->DataSyncCompleteSignal();
    machine->SocketConnected(true); // Connected
    machine->SocketConnected(false);
    EXPECT_EQ(ActivePath(status.get()), "Connected");
    EXPECT_TRUE(status->connectionFailureReason().isEmpty());
    // The trail shows more than the active path does: a machine that left Connected and came back
    // would end in the same path but with extra entries here.
    EXPECT_EQ(trail.mStates, (std::vector<int>{1, 2}));
}

// The state's entry handler is run twice without leaving the state. The second run must not
// replace the discovery object, as pointers to the first one may still be in use.
TEST_F(ConnectionStateMachineTest, ASecondDiscoveryStartIsLoggedAndKeepsTheFirstObject)
{
    std::unique_ptr<cConnectionStatus> status = MakeStatus();
    Machine* machine = status->StateMachine();
    emit machine->StartConnectToUnitSignal();
    ASSERT_EQ(ActivePath(status.get()), "Connecting/SyncingData");
    cQtCMNet2DiscoveryInterface* first = machine->DiscoveryObject();
    ASSERT_NE(dynamic_cast<cQtCMNet2OfflineDiscoveryObject*>(first), nullptr);

    LogCapture log;
    // Calls the entry handler by name. With the default connection type a call on the object's own
    // thread runs at once, so the log can be read on the next line. The 1 in the message is the
    // state number of Connecting.
    QMetaObject::invokeMethod(machine, "Connecting_SyncingDataStateEntered");
    EXPECT_EQ(log.Texts(), QStringList{"Discovery object already exists mCurrentState:1"});
    EXPECT_EQ(machine->DiscoveryObject(), first);

    emit machine->DataSyncCompleteSignal();
    EXPECT_EQ(machine->DiscoveryObject(), nullptr) << "deleted on entering Connected";
}

// Runs in two halves on one session. While the status is offline, the network's drop and
// lost-comms signals must change nothing. After the offline flag is cleared, the same drop must
// take the machine through the clean-up.
TEST_F(ConnectionStateMachineTest, OfflineSessionOnTheRealThreadsAndADropThatOnlyCountsOnline)
{
    // The box id and a default scene registered for that same id are both needed before the
    // session starts. With no scene to load, the attempt fails, as the next test shows.
    mSettings->setOfflineBoxID(BOXID_DESK_C1);
    RegisterDefaultScene(BOXID_DESK_C1);
    MakeManager();
    StateTrail trail(Normal());
    QSignalSpy proceed(Normal(), &cConnectionStatus::connectionProcceedSignal);
    QSignalSpy offlineConnected(mManager.get(), &cConnectionManager::offlineModeConnectedSignal);
    QSignalSpy editor(Normal(), &cConnectionStatus::startingEditorSignal);
    StartThreads();
    // Taken before the session so that the later comparison shows that it opened no connection,
    // whatever the count was to begin with.
    const int connectionsBefore = mNet->GetNumberOfConnections();

    Normal()->connectToDemoUnit();
    EXPECT_EQ(editor.count(), 1);
    EXPECT_EQ(ActivePath(Normal()), "Connecting/SyncingData") << "no socket: synced at once";
    EXPECT_NE(dynamic_cast<cQtCMNet2OfflineDiscoveryObject*>(Normal()->StateMachine()->DiscoveryObject()), nullptr);
    ASSERT_TRUE(WaitForState(Normal(), Machine::ConnectedState));
    EXPECT_EQ(trail.mStates, (std::vector<int>{1, 2}));
    EXPECT_EQ(proceed.count(), 1);
    EXPECT_EQ(offlineConnected.count(), 1);
    EXPECT_EQ(Normal()->StateMachine()->DiscoveryObject(), nullptr);
    EXPECT_EQ(mNet->GetNumberOfConnections(), connectionsBefore);
    EXPECT_TRUE(mSettings->lastSessionWasOffline()->value());
    {
        // The real threads are running and work on the same system, so its data is read only under
        // the data lock. The scope ends before the signals below, so the lock is not held while
        // they are handled.
        QMutexLocker lock(&mSystem->DataLock());
        EXPECT_EQ(mSystem->GetBoxInfo()->GetBoxID(), BOXID_DESK_C1);
        EXPECT_TRUE(mSystem->GetLocalResponder());
    }

    // Offline, the console signals change nothing.
    emit mNet->ConnectionDisconnected(QStringLiteral("127.0.0.1"), true, 1);
    emit mNet->LostCommsSignal();
    // The wait is for a fixed time because nothing is expected to happen, so there is no condition
    // to wait for.
    QTest::qWait(50); // the drop arrives queued
    EXPECT_EQ(ActivePath(Normal()), "Connected");

    // The same drop on a connection that has gone online cleans up.
    Normal()->setIsOffline(false);
    emit mNet->ConnectionDisconnected(QStringLiteral("127.0.0.1"), true, 1);
    ASSERT_TRUE(WaitForState(Normal(), Machine::DisconnectedState));
    // The trail has run since before the connect, so it also shows that the offline signals
    // entered no state: after 1 and 2 come only the clean-up (3) and Disconnected (0) of the
    // online drop.
    EXPECT_EQ(trail.mStates, (std::vector<int>{1, 2, 3, 0}));
    EXPECT_TRUE(Normal()->isOffline());
}

// The failure arises inside the session and not at the start, so it has to travel back to the
// machine and end the attempt there. The threads must therefore be running.
TEST_F(ConnectionStateMachineTest, AnOfflineSessionThatCannotLoadAShowFailsWithItsText)
{
    mSettings->setOfflineBoxID(BOXID_DESK_C2); // no default scene registered, none current
    MakeManager();
    StartThreads();
    Normal()->connectToDemoUnit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Normal()->connectionFailureReason().isEmpty(); }, kWaitMs));
    EXPECT_EQ(Normal()->connectionFailureReason(),
              "The offline session could not load a show for this console model");
    // Waited for separately, because the reason may already be set while the machine is still on
    // its way to Disconnected.
    EXPECT_TRUE(WaitForState(Normal(), Machine::DisconnectedState));
}

// One manager and one set of threads serve all the rows in turn. Each row must therefore leave the
// machine as the next one needs it: Disconnected, offline, with no discovery object and no open
// connection. The checks at the end of the loop confirm this.
TEST_F(ConnectionStateMachineTest, ConsoleSessionsOnTheRealThreads)
{
    struct Row {
        const char* name;
        ConsoleIdentity console;
        Machine::eCurrentState ends;
        const char* reason;
    };
    // A default ConsoleIdentity is a console that connects, as the first row shows. Each variant
    // changes just the fields that should alter the outcome.
    ConsoleIdentity busy;
    busy.mBusy = 1;
    ConsoleIdentity unknownModel;
    unknownModel.mBoxID = BOXID_DESK_B1;
    // 2.1.0: a firmware update is offered where an image for the model is there (":/KX1PFW" here, for
    // box 11 only); without one the versions simply do not match.
    ConsoleIdentity newerFirmware;
    newerFirmware.mBoxID = BOXID_DESK_C1;
    newerFirmware.mFeature = 1;
    // Has the same feature number as newerFirmware but keeps the default box id. The difference
    // between an offered update and a refusal therefore comes from the model.
    ConsoleIdentity newerWithoutImage;
    newerWithoutImage.mFeature = 1;
    const Row rows[] = {
        {"a console session", {}, Machine::ConnectedState, ""},
        {"a busy console", busy, Machine::DisconnectedState, "The unit is currently busy and cannot accept connections"},
        {"an unknown model", unknownModel, Machine::DisconnectedState, "Unknown unit ID"},
        {"a console to update", newerFirmware, Machine::OTAModeState, ""},
        {"a newer console without an image for it", newerWithoutImage, Machine::DisconnectedState,
         "This app version does not match the KX firmware you are running"},
    };
    MakeManager();
    StartThreads();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_TRUE(StartConsole(HandshakeReplies(row.console)));
        // The trail and the spies are made anew for each row, after the last session has fully
        // ended, so that their counts and states belong to this row alone. They must be in place
        // before the connect call.
        StateTrail trail(Normal());
        QSignalSpy proceed(Normal(), &cConnectionStatus::connectionProcceedSignal);
        QSignalSpy dropped(Normal()->StateMachine(), &Machine::UnitDisconnected);

        Normal()->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), false);
        EXPECT_FALSE(Normal()->isOffline());
        EXPECT_EQ(mSettings->lastConnectedHost()->value(), "127.0.0.1");
        EXPECT_FALSE(mSettings->lastSessionWasOffline()->value());
        // Waits until the last recorded state is something other than Connecting (1). The test for
        // an empty trail comes first because back() on an empty vector is undefined. The 30000 ms
        // are only an upper limit: the wait returns as soon as the condition holds.
        EXPECT_TRUE(QTest::qWaitFor([&] { return !trail.mStates.empty() && trail.mStates.back() != 1; }, 30000))
            << "stopped in " << ActivePath(Normal()).toStdString();
        EXPECT_EQ(Normal()->currentState(), row.ends);
        EXPECT_EQ(Normal()->connectionFailureReason().toStdString(), row.reason);
        EXPECT_EQ(proceed.count(), row.ends == Machine::ConnectedState ? 1 : 0);

        if (row.ends == Machine::ConnectedState) {
            EXPECT_EQ(trail.mStates, (std::vector<int>{1, 2}));
            // The console goes away: the drop arrives queued and the machine cleans up.
            mFake->CloseSession();
            // From Connected the row ends the session from the console's side, and the machine has
            // to notice it through the queued drop. Hence the wait, unlike in the OTAMode branch.
            ASSERT_TRUE(WaitForState(Normal(), Machine::DisconnectedState));
            EXPECT_EQ(trail.mStates, (std::vector<int>{1, 2, 3, 0}));
        } else if (row.ends == Machine::OTAModeState) {
            EXPECT_EQ(trail.mStates, (std::vector<int>{1, 6}));
            // OTAMode does not end by itself, so the row logs out. The transition is done when the
            // call returns, so the state is checked without waiting.
            Normal()->disconnectFromHost();
            EXPECT_EQ(Normal()->currentState(), Machine::DisconnectedState);
        } else {
            EXPECT_EQ(trail.mStates, (std::vector<int>{1, 3, 0}));
        }
        EXPECT_TRUE(Normal()->isOffline());
        EXPECT_EQ(Normal()->StateMachine()->DiscoveryObject(), nullptr);
        // The next session starts only after this one's drop has reached the machine.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !dropped.isEmpty(); }, kWaitMs)) << "the connection is released";
        // The late drop found the machine already in Disconnected, where it is ignored. The state
        // is checked once more to show that the drop did not set it moving again.
        EXPECT_EQ(mNet->GetNumberOfConnections(), 0);
        EXPECT_EQ(Normal()->currentState(), Machine::DisconnectedState);
    }
}

// The console answers normally until its state image, which carries a damaged sentinel. The
// attempt must fail with the reader's own text, and the live record must stay as it was.
TEST_F(ConnectionStateMachineTest, ARefusedConsoleStateFailsTheAttemptAndKeepsTheLiveRecord)
{
    QByteArray image = ConsoleStateImage();
    // XOR with 0xFF flips every bit of the byte, so the result differs from the original whatever
    // that was; 0x00 becomes 0xFF, for example. One wrong byte is enough to spoil this sentinel.
    image[qsizetype(NVImage::SentinelOffset(7))] = char(image[qsizetype(NVImage::SentinelOffset(7))] ^ 0xFF);
    QHash<quint32, QByteArray> replies = HandshakeReplies();
    // Only the answer to this one request is replaced, so the handshake gets as far as the state
    // image before anything goes wrong.
    replies[ConsoleRequest::Long(3)] = LongFrame(4, image);
    MakeManager();
    StartThreads();
    ASSERT_TRUE(StartConsole(replies));
    // Reads the name under the data lock and returns a copy of its bytes, so the value kept from
    // before the session cannot change along with the live record. Binding mName by reference
    // keeps its array type; a plain auto would make it a pointer, and sizeof would give the size
    // of that.
    const auto channelName = [this] {
        QMutexLocker lock(&mSystem->DataLock());
        const auto& name = mSystem->GetNVData()->mData.mChannels[ConsoleMarks::kChannel].mName;
        return QByteArray(reinterpret_cast<const char*>(name), sizeof name);
    };
    const QByteArray nameBefore = channelName();
    StateTrail trail(Normal());
    Normal()->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !trail.mStates.empty() && trail.mStates.back() == 0; }, 30000))
        << "stopped in " << ActivePath(Normal()).toStdString();
    EXPECT_EQ(trail.mStates, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(Normal()->connectionFailureReason(),
              "The console's state could not be read: No valid sentinels found - invalid scene data");
    EXPECT_EQ(channelName(), nameBefore) << "the refused image did not reach the live record";
    // The state image was the last thing asked for: nothing followed it to the console.
    const QList<QByteArray> frames = mFake->Requests();
    // An ASSERT, because last() on an empty list is undefined.
    ASSERT_FALSE(frames.isEmpty());
    EXPECT_EQ(ConsoleRequest::KeyOf(frames.last()), ConsoleRequest::Long(3));
}

// Stops the handshake at a known step, then reports lost comms. The reason must name what that
// step was waiting for, not the general text about lost communication.
TEST_F(ConnectionStateMachineTest, LostCommsDuringTheHandshakeEndsTheAttemptWithTheWaitingStepsText)
{
    QHash<quint32, QByteArray> replies = HandshakeReplies();
    replies.remove(ConsoleRequest::Long(3)); // the console falls silent before its state image
    MakeManager();
    StartThreads();
    ASSERT_TRUE(StartConsole(replies));
    Normal()->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), false);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Before the handshake object exists DiscoveryObject() may return null. A dynamic_cast
            // of null gives null, so the condition is just false and the wait goes on.
            auto* handshake = dynamic_cast<cQtCMNet2DiscoveryObject*>(Normal()->StateMachine()->DiscoveryObject());
            return handshake && handshake->DiscoveryState() == DISCOVERY_WAIT_SCENE_SYNC;
        },
        30000));
    // Emitted by hand so that the test need not sit through a real silence. It must come only
    // after the scene sync step is reached, because the expected text belongs to that step.
    emit mNet->LostCommsSignal();
    ASSERT_TRUE(WaitForState(Normal(), Machine::DisconnectedState));
    EXPECT_EQ(Normal()->connectionFailureReason(), "Scene sync timed out");
}

// The abandoned attempt must let go of the connection even though nobody waits for its result any
// more. A second connect then shows that the connection can be used again.
TEST_F(ConnectionStateMachineTest, ACancelDuringTheTcpAttemptLeavesTheConnectionFreeForTheNextOne)
{
    MakeManager();
    StartThreads();
    ASSERT_TRUE(StartConsole(HandshakeReplies({})));
    LogCapture log;
    // The cancel is taken before the attempt's outcome reaches the machine.
    Normal()->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), false);
    // No event loop pass lies between the connect and the cancel, so nothing queued for this
    // thread can be delivered in between.
    Normal()->cancelConnectionAttempt();
    ASSERT_TRUE(WaitForState(Normal(), Machine::DisconnectedState));
    ASSERT_TRUE(QTest::qWaitFor([&] { return mNet->GetNumberOfConnections() == 0; }, kWaitMs))
        << "the abandoned attempt still holds the connection";

    ASSERT_TRUE(StartConsole(HandshakeReplies({}))); // the test console serves one session
    Normal()->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), false);
    EXPECT_TRUE(WaitForState(Normal(), Machine::ConnectedState));
    // The log has run since before the first attempt. A count of 0 shows that the second connect
    // got through at once and not by way of retries.
    EXPECT_EQ(log.Count("Connection is in use"), 0);
}

// The attempt ends at the socket, so no handshake takes place and StartThreads is not called. The
// machine must still go through the clean-up (3) and give back the connection.
TEST_F(ConnectionStateMachineTest, AFailedTcpConnectCleansUpWithItsReason)
{
    MakeManager(); // nothing listens on the console port
    StateTrail trail(Normal());
    Normal()->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), true);
    // Passing true as the second argument records the session as lastSessionWasOther. That happens
    // during the call, before it is known whether the connect succeeds.
    EXPECT_TRUE(mSettings->lastSessionWasOther()->value());
    ASSERT_TRUE(WaitForState(Normal(), Machine::DisconnectedState));
    EXPECT_EQ(Normal()->connectionFailureReason(), "Could not open a connection to the unit");
    EXPECT_EQ(trail.mStates, (std::vector<int>{1, 3, 0}));
    EXPECT_EQ(mNet->GetNumberOfConnections(), 0);
}

// Each attempt is refused because the test itself holds the connection. The rows check that quick
// and normal connects share the same retry rule and differ only in the failure text and in whether
// quickConnectFailedSignal is sent.
TEST_F(ConnectionStateMachineTest, ARefusedConnectionRetriesTenTimesAHundredMillisecondsApartThenFails)
{
    struct Row {
        const char* name;
        bool quick;
        // Passed to MakeStatus. In the quick rows it changes the expected failure text and nothing
        // else.
        bool editor;
        const char* reason;
        int quickFailures;
    };
    const Row rows[] = {
        {"quick, normal connection", true, false, "Failed to start Velloq session", 1},
        {"quick, editor connection", true, true, "Failed to start Offline session", 1},
        {"connecting, normal connection", false, false, "Could not open a connection to the unit", 0},
    };
    ASSERT_TRUE(mNet->AcquireConnection()); // held for good: every attempt is refused
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        std::unique_ptr<cConnectionStatus> status = MakeStatus(row.editor);
        QSignalSpy quickFailed(status.get(), &cConnectionStatus::quickConnectFailedSignal);
        StateTrail trail(status.get());
        LogCapture log;
        QElapsedTimer clock;
        clock.start();
        if (row.quick)
            status->quickConnect(QStringLiteral("127.0.0.1"));
        else
            status->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), false);
        // The first attempt is refused within the connect call itself and already uses up one of
        // the ten retries, which leaves 9 before the event loop has run.
        EXPECT_EQ(status->StateMachine()->RetriesLeft(), 9);
        ASSERT_TRUE(WaitForState(status.get(), Machine::DisconnectedState));
        // Ten intervals of 100 ms less 50 give a lower bound of 950 ms. The allowance is there
        // because a coarse Qt timer may fire up to 5 percent early. There is no upper bound, so a
        // slow machine does not fail the test.
        EXPECT_GE(clock.elapsed(), 10 * Machine::kRetryIntervalMs - 50);
        EXPECT_EQ(log.Count("Connection is in use"), 11) << "one attempt and ten retries";
        EXPECT_EQ(status->connectionFailureReason().toStdString(), row.reason);
        EXPECT_EQ(quickFailed.count(), row.quickFailures);
        const int during = row.quick ? 5 : 1;
        // The state appears once although eleven attempts were made, so a retry must not enter the
        // outer state again.
        EXPECT_EQ(trail.mStates, (std::vector<int>{during, 3, 0}));
        EXPECT_EQ(status->StateMachine()->RetriesLeft(), 10) << "restored on entering Disconnected";
    }
}

// The old connection is still held when the new request is made and is released shortly
// afterwards. The first attempt must be refused and a retry must succeed, for quick and normal
// connects alike.
TEST_F(ConnectionStateMachineTest, AReconnectWhileTheLastConnectionIsReleasedGetsThrough)
{
    // The normal Connecting state retries like a quick connection instead of waiting on "Connecting...".
    for (const bool quick : {true, false}) {
        SCOPED_TRACE(quick ? "quick connect" : "connect");
        ASSERT_TRUE(StartConsole(mReplies));
        // The console has to be listening first, because HoldConnection opens a real connection to
        // it.
        ASSERT_TRUE(HoldConnection());
        std::unique_ptr<cConnectionStatus> status = MakeStatus();
        LogCapture log;
        mNet->RequestDisconnect(); // released on the next pass of the event loop
        if (quick)
            status->quickConnect(QStringLiteral("127.0.0.1"));
        else
            status->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), false);
        // Proves that the first attempt did meet the held connection. Without this check the test
        // could pass without any retry having taken place.
        EXPECT_TRUE(log.Contains("Connection is in use"));
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return ActivePath(status.get()).endsWith("SyncingData"); }, kWaitMs))
            << ActivePath(status.get()).toStdString();
        EXPECT_EQ(ActivePath(status.get()), quick ? "QuickConnecting/SyncingData" : "Connecting/SyncingData");
        // The real handshake object, not the offline one, shows that the retry opened a connection
        // to the console.
        EXPECT_NE(dynamic_cast<cQtCMNet2DiscoveryObject*>(status->StateMachine()->DiscoveryObject()), nullptr);
        EXPECT_TRUE(status->connectionFailureReason().isEmpty());

        status->disconnectFromHost(); // SyncingData has no logout; the attempt is failed instead
        emit status->StateMachine()->ConnectionAttemptFailedSignal();
        ASSERT_TRUE(WaitForState(status.get(), Machine::DisconnectedState));
        // The next pass calls HoldConnection again, which needs the connection to be free.
        ASSERT_TRUE(QTest::qWaitFor([&] { return mNet->GetNumberOfConnections() == 0; }, kWaitMs));
    }
}
