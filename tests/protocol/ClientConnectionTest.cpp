// A live connection against a test console on loopback: the port exchange, messages both ways over TCP
// and UDP, the filters on what is accepted, and the ways a connection ends.
#include "ClientConnectionThreadController.h"
#include "ClientConnectionThreadWorker.h"
#include "LogCapture.h"
#include "NetworkFixture.h"

#include <gtest/gtest.h>

#include <QNetworkDatagram>

#include <thread>
#include <vector>

namespace {

// Runs the real client connection against a FakeConsole on loopback and checks what each side
// receives. The console sends framed bytes; accepted messages pass through the ring to mRecipient,
// and outgoing frames are read back from the console's TCP bytes and datagrams. UDP works only
// after the console has named its port in a type-0 TCP message, so a test that needs datagrams to
// pass must do that exchange first. The last tests break or close the connection and count the
// reports of its end.
cCMNetMessage Param(UBYTE param, UWORD value)
{
    const UBYTE bytes[7] = {0, NetworkFixture::kDest, param, 0, 0, UBYTE(value & 0xFF), UBYTE(value >> 8)};
    return cCMNetMessage(bytes, 7, MV_MT_PARAM);
}

// Reads the value back low byte first, the order in which Param writes it: 0x1234 travels as 34
// 12.
UWORD ValueOf(const cCMNetMessage& message)
{
    return message.Word16At(ParamMsg::kValueLo);
}

} // namespace

using ClientConnection = NetworkFixture;

TEST_F(ClientConnection, AnnouncesItsUDPPortAndTakesTheConsolesFromATypeZeroMessage)
{
    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    // The port is fixed because its bytes are written out by hand below: 51001 is 0xC739, sent as
    // 39 C7.
    ASSERT_TRUE(console.BindUdp(51001));
    ASSERT_TRUE(Connect(console));
    // 7F 00 02 00 00 00, then the port, low byte first.
    const quint16 announced = console.AnnouncedPort();
    EXPECT_NE(announced, 0);
    // Six header bytes and two port bytes: connecting sends nothing else over TCP.
    EXPECT_EQ(console.Received().size(), 8);

    // Before the console's port is known, UDP sends are dropped rather than kept.
    cCMNetMessage early = Param(13, 0x1111);
    SendUDPMessageToConsole(early);

    // 39 C7 is port 51001; the type-0 message itself never reaches the ring.
    console.Send(LongFrame(0, WireBytes({0x39, 0xC7})));
    // This follows the port message on the same TCP stream, so once it has arrived the port
    // message has been handled too and UDP sends can start.
    console.Send(LongFrame(8, ParamPayload(kDest, 29, 0, 0x5A5A)));
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(mRecipient->mReceived.size(), 1u);
    EXPECT_EQ(ValueOf(mRecipient->mReceived[0]), 0x5A5A);

    cCMNetMessage late = Param(13, 0x2222);
    SendUDPMessageToConsole(late);
    cCMNetMessage later = Param(13, 0x3333);
    // The flag picks the framing: without it the datagram starts with the single byte F7, with it
    // a six-byte header goes in front.
    later.SetLongFrame(true);
    SendUDPMessageToConsole(later);
    ASSERT_TRUE(WaitFor([&] { return console.Datagrams().size() >= 2; }));
    const QList<ReceivedDatagram> datagrams = console.Datagrams();
    // Exactly two datagrams also proves that the early message with 0x1111 was dropped and not
    // sent later.
    ASSERT_EQ(datagrams.size(), 2);
    EXPECT_EQ(datagrams[0].mData, WireBytes({0xF7, 0, kDest, 13, 0, 0, 0x22, 0x22})); // one frame, one datagram
    EXPECT_EQ(datagrams[1].mData, LongFrame(8, ParamPayload(kDest, 13, 0, 0x3333)));
    // The datagrams must leave from the same port the client announced, since that is the one the
    // console knows.
    EXPECT_EQ(datagrams[0].mPort, announced);
    EXPECT_EQ(datagrams[0].mFrom, QHostAddress(QHostAddress::LocalHost));
}

TEST_F(ClientConnection, ATypeZeroMessageTooShortForAPortIsIgnored)
{
    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    ASSERT_TRUE(console.BindUdp());
    ASSERT_TRUE(Connect(console));
    LogCapture log;
    // One payload byte is half a port number. The connection has to survive it, which the
    // parameter message behind it shows.
    console.Send(LongFrame(0, WireBytes({0x39})));
    console.Send(LongFrame(8, ParamPayload(kDest, 29, 0, 1)));
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(log.Texts(), QStringList{"MessageReceived UDP port message too short Length:1"});

    // Still no console port: a datagram from the console is not accepted, a UDP send not made.
    console.SendDatagram(LongFrame(8, ParamPayload(kDest, 29, 0, 2)));
    cCMNetMessage message = Param(13, 3);
    SendUDPMessageToConsole(message);
    console.Send(LongFrame(8, ParamPayload(kDest, 29, 0, 4)));
    ASSERT_TRUE(WaitForMessages(2));
    EXPECT_EQ(ValueOf(mRecipient->mReceived[1]), 4);
    // Only 1 and 4 may be delivered; a third message here would be the datagram carrying 2.
    EXPECT_EQ(Drain(), 2u);
    EXPECT_TRUE(console.Datagrams().isEmpty());
}

TEST_F(ClientConnection, TakesDatagramsOnlyFromTheConsolesAddressAndPort)
{
    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    ASSERT_TRUE(console.BindUdp());
    ASSERT_TRUE(Connect(console));
    ASSERT_TRUE(ExchangePorts(console));
    // Drops whatever the port exchange delivered, so that indexes 0 and 1 below belong to this
    // test.
    mRecipient->mReceived.clear();

    QUdpSocket otherPort;
    ASSERT_TRUE(otherPort.bind(QHostAddress::LocalHost, 0));
    QUdpSocket otherAddress;
    // Each stray socket differs from the console in one respect only: this one has the right port
    // and a wrong address, the other the right address and a wrong port. Either check missing on
    // its own would let one of them through.
    ASSERT_TRUE(otherAddress.bind(QHostAddress("127.0.0.2"), console.UdpPort()));
    console.SendDatagram(LongFrame(8, ParamPayload(kDest, 29, 0, 1)), &otherPort);
    console.SendDatagram(LongFrame(8, ParamPayload(kDest, 29, 0, 2)), &otherAddress);
    // Two frames in one datagram, after the refused ones; both reach the ring.
    console.SendDatagram(LongFrame(8, ParamPayload(kDest, 29, 0, 3)) + WireBytes({0xF7, 0, kDest, 29, 0, 0, 4, 0}));
    ASSERT_TRUE(WaitForMessages(2));
    ASSERT_EQ(Drain(), 2u);
    EXPECT_EQ(ValueOf(mRecipient->mReceived[0]), 3);
    EXPECT_EQ(ValueOf(mRecipient->mReceived[1]), 4);
}

TEST_F(ClientConnection, ReassemblesAFrameThatArrivesInPieces)
{
    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    ASSERT_TRUE(Connect(console));
    QByteArray payload = ParamPayload(kDest, 29, 0, 0x1234);
    // Padding the 7 payload bytes to 1000 makes a frame of 1006 bytes. With the 13-byte frame
    // behind it, 1019 bytes go out in four pieces, and the last piece holds the tail of one frame
    // and all of the next.
    for (int i = payload.size(); i < 1000; ++i)
        payload.append(char(i * 7));
    const QByteArray frame = LongFrame(8, payload) + LongFrame(8, ParamPayload(kDest, 29, 0, 0x4321));
    for (qsizetype at = 0; at < frame.size(); at += 256) {
        console.Send(frame.mid(at, 256));
        // Running the event loop between pieces gives each a chance to leave on its own; TCP may
        // still join them, and the result must be the same.
        QCoreApplication::processEvents();
    }
    ASSERT_TRUE(WaitForMessages(2));
    ASSERT_EQ(mRecipient->mReceived.size(), 2u);
    const cCMNetMessage& big = mRecipient->mReceived[0];
    ASSERT_EQ(big.GetLength(), 1000u);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(big.GetData()), 1000), payload);
    EXPECT_EQ(ValueOf(mRecipient->mReceived[1]), 0x4321);
}

TEST_F(ClientConnection, WritesFramesQueuedFromSeveralThreadsWholeAndInEachThreadsOrder)
{
    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    ASSERT_TRUE(Connect(console));
    constexpr int kThreads = 4;
    constexpr int kPerThread = 10;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value because the loop moves on while the thread is
        // running. It travels in the parameter byte and the index in the value byte, so each frame
        // names its sender and its place.
        senders.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i) {
                // Alternate short frames and long ones large enough to be written in several pieces.
                cCMNetMessage message(i % 2 ? 7 : 70000, MV_MT_PARAM);
                message.Clear();
                message.Put(ParamMsg::kTargetDest, NetworkFixture::kDest);
                message.Put(ParamMsg::kParam, UBYTE(t));
                message.Put(ParamMsg::kValueLo, UBYTE(i));
                message.SetLongFrame(i % 2 == 0);
                SendMessageToConsole(message);
            }
        });
    }
    for (std::thread& sender : senders)
        sender.join();

    // The first 8 bytes are the port announcement. A short frame takes 1 + 7 = 8 bytes and a long
    // one 6 + 70000 = 70006, and each thread sends five of both, so 1400288 bytes are expected in
    // all.
    const qsizetype expected = 8 + kThreads * (kPerThread / 2) * (8 + 70006);
    ASSERT_TRUE(WaitFor([&] { return console.Received().size() >= expected; }));
    QList<QByteArray> frames;
    // If pieces of two frames were mixed on the wire, the headers would no longer line up and the
    // split would fail or give wrong frames.
    ASSERT_TRUE(SplitFrames(console.Received().mid(8), frames));
    ASSERT_EQ(frames.size(), kThreads * kPerThread);
    // Holds the next index due from each thread. Frames of different threads may alternate in any
    // order, but those of one thread must count up from 0 to 9.
    int next[kThreads] = {};
    for (const QByteArray& frame : frames) {
        const bool isLong = quint8(frame[0]) == 0x7F;
        const qsizetype payloadAt = isLong ? 6 : 1;
        const int thread = frame[payloadAt + ParamMsg::kParam];
        const int index = frame[payloadAt + ParamMsg::kValueLo];
        // Has to stop the test before the next line, which uses the number as an array index.
        ASSERT_LT(thread, kThreads);
        EXPECT_EQ(index, next[thread]++) << "thread " << thread;
        EXPECT_EQ(isLong, index % 2 == 0);
    }
}

TEST_F(ClientConnection, EndsOnABrokenStreamOrAConsoleThatGoesAway)
{
    // The last three fields are what the end must report: the two values carried by the signal
    // after the address, with -1 when no socket error was involved, and a line the log must
    // contain. The length bytes FF FF FF 7F read low byte first as 2147483647.
    const struct {
        const char* name;
        QByteArray tcp;
        QByteArray udp;
        bool close;
        bool errorOccurred;
        int socketError;
        QString logLine;
    } cases[] = {
        // A header announcing more than any console sends.
        {"over-long TCP header",
         WireBytes({0x7F, 8, 0xFF, 0xFF, 0xFF, 0x7F}),
         {},
         false,
         false,
         -1,
         "Receive Exception Caught! NumberOfBytesRxed:6"},
        {"over-long UDP header",
         {},
         WireBytes({0x7F, 8, 0xFF, 0xFF, 0xFF, 0x7F}),
         false,
         false,
         -1,
         "ReadPendingDatagrams Exception Caught! NumberOfBytesRxed:6"},
        // Half a frame, then the console closes: the partial frame goes with the connection.
        {"console leaves mid-frame",
         LongFrame(8, ParamPayload(kDest, 29, 0, 9)).left(9),
         {},
         true,
         true,
         int(QAbstractSocket::RemoteHostClosedError),
         "Connection to 127.0.0.1 lost: The remote host closed the connection"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeConsole console;
        ASSERT_TRUE(console.Listen(kControlPort));
        ASSERT_TRUE(console.BindUdp());
        ASSERT_TRUE(Connect(console));
        ASSERT_TRUE(ExchangePorts(console));
        mRecipient->mReceived.clear();
        // The spy lives through all rounds, so each round counts from where the previous one ended
        // and expects exactly one more.
        const qsizetype ended = mDisconnected->size();
        // The capture starts only after connecting, because the closing case allows a single line
        // in total and lines logged while connecting would spoil that.
        LogCapture log;

        if (!c.tcp.isEmpty())
            console.Send(c.tcp);
        if (!c.udp.isEmpty())
            console.SendDatagram(c.udp);
        if (c.close)
            console.CloseSession();
        ASSERT_TRUE(WaitFor([&] { return mDisconnected->size() == ended + 1; }));
        EXPECT_EQ(mDisconnected->last(), (QList<QVariant>{QString("127.0.0.1"), c.errorOccurred, c.socketError}));
        EXPECT_TRUE(log.Contains(c.logLine)) << log.Texts().join('\n').toStdString();
        // The console's going away is one line, and no word of a connection that never was.
        if (c.close) {
            EXPECT_EQ(log.Texts().size(), 1) << log.Texts().join('\n').toStdString();
        }
        EXPECT_EQ(mNet->GetNumberOfConnections(), 0);
        // Nothing may reach the recipient: neither the 9 bytes of the 13-byte frame nor anything
        // made from the over-long headers.
        EXPECT_EQ(Drain(), 0u);
    }
}

TEST_F(ClientConnection, ReportsTheEndOfAConnectionOnceHoweverManyPathsReportIt)
{
    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    // The controller is created here and not through the network object, so both of its signals
    // can be watched directly.
    cClientConnectionThreadController controller("127.0.0.1");
    QSignalSpy finished(&controller, &cClientConnectionThreadController::FinishedAttemptingConnection);
    QSignalSpy ended(&controller, &cConnectionThreadControllerBase::ConnectionThreadDisconnected);
    controller.Start();
    ASSERT_TRUE(WaitFor([&] { return finished.size() >= 1; }));
    ASSERT_TRUE(controller.IsConnected());
    // The announcement at the console shows that the session is up at both ends before it is
    // broken.
    ASSERT_TRUE(WaitFor([&] { return console.AnnouncedPort() != 0; }));

    // The receive path closes the connection on the broken header and the socket reports the
    // console's close: two reports of one end.
    console.Send(WireBytes({0x7F, 8, 0xFF, 0xFF, 0xFF, 0x7F}));
    console.CloseSession();
    ASSERT_TRUE(WaitFor([&] { return ended.size() >= 1; }));
    auto* worker = static_cast<cClientConnectionThreadWorker*>(controller.GetWorker());
    // Adds one more report of the same end, made on the worker's own thread. The blocking call
    // returns only after it has run, and it would deadlock if the worker lived on this thread.
    QMetaObject::invokeMethod(
        worker, [worker] { emit worker->CallDisconnectedSignal(); }, Qt::BlockingQueuedConnection);
    // Twice round the worker's queue, so anything it still had to tell has been posted here.
    QMetaObject::invokeMethod(
        worker, [] {}, Qt::BlockingQueuedConnection);
    QMetaObject::invokeMethod(
        worker, [] {}, Qt::BlockingQueuedConnection);
    // Delivers what the worker has posted to this thread; without it a second report could still
    // be waiting in the queue and the count of 1 would prove nothing.
    QCoreApplication::processEvents();
    EXPECT_EQ(ended.size(), 1);
}
