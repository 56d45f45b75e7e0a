// Datagrams to and from the console: keep-alives and messages, one frame per datagram, accepted only
// from the console's address and UDP port.
#pragma once

#include "ConnectionBaseQt.h"

#include <QHostAddress>
#include <QUdpSocket>

#include <atomic>
#include <utility>
#include <vector>

class cUDPConnection : public cConnectionBaseQt
{
    Q_OBJECT

public:
    // Binds to a free local port at once.
    explicit cUDPConnection(const QHostAddress& consoleAddress);

    UWORD GetLocalPort() const { return mLocalPort; }
    UWORD GetRemoteUDPPort() const { return mRemoteUDPPort.load(std::memory_order_acquire); }
    // From then on datagrams go to, and are accepted from, this port; starts the lost-comms watch.
    void SetRemoteUDPPort(UWORD port);

    // Dropped while the console's port is unknown or once closing has begun. Any thread.
    void SendMessage(const cCMNetMessage& message);
    void SendMessage(cCMNetMessage& message) override { SendMessage(std::as_const(message)); }
    void SendRawMessage(const UBYTE* buffer, int count);

    void MessageReceived(cCMNetMessage& message) override;
    // Once only; the argument is kept for symmetry with TCP and has no effect.
    void CloseConnection(bool error);

signals:
    // The datagram stream could not be followed; the connection is to end.
    void UDPConnectionDisconnected();

public slots:
    void Transmit() override;
    void ReadPendingDatagrams();

private:
    bool IsSendable() const;

    QUdpSocket mSocket;
    QHostAddress mConsoleAddress;
    UWORD mLocalPort = 0;
    std::atomic<UWORD> mRemoteUDPPort{0};
    std::atomic<bool> mClosed{false};
    // Grows to the largest datagram seen and is reused.
    std::vector<UBYTE> mDatagram;
};
