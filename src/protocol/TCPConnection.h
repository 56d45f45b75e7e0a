// The console control stream: frames queued from any thread and written here, received frames posted
// to the ring, and the console's UDP port picked out of its type-0 message.
#pragma once

#include "ConnectionBaseQt.h"

#include <atomic>
#include <utility>

class QTcpSocket;

class cTCPConnection : public cConnectionBaseQt
{
    Q_OBJECT

public:
    // The socket stays the caller's.
    explicit cTCPConnection(QTcpSocket* socket);

    // Dropped once a disconnect without error has blocked sending. Any thread.
    void SendMessage(const cCMNetMessage& message);
    void SendMessage(cCMNetMessage& message) override { SendMessage(std::as_const(message)); }
    void SendRawMessage(const UBYTE* buffer, int count);

    void MessageReceived(cCMNetMessage& message) override;
    // Once only: with error the socket is closed, without it sending is blocked.
    void CloseConnection(bool error);

signals:
    void TCPConnectionDisconnected();
    void UDPHandshakeReceived(ushort RemoteUDPPort);

public slots:
    void Transmit() override;
    void Receive();

private:
    QTcpSocket* mSocket;
    std::atomic<bool> mSendingBlocked{false};
    bool mReceivingStopped = false;
};
