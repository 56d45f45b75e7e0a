// Test console.
#include "FakeConsole.h"

#include <QNetworkDatagram>

// Only wires the signals; no port is open until Listen or BindUdp is called.
FakeConsole::FakeConsole(QHostAddress address) : mAddress(std::move(address))
{
    connect(&mServer, &QTcpServer::newConnection, this, &FakeConsole::Accept);
    connect(&mUdp, &QUdpSocket::readyRead, this, &FakeConsole::ReadDatagrams);
}

bool FakeConsole::Listen(quint16 port)
{
    return mServer.listen(mAddress, port);
}

bool FakeConsole::BindUdp(quint16 port)
{
    return mUdp.bind(mAddress, port);
}

void FakeConsole::Accept()
{
    // One newConnection signal may stand for several waiting sockets, so the queue is emptied
    // here.
    while (QTcpSocket* socket = mServer.nextPendingConnection()) {
        ++mAccepted;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] {
            // Reading comes before the session test, so bytes on other sockets are drained and
            // dropped. The first socket to deliver bytes stays the session for good.
            const QByteArray bytes = socket->readAll();
            if (!mSession && !bytes.isEmpty())
                mSession = socket;
            if (socket != mSession)
                return;
            mReceived += bytes;
            emit BytesReceived();
        });
    }
}

// The announcement must be the first thing received. The port follows the 6-byte header low byte
// first: 0x39 0xC7 gives 0xC739, which is 51001.
quint16 FakeConsole::AnnouncedPort() const
{
    if (mReceived.size() < 8 || !mReceived.startsWith(QByteArray::fromHex("7f0002000000")))
        return 0;
    return quint16(quint8(mReceived[6]) | (quint8(mReceived[7]) << 8));
}

void FakeConsole::Send(const QByteArray& bytes)
{
    if (!mSession)
        return;
    mSession->write(bytes);
    mSession->flush();
}

// Call BindUdp first, as an unbound socket reports port 0.
void FakeConsole::SendPortReply()
{
    const quint16 port = UdpPort();
    Send(LongFrame(0, Bytes({quint8(port & 0xFF), quint8(port >> 8)})));
}

// The pointer is kept, so Session() still returns the closed socket.
void FakeConsole::CloseSession()
{
    if (mSession)
        mSession->close();
}

// Needs a session for the peer address and its announcement for the port; via changes the sender
// the application sees.
void FakeConsole::SendDatagram(const QByteArray& bytes, QUdpSocket* via)
{
    if (!mSession)
        return;
    (via ? via : &mUdp)->writeDatagram(bytes, mSession->peerAddress(), AnnouncedPort());
}

// Answers the datagram's own sender, so neither session nor announcement is needed.
void FakeConsole::ReplyTo(const ReceivedDatagram& datagram, const QByteArray& bytes)
{
    mUdp.writeDatagram(bytes, datagram.mFrom, datagram.mPort);
}

void FakeConsole::ReadDatagrams()
{
    while (mUdp.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mUdp.receiveDatagram();
        mDatagrams.append({datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort())});
        emit DatagramReceived();
    }
}

QByteArray Bytes(std::initializer_list<quint8> bytes)
{
    QByteArray array;
    for (quint8 byte : bytes)
        array.append(char(byte));
    return array;
}

QByteArray LongFrame(quint8 type, const QByteArray& payload)
{
    const quint32 length = quint32(payload.size());
    QByteArray frame;
    frame.append(char(0x7F)).append(char(type));
    // Low byte first: a length of 300 becomes 2C 01 00 00.
    for (int shift = 0; shift < 32; shift += 8)
        frame.append(char((length >> shift) & 0xFF));
    return frame + payload;
}

QByteArray ParamPayload(quint8 dest, quint8 param, quint8 channel, quint16 value)
{
    return Bytes({0, dest, param, channel, 0, quint8(value & 0xFF), quint8(value >> 8)});
}

// A short frame is 8 bytes in total, a long one 6 plus its length. On false, frames already split
// off remain in the list.
bool SplitFrames(const QByteArray& stream, QList<QByteArray>& frames)
{
    qsizetype at = 0;
    while (at < stream.size()) {
        qsizetype size = 0;
        if (quint8(stream[at]) == 0xF7) {
            size = 8;
        } else if (quint8(stream[at]) == 0x7F && at + 6 <= stream.size()) {
            quint32 length = 0;
            for (int i = 0; i < 4; ++i)
                length |= quint32(quint8(stream[at + 2 + i])) << (8 * i);
            size = 6 + qsizetype(length);
        } else {
            return false;
        }
        if (at + size > stream.size())
            return false;
        frames.append(stream.mid(at, size));
        at += size;
    }
    return true;
}
