// The FX back panel offline: the router and insert messages of each mode and source, the preselected
// source of a mode, showing the routing the record and the router report, cancel, and bad input.
#include "InsertDriverFixture.h"

#include "ChannelConfigTable.h"
#include "LogCapture.h"
#include "MessageTypes.h"
#include "QtFxBackPanelDriver.h"
#include "RoutingRecipient.h"
#include "SyscallThread.h"

#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

using Driver = cQtFxBackPanelDriver;

// A fixture that holds at most one back panel driver at a time. A test builds it with Make,
// changes the menus through its setters, and reads what applyChanges produced with SentAtNextTick.
// The driver is created and destroyed under the system's data lock, and so are the fixture's reads
// and writes of the state record and the channel table.
class FxBackPanelDriverTest : public InsertDriverFixture
{
protected:
    void SetUp() override
    {
        InsertDriverFixture::SetUp();
        // The tests below write channel numbers such as 65, 90 and 107 as literals, and one
        // asserts that 107 is an FX send. They are tied to this layout, so changing a count means
        // checking those numbers too.
        ReconfigureWithLayout([](sNVConfig& config) {
            const UBYTE counts[] = {0, 12, 4, 4, 0, 12, 6, 0, 1, 1}; // groups, FX sends, auxes, matrices, main, PAFL
            std::copy(std::begin(counts), std::end(counts), config.mBytes);
        });
    }
    void TearDown() override
    {
        // The driver goes first, because Release still needs mSystem for its lock and the driver
        // was built on mManager.
        Release();
        InsertDriverFixture::TearDown();
    }
    // Replaces the current driver, so a reference from an earlier Make dangles after the next
    // call. Release takes the data lock itself and has to finish before the lock is taken here.
    Driver& Make(UBYTE unit)
    {
        Release();
        QMutexLocker lock(&mSystem->DataLock());
        mDriver = std::make_unique<Driver>(unit, mManager.get());
        return *mDriver;
    }
    void Release()
    {
        // Returns early for the first Make of a test, when there is no driver yet.
        if (!mDriver)
            return;
        QMutexLocker lock(&mSystem->DataLock());
        mDriver.reset();
    }
    // What one tick sends to the router and the insert destination.
    std::vector<std::vector<int>> SentAtNextTick()
    {
        // Clearing first limits the result to this one tick. A test that expects messages here
        // therefore relies on applyChanges having its messages sent by the tick, not before it.
        mLink->Clear();
        mConsole->RunTicks();
        std::vector<std::vector<int>> sent;
        for (const cCMNetMessage& message : mLink->Sent()) {
            const UBYTE target = message.At(ParamMsg::kTargetDest);
            // Other traffic of the tick is left out. What remains keeps the order of sending,
            // which the comparisons with the expected lists depend on.
            if (message.mType == MV_MT_PARAM && (target == DEST_ROUTER || target == DEST_INSERT))
                sent.push_back(PayloadOf(message));
        }
        return sent;
    }
    // Holds row positions only, so a channel menu refilled with other rows but the same current
    // row looks unchanged.
    std::vector<int> MenuIndexes() const
    {
        return {mDriver->routingModeModel()->currentIndex(), mDriver->insertTypeModel()->currentIndex(),
                mDriver->directOutModel()->currentIndex(), mDriver->channelModel()->currentIndex()};
    }
    // Changes only the first source route of the strip, directly in the record.
    void SetReturnSource(UBYTE returnStrip, sNVRouting route)
    {
        QMutexLocker lock(&mSystem->DataLock());
        Record(returnStrip).mSourceRoutes[0] = route;
    }
    int Mix(unsigned channel)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return ChannelConfigTable[channel].mBus;
    }

    std::unique_ptr<Driver> mDriver;
};

TEST_F(FxBackPanelDriverTest, ApplySendsTheRoutingOfEachModeAndSource)
{
    // The before step runs ahead of edit, although it is declared after it.
    struct sCase {
        const char* name;
        UBYTE unit;
        std::function<void(Driver&)> edit;
        std::function<void()> before;
        std::vector<std::vector<int>> sent;
    };
    const int fxSend1Mix = Mix(107);
    ASSERT_EQ(ChannelKind(107), CHANNEL_KIND_FX_SEND);
    // The setter takes a menu row, not a source type, so the value is looked up in the menu the
    // unit has at that moment.
    auto pickDirectOut = [](Driver& d, int value) {
        d.setDirectOutSourceTypeIndex(UBYTE(d.directOutModel()->indexForValue(value)));
    };
    const sCase cases[] = {
        {"aux 3 to unit 1, return 2 without a source", 1,
         [&](Driver& d) {
             // The mode has to come first: choosing mix to return preselects a source, which would
             // replace one picked earlier.
             d.setRouteMode(Driver::FX_ROUTING_MODE_MIX_RETURN);
             pickDirectOut(d, Driver::FX_SOURCE_TYPE_DIRECT_OUT_AUX);
             // Rows count from zero, so row 2 is aux 3. Its channel, 90, is the fourth number of
             // the expected router message.
             d.setSourceModelIndex(2);
         },
         [&] { SetReturnSource(65, {0, 0, 0}); },
         {{11, 11, 13, 90, 15, 1, 43}, {11, 11, 13, 1, 22, 65, 32}}},
        {"aux 3 to unit 1, return 2 already fed", 1,
         [&](Driver& d) {
             // The same edit as in the case above. Only the record differs: return strip 65
             // already has a source, so the second message, which routes unit 1 to strip 65, is
             // not expected.
             d.setRouteMode(Driver::FX_ROUTING_MODE_MIX_RETURN);
             pickDirectOut(d, Driver::FX_SOURCE_TYPE_DIRECT_OUT_AUX);
             d.setSourceModelIndex(2);
         },
         [&] { SetReturnSource(65, {3, ROUTING_SRC_LOCAL, 0}); },
         {{11, 11, 13, 90, 15, 1, 43}}},
        {"FX send 1 to unit 0", 0, [](Driver& d) { d.setRouteMode(Driver::FX_ROUTING_MODE_MIX_RETURN); },
         [&] { SetReturnSource(64, {3, ROUTING_SRC_LOCAL, 0}); },
         {{11, 11, 13, fxSend1Mix, 21, 0, 43}}},
        {"DUV unit 8 in the insert of input 5", 8,
         [](Driver& d) {
             d.setRouteMode(Driver::FX_ROUTING_MODE_INSERT);
             // Row 4 is input 5, whose channel number 4 is the fourth value of the insert message.
             d.setSourceModelIndex(4);
         },
         [] {},
         {{16, 16, 13, 4, 0, 0, 0, 8, 0, 43, 0, 0, 0, 0, 0, 8, 0, 24, 0, 0, 0, 0, 0}}},
        {"unit 0 unassigned", 0, [](Driver& d) { d.setRouteMode(Driver::FX_ROUTING_MODE_UNASSIGNED); }, [] {},
         {{11, 11, 12, 0, 0, 0, 43}, {11, 11, 12, 0, 0, 64, 32}}},
    };
    for (const sCase& c : cases) {
        Driver& d = Make(c.unit);
        // Runs one tick to drain whatever building the driver queued, so that the next tick shows
        // only the result of applyChanges.
        SentAtNextTick();
        c.before();
        c.edit(d);
        d.applyChanges();
        // Checked before the tick: the apply and cancel buttons go away without waiting for the
        // messages to be sent.
        EXPECT_FALSE(d.showApplyCancel()) << c.name << ": shown as applied at once";
        EXPECT_EQ(SentAtNextTick(), c.sent) << c.name;
        EXPECT_TRUE(SentAtNextTick().empty()) << c.name << ": sent once";
    }
}

// Units 0, 5 and 9 each get a different direct-out menu and a different preselected source from
// the same mode change.
TEST_F(FxBackPanelDriverTest, MixToReturnPreselectsTheSourceTheUnitHas)
{
    struct sCase {
        UBYTE unit;
        const char* source;
        const char* menu;
    };
    const sCase cases[] = {{0, "FX Send", "DirectOutFxModel"},
                           {5, "Group", "DirectOutNoFxModel"},
                           {9, "DUV Send", "DirectOutDUvModel"}};
    for (const sCase& c : cases) {
        Driver& d = Make(c.unit);
        // Created after Make, so it counts only what setRouteMode emits. One change is expected,
        // though both the mode and the source are set.
        QSignalSpy show(&d, &Driver::showApplyCancelChanged);
        d.setRouteMode(Driver::FX_ROUTING_MODE_MIX_RETURN);
        EXPECT_EQ(d.directOutModel()->modelName(), c.menu);
        ASSERT_NE(d.directOutModel()->itemAtCurrentIndex(), nullptr) << c.source;
        EXPECT_EQ(d.directOutModel()->itemAtCurrentIndex()->buttonText(), c.source);
        EXPECT_EQ(d.insertTypeModel()->currentIndex(), -1);
        EXPECT_TRUE(d.showApplyCancel());
        EXPECT_EQ(show.count(), 1);
    }
}

TEST_F(FxBackPanelDriverTest, ShowsTheRecordsRoutingAndCancelRestoresIt)
{
    {
        // The record is filled in before Make, because the test expects a new driver to show this
        // routing without any message.
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->GetNVData()->mData.mRoutingTables.mFXUnits[1].mInput = {90, ROUTING_INPUT_DIRECT_L, 0};
    }
    Driver& d = Make(1);
    EXPECT_EQ(d.appliedRoutingMode(), Driver::FX_ROUTING_MODE_MIX_RETURN);
    EXPECT_EQ(d.appliedChannelIndex(), 90);
    ASSERT_NE(d.sourceChannel(), nullptr);
    EXPECT_EQ(d.sourceChannel()->channelIndex(), 90);
    EXPECT_EQ(d.insertInfoText(), "Mix - " + d.sourceChannel()->designator());
    // Return strips start at 64, so unit 1 returns on 64 + 1 = 65.
    EXPECT_EQ(d.fxReturnChannelIndex(), 65);
    ASSERT_NE(d.returnChannel(), nullptr);
    EXPECT_EQ(d.returnChannel()->channelIndex(), 65);
    ASSERT_NE(d.sourceSendDriver(), nullptr);
    ASSERT_NE(d.returnSendDriver(), nullptr);
    ASSERT_NE(d.insertInDriver(), nullptr);
    // The baseline for cancel, taken before any edit.
    const std::vector<int> shown = MenuIndexes();
    const QString text = d.insertInfoText();
    EXPECT_FALSE(d.showApplyCancel());

    d.setRouteMode(Driver::FX_ROUTING_MODE_INSERT);
    d.setSourceModelIndex(3);
    EXPECT_TRUE(d.showApplyCancel());
    d.cancelChanges();
    EXPECT_EQ(MenuIndexes(), shown);
    EXPECT_EQ(d.insertInfoText(), text);
    EXPECT_FALSE(d.showApplyCancel());
    // Neither the edits nor the cancel may reach the router or the insert destination.
    EXPECT_TRUE(SentAtNextTick().empty());
}

TEST_F(FxBackPanelDriverTest, ASourceTypeBeyondTheLastChangesNothing)
{
    Driver& d = Make(0);
    d.setRouteMode(Driver::FX_ROUTING_MODE_MIX_RETURN);
    const std::vector<int> before = MenuIndexes();
    // Holds the number of rows in the channel menu, to show that the bad types do not refill it.
    const int channelType = d.channelModel()->items()->count();
    // Created after the mode change, whose preselection may itself switch the channel menu.
    QSignalSpy channels(&d, &Driver::channelModelChanged);
    for (UBYTE type : {12, 13, 255})
        d.setSourceType(type);
    EXPECT_EQ(MenuIndexes(), before);
    EXPECT_EQ(d.channelModel()->items()->count(), channelType);
    EXPECT_EQ(channels.count(), 0);
    // The last valid type still works.
    d.setSourceType(Driver::FX_SOURCE_TYPE_DIRECT_OUT_INPUT);
    EXPECT_EQ(d.directOutModel()->itemAtCurrentIndex()->buttonText(), "Ip Direct Out");
}

TEST_F(FxBackPanelDriverTest, AnInputTheUnitCannotShowReadsUnassigned)
{
    struct sCase {
        sNVRouting input;
        const char* log;
    };
    // A mixer channel this unit does not accept, and a route type that is no FX input at all.
    const sCase cases[] = {
        {{7, ROUTING_MIXER_MIX, 0}, "UpdateFXRouting Invalid Mix ID 7 routed to FX Unit 2"},
        {{3, ROUTING_SRC_LOCAL, 0}, "UpdateFXRouting Invalid FXRouting Type 1"},
    };
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Starts from a valid insert on input channel 4, so that the change to unassigned can be
        // seen.
        mSystem->GetNVData()->mData.mRoutingTables.mFXUnits[2].mInput = {4, ROUTING_INSERT_SEND_L, 0};
    }
    Driver& d = Make(2);
    ASSERT_EQ(d.appliedRoutingMode(), Driver::FX_ROUTING_MODE_INSERT);
    EXPECT_EQ(d.insertInfoText(), "Insert - " + mManager->inputChannels()->at(4)->designator());
    for (const sCase& c : cases) {
        {
            QMutexLocker lock(&mSystem->DataLock());
            mSystem->GetNVData()->mData.mRoutingTables.mFXUnits[2].mInput = c.input;
        }
        LogCapture log;
        // Writing the record alone does not update the driver in this test; the scene recall makes
        // it read the routing again. The lock has been released by then.
        mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.insertInfoText() == "Unassigned"; }, kWaitMs)) << c.log;
        EXPECT_EQ(log.Count(c.log), 1) << log.Texts().join('\n').toStdString();
        EXPECT_EQ(d.appliedRoutingMode(), Driver::FX_ROUTING_MODE_UNASSIGNED);
        {
            // Puts the valid insert back. Otherwise the next case would start out unassigned and
            // its wait would succeed at once.
            QMutexLocker lock(&mSystem->DataLock());
            mSystem->GetNVData()->mData.mRoutingTables.mFXUnits[2].mInput = {4, ROUTING_INSERT_SEND_L, 0};
        }
        mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
        EXPECT_TRUE(QTest::qWaitFor([&] { return d.insertInfoText() != "Unassigned"; }, kWaitMs));
    }
}

TEST_F(FxBackPanelDriverTest, BadRoutesAreDroppedOrReplaced)
{
    Driver& d = Make(0);
    LogCapture log;
    struct sCase {
        sFxRoute route;
        const char* log;
    };
    // The first three numbers are the unit, the routing mode and the source type, as the logs
    // show: {0, 1, 7, 4} is reported as mode 1 with source 7.
    const sCase cases[] = {
        {{12, 0, 0, 0}, "FxRoute FxUnit out of range 12"},
        {{0, 1, 7, 4}, "SendFxRouteMsg Invalid FX Routing. RoutingMode:1 SourceType:7"},
        {{0, 2, 3, 4}, "Invalid FX Routing. RoutingMode:2 SourceType:3"},
    };
    for (const sCase& c : cases) {
        // The cases are const and SendFxRouteMsg takes a pointer, so it is given a copy.
        sFxRoute route = c.route;
        mLink->Clear();
        {
            QMutexLocker lock(&mSystem->DataLock());
            d.SendFxRouteMsg(&route);
        }
        EXPECT_TRUE(mLink->Sent().empty()) << c.log;
        EXPECT_EQ(log.Count(c.log), 1) << c.log << "\n" << log.Texts().join('\n').toStdString();
    }
    // A routing menu with no mode picked applies as unassigned.
    d.routingModeModel()->setCurrentIndex(-1);
    d.applyChanges();
    EXPECT_EQ(log.Count("applyChanges Invalid RoutingMode:-1"), 1);
    // The same two messages as for unit 0 unassigned in the apply test.
    EXPECT_EQ(SentAtNextTick(), (std::vector<std::vector<int>>{{11, 11, 12, 0, 0, 0, 43}, {11, 11, 12, 0, 0, 64, 32}}));
}

// A router report for the unit comes on the system-call thread and is shown on the GUI thread.
TEST_F(FxBackPanelDriverTest, ARouterReportIsShownOnTheGuiThread)
{
    Driver& d = Make(1);
    // Return strip 65 starts without a source.
    SetReturnSource(65, {0, 0, 0});
    auto syscall = std::make_unique<cSyscallThread>();
    syscall->Start();
    QSignalSpy mode(&d, &Driver::appliedRoutingModeChanged);
    // Aux 3's direct output into unit 1, as a console reports it.
    mConsole->SendFromConsole(DEST_ROUTER, PARAM_ROUTER_ROUTE, 90, ROUTING_INPUT_DIRECT_L,
                              UWORD(1 | ROUTING_FX_INPUT_L << 8));
    // The last argument of the report packs two bytes: the unit, 1, in the low byte and the kind
    // of FX input in the high byte. The shift binds tighter than the OR. The wait runs the event
    // loop, which the update needs to reach this thread.
    EXPECT_TRUE(QTest::qWaitFor([&] { return d.appliedChannelIndex() == 90; }, kWaitMs));
    EXPECT_EQ(d.appliedRoutingMode(), Driver::FX_ROUTING_MODE_MIX_RETURN);
    EXPECT_EQ(mode.count(), 1);
    // Destroys the thread object while the spy and the driver still exist.
    syscall.reset();
}

} // namespace
