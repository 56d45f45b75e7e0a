// The I/O patch driver on the real system: router patch messages as signals, queued changes on the
// wire, the patch image and the events that rebuild it, and a mirror whose counts are corrupt.
#include "ChannelConfigTable.h"
#include "ChannelImage.h"
#include "DriverTestFixture.h"
#include "FactoryDefaultTables.h"
#include "LibraryImageLayout.h"
#include "LogCapture.h"
#include "MixerConfigRecipient.h"
#include "NVData.h"
#include "NVLibrary.h"
#include "PortConfigFormat.h"
#include "QtIOPatchDriver.h"
#include "RecallImage.h"
#include "RoutingRecipient.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QSignalSpy>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Driver = cQtIOPatchDriver;
using Entry = cQtIOPatchDriver::sIOPatchArrayEntry;

// Works the I/O patch driver from both sides. Console patches pass through the router and come out
// as signals, which the fixture turns into text lines in mSignals; queued changes leave as 7-byte
// messages on the next tick. Whole-state events rebuild the image behind GetPatchData and announce
// it with sceneSync: array 0 holds the channel sources, arrays 1 to 5 the Local, Z-line, PQ, USB
// and I/O port outputs. Route packs a patch end as the driver expects it, index in the low 16 bits
// and type above, so index 9 of type 1 is 0x10009.
ULONG Route(UWORD index, UBYTE type)
{
    return ULONG(index) | ULONG(type) << 16;
}

// Going through std::to_string prints the byte fields as numbers and not as characters, so a
// failed check shows a whole entry, such as 67/3/0/0.
std::string Describe(const Entry& entry)
{
    return std::to_string(entry.Index) + "/" + std::to_string(entry.Type) + "/" + std::to_string(entry.IsRight) + "/" +
           std::to_string(entry.IsSocket);
}

} // namespace

// The record is filled before the driver is made, and the signals are recorded from the start.
// Set-up triggers no rebuild, so the patch image stays empty until a test sends a whole-state
// event.
class IOPatchDriverTest : public DriverTestFixture
{
protected:
    void SetUp() override
    {
        DriverTestFixture::SetUp();
        {
            // The default split: 4 groups from 72, 8 auxes from 88, the main mix, 6 matrices from 115.
            QMutexLocker lock(&mSystem->DataLock());
            std::memcpy(Record().mConfig.mBytes, FactoryDefaults::kConfigBytes[0], sizeof Record().mConfig.mBytes);
            // The stereo layout is derived from the configuration bytes, so it has to be built
            // after they are copied. It decides which channels read as absent in the image.
            BuildChannelStereoLayout(Record().mConfig.mBytes, *mSystem->GetNVData());
        }
        mDriver = Make<Driver>();
        Record(*mDriver);
    }
    void TearDown() override
    {
        Destroy(mDriver);
        // This table is not part of the fixture, so it is put back here; otherwise a configuration
        // used in one test would carry over into the next.
        ResetChannelConfigTable();
        DriverTestFixture::TearDown();
    }

    sNVData& Record() { return mSystem->GetNVData()->mData; }
    // The mode is switched before the notification, so whoever is notified finds the new one.
    void ConsoleSession()
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetLocalResponder(false);
        mSystem->NotifyConnectionMode();
    }

    // Every patch signal as one line, in order.
    void Record(Driver& driver)
    {
        // Each slot keeps its own copy of this small lambda, which holds just the fixture pointer.
        // It stays valid after Record returns, because TearDown destroys the driver while the
        // fixture still exists.
        auto add = [this](std::string line) { mSignals.push_back(std::move(line)); };
        QObject::connect(&driver, &Driver::inputSocketPatched, [add](UBYTE ch, UBYTE socket, UBYTE type) {
            add("input " + std::to_string(ch) + " " + std::to_string(socket) + " " + std::to_string(type));
        });
        QObject::connect(&driver, &Driver::outputSocketPatched,
                         [add](UBYTE ch, UBYTE socket, UBYTE socketType, UBYTE channelType, bool assign, bool right) {
                             add("output " + std::to_string(ch) + " " + std::to_string(socket) + " " +
                                 std::to_string(socketType) + " " + std::to_string(channelType) + " " +
                                 std::to_string(assign) + " " + std::to_string(right));
                         });
        QObject::connect(&driver, &Driver::tieLinePatched,
                         [add](UBYTE src, UBYTE srcType, UBYTE dst, UBYTE dstType, bool assign) {
                             add("tie " + std::to_string(src) + " " + std::to_string(srcType) + " " +
                                 std::to_string(dst) + " " + std::to_string(dstType) + " " + std::to_string(assign));
                         });
        QObject::connect(&driver, &Driver::OmniPortChanged, [add] { add("omni"); });
        QObject::connect(&driver, &Driver::PortBPlusChanged, [add] { add("portB"); });
    }

    // The sink travels in the 16-bit value, index in the low byte and type in the high one: index
    // 5 of type 26 is 0x1A05.
    void PatchFromConsole(UBYTE param, UBYTE sourceIndex, UBYTE sourceType, UBYTE sinkIndex, UBYTE sinkType)
    {
        mConsole->SendFromConsole(
            ParamMessage(DEST_ROUTER, param, sourceIndex, sourceType, UWORD(sinkIndex | sinkType << 8), DEST_ROUTER));
    }
    void Update() { mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, NV_UPDATE_SHOW, 0, 0); }
    // A library recall as the console sends it: the 7-byte head, then the 2,048-byte library image.
    cCMNetMessage LibraryRecall(UBYTE type, const std::vector<sNVRouting>& patch = {})
    {
        // The fifth byte of the head is the library type. The resize below fills the rest of the
        // image with zeros, so channels beyond the given patch are recalled with an empty route.
        std::vector<UBYTE> bytes = {DEST_REGISTRY, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 0, type, 0, 0};
        bytes.resize(ParamMsg::kLength + LibImage::kImageSize);
        UBYTE* data = bytes.data() + ParamMsg::kLength + LibImage::kDataOffset;
        // Each route takes four bytes, so patch[6] starts 24 bytes into the data. The caller has
        // to keep the patch short enough for the image.
        for (std::size_t i = 0; i < patch.size(); ++i)
            CopySourceRoute(patch[i], data + 4 * i);
        return cCMNetMessage(bytes.data(), static_cast<std::uint32_t>(bytes.size()), MV_MT_PARAM, true);
    }
    // Returns a reference into the driver's own data, so the result must not be used after the
    // driver is destroyed.
    const cQtIOPatchDriver::sIOPatchArray& Published(std::size_t array) const
    {
        return mDriver->GetPatchData().Arrays[array];
    }

    std::unique_ptr<Driver> mDriver;
    std::vector<std::string> mSignals;
};

TEST_F(IOPatchDriverTest, RouterPatchMessagesBecomeSignals)
{
    const UBYTE R = PARAM_ROUTER_ROUTE, U = PARAM_ROUTER_ROUTE_ASSIGN;
    // The rows with PARAM_ROUTER_ROUTE_ASSIGN take a patch away: the source named in the message
    // is dropped and reported as zeros. Channel 5 with source 9 becomes "input 5 0 0", and a
    // cleared USB socket 6 becomes an output line with source 0 and assign 0.
    const struct {
        const char* name;
        // The fourth number of an output line is the channel type, and for direct outs it follows
        // from the source index: 12 is an input and gives 2, while 80 and 56 are mixes and give 1.
        // FX returns give 3 and PAFL gives 4.
        UBYTE param, sourceIndex, sourceType, sinkIndex, sinkType;
        // FX returns are reported by channel number, in two blocks: unit 3 is 64 + 3 = 67, but
        // unit 8 is 48 + 8 = 56.
        const char* signal; // "" for none
        const char* log;    // null for none
    } rows[] = {
        {"channel source", R, 9, ROUTING_SRC_LOCAL, 5, ROUTING_CH_SOURCE, "input 5 9 1", nullptr},
        {"channel source cleared", U, 9, ROUTING_SRC_LOCAL, 5, ROUTING_CH_SOURCE, "input 5 0 0", nullptr},
        {"tie line", R, 3, ROUTING_SRC_ZLINE, 10, ROUTING_SINK_LOCAL, "tie 3 2 10 1 1", nullptr},
        {"tie line to PQ", R, 4, ROUTING_SRC_IOPORT, 11, ROUTING_SINK_PQ, "tie 4 5 11 3 1", nullptr},
        {"insert send", R, 4, ROUTING_INSERT_SEND_R, 2, ROUTING_SINK_ZLINE, "output 4 2 2 0 1 0",
         "Patch taken by insert - ROUTING_TYPE_SOURCE_CH_INSERTSEND_*"},
        {"socket cleared", U, 7, ROUTING_INPUT_DIRECT_L, 6, ROUTING_SINK_USB, "output 0 6 4 0 0 0", nullptr},
        {"input direct out", R, 12, ROUTING_INPUT_DIRECT_L, 1, ROUTING_SINK_IOPORT, "output 12 1 5 2 1 0", nullptr},
        {"mix direct out, right", R, 80, ROUTING_INPUT_DIRECT_R, 7, ROUTING_SINK_PQ, "output 80 7 3 1 1 1", nullptr},
        {"DUV return is a mix", R, 56, ROUTING_INPUT_DIRECT_L, 7, ROUTING_SINK_PQ, "output 56 7 3 1 1 0", nullptr},
        {"PAFL right", R, 0, ROUTING_PAFL_R, 3, ROUTING_SINK_LOCAL, "output 0 3 1 4 1 1", nullptr},
        {"FX unit 3 on Local 7", R, 3, ROUTING_FX_RETURN_L, 7, ROUTING_SINK_LOCAL, "output 67 7 1 3 1 0", nullptr},
        {"FX unit 8 right", R, 8, ROUTING_FX_RETURN_R, 2, ROUTING_SINK_LOCAL, "output 56 2 1 3 1 1", nullptr},
        {"FX unit 24", R, 24, ROUTING_FX_RETURN_L, 0, ROUTING_SINK_LOCAL, "",
         "SrcIndex 24 out of range for ROUTING_TYPE_SOURCE_FX..."},
        // 210 + 48 wraps to 2 in 8 bits: it must not come out as input channel 2.
        {"FX unit 210", R, 210, ROUTING_FX_RETURN_L, 0, ROUTING_SINK_LOCAL, "",
         "SrcIndex 210 out of range for ROUTING_TYPE_SOURCE_FX..."},
        {"insert return", R, 5, ROUTING_SRC_LOCAL, 4, ROUTING_CH_INSERT_RETURN, "tie 5 1 4 0 1", nullptr},
        {"signal generator", R, 0, ROUTING_SIGNAL_GENERATOR, 1, ROUTING_SINK_LOCAL, "", nullptr},
        {"talkback", R, 0, ROUTING_TALKBACK, 1, ROUTING_SINK_LOCAL, "", nullptr},
        {"mixer mix", R, 0, ROUTING_MIXER_MIX, 1, ROUTING_SINK_LOCAL, "", nullptr},
        {"mix send", R, 0, ROUTING_MIX_SEND_1_L, 1, ROUTING_SINK_LOCAL, "", nullptr},
        {"FX insert", R, 0, ROUTING_FX_INSERT_L, 1, ROUTING_SINK_LOCAL, "", nullptr},
        {"FX unit input is no patch point", R, 3, ROUTING_INPUT_DIRECT_L, 1, ROUTING_FX_INPUT_L, "", nullptr},
    };
    ConsoleSession(); // the router reports every patch the console makes, even one it would refuse
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        mSignals.clear();
        LogCapture log;
        PatchFromConsole(row.param, row.sourceIndex, row.sourceType, row.sinkIndex, row.sinkType);
        EXPECT_EQ(mSignals, *row.signal ? std::vector<std::string>{row.signal} : std::vector<std::string>{});
        // A row without a log text demands complete silence. For the rows that have no signal
        // either, such as talkback, this shows that the driver passes them over without complaint.
        if (row.log)
            EXPECT_EQ(log.Count(QString::fromLatin1(row.log)), 1);
        else
            EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
    }
}

TEST_F(IOPatchDriverTest, PortConfigurationsSignalAndOtherMessagesAreLoggedOrIgnored)
{
    for (UBYTE dest : {DEST_OMNIPORTMANAGER, DEST_PORTBPLUS}) {
        std::vector<UBYTE> bytes = {dest, dest, 12, 0, 0, 0, 0};
        // Port configurations are longer than plain parameter messages. Only the head is filled in
        // here and the rest stays zero, since the signal depends on destination and parameter.
        bytes.resize(PortConfigMsg::kLength);
        mConsole->SendFromConsole(cCMNetMessage(bytes.data(), std::uint32_t(bytes.size()), MV_MT_PARAM, true));
    }
    EXPECT_EQ(mSignals, (std::vector<std::string>{"omni", "portB"}));

    QSignalSpy refreshed(mDriver.get(), &Driver::DrvConfigChanged);
    LogCapture log;
    // Held to the end of the test, because the messages below go straight to the driver's entry
    // point.
    QMutexLocker lock(&mSystem->DataLock());
    // The router and the omni port manager are destinations the driver does serve, but not with
    // parameter 14, so they end in the same log line as the layer destination.
    for (UBYTE dest : {DEST_LAYER, DEST_ROUTER, DEST_OMNIPORTMANAGER}) {
        cCMNetMessage message = ParamMessage(dest, 14, 0, 0, 0, dest);
        mDriver->EntrypointMessage(message);
        EXPECT_EQ(log.Count(QStringLiteral("Unexpected destination:%1").arg(dest)), 1);
    }
    // The registry is served as well, yet a paste is dropped quietly: no refresh, and the log
    // stays at the three lines from the loop.
    cCMNetMessage paste = ParamMessage(DEST_REGISTRY, PARAM_BASE_PASTE, 0, 0, 0);
    mDriver->EntrypointMessage(paste);
    EXPECT_EQ(refreshed.count(), 0);
    EXPECT_EQ(log.Texts().size(), 3);
}

TEST_F(IOPatchDriverTest, QueuedChangesGoOutOneMessageEachInQueueOrderOnTheNextTick)
{
    mDriver->QueuePatchChange(Route(12, ROUTING_INPUT_DIRECT_L), Route(7, ROUTING_SINK_LOCAL));
    mDriver->QueuePatchChange(Route(33, ROUTING_UNASSIGNED), Route(5, ROUTING_CH_SOURCE));
    mDriver->QueuePatchChange(Route(0x104, ROUTING_SRC_ZLINE), Route(0x203, ROUTING_SINK_USB));
    // A change with a real source goes out with parameter 13, one with an unassigned source with
    // 12, and that one still carries its index 33. Indexes are cut to their low byte on the wire,
    // so 0x104 leaves as 0x04 and 0x203 as 0x03.
    EXPECT_EQ(SentAtNextScan(), (std::vector<std::vector<UBYTE>>{
                                    {11, 11, 13, 12, ROUTING_INPUT_DIRECT_L, 7, ROUTING_SINK_LOCAL},
                                    {11, 11, 12, 33, 0, 5, ROUTING_CH_SOURCE},
                                    {11, 11, 13, 0x04, ROUTING_SRC_ZLINE, 0x03, ROUTING_SINK_USB},
                                }));
    EXPECT_TRUE(SentAtNextScan().empty()) << "each change goes out once";
    {
        // The router applied them on the way out.
        QMutexLocker lock(&mSystem->DataLock());
        EXPECT_EQ(Record().mRoutingTables.mLocal[7].mIndex, 12);
        EXPECT_EQ(Record().mRoutingTables.mLocal[7].mType, ROUTING_INPUT_DIRECT_L);
    }

    // The same change twice is sent twice.
    mDriver->QueuePatchChange(Route(1, ROUTING_SRC_LOCAL), Route(2, ROUTING_CH_SOURCE));
    // Nothing merges equal entries in the queue, so a caller that wants a change sent once has to
    // queue it once.
    mDriver->QueuePatchChange(Route(1, ROUTING_SRC_LOCAL), Route(2, ROUTING_CH_SOURCE));
    EXPECT_EQ(SentAtNextScan().size(), 2u);
}

TEST_F(IOPatchDriverTest, TheImageHoldsChannelSourcesAndWhatFeedsEachOutputSocket)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Each channel family gets one source: an input, a group, a matrix and the main mix.
        // Channel 56 gets one too, although the image must leave it out.
        Record().mChannels[5].mSourceRoutes[0] = {9, ROUTING_SRC_LOCAL, 0};
        Record().mChannels[73].mSourceRoutes[0] = {17, ROUTING_SRC_USB, 0};
        Record().mChannels[115].mSourceRoutes[0] = {2, ROUTING_SRC_IOPORT, 0};
        Record().mChannels[104].mSourceRoutes[0] = {6, ROUTING_SRC_USB, 0};
        Record().mChannels[56].mSourceRoutes[0] = {6, ROUTING_SRC_USB, 0};
        sNVRoutingTables& tables = Record().mRoutingTables;
        tables.mLocal[7] = {3, ROUTING_FX_RETURN_L, 0};
        tables.mLocal[8] = {9, ROUTING_FX_RETURN_R, 0};
        tables.mZline[2] = {4, ROUTING_SRC_ZLINE, 0};
        // PQ 63 and I/O port 127 are the last sockets of their tables, so a loop that stops one
        // short is caught.
        tables.mPQ[63] = {0, ROUTING_PAFL_R, 0};
        tables.mUSB[1] = {80, ROUTING_INPUT_DIRECT_R, 0};
        tables.mIOPort[127] = {12, ROUTING_INPUT_DIRECT_L, 0};
        tables.mIOPort[0] = {1, ROUTING_SIGNAL_GENERATOR, 0};
    }
    QSignalSpy synced(mDriver.get(), &Driver::sceneSync);
    Update();
    // Everything below reads the rebuilt image, so a missing rebuild ends the test here and not in
    // a long list of mismatches.
    ASSERT_EQ(synced.count(), 1);

    // Two blanks have to be told apart: index 255 marks a channel that was visited and found
    // absent, while 0/0/0/0 is an entry that received no source at all.
    const struct {
        std::size_t array, entry;
        // In the output arrays IsSocket decides how Type is read. "4/2/0/1" is socket 4 of the
        // Z-line, while "12/2/0/0" is input channel 12, though both have type 2. The signal
        // generator is neither and keeps its index with type 0.
        const char* expected; // Index/Type/IsRight/IsSocket
    } rows[] = {
        // clang-format off
        {0, 5, "9/1/0/0"},
        {0, 48, "255/0/0/0"}, // inputs 48 to 55 are absent on this model
        {0, 73, "17/4/0/0"},
        {0, 76, "0/0/0/0"},   // beyond the group count: not visited
        {0, 104, "6/4/0/0"},
        {0, 115, "2/5/0/0"},
        {0, 56, "0/0/0/0"},   // DUV and FX returns have no socket source
        {1, 7, "67/3/0/0"},
        {1, 8, "57/3/1/0"},
        {2, 2, "4/2/0/1"},
        {3, 63, "0/4/1/0"},
        {4, 1, "80/1/1/0"},
        {5, 127, "12/2/0/0"},
        {5, 0, "1/0/0/0"},
        // clang-format on
    };
    for (const auto& row : rows)
        EXPECT_EQ(Describe(Published(row.array).Entries[row.entry]), row.expected)
            << "array " << row.array << " entry " << row.entry;
    EXPECT_EQ(Published(0).Count, 121) << "one past the last matrix, 120";
    // Starts with array 1, as the count of array 0 depends on the mix configuration and is checked
    // above.
    const UWORD counts[] = {44, 128, 64, 48, 128};
    for (std::size_t array = 1; array < Driver::kNumArrays; ++array)
        EXPECT_EQ(Published(array).Count, counts[array - 1]) << array;
}

TEST_F(IOPatchDriverTest, WholeStateEventsRebuildTheImageAndPatchMessagesDoNot)
{
    QSignalSpy synced(mDriver.get(), &Driver::sceneSync);
    for (int i = 0; i < 20; ++i)
        PatchFromConsole(PARAM_ROUTER_ROUTE, UBYTE(i), ROUTING_SRC_LOCAL, UBYTE(i), ROUTING_CH_SOURCE);
    EXPECT_EQ(synced.count(), 0) << "patch messages update the owner through signals only";
    EXPECT_EQ(Published(0).Count, 0) << "nothing is built before the first refresh";

    // A scene recall with inputs 0 and 1 linked: the hidden second half reads as absent.
    mConsole->SendFromConsole(RecallMessage(*mSystem, PARAM_BASE_SCENE_RECALL, [](sNVData& record) {
        record.mConfig.mInputStereo[0] |= 1;
        // Entry 6 is the marker for the rest of the test: 30 from this recall, then 31 written to
        // the record unannounced, then 40 from the input patch library.
        record.mChannels[6].mSourceRoutes[0] = {30, ROUTING_SRC_ZLINE, 0};
    }));
    ASSERT_EQ(synced.count(), 1);
    EXPECT_EQ(Describe(Published(0).Entries[1]), "255/0/0/0");
    EXPECT_EQ(Describe(Published(0).Entries[6]), "30/2/0/0");

    // Of the library recalls only the input patch rebuilds; the probe shows that each was announced.
    RecordingObject probe;
    {
        QMutexLocker lock(&mSystem->DataLock());
        // This makes the published 30 out of date on purpose. If one of the library recalls in the
        // loop rebuilt the image, entry 6 would read 31 in the check after it.
        Record().mChannels[6].mSourceRoutes[0] = {31, ROUTING_SRC_ZLINE, 0};
        mSystem->AddToInformList(&probe, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 0);
    }
    for (UBYTE type = LIB_INPUTCHANNEL; type < LIB_INPUTPATCH; ++type) {
        mConsole->SendFromConsole(LibraryRecall(type));
        // The probe has to keep pace with the recalls. Without this check, a recall that the
        // system dropped would pass as one that rightly caused no rebuild.
        EXPECT_EQ(probe.mInformed, type) << "library type " << int(type);
        EXPECT_EQ(synced.count(), 1) << "library type " << int(type);
    }
    {
        QMutexLocker lock(&mSystem->DataLock());
        // The system was given the address of a local object, so it comes off the list before the
        // test ends, with the same destination, parameter and index it was added with.
        mSystem->RemoveFromInformList(&probe, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, 0);
    }
    EXPECT_EQ(Describe(Published(0).Entries[6]), "30/2/0/0");
    // Route n of the library belongs to channel n, so seven routes are needed to reach channel 6.
    // The six before it are empty.
    std::vector<sNVRouting> patch(7, sNVRouting{0, 0, 0});
    patch[6] = {40, ROUTING_SRC_USB, 0};
    mConsole->SendFromConsole(LibraryRecall(LIB_INPUTPATCH, patch));
    EXPECT_EQ(synced.count(), 2);
    EXPECT_EQ(Describe(Published(0).Entries[6]), "40/4/0/0");

    Update();
    EXPECT_EQ(synced.count(), 3);
}

TEST_F(IOPatchDriverTest, CorruptCountsNeitherReadNorWriteBeyondEachFamily)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Taken at face value, 200 groups from channel 72 would run to 271, across the auxes, the
        // main mix and the matrices. Each family has to stop at its own end instead: groups at 83,
        // auxes at 99, matrices at 121.
        Record().mConfig.mBytes[cMixerConfigRecipient::kGroupCountByte] = 200;
        Record().mConfig.mBytes[cMixerConfigRecipient::kAuxCountByte] = 200;
        Record().mConfig.mBytes[7] = 200; // the matrix count
        Record().mChannels[75].mSourceRoutes[0] = {8, ROUTING_SRC_LOCAL, 0};
    }
    Update();
    const cQtIOPatchDriver::sIOPatchArray& sources = Published(0);
    EXPECT_EQ(Describe(sources.Entries[75]), "8/1/0/0") << "a configured group reads as before";
    for (unsigned channel : {83u, 99u, 121u})
        EXPECT_EQ(Describe(sources.Entries[channel]), "255/0/0/0") << "the family's last channel is visited";
    // Channels 84 to 87 lie between the groups and the auxes, and 100 to 103 between the auxes and
    // the main mix. Zeros there show that neither loop ran past its family.
    for (unsigned channel = 84; channel < 88; ++channel)
        EXPECT_EQ(Describe(sources.Entries[channel]), "0/0/0/0") << channel;
    for (unsigned channel = 100; channel < 104; ++channel)
        EXPECT_EQ(Describe(sources.Entries[channel]), "0/0/0/0") << channel;
    for (unsigned channel = 122; channel < Driver::kArrayEntries; ++channel)
        ASSERT_EQ(Describe(sources.Entries[channel]), "0/0/0/0") << channel;
    // Channel 121 was visited but reads as absent, so the count stays one past channel 120.
    EXPECT_EQ(sources.Count, 121);
    EXPECT_EQ(Published(1).Count, 44) << "the arrays after the first are untouched";
}

TEST_F(IOPatchDriverTest, RouteTypeConversions)
{
    // The two directions accept different sockets: PQ exists as an output only. A combination that
    // has no routing type gives 0.
    const struct {
        bool output;
        Driver::eIOPatchSocketType type;
        UBYTE expected;
    } sockets[] = {
        {false, Driver::LOCAL, 1},  {false, Driver::ZLINE, 2},     {false, Driver::USB, 3},
        {false, Driver::IOPORT, 4}, {true, Driver::LOCAL, 26},     {true, Driver::ZLINE, 28},
        {true, Driver::PQ, 27},     {true, Driver::USB, 29},       {true, Driver::IOPORT, 30},
        {false, Driver::PQ, 0},     {true, Driver::UNASSIGNED, 0},
    };
    for (const auto& row : sockets) {
        LogCapture log;
        EXPECT_EQ(Driver::SocketRoutingTypeFromPatchSocketType(row.output, row.type), row.expected)
            << row.output << " " << int(row.type);
        // 0 is the failure result, so it has to come with exactly one log line, and a valid type
        // with none.
        EXPECT_EQ(log.Texts().size(), row.expected == 0 ? 1 : 0);
    }
    LogCapture log;
    Driver::SocketRoutingTypeFromPatchSocketType(false, Driver::PQ);
    EXPECT_TRUE(log.Contains("SocketRoutingTypeFromPatchSocketType Unhandled Input eIOPatchSocketType (3)"));

    // The rows are the edges of each block: 0 to 55, 72 to 105 and 115 to 122 give 15, the returns
    // 56 to 71 give 22, and the gap from 106 to 114 gives 0, as does 123.
    const struct {
        UBYTE channel;
        UBYTE left;
    } channels[] = {{0, 15},  {55, 15}, {56, 22},  {71, 22},  {72, 15}, {105, 15},
                    {106, 0}, {114, 0}, {115, 15}, {122, 15}, {123, 0}};
    for (const auto& row : channels) {
        EXPECT_EQ(Driver::RoutingTypeForChannel(row.channel, false), row.left) << int(row.channel);
        // The right side is the next number up, 15 to 16 and 22 to 23. A channel without a type
        // must stay 0 on the right as well and not become 1.
        EXPECT_EQ(Driver::RoutingTypeForChannel(row.channel, true), row.left ? row.left + 1 : 0) << int(row.channel);
    }

    // Type 17 gives the same value for both sides, so adding one for the right does not hold here
    // as it does for channels.
    const struct {
        int uiType;
        UBYTE left, right;
    } uiTypes[] = {{0, 15, 16}, {1, 15, 16}, {2, 15, 16},  {7, 15, 16}, {8, 15, 16},
                   {3, 22, 23}, {5, 22, 23}, {17, 17, 17}, {4, 0, 0},   {9, 0, 0}};
    for (const auto& row : uiTypes) {
        EXPECT_EQ(Driver::RoutingTypeFromChannelType(true, row.uiType, false), row.left) << row.uiType;
        EXPECT_EQ(Driver::RoutingTypeFromChannelType(true, row.uiType, true), row.right) << row.uiType;
        // Towards an input, channel type and side play no part: even types 4 and 9, which have no
        // output routing, give the channel source.
        EXPECT_EQ(Driver::RoutingTypeFromChannelType(false, row.uiType, true), ROUTING_CH_SOURCE);
    }

    // Checking each value below 50, and not just the six right-hand ones, also catches a left type
    // that is taken for a right one.
    for (UBYTE type = 0; type < 50; ++type)
        EXPECT_EQ(Driver::IsRightRoutingType(type),
                  type == 16 || type == 18 || type == 23 || type == 39 || type == 41 || type == 44)
            << int(type);
}
