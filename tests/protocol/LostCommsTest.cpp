// Lost-communication watch: the time-to-live count driven tick by tick on the receiver's own thread,
// which console messages reset it, and one real run against a console that falls silent.
#include "LogCapture.h"
#include "LostCommsReceiverController.h"
#include "LostCommsReceiverWorker.h"
#include "LostCommsSenderController.h"
#include "LostCommsSenderWorker.h"
#include "NetworkFixture.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <vector>

namespace {

class LostComms : public NetworkFixture
{
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        if (HasFatalFailure())
            return;
        StartWatch();
    }

    // A fresh pair whose receiver counts only when told to: its timer, which a connection starts, is
    // cut off from it.
    void StartWatch()
    {
        mNet->UninitialiseLostComms();
        mNet->InitialiseLostComms();
        mReceiver = mNet->GetLostCommsReceiver()->GetReceiverWorker();
        OnReceiverThread([this] { QObject::disconnect(mReceiver->findChild<QTimer*>(), nullptr, mReceiver, nullptr); });
        mLog = std::make_unique<QSignalSpy>(mNet, &cNetworkConnection::LostCommsLog);
        mWarnings = std::make_unique<QSignalSpy>(mNet, &cNetworkConnection::UnitLowTTLWarning);
    }

    template <class F> void OnReceiverThread(F f)
    {
        QMetaObject::invokeMethod(mReceiver, f, Qt::BlockingQueuedConnection);
    }
    void TickReceiver()
    {
        OnReceiverThread([this] { mReceiver->TimerFired(); });
    }
    UBYTE TimeToLive()
    {
        UBYTE value = 0;
        OnReceiverThread([&] { value = mReceiver->GetTimeToLive(); });
        return value;
    }
    // What the watch reported, once everything it emitted has reached the main thread.
    QStringList LogLines()
    {
        OnReceiverThread([] {});
        QCoreApplication::processEvents();
        QStringList lines;
        for (const QList<QVariant>& args : *mLog)
            lines << args.at(0).toString();
        return lines;
    }
    QList<bool> Warnings()
    {
        LogLines();
        QList<bool> values;
        for (const QList<QVariant>& args : *mWarnings)
            values << args.at(0).toBool();
        return values;
    }

    cLostCommsReceiverWorker* mReceiver = nullptr;
    std::unique_ptr<QSignalSpy> mLog;
    std::unique_ptr<QSignalSpy> mWarnings;
};

enum Step { New, Msg, Tick, Close };

} // namespace

TEST_F(LostComms, CountsDownWarnsRecoversAndDeclaresTheLoss)
{
    const QString ttl = "TTL Log - mTimeToLive:%1";
    const QString warning = "TTL Log - Warning mTimeToLive:4";
    const QString recovered = "TTL Log - Recovered mTimeToLive:5";
    const QString lost = "TTL Log - Lost Comms mTimeToLive:0";
    const struct {
        const char* name;
        std::vector<Step> steps;
        QStringList lines;
        QList<bool> warnings;
        UBYTE timeToLive;
        QStringList errors;
    } cases[] = {
        {"silence: warning on the second tick, loss on the sixth",
         {New, Tick, Tick, Tick, Tick, Tick, Tick, Tick},
         {ttl.arg(5), warning, ttl.arg(4), ttl.arg(3), ttl.arg(2), ttl.arg(1), lost},
         {true},
         0,
         {}},
        {"a console answering every second", {New, Msg, Tick, Msg, Tick, Msg, Tick, Msg, Tick}, {}, {}, 5, {}},
        {"a message during the warning",
         {New, Tick, Tick, Msg, Tick},
         {ttl.arg(5), warning, recovered},
         {true, false},
         5,
         {}},
        // The warning outlives the connection: the next one's first tick reports the recovery.
        {"closed while watching",
         {New, Tick, Tick, Close, Tick, Tick, Msg, Tick, New, Tick},
         {ttl.arg(5), warning, recovered},
         {true, false},
         5,
         {}},
        {"messages before the console's port", {Msg, Tick, Msg, Tick}, {}, {}, 0, {}},
        {"a second port while watching",
         {New, Tick, New},
         {},
         {},
         5,
         {"Lost Comms Receiver Unit Already in Use", "Lost Comms Sender already active"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        StartWatch();
        LogCapture log;
        for (Step step : c.steps) {
            switch (step) {
            case New:
                mNet->NotifyNewUDPConnection();
                break;
            case Msg:
                mNet->NotifyMessageReceived();
                break;
            case Tick:
                TickReceiver();
                break;
            case Close:
                mNet->Disconnect(); // no connection: only the watch hears of it
                break;
            }
        }
        EXPECT_EQ(TimeToLive(), c.timeToLive);
        EXPECT_EQ(LogLines(), c.lines);
        EXPECT_EQ(Warnings(), c.warnings);
        // The sender's report comes from its own thread; wait for it before comparing.
        EXPECT_TRUE(WaitFor([&] { return log.Texts().size() >= c.errors.size(); }));
        QStringList errors = log.Texts();
        errors.sort();
        QStringList expected = c.errors;
        expected.sort();
        EXPECT_EQ(errors, expected);
    }
}

TEST_F(LostComms, TimersRunOnlyWhileThereIsAConnectionToWatch)
{
    cLostCommsSenderWorker* sender = mNet->GetLostCommsSender()->GetSenderWorker();
    const auto running = [&] {
        std::pair<bool, bool> active;
        QMetaObject::invokeMethod(
            sender, [&] { active.first = sender->findChild<QTimer*>()->isActive(); }, Qt::BlockingQueuedConnection);
        OnReceiverThread([&] { active.second = mReceiver->findChild<QTimer*>()->isActive(); });
        return active;
    };
    EXPECT_EQ(running(), std::pair(false, false));
    mNet->NotifyNewUDPConnection();
    EXPECT_EQ(running(), std::pair(true, true));
    mNet->Disconnect();
    EXPECT_EQ(running(), std::pair(false, false));

    // Lost: the receiver has nothing left to count; the sender keeps on until the connection closes.
    mNet->NotifyNewUDPConnection();
    for (int tick = 0; tick < 6; ++tick)
        TickReceiver();
    EXPECT_EQ(TimeToLive(), 0);
    EXPECT_EQ(running(), std::pair(true, false));
}

TEST_F(LostComms, OnlyConsoleMessagesOtherThanItsPortResetTheCount)
{
    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    ASSERT_TRUE(console.BindUdp());
    ASSERT_TRUE(Connect(console));

    // A message before the console's port is posted but starts no count.
    console.Send(LongFrame(8, ParamPayload(kDest, 29, 0, 1)));
    ASSERT_TRUE(WaitForMessages(1));
    EXPECT_EQ(TimeToLive(), 0);

    ASSERT_TRUE(ExchangePorts(console));
    EXPECT_EQ(TimeToLive(), 6);
    TickReceiver();
    EXPECT_EQ(TimeToLive(), 5);

    // The port message again: logged as a second connection, and no reset.
    LogCapture log;
    console.SendPortReply();
    ASSERT_TRUE(WaitFor([&] { return log.Contains("Lost Comms Receiver Unit Already in Use"); }));
    EXPECT_EQ(TimeToLive(), 5);

    const struct {
        const char* name;
        bool overUdp;
    } paths[] = {{"TCP", false}, {"UDP", true}};
    for (const auto& path : paths) {
        SCOPED_TRACE(path.name);
        const std::size_t before = Drain();
        const QByteArray frame = LongFrame(8, ParamPayload(kDest, 29, 0, 2));
        if (path.overUdp)
            console.SendDatagram(frame);
        else
            console.Send(frame);
        ASSERT_TRUE(WaitForMessages(before + 1));
        EXPECT_TRUE(WaitFor([&] { return TimeToLive() == 6; }));
        TickReceiver();
    }
}

TEST_F(LostComms, ASilentConsoleIsDeclaredLostAfterSixSecondsOfKeepAlives)
{
    // The real timers this time.
    mNet->UninitialiseLostComms();
    mNet->InitialiseLostComms();
    QSignalSpy warnings(mNet, &cNetworkConnection::UnitLowTTLWarning);
    QSignalSpy lines(mNet, &cNetworkConnection::LostCommsLog);
    QObject context;
    int lost = 0;
    QObject::connect(mNet, &cNetworkConnection::LostCommsSignal, &context, [&] { ++lost; });

    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    ASSERT_TRUE(console.BindUdp());
    ASSERT_TRUE(Connect(console));
    ASSERT_TRUE(ExchangePorts(console));
    QElapsedTimer silence;
    silence.start();

    ASSERT_TRUE(WaitFor([&] { return mDisconnected->size() == 1; }, 15000));
    const qint64 elapsed = silence.elapsed();
    EXPECT_GE(elapsed, 4500);
    EXPECT_LE(elapsed, 9000);
    EXPECT_EQ(mDisconnected->at(0), (QList<QVariant>{QString("127.0.0.1"), false, -1}));
    EXPECT_TRUE(WaitFor([&] { return lost == 1; }));
    EXPECT_EQ(warnings.size(), 1);
    ASSERT_FALSE(lines.isEmpty());
    EXPECT_EQ(lines.last().at(0).toString(), "TTL Log - Lost Comms mTimeToLive:0");
    EXPECT_EQ(mNet->GetNumberOfConnections(), 0);
    EXPECT_TRUE(WaitFor([&] { return console.Session()->state() == QAbstractSocket::UnconnectedState; }));

    // One keep-alive a second from the announced port, and nothing else.
    const QList<ReceivedDatagram> datagrams = console.Datagrams();
    EXPECT_GE(datagrams.size(), 4);
    EXPECT_LE(datagrams.size(), 8);
    for (const ReceivedDatagram& datagram : datagrams) {
        EXPECT_EQ(datagram.mData, WireBytes({0x7F, 0x05, 0, 0, 0, 0}));
        EXPECT_EQ(datagram.mPort, console.AnnouncedPort());
    }
    EXPECT_EQ(lost, 1);
}

// A console that sends a keep-alive as soon as it knows the application's port and then once a second,
// each 40 ms early or late in turn against the watch's own ticks. A keep-alive just before a tick and the
// next just after the following one leave that tick's second without one, although none ever was
// missing: the watch warns only when keep-alives stop.
TEST_F(LostComms, SteadyKeepAlivesRaiseNoWarningWhereverTheyFallAgainstTheTicks)
{
    mNet->UninitialiseLostComms();
    mNet->InitialiseLostComms();
    mReceiver = mNet->GetLostCommsReceiver()->GetReceiverWorker();
    QElapsedTimer clock;
    clock.start();
    std::atomic<qint64> lastTick{-1};
    OnReceiverThread([&] {
        QObject::connect(mReceiver->findChild<QTimer*>(), &QTimer::timeout, mReceiver,
                         [&] { lastTick.store(clock.elapsed()); });
    });

    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    ASSERT_TRUE(console.BindUdp());
    ASSERT_TRUE(Connect(console));
    ASSERT_TRUE(ExchangePorts(console));
    const QByteArray keepAlive = WireBytes({0x7F, 0x05, 0, 0, 0, 0});
    console.SendDatagram(keepAlive);
    ASSERT_TRUE(WaitFor([&] { return lastTick.load() >= 0; }, 3000)) << "the watch ticks";

    // Keep-alive k is due 40 ms after (k odd) or before (k even) the (k - 1)th second from the first tick,
    // measured from the latest tick seen, so that it falls on the chosen side of the watch's own tick.
    const qint64 firstTick = lastTick.load();
    for (int k = 1; k <= 7; ++k) {
        const qint64 anchor = lastTick.load();
        const qint64 nominal = firstTick + 1000 * (k - 1);
        const qint64 tick = anchor + 1000 * qRound64(double(nominal - anchor) / 1000.0);
        const qint64 due = tick + (k % 2 == 1 ? 40 : -40);
        WaitFor([&] { return clock.elapsed() >= due; }, 2000);
        console.SendDatagram(keepAlive);
    }
    // The tick after the last keep-alive, and what it sent on its way.
    const qint64 end = clock.elapsed() + 1100;
    WaitFor([&] { return clock.elapsed() >= end; }, 2000);
    EXPECT_EQ(Warnings(), QList<bool>{});
    EXPECT_EQ(LogLines().filter("Warning").size(), 0) << LogLines().join('\n').toStdString();
    EXPECT_EQ(mNet->GetNumberOfConnections(), 1);
}
