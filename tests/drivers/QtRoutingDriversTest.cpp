// The QML faces of the routing drivers on the in-process console system with the real router: the
// routed parameter's signals, binding a holder's routed slot, the route objects of a routing type
// driver, and their hand-over from the system-call thread to the GUI thread.
#include "CreateOrReassignDriver.h"
#include "DriverCleaner.h"
#include "DriverTestFixture.h"
#include "NVData.h"
#include "PreampRecipient.h"
#include "QtRoutedParamDriver.h"
#include "QtRoutingTypeDriver.h"
#include "RoutingRecipient.h"
#include "SyscallThread.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QMutexLocker>
#include <QPointer>
#include <QSignalSpy>
#include <QThread>

#include <memory>
#include <string>
#include <vector>

namespace {

// Sends console messages through the in-process system and checks what the QML-facing drivers
// signal, in what order and on which thread. PatchFromConsole changes the source of a routing
// destination and SetGainFromConsole a socket's gain; a driver then reads its source or value
// again and the recorded events are compared. Where everything runs on the test's thread, the
// results are there as soon as the send returns, while the test with a separate system-call thread
// has to wait in an event loop. SourceHolder owns its driver through a cleaner, so that creating,
// moving and deleting it can be seen from outside.
constexpr int kQtRouteWaitMs = 10000;
constexpr UBYTE kQtRouteChannel = 5;
// A routing destination, not a socket: index 5 of the channel-source type. The drivers follow
// whatever source is patched to it.
const sNVRouting kQtChannelSource{kQtRouteChannel, ROUTING_CH_SOURCE, 0};

// Gives index and type only, so source 3 of type 1 reads 3/1. A difference in the third field
// would not show in the expected strings.
std::string DescribeRoute(const sNVRouting& route)
{
    return std::to_string(route.mIndex) + "/" + std::to_string(route.mType);
}

// A holder as the channel source holder is: its gain driver follows the selected channel's source.
class SourceHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(iQtValueDriverInterface* gainDriver READ gainDriver NOTIFY gainDriverChanged)

public:
    SourceHolder() : mCleaner(new cDriverCleaner(this)) {}
    // Done in this destructor's body because emptying the slot emits gainDriverChanged: by the
    // time the QObject base destructor runs, mGain and the signal's class are gone.
    ~SourceHolder() override { mCleaner->CleanProperties(); }

    iQtValueDriverInterface* gainDriver() const { return mGain; }
    bool Bind(UBYTE channel)
    {
        // True means a driver was created in an empty slot. A later call moves the same driver to
        // the new channel and returns false; the pointer QML holds stays good, so no notify is
        // due.
        const bool created =
            CreateOrReassignDriver(mCleaner, &mGain, PARAM_PREAMP_GAIN, DEST_PREAMP,
                                   sNVRouting{channel, ROUTING_CH_SOURCE, 0}, channel, CMNET_OBJ_SCAN_ON_REQUEST);
        if (created)
            emit gainDriverChanged();
        return created;
    }

    cDriverCleaner* mCleaner;
    cQtRoutedParamDriver* mGain = nullptr;

signals:
    void gainDriverChanged();
};

} // namespace

class QtRoutingDriversTest : public DriverTestFixture
{
protected:
    void TearDown() override
    {
        // Only the system-call thread test switches this on. Clearing it here covers a failed
        // ASSERT too, which leaves the test body early and would otherwise carry the setting on.
        SetEventLoopRunning(false);
        DriverTestFixture::TearDown();
    }

    void PatchFromConsole(UBYTE sinkIndex, UBYTE sinkType, UBYTE sourceIndex, UBYTE sourceType)
    {
        mConsole->SendFromConsole(RouteMessage(sinkIndex, sinkType, sourceIndex, sourceType));
    }
    static cCMNetMessage RouteMessage(UBYTE sinkIndex, UBYTE sinkType, UBYTE sourceIndex, UBYTE sourceType)
    {
        // The source travels in the channel and mix bytes, the sink in the 16-bit value with its
        // index low and its type high: sink 5 of type 32 gives 5 | 32 << 8 = 0x2005.
        return ParamMessage(DEST_ROUTER, PARAM_ROUTER_ROUTE, sourceIndex, sourceType, UWORD(sinkIndex | sinkType << 8),
                            DEST_ROUTER);
    }
    void SetGainFromConsole(UBYTE socket, UWORD gain)
    {
        mConsole->SendFromConsole(DEST_PREAMP, PARAM_PREAMP_GAIN, socket, ROUTING_SRC_LOCAL, gain);
    }
    // Counts over all the link has recorded, so the result is a running total. Gains sent from the
    // console do not add to it: the first check expects 0 after three of them.
    std::size_t SentToPreamp() const
    {
        std::size_t count = 0;
        for (const cCMNetMessage& message : mLink->Sent())
            count += message.At(ParamMsg::kTargetDest) == DEST_PREAMP ? 1 : 0;
        return count;
    }
};

TEST_F(QtRoutingDriversTest, RoutedParameterSignalsItsSourceThenAValueThatDiffers)
{
    // Sockets 3 and 4 share a gain so that moving between them changes the source alone; socket 9
    // differs so that the next move changes both.
    SetGainFromConsole(3, 0x7000);
    SetGainFromConsole(4, 0x7000);
    SetGainFromConsole(9, 0x9000);
    PatchFromConsole(kQtRouteChannel, ROUTING_CH_SOURCE, 3, ROUTING_SRC_LOCAL);
    auto driver = Make<cQtRoutedParamDriver>(PARAM_PREAMP_GAIN, DEST_PREAMP, kQtChannelSource, kQtRouteChannel,
                                             CMNET_OBJ_SCAN_ON_REQUEST);
    EXPECT_EQ(driver->value(), 0x7000);
    EXPECT_EQ(DescribeRoute(driver->property("source").value<sNVRouting>()), "3/1");
    EXPECT_EQ(driver->parent(), nullptr) << "owned by a cleaner, never by a QObject parent";

    std::vector<std::string> events;
    QObject::connect(driver.get(), &cQtRoutedParamDriver::sourceChanged, [&] { events.push_back("source"); });
    QObject::connect(driver.get(), &iQtValueDriverInterface::valueChanged, [&] { events.push_back("value"); });

    PatchFromConsole(kQtRouteChannel, ROUTING_CH_SOURCE, 4, ROUTING_SRC_LOCAL);
    EXPECT_EQ(events, std::vector<std::string>{"source"}) << "the same gain at the new socket";
    events.clear();
    PatchFromConsole(kQtRouteChannel, ROUTING_CH_SOURCE, 9, ROUTING_SRC_LOCAL);
    EXPECT_EQ(events, (std::vector<std::string>{"source", "value"}));
    EXPECT_EQ(driver->value(), 0x9000);

    // QML: the same value changes nothing; another is announced at once and sent at the scan.
    events.clear();
    driver->setValue(0x9000);
    // The ticks give an unwanted send the chance to go out; without them a count of 0 would prove
    // nothing.
    mConsole->RunTicks(2);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(SentToPreamp(), 0u);
    driver->setValue(0x9100);
    EXPECT_EQ(events, std::vector<std::string>{"value"});
    mConsole->RunTicks(2);
    EXPECT_EQ(SentToPreamp(), 1u);
    EXPECT_EQ(mConsole->MirrorValue(DEST_PREAMP, PARAM_PREAMP_GAIN, 9, ROUTING_SRC_LOCAL), 0x9100u);
    Destroy(driver);
}

TEST_F(QtRoutingDriversTest, BindingARoutedSlotCreatesOnceThenFollowsTheNewDestination)
{
    SetGainFromConsole(3, 0x7000);
    SetGainFromConsole(9, 0x9000);
    // Channel 5 is fed from socket 3 and channel 6 from socket 9, so the second bind has to turn
    // the value from 0x7000 to 0x9000.
    PatchFromConsole(kQtRouteChannel, ROUTING_CH_SOURCE, 3, ROUTING_SRC_LOCAL);
    PatchFromConsole(kQtRouteChannel + 1, ROUTING_CH_SOURCE, 9, ROUTING_SRC_LOCAL);

    auto* holder = new SourceHolder;
    int notified = 0;
    QObject::connect(holder, &SourceHolder::gainDriverChanged, [&] { ++notified; });
    auto bind = [&](UBYTE channel) {
        QMutexLocker lock(&mSystem->DataLock());
        return holder->Bind(channel);
    };

    EXPECT_TRUE(bind(kQtRouteChannel));
    // Turns null when the driver is destroyed, so it can still be asked after the holder and its
    // mGain are gone.
    QPointer<cQtRoutedParamDriver> gain = holder->mGain;
    ASSERT_FALSE(gain.isNull());
    EXPECT_EQ(gain->value(), 0x7000);

    EXPECT_FALSE(bind(kQtRouteChannel + 1));
    EXPECT_EQ(holder->mGain, gain.data()) << "re-targeted in place";
    EXPECT_EQ(DescribeRoute(gain->GetSource()), "9/1");
    EXPECT_EQ(gain->value(), 0x9000);
    EXPECT_EQ(gain->GetExtraChannel(), kQtRouteChannel + 1);
    SetGainFromConsole(3, 0x1111);
    EXPECT_EQ(gain->value(), 0x9000) << "the first channel's socket no longer reaches it";
    EXPECT_EQ(notified, 1);

    {
        QMutexLocker lock(&mSystem->DataLock());
        delete holder;
    }
    EXPECT_TRUE(gain.isNull()) << "the cleaner deleted it with its owner";
    // One signal for the creation, none for the move to channel 6, one as the slot is emptied.
    EXPECT_EQ(notified, 2) << "the published slot was announced empty";
}

TEST_F(QtRoutingDriversTest, RouteObjectsSignalWhatChangedBeforeTheUpdate)
{
    constexpr UWORD kFirst = 4;
    // First index 4 and a count of 3: the run covers destinations 4, 5 and 6.
    auto driver = Make<cQtRoutingTypeDriver>(kFirst, UWORD(3), UBYTE(ROUTING_CH_SOURCE));
    struct Lookup {
        UWORD index;
        bool covered;
    };
    // Probes both edges of the run: 3 and 7 lie just outside, 4 and 6 just inside, and 0xFFFF is
    // the largest index the type can hold.
    for (const Lookup& l :
         {Lookup{3, false}, Lookup{4, true}, Lookup{6, true}, Lookup{7, false}, Lookup{0xFFFF, false}})
        EXPECT_EQ(driver->sourceForDestinationIndex(l.index) != nullptr, l.covered) << l.index;
    cQtNVRouting* route = driver->sourceForDestinationIndex(kQtRouteChannel);
    ASSERT_NE(route, nullptr);
    // The driver is the QObject parent, so the route pointer dies with it and must not be used
    // after Destroy.
    EXPECT_EQ(route->parent(), driver.get());
    EXPECT_FALSE(route->assigned()) << "a source of type 0 is not assigned";

    std::vector<std::string> events;
    QObject::connect(route, &cQtNVRouting::indexChanged, [&] { events.push_back("index"); });
    QObject::connect(route, &cQtNVRouting::typeChanged, [&] { events.push_back("type"); });
    QObject::connect(route, &cQtNVRouting::assignedChanged, [&] { events.push_back("assigned"); });
    QObject::connect(
        driver.get(), &cQtRoutingTypeDriver::updateSourceForDstSignal,
        [&](sNVRouting src, sNVRouting dst) { events.push_back(DescribeRoute(dst) + "<-" + DescribeRoute(src)); });
    QObject::connect(driver.get(), &cQtRoutingTypeDriver::sourceUpdateFinishedSignal,
                     [&] { events.push_back("finished"); });

    PatchFromConsole(kQtRouteChannel, ROUTING_CH_SOURCE, 3, ROUTING_SRC_LOCAL);
    EXPECT_EQ(events, (std::vector<std::string>{"index", "type", "assigned", "5/32<-3/1", "finished"}));
    EXPECT_EQ(route->index(), 3);
    EXPECT_EQ(route->type(), ROUTING_SRC_LOCAL);
    EXPECT_TRUE(route->assigned());

    events.clear();
    PatchFromConsole(kQtRouteChannel, ROUTING_CH_SOURCE, 7, ROUTING_SRC_LOCAL);
    // Going from 3/1 to 7/1 leaves the type at 1 and the route assigned, so those two signals stay
    // away, while the update and the finish are still reported.
    EXPECT_EQ(events, (std::vector<std::string>{"index", "5/32<-7/1", "finished"}));

    events.clear();
    // Destination 15, well past the last covered index 6.
    PatchFromConsole(kQtRouteChannel + 10, ROUTING_CH_SOURCE, 8, ROUTING_SRC_LOCAL);
    EXPECT_TRUE(events.empty()) << "a destination outside the run";
    Destroy(driver);
}

TEST_F(QtRoutingDriversTest, RouteObjectsAreWrittenOnTheGuiThreadWhenTheSystemCallThreadReportsAChange)
{
    auto driver = Make<cQtRoutingTypeDriver>(UWORD(kQtRouteChannel), UWORD(1), UBYTE(ROUTING_CH_SOURCE));
    cQtNVRouting* route = driver->sourceForDestinationIndex(kQtRouteChannel);
    ASSERT_NE(route, nullptr);

    QThread* gui = QThread::currentThread();
    std::vector<std::string> events;
    bool routeCurrentAtUpdate = false;
    // The direct connection runs the lambda in whichever thread emits, so currentThread tells
    // where the route was written. An automatic or queued one would move the call to the driver's
    // thread and always report the GUI thread.
    QObject::connect(
        route, &cQtNVRouting::indexChanged, driver.get(),
        [&] { events.push_back(QThread::currentThread() == gui ? "index on gui" : "index elsewhere"); },
        Qt::DirectConnection);
    QObject::connect(
        driver.get(), &cQtRoutingTypeDriver::updateSourceForDstSignal, driver.get(),
        [&](sNVRouting src, sNVRouting) {
            events.push_back(QThread::currentThread() == gui ? "update on gui" : "update elsewhere");
            // Compared inside the slot, because after the wait the route would match even if it
            // had been written later than the signal.
            routeCurrentAtUpdate = route->index() == src.mIndex && route->type() == src.mType;
        },
        Qt::DirectConnection);
    QSignalSpy finished(driver.get(), &cQtRoutingTypeDriver::sourceUpdateFinishedSignal);

    cSyscallThread syscall;
    SetEventLoopRunning(true);
    syscall.Start();
    PostMessageToSystem(RouteMessage(kQtRouteChannel, ROUTING_CH_SOURCE, 11, ROUTING_SRC_LOCAL));
    QDeadlineTimer deadline(kQtRouteWaitMs);
    // wait runs the event loop that the hand-over to this thread needs. The loop goes on until the
    // signal is counted or ten seconds have passed, and max keeps the timeout at 1 ms or more if
    // the deadline runs out in between.
    while (finished.count() == 0 && !deadline.hasExpired())
        finished.wait(int(std::max<qint64>(1, deadline.remainingTime())));
    // Stopped before the first assertion, so that an early return cannot leave the thread running
    // while the driver is destroyed.
    syscall.Stop();

    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(events, (std::vector<std::string>{"index on gui", "update on gui"}));
    EXPECT_TRUE(routeCurrentAtUpdate) << "the route object holds the new source before the update signal";
    EXPECT_EQ(route->index(), 11);
    EXPECT_TRUE(route->assigned());
    Destroy(driver);
}

#include "QtRoutingDriversTest.moc"

// A routed parameter's target is the socket its destination is patched from: a repatch from the console
// or a re-bind to a destination fed from another socket tells a new target, once; a re-bind to a
// destination fed from the same socket, and a recall that leaves the patch, tell nothing.
TEST_F(QtRoutingDriversTest, RoutedParameterTellsANewTargetWhenItsSocketChanges)
{
    // Channels 5 and 6 share socket 3 and channel 7 has socket 7, which gives one re-bind without
    // a new target and one with it.
    PatchFromConsole(kQtRouteChannel, ROUTING_CH_SOURCE, 3, ROUTING_SRC_LOCAL);
    PatchFromConsole(kQtRouteChannel + 1, ROUTING_CH_SOURCE, 3, ROUTING_SRC_LOCAL);
    PatchFromConsole(kQtRouteChannel + 2, ROUTING_CH_SOURCE, 7, ROUTING_SRC_LOCAL);
    SourceHolder holder;
    {
        QMutexLocker lock(&mSystem->DataLock());
        holder.Bind(kQtRouteChannel);
    }
    // Needs the first bind, which creates the driver. Later binds move that same object, so the
    // spy stays connected throughout.
    QSignalSpy told(holder.mGain, &cQtRoutedParamDriver::targetChanged);
    const auto bind = [&](UBYTE channel) {
        QMutexLocker lock(&mSystem->DataLock());
        holder.Bind(channel);
    };

    bind(kQtRouteChannel + 1);
    EXPECT_EQ(told.count(), 0) << "another channel fed from the same socket";
    bind(kQtRouteChannel + 2);
    EXPECT_EQ(told.count(), 1) << "a channel fed from another socket";
    PatchFromConsole(kQtRouteChannel + 2, ROUTING_CH_SOURCE, 8, ROUTING_SRC_LOCAL);
    EXPECT_EQ(told.count(), 2) << "repatched from the console";
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    EXPECT_EQ(told.count(), 2) << "a recall that leaves the patch";
}
