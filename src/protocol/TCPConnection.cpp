// TCP side of a console connection.
#include "TCPConnection.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "NetworkConnection.h"
#include "NetworkFormat.h"

#include <QTcpSocket>

// Moves data between the base class's frame queue and a TCP socket. The send methods only queue,
// and Transmit does the writing; Receive passes raw chunks to DataReceived, while MessageReceived
// separates the UDP port message from those posted to the system. CloseConnection takes effect
// once and announces the end by signal.
cTCPConnection::cTCPConnection(QTcpSocket* socket) : mSocket(socket)
{
    connect(mSocket, &QTcpSocket::readyRead, this, &cTCPConnection::Receive);
}

void cTCPConnection::SendMessage(const cCMNetMessage& message)
{
    if (!mSendingBlocked.load(std::memory_order_acquire))
        QueueMessage(message);
}

void cTCPConnection::SendRawMessage(const UBYTE* buffer, int count)
{
    if (!mSendingBlocked.load(std::memory_order_acquire))
        QueueRawMessage(buffer, count);
}

void cTCPConnection::Transmit()
{
    if (!mSocket->isOpen())
        return;
    sCMNetFrame frame;
    while (TakeQueuedFrame(frame)) {
        const char* data = reinterpret_cast<const char*>(frame.mData.get());
        qint64 left = static_cast<qint64>(frame.mSize);
        // The socket may accept only part of a frame: if it takes 600 of 1000 bytes, the next pass
        // offers the remaining 400.
        while (left > 0) {
            const qint64 written = mSocket->write(data, left);
            if (written <= 0)
                return; // the frame is abandoned; those behind it stay queued
            data += written;
            left -= written;
        }
    }
}

void cTCPConnection::Receive()
{
    if (mReceivingStopped)
        return;
    UBYTE buffer[NetworkFormat::kReceiveChunk];
    qint64 received = 0;
    try {
        // TCP keeps no message boundaries, so a chunk can hold part of a frame or several. Zero or
        // a negative result ends the loop without counting as a failure.
        while ((received = mSocket->read(reinterpret_cast<char*>(buffer), sizeof(buffer))) > 0)
            DataReceived(buffer, static_cast<ULONG>(received));
        return;
    } catch (...) {
        // A frame that could not be taken leaves the stream impossible to follow: end the connection.
    }
    LOG_ERROR("%s Exception Caught! NumberOfBytesRxed:%lld", "Receive", static_cast<long long>(received));
    mReceivingStopped = true;
    CloseConnection(true);
}

void cTCPConnection::MessageReceived(cCMNetMessage& message)
{
    if (message.mType == NetworkFormat::kUDPPortType) {
        // Checked first because the port is read from the start of the payload.
        if (message.GetLength() < NetworkFormat::kUDPPortPayloadLength) {
            LOG_ERROR("%s UDP port message too short Length:%u", "MessageReceived", message.GetLength());
            return;
        }
        emit UDPHandshakeReceived(message.Word16At(0));
        return;
    }
    if (cNetworkConnection* network = cNetworkConnection::ExistingInstance())
        network->NotifyMessageReceived();
    PostMessageToSystem(message);
}

void cTCPConnection::CloseConnection(bool error)
{
    if (mDisconnectStarted)
        return;
    // Set before closing and emitting, so a call back into this method from either returns at
    // once.
    mDisconnectStarted = true;
    if (error) {
        if (mSocket->isOpen())
            mSocket->close();
    } else {
        // The socket stays open here, so Transmit can still write frames queued earlier while new
        // ones are dropped.
        mSendingBlocked.store(true, std::memory_order_release);
    }
    emit TCPConnectionDisconnected();
}

#include "moc_TCPConnection.cpp"
