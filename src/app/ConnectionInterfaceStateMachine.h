// The state machine of one connection to a console: TCP connect, the discovery and sync handshake (or
// the offline session), connected, and the clean-up back to disconnected, with the retries of a
// connection attempt made while the previous connection is still being released.
#pragma once

#include "KXTypes.h"

#include <QStateMachine>
#include <QString>

class QState;
class QTimer;
class cConnectionStatus;
class cNetworkConnection;
class cQtCMNet2DiscoveryInterface;

class cConnectionInterfaceStateMachine : public QStateMachine
{
    Q_OBJECT
    Q_PROPERTY(eCurrentState currentState READ currentState NOTIFY currentStateChanged)

public:
    enum eCurrentState {
        DisconnectedState = 0,
        ConnectingState = 1,
        ConnectedState = 2,
        CleanupState = 3,
        IgnoreDisconnectState = 4,
        QuickConnectingState = 5,
        OTAModeState = 6,
    };
    Q_ENUM(eCurrentState)

    static constexpr int kRetryIntervalMs = 100;
    static constexpr int kRetryWindowMs = 1000;

    // The machine runs once the event loop has taken its queued start.
    cConnectionInterfaceStateMachine(cConnectionStatus* status, cNetworkConnection* network);
    ~cConnectionInterfaceStateMachine() override;

    eCurrentState currentState() const { return static_cast<eCurrentState>(mCurrentState); }
    int RetriesLeft() const { return mRetriesLeft; }
    // The handshake or offline object of the attempt under way, null when none exists.
    cQtCMNet2DiscoveryInterface* DiscoveryObject() const { return mDiscoveryObject; }

    Q_INVOKABLE void triggerOTAUpdate();

signals:
    void currentStateChanged();
    void StartConnectToUnitSignal();
    void ConnectionAttemptFailedSignal();
    void UserCancelledConnectionAttemptSignal();
    void UnitLostCommsSignal();
    void UnitDisconnected();
    void UserDisconnectedSignal();
    void CleanupCompleteSignal();
    void UnitConnectedSignal();
    void DataSyncCompleteSignal();
    void DiscoveryCompleteSignal(UBYTE BoxID, ULONG HWVersion, UBYTE FeatureVersion, UBYTE MaintenanceVersion,
                                 ULONG SvnVersion);
    void StartSyncFromVelloq();
    void StartQuickConnect();
    void EndSyncAndGoToEditor();
    void ConnectionInUse();
    void RetryConnection();
    void EnableOTAModeSignal();

public slots:
    void DisconnectedStateEntered();
    void ConnectingStateEntered();
    void ConnectedStateEntered();
    void CleanupStateEntered();
    void IgnoreDisconnectStateEntered();
    void QuickConnectingStateEntered();
    void OTAModeStateEntered();
    void Connecting_ConnectingToUnitStateEntered();
    void Connecting_SyncingDataStateEntered();
    void Connecting_RetryStartConnectStateEntered();
    void QuickConnecting_ConnectingToUnitStateEntered();
    void QuickConnecting_SyncingDataStateEntered();
    void QuickConnecting_RetryStartConnectStateEntered();
    void SocketConnected(bool Connected);
    void DiscoveryFailedSlot();
    void EnableOTAModeSlot();

private:
    using tRequest = void (cConnectionInterfaceStateMachine::*)();

    void BuildStates();
    // The reason of an attempt that the lost-communication watch ends.
    void LostCommsDuringAttempt();
    void KeepRequestUntilRunning(tRequest request);
    void RunKeptRequest();
    void SetCurrentState(eCurrentState state);
    bool IsOffline() const;
    void OpenUnit();
    // One retry 100 ms on while retries are left; otherwise the attempt fails with the given text.
    void RetryStep(const QString& failureReason, bool quickConnect);
    void StartDiscovery();
    void DeleteDiscoveryObject();
    void SetFailureReason(const QString& reason);
    void ResetRetries();

    cConnectionStatus* mStatus;
    cNetworkConnection* mNetwork;
    int mCurrentState = DisconnectedState;
    cQtCMNet2DiscoveryInterface* mDiscoveryObject = nullptr; // owned; created and deleted under the data lock
    QTimer* mRetryTimer = nullptr;
    int mRetryInterval = kRetryIntervalMs;
    int mRetryWindow = kRetryWindowMs;
    int mRetriesLeft = 0;
    // This machine's TCP attempt is running and its outcome not yet reported.
    bool mOwnAttemptPending = false;
    // A connection request made before the machine ran.
    tRequest mKeptRequest = nullptr;
};
