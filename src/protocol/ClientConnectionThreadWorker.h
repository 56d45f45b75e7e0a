// One connection attempt to a console, run on its own thread: resolve the host, find the control port,
// connect, create the TCP and UDP connection objects and exchange UDP ports.
#pragma once

#include "ConnectionThreadWorkerBase.h"

#include <QAbstractSocket>

class QHostAddress;
class QTcpSocket;

class cClientConnectionThreadWorker : public cConnectionThreadWorkerBase
{
    Q_OBJECT

public:
    explicit cClientConnectionThreadWorker(std::string host);
    ~cClientConnectionThreadWorker() override;

    bool IsConnected() const { return mConnected.load(std::memory_order_acquire); }

    // Four dot-separated numbers are taken as an address; any other text must equal the reply text of a
    // discovered unit. No name lookup is made.
    static bool ResolveHost(const std::string& host, QHostAddress& address);

signals:
    void FinishedAttemptingConnection();

public slots:
    void InitOnThread() override;
    void TCPSocketConnected();
    void TCPSocketError(QAbstractSocket::SocketError SocketError);
    void RemoteUDPPortReceived(ushort UDPPort);

private:
    quint16 FindControlPort(const QHostAddress& address) const;

    QTcpSocket* mTCPSocket = nullptr;
    std::atomic<bool> mConnected{false};
};
