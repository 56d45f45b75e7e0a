// UDP side of a console connection.
#include "UDPConnection.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "NetworkConnection.h"

#include <algorithm>

// Exchanges datagrams with one console address through a socket on a port chosen by the system.
// Nothing is queued or accepted until SetRemoteUDPPort supplies a non-zero port. Transmit then
// sends queued frames, and ReadPendingDatagrams filters by sender before handing bytes to
// DataReceived. The port and the closed flag are atomic because senders may run on other threads.
cUDPConnection::cUDPConnection(const QHostAddress& consoleAddress) : mSocket(this), mConsoleAddress(consoleAddress)
{
    mSocket.bind(QHostAddress::AnyIPv4, 0);
    connect(&mSocket, &QUdpSocket::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
    mLocalPort = mSocket.localPort();
}

void cUDPConnection::SetRemoteUDPPort(UWORD port)
{
    // Stored before the notification, so the port is already in place when the network object
    // reacts.
    mRemoteUDPPort.store(port, std::memory_order_release);
    if (cNetworkConnection* network = cNetworkConnection::ExistingInstance())
        network->NotifyNewUDPConnection();
}

bool cUDPConnection::IsSendable() const
{
    return !mClosed.load(std::memory_order_acquire) && GetRemoteUDPPort() != 0;
}

void cUDPConnection::SendMessage(const cCMNetMessage& message)
{
    if (IsSendable())
        QueueMessage(message);
}

void cUDPConnection::SendRawMessage(const UBYTE* buffer, int count)
{
    if (IsSendable())
        QueueRawMessage(buffer, count);
}

void cUDPConnection::Transmit()
{
    sCMNetFrame frame;
    while (TakeQueuedFrame(frame))
        mSocket.writeDatagram(reinterpret_cast<const char*>(frame.mData.get()), static_cast<qint64>(frame.mSize),
                              mConsoleAddress, GetRemoteUDPPort());
}

void cUDPConnection::ReadPendingDatagrams()
{
    bool consoleOk = false;
    // Comparing IPv4 numbers lets an IPv4-mapped IPv6 sender match too. If the console's address
    // has no IPv4 form, every datagram is dropped.
    const quint32 console = mConsoleAddress.toIPv4Address(&consoleOk);
    // The closed flag is tested on each pass because handling one datagram may close the
    // connection.
    while (!mClosed.load(std::memory_order_acquire) && mSocket.hasPendingDatagrams()) {
        const qint64 size = mSocket.pendingDatagramSize();
        // Qt reports -1 when nothing is waiting; cast to an unsigned size, that would become a
        // huge request.
        mDatagram.resize(static_cast<std::size_t>(std::max<qint64>(size, 0)));
        QHostAddress sender;
        quint16 senderPort = 0;
        // Unwanted datagrams must be read as well, or they would stay pending and the loop would
        // never get past them.
        const qint64 read = mSocket.readDatagram(reinterpret_cast<char*>(mDatagram.data()), size, &sender, &senderPort);
        if (read < 0)
            return;
        bool senderOk = false;
        const quint32 from = sender.toIPv4Address(&senderOk);
        const UWORD remotePort = GetRemoteUDPPort();
        if (!consoleOk || !senderOk || from != console || remotePort == 0 || senderPort != remotePort)
            continue;
        try {
            DataReceived(mDatagram.data(), static_cast<ULONG>(read));
        } catch (...) {
            LOG_ERROR("%s Exception Caught! NumberOfBytesRxed:%lld", "ReadPendingDatagrams",
                      static_cast<long long>(read));
            // CloseConnection emits nothing itself, so the signal follows separately, once the
            // socket is shut.
            CloseConnection(true);
            emit UDPConnectionDisconnected();
            return;
        }
    }
}

void cUDPConnection::MessageReceived(cCMNetMessage& message)
{
    PostMessageToSystem(message);
    if (cNetworkConnection* network = cNetworkConnection::ExistingInstance())
        network->NotifyMessageReceived();
}

void cUDPConnection::CloseConnection(bool)
{
    if (mDisconnectStarted)
        return;
    mDisconnectStarted = true;
    mClosed.store(true, std::memory_order_release);
    disconnect(&mSocket, &QUdpSocket::readyRead, this, &cUDPConnection::ReadPendingDatagrams);
    if (mSocket.isOpen())
        mSocket.close();
}

#include "moc_UDPConnection.cpp"
