// Discovery answers from the console's namespace.
#include "VethDiscoveryConsole.h"

#include "DiscoveryFormat.h"

#include <QNetworkDatagram>

VethDiscoveryConsole::VethDiscoveryConsole(QByteArray replyText) : mReplyText(std::move(replyText))
{
    connect(&mSocket, &QUdpSocket::readyRead, this, &VethDiscoveryConsole::Read);
}

QString VethDiscoveryConsole::Start()
{
    const QString problem = mPair.Create();
    if (!problem.isEmpty())
        return problem;
    bool bound = false;
    // The socket is made inside the console's namespace and stays there.
    mPair.InConsoleNamespace(
        [&] { bound = mSocket.bind(QHostAddress(QHostAddress::AnyIPv4), DiscoveryFormat::kBroadcastPort); });
    return bound ? QString() : QStringLiteral("cannot bind the discovery port: ") + mSocket.errorString();
}

void VethDiscoveryConsole::Read()
{
    while (mSocket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mSocket.receiveDatagram();
        ++mRequests;
        if (mAnswering)
            mSocket.writeDatagram(mReplyText, datagram.senderAddress(), static_cast<quint16>(datagram.senderPort()));
        emit RequestReceived(datagram.data());
    }
}
