// Client connection worker.
#include "ClientConnectionThreadWorker.h"

#include "ConsoleLog.h"
#include "MultiUnitFinderBase.h"
#include "NetworkFormat.h"
#include "TCPConnection.h"
#include "UDPConnection.h"

#include <QHostAddress>
#include <QMutexLocker>
#include <QTcpSocket>

#include <algorithm>
#include <memory>

// Carries one connection attempt from host text to a working TCP and UDP pair. InitOnThread
// resolves the host, probes for a control port and starts the lasting socket, whose signals then
// lead to TCPSocketConnected or TCPSocketError. A success builds both connection objects and
// announces the local UDP port before it reports; an error sets its flag before it reports. A
// listener to FinishedAttemptingConnection can therefore read the outcome from IsConnected and
// GetErrorOccurred.
cClientConnectionThreadWorker::cClientConnectionThreadWorker(std::string host)
    : cConnectionThreadWorkerBase(std::move(host))
{
}

cClientConnectionThreadWorker::~cClientConnectionThreadWorker()
{
    // An attempt that never finished is still reported as over. After a finished one this is a
    // repeat, so listeners must accept more than one emission.
    emit FinishedAttemptingConnection();
    DeleteConnections();
    if (IsConnected())
        LOG_SILENT("%s Disconnected (MVNet)", mHost.c_str());
}

bool cClientConnectionThreadWorker::ResolveHost(const std::string& host, QHostAddress& address)
{
    const QString text = QString::fromStdString(host);
    if (std::count(host.begin(), host.end(), '.') == 3 && address.setAddress(text))
        return true;
    for (const sUnit& unit : GetAllDiscoveredUnits()) {
        if (unit.mReplyText == text) {
            address = QHostAddress(unit.mAddress.toIPv4Address());
            return true;
        }
    }
    return false;
}

void cClientConnectionThreadWorker::InitOnThread()
{
    QHostAddress address;
    if (!ResolveHost(mHost, address)) {
        emit FinishedAttemptingConnection();
        return;
    }
    const quint16 port = FindControlPort(address);

    mTCPSocket = new QTcpSocket(this);
    connect(mTCPSocket, &QTcpSocket::connected, this, &cClientConnectionThreadWorker::TCPSocketConnected);
    connect(mTCPSocket, &QTcpSocket::errorOccurred, this, &cClientConnectionThreadWorker::TCPSocketError);
    mTCPSocket->connectToHost(address, port, QIODevice::ReadWrite);
}

quint16 cClientConnectionThreadWorker::FindControlPort(const QHostAddress& address) const
{
    for (quint16 port : NetworkFormat::kTCPControlPorts) {
        auto probe = std::make_unique<QTcpSocket>();
        probe->connectToHost(address, port, QIODevice::ReadWrite);
        // The probe only finds a port that accepts; InitOnThread opens the lasting socket afresh.
        // A silent port blocks this thread for up to kPortProbeTimeoutMs.
        if (probe->waitForConnected(NetworkFormat::kPortProbeTimeoutMs)) {
            probe->disconnectFromHost();
            return port;
        }
    }
    LOG_ERROR("Could not connect to any known CMNet TCP ports on host: %s", mHost.c_str());
    // The caller still tries this port, so the failure is reported through TCPSocketError like any
    // other.
    return NetworkFormat::kDefaultTCPControlPort;
}

void cClientConnectionThreadWorker::TCPSocketConnected()
{
    if (GetErrorOccurred())
        return;
    // Set once and not cleared later, which lets TCPSocketError tell a lost connection from a
    // failed attempt.
    mConnected.store(true, std::memory_order_release);
    LOG_SILENT("Connection made to %s (MVNet)", mHost.c_str());
    mTCPSocket->setSocketOption(QAbstractSocket::LowDelayOption, 1);

    {
        QMutexLocker lock(&mTCPMutex);
        mTCPConnection = new cTCPConnection(mTCPSocket);
    }
    connect(mTCPConnection, &cTCPConnection::TCPConnectionDisconnected, this,
            &cClientConnectionThreadWorker::CallDisconnectedSlot, Qt::QueuedConnection);
    connect(mTCPConnection, &cTCPConnection::UDPHandshakeReceived, this,
            &cClientConnectionThreadWorker::RemoteUDPPortReceived, Qt::DirectConnection);

    {
        QMutexLocker lock(&mUDPMutex);
        mUDPConnection = new cUDPConnection(mTCPSocket->peerAddress());
    }
    connect(mUDPConnection, &cUDPConnection::UDPConnectionDisconnected, this,
            &cClientConnectionThreadWorker::CallDisconnectedSlot, Qt::QueuedConnection);

    const UWORD localPort = mUDPConnection->GetLocalPort();
    // The port follows the type byte with its low byte first: port 50000 is 0xC350 and goes out as
    // 0x50, 0xC3.
    const UBYTE announcement[NetworkFormat::kUDPPortRawLength] = {NetworkFormat::kUDPPortType, UBYTE(localPort & 0xFF),
                                                                  UBYTE(localPort >> 8)};
    {
        QMutexLocker lock(&mTCPMutex);
        mTCPConnection->SendRawMessage(announcement, NetworkFormat::kUDPPortRawLength);
    }
    // Only now: whoever hears of the connection may send at once, and the announcement must lead.
    emit FinishedAttemptingConnection();
}

void cClientConnectionThreadWorker::RemoteUDPPortReceived(ushort UDPPort)
{
    // Runs on this thread, which alone creates and deletes the connection objects.
    if (mUDPConnection)
        mUDPConnection->SetRemoteUDPPort(UDPPort);
}

void cClientConnectionThreadWorker::TCPSocketError(QAbstractSocket::SocketError SocketError)
{
    const QByteArray reason = mTCPSocket->errorString().toLocal8Bit();
    mErrorOccurred.store(true, std::memory_order_release);
    emit FinishedAttemptingConnection();
    // One line for the one event: an attempt that failed, or a connection that was open and ended.
    if (!IsConnected()) {
        LOG_ERROR("Could not connect to %s: %s", mHost.c_str(), reason.constData());
        return;
    }
    LOG_ERROR("Connection to %s lost: %s", mHost.c_str(), reason.constData());
    // Stored before the signal, so an owner told of the end can read the code. A failed attempt
    // leaves it at -1.
    mSocketError.store(static_cast<int>(SocketError), std::memory_order_release);
    emit CallDisconnectedSignal();
}

#include "moc_ClientConnectionThreadWorker.cpp"
