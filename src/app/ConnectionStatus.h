// One connection as the screens see it (the normal connection or the editor's sync connection): its
// flags, host and failure reason, its state machine's state, its menu of consoles found, and the
// operations that start, cancel and end a connection.
#pragma once

#include "ConnectionInterfaceStateMachine.h"

#include <QObject>
#include <QString>

class cConnectionManager;
class cNetworkConnection;
class cUnitFinderModel;

Q_MOC_INCLUDE("UnitFinderModel.h")

class cConnectionStatus : public QObject
{
    Q_OBJECT
    Q_PROPERTY(bool isEditorConnection READ isEditorConnection CONSTANT)
    Q_PROPERTY(bool isOffline READ isOffline WRITE setIsOffline NOTIFY isOfflineChanged)
    Q_PROPERTY(QString hostIPAddress READ hostIPAddress NOTIFY hostIPAddressChanged)
    Q_PROPERTY(QString connectionFailureReason READ connectionFailureReason WRITE setConnectionFailureReason NOTIFY
                   connectionFailureReasonChanged)
    Q_PROPERTY(cConnectionInterfaceStateMachine::eCurrentState currentState READ currentState NOTIFY
                   currentStateChanged)
    Q_PROPERTY(cUnitFinderModel* unitFinderModel READ unitFinderModel CONSTANT)

public:
    static constexpr const char* kOfflineEntryText = "Offline";

    // The state machine's states under this type's QML name, so documents write ConnectionStatus.ConnectedState.
    enum eState {
        DisconnectedState = cConnectionInterfaceStateMachine::DisconnectedState,
        ConnectingState = cConnectionInterfaceStateMachine::ConnectingState,
        ConnectedState = cConnectionInterfaceStateMachine::ConnectedState,
        CleanupState = cConnectionInterfaceStateMachine::CleanupState,
        IgnoreDisconnectState = cConnectionInterfaceStateMachine::IgnoreDisconnectState,
        QuickConnectingState = cConnectionInterfaceStateMachine::QuickConnectingState,
        OTAModeState = cConnectionInterfaceStateMachine::OTAModeState,
    };
    Q_ENUM(eState)

    // The editor flag is fixed here; the status starts offline.
    cConnectionStatus(cConnectionManager* manager, cNetworkConnection* network, bool editorConnection);
    ~cConnectionStatus() override;

    bool isEditorConnection() const { return mIsEditorConnection; }
    bool isOffline() const { return mIsOffline; }
    void setIsOffline(bool offline);
    QString hostIPAddress() const { return mHostIPAddress; }
    QString connectionFailureReason() const { return mConnectionFailureReason; }
    // Every write is announced, changed or not.
    void setConnectionFailureReason(const QString& reason);
    cConnectionInterfaceStateMachine::eCurrentState currentState() const;
    cUnitFinderModel* unitFinderModel() const { return mUnitFinderModel; }
    cConnectionInterfaceStateMachine* StateMachine() const { return mStateMachine; }

    Q_INVOKABLE void cancelConnectionAttempt();
    // False, with nothing started, for the offline and "Other..." entries and for any index out of range.
    Q_INVOKABLE bool connectToUnit(int UnitIndex);
    Q_INVOKABLE void connectToDemoUnit();
    Q_INVOKABLE void connectToHostByIpAddress(QString HostIPAddress, bool bOther);
    Q_INVOKABLE bool isHostRemebered(QString HostIPAddress);
    Q_INVOKABLE void disconnectForSync();
    Q_INVOKABLE void quickConnect(QString HostIPAddress);
    Q_INVOKABLE void endSyncAndGoToEditor();
    Q_INVOKABLE bool isHostAvailable(QString HostIPAddress);
    Q_INVOKABLE QString nameFromIP(QString HostIPAddress);
    Q_INVOKABLE void triggerOTAUpdate();

public slots:
    void disconnectFromHost();

signals:
    void currentStateChanged();
    void connectionFailureReasonChanged();
    void connectionProcceedSignal();
    void isOfflineChanged();
    void hostIPAddressChanged();
    void startingConnectionSignal();
    void startingEditorSignal();
    void logoutSignal();
    void quickConnectFailedSignal();
    void offlineModeDisconnectSignal();

private:
    void SetHostIPAddress(const QString& address);
    void WarnIfEditor(const char* operation) const;

    cConnectionManager* mManager;
    const bool mIsEditorConnection;
    bool mIsOffline = true;
    QString mHostIPAddress;
    QString mConnectionFailureReason;
    cConnectionInterfaceStateMachine* mStateMachine = nullptr;
    cUnitFinderModel* mUnitFinderModel = nullptr;
};
