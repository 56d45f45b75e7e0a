// Notify and UTC time drivers: which messages notify, and the time reply as the console receives it on
// its socket, in several time zones.
#include "FakeConsole.h"
#include "GateRecipient.h"
#include "NetworkConnection.h"
#include "PrivateNetwork.h"
#include "QtNotifyDriver.h"
#include "QtUTCDriver.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <ctime>
#include <memory>

namespace {

// Paired below with DEST_KXUDRIVE_HOST, so none of the messages sent to such a driver is for its
// own parameter. A notify there can only come from the global refresh.
constexpr UBYTE kUSBMeterParam = 29;

} // namespace

class NotifyDriverTest : public ConsoleSystemFixture
{
protected:
    // The lock covers the constructor, which enters the driver's subscriptions, and is released on
    // return, before a test sends anything.
    std::unique_ptr<cQtNotifyDriver> Make(UBYTE param, eRegistryDest dest, UBYTE channel, bool globalRefresh)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return std::make_unique<cQtNotifyDriver>(param, dest, channel, globalRefresh);
    }
    // Taking the caller's pointer by reference lets the destructor run, and unsubscribe, under the
    // lock. A driver left to go out of scope would be destroyed without it.
    void Destroy(std::unique_ptr<cQtNotifyDriver>& driver)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }
};

TEST_F(NotifyDriverTest, NotifiesForItsParameterAndChannelAndWithGlobalRefreshForRecalls)
{
    struct Message {
        UBYTE dest, param, channel;
    };
    const Message gateOn0{DEST_GATE, PARAM_GATE_IN, 0}, gateOn3{DEST_GATE, PARAM_GATE_IN, 3};
    const Message otherParam{DEST_GATE, PARAM_GATE_TYPE, 0};
    const Message sceneRecall{DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0};
    const Message showRecall{DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0};
    const Message update{DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0};
    const struct {
        const char* name;
        UBYTE param;
        eRegistryDest dest;
        UBYTE channel;
        bool globalRefresh;
        Message message;
        bool notifies;
    } rows[] = {
        {"channel 255 is channel 0", PARAM_GATE_IN, DEST_GATE, 255, false, gateOn0, true},
        {"channel 255 is not channel 3", PARAM_GATE_IN, DEST_GATE, 255, false, gateOn3, false},
        {"channel 3", PARAM_GATE_IN, DEST_GATE, 3, false, gateOn3, true},
        {"channel 3 is not channel 0", PARAM_GATE_IN, DEST_GATE, 3, false, gateOn0, false},
        {"another parameter", PARAM_GATE_IN, DEST_GATE, 255, true, otherParam, false},
        {"show recall, no global refresh", PARAM_GATE_IN, DEST_GATE, 255, false, showRecall, false},
        {"show recall", kUSBMeterParam, DEST_KXUDRIVE_HOST, 255, true, showRecall, true},
        {"scene recall", kUSBMeterParam, DEST_KXUDRIVE_HOST, 255, true, sceneRecall, true},
        {"update notice", kUSBMeterParam, DEST_KXUDRIVE_HOST, 255, true, update, true},
        {"scene recall, no global refresh", kUSBMeterParam, DEST_KXUDRIVE_HOST, 255, false, sceneRecall, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A new driver for each row, destroyed at its end, so that no subscription of one row can
        // notify in the next.
        auto driver = Make(row.param, row.dest, row.channel, row.globalRefresh);
        EXPECT_EQ(driver->parent()->objectName(), QStringLiteral("QtNotifyDriver"));
        QSignalSpy notify(driver.get(), &cQtNotifyDriver::notify);
        mConsole->SendFromConsole(row.message.dest, row.message.param, row.message.channel, 0, 1);
        // Read straight after the send with no event loop in between, so the notify must be
        // emitted within the call itself.
        EXPECT_EQ(notify.count(), row.notifies ? 1 : 0);
        Destroy(driver);
    }
}

TEST_F(NotifyDriverTest, AGoneDriverIsToldNothingMore)
{
    // The first two drivers have equal subscriptions, so removing one must take out its own
    // entries and leave those of the other.
    auto kept = Make(kUSBMeterParam, DEST_KXUDRIVE_HOST, 255, true);
    auto gone = Make(kUSBMeterParam, DEST_KXUDRIVE_HOST, 255, true);
    auto plain = Make(kUSBMeterParam, DEST_KXUDRIVE_HOST, 255, false);
    QSignalSpy notify(kept.get(), &cQtNotifyDriver::notify);
    Destroy(gone);
    Destroy(plain); // unsubscribes from recalls it never subscribed to
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1);
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0);
    EXPECT_EQ(notify.count(), 2);
    Destroy(kept);
}

// The real connection manager on loopback, with the test console on its far side.
class UTCDriverTest : public SystemFixture
{
protected:
    // An ASSERT that fails here only leaves SetUp, and TearDown still runs. That is why mSystem
    // and mNet are tested there before use.
    void SetUp() override
    {
        REQUIRE_PRIVATE_NETWORK();
        SystemFixture::SetUp();
        mNet = cNetworkConnection::Instance();
        ASSERT_NE(mNet, nullptr);
        SetConsoleLink(mNet);
        ASSERT_TRUE(mFakeConsole.Listen());
        // The spy exists before the connection starts, so an early signal is not missed. The
        // signal carries a bool, which is checked as well as its arrival.
        QSignalSpy connected(mNet, &cNetworkConnection::SocketConnected);
        ASSERT_TRUE(mNet->StartConnection("127.0.0.1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !connected.isEmpty(); }, 5000));
        ASSERT_TRUE(connected.first().at(0).toBool());
        // Port 0 means that nothing has been announced yet. The tests begin only once the console
        // side has seen the announcement.
        ASSERT_TRUE(QTest::qWaitFor([&] { return mFakeConsole.AnnouncedPort() != 0; }, 5000));
        // Taken after the waits, so the lock is not held while the event loop runs.
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtUTCDriver>();
    }
    void TearDown() override
    {
        // The driver goes first, while the system it is subscribed to still exists. The block ends
        // the lock before the system itself is torn down.
        if (mSystem) {
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        if (mNet) {
            mNet->UninitialiseLostComms();
            cNetworkConnection::DeleteInstance();
        }
        if (mSystem)
            SystemFixture::TearDown();
        // A null value means TZ was not set at all, so it is removed again instead of being set to
        // an empty text.
        if (mOldTZ.isNull())
            qunsetenv("TZ");
        else
            qputenv("TZ", mOldTZ);
        tzset();
    }

    void SetTimeZone(const char* zone)
    {
        // Changing the variable is not enough for the C library: tzset makes it read TZ again.
        qputenv("TZ", zone);
        tzset();
    }

    // The console asks; the system-call side answers as it drains the ring. Gives the reply frames.
    QList<QByteArray> AskForTheTime()
    {
        // Goes through all frames received so far on each call and keeps the time replies, so
        // other traffic on the socket does not count.
        const auto replies = [this] {
            QList<QByteArray> frames;
            for (const QByteArray& frame : mFakeConsole.Requests())
                if (ConsoleRequest::KeyOf(frame) == ConsoleRequest::Long(MV_MT_TIME_REPLY))
                    frames.append(frame);
            return frames;
        };
        // Replies of earlier calls stay in the console's list. On the second call before is 1, and
        // mid(1) gives only what came since.
        const qsizetype before = replies().size();
        mFakeConsole.Send(LongFrame(MV_MT_TIME_REQUEST, QByteArray()));
        // A reply that never comes shows as an empty list.
        static_cast<void>(QTest::qWaitFor(
            [&] {
                // The test drains the ring itself at each poll. Without this the request would
                // stay there and the wait would run its full 5000 ms.
                mSystem->ProcessMessageBuffer();
                return replies().size() > before;
            },
            5000));
        return replies().mid(before);
    }

    // Least significant byte first. The cast to unsigned keeps the two's complement bits: -18000
    // is 0xFFFFB9B0 and gives B0 B9 FF FF, while 100 gives 64 00 00 00.
    static QByteArray Word(qint32 value)
    {
        QByteArray bytes;
        for (int shift = 0; shift < 32; shift += 8)
            bytes.append(char((quint32(value) >> shift) & 0xFF));
        return bytes;
    }

    FakeConsole mFakeConsole;
    cNetworkConnection* mNet = nullptr;
    std::unique_ptr<cQtUTCDriver> mDriver;
    // Read when the fixture object is built, before a test can change the zone.
    QByteArray mOldTZ = qgetenv("TZ");
};

TEST_F(UTCDriverTest, RepliesWithUTCSecondsAndTheLocalOffset)
{
    // A fixed clock makes the whole frame predictable, so that it can be compared byte by byte.
    mDriver->SetClock([] { return QDateTime::fromSecsSinceEpoch(100, Qt::UTC); });
    const struct {
        const char* zone;
        qint32 offset;
    } rows[] = {
        {"UTC", 0},
        {"Etc/GMT-1", 3600},   // UTC+1, no daylight saving
        {"Etc/GMT+5", -18000}, // west of Greenwich: negative, two's complement
    };
    // One driver serves all rows, so it must work out the offset at each request. For the second
    // row the payload is 64 00 00 00 10 0E 00 00, as 3600 is 0x0E10.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.zone);
        SetTimeZone(row.zone);
        const QList<QByteArray> replies = AskForTheTime();
        ASSERT_EQ(replies.size(), 1);
        EXPECT_EQ(replies.first().toHex(' '), LongFrame(MV_MT_TIME_REPLY, Word(100) + Word(row.offset)).toHex(' '));
    }
}

TEST_F(UTCDriverTest, TheSystemClockIsTheDefaultAndOtherMessagesGetNoReply)
{
    SetTimeZone("UTC");
    // The two readings enclose the request, so the test holds even when the second changes during
    // it.
    const qint64 before = QDateTime::currentSecsSinceEpoch();
    const QList<QByteArray> replies = AskForTheTime();
    const qint64 after = QDateTime::currentSecsSinceEpoch();
    ASSERT_EQ(replies.size(), 1);
    // Skips the first six bytes of the frame. The eight left are two words, seconds and then
    // offset.
    const QByteArray payload = replies.first().mid(6);
    ASSERT_EQ(payload.size(), 8);
    const qint64 seconds = qFromLittleEndian<quint32>(payload.constData());
    EXPECT_GE(seconds, before);
    EXPECT_LE(seconds, after);

    // Also the index of the next frame to arrive, which is how the marker is looked up below.
    const qsizetype frames = mFakeConsole.Requests().size();
    {
        // A parameter message on the same entry point is not a time request.
        QMutexLocker lock(&mSystem->DataLock());
        cCMNetMessage other = ParamMessage(DEST_REGISTRY, 28, 0, 0, 0);
        mDriver->EntrypointMessage(other);
    }
    // A marker after it: once the console has the marker, anything sent before it has arrived too.
    cCMNetMessage marker = ParamMessage(DEST_GATE, PARAM_GATE_IN, 0, 0, 1);
    SendMessageToConsole(marker);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mFakeConsole.Requests().size() > frames; }, 5000));
    // A reply to the parameter message would have taken this place ahead of the marker.
    EXPECT_EQ(ConsoleRequest::KeyOf(mFakeConsole.Requests().at(frames)),
              ConsoleRequest::Pull(DEST_GATE, PARAM_GATE_IN));
}
