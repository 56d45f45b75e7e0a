// Connection manager: the singleton's threads, the one connection slot and its states, host texts and
// control ports, the port announcement leading every connection, and the lost-comms pair.
#include "CMNetMessage.h"
#include "LogCapture.h"
#include "LostCommsReceiverController.h"
#include "LostCommsSenderController.h"
#include "MessageTypes.h"
#include "NetworkFixture.h"

#include <gtest/gtest.h>

#include <thread>

TEST(NetworkConnectionInstance, IsCreatedAndDeletedOnlyOnTheMainThreadAndDropsSendsWhenGone)
{
    // An instance left over from elsewhere in the program would make the worker's call below
    // succeed, so the test begins with none.
    cNetworkConnection::DeleteInstance();
    LogCapture log;

    cNetworkConnection* fromWorker = nullptr;
    // The thread is joined before its result is read, so there is no race on fromWorker.
    std::thread([&] { fromWorker = cNetworkConnection::Instance(); }).join();
    EXPECT_EQ(fromWorker, nullptr);
    EXPECT_EQ(log.Texts(), QStringList{"Attempting to create instance on non-main thread"});

    cNetworkConnection* instance = cNetworkConnection::Instance();
    ASSERT_NE(instance, nullptr);
    // The console link is set and cleared together with the instance, as the null check after
    // deletion confirms.
    EXPECT_EQ(GetConsoleLink(), instance);
    log.Clear();
    std::thread([&] {
        // Only creation is bound to the main thread: with an instance present a worker gets it and
        // nothing is logged. The single line expected below comes from the refused deletion.
        fromWorker = cNetworkConnection::Instance();
        cNetworkConnection::DeleteInstance();
    }).join();
    EXPECT_EQ(fromWorker, instance);
    EXPECT_EQ(log.Texts(), QStringList{"Attempting to delete instance on non-main thread"});
    // ExistingInstance never creates one, so it can show whether the manager is still there
    // without changing the answer.
    EXPECT_EQ(cNetworkConnection::ExistingInstance(), instance);

    cNetworkConnection::DeleteInstance();
    EXPECT_EQ(cNetworkConnection::ExistingInstance(), nullptr);
    EXPECT_EQ(GetConsoleLink(), nullptr);
    // Sends with no instance are dropped, not dereferenced.
    const UBYTE bytes[7] = {0, 5, 13, 0, 0, 1, 0};
    cCMNetMessage message(bytes, 7, MV_MT_PARAM);
    // There is no result to check; the test passes if both calls return without touching a missing
    // instance.
    SendMessageToConsole(message);
    SendUDPMessageToConsole(message);
}

TEST(NetworkConnectionLostComms, RunsOnePairStartedAndStoppedOnTheMainThread)
{
    cNetworkConnection* net = cNetworkConnection::Instance();
    LogCapture log;
    // The pair does not exist until this call, which creates both controllers and starts their
    // threads.
    net->InitialiseLostComms();
    cLostCommsSenderController* sender = net->GetLostCommsSender();
    cLostCommsReceiverController* receiver = net->GetLostCommsReceiver();
    ASSERT_NE(sender, nullptr);
    ASSERT_NE(receiver, nullptr);
    EXPECT_TRUE(sender->GetThread().isRunning());
    // The two threads run at opposite ends: sending gets high priority, receiving the lowest.
    EXPECT_EQ(sender->GetThread().priority(), QThread::HighPriority);
    EXPECT_EQ(receiver->GetThread().priority(), QThread::LowestPriority);

    // A second start is refused and must leave the running pair in place, which the unchanged
    // pointers show.
    net->InitialiseLostComms();
    EXPECT_EQ(log.Texts(), QStringList{"Inconsistent state"});
    EXPECT_EQ(net->GetLostCommsSender(), sender);
    EXPECT_EQ(net->GetLostCommsReceiver(), receiver);

    log.Clear();
    // Both calls are refused off the main thread, giving one line each, and the pair carries on.
    std::thread([&] {
        net->InitialiseLostComms();
        net->UninitialiseLostComms();
    }).join();
    EXPECT_EQ(log.Texts(), QStringList({"Must be called on main thread", "Must be called on main thread"}));
    EXPECT_EQ(net->GetLostCommsReceiver(), receiver);

    log.Clear();
    net->UninitialiseLostComms();
    EXPECT_EQ(net->GetLostCommsSender(), nullptr);
    EXPECT_EQ(net->GetLostCommsReceiver(), nullptr);
    EXPECT_TRUE(log.Texts().isEmpty());
    // This test uses no fixture, so it removes the manager itself.
    cNetworkConnection::DeleteInstance();
}

using NetworkConnection = NetworkFixture;

TEST_F(NetworkConnection, PublishingTheSystemCreatesTheManager)
{
    EXPECT_EQ(cNetworkConnection::ExistingInstance(), mNet);
    EXPECT_EQ(mNet->GetNumberOfConnections(), 0);
}

TEST_F(NetworkConnection, GoesIdleAttemptingConnectedIdleAndRefusesASecondConnectionMeanwhile)
{
    FakeConsole console;
    // The console must be listening before the connection starts, or the attempt would find no
    // open port.
    ASSERT_TRUE(console.Listen(kControlPort));
    // Attached before the first attempt, so it sees every change of the count.
    QSignalSpy counts(mNet, &cNetworkConnection::NumberOfConnectionsChanged);
    LogCapture log;

    ASSERT_TRUE(mNet->StartConnection("127.0.0.1"));
    // The slot is taken as soon as the attempt starts, before any socket is connected. That is why
    // the second call is refused.
    EXPECT_EQ(mNet->GetNumberOfConnections(), 1);
    EXPECT_FALSE(mNet->StartConnection("127.0.0.1")); // attempting
    EXPECT_EQ(mNet->GetNumberOfConnections(), 1);

    ASSERT_TRUE(WaitFor([&] { return mConnected->size() == 1; }));
    EXPECT_TRUE(mConnected->at(0).at(0).toBool());
    EXPECT_EQ(mNet->GetConnectedHostName(), "127.0.0.1");
    EXPECT_FALSE(mNet->StartConnection("127.0.0.1")); // connected
    EXPECT_EQ(mNet->GetNumberOfConnections(), 1);
    EXPECT_EQ(log.Count("Connection is in use"), 2);
    // Waits until the console has received the announcement, so the disconnect below ends a
    // connection that is fully set up.
    ASSERT_TRUE(WaitFor([&] { return console.AnnouncedPort() != 0; }));

    // Asked from another thread; the disconnect itself runs here.
    std::thread([&] { mNet->RequestDisconnect(); }).join();
    ASSERT_TRUE(WaitFor([&] { return mDisconnected->size() == 1; }));
    EXPECT_EQ(mDisconnected->at(0), (QList<QVariant>{QString("127.0.0.1"), false, -1}));
    EXPECT_EQ(mNet->GetNumberOfConnections(), 0);
    EXPECT_EQ(mNet->GetConnectedHostName(), "");
    // One change to 1 and one to 0: neither the refused calls nor the step from attempting to
    // connected report a new count.
    ASSERT_EQ(counts.size(), 2);
    EXPECT_EQ(counts.at(0).at(0).value<UBYTE>(), 1);
    EXPECT_EQ(counts.at(1).at(0).value<UBYTE>(), 0);
    EXPECT_TRUE(WaitFor([&] { return console.Session()->state() == QAbstractSocket::UnconnectedState; }));

    // A disconnect without a connection changes nothing.
    mNet->Disconnect();
    // No second signal, so listeners are told of the end of a connection only once.
    EXPECT_EQ(mDisconnected->size(), 1);
    EXPECT_EQ(counts.size(), 2);
}

TEST_F(NetworkConnection, ResolvesHostTextsAndFindsTheControlPort)
{
    const QString noPort = "Could not connect to any known CMNet TCP ports on host: 127.0.0.1";
    const struct {
        const char* host;
        quint16 listening; // 0: nothing listens
        bool connects;
        // False for texts that are turned down before a socket is opened. These still fail through
        // SocketConnected, but log nothing.
        bool triesSockets;
    } cases[] = {
        {"127.0.0.1", 51330, true, true},    {"127.0.0.1", 51326, true, true}, {"127.0.0.1", 0, false, true},
        {"foo", 51330, false, false},        {"127.1", 51330, false, false}, // an address, but not in four parts
        {"127.0.0.1.", 51330, false, false},                                 // four dots
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.host) + " port " + std::to_string(c.listening));
        // Lives for one round only, so its port is free again when the next case listens.
        FakeConsole console;
        if (c.listening) {
            ASSERT_TRUE(console.Listen(c.listening));
        }
        LogCapture log;
        // The spy collects over all cases, so each round waits for one entry more than it began
        // with.
        const qsizetype attempts = mConnected->size();
        // Returns true even for an unusable host; the failure arrives later as a signal carrying
        // false.
        ASSERT_TRUE(mNet->StartConnection(c.host));
        ASSERT_TRUE(WaitFor([&] { return mConnected->size() == attempts + 1; }));
        EXPECT_EQ(mConnected->last().at(0).toBool(), c.connects);
        if (c.connects) {
            EXPECT_EQ(mNet->GetNumberOfConnections(), 1);
            ASSERT_TRUE(WaitFor([&] { return console.AnnouncedPort() != 0; }));
            // Shows which of the two control ports was found.
            EXPECT_EQ(console.Session()->localPort(), c.listening);
            EXPECT_FALSE(log.Contains(noPort));
            // The slot must be free before the next case starts, or that case would be refused.
            ASSERT_TRUE(Disconnect());
            continue;
        }
        // The slot is free again at once.
        EXPECT_EQ(mNet->GetNumberOfConnections(), 0);
        EXPECT_EQ(console.Accepted(), 0);
        if (c.triesSockets) {
            // One line for the missing port answer and one for the failed attempt.
            const QStringList texts = log.Texts();
            ASSERT_EQ(texts.size(), 2) << texts.join('\n').toStdString();
            EXPECT_EQ(texts[0], noPort);
            // Only the beginning is compared, as the reason after it is the socket's own error
            // text.
            EXPECT_TRUE(texts[1].startsWith("Could not connect to 127.0.0.1: ")) << texts[1].toStdString();
        } else {
            EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
        }
    }
    // After all those failures a connection still starts.
    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    ASSERT_TRUE(Connect(console));
    EXPECT_EQ(mNet->GetNumberOfConnections(), 1);
}

TEST_F(NetworkConnection, ThePortAnnouncementIsTheFirstFrameOfEveryConnection)
{
    // Whoever hears of the connection sends at once, as the handshake does.
    const UBYTE request[] = {0, kDest, 29, 0, 0, 0x34, 0x12};
    // Sends from inside the connected signal, the earliest moment a listener can, to compete with
    // the announcement for first place.
    const QMetaObject::Connection sender =
        QObject::connect(mNet, &cNetworkConnection::SocketConnected, mNet, [this, &request](bool connected) {
            if (connected)
                mNet->SendTCPMessage(cCMNetMessage(request, sizeof request, MV_MT_PARAM));
        });
    const QByteArray announcementHead = WireBytes({0x7F, 0x00, 0x02, 0x00, 0x00, 0x00});
    // The order could come out right by chance in a single run, so it is checked on twenty
    // connections.
    for (int i = 0; i < 20; ++i) {
        SCOPED_TRACE(i);
        FakeConsole console;
        ASSERT_TRUE(console.Listen(kControlPort));
        ASSERT_TRUE(mNet->StartConnection("127.0.0.1"));
        ASSERT_TRUE(WaitFor([&] { return console.Requests().size() >= 2; }));
        const QList<QByteArray> frames = console.Requests();
        // Only the head is compared; the rest of the announcement is left open.
        EXPECT_EQ(frames.at(0).left(announcementHead.size()), announcementHead);
        // The bytes 0x34, 0x12 of the request are the value 0x1234, low byte first.
        EXPECT_EQ(frames.at(1), ShortFrame(ParamPayload(kDest, 29, 0, 0x1234)));
        ASSERT_TRUE(Disconnect());
    }
    // The lambda refers to the local request array, so it must be detached before the array goes
    // out of scope.
    QObject::disconnect(sender);
}
