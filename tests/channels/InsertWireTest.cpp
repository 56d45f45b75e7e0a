// The insert routing message on the wire: applied through the real client connection to the test
// console over loopback, it leaves as one long frame of 23 bytes.
#include "ChannelManagerFixture.h"

#include "Application.h"
#include "FakeConsole.h"
#include "InsertRecipient.h"
#include "MenuModel.h"
#include "NetworkConnection.h"
#include "PrivateNetwork.h"
#include "QtInsertDriver.h"
#include "RoutingType.h"

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

constexpr int kWaitMs = 10000;

class InsertWireTest : public ChannelManagerFixture
{
protected:
    // The order matters: the base fixture builds the system, the connection is linked to it, and
    // the fake console must be listening before StartConnection dials the loopback address. A
    // failed ASSERT returns from here at once, yet gtest still runs TearDown.
    void SetUp() override
    {
        REQUIRE_PRIVATE_NETWORK();
        ChannelManagerFixture::SetUp();
        Build();
        cApplication::Instance()->mApplicationName = QStringLiteral("KX+ Velloq");
        mNet = cNetworkConnection::Instance();
        SetConsoleLink(mNet);
        mFake = std::make_unique<FakeConsole>();
        ASSERT_TRUE(mFake->Listen());
        // The spy is attached before the connection starts, so an early signal is not missed. Its
        // last emission must carry true.
        QSignalSpy connected(mNet, &cNetworkConnection::SocketConnected);
        ASSERT_TRUE(mNet->StartConnection("127.0.0.1"));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !connected.isEmpty(); }, kWaitMs));
        ASSERT_TRUE(connected.last().at(0).toBool());
        ASSERT_TRUE(QTest::qWaitFor([&] { return mFake->AnnouncedPort() != 0; }, kWaitMs));
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetLocalResponder(false); // a console session
        mSystem->NotifyConnectionMode();
    }
    // Both pointers are tested because SetUp may have stopped before setting them. The driver goes
    // first, under the data lock it was also created under, while the system and connection still
    // exist.
    void TearDown() override
    {
        if (mSystem) {
            QMutexLocker lock(&mSystem->DataLock());
            mDriver.reset();
        }
        mFake.reset();
        if (mNet) {
            SetConsoleLink(nullptr);
            mNet->UninitialiseLostComms();
            cNetworkConnection::DeleteInstance();
        }
        cApplication::ReleaseInstance();
        if (mSystem)
            ChannelManagerFixture::TearDown();
    }
    // Requests whose key is Long(0) are dropped, so the test can compare the complete list of
    // remaining frames.
    QList<QByteArray> Frames() const
    {
        QList<QByteArray> frames = mFake->Requests();
        frames.removeIf(
            [](const QByteArray& frame) { return ConsoleRequest::KeyOf(frame) == ConsoleRequest::Long(0); });
        return frames;
    }

    cNetworkConnection* mNet = nullptr;
    std::unique_ptr<FakeConsole> mFake;
    std::unique_ptr<cQtInsertDriver> mDriver;
};

TEST_F(InsertWireTest, ApplyLeavesAsOneLongFrame)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<cQtInsertDriver>(mManager.get(), 2, nullptr);
    }
    cQtInsertDriver& d = *mDriver;
    d.sendLTypeModel()->setCurrentIndex(d.sendLTypeModel()->indexForValue(ROUTING_SINK_LOCAL));
    d.sendLIndexModel()->setCurrentIndex(d.sendLIndexModel()->indexForValue(5));
    d.returnTypeModel()->setCurrentIndex(d.returnTypeModel()->indexForValue(ROUTING_SRC_ZLINE));
    d.returnIndexModel()->setCurrentIndex(d.returnIndexModel()->indexForValue(7));
    d.insertLevelModel()->setCurrentIndex(1);
    d.apply();
    // apply() alone sends nothing; the frame appears only after the console tick below has run.
    EXPECT_TRUE(Frames().isEmpty()) << "nothing before the tick";
    mConsole->RunTick(PARAM_BASE_ACTION_TICK);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Frames().isEmpty(); }, kWaitMs));
    // The payload has 23 bytes. The 5 and 7 selected on the index models reappear at offsets 7 and
    // 15.
    const QByteArray payload = WireBytes({16, 16, 13, 2, 0, 0, 0, 5, 0, 26, 0, 0, 0, 0, 0, 7, 0, 2, 0, 0, 0, 1, 0});
    const QByteArray frame = LongFrame(8, payload);
    // In this header 08 is the type passed to LongFrame and 17 hex is 23, the payload size, low
    // byte first.
    EXPECT_EQ(frame.left(6).toHex(' '), "7f 08 17 00 00 00");
    // Comparing whole lists also fails on a second, unexpected frame.
    EXPECT_EQ(Frames(), QList<QByteArray>({frame}));
}

} // namespace
