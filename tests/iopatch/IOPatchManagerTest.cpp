// The manager's lists at construction and after each rebuild, the console's patch reports, the
// socket look-ups on each desk size and the row tables' guards.
#include "IOPatchFixture.h"

#include "MenuModel.h"
#include "ParamDriver.h"
#include "SocketMapperObject.h"

namespace {

using Driver = cQtIOPatchDriver;

} // namespace

// Gives these tests a suite name of their own and keeps the C1 desk that the fixture's SetUp()
// chooses. IOPatchDeskSizeTest below varies the desk instead.
class IOPatchManagerTest : public IOPatchFixture
{
};

// No Sync() runs here, so the lists that depend on the show or the desk (channels, monitors, local
// sockets) are still empty, while the socket lists of fixed size already have their rows.
TEST_F(IOPatchManagerTest, ConstructionMakesNumberedListsDriversAndEmptyMenus)
{
    // The first text is read only where rows is above 0. Tie-line sources carry the socket family
    // in their text ("Zline 1"), the other socket lists just the number.
    const struct {
        cIOPatchModel* model;
        const char* name;
        int rows;
        const char* first;
        int destination;
    } lists[] = {
        {mPatch->inputPatchDstInputModel(), "Input Channel", 0, "", 1},
        {mPatch->inputPatchDstMixModel(), "Mix Ext In", 0, "", 1},
        {mPatch->inputPatchSrcModelLocal(), "Local", 0, "", 0},
        {mPatch->inputPatchSrcModelZline(), "Zline", 128, "1", 0},
        {mPatch->inputPatchSrcModelUSB(), "USB", 32, "1", 0},
        {mPatch->inputPatchSrcModelIOPort(), "I/O Port", 128, "1", 0},
        {mPatch->outputPatchSrcInputModel(), "IP Direct\nOutputs", 0, "", 0},
        {mPatch->outputPatchSrcMixModel(), "Mix Out", 0, "", 0},
        {mPatch->outputPatchSrcFxModel(), "FX Out", 0, "", 0},
        {mPatch->outputPatchSrcMonitorModel(), "Monitor Out", 0, "", 0},
        {mPatch->outputPatchDstSocketModelLocal(), "Local", 0, "", 1},
        {mPatch->outputPatchDstSocketModelZline(), "Zline", 128, "1", 1},
        {mPatch->outputPatchDstSocketModelPq(), "PQ", 40, "1", 1},
        {mPatch->outputPatchDstSocketModelUSB(), "USB", 32, "1", 1},
        {mPatch->outputPatchDstSocketModelIOPort(), "I/O Port", 128, "1", 1},
        {mPatch->tieLineSrcSocketModelLocal(), "Local", 0, "", 0},
        {mPatch->tieLineSrcSocketModelZline(), "Zline", 128, "Zline 1", 0},
        {mPatch->tieLineSrcSocketModelUSB(), "USB", 32, "USB 1", 0},
        {mPatch->tieLineSrcSocketModelIOPort(), "I/O Port", 128, "IO Port 1", 0},
    };
    for (const auto& list : lists) {
        SCOPED_TRACE(list.name);
        ASSERT_NE(list.model, nullptr);
        EXPECT_EQ(list.model->Name(), QString::fromLatin1(list.name));
        EXPECT_EQ(list.model->Count(), list.rows);
        EXPECT_EQ(list.model->IsDestination(), list.destination);
        if (list.rows > 0) {
            EXPECT_EQ(list.model->At(0)->text(), QString::fromLatin1(list.first));
            // An index of -1 means that no source is patched to the row.
            EXPECT_EQ(list.model->At(list.rows - 1)->source().index, -1);
        }
    }
    EXPECT_EQ(mPatch->inputPatchSrcModelZline()->At(127)->text(), QStringLiteral("128"));
    const cIOPatchModel* pq = mPatch->outputPatchDstSocketModelPq();
    EXPECT_EQ(pq->subscriptLeft(), QStringLiteral("Zline"));
    EXPECT_EQ(pq->subscriptRight(), QStringLiteral("I/O Port"));
    EXPECT_EQ(pq->subscriptCentre(), QString());

    // Parameter and destination repeat from one socket family to the next, so the mix value is
    // what tells the families apart: 1, 2 and 4 for the preamp lists, 26, 28 and 30 for the router
    // lists.
    const struct {
        cIOPatchManager::tIOParamDrivers* list;
        int count;
        UBYTE param, dest, mix;
        bool preamp;
    } drivers[] = {
        {mPatch->ioGainDrivers(), 59, 12, DEST_PREAMP, 1, true},
        {mPatch->ioPPDrivers(), 59, 13, DEST_PREAMP, 1, true},
        {mPatch->ioPadDrivers(), 59, 14, DEST_PREAMP, 1, true},
        {mPatch->ioZlineGainDrivers(), 128, 12, DEST_PREAMP, 2, true},
        {mPatch->ioZlinePPDrivers(), 128, 13, DEST_PREAMP, 2, true},
        {mPatch->ioZlinePadDrivers(), 128, 14, DEST_PREAMP, 2, true},
        {mPatch->ioPortGainDrivers(), 128, 12, DEST_PREAMP, 4, true},
        {mPatch->ioPortPPDrivers(), 128, 13, DEST_PREAMP, 4, true},
        {mPatch->ioPortPadDrivers(), 128, 14, DEST_PREAMP, 4, true},
        {mPatch->ioInvertDrivers(), 44, 21, DEST_ROUTER, 26, false},
        {mPatch->ioZlineInvertDrivers(), 128, 21, DEST_ROUTER, 28, false},
        {mPatch->ioPortInvertDrivers(), 128, 21, DEST_ROUTER, 30, false},
    };
    int total = 0;
    for (const auto& list : drivers) {
        // The trace number is unique for each list: 2621 is mix 26 with parameter 21, the local
        // invert drivers.
        SCOPED_TRACE(int(list.mix) * 100 + list.param);
        ASSERT_EQ(list.list->count(), list.count);
        total += list.count;
        // The last driver stands for its list: with the count known, channel count - 1 at the end
        // shows that numbering starts at 0.
        const cParamDriver* last = list.list->at(list.count - 1);
        EXPECT_EQ(last->GetParam(), list.param);
        EXPECT_EQ(last->GetDest(), list.dest);
        EXPECT_EQ(last->GetMix(), list.mix);
        EXPECT_EQ(last->GetChannel(), list.count - 1) << "driver i drives socket i";
        // Preamp drivers carry the socket number in the extra channel too, whereas router drivers
        // leave it at 0.
        EXPECT_EQ(last->GetExtraChannel(), list.preamp ? list.count - 1 : 0);
    }
    // 3 * 59 + 6 * 128 for the preamps and 44 + 2 * 128 for the inverts make 1245.
    EXPECT_EQ(total, 1245);

    EXPECT_FALSE(mPatch->hasLib());
    QSignalSpy hasLib(mPatch.get(), &cIOPatchManager::hasLibChanged);
    // The second, equal write must not emit the signal again.
    mPatch->setHasLib(true);
    mPatch->setHasLib(true);
    EXPECT_EQ(hasLib.count(), 1);
    EXPECT_EQ(mPatch->defaultPatchPage(), cIOPatchManager::InputPage);
    EXPECT_EQ(mPatch->sigGenIndex(), 19);
    const std::pair<cMenuModel*, const char*> menus[] = {{mPatch->inputLocalModel(), "InputLocalModel"},
                                                         {mPatch->inputZlineModel(), "InputZlineModel"},
                                                         {mPatch->inputUSBModel(), "InputUSBModel"},
                                                         {mPatch->inputDanteModel(), "InputDanteModel"}};
    for (const auto& [menu, name] : menus) {
        EXPECT_EQ(menu->modelName(), QString::fromLatin1(name));
        EXPECT_EQ(menu->items()->count(), 0);
    }
}

TEST_F(IOPatchManagerTest, EverySceneSyncRebuildsChannelRowsAndSources)
{
    // A stereo input keeps one row as a destination but gets a left and a right row as an output
    // source, which shifts the source rows after it. Row numbers of the two lists are therefore
    // not interchangeable.
    SetStereo(kIn3, true);
    // Each entry takes a different route into the lists: a socket whose number is its row, a local
    // socket that needs the desk's table, the right half of a stereo channel, a monitor source and
    // a socket-to-socket tie line.
    SyncWith([](sNVData& record) {
        record.mChannels[kIn1].mSourceRoutes[0] = {5, ROUTING_SRC_ZLINE, 0};
        record.mChannels[kIn3].mSourceRoutes[0] = {58, ROUTING_SRC_LOCAL, 0};
        record.mRoutingTables.mZline[2] = {kIn3, ROUTING_INPUT_DIRECT_R, 0};
        record.mRoutingTables.mUSB[1] = {3, ROUTING_PAFL_R, 0};
        record.mRoutingTables.mIOPort[0] = {7, ROUTING_SRC_USB, 0};
    });

    const cIOPatchModel* inputs = mPatch->inputPatchDstInputModel();
    const cIOPatchModel* sources = mPatch->outputPatchSrcInputModel();
    EXPECT_EQ(inputs->Count(), mManager->configuredInputChannels()->count());
    EXPECT_EQ(sources->Count(), inputs->Count() + 1) << "the stereo input has two source rows";
    const int left = RowOfChannel(sources, kIn3);
    ASSERT_GE(left, 0);
    // The right row must directly follow the left one, because the row of a right-hand source is
    // checked as left + 1 below.
    EXPECT_EQ(RowOfChannel(sources, kIn3, true), left + 1);
    EXPECT_TRUE(sources->At(left)->text().endsWith(QStringLiteral(" L")));
    EXPECT_TRUE(sources->At(left + 1)->text().endsWith(QStringLiteral(" R")));

    EXPECT_EQ(Source(inputs->At(RowOfChannel(inputs, kIn1))), "Idx:5 SktType:2 ChType:0");
    // Socket 58 is the talkback input. Its row depends on the desk's local table, so the expected
    // index is looked up and not written as 58.
    const int talkbackRow = RowOfSocket(mPatch->inputPatchSrcModelLocal(), 58);
    ASSERT_GE(talkbackRow, 0);
    EXPECT_EQ(Source(inputs->At(RowOfChannel(inputs, kIn3))),
              "Idx:" + std::to_string(talkbackRow) + " SktType:1 ChType:0");
    // ROUTING_INPUT_DIRECT_R names the channel by kIn3 and the side by its type; the row's source
    // must combine both into the right-hand row.
    EXPECT_EQ(Source(mPatch->outputPatchDstSocketModelZline()->At(2)),
              "Idx:" + std::to_string(left + 1) + " SktType:0 ChType:2");
    EXPECT_EQ(Source(mPatch->outputPatchDstSocketModelUSB()->At(1)), "Idx:3 SktType:0 ChType:4");
    EXPECT_EQ(Source(mPatch->outputPatchDstSocketModelIOPort()->At(0)), "Idx:7 SktType:4 ChType:0");
    // The row's own socket number is kept apart from its source: row 0 stays socket 0 although it
    // is fed from USB index 7.
    EXPECT_EQ(mPatch->outputPatchDstSocketModelIOPort()->At(0)->source().driverIndex, 0);

    QStringList monitors;
    for (int row = 0; row < mPatch->outputPatchSrcMonitorModel()->Count(); ++row)
        monitors << mPatch->outputPatchSrcMonitorModel()->At(row)->text();
    // The order matters as well as the texts, since a monitor source is stored as an index into
    // this list: 3 is Listen R.
    EXPECT_EQ(monitors, (QStringList{"PAFL L", "PAFL R", "Listen L", "Listen R", "Listen M", "Talkback"}));
    // The expected count comes from the desk's own sink table, so it holds whatever the number of
    // local sockets.
    const cIOPatchModel::SocketTable* sinks = cIOPatchModel::TableFor(Driver::LOCAL, true);
    ASSERT_NE(sinks, nullptr);
    EXPECT_EQ(mPatch->outputPatchDstSocketModelLocal()->Count(), static_cast<int>(sinks->size()));
    EXPECT_TRUE(mPatch->tieLineSrcSocketModelLocal()->At(0)->text().startsWith(QStringLiteral("Local ")));
    EXPECT_GT(mPatch->outputPatchSrcFxModel()->Count(), 0);
    EXPECT_GE(RowOfChannel(mPatch->outputPatchSrcFxModel(), 56), 0) << "the DUV returns follow the FX returns";

    // A second rebuild replaces the rows rather than adding to them.
    const int mixRows = mPatch->outputPatchSrcMixModel()->Count();
    Sync();
    EXPECT_EQ(mPatch->outputPatchSrcMixModel()->Count(), mixRows);
    EXPECT_EQ(mPatch->outputPatchSrcMonitorModel()->Count(), 6);
}

TEST_F(IOPatchManagerTest, PatchImageIndexesAreCheckedAndUnlistedChannelsHaveNoRow)
{
    // 300 names no console channel; 98 is an aux the factory configuration does not have.
    SyncWith([](sNVData& record) {
        // The two bad entries fail at different steps: 300 exceeds the highest channel index of
        // 243, while 98 is within range and fails only when its row is looked up.
        record.mRoutingTables.mZline[0] = {300, ROUTING_INPUT_DIRECT_L, 0};
        record.mRoutingTables.mZline[1] = {98, ROUTING_INPUT_DIRECT_L, 0};
        record.mRoutingTables.mZline[2] = {kIn1, ROUTING_INPUT_DIRECT_L, 0};
    });
    const cIOPatchModel* zline = mPatch->outputPatchDstSocketModelZline();
    EXPECT_EQ(Source(zline->At(0)), "Idx:-1 SktType:0 ChType:1");
    EXPECT_TRUE(mLog.Contains(QStringLiteral("SrcInfoFromPatchEntry ChIdx:300 out of range (max 243)")));
    // A failed look-up has to stay -1. If it became 0, the socket would appear to be fed by the
    // first input.
    EXPECT_EQ(Source(zline->At(1)), "Idx:-1 SktType:0 ChType:1") << "not row 0's channel";
    // The valid entry does resolve to row 0, which shows that 0 and -1 are told apart.
    EXPECT_EQ(Source(zline->At(2)), "Idx:0 SktType:0 ChType:2");
}

TEST_F(IOPatchManagerTest, ConsoleReportsUpdateSingleRows)
{
    SetStereo(kIn3, true);
    Sync();
    const cIOPatchModel* inputs = mPatch->inputPatchDstInputModel();
    // Rows are looked up after the sync, because a rebuild replaces them. The reports below change
    // elements in place, so the pointers kept in the table stay usable.
    const int in3 = RowOfChannel(inputs, kIn3);
    const int in3Source = RowOfChannel(mPatch->outputPatchSrcInputModel(), kIn3);
    const cIOPatchModel* pq = mPatch->outputPatchDstSocketModelPq();
    const int pqRows = pq->Count();
    ASSERT_GT(pqRows, 5);
    // The cases run in order and build on each other: the second takes away the USB source that
    // the first one patched to the same input.
    const struct {
        const char* name;
        UBYTE param, sourceIndex, sourceType, sinkIndex, sinkType;
        const cIOPatchModelElement* row;
        std::string source;
        const char* log;
    } cases[] = {
        {"input from a USB port", PARAM_ROUTER_ROUTE, 9, ROUTING_SRC_USB, kIn3, ROUTING_CH_SOURCE, inputs->At(in3),
         "Idx:9 SktType:4 ChType:0", nullptr},
        {"input cleared", PARAM_ROUTER_ROUTE_ASSIGN, 9, ROUTING_SRC_USB, kIn3, ROUTING_CH_SOURCE, inputs->At(in3),
         "Idx:-1 SktType:0 ChType:0", nullptr},
        {"PQ socket 25 is row 5, from Listen R", PARAM_ROUTER_ROUTE, 3, ROUTING_PAFL_L, 25, ROUTING_SINK_PQ, pq->At(5),
         "Idx:3 SktType:0 ChType:4", nullptr},
        {"tie line", PARAM_ROUTER_ROUTE, 6, ROUTING_SRC_ZLINE, 4, ROUTING_SINK_IOPORT,
         mPatch->outputPatchDstSocketModelIOPort()->At(4), "Idx:6 SktType:2 ChType:0", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mLog.Clear();
        ReportFromConsole(c.param, c.sourceIndex, c.sourceType, c.sinkIndex, c.sinkType);
        if (c.row) {
            // The report reaches the manager through a queued connection, so the row is polled for
            // up to five seconds and not compared at once.
            EXPECT_TRUE(QTest::qWaitFor([&] { return Source(c.row) == c.source; }, 5000)) << Source(c.row);
        }
        if (c.log) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return mLog.Contains(QString::fromLatin1(c.log)); }, 5000))
                << mLog.Texts().join('\n').toStdString();
        }
    }

    // Reports the router recipient does not pass on for this mirror, given to the slot as the driver
    // would give them.
    const cIOPatchModelElement* usb1 = mPatch->outputPatchDstSocketModelUSB()->At(1);
    // The last argument selects the right half, so the source is the row after the channel's left
    // one.
    mPatch->OutputSocketPatchedSlot(kIn3, 1, Driver::USB, Driver::INPUT, true, true);
    EXPECT_EQ(Source(usb1), "Idx:" + std::to_string(in3Source + 1) + " SktType:0 ChType:2") << "the right row";
    // Left and right monitors are separate rows already, so index 3 is used as it is.
    mPatch->OutputSocketPatchedSlot(3, 1, Driver::USB, Driver::MONITOR, true, false);
    EXPECT_EQ(Source(usb1), "Idx:3 SktType:0 ChType:4") << "Listen R";

    mLog.Clear();
    const std::string before = Source(usb1);
    // From here on each call has a socket, type or channel that finds no place in the lists. None
    // may change a row, and six calls leave exactly five log lines, compared whole and in order,
    // so an additional message fails the test too.
    mPatch->OutputSocketPatchedSlot(3, 70, Driver::PQ, Driver::MONITOR, true, false);
    mPatch->OutputSocketPatchedSlot(106, 1, Driver::USB, Driver::MIX, true, true);
    mPatch->OutputSocketPatchedSlot(0, 1, 9, Driver::MONITOR, true, false);
    mPatch->InputSocketPatchedSlot(kIn3 + 200, 4, Driver::LOCAL);
    // Taken just before the call for the unconfigured aux, since row 0 is the one a wrongly
    // handled -1 would hit.
    const std::string mixRow0 = Source(mPatch->inputPatchDstMixModel()->At(0));
    // An aux the configuration does not have: a channel without a row.
    constexpr UBYTE kUnconfiguredAux = 98;
    // These two checks secure the premise: the channel object exists, so the call is not stopped
    // for want of a channel, and only its row is absent.
    ASSERT_NE(Ch(kUnconfiguredAux), nullptr);
    ASSERT_EQ(RowOfChannel(mPatch->inputPatchDstMixModel(), kUnconfiguredAux), -1);
    mPatch->InputSocketPatchedSlot(kUnconfiguredAux, 4, Driver::LOCAL);
    mPatch->TieLinePatchedSlot(1, Driver::ZLINE, 200, Driver::ZLINE, true);
    EXPECT_EQ(mLog.Texts().join('\n').toStdString(),
              "OutputSocketPatched socket 70 out of range for type:3\n"
              "OutputSocketPatchedSlot USB - Ch:106-R -> Socket:1\n"
              "OutputSocketPatched unimplemented socket type:9\n"
              "InputSocketPatchedSlot GridIdxY out of range (-1)\n"
              "TieLinePatchedSlot GuiDstIndex 200 out of range for DstSocketType:2");
    EXPECT_EQ(Source(usb1), before);
    EXPECT_EQ(Source(mPatch->inputPatchDstMixModel()->At(0)), mixRow0) << "not row 0's channel";
}

// The local tables and their look-ups on each desk size.
class IOPatchDeskSizeTest : public IOPatchFixture, public ::testing::WithParamInterface<int>
{
protected:
    // Replaces the base SetUp() and does not call it, as that would build the whole system for the
    // C1 desk first.
    void SetUp() override { SetUpForBox(GetParam()); }
};

// Checks the conversions between socket numbers and list rows in both directions. Local and PQ
// sockets go through tables, while Zline numbers equal their rows.
TEST_P(IOPatchDeskSizeTest, LocalSocketsMapToTheirRows)
{
    // The local lists are empty after construction, and the sync fills them for the desk under
    // test.
    Sync();
    // The desk's strips per layer serve as the number of ordinary local inputs. Those sockets come
    // first, with row equal to socket number, and the talkback row must lie after them.
    const int inputs = (*mSystem->GetBoxInfo()->GetSurfaceLayout())[sSurfaceLayout::STRIPS_PER_LAYER];
    const cIOPatchModel* local = mPatch->inputPatchSrcModelLocal();
    const int talkback = RowOfSocket(local, 58);
    ASSERT_GE(talkback, inputs);
    EXPECT_EQ(mPatch->SrcSocketReverseLookUp(Driver::LOCAL, 58), talkback);
    EXPECT_EQ(mPatch->SrcSocketLookUp(Driver::LOCAL, talkback), 58);
    EXPECT_EQ(mPatch->SrcSocketLookUp(Driver::LOCAL, inputs - 1), inputs - 1);
    EXPECT_EQ(mPatch->SrcSocketReverseLookUp(Driver::ZLINE, 100), 100);

    mLog.Clear();
    // A look-up that finds nothing logs the fact and returns its argument unchanged, not -1.
    // Callers cannot recognise a failure from the value alone.
    EXPECT_EQ(mPatch->SrcSocketReverseLookUp(Driver::LOCAL, 57), 57);
    EXPECT_TRUE(mLog.Contains(QStringLiteral("SrcSocketReverseLookUp Socket:57 not found!")));
    // The opposite direction is limited by the number of rows, which differs between desks, so the
    // expected message takes the count from the list.
    EXPECT_EQ(mPatch->SrcSocketLookUp(Driver::LOCAL, 500), 500);
    EXPECT_TRUE(mLog.Contains(QStringLiteral("SrcSocketLookUp Socket:500 too large, SourceModel->size() == %1")
                                  .arg(local->Count())));

    // PQ socket 25 sits in row 5 and the last of these checks converts it back. 70 is in no row
    // and comes back unchanged.
    EXPECT_EQ(mPatch->DstSocketReverseLookUp(Driver::PQ, 25), 5);
    EXPECT_EQ(mPatch->DstSocketReverseLookUp(Driver::PQ, 70), 70);
    EXPECT_EQ(mPatch->DstSocketLookUp(Driver::PQ, 5), 25);
    const cIOPatchModel* sinks = mPatch->outputPatchDstSocketModelLocal();
    // Every sink row has to survive the round trip from row to socket and back. Two rows sharing a
    // socket number would fail here, because the reverse look-up can return only one of them.
    for (int row = 0; row < sinks->Count(); ++row) {
        const int socket = sinks->At(row)->source().driverIndex;
        EXPECT_EQ(mPatch->DstSocketLookUp(Driver::LOCAL, row), socket);
        EXPECT_EQ(mPatch->DstSocketReverseLookUp(Driver::LOCAL, socket), row) << "socket " << socket;
    }
}

// Runs the test once for each desk; the suffixes /0, /1 and /2 in the test names follow the order
// of this list.
INSTANTIATE_TEST_SUITE_P(Desks, IOPatchDeskSizeTest, ::testing::Values(BOXID_DESK_C1, BOXID_DESK_C2, BOXID_DESK_C3));
