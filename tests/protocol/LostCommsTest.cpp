// Lost-communication watch: the time-to-live count driven tick by tick on the receiver's own thread,
// which console messages reset it, and one real run against a console that falls silent.
#include "CMNetMessage.h"
#include "LogCapture.h"
#include "LostCommsReceiverController.h"
#include "LostCommsReceiverWorker.h"
#include "LostCommsSenderController.h"
#include "LostCommsSenderWorker.h"
#include "MessageTypes.h"
#include "NetworkFixture.h"
#include "NetworkFormat.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <ostream>
#include <string>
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
    const QString heardAgain = "TTL Log - Recovered mTimeToLive:6";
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
        // The message ends the warning itself, before any tick.
        {"a message during the warning", {New, Tick, Tick, Msg}, {ttl.arg(5), warning, heardAgain}, {true, false}, 6, {}},
        {"a message during the warning, then a tick",
         {New, Tick, Tick, Msg, Tick},
         {ttl.arg(5), warning, heardAgain},
         {true, false},
         5,
         {}},
        // The warning outlives the connection: the next one's first tick reports the recovery, or its first
        // message when that comes before the tick.
        {"closed while watching",
         {New, Tick, Tick, Close, Tick, Tick, Msg, Tick, New, Tick},
         {ttl.arg(5), warning, recovered},
         {true, false},
         5,
         {}},
        {"closed while watching, then a message of the next connection",
         {New, Tick, Tick, Close, New, Msg},
         {ttl.arg(5), warning, heardAgain},
         {true, false},
         6,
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

// Steady outgoing traffic on both paths, as while a person rides a fader: the keep-alives still leave one
// after another, none put off or swallowed by the messages queued around them.
TEST_F(LostComms, KeepAlivesLeaveAmidSteadyOutgoingTraffic)
{
    mNet->UninitialiseLostComms();
    mNet->InitialiseLostComms();
    FakeConsole console;
    ASSERT_TRUE(console.Listen(kControlPort));
    ASSERT_TRUE(console.BindUdp());
    ASSERT_TRUE(Connect(console));
    ASSERT_TRUE(ExchangePorts(console));

    const QByteArray keepAlive = WireBytes({0x7F, 0x05, 0, 0, 0, 0});
    const UBYTE bytes[7] = {0, kDest, 29, 0, 0, 1, 0};
    cCMNetMessage message(bytes, 7, MV_MT_PARAM);
    int sent = 0;
    QTimer traffic;
    traffic.setInterval(10);
    QObject::connect(&traffic, &QTimer::timeout, [&] {
        SendUDPMessageToConsole(message);
        SendMessageToConsole(message);
        // The console talks too, so that the watch has no reason to end the connection.
        if (++sent % 25 == 0)
            console.SendDatagram(keepAlive);
    });
    traffic.start();
    // How many messages had left when each keep-alive arrived.
    std::vector<qsizetype> trafficAtKeepAlive;
    const bool fourKeepAlives = WaitFor(
        [&] {
            const QList<ReceivedDatagram> datagrams = console.Datagrams();
            trafficAtKeepAlive.clear();
            for (qsizetype i = 0; i < datagrams.size(); ++i)
                if (datagrams[i].mData == keepAlive)
                    trafficAtKeepAlive.push_back(i - qsizetype(trafficAtKeepAlive.size()));
            return trafficAtKeepAlive.size() >= 4;
        },
        20000);
    traffic.stop();
    ASSERT_TRUE(fourKeepAlives) << trafficAtKeepAlive.size() << " keep-alives after " << sent << " messages";
    // Each keep-alive came with messages still flowing before it.
    for (std::size_t k = 1; k < trafficAtKeepAlive.size(); ++k)
        EXPECT_GT(trafficAtKeepAlive[k], trafficAtKeepAlive[k - 1]);
    EXPECT_EQ(mNet->GetNumberOfConnections(), 1);
}

namespace {

// What the watch told the screens, at a time counted from the console's last message before its silence.
struct sWatchEvent {
    int mAtMs;
    std::string mWhat; // "warn", "end" or "lost"
    bool operator==(const sWatchEvent&) const = default;
};

void PrintTo(const sWatchEvent& event, std::ostream* out)
{
    *out << event.mWhat << '@' << event.mAtMs;
}

// A console's messages: `count` of them `spacingMs` apart, starting every `everyMs`; a count of 0 sends
// nothing of its own.
struct sRate {
    const char* mName;
    int mEveryMs;
    int mCount;
    int mSpacingMs;
};

constexpr sRate kNone{"none", 0, 0, 0};
constexpr sRate kEvery2s{"one per 2 s", 2000, 1, 0};
constexpr sRate kEverySecond{"one per second", 1000, 1, 0};
constexpr sRate kEvery40ms{"every 40 ms", 40, 1, 0};
constexpr sRate kBursts{"bursts of ten 5 ms apart every 1.5 s", 1500, 10, 5};

// When a console of that rate speaks, from `from` up to (not including) `until`.
std::vector<int> MessageTimes(const sRate& rate, int from, int until)
{
    std::vector<int> times;
    for (int start = from; rate.mCount > 0 && start < until; start += rate.mEveryMs)
        for (int i = 0; i < rate.mCount && start + i * rate.mSpacingMs < until; ++i)
            times.push_back(start + i * rate.mSpacingMs);
    return times;
}

// A console connects at 0 and talks at its rate for 4 s, falls silent for `silenceS`, is heard again and
// talks on for 3 s ("none": it is heard once, when its silence ends). The worker runs on the test's own
// clock: its timer counts periods from the latest message (each one restarts it while the count runs),
// and a tick due at the very moment of a message is taken first, the worst case for the warning.
std::vector<sWatchEvent> RunOnClock(const sRate& rate, int silenceS, QStringList& recoveries)
{
    constexpr int kPeriodMs = NetworkFormat::kLostCommsPeriodMs;
    std::vector<int> messages = MessageTimes(rate, 0, 4001);
    const int lastBefore = messages.empty() ? 0 : messages.back();
    const int resume = lastBefore + silenceS * 1000;
    const int end = resume + 3000;
    const std::vector<int> after = rate.mCount == 0 ? std::vector<int>{resume} : MessageTimes(rate, resume, end);
    messages.insert(messages.end(), after.begin(), after.end());

    cLostCommsReceiverWorker worker;
    int now = 0;
    std::vector<sWatchEvent> events;
    QObject::connect(&worker, &cLostCommsReceiverWorker::UnitLowTTLWarning,
                     [&](bool low) { events.push_back({now - lastBefore, low ? "warn" : "end"}); });
    QObject::connect(&worker, &cLostCommsReceiverWorker::LostCommsLog, [&](const QString& line) {
        if (line.startsWith("TTL Log - Lost Comms"))
            events.push_back({now - lastBefore, "lost"});
        if (line.contains("Recovered"))
            recoveries << line;
    });
    worker.NewUDPConnectionSlot();
    int nextTick = kPeriodMs;
    std::size_t next = 0;
    while (true) {
        const int nextMessage = next < messages.size() ? messages[next] : end;
        if (worker.GetTimeToLive() != 0 && nextTick <= nextMessage && nextTick < end) {
            now = nextTick;
            worker.TimerFired();
            nextTick += kPeriodMs;
            continue;
        }
        if (nextMessage >= end)
            return events;
        now = nextMessage;
        ++next;
        if (worker.GetTimeToLive() != 0)
            nextTick = now + kPeriodMs;
        worker.ReceivedMessageSlot();
    }
}

} // namespace

// The warning comes on the second tick of a silence and the loss on the sixth; the first message after it
// ends the warning, whatever the rate at which the console talks.
TEST(LostCommsClock, TheWarningStartsAndEndsAndTheLossComesAtItsTickAtEveryRate)
{
    struct sCase {
        const sRate* rate;
        int silenceS;
        std::vector<sWatchEvent> events;
    };
    std::vector<sCase> cases = {
        {&kNone, 1, {{3000, "warn"}}},
        {&kNone, 2, {{2000, "warn"}, {2000, "end"}, {4000, "warn"}}},
        {&kNone, 3, {{2000, "warn"}, {3000, "end"}, {5000, "warn"}}},
        {&kNone, 5, {{2000, "warn"}, {5000, "end"}, {7000, "warn"}}},
        {&kNone, 7, {{2000, "warn"}, {6000, "lost"}}},
        // On the edge of the count: each message ends the warning that the tick just before it raised.
        {&kEvery2s, 1, {{-2000, "warn"}, {-2000, "end"}, {0, "warn"}, {0, "end"}, {3000, "warn"}, {3000, "end"}}},
        {&kEvery2s,
         2,
         {{-2000, "warn"}, {-2000, "end"}, {0, "warn"}, {0, "end"}, {2000, "warn"}, {2000, "end"}, {4000, "warn"},
          {4000, "end"}}},
        {&kEvery2s,
         3,
         {{-2000, "warn"}, {-2000, "end"}, {0, "warn"}, {0, "end"}, {2000, "warn"}, {3000, "end"}, {5000, "warn"},
          {5000, "end"}}},
        {&kEvery2s,
         5,
         {{-2000, "warn"}, {-2000, "end"}, {0, "warn"}, {0, "end"}, {2000, "warn"}, {5000, "end"}, {7000, "warn"},
          {7000, "end"}}},
        {&kEvery2s, 7, {{-2000, "warn"}, {-2000, "end"}, {0, "warn"}, {0, "end"}, {2000, "warn"}, {6000, "lost"}}},
    };
    // A console heard at least once a period warns only for its silence, and the same way at every such rate.
    const std::pair<int, std::vector<sWatchEvent>> heardEveryPeriod[] = {
        {1, {}},
        {2, {{2000, "warn"}, {2000, "end"}}},
        {3, {{2000, "warn"}, {3000, "end"}}},
        {5, {{2000, "warn"}, {5000, "end"}}},
        {7, {{2000, "warn"}, {6000, "lost"}}},
    };
    for (const sRate* rate : {&kEverySecond, &kEvery40ms, &kBursts})
        for (const auto& [silenceS, events] : heardEveryPeriod)
            cases.push_back({rate, silenceS, events});

    for (const sCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rate->mName << ", silent for " << c.silenceS << " s");
        QStringList recoveries;
        EXPECT_EQ(RunOnClock(*c.rate, c.silenceS, recoveries), c.events);
        // Each end is the message's: the count stands full when it is reported.
        for (const QString& line : recoveries)
            EXPECT_EQ(line.toStdString(), "TTL Log - Recovered mTimeToLive:6");
    }
}
