// Test console.
#include "FakeConsole.h"

#include <QNetworkDatagram>
#include <QTimer>

namespace {

// Takes TCP connections and makes the first one that sends bytes the session. Its bytes go from
// Receive to TakeBytes, which cuts them into frames and hands each to Answer; Answer finds a
// canned reply by key and writes it back through Send. Replies and one-shot changes are kept in
// two tables under the same keys, and a change is used up only when a reply is set for its key.
// The free functions at the end build and split frames without any console state.
constexpr quint8 kLongStart = 0x7F;
constexpr quint8 kShortStart = 0xF7;
constexpr qsizetype kLongHeader = 6;
constexpr qsizetype kShortFrame = 8;
constexpr quint8 kParamType = 8;
// The type-0 frame at the head of a session: the header and the application's 2-byte UDP port.
constexpr qsizetype kAnnouncementSize = kLongHeader + 2;

} // namespace

// A long frame is keyed by byte 1, a short one by bytes 2 and 3: F7 00 05 09 gives 0x10509. Sizes
// are checked before a byte is read, so an empty frame gives kNone.
quint32 ConsoleRequest::KeyOf(const QByteArray& frame)
{
    if (frame.size() >= kLongHeader && quint8(frame[0]) == kLongStart)
        return Long(quint8(frame[1]));
    if (frame.size() >= 4 && quint8(frame[0]) == kShortStart)
        return Pull(quint8(frame[2]), quint8(frame[3]));
    return kNone;
}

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
    while (QTcpSocket* socket = mServer.nextPendingConnection()) {
        ++mAccepted;
        socket->setParent(this);
        connect(socket, &QTcpSocket::readyRead, this, [this, socket] { Receive(socket); });
        // The mode is read as the connection is accepted, so it must be set before the application
        // connects.
        if (mSessionsInTurn)
            connect(socket, &QTcpSocket::disconnected, this, [this, socket] { Release(socket); });
    }
}

void FakeConsole::Receive(QTcpSocket* socket)
{
    const QByteArray bytes = socket->readAll();
    if (!mSession && !bytes.isEmpty()) {
        mSession = socket;
        emit SessionStarted();
    }
    if (socket != mSession)
        return;
    if (mSessionHead.size() < kAnnouncementSize)
        mSessionHead += bytes.left(kAnnouncementSize - mSessionHead.size());
    if (mRecording)
        mReceived += bytes;
    TakeBytes(bytes);
    emit BytesReceived();
}

// Runs from the socket's own signal, so the socket is deleted later, not at once. The head, the
// pending bytes and the broken mark start afresh for the next session; recorded bytes and requests
// run on across sessions.
void FakeConsole::Release(QTcpSocket* socket)
{
    socket->deleteLater();
    if (socket != mSession)
        return;
    mSession = nullptr;
    mSessionHead.clear();
    mPending.clear();
    mStreamBroken = false;
    emit SessionEnded();
}

void FakeConsole::TakeBytes(const QByteArray& bytes)
{
    if (mStreamBroken)
        return;
    mPending += bytes;
    qsizetype length = 0;
    while ((length = WholeFrameLength(mPending)) > 0) {
        const QByteArray frame = mPending.left(length);
        mPending.remove(0, length);
        if (mRecording)
            mRequests.append(frame);
        // Signalled before the answer, so a directly connected slot can still change the reply to
        // this very frame.
        emit RequestReceived(frame);
        Answer(frame);
    }
    if (length < 0)
        mStreamBroken = true;
}

void FakeConsole::Answer(const QByteArray& request)
{
    quint32 key = ConsoleRequest::KeyOf(request);
    // Destination and parameter are the second and third payload bytes, at 7 and 8, hence at least
    // 9 bytes. With 5 and 9 there the key becomes 0x20509; if no reply is set for that, the type
    // key 8 stays.
    if (key == ConsoleRequest::Long(kParamType) && request.size() >= kLongHeader + 3) {
        const quint32 param =
            ConsoleRequest::LongParam(quint8(request[kLongHeader + 1]), quint8(request[kLongHeader + 2]));
        if (mReplies.contains(param))
            key = param;
    }
    const auto reply = mReplies.constFind(key);
    if (reply == mReplies.cend())
        return;
    QByteArray frames = *reply;
    if (const auto oneShot = mOneShots.constFind(key); oneShot != mOneShots.cend()) {
        // Copied first, as erasing the entry destroys what the iterator points to.
        const sOneShot change = *oneShot;
        mOneShots.erase(oneShot);
        switch (change.mKind) {
        case sOneShot::Drop:
            return;
        case sOneShot::Delay:
            // The frames are captured by value, so a reply set during the delay does not change
            // them. They go to whichever session is open when the timer fires.
            QTimer::singleShot(change.mDelayMs, this, [this, frames] { Send(frames); });
            return;
        case sOneShot::Alter:
            frames = change.mFrames;
            break;
        }
    }
    Send(frames);
}

void FakeConsole::SetReply(quint32 key, const QByteArray& frames)
{
    mReplies.insert(key, frames);
}

void FakeConsole::SetReplies(const QHash<quint32, QByteArray>& replies)
{
    for (auto it = replies.cbegin(); it != replies.cend(); ++it)
        mReplies.insert(it.key(), it.value());
}

void FakeConsole::RemoveReply(quint32 key)
{
    mReplies.remove(key);
}

// Each key holds one pending change: a second one set before the next request replaces the first,
// whatever its kind.
void FakeConsole::DropNextReply(quint32 key)
{
    mOneShots.insert(key, {sOneShot::Drop, 0, {}});
}

void FakeConsole::DelayNextReply(quint32 key, int milliseconds)
{
    mOneShots.insert(key, {sOneShot::Delay, milliseconds, {}});
}

void FakeConsole::AlterNextReply(quint32 key, const QByteArray& frames)
{
    mOneShots.insert(key, {sOneShot::Alter, 0, frames});
}

quint16 FakeConsole::AnnouncedPort() const
{
    if (mSessionHead.size() < kAnnouncementSize || !mSessionHead.startsWith(QByteArray::fromHex("7f0002000000")))
        return 0;
    // Low byte first: 34 12 gives 0x1234, port 4660.
    return quint16(quint8(mSessionHead[6]) | (quint8(mSessionHead[7]) << 8));
}

void FakeConsole::Send(const QByteArray& bytes)
{
    if (!mSession)
        return;
    mSession->write(bytes);
    mSession->flush();
}

void FakeConsole::SendPortReply()
{
    const quint16 port = UdpPort();
    Send(LongFrame(0, WireBytes({quint8(port & 0xFF), quint8(port >> 8)})));
}

void FakeConsole::CloseSession()
{
    if (mSession)
        mSession->close();
}

void FakeConsole::SendDatagram(const QByteArray& bytes, QUdpSocket* via)
{
    if (!mSession)
        return;
    (via ? via : &mUdp)->writeDatagram(bytes, mSession->peerAddress(), AnnouncedPort());
}

void FakeConsole::ReplyTo(const ReceivedDatagram& datagram, const QByteArray& bytes)
{
    mUdp.writeDatagram(bytes, datagram.mFrom, datagram.mPort);
}

void FakeConsole::ReadDatagrams()
{
    // Read to the end, even with recording off: readyRead does not come again while a datagram is
    // left waiting.
    while (mUdp.hasPendingDatagrams()) {
        const QNetworkDatagram datagram = mUdp.receiveDatagram();
        if (mRecording)
            mDatagrams.append({datagram.data(), datagram.senderAddress(), quint16(datagram.senderPort())});
        emit DatagramReceived();
    }
}

QByteArray WireBytes(std::initializer_list<quint8> bytes)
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
    frame.append(char(kLongStart)).append(char(type));
    for (int shift = 0; shift < 32; shift += 8)
        frame.append(char((length >> shift) & 0xFF));
    return frame + payload;
}

QByteArray ShortFrame(const QByteArray& payload)
{
    return QByteArray(1, char(kShortStart)) + payload;
}

QByteArray ParamPayload(quint8 dest, quint8 param, quint8 channel, quint16 value)
{
    return WireBytes({0, dest, param, channel, 0, quint8(value & 0xFF), quint8(value >> 8)});
}

// A long frame's size comes from the 32-bit length after its type: 7F 00 02 00 00 00 means 6 + 2 =
// 8 bytes. With only 7 of them there the result is 0, and TakeBytes keeps them until more arrive.
qsizetype WholeFrameLength(const QByteArray& stream, qsizetype at)
{
    if (at >= stream.size())
        return 0;
    qsizetype size = 0;
    if (quint8(stream[at]) == kShortStart) {
        size = kShortFrame;
    } else if (quint8(stream[at]) == kLongStart) {
        if (at + kLongHeader > stream.size())
            return 0;
        quint32 length = 0;
        for (int i = 0; i < 4; ++i)
            length |= quint32(quint8(stream[at + 2 + i])) << (8 * i);
        size = kLongHeader + qsizetype(length);
    } else {
        return -1;
    }
    return at + size > stream.size() ? 0 : size;
}

// Appends to the caller's list without clearing it; on false, the frames found before the bad or
// unfinished one remain in it. An empty stream gives true and adds nothing.
bool SplitFrames(const QByteArray& stream, QList<QByteArray>& frames)
{
    qsizetype at = 0;
    while (at < stream.size()) {
        const qsizetype size = WholeFrameLength(stream, at);
        if (size <= 0)
            return false;
        frames.append(stream.mid(at, size));
        at += size;
    }
    return true;
}
