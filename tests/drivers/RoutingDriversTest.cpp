// Routing drivers on the in-process console system with the real router and preamps: which messages
// re-read a route, the router message, the routed parameter following its source, the stereo preamp
// rule, and the sources of a run of routing destinations.
#include "ChannelConfigTable.h"
#include "DriverTestFixture.h"
#include "LogCapture.h"
#include "NVData.h"
#include "PreampRecipient.h"
#include "RoutedParamDriver.h"
#include "RoutingRecipient.h"
#include "RoutingTypeDriver.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <string>
#include <vector>

namespace {

// Checks the routing drivers without their QML side: when a source is read again, what is sent for
// a local change, and which destinations a run reports. Tests change state in two ways.
// PatchFromConsole and SetGainFromConsole go through the real router and preamps, whereas
// SetChannelSource writes the record silently and Deliver hands one message straight to a driver,
// which separates the driver's own filtering from the rest of the system. Sends are then read from
// the link after the console has run its ticks.
constexpr UBYTE kRouteChannel = 5;
const sNVRouting kChannelSource{kRouteChannel, ROUTING_CH_SOURCE, 0};

// Leaves out the flags, so 3/1 is index 3 of type 1 whatever the third field holds.
std::string Describe(const sNVRouting& route)
{
    return std::to_string(route.mIndex) + "/" + std::to_string(route.mType);
}

// Records what the base reports, in order.
class RecordingTypeDriver : public cRoutingTypeDriver
{
public:
    using cRoutingTypeDriver::cRoutingTypeDriver;
    // Destination first, then source: 46/32<-3/1 says that destination 46 of type 32 is fed by
    // source 3 of type 1.
    void SourceForDstChanged(const sNVRouting& source, const sNVRouting& destination) override
    {
        mEvents.push_back(Describe(destination) + "<-" + Describe(source));
    }
    void SourceUpdateFinished() override { mEvents.push_back("finished"); }
    std::vector<std::string> mEvents;
};

} // namespace

class RoutingDriversTest : public DriverTestFixture
{
protected:
    void TearDown() override
    {
        // LinkInputs rebuilds the channel layout for a stereo pair; the reset keeps that layout
        // from reaching the next test.
        ResetChannelConfigTable();
        DriverTestFixture::TearDown();
    }

    // Takes no lock itself. The helpers that write through it hold the data lock around the call.
    sNVData& Record() { return mSystem->GetNVData()->mData; }

    // Writes a channel's source into the record, as a recall would, without telling anyone.
    void SetChannelSource(UBYTE channel, UWORD index, UBYTE type, UBYTE flags = 0)
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Since no message goes out, a driver keeps its old source until something makes it read
        // the record again, and that is what the message tables measure.
        Record().mChannels[channel].mSourceRoutes[0] = sNVRouting{index, type, flags};
    }

    // The console patches a source to a routing destination through the router.
    void PatchFromConsole(UBYTE sinkIndex, UBYTE sinkType, UBYTE sourceIndex, UBYTE sourceType)
    {
        // The sink is packed with its type in the high byte: channel 5 of type 32 becomes 0x2005,
        // which is the pair 5, 32 at the end of the seven message bytes.
        mConsole->SendFromConsole(ParamMessage(DEST_ROUTER, PARAM_ROUTER_ROUTE, sourceIndex, sourceType,
                                               UWORD(sinkIndex | sinkType << 8), DEST_ROUTER));
    }
    void SetGainFromConsole(UBYTE socket, UBYTE socketType, UWORD gain)
    {
        mConsole->SendFromConsole(DEST_PREAMP, PARAM_PREAMP_GAIN, socket, socketType, gain);
    }
    void Deliver(cCMNetObject& driver, cCMNetMessage message)
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Bypasses the router, so a route named in the message is not written to the record. The
        // driver alone decides whether to react.
        driver.EntrypointMessage(message);
    }
    void LinkInputs(UBYTE first)
    {
        QMutexLocker lock(&mSystem->DataLock());
        // One bit stands for a pair of channels: first = 2 sets bit 1, which links 2 and 3. The
        // layout is built from the config afterwards, so the bit has to be set first.
        Record().mConfig.mInputStereo[0] |= 1u << (first / 2);
        BuildChannelStereoLayout(Record().mConfig.mBytes, *mSystem->GetNVData());
    }
    std::vector<cCMNetMessage> SentTo(UBYTE dest) const
    {
        std::vector<cCMNetMessage> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            if (message.GetLength() > ParamMsg::kTargetDest && message.At(ParamMsg::kTargetDest) == dest)
                sent.push_back(message);
        return sent;
    }
};

TEST_F(RoutingDriversTest, OnlyItsOwnRouteAndRecallsThatMoveRoutesRereadTheSource)
{
    struct Case {
        const char* name;
        UBYTE bytes[7];
        bool refreshes;
    };
    // In the router rows the last two bytes name the destination and the two before them the
    // source. In the library rows the fourth byte is the channel and the fifth the kind of
    // library, of which only 1 and 2 cause a new read.
    const Case cases[] = {
        {"own route", {11, 11, 13, 1, 1, kRouteChannel, ROUTING_CH_SOURCE}, true},
        {"own route assignment", {11, 11, 12, 1, 1, kRouteChannel, ROUTING_CH_SOURCE}, true},
        {"another index of the same type", {11, 11, 13, 1, 1, kRouteChannel + 1, ROUTING_CH_SOURCE}, false},
        {"the same index of another type", {11, 11, 13, 1, 1, kRouteChannel, ROUTING_CH_INSERT_RETURN}, false},
        {"another router parameter", {11, 11, 15, 1, 1, kRouteChannel, ROUTING_CH_SOURCE}, false},
        {"show recall", {2, 2, 2, 0, 0, 0, 0}, true},
        {"scene recall", {2, 2, 3, 0, 0, 0, 0}, true},
        {"other scene-manager parameter", {2, 2, 12, 0, 0, 0, 0}, false},
        {"update notice", {0, 0, 19, 0, 0, 0, 0}, true},
        {"paste", {0, 0, 5, 0, 0, kRouteChannel, 0}, true},
        {"input channel library", {0, 0, 4, kRouteChannel, 1, 0, 0}, true},
        {"mix channel library", {0, 0, 4, kRouteChannel, 2, 0, 0}, true},
        {"preamp model library", {0, 0, 4, kRouteChannel, 3, 0, 0}, false},
        {"input patch library", {0, 0, 4, kRouteChannel, 10, 0, 0}, false},
        {"gang copy", {0, 0, 8, kRouteChannel, 0, 0, 0}, false},
        {"another destination", {7, 7, 13, kRouteChannel, 0, 0, 0}, false},
    };
    auto driver = Make<cRoutingDriver>(kChannelSource, CMNET_OBJ_SCAN_ON_REQUEST);
    LogCapture log;
    UWORD socket = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UWORD before = driver->GetSource().mIndex;
        // A new socket number for each row tells a fresh read from a stale one. Row 2 writes 2 and
        // the driver reads 2, though the message itself says source 1; row 3 writes 3 but is
        // ignored, so the driver stays at 2 until the show recall in row 6 brings it to 6.
        SetChannelSource(kRouteChannel, ++socket, ROUTING_SRC_LOCAL);
        Deliver(*driver, cCMNetMessage(c.bytes, 7, MV_MT_PARAM));
        EXPECT_EQ(driver->GetSource().mIndex, c.refreshes ? socket : before);
    }
    EXPECT_TRUE(log.Texts().isEmpty()) << "ignored messages are not logged: " << log.Texts().join('|').toStdString();
    Destroy(driver);
}

TEST_F(RoutingDriversTest, SetSourceSendsTheRouterMessageOncePerChangeOfIndexOrType)
{
    // Written before Make because the driver reads its source as it is created; the check below
    // finds 3/1 without a refresh.
    SetChannelSource(kRouteChannel, 3, ROUTING_SRC_LOCAL, 0x01);
    auto driver = Make<cRoutingDriver>(kChannelSource, CMNET_OBJ_SCAN_ON_REQUEST);
    ASSERT_EQ(Describe(driver->GetSource()), "3/1");

    // Only the fourth byte differs: nothing to send.
    EXPECT_FALSE(driver->SetSource(sNVRouting{3, ROUTING_SRC_LOCAL, 0x80}));
    mConsole->RunTicks(2);
    EXPECT_TRUE(SentTo(DEST_ROUTER).empty());

    // Both calls return true, since each differs from the source before it, yet only 12 is sent:
    // the message is made at the scan from the source held by then.
    EXPECT_TRUE(driver->SetSource(sNVRouting{9, ROUTING_SRC_LOCAL, 0}));
    EXPECT_TRUE(driver->SetSource(sNVRouting{12, ROUTING_SRC_LOCAL, 0})) << "the latest source goes at the scan";
    // More ticks than one send needs, so a repeated message would show up in the count.
    mConsole->RunTicks(3);
    const std::vector<cCMNetMessage> sent = SentTo(DEST_ROUTER);
    ASSERT_EQ(sent.size(), 1u);
    const std::vector<UBYTE> bytes(sent[0].GetData(), sent[0].GetData() + sent[0].GetLength());
    EXPECT_EQ(bytes, (std::vector<UBYTE>{11, 11, 13, 12, ROUTING_SRC_LOCAL, kRouteChannel, ROUTING_CH_SOURCE}));
    EXPECT_EQ(Describe(Record().mChannels[kRouteChannel].mSourceRoutes[0]), "12/1") << "the router took the patch";
    Destroy(driver);
}

TEST_F(RoutingDriversTest, RoutedParameterMovesWithItsSource)
{
    SetGainFromConsole(3, ROUTING_SRC_LOCAL, 0x7000);
    SetGainFromConsole(9, ROUTING_SRC_LOCAL, 0x9000);
    PatchFromConsole(kRouteChannel, ROUTING_CH_SOURCE, 3, ROUTING_SRC_LOCAL);

    auto driver = Make<cRoutedParamDriver>(PARAM_PREAMP_GAIN, DEST_PREAMP, kChannelSource,
                                           cRoutedParamDriver::kNoExtraChannel, CMNET_OBJ_SCAN_ON_REQUEST);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Reads route and value with the data lock held, as the other explicit refreshes here do.
        driver->Refresh(true);
    }
    EXPECT_EQ(Describe(driver->GetSource()), "3/1");
    EXPECT_EQ(driver->GetValue(), 0x7000);

    PatchFromConsole(kRouteChannel, ROUTING_CH_SOURCE, 9, ROUTING_SRC_LOCAL);
    EXPECT_EQ(Describe(driver->GetSource()), "9/1");
    EXPECT_EQ(driver->GetValue(), 0x9000) << "the new source's parameter is read";

    SetGainFromConsole(3, ROUTING_SRC_LOCAL, 0x1111);
    EXPECT_EQ(driver->GetValue(), 0x9000) << "the old socket no longer reaches it";
    // Handed straight to the driver, so that its own comparison of the type is tested: index 9
    // matches, but type 2 is not the source's type 1.
    Deliver(*driver, ParamMessage(DEST_PREAMP, PARAM_PREAMP_GAIN, 9, ROUTING_SRC_ZLINE, 0x2222, DEST_PREAMP));
    EXPECT_EQ(driver->GetValue(), 0x9000) << "the same socket number of another type is not its source";
    SetGainFromConsole(9, ROUTING_SRC_LOCAL, 0x3333);
    EXPECT_EQ(driver->GetValue(), 0x3333);

    // A local change goes to the current source.
    driver->SetValue(0x4444, false);
    // The driver is scanned on request only, so the tick has to be asked for before running the
    // console can send the value.
    driver->RequestDeferredTick();
    mConsole->RunTicks(2);
    const std::vector<cCMNetMessage> sent = SentTo(DEST_PREAMP);
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].At(ParamMsg::kChannel), 9);
    EXPECT_EQ(sent[0].At(ParamMsg::kMix), ROUTING_SRC_LOCAL);
    // The send has gone all the way round: the console's own copy for socket 9 holds the new gain.
    EXPECT_EQ(mConsole->MirrorValue(DEST_PREAMP, PARAM_PREAMP_GAIN, 9, ROUTING_SRC_LOCAL), 0x4444u);
    Destroy(driver);
}

TEST_F(RoutingDriversTest, StereoInputSharesTheChangeWithTheNextSocketUnlessItsPreampIsIndependent)
{
    constexpr UBYTE kTalkback = 58; // a local socket whose preamp stays its own
    struct Case {
        const char* name;
        UBYTE channel;
        UBYTE socket;
        std::vector<UBYTE> sockets;
    };
    // Channel 4 lies outside the linked pair and sends to its own socket. Channel 2 is linked, so
    // socket 6 also brings in socket 7, whereas socket 58 goes alone.
    const Case cases[] = {
        {"mono channel", 4, 4, {4}},
        {"stereo channel, independent preamp", 2, kTalkback, {kTalkback}},
        {"stereo channel, shared preamp", 2, 6, {6, 7}},
    };
    LinkInputs(2);
    UWORD value = 0x5000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Drops what the previous case sent, which would otherwise be counted among this case's
        // sockets.
        mLink->Clear();
        SetChannelSource(c.channel, c.socket, ROUTING_SRC_LOCAL);
        auto driver =
            Make<cRoutedParamDriver>(PARAM_PREAMP_GAIN, DEST_PREAMP, sNVRouting{c.channel, ROUTING_CH_SOURCE, 0},
                                     cRoutedParamDriver::kNoExtraChannel, CMNET_OBJ_SCAN_ON_REQUEST);
        // Each case gets its own value, 0x5001, 0x5002 and 0x5003, so a message left from an
        // earlier case would fail the comparison.
        driver->SetValue(++value, false);
        driver->RequestDeferredTick();
        mConsole->RunTicks(2);
        std::vector<UBYTE> sockets;
        for (const cCMNetMessage& message : SentTo(DEST_PREAMP)) {
            sockets.push_back(message.At(ParamMsg::kChannel));
            EXPECT_EQ(message.Word16At(ParamMsg::kValueLo), value);
        }
        EXPECT_EQ(sockets, c.sockets);
        Destroy(driver);
    }
}

TEST_F(RoutingDriversTest, RoutedParameterWithoutARouteReadsZeroAndSendsNothing)
{
    const sNVRouting noRoute{200, ROUTING_CH_SOURCE, 0}; // no channel record: the router has no route
    auto driver = Make<cRoutedParamDriver>(PARAM_PREAMP_GAIN, DEST_PREAMP, noRoute, cRoutedParamDriver::kNoExtraChannel,
                                           CMNET_OBJ_SCAN_ON_REQUEST);
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver->Refresh(true);
    }
    EXPECT_EQ(Describe(driver->GetSource()), "0/0");
    EXPECT_EQ(driver->GetValue(), 0);

    driver->SetValue(0x1234, false);
    driver->RequestDeferredTick();
    // The same request and ticks that send a gain in the tests above, so the empty list comes from
    // the missing route and not from a scan that never ran.
    mConsole->RunTicks(2);
    EXPECT_TRUE(SentTo(DEST_PREAMP).empty()) << "an unassigned source names no socket";
    Destroy(driver);
}

TEST_F(RoutingDriversTest, TypeDriverReportsCoveredDestinationsAndAsksNothingOfAChannelTheLayoutLacks)
{
    constexpr UWORD kFirst = 46; // inputs 46 and 47; 48 is no channel of the layout, so it has no source
    SetChannelSource(46, 3, ROUTING_SRC_LOCAL);
    SetChannelSource(47, 4, ROUTING_SRC_ZLINE);
    LogCapture log;
    // Three destinations from 46 on, so the last one, 48, falls just outside the layout. It is
    // still reported, as 0/0, which tells a listener that it has no source.
    auto driver = Make<RecordingTypeDriver>(kFirst, UWORD(3), UBYTE(ROUTING_CH_SOURCE));
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver->Refresh(true);
    }
    EXPECT_EQ(driver->mEvents, (std::vector<std::string>{"46/32<-3/1", "47/32<-4/2", "48/32<-0/0", "finished"}));
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();

    struct Case {
        const char* name;
        UBYTE bytes[7];
        std::vector<std::string> events;
    };
    // The router rows all carry source 7/1, but the covered one reports 4/2: the event comes from
    // the record, not from the message. 45 and 49 are the nearest indexes outside the run. A
    // recall reports the whole run, while an ignored message brings not even a finish.
    const Case cases[] = {
        {"a covered destination", {11, 11, 13, 7, 1, 47, ROUTING_CH_SOURCE}, {"47/32<-4/2", "finished"}},
        {"below the run", {11, 11, 13, 7, 1, 45, ROUTING_CH_SOURCE}, {}},
        {"above the run", {11, 11, 13, 7, 1, 49, ROUTING_CH_SOURCE}, {}},
        {"another type", {11, 11, 13, 7, 1, 47, ROUTING_CH_INSERT_RETURN}, {}},
        {"scene recall", {2, 2, 3, 0, 0, 0, 0}, {"46/32<-3/1", "47/32<-4/2", "48/32<-0/0", "finished"}},
        {"gang copy", {0, 0, 8, 0, 0, 0, 0}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver->mEvents.clear();
        Deliver(*driver, cCMNetMessage(c.bytes, 7, MV_MT_PARAM));
        EXPECT_EQ(driver->mEvents, c.events);
    }

    // Cleared so that the list compared below holds this one message's text and nothing else.
    log.Clear();
    // Unlike cRoutingDriver, which passes over the same destination in silence in the first test,
    // the type driver logs it.
    const UBYTE other[7] = {7, 7, 13, 0, 0, 0, 0};
    Deliver(*driver, cCMNetMessage(other, 7, MV_MT_PARAM));
    EXPECT_EQ(log.Texts(), QStringList{"Unexpected destination:7"});
    Destroy(driver);
}
