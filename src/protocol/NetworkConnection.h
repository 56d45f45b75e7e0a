// The process-wide way to the console: starts and ends the one connection, sends over TCP or UDP from
// any thread, owns the lost-communication watch and reports the connection's course through signals.
#pragma once

#include "ConsoleLink.h"
#include "KXTypes.h"

#include <QMutex>
#include <QObject>
#include <QRecursiveMutex>
#include <QString>

#include <string>

class cClientConnectionThreadController;
class cLostCommsReceiverController;
class cLostCommsSenderController;

class cNetworkConnection : public QObject, public iConsoleLink
{
    Q_OBJECT

public:
    // Created on first use from the main thread; from any other thread null until then.
    static cNetworkConnection* Instance();
    // Main thread only: drops any connection, then deletes the instance.
    static void DeleteInstance();
    // The instance or null, without locking: for the connection and watch threads.
    static cNetworkConnection* ExistingInstance();

    // Main thread only; the watch threads run from here to UninitialiseLostComms.
    void InitialiseLostComms();
    void UninitialiseLostComms();

    // Claims the single connection slot.
    bool AcquireConnection();
    // Starts one connection attempt to an IPv4 address or a discovered unit's reply text; false while
    // a connection is in use.
    bool StartConnection(const std::string& host);
    // Any thread; the disconnect runs on the main thread.
    void RequestDisconnect();
    // The caller no longer waits for the running attempt: when it ends it is closed, not announced.
    void AbandonPendingConnection();

    // Any thread; dropped without a connection.
    void SendTCPMessage(const cCMNetMessage& message);
    void SendUDPMessage(const cCMNetMessage& message);
    void SendUDPKeepAlive(const UBYTE* buffer, int count);
    void SendMessageToConsole(const cCMNetMessage& message) override { SendTCPMessage(message); }

    void NotifyNewUDPConnection();
    void NotifyMessageReceived();
    void HandleLostComms();

    std::string GetConnectedHostName();
    UBYTE GetNumberOfConnections();

    cLostCommsSenderController* GetLostCommsSender();
    cLostCommsReceiverController* GetLostCommsReceiver();

signals:
    void LostCommsSignal();
    void ConnectionDisconnected(QString HostName, bool ErrorOccured, int Error);
    void CallDisconnect();
    void NumberOfConnectionsChanged(UBYTE NumberOfConnections);
    void SocketConnected(bool Connected);
    void UnitLowTTLWarning(bool Low);
    void LostCommsLog(QString logEntry);

public slots:
    void ConnectionThreadHasDisconnected();
    void Disconnect();
    void ClientThreadFinishedAttemptingConnectionSlot();

private:
    cNetworkConnection();
    ~cNetworkConnection() override;

    void ReleaseConnection();
    void CloseClientConnection();

    cClientConnectionThreadController* mCurrentConnection = nullptr;
    cClientConnectionThreadController* mPendingConnection = nullptr;
    bool mPendingAbandoned = false;
    bool mConnectionInUse = false;
    cLostCommsSenderController* mLostCommsSender = nullptr;
    cLostCommsReceiverController* mLostCommsReceiver = nullptr;
    QMutex mLostCommsMutex;
    QRecursiveMutex mConnectionMutex;
    UBYTE mNumberOfConnections = 0;
};

// Over UDP to the console; dropped while no instance exists.
void SendUDPMessageToConsole(cCMNetMessage& message);
