// Plays the console's side of a connection for tests: a TCP control port, a UDP socket, and a record
// of everything the application sent to them.
#pragma once

#include <QByteArray>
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

class FakeConsole : public QObject
{
    Q_OBJECT

public:
    explicit FakeConsole(QHostAddress address = QHostAddress(QHostAddress::LocalHost));

    bool Listen(quint16 port);
    // The console's own UDP socket; port 0 takes a free one.
    bool BindUdp(quint16 port = 0);
    quint16 UdpPort() const { return mUdp.localPort(); }

    int Accepted() const { return mAccepted; }
    // The accepted connection that sent bytes; port probes connect and leave without a word.
    QTcpSocket* Session() const { return mSession; }
    QByteArray Received() const { return mReceived; }
    // The application's UDP port from the 8-byte announcement at the head of the session, or 0.
    quint16 AnnouncedPort() const;

    void Send(const QByteArray& bytes);
    // The console's type-0 message with its UDP port.
    void SendPortReply();
    void CloseSession();

    QList<ReceivedDatagram> Datagrams() const { return mDatagrams; }
    // From the console's UDP socket (or another) to the application's announced port.
    void SendDatagram(const QByteArray& bytes, QUdpSocket* via = nullptr);
    void ReplyTo(const ReceivedDatagram& datagram, const QByteArray& bytes);

signals:
    void BytesReceived();
    void DatagramReceived();

private:
    void Accept();
    void ReadDatagrams();

    QHostAddress mAddress;
    QTcpServer mServer;
    QTcpSocket* mSession = nullptr;
    QByteArray mReceived;
    int mAccepted = 0;
    QUdpSocket mUdp;
    QList<ReceivedDatagram> mDatagrams;
};

QByteArray Bytes(std::initializer_list<quint8> bytes);
// Frames built by hand, so the tests do not lean on the encoder they check.
QByteArray LongFrame(quint8 type, const QByteArray& payload);
QByteArray ParamPayload(quint8 dest, quint8 param, quint8 channel, quint16 value);
// Splits a byte stream into whole frames; false when bytes are left over or a start byte is wrong.
bool SplitFrames(const QByteArray& stream, QList<QByteArray>& frames);
