// Connection state machine: the states, their transitions and entry actions, the retry loop and the
// life of the discovery object.
#include "ConnectionInterfaceStateMachine.h"

#include "CMNet2SystemBase.h"
#include "ConnectionStatus.h"
#include "ConsoleLog.h"
#include "GuardedSignalTransition.h"
#include "HandshakeFormat.h"
#include "NetworkConnection.h"
#include "PersistentLocalSettings.h"
#include "QtCMNet2DiscoveryObject.h"
#include "QtCMNet2OfflineDiscoveryObject.h"

#include <QSignalTransition>
#include <QState>
#include <QTimer>

#include <utility>

namespace {

// Used in two cases: when an ordinary attempt has used up its retries, and when the socket reports
// failure during an ordinary or a quick attempt.
const QString kCouldNotOpenText = QStringLiteral("Could not open a connection to the unit");
const QString kVelloqSessionFailedText = QStringLiteral("Failed to start Velloq session");
const QString kOfflineSessionFailedText = QStringLiteral("Failed to start Offline session");
const QString kLostCommsText = QStringLiteral("Lost communication with the console");

} // namespace

// Builds the states, then starts the machine, then connects the network. The status is the parent
// and also supplies the offline flag, the host address and the place for the failure reason.
cConnectionInterfaceStateMachine::cConnectionInterfaceStateMachine(cConnectionStatus* status,
                                                                   cNetworkConnection* network)
    : QStateMachine(status), mStatus(status), mNetwork(network)
{
    setObjectName(QStringLiteral("ConnectionInterfaceStateMachine"));
    mRetryTimer = new QTimer(this);
    mRetryTimer->setSingleShot(true);
    connect(mRetryTimer, &QTimer::timeout, this, &cConnectionInterfaceStateMachine::RetryConnection);
    // Needed before the first attempt, because the retry count is derived from the window and the
    // interval.
    ResetRetries();

    BuildStates();
    // A request made before the machine runs would find no state to leave; it is kept until it does.
    for (const auto request : {&cConnectionInterfaceStateMachine::StartConnectToUnitSignal,
                               &cConnectionInterfaceStateMachine::StartQuickConnect})
        connect(this, request, this, [this, request] { KeepRequestUntilRunning(request); });
    // Connected before start(), so that the signal cannot be missed. When it arrives, the initial
    // state has been entered and a kept request finds its transitions.
    connect(this, &QStateMachine::started, this, &cConnectionInterfaceStateMachine::RunKeptRequest);
    // Only schedules the start: the initial state is entered once control is back in the event
    // loop, which is why early requests have to be kept.
    start();

    // Without a network only offline sessions can open; for others OpenUnit reports
    // ConnectionInUse until the retries run out.
    if (mNetwork) {
        connect(mNetwork, &cNetworkConnection::SocketConnected, this, &cConnectionInterfaceStateMachine::SocketConnected);
        connect(mNetwork, &cNetworkConnection::LostCommsSignal, this,
                &cConnectionInterfaceStateMachine::UnitLostCommsSignal);
        // Queued, so a drop reported from this thread is not handled in the middle of the step
        // that caused it. It may therefore arrive when the machine has already moved on, and the
        // states below have to allow for that.
        connect(mNetwork, &cNetworkConnection::ConnectionDisconnected, this,
                &cConnectionInterfaceStateMachine::UnitDisconnected, Qt::QueuedConnection);
    }
}

cConnectionInterfaceStateMachine::~cConnectionInterfaceStateMachine()
{
    // The discovery object has no QObject parent, so it must be deleted here, and the helper does
    // so under the system data lock.
    DeleteDiscoveryObject();
    delete mRetryTimer;
    mRetryTimer = nullptr;
}

// The normal path is Disconnected, Connecting, Connected, Cleanup and back to Disconnected.
// QuickConnecting takes the same inner steps but can also start from Connected or
// IgnoreDisconnect. Signals of this class drive the moves: an entry action does its work and then
// emits the signal that leads on. A signal for which the active states have no transition changes
// nothing, so a request made in the wrong state is simply dropped.
void cConnectionInterfaceStateMachine::BuildStates()
{
    using Self = cConnectionInterfaceStateMachine;
    const auto named = [](QState* state, const char* name) {
        state->setObjectName(QString::fromLatin1(name));
        return state;
    };
    QState* disconnected = named(new QState(this), "Disconnected");
    QState* connecting = named(new QState(this), "Connecting");
    QState* connectingToUnit = named(new QState(connecting), "ConnectingToUnit");
    QState* syncingData = named(new QState(connecting), "SyncingData");
    QState* connectingRetry = named(new QState(connecting), "RetryStartConnect");
    // Entering Connecting from outside starts with opening the unit. The retry loop moves between
    // inner states only and does not enter Connecting again.
    connecting->setInitialState(connectingToUnit);
    QState* connected = named(new QState(this), "Connected");
    QState* cleanup = named(new QState(this), "Cleanup");
    QState* ignoreDisconnect = named(new QState(this), "IgnoreDisconnect");
    QState* quickConnecting = named(new QState(this), "QuickConnecting");
    QState* quickToUnit = named(new QState(quickConnecting), "ConnectingToUnit");
    QState* quickRetry = named(new QState(quickConnecting), "RetryStartConnect");
    QState* quickSyncing = named(new QState(quickConnecting), "SyncingData");
    quickConnecting->setInitialState(quickToUnit);
    QState* otaMode = named(new QState(this), "OTAMode");
    setInitialState(disconnected);

    // Evaluated when called, not when the transition is built, so it follows the current offline
    // flag.
    const auto notOffline = [this] { return !IsOffline(); };
    const auto always = [] { return true; };

    disconnected->addTransition(this, &Self::StartConnectToUnitSignal, connecting);
    disconnected->addTransition(this, &Self::StartQuickConnect, quickConnecting);

    // Transitions on the outer state cover its three inner states. An inner state's own transition
    // for the same signal takes precedence, which connectingRetry uses below to swallow drops.
    connecting->addTransition(this, &Self::ConnectionAttemptFailedSignal, cleanup);
    connecting->addTransition(this, &Self::UserCancelledConnectionAttemptSignal, cleanup);
    QSignalTransition* lostDuringAttempt = connecting->addTransition(this, &Self::UnitLostCommsSignal, cleanup);
    // The triggered signal comes before the target state is entered, so the slot can still
    // question the discovery object that the clean-up then deletes.
    connect(lostDuringAttempt, &QAbstractTransition::triggered, this, &Self::LostCommsDuringAttempt);
    connecting->addTransition(this, &Self::EnableOTAModeSignal, otaMode);
    // An offline attempt has no connection of its own to lose, so a late disconnect must not end
    // it.
    new cGuardedSignalTransition(this, &Self::UnitDisconnected, connecting, cleanup, notOffline,
                                 QStringLiteral("UnitDisconnected"));
    connectingToUnit->addTransition(this, &Self::UnitConnectedSignal, syncingData);
    // A reconnect made while the previous connection is still being released retries as a quick
    // connection does; without it the attempt would wait on a page that offers no way out.
    connectingToUnit->addTransition(this, &Self::ConnectionInUse, connectingRetry);
    connectingRetry->addTransition(this, &Self::RetryConnection, connectingToUnit);
    // While retrying no new connection exists yet: a drop can only be the previous connection's, and
    // must not end the attempt that waits for its release.
    for (const auto signal : {&Self::UnitDisconnected, &Self::UnitLostCommsSignal})
        new QSignalTransition(this, signal, connectingRetry);
    // Both this step and its quick counterpart enter Connected on DataSyncCompleteSignal, so a
    // socket that is merely open does not count as connected.
    syncingData->addTransition(this, &Self::DataSyncCompleteSignal, connected);

    otaMode->addTransition(this, &Self::ConnectionAttemptFailedSignal, cleanup);
    otaMode->addTransition(this, &Self::UserCancelledConnectionAttemptSignal, cleanup);
    otaMode->addTransition(this, &Self::UnitLostCommsSignal, cleanup);
    otaMode->addTransition(this, &Self::UserDisconnectedSignal, cleanup);
    new cGuardedSignalTransition(this, &Self::UnitDisconnected, otaMode, cleanup, always,
                                 QStringLiteral("UnitDisconnected"));

    connected->addTransition(this, &Self::UserDisconnectedSignal, cleanup);
    connected->addTransition(this, &Self::StartQuickConnect, quickConnecting);
    connected->addTransition(this, &Self::EnableOTAModeSignal, otaMode);
    // The connection is dropped on purpose here. IgnoreDisconnect has no transition for
    // UnitDisconnected, so the drop that follows does not lead to the clean-up.
    connected->addTransition(this, &Self::StartSyncFromVelloq, ignoreDisconnect);
    connected->addTransition(this, &Self::EndSyncAndGoToEditor, connecting);
    new cGuardedSignalTransition(this, &Self::UnitLostCommsSignal, connected, cleanup, notOffline,
                                 QStringLiteral("UnitLostCommsSignal"));
    new cGuardedSignalTransition(this, &Self::UnitDisconnected, connected, cleanup, notOffline,
                                 QStringLiteral("UnitDisconnected"));

    // Only a failed attempt leads from here to the clean-up. When a quick connection replaces an
    // existing one, the old connection's drop has no transition here and leaves the attempt
    // running.
    quickConnecting->addTransition(this, &Self::ConnectionAttemptFailedSignal, cleanup);
    quickToUnit->addTransition(this, &Self::UnitConnectedSignal, quickSyncing);
    quickToUnit->addTransition(this, &Self::ConnectionInUse, quickRetry);
    quickRetry->addTransition(this, &Self::RetryConnection, quickToUnit);
    quickSyncing->addTransition(this, &Self::DataSyncCompleteSignal, connected);

    ignoreDisconnect->addTransition(this, &Self::UserDisconnectedSignal, cleanup);
    ignoreDisconnect->addTransition(this, &Self::ConnectionAttemptFailedSignal, cleanup);
    ignoreDisconnect->addTransition(this, &Self::StartQuickConnect, quickConnecting);
    ignoreDisconnect->addTransition(this, &Self::EndSyncAndGoToEditor, connecting);

    // The entry action of Cleanup emits this signal itself, so the state passes on to Disconnected
    // without outside help.
    cleanup->addTransition(this, &Self::CleanupCompleteSignal, disconnected);

    // An outer state is entered before its initial inner state, so ConnectingStateEntered has
    // cleared the old failure reason before the unit is opened.
    connect(disconnected, &QState::entered, this, &Self::DisconnectedStateEntered);
    connect(connecting, &QState::entered, this, &Self::ConnectingStateEntered);
    connect(connected, &QState::entered, this, &Self::ConnectedStateEntered);
    connect(cleanup, &QState::entered, this, &Self::CleanupStateEntered);
    connect(ignoreDisconnect, &QState::entered, this, &Self::IgnoreDisconnectStateEntered);
    connect(quickConnecting, &QState::entered, this, &Self::QuickConnectingStateEntered);
    connect(otaMode, &QState::entered, this, &Self::OTAModeStateEntered);
    connect(connectingToUnit, &QState::entered, this, &Self::Connecting_ConnectingToUnitStateEntered);
    connect(syncingData, &QState::entered, this, &Self::Connecting_SyncingDataStateEntered);
    connect(connectingRetry, &QState::entered, this, &Self::Connecting_RetryStartConnectStateEntered);
    connect(quickToUnit, &QState::entered, this, &Self::QuickConnecting_ConnectingToUnitStateEntered);
    connect(quickSyncing, &QState::entered, this, &Self::QuickConnecting_SyncingDataStateEntered);
    connect(quickRetry, &QState::entered, this, &Self::QuickConnecting_RetryStartConnectStateEntered);
}

void cConnectionInterfaceStateMachine::triggerOTAUpdate()
{
    // Has an effect only while Connecting or Connected, the states with a transition for this
    // signal.
    emit EnableOTAModeSignal();
}

void cConnectionInterfaceStateMachine::SetCurrentState(eCurrentState state)
{
    // Inner states report the state of their outer one, so moving from ConnectingToUnit to
    // SyncingData sets ConnectingState again and emits nothing.
    if (mCurrentState == state)
        return;
    mCurrentState = state;
    emit currentStateChanged();
}

bool cConnectionInterfaceStateMachine::IsOffline() const
{
    // Without a status object the machine counts as online.
    return mStatus && mStatus->isOffline();
}

void cConnectionInterfaceStateMachine::SetFailureReason(const QString& reason)
{
    if (mStatus)
        mStatus->setConnectionFailureReason(reason);
}

void cConnectionInterfaceStateMachine::ResetRetries()
{
    // Whole division: a window of 10000 and an interval of 3000 give 3 retries, so up to four
    // openings with the first one. An interval of 0 gives no retry and avoids a division by zero.
    mRetriesLeft = mRetryInterval != 0 ? mRetryWindow / mRetryInterval : 0;
}

// ---- entry actions ----

void cConnectionInterfaceStateMachine::DisconnectedStateEntered()
{
    SetCurrentState(DisconnectedState);
    // An attempt that ran out of retries leaves the counter at -1, so the next one needs a fresh
    // count.
    ResetRetries();
}

void cConnectionInterfaceStateMachine::ConnectingStateEntered()
{
    SetCurrentState(ConnectingState);
    // Cleared only when a new attempt starts, so the reason for the last failure stays readable in
    // Disconnected.
    SetFailureReason(QString());
}

void cConnectionInterfaceStateMachine::ConnectedStateEntered()
{
    SetCurrentState(ConnectedState);
    // The data is complete, so the discovery object has done its work; removing it also lets a
    // later connection create its own.
    DeleteDiscoveryObject();
    ResetRetries();
}

void cConnectionInterfaceStateMachine::CleanupStateEntered()
{
    SetCurrentState(CleanupState);
    // Offline there is no console connection to close.
    if (!IsOffline() && mNetwork) {
        // A disconnect cannot reach an attempt that has not connected yet; let it close itself.
        if (mOwnAttemptPending)
            mNetwork->AbandonPendingConnection();
        mOwnAttemptPending = false;
        emit mNetwork->CallDisconnect();
    }
    DeleteDiscoveryObject();
    // Must come after the IsOffline() test above: set earlier, the flag would make the clean-up
    // skip the disconnect.
    if (mStatus)
        mStatus->setIsOffline(true);
    // Emitted last. The machine finishes this entry action before it acts on the signal, so
    // Disconnected is entered with the clean-up done.
    emit CleanupCompleteSignal();
}

void cConnectionInterfaceStateMachine::IgnoreDisconnectStateEntered()
{
    SetCurrentState(IgnoreDisconnectState);
    // Unlike the clean-up, this leaves the offline flag as it is and emits no completion: the
    // state lasts until one of its transitions fires.
    if (!IsOffline() && mNetwork)
        emit mNetwork->CallDisconnect();
    DeleteDiscoveryObject();
}

void cConnectionInterfaceStateMachine::QuickConnectingStateEntered()
{
    SetCurrentState(QuickConnectingState);
}

void cConnectionInterfaceStateMachine::OTAModeStateEntered()
{
    SetCurrentState(OTAModeState);
}

void cConnectionInterfaceStateMachine::Connecting_ConnectingToUnitStateEntered()
{
    SetCurrentState(ConnectingState);
    // Runs again each time the retry timer leads back here.
    OpenUnit();
}

void cConnectionInterfaceStateMachine::Connecting_SyncingDataStateEntered()
{
    SetCurrentState(ConnectingState);
    StartDiscovery();
}

void cConnectionInterfaceStateMachine::Connecting_RetryStartConnectStateEntered()
{
    SetCurrentState(ConnectingState);
    RetryStep(kCouldNotOpenText, false);
}

void cConnectionInterfaceStateMachine::QuickConnecting_ConnectingToUnitStateEntered()
{
    SetCurrentState(QuickConnectingState);
    OpenUnit();
}

void cConnectionInterfaceStateMachine::QuickConnecting_SyncingDataStateEntered()
{
    SetCurrentState(QuickConnectingState);
    StartDiscovery();
}

void cConnectionInterfaceStateMachine::QuickConnecting_RetryStartConnectStateEntered()
{
    SetCurrentState(QuickConnectingState);
    const bool editor = mStatus && mStatus->isEditorConnection();
    // The reason names the kind of session that failed; the second argument adds the status
    // object's own signal for a failed quick connection.
    RetryStep(editor ? kOfflineSessionFailedText : kVelloqSessionFailedText, true);
}

// ---- the steps ----

void cConnectionInterfaceStateMachine::OpenUnit()
{
    // No socket is opened offline: the step reports success at once, and StartDiscovery then picks
    // the offline discovery object.
    if (IsOffline()) {
        emit UnitConnectedSignal();
        return;
    }
    const std::string host = mStatus ? mStatus->hostIPAddress().toStdString() : std::string();
    // A refused start is treated as a connection still in use and leads to the retry state. It is
    // not a final failure until the retries are used up.
    if (!mNetwork || !mNetwork->StartConnection(host)) {
        emit ConnectionInUse();
        return;
    }
    // Stays set until SocketConnected reports either result or the clean-up abandons the attempt.
    mOwnAttemptPending = true;
    // Otherwise the client-connection thread reports through SocketConnected.
}

void cConnectionInterfaceStateMachine::RetryStep(const QString& failureReason, bool quickConnect)
{
    // The value before the decrement decides: starting from 3, the entries see 3, 2 and 1 and
    // wait, and the fourth sees 0 and gives up.
    const int before = mRetriesLeft--;
    if (before > 0) {
        // The timeout emits RetryConnection, which only the two retry states react to; if the
        // attempt was cancelled meanwhile, it has no effect.
        mRetryTimer->start(mRetryInterval);
        return;
    }
    // Set before the signals below, so that their handlers can already read the reason.
    SetFailureReason(failureReason);
    if (quickConnect && mStatus)
        emit mStatus->quickConnectFailedSignal();
    emit ConnectionAttemptFailedSignal();
}

void cConnectionInterfaceStateMachine::SocketConnected(bool Connected)
{
    // Cleared before the state is tested, because a late report also settles the attempt; the
    // report itself is then ignored outside the two connecting states.
    mOwnAttemptPending = false;
    if (mCurrentState != ConnectingState && mCurrentState != QuickConnectingState)
        return;
    if (Connected) {
        emit UnitConnectedSignal();
        return;
    }
    SetFailureReason(kCouldNotOpenText);
    emit ConnectionAttemptFailedSignal();
}

void cConnectionInterfaceStateMachine::StartDiscovery()
{
    if (mDiscoveryObject) {
        LOG_ERROR("Discovery object already exists mCurrentState:%d", mCurrentState);
        return;
    }
    const bool editor = mStatus && mStatus->isEditorConnection();
    // The object is created under the system data lock, as DeleteDiscoveryObject deletes it under
    // that lock. The offline flag selects the class, and the editor flag selects the session kind
    // of an online handshake.
    LockSystemData();
    if (IsOffline())
        mDiscoveryObject = new cQtCMNet2OfflineDiscoveryObject();
    else
        mDiscoveryObject = new cQtCMNet2DiscoveryObject(editor ? HandshakeFormat::kSyncSession
                                                              : HandshakeFormat::kConsoleSession);
    UnlockSystemData();

    using Discovery = cQtCMNet2DiscoveryInterface;
    connect(mDiscoveryObject, &Discovery::EnableOTAModeSignal, this,
            &cConnectionInterfaceStateMachine::EnableOTAModeSlot);
    connect(mDiscoveryObject, &Discovery::DiscoveryErrorSignal, this,
            &cConnectionInterfaceStateMachine::DiscoveryFailedSlot);
    // This signal, not DiscoveryCompleteSignal, moves the machine to Connected; the latter is
    // passed on and has no transition in BuildStates.
    connect(mDiscoveryObject, &Discovery::SceneSyncCompleteSignal, this,
            &cConnectionInterfaceStateMachine::DataSyncCompleteSignal);
    connect(mDiscoveryObject, &Discovery::DiscoveryCompleteSignal, this,
            &cConnectionInterfaceStateMachine::DiscoveryCompleteSignal);

    const int offlineBoxID = cPersistentLocalSettings::Instance()->offlineBoxID();
    // Comes after the connections above, so that a signal emitted while starting is not lost.
    mDiscoveryObject->Start(static_cast<UBYTE>(offlineBoxID));
}

void cConnectionInterfaceStateMachine::DeleteDiscoveryObject()
{
    // Makes repeated calls harmless: Connected, Cleanup and IgnoreDisconnect call this on entry,
    // whether or not an object exists.
    if (!mDiscoveryObject)
        return;
    LockSystemData();
    delete mDiscoveryObject;
    UnlockSystemData();
    mDiscoveryObject = nullptr;
}

void cConnectionInterfaceStateMachine::DiscoveryFailedSlot()
{
    // The error may reach us after the attempt was already cleaned up.
    SetFailureReason(mDiscoveryObject ? mDiscoveryObject->ErrorText() : QString());
    // Comes after the error text has been copied, because the clean-up this leads to deletes the
    // object that supplies it.
    emit ConnectionAttemptFailedSignal();
}

void cConnectionInterfaceStateMachine::LostCommsDuringAttempt()
{
    // Taken before the clean-up deletes the handshake: the step that waited in vain names the cause.
    const QString pending = mDiscoveryObject ? mDiscoveryObject->PendingStepErrorText() : QString();
    // The general text is used only when no discovery object exists or it names no pending step.
    SetFailureReason(pending.isEmpty() ? kLostCommsText : pending);
}

// Stays connected to both request signals for the machine's whole life, but acts only before it
// runs; afterwards the transitions handle them. One request is kept and the latest wins: an
// ordinary request followed by a quick one carries out only the quick one.
void cConnectionInterfaceStateMachine::KeepRequestUntilRunning(tRequest request)
{
    if (isRunning())
        return;
    if (mKeptRequest)
        LOG_ERROR("Connection request before the state machine runs replaces an earlier one");
    else
        LOG_INFO("Connection request before the state machine runs: carried out once it runs");
    mKeptRequest = request;
}

void cConnectionInterfaceStateMachine::RunKeptRequest()
{
    // Taken out before it is emitted, so that a later start of the machine does not repeat it.
    const tRequest request = std::exchange(mKeptRequest, nullptr);
    if (request)
        emit(this->*request)();
}

void cConnectionInterfaceStateMachine::EnableOTAModeSlot()
{
    // Lets the discovery object request the same transition that triggerOTAUpdate requests from
    // outside.
    emit EnableOTAModeSignal();
}

#include "moc_ConnectionInterfaceStateMachine.cpp"
