// The connection manager and its two statuses: the offline mode that follows the normal connection,
// the App-Nap rule, a failed quick connection failing the other connection too, and the operations the
// screens call, with their refusals.
#include "ConnectionFixture.h"
#include "LogCapture.h"
#include "MenuModel.h"
#include "MultiUnitFinder.h"
#include "QtMacAppNapStopper.h"
#include "SessionInfo.h"
#include "UnitFinderModel.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QSettings>

// Each test starts with its own manager and reaches the two statuses through Normal() and Sync().
// Most tests drive a connection by emitting the signals of its state machine directly, so a state
// can be reached without a unit on the network; QSignalSpy then counts what the status or the
// manager passes on.
class ConnectionManagerTest : public ConnectionFixture
{
protected:
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so the failure
        // has to be checked here; otherwise the manager would be built on a half-prepared fixture.
        if (!HasFailure())
            MakeManager();
    }
    Machine* NormalMachine() const { return Normal()->StateMachine(); }
    Machine* SyncMachine() const { return Sync()->StateMachine(); }
};

TEST_F(ConnectionManagerTest, BuiltOfflineWithANormalAndAnEditorConnection)
{
    EXPECT_TRUE(mManager->offlineMode());
    EXPECT_EQ(Normal()->objectName(), "ConnectionStatusNormal");
    EXPECT_EQ(Sync()->objectName(), "ConnectionStatusSync");
    EXPECT_EQ(Normal()->parent(), mManager.get());
    EXPECT_FALSE(Normal()->isEditorConnection());
    EXPECT_TRUE(Sync()->isEditorConnection());
    for (cConnectionStatus* status : {Normal(), Sync()}) {
        EXPECT_TRUE(status->isOffline());
        EXPECT_EQ(status->currentState(), Machine::DisconnectedState);
        EXPECT_EQ(status->StateMachine()->objectName(), "ConnectionInterfaceStateMachine");
        EXPECT_EQ(status->unitFinderModel()->model()->modelName(), "UnitNameModel");
    }
    // The normal connection's list has the offline entry at row 0, while the editor's list has
    // none, shown by -1. Row numbers are therefore not interchangeable between the two models.
    EXPECT_EQ(Normal()->unitFinderModel()->offlineModeIndex(), 0);
    EXPECT_EQ(Sync()->unitFinderModel()->offlineModeIndex(), -1);
    EXPECT_EQ(mManager->remembered()->userID(), -1);
    EXPECT_FALSE(mManager->editorConnection());
    EXPECT_FALSE(mManager->primaryConnectionComplete());
    EXPECT_FALSE(cQtMacAppNapStopper::IsAppNapPrevented());
}

TEST_F(ConnectionManagerTest, OfflineModeFollowsOnlyTheNormalConnection)
{
    QSignalSpy changed(mManager.get(), &cConnectionManager::offlineModeChanged);
    Sync()->setIsOffline(false);
    EXPECT_EQ(changed.count(), 0);
    Normal()->setIsOffline(false);
    // Repeating the same value must stay silent: the count is 1 after both writes, and only the
    // real change back to offline raises it to 2.
    Normal()->setIsOffline(false);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_FALSE(mManager->offlineMode());
    Normal()->setIsOffline(true);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(mManager->offlineMode());
}

TEST_F(ConnectionManagerTest, TheProcessStaysAwakeWhileEitherConnectionIsOnline)
{
    // One step sets one connection and leaves the other as the earlier steps left it, so the rows
    // build on each other and cannot be reordered. In the third row the normal connection goes
    // offline, but the editor has been online since the second, so the process must still be
    // awake.
    struct Step {
        bool editor;
        bool offline;
        bool awake;
    };
    const Step steps[] = {
        {false, false, true}, // normal online
        {true, false, true},  // both online
        {false, true, true},  // only the editor online
        {true, true, false},  // both offline
        {true, false, true},  // only the editor online
        {false, false, true}, // both online
        {true, true, true},   // only the normal online
        {false, true, false}, // both offline
    };
    for (const Step& step : steps) {
        (step.editor ? Sync() : Normal())->setIsOffline(step.offline);
        EXPECT_EQ(cQtMacAppNapStopper::IsAppNapPrevented(), step.awake)
            << "normal " << (Normal()->isOffline() ? "offline" : "online") << ", editor "
            << (Sync()->isOffline() ? "offline" : "online");
    }
}

TEST_F(ConnectionManagerTest, AFailedQuickConnectionFailsTheOtherConnectionsAttempt)
{
    ASSERT_TRUE(mNet->AcquireConnection()); // every socket attempt is refused
    for (const bool editorFails : {true, false}) {
        SCOPED_TRACE(editorFails ? "editor quick connect fails" : "normal quick connect fails");
        cConnectionStatus* failing = editorFails ? Sync() : Normal();
        cConnectionStatus* other = editorFails ? Normal() : Sync();
        // The spies are created inside the loop so that their counts start at zero for both
        // directions. The manager is the same in both passes, so the second one also relies on the
        // first having left both connections disconnected.
        QSignalSpy managerFailed(mManager.get(), &cConnectionManager::quickConnectFailedSignal);
        QSignalSpy otherFailed(other->StateMachine(), &Machine::ConnectionAttemptFailedSignal);

        // The other connection needs an attempt in progress, or there would be nothing for the
        // failure to end.
        emit other->StateMachine()->StartConnectToUnitSignal(); // offline: waits in SyncingData
        ASSERT_EQ(ActivePath(other), "Connecting/SyncingData");
        failing->quickConnect(QStringLiteral("127.0.0.1"));
        ASSERT_TRUE(WaitForState(failing, Machine::DisconnectedState));

        // There is no wait for the other connection: its attempt must already be over by the time
        // the failing one is seen as disconnected.
        EXPECT_EQ(other->currentState(), Machine::DisconnectedState);
        // Exactly one failure each: failing the other attempt must not bounce back and make the
        // manager announce the failure a second time.
        EXPECT_EQ(otherFailed.count(), 1);
        EXPECT_EQ(managerFailed.count(), 1);
    }
}

TEST_F(ConnectionManagerTest, LogoutAfterASyncFailureAndTheCleanupSignalOfTheNormalConnection)
{
    QSignalSpy cleanup(mManager.get(), &cConnectionManager::cleanupSignal);
    QSignalSpy failed(mManager.get(), &cConnectionManager::quickConnectFailedSignal);
    emit SyncMachine()->StartConnectToUnitSignal();
    emit SyncMachine()->UserCancelledConnectionAttemptSignal();
    EXPECT_EQ(Sync()->currentState(), Machine::DisconnectedState);
    EXPECT_EQ(cleanup.count(), 0) << "only the normal connection's clean-up";

    // These two signals take the offline connection through Connecting to Connected without any
    // network traffic.
    emit NormalMachine()->StartConnectToUnitSignal();
    emit NormalMachine()->DataSyncCompleteSignal();
    ASSERT_EQ(Normal()->currentState(), Machine::ConnectedState);
    // The manager announces the failure even when the state does not move, which is why the count
    // is 1 here.
    mManager->requestLogoutDueToSyncConnectionFailure(); // Connected has no failure transition
    EXPECT_EQ(Normal()->currentState(), Machine::ConnectedState);
    EXPECT_EQ(failed.count(), 1);

    // Starting a sync moves the machine out of Connected into a state that does react to a
    // failure, so the same request now ends in Disconnected and brings the single clean-up. The
    // spies count over the whole test, hence 2 failures in total.
    emit NormalMachine()->StartSyncFromVelloq();
    mManager->requestLogoutDueToSyncConnectionFailure();
    EXPECT_EQ(Normal()->currentState(), Machine::DisconnectedState);
    EXPECT_EQ(failed.count(), 2);
    EXPECT_EQ(cleanup.count(), 1);
}

TEST_F(ConnectionManagerTest, ConnectToUnitStartsNothingForTheFixedEntriesOrAnIndexOutOfRange)
{
    // One found unit makes a list of three: the fixed entries at 0 and 1, and the unit at 2. Index
    // 3 is therefore the first one past the end.
    const sUnit desk{QHostAddress(QStringLiteral("127.0.0.1")), "Stage Desk", "DI+ Zuzo"};
    cApplication::Instance()->GetUnitFinder()->SingleUnitFound(desk);
    ASSERT_EQ(Normal()->unitFinderModel()->model()->items()->count(), 3);
    QSignalSpy starting(Normal(), &cConnectionStatus::startingConnectionSignal);

    const struct {
        int index;
        // Fixed entries are valid rows, so they are refused without a message; only an index
        // outside the list is logged.
        bool logged;
    } refused[] = {{0, false}, {1, false}, {3, true}, {-1, true}};
    for (const auto& c : refused) {
        LogCapture log;
        EXPECT_FALSE(Normal()->connectToUnit(c.index)) << c.index;
        EXPECT_EQ(log.Contains(QString::asprintf("Unit index %d out of range", c.index)), c.logged) << c.index;
    }
    EXPECT_EQ(starting.count(), 0);
    EXPECT_EQ(Normal()->currentState(), Machine::DisconnectedState);
    // This has to be checked before the accepted call below, because that call stores the host.
    EXPECT_TRUE(mSettings->lastConnectedHost()->value().isEmpty());

    // The return value says that an attempt was started, not that it succeeded. The address is
    // already stored before the outcome is known, as the checks ahead of the final wait show.
    EXPECT_TRUE(Normal()->connectToUnit(2)); // nothing listens: the attempt fails on its own
    EXPECT_EQ(starting.count(), 1);
    EXPECT_EQ(Normal()->hostIPAddress(), "127.0.0.1");
    EXPECT_EQ(QSettings().value("LastConnectedHost").toString(), "127.0.0.1");
    EXPECT_TRUE(WaitForState(Normal(), Machine::DisconnectedState));
}

TEST_F(ConnectionManagerTest, DemoAndEditorStartsOnTheEditorConnectionAreLoggedAndProceed)
{
    QSignalSpy offlineConnected(mManager.get(), &cConnectionManager::offlineModeConnectedSignal);
    LogCapture log;
    Sync()->connectToDemoUnit();
    // The whole list is compared, so any further message would fail the test, and the double space
    // belongs to the expected text.
    EXPECT_EQ(log.Texts(), QStringList{"connectToDemoUnit This  should never need to happen. Why are you doing this?"});
    EXPECT_EQ(Sync()->currentState(), Machine::ConnectingState);
    EXPECT_TRUE(mSettings->lastSessionWasOffline()->value());

    emit SyncMachine()->DataSyncCompleteSignal();
    // Cleared after the sync signal, so that neither the earlier message nor anything logged by
    // that transition counts towards the next comparison.
    log.Clear();
    Sync()->endSyncAndGoToEditor();
    EXPECT_EQ(log.Texts(),
              QStringList{"endSyncAndGoToEditor This  should never need to happen. Why are you doing this?"});
    EXPECT_EQ(Sync()->currentState(), Machine::ConnectingState);
    // One announcement in total for both calls on the editor connection; the normal connection
    // adds its own below, giving 2.
    EXPECT_EQ(offlineConnected.count(), 1);

    log.Clear();
    emit NormalMachine()->StartConnectToUnitSignal();
    emit NormalMachine()->DataSyncCompleteSignal();
    Normal()->endSyncAndGoToEditor();
    // The same call that warns on the editor connection is the expected use on the normal one and
    // logs nothing.
    EXPECT_TRUE(log.Texts().isEmpty());
    EXPECT_EQ(offlineConnected.count(), 2);
}

TEST_F(ConnectionManagerTest, DisconnectQuickConnectAndTheSignalsTheStatusPassesOn)
{
    QSignalSpy offlineDisconnect(mManager.get(), &cConnectionManager::offlineModeDisconnectSignal);
    QSignalSpy userDisconnected(NormalMachine(), &Machine::UserDisconnectedSignal);
    // Disconnecting is done once offline and once online. Both calls reach the state machine, but
    // only the first makes the manager send the offline signal.
    Normal()->disconnectFromHost();
    Normal()->setIsOffline(false);
    Normal()->disconnectFromHost();
    EXPECT_EQ(offlineDisconnect.count(), 1) << "only while offline";
    EXPECT_EQ(userDisconnected.count(), 2);

    // A quick connection touches no setting.
    ASSERT_TRUE(mNet->AcquireConnection());
    QSignalSpy host(Normal(), &cConnectionStatus::hostIPAddressChanged);
    Normal()->quickConnect(QStringLiteral("127.0.0.9"));
    EXPECT_EQ(host.count(), 1);
    EXPECT_EQ(Normal()->hostIPAddress(), "127.0.0.9");
    // Unlike connectToUnit(), which stores the address as the attempt starts, both the settings
    // object and the stored key stay untouched.
    EXPECT_TRUE(mSettings->lastConnectedHost()->value().isEmpty());
    EXPECT_FALSE(QSettings().contains("LastConnectedHost"));
    EXPECT_EQ(Normal()->currentState(), Machine::QuickConnectingState);

    // The low-TTL warning, the discovery report and the firmware update request.
    QSignalSpy lowTTL(mManager.get(), &cConnectionManager::lowTTLWarningSignal);
    emit mNet->UnitLowTTLWarning(true);
    ASSERT_EQ(lowTTL.count(), 1);
    EXPECT_TRUE(lowTTL.at(0).at(0).toBool());
    QSignalSpy offlineConnected(mManager.get(), &cConnectionManager::offlineModeConnectedSignal);
    // The normal connection was set online above, so its discovery report must not be announced as
    // offline mode. The editor connection is still offline, and its report must not count either.
    emit NormalMachine()->DiscoveryCompleteSignal(13, 2, 0, 3, 7000);
    EXPECT_EQ(offlineConnected.count(), 0) << "online";
    emit SyncMachine()->DiscoveryCompleteSignal(13, 2, 0, 3, 1234);
    EXPECT_EQ(offlineConnected.count(), 0) << "the normal connection decides";

    QSignalSpy ota(NormalMachine(), &Machine::EnableOTAModeSignal);
    QSignalSpy stateChanged(Normal(), &cConnectionStatus::currentStateChanged);
    Normal()->triggerOTAUpdate(); // QuickConnecting has no firmware update: only announced
    EXPECT_EQ(ota.count(), 1);
    EXPECT_EQ(stateChanged.count(), 1);
}

TEST_F(ConnectionManagerTest, FailureReasonAndRememberedSession)
{
    // Unlike offlineModeChanged, this signal also comes for an unchanged value, so a receiver
    // cannot take it as proof of a new text.
    QSignalSpy reason(Normal(), &cConnectionStatus::connectionFailureReasonChanged);
    Normal()->setConnectionFailureReason(QStringLiteral("x"));
    Normal()->setConnectionFailureReason(QStringLiteral("x"));
    EXPECT_EQ(reason.count(), 2) << "every write is announced";

    cSessionInfo* session = mManager->remembered();
    QSignalSpy ip(session, &cSessionInfo::unitIPChanged);
    QSignalSpy user(session, &cSessionInfo::userIDChanged);
    // The user ID is -1 from the start, so passing -1 again raises no signal, while the address
    // changes from empty.
    session->init(QStringLiteral("10.0.0.7"), QStringLiteral("FOH"), -1, QString());
    EXPECT_EQ(ip.count(), 1);
    EXPECT_EQ(user.count(), 0) << "-1 is no change";

    struct Case {
        const char* ip;
        const char* name;
        int id;
        const char* asked;
        bool remembered;
    };
    // The first row is the remembered case and the next three each break one condition: no user
    // ID, no name, a different address. In the last row the stored and the requested address are
    // equal but empty, which must not count as a match.
    const Case cases[] = {
        {"10.0.0.7", "FOH", 2, "10.0.0.7", true},  {"10.0.0.7", "FOH", -1, "10.0.0.7", false},
        {"10.0.0.7", "", 2, "10.0.0.7", false},    {"10.0.0.7", "FOH", 2, "10.0.0.8", false},
        {"", "FOH", 2, "", false},
    };
    for (const Case& c : cases) {
        session->init(c.ip, c.name, c.id, QStringLiteral("pw"));
        EXPECT_EQ(Normal()->isHostRemebered(c.asked), c.remembered) << c.ip << " " << c.name << " " << c.id;
    }
    // The last row left user ID 2 and the password in the session, so both must be reset here.
    session->clear();
    EXPECT_TRUE(session->unitIP().isEmpty());
    EXPECT_EQ(session->userID(), -1);
    EXPECT_TRUE(session->password().isEmpty());
}
