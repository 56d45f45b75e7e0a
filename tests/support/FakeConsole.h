// Plays the console's side of a connection for tests and the console simulator: a TCP control port and
// a UDP socket that record everything the application sent, split the control stream into frames, and
// answer requests with canned replies, any one of which can be dropped, delayed or altered.
#pragma once

#include <QByteArray>
#include <QHash>
#include <QHostAddress>
#include <QList>
#include <QObject>
#include <QTcpServer>
#include <QTcpSocket>
#include <QUdpSocket>

#include <initializer_list>

struct ReceivedDatagram {
    QByteArray mData;
    QHostAddress mFrom;
    quint16 mPort = 0;
};

// Keys of the requests a console answers: a long frame by its type, a pull (a short parameter message)
// by its target destination and parameter.
namespace ConsoleRequest {
constexpr quint32 Long(quint8 type)
{
    return type;
}
constexpr quint32 Pull(quint8 dest, quint8 param)
{
    return 0x10000u | quint32(dest) << 8 | param;
}
// A long parameter message (the show manager's file pushes) by its target destination and parameter; a
// reply set for it is preferred to one set for its frame type.
constexpr quint32 LongParam(quint8 dest, quint8 param)
{
    return 0x20000u | quint32(dest) << 8 | param;
}
// The key of one whole frame; kNone for a frame too short to name one.
constexpr quint32 kNone = 0xFFFFFFFFu;
quint32 KeyOf(const QByteArray& frame);
} // namespace ConsoleRequest

class FakeConsole : public QObject
{
    Q_OBJECT

public:
    static constexpr quint16 kControlPort = 51330;

    explicit FakeConsole(QHostAddress address = QHostAddress(QHostAddress::LocalHost));

    bool Listen(quint16 port = kControlPort);
    QString ListenError() const { return mServer.errorString(); }
    // The console's own UDP socket; port 0 takes a free one.
    bool BindUdp(quint16 port = 0);
    quint16 UdpPort() const { return mUdp.localPort(); }

    // Off: nothing is kept of what arrives (received bytes, frames, datagrams), for a console that runs
    // for hours; the frames are still signalled.
    void SetRecording(bool recording) { mRecording = recording; }
    // On: when the session's connection ends, the next connection that speaks becomes the session, as a
    // console serves one application after another. Off (the default), the first session stays the
    // session for good.
    void SetSessionsInTurn(bool inTurn) { mSessionsInTurn = inTurn; }

    int Accepted() const { return mAccepted; }
    // The accepted connection that sent bytes; port probes connect and leave without a word.
    QTcpSocket* Session() const { return mSession; }
    QByteArray Received() const { return mReceived; }
    // Every whole frame of the session, in order of arrival.
    QList<QByteArray> Requests() const { return mRequests; }
    // Whether bytes that make no frame arrived (the stream cannot be split any further).
    bool StreamBroken() const { return mStreamBroken; }
    // The application's UDP port from the 8-byte announcement at the head of the session, or 0.
    quint16 AnnouncedPort() const;

    void Send(const QByteArray& bytes);
    // The console's type-0 message with its UDP port.
    void SendPortReply();
    void CloseSession();

    // From now on each request of the key is answered with these frames (sent as they stand).
    void SetReply(quint32 key, const QByteArray& frames);
    void SetReplies(const QHash<quint32, QByteArray>& replies);
    void RemoveReply(quint32 key);
    // Changes to the next answer of the key only; later requests get the canned reply again.
    void DropNextReply(quint32 key);
    void DelayNextReply(quint32 key, int milliseconds);
    void AlterNextReply(quint32 key, const QByteArray& frames);

    QList<ReceivedDatagram> Datagrams() const { return mDatagrams; }
    // From the console's UDP socket (or another) to the application's announced port.
    void SendDatagram(const QByteArray& bytes, QUdpSocket* via = nullptr);
    void ReplyTo(const ReceivedDatagram& datagram, const QByteArray& bytes);

signals:
    void SessionStarted();
    // Only with sessions in turn.
    void SessionEnded();
    void BytesReceived();
    void RequestReceived(QByteArray frame);
    void DatagramReceived();

private:
    struct sOneShot {
        enum eKind { Drop, Delay, Alter } mKind;
        int mDelayMs = 0;
        QByteArray mFrames;
    };

    void Accept();
    void Receive(QTcpSocket* socket);
    void Release(QTcpSocket* socket);
    void TakeBytes(const QByteArray& bytes);
    void Answer(const QByteArray& request);
    void ReadDatagrams();

    QHostAddress mAddress;
    QTcpServer mServer;
    QTcpSocket* mSession = nullptr;
    bool mRecording = true;
    bool mSessionsInTurn = false;
    QByteArray mSessionHead; // the session's first bytes, which announce the application's UDP port
    QByteArray mReceived;
    QByteArray mPending; // bytes of a frame not yet whole
    QList<QByteArray> mRequests;
    bool mStreamBroken = false;
    QHash<quint32, QByteArray> mReplies;
    QHash<quint32, sOneShot> mOneShots;
    int mAccepted = 0;
    QUdpSocket mUdp;
    QList<ReceivedDatagram> mDatagrams;
};

QByteArray WireBytes(std::initializer_list<quint8> bytes);
// Frames built by hand, so the tests do not lean on the encoder they check.
QByteArray LongFrame(quint8 type, const QByteArray& payload);
QByteArray ShortFrame(const QByteArray& payload);
QByteArray ParamPayload(quint8 dest, quint8 param, quint8 channel, quint16 value);
// Splits a byte stream into whole frames; false when bytes are left over or a start byte is wrong.
bool SplitFrames(const QByteArray& stream, QList<QByteArray>& frames);
// The length of the whole frame at the head of the stream: 0 when more bytes are needed, -1 when the
// head is no frame start.
qsizetype WholeFrameLength(const QByteArray& stream, qsizetype at = 0);
