// Discovery answers of a console.
#include "DiscoveryAnswerer.h"

#include "DiscoveryFormat.h"

#include <QNetworkDatagram>

// Counts each datagram that arrives, sends the reply text to the address and port it came from if
// the searcher qualifies, and signals the outcome; nothing arrives until Bind has succeeded.
DiscoveryAnswerer::DiscoveryAnswerer(QByteArray replyText) : mReplyText(std::move(replyText))
{
    connect(&mSocket, &QUdpSocket::readyRead, this, &DiscoveryAnswerer::Read);
}

QString DiscoveryAnswerer::Bind()
{
    if (mSocket.bind(QHostAddress(QHostAddress::AnyIPv4), DiscoveryFormat::kBroadcastPort))
        return {};
    return QStringLiteral("cannot bind the discovery port: ") + mSocket.errorString();
}

void DiscoveryAnswerer::Read()
{
    // Reads until the queue is empty, because QUdpSocket does not emit readyRead again while a
    // datagram stays unread.
    while (mSocket.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mSocket.receiveDatagram();
        ++mRequests;
        const QHostAddress searcher = datagram.senderAddress();
        if (mAnswering && (!mServes || mServes(searcher))) {
            mSocket.writeDatagram(mReplyText, searcher, static_cast<quint16>(datagram.senderPort()));
            emit Answered(searcher);
        }
        emit RequestReceived(datagram.data());
    }
}
