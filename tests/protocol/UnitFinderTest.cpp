// LAN discovery: the merged unit list, a finder with nothing but loopback, and the real broadcast and
// replies across a veth pair to a console in a namespace of its own.
#include "UnitFinder.h"
#include "ClientConnectionThreadWorker.h"
#include "DiscoveryFormat.h"
#include "MultiUnitFinder.h"
#include "NetworkFixture.h"
#include "PrivateNetwork.h"
#include "VethPair.h"

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTimer>

#include <thread>

namespace {

// The tests feed units straight into cMultiUnitFinder and read its signals back from spies, or let
// a real cUnitFinder broadcast to a FakeConsole whose replies surface as UnitFound on the same
// class. Some of them publish their finder through SetMultiUnitFinder, which is state shared by
// the whole process and is withdrawn when that finder is destroyed. Where loss of a unit is
// tested, the timer is stopped and TimerFired() is called by hand, so a count of ticks decides the
// outcome and not elapsed time.
const QString kSearchText = DiscoveryFormat::kConsoleSearchText;

sUnit Unit(const char* address, const char* text, const QString& search = kSearchText)
{
    return sUnit{QHostAddress(address), text, search};
}

// Works for UnitFound and UnitLost alike, as both carry the unit as argument 0. The list keeps the
// order of emission, so comparing it checks the order as well as the content.
QList<sUnit> UnitsOf(const QSignalSpy& spy)
{
    QList<sUnit> units;
    for (const QList<QVariant>& args : spy)
        units << args.at(0).value<sUnit>();
    return units;
}

} // namespace

TEST(MultiUnitFinder, MergesUnitsAcrossFindersAndReportsThemAllLostLastFirst)
{
    cMultiUnitFinder finder;
    QSignalSpy found(&finder, &cMultiUnitFinder::UnitFound);
    QSignalSpy lost(&finder, &cMultiUnitFinder::UnitLost);
    const sUnit a = Unit("10.1.0.1", "Desk A");
    const sUnit b = Unit("10.1.0.2", "Desk B", "other search");
    // Shares its address with a and differs in text alone, yet must count as a unit of its own. b
    // differs in search text, which is what GetUnits() filters on.
    const sUnit c = Unit("10.1.0.1", "Desk C");
    finder.SingleUnitFound(a);
    finder.SingleUnitFound(b);
    finder.SingleUnitFound(c);
    EXPECT_EQ(UnitsOf(found), (QList<sUnit>{a, b, c}));
    EXPECT_EQ(finder.GetAllUnits(), (QList<sUnit>{a, b, c}));
    EXPECT_EQ(finder.GetUnits(kSearchText), (QList<sUnit>{a, c}));

    // A unit that is lost and found again goes to the end: a, b, c becomes b, c, a. The order
    // expected from RemoveAll() below builds on this.
    finder.SingleUnitLost(a);
    finder.SingleUnitFound(a);
    EXPECT_EQ(finder.GetAllUnits(), (QList<sUnit>{b, c, a}));

    // The connection thread reads the units through the process-wide pointer.
    SetMultiUnitFinder(&finder);
    QList<sUnit> seen;
    std::thread([&] { seen = GetAllDiscoveredUnits(); }).join();
    EXPECT_EQ(seen, (QList<sUnit>{b, c, a}));
    QHostAddress address;
    EXPECT_TRUE(cClientConnectionThreadWorker::ResolveHost("Desk C", address));
    EXPECT_EQ(address, QHostAddress("10.1.0.1"));
    // The whole text has to match: "Desk" is merely the start of the three known names and
    // resolves to nothing.
    EXPECT_FALSE(cClientConnectionThreadWorker::ResolveHost("Desk", address));

    // The spy still holds the loss of a from above. Once cleared it shows just what RemoveAll()
    // emits, the list b, c, a taken from its end.
    lost.clear();
    finder.RemoveAll();
    EXPECT_EQ(UnitsOf(lost), (QList<sUnit>{a, c, b}));
    EXPECT_TRUE(finder.GetAllUnits().isEmpty());
}

TEST(MultiUnitFinder, ItsDestructionWithdrawsTheProcessWidePointer)
{
    {
        cMultiUnitFinder finder;
        finder.SingleUnitFound(Unit("10.1.0.1", "Desk A"));
        SetMultiUnitFinder(&finder);
        EXPECT_EQ(GetAllDiscoveredUnits().size(), 1);
    }
    // The pointer was still set when the finder went out of scope. Reading the units through it
    // must now give an empty list instead of reaching into the dead finder.
    EXPECT_EQ(GetMultiUnitFinder(), nullptr);
    EXPECT_TRUE(GetAllDiscoveredUnits().isEmpty());
}

TEST(UnitFinder, WithOnlyLoopbackOpensNoSocketAndFindsNothing)
{
    REQUIRE_PRIVATE_NETWORK();
    cMultiUnitFinder multi;
    multi.AddFinder(kSearchText);
    multi.AddFinder(kSearchText);
    // The second AddFinder() with the same search text must not create a second finder, or each
    // console would be searched for twice.
    EXPECT_EQ(multi.FinderCount(kSearchText), 1);
    auto* finder = multi.findChild<cUnitFinder*>();
    ASSERT_NE(finder, nullptr);
    EXPECT_TRUE(finder->findChildren<QUdpSocket*>().isEmpty());
    finder->TimerFired();
    finder->TimerFired();
    EXPECT_TRUE(multi.GetAllUnits().isEmpty());
    // RemoveAll() drops the finders as well as the units, so the count falls from 1 to 0.
    multi.RemoveAll();
    EXPECT_EQ(multi.FinderCount(kSearchText), 0);
}

namespace {

// The application side in the test's namespace; a console answering discovery on UDP 51320 and
// listening on TCP 51330 at the other end of a veth pair.
class VethDiscovery : public NetworkFixture
{
protected:
    void SetUp() override
    {
        NetworkFixture::SetUp();
        // A fatal assertion in the base SetUp() only returns from that function, so it has to be
        // checked for here before going on.
        if (HasFatalFailure())
            return;
        const QString problem = mVeth.Create();
        if (!problem.isEmpty())
            SKIP_OR_FAIL_UNDER_CI("LAN discovery over a veth pair: " << problem.toStdString());
        mConsole = std::make_unique<FakeConsole>(QHostAddress(QHostAddress::AnyIPv4));
        // A socket belongs to the network namespace it is created in, so binding and listening
        // happen inside the console's. The result is carried out in a variable because an ASSERT
        // in the lambda would leave only the lambda.
        bool bound = false;
        mVeth.InConsoleNamespace(
            [&] { bound = mConsole->BindUdp(DiscoveryFormat::kBroadcastPort) && mConsole->Listen(kControlPort); });
        ASSERT_TRUE(bound);
        mFinder = std::make_unique<cMultiUnitFinder>();
        mFinder->AddFinder(kSearchText);
        mUnitFinder = mFinder->findChild<cUnitFinder*>();
        mFound = std::make_unique<QSignalSpy>(mFinder.get(), &cMultiUnitFinder::UnitFound);
        mLost = std::make_unique<QSignalSpy>(mFinder.get(), &cMultiUnitFinder::UnitLost);
    }

    void TearDown() override
    {
        // The spies go before the finder they watch. mUnitFinder is deleted along with mFinder and
        // must not be used after this.
        mFound.reset();
        mLost.reset();
        mFinder.reset();
        mConsole.reset();
        NetworkFixture::TearDown();
    }

    // Ticks by hand from here on.
    void StopTimer() { mUnitFinder->findChild<QTimer*>()->stop(); }

    // One tick; returns the broadcast the console received from it.
    ReceivedDatagram TickAndReceive()
    {
        // The count taken before the tick is the index of the datagram the tick produces: with two
        // already received, it is entry 2. If none arrives, value() returns an empty datagram and
        // the test carries on with a recorded failure.
        const qsizetype before = mConsole->Datagrams().size();
        mUnitFinder->TimerFired();
        EXPECT_TRUE(WaitFor([&] { return mConsole->Datagrams().size() > before; }));
        return mConsole->Datagrams().value(before);
    }

    VethPair mVeth;
    std::unique_ptr<FakeConsole> mConsole;
    std::unique_ptr<cMultiUnitFinder> mFinder;
    cUnitFinder* mUnitFinder = nullptr;
    std::unique_ptr<QSignalSpy> mFound;
    std::unique_ptr<QSignalSpy> mLost;
};

} // namespace

TEST_F(VethDiscovery, BroadcastsTheSearchTextOnceASecondFromTheVethAddress)
{
    EXPECT_EQ(mUnitFinder->findChildren<QUdpSocket*>().size(), 1);
    QList<qint64> arrivals;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(mConsole.get(), &FakeConsole::DatagramReceived, mConsole.get(),
                     [&] { arrivals << clock.elapsed(); });
    ASSERT_TRUE(WaitFor([&] { return arrivals.size() >= 3; }, 8000));
    for (const ReceivedDatagram& datagram : mConsole->Datagrams()) {
        EXPECT_EQ(datagram.mData, QByteArray("DI+ Zuzo")); // eight bytes, no terminating zero
        EXPECT_EQ(datagram.mFrom, QHostAddress(VethPair::kAppAddress));
    }
    // The first arrival may have been waiting already when the event loop began to run, so the gap
    // between the second and third is measured.
    EXPECT_GE(arrivals[2] - arrivals[1], 800);
    EXPECT_LE(arrivals[2] - arrivals[1], 2500);
}

TEST_F(VethDiscovery, RepliesAreOneUnitUntilTheyStopForFiveTicks)
{
    StopTimer();
    const ReceivedDatagram broadcast = TickAndReceive();
    // The length is explicit because the literal holds a zero: 9 characters, the zero and 4 more
    // make 14. The unit's text must end at the zero.
    mConsole->ReplyTo(broadcast, QByteArray("Test Desk\0junk", 14));
    ASSERT_TRUE(WaitFor([&] { return mFound->size() == 1; }));
    const sUnit desk = Unit(VethPair::kConsoleAddress, "Test Desk");
    EXPECT_EQ(UnitsOf(*mFound), QList<sUnit>{desk});
    EXPECT_EQ(mFinder->GetAllUnits(), QList<sUnit>{desk});

    // The same reply again, then a marker behind it: once the marker is in, the repeat has been read.
    for (int tick = 0; tick < 3; ++tick)
        TickAndReceive();
    mConsole->ReplyTo(broadcast, QByteArray("Test Desk\0other", 15));
    mConsole->ReplyTo(broadcast, QByteArray("Marker"));
    ASSERT_TRUE(WaitFor([&] { return mFound->size() == 2; }));
    const sUnit marker = Unit(VethPair::kConsoleAddress, "Marker");
    EXPECT_EQ(UnitsOf(*mFound), (QList<sUnit>{desk, marker}));

    // The replies above restarted the count. Had they not, the desk would be lost on the second of
    // these ticks, the fifth since its first reply. Four silent ticks lose nothing and the fifth
    // loses both, in the order they were found.
    for (int tick = 1; tick <= 4; ++tick)
        TickAndReceive();
    EXPECT_EQ(mLost->size(), 0);
    TickAndReceive();
    EXPECT_EQ(UnitsOf(*mLost), (QList<sUnit>{desk, marker}));
    EXPECT_TRUE(mFinder->GetAllUnits().isEmpty());
}

TEST_F(VethDiscovery, ConnectsToTheAddressOfADiscoveredReplyText)
{
    StopTimer();
    mConsole->ReplyTo(TickAndReceive(), QByteArray("Test Desk"));
    ASSERT_TRUE(WaitFor([&] { return mFound->size() == 1; }));
    // Connect() is given the reply text and not an address, so the finder has to be published
    // first for the name to be resolved.
    SetMultiUnitFinder(mFinder.get());

    ASSERT_TRUE(Connect(*mConsole, "Test Desk"));
    EXPECT_EQ(mConsole->Session()->peerAddress(), QHostAddress(VethPair::kAppAddress));
    EXPECT_EQ(mNet->GetConnectedHostName(), "Test Desk");
    ASSERT_TRUE(Disconnect());
    EXPECT_EQ(mDisconnected->last().at(0).toString(), "Test Desk");
}
