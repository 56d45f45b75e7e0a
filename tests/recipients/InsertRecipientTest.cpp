// The insert recipient in slot 16 of the real system, beside the real router and preamp recipients: whole
// insert settings and the route and preamp messages they make offline, the router's notice of a replaced
// send, the recall repair and the insert-state tests.
#include "InsertRecipient.h"
#include "LogCapture.h"
#include "PreampRecipient.h"
#include "RecordSnapshot.h"
#include "RoutingFixture.h"
#include "SocketMapTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

using namespace RoutingTest;

namespace {

constexpr UBYTE kPreampSocketFlags = SourceFlag::kHasPreamp | SourceFlag::kPreampOption1 | SourceFlag::kPreampOption2;
constexpr unsigned kFirstPreampSocket = 40; // Zline sockets 40 to 49 have preamps
constexpr unsigned kLastPreampSocket = 49;

UBYTE ZlineWithPreamps(unsigned socket)
{
    const UBYTE flags = ZlineFlags(socket);
    return socket >= kFirstPreampSocket && socket <= kLastPreampSocket ? UBYTE(flags | kPreampSocketFlags) : flags;
}

// Keeps (destination, parameter, bytes 3 to 6) of every message it is told, in order.
class MessageLog : public cCMNetObject
{
public:
    MessageLog() : cCMNetObject(CMNET_OBJ_SCAN_NONE) {}
    void EntrypointMessage(cCMNetMessage& message) override
    {
        // The bytes are kept one by one, so the byte order shows: a gain of 0x9400 appears as
        // 0x00, 0x94. In a route message bytes 3 and 4 are the source's index and type, and bytes
        // 5 and 6 the sink's.
        mSeen.push_back({message.At(1), message.At(2), message.At(3), message.At(4), message.At(5), message.At(6)});
    }
    std::vector<std::vector<int>> mSeen;
};

std::tuple<int, int, int> BlockFields(const sNVInsertRouting& block)
{
    return {block.mFirst, block.mIn ? 1 : 0, int(block.mValue)};
}

} // namespace

// Most tests here send a whole insert setting and then look in three places: the channel's two
// sends, return and block, the router's table of what feeds each sink, and the messages told on
// the way. The helpers give references into the live record, so a test can also set up or undo a
// state without a message.
class InsertRecipientTest : public RoutingFixture
{
protected:
    void SetUp() override
    {
        RoutingFixture::SetUp();
        // Inputs 2 and 3 apart, 10 and 11 linked.
        LinkInputs(kStereoInput, false);
        LinkInputs(kStereoPair, true);
        RebuildLayout();
        ASSERT_TRUE(ChannelIsStereo(kStereoPair));
        const auto zline = PortPayload(ZlineWithPreamps);
        ASSERT_TRUE(mMapper->UpdateOmniPortMaps(zline.data(), uint32_t(zline.size()), 2, false));
        // The cast is not checked by the language, so the class name is asserted right after it,
        // before a test uses the pointer.
        mInsert = static_cast<cInsertRecipient*>(mSystem->GetRecipient(DEST_INSERT));
        ASSERT_STREQ(mInsert->GetClassName(), "cInsertRecipient");
        // This block differs both from the default, which reads (0, 1, 0), and from the (0, 0, 1)
        // that InsertRouting sends unless told otherwise, so a reset and a store can be told apart
        // from no change.
        for (sNVChannel& channel : mData->mChannels)
            channel.mInsert = {7, false, 2};
    }

    // Parameter 13 in its long form; bytes 19 to 21 the insert block.
    static cCMNetMessage InsertRouting(UBYTE channel, sNVRouting sendL, sNVRouting sendR, sNVRouting ret,
                                       std::vector<UBYTE> block = {0, 0, 1}, std::size_t length = 22)
    {
        // Each route takes four bytes, index low byte first, then type and flags: send L starts at
        // 7, send R at 11 and the return at 15. The buffer has 22 bytes whatever the length, so a
        // length of 21 gives a message that is right except for its missing last block byte.
        std::vector<UBYTE> bytes(22, 0);
        bytes[1] = DEST_INSERT;
        bytes[2] = PARAM_INSERT_ROUTING;
        bytes[3] = channel;
        const sNVRouting routes[] = {sendL, sendR, ret};
        for (int i = 0; i < 3; ++i) {
            bytes[7 + 4 * i] = UBYTE(routes[i].mIndex);
            bytes[8 + 4 * i] = UBYTE(routes[i].mIndex >> 8);
            bytes[9 + 4 * i] = routes[i].mType;
            bytes[10 + 4 * i] = routes[i].mFlags;
        }
        // The block may hold at most three bytes; a longer one would be copied past the end of the
        // buffer.
        std::copy(block.begin(), block.end(), bytes.begin() + 19);
        return cCMNetMessage(bytes.data(), uint32_t(length), MV_MT_PARAM, true);
    }

    void Send(cCMNetMessage message, cCMNetObject* source = nullptr) { mSystem->SendLocalMessage(message, source); }

    // Subscribes a log to the router's route parameters and the preamp parameters of Zline sockets.
    void WatchRouterAndPreamps(MessageLog& log)
    {
        for (UBYTE param : {PARAM_ROUTER_ROUTE_ASSIGN, PARAM_ROUTER_ROUTE})
            mSystem->AddToAllChannelInformList(&log, DEST_ROUTER, param);
        for (UBYTE param : {PARAM_PREAMP_GAIN, PARAM_PREAMP_PP_IN, PARAM_PREAMP_PAD})
            mSystem->AddToAllChannelInformList(&log, DEST_PREAMP, param);
    }
    void Unwatch(MessageLog& log)
    {
        // Must list the same parameters as WatchRouterAndPreamps. The logs are locals of the
        // tests, so a subscription left behind would point at a dead object.
        for (UBYTE param : {PARAM_ROUTER_ROUTE_ASSIGN, PARAM_ROUTER_ROUTE})
            mSystem->RemoveFromAllChannelInformList(&log, DEST_ROUTER, param);
        for (UBYTE param : {PARAM_PREAMP_GAIN, PARAM_PREAMP_PP_IN, PARAM_PREAMP_PAD})
            mSystem->RemoveFromAllChannelInformList(&log, DEST_PREAMP, param);
    }

    sNVRouting& SendL(unsigned channel) { return mData->mChannels[channel].mSourceRoutes[4]; }
    sNVRouting& SendR(unsigned channel) { return mData->mChannels[channel].mSourceRoutes[5]; }
    sNVInsertRouting& InsertBlock(unsigned channel) { return mData->mChannels[channel].mInsert; }

    static constexpr UBYTE kStereoPair = 10; // linked with 11

    cInsertRecipient* mInsert = nullptr;
};

// A socket has one feed, so giving it to channel 3 has to undo channel 7's insert first. Channel 7
// loses its send and its block goes back to (0, 1, 0), which is checked beside channel 3's new
// routes. The log is attached after the first setting so that it holds the second one's messages
// alone.
TEST_F(InsertRecipientTest, TakingASocketAnotherInsertFeedsFreesItThenAssignsIt)
{
    Send(InsertRouting(7, Route(5, ROUTING_SINK_LOCAL), Route(0, 0), Route(40, ROUTING_SRC_ZLINE)));
    ASSERT_EQ(Fields(mData->mRoutingTables.mLocal[5]), Fields(Route(7, ROUTING_INSERT_SEND_L)));
    ASSERT_EQ(Fields(SendL(7)), Fields(Route(5, ROUTING_SINK_LOCAL)));
    ASSERT_EQ(Fields(InsertReturn(7)), Fields(Route(40, ROUTING_SRC_ZLINE)));
    ASSERT_EQ(BlockFields(InsertBlock(7)), std::make_tuple(0, 0, 1));

    MessageLog log;
    WatchRouterAndPreamps(log);
    Send(InsertRouting(3, Route(5, ROUTING_SINK_LOCAL), Route(0, 0), Route(41, ROUTING_SRC_ZLINE)));
    Unwatch(log);

    // Channel 7 loses its send and its block; the socket is freed, then given to channel 3.
    EXPECT_EQ(Fields(SendL(7)), Fields(Route(0, 0)));
    EXPECT_EQ(BlockFields(InsertBlock(7)), std::make_tuple(0, 1, 0));
    EXPECT_EQ(Fields(mData->mRoutingTables.mLocal[5]), Fields(Route(3, ROUTING_INSERT_SEND_L)));
    EXPECT_EQ(Fields(SendL(3)), Fields(Route(5, ROUTING_SINK_LOCAL)));
    EXPECT_EQ(Fields(InsertReturn(3)), Fields(Route(41, ROUTING_SRC_ZLINE)));
    EXPECT_EQ(BlockFields(InsertBlock(3)), std::make_tuple(0, 0, 1));
    // The order is part of the contract. The socket is first assigned the empty source 0, 0, then
    // channel 3's send L, and then Zline 41 is routed to the insert return. The return's preamp
    // follows: gain 0x9400 as 0x00, 0x94, pad on and phantom power off.
    const std::vector<std::vector<int>> expected = {
        {DEST_ROUTER, PARAM_ROUTER_ROUTE_ASSIGN, 0, 0, 5, ROUTING_SINK_LOCAL},
        {DEST_ROUTER, PARAM_ROUTER_ROUTE, 3, ROUTING_INSERT_SEND_L, 5, ROUTING_SINK_LOCAL},
        {DEST_ROUTER, PARAM_ROUTER_ROUTE, 41, ROUTING_SRC_ZLINE, 3, ROUTING_CH_INSERT_RETURN},
        {DEST_PREAMP, PARAM_PREAMP_GAIN, 41, ROUTING_SRC_ZLINE, 0x00, 0x94},
        {DEST_PREAMP, PARAM_PREAMP_PAD, 41, ROUTING_SRC_ZLINE, 0x01, 0x00},
        {DEST_PREAMP, PARAM_PREAMP_PP_IN, 41, ROUTING_SRC_ZLINE, 0x00, 0x00},
    };
    EXPECT_EQ(log.mSeen, expected);
    const sNVSocketPreamp& preamp = mData->mSocketPreamps.mType2[41];
    EXPECT_EQ(preamp.mGain, cInsertRecipient::kInsertReturnGain);
    EXPECT_EQ(preamp.mPad, 1);
    EXPECT_EQ(preamp.mPhantom, 0);
}

// The pair moves its sends from sockets 6 and 7 to 8 and 9 and keeps its return. The old sockets
// must end with no feed. Freeing a send also resets the block, as channel 7 shows in the test
// before, so the new block has to be stored after the old sinks are freed or it would read (0, 1,
// 0).
TEST_F(InsertRecipientTest, ReassigningAChannelFreesItsOldSinksAndKeepsBothLegsOfAStereoInsert)
{
    Send(InsertRouting(kStereoPair, Route(6, ROUTING_SINK_LOCAL), Route(7, ROUTING_SINK_LOCAL),
                       Route(42, ROUTING_SRC_ZLINE)));
    EXPECT_EQ(Fields(mData->mRoutingTables.mLocal[6]), Fields(Route(kStereoPair, ROUTING_INSERT_SEND_L)));
    EXPECT_EQ(Fields(mData->mRoutingTables.mLocal[7]), Fields(Route(kStereoPair, ROUTING_INSERT_SEND_R)));
    // The return names socket 42 alone, but on a linked channel the gain must reach 43 as well.
    EXPECT_EQ(mData->mSocketPreamps.mType2[43].mGain, cInsertRecipient::kInsertReturnGain) << "the return's partner";

    Send(InsertRouting(kStereoPair, Route(8, ROUTING_SINK_LOCAL), Route(9, ROUTING_SINK_LOCAL),
                       Route(42, ROUTING_SRC_ZLINE)));
    EXPECT_EQ(Fields(mData->mRoutingTables.mLocal[6]), Fields(Route(0, 0)));
    EXPECT_EQ(Fields(mData->mRoutingTables.mLocal[7]), Fields(Route(0, 0)));
    EXPECT_EQ(Fields(mData->mRoutingTables.mLocal[8]), Fields(Route(kStereoPair, ROUTING_INSERT_SEND_L)));
    EXPECT_EQ(Fields(mData->mRoutingTables.mLocal[9]), Fields(Route(kStereoPair, ROUTING_INSERT_SEND_R)));
    EXPECT_EQ(Fields(SendL(kStereoPair)), Fields(Route(8, ROUTING_SINK_LOCAL)));
    EXPECT_EQ(Fields(SendR(kStereoPair)), Fields(Route(9, ROUTING_SINK_LOCAL)));
    EXPECT_EQ(BlockFields(InsertBlock(kStereoPair)), std::make_tuple(0, 0, 1)) << "the new block is stored last";
}

// The insert uses FX input 2 and FX insert 2. Channel 58, fed by FX return index 10, loses its
// source, while channel 57 with index 9 keeps its own: the unit in use as an insert gives up its
// return channel and the neighbouring unit is left alone.
TEST_F(InsertRecipientTest, AnFXUnitInsertUnassignsTheReturnChannelOfThatUnit)
{
    Source(58) = Route(10, ROUTING_FX_RETURN_L);
    Source(57) = Route(9, ROUTING_FX_RETURN_L);
    Send(InsertRouting(4, Route(2, ROUTING_FX_INPUT_L), Route(0, 0), Route(2, ROUTING_FX_INSERT_L)));
    EXPECT_EQ(Fields(Source(58)), Fields(Route(0, 0)));
    EXPECT_EQ(Fields(Source(57)), Fields(Route(9, ROUTING_FX_RETURN_L)));
    EXPECT_EQ(Fields(FXInput(2)), Fields(Route(4, ROUTING_INSERT_SEND_L)));
    EXPECT_EQ(Fields(InsertReturn(4)), Fields(Route(2, ROUTING_FX_INSERT_L)));
    EXPECT_TRUE(cInsertRecipient::ChannelInsertAssigned(4));
}

// Zline 44 feeds channel 4 and then becomes the return of its insert. The source is cleared, so
// the same socket does not feed the channel in both places.
TEST_F(InsertRecipientTest, AReturnFromTheChannelsOwnSourceTakesItOffTheChannelSource)
{
    Source(4) = Route(44, ROUTING_SRC_ZLINE);
    Send(InsertRouting(4, Route(12, ROUTING_SINK_LOCAL), Route(0, 0), Route(44, ROUTING_SRC_ZLINE)));
    EXPECT_EQ(Fields(Source(4)), Fields(Route(0, 0)));
    EXPECT_EQ(Fields(InsertReturn(4)), Fields(Route(44, ROUTING_SRC_ZLINE)));
}

// Two conditions decide. A setting with a source object was made locally and is dropped, whether
// the system answers for the console or not. One from the console is stored and told, but with the
// local responder off it makes no route or preamp messages, and socket 20 keeps its empty feed in
// the router's table.
TEST_F(InsertRecipientTest, SettingsAreAppliedWithoutRouteMessagesOnlineAndDroppedWhenMadeLocally)
{
    struct Case {
        const char* name;
        bool localResponder;
        bool madeLocally;
        bool stored;
        bool announced;
    };
    const Case cases[] = {
        {"from the console, online", false, false, true, true},
        {"made locally", true, true, false, false},
        {"made locally, online", false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mSystem->SetLocalResponder(c.localResponder);
        const auto before = Snapshot(*mData);
        MessageLog log, watcher;
        WatchRouterAndPreamps(log);
        mInsert->AddToInformList(&watcher, PARAM_INSERT_ROUTING, 6);
        RecordingObject driver;

        Send(InsertRouting(6, Route(20, ROUTING_SINK_LOCAL), Route(0, 0), Route(45, ROUTING_SRC_ZLINE)),
             c.madeLocally ? &driver : nullptr);

        Unwatch(log);
        mInsert->RemoveFromInformList(&watcher, PARAM_INSERT_ROUTING, 6);
        EXPECT_TRUE(log.mSeen.empty()) << "the console makes the routes itself";
        EXPECT_EQ(watcher.mSeen.size(), c.announced ? 1u : 0u);
        if (c.stored) {
            EXPECT_EQ(Fields(SendL(6)), Fields(Route(20, ROUTING_SINK_LOCAL)));
            EXPECT_EQ(BlockFields(InsertBlock(6)), std::make_tuple(0, 0, 1));
            EXPECT_EQ(Fields(mData->mRoutingTables.mLocal[20]), Fields(Route(0, 0))) << "the console routes it";
            // Send L and the block are put back by hand before the snapshots are compared, so a
            // change the setting made to anything else in the snapshot would still show.
            SendL(6) = Route(0, 0);
            InsertBlock(6).mFirst = 7;
            InsertBlock(6).mIn = false;
            InsertBlock(6).mValue = 2;
        }
        EXPECT_EQ(Snapshot(*mData), before);
    }
}

// The flag starts false from SetUp. The first setting turns it on and is told as parameter 12 with
// value 1 in byte 5. The second changes the last block byte from 2 to 0 but not the flag, so it
// must tell nothing, although the block is stored.
TEST_F(InsertRecipientTest, ANewInFlagIsToldAsParameterTwelve)
{
    MessageLog watcher;
    mInsert->AddToInformList(&watcher, PARAM_INSERT_IN, 6);
    Send(InsertRouting(6, Route(0, 0), Route(0, 0), Route(0, 0), {0, 1, 2}));
    Send(InsertRouting(6, Route(0, 0), Route(0, 0), Route(0, 0), {0, 1, 0}));
    mInsert->RemoveFromInformList(&watcher, PARAM_INSERT_IN, 6);
    const std::vector<std::vector<int>> expected = {{DEST_INSERT, PARAM_INSERT_IN, 6, 0, 1, 0}};
    EXPECT_EQ(watcher.mSeen, expected) << "told once: the second setting keeps the flag";
    EXPECT_EQ(BlockFields(InsertBlock(6)), std::make_tuple(0, 1, 0));
    EXPECT_EQ(mInsert->GetNVValueForParam(6, 0, PARAM_INSERT_IN, nullptr), 1u);
}

TEST_F(InsertRecipientTest, TheRoutersNoticeClearsOnlyAReplacedInsertSend)
{
    struct Case {
        const char* name;
        UBYTE channel;
        UBYTE oldType;
        bool sendLCleared;
        bool sendRCleared;
        bool announced;
    };
    // The old type picks the leg: insert send L clears the left send and R the right one, and the
    // other leg keeps its route. Either one resets the whole block. Other old types, and a channel
    // without an insert, change nothing and are not told.
    const Case cases[] = {
        {"send L of an input", 4, ROUTING_INSERT_SEND_L, true, false, true},
        {"send R of an input", 4, ROUTING_INSERT_SEND_R, false, true, true},
        {"a mix send, not an insert", 4, ROUTING_MIX_SEND_1_L, false, false, false},
        {"a socket source", 4, ROUTING_SRC_ZLINE, false, false, false},
        {"an FX return has no insert", kFXReturn0, ROUTING_INSERT_SEND_L, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendL(c.channel) = Route(30, ROUTING_SINK_LOCAL);
        SendR(c.channel) = Route(31, ROUTING_SINK_LOCAL);
        // Sends and block are preset for each case because the first two cases clear parts of the
        // same channel 4.
        InsertBlock(c.channel) = {7, false, 2};
        MessageLog watcher;
        mInsert->AddToInformList(&watcher, PARAM_INSERT_ROUTE_REPLACED, c.channel);
        // Bytes 3 and 4 name the source that was replaced, here a channel and its send type, and
        // bytes 5 and 6 the sink it used to feed, local socket 30.
        const UBYTE bytes[7] = {DEST_ROUTER, DEST_INSERT, PARAM_INSERT_ROUTE_REPLACED, c.channel,
                                c.oldType,   30,          ROUTING_SINK_LOCAL};
        cCMNetMessage notice(bytes, 7, MV_MT_PARAM);
        mSystem->DeliverToDestination(notice);
        mInsert->RemoveFromInformList(&watcher, PARAM_INSERT_ROUTE_REPLACED, c.channel);

        EXPECT_EQ(SendL(c.channel).mType, c.sendLCleared ? 0 : ROUTING_SINK_LOCAL);
        EXPECT_EQ(SendR(c.channel).mType, c.sendRCleared ? 0 : ROUTING_SINK_LOCAL);
        EXPECT_EQ(BlockFields(InsertBlock(c.channel)),
                  c.announced ? std::make_tuple(0, 1, 0) : std::make_tuple(7, 0, 2));
        EXPECT_EQ(watcher.mSeen.size(), c.announced ? 1u : 0u);
    }
}

// The test before builds the router's notice by hand; here the router has to make it. Zline 46
// takes local socket 5 from channel 4's send, and the send and block must be cleared although no
// message went to the insert recipient from the test itself.
TEST_F(InsertRecipientTest, ARouteThatReplacesAnInsertSendReachesTheInsertThroughTheRouter)
{
    Send(InsertRouting(4, Route(5, ROUTING_SINK_LOCAL), Route(0, 0), Route(40, ROUTING_SRC_ZLINE)));
    ASSERT_EQ(Fields(SendL(4)), Fields(Route(5, ROUTING_SINK_LOCAL)));
    SendRoute(46, ROUTING_SRC_ZLINE, 5, ROUTING_SINK_LOCAL);
    EXPECT_EQ(Fields(mData->mRoutingTables.mLocal[5]), Fields(Route(46, ROUTING_SRC_ZLINE)));
    EXPECT_EQ(Fields(SendL(4)), Fields(Route(0, 0)));
    EXPECT_EQ(BlockFields(InsertBlock(4)), std::make_tuple(0, 1, 0));
}

// The repair answers two questions. A send is kept if the router's table says its sink is fed by
// this channel's own send. The block is kept if the insert is whole as well: a return is there, FX
// send and FX return go together, and a linked channel has both sends.
TEST_F(InsertRecipientTest, RecallRepairKeepsWholeInsertsAndResetsTheRest)
{
    struct Case {
        const char* name;
        UBYTE channel;
        sNVRouting sendL, sendR, ret;
        sNVRouting sinkFeedL, sinkFeedR; // what feeds send L's and send R's sinks
        bool sendLKept;
        bool blockKept;
    };
    // Route(5, 26) names local socket 5, whose feed the loop puts in mLocal[5], and Route(3, 43)
    // names FX input 3, fed through FXInput(3). With socket 5 fed by Route(4, 5), channel 4's own
    // send L, the send stays; with Route(7, 5) it belongs to channel 7 and is cleared. Without a
    // return the send stays but the block becomes (0, 1, 0).
    const Case cases[] = {
        {"socket insert fed by itself", 4, Route(5, 26), Route(0, 0), Route(40, 2), Route(4, 5), Route(0, 0), true,
         true},
        {"send sink fed by another channel", 4, Route(5, 26), Route(0, 0), Route(40, 2), Route(7, 5), Route(0, 0),
         false, false},
        {"send sink fed by a socket", 4, Route(5, 26), Route(0, 0), Route(40, 2), Route(40, 2), Route(0, 0), false,
         false},
        {"no return", 4, Route(5, 26), Route(0, 0), Route(0, 0), Route(4, 5), Route(0, 0), true, false},
        {"send to a sink without storage", 4, Route(5, 38), Route(0, 0), Route(40, 2), Route(0, 0), Route(0, 0), false,
         false},
        {"FX insert intact", 4, Route(3, 43), Route(0, 0), Route(3, 24), Route(4, 5), Route(0, 0), true, true},
        {"FX return without the FX send", 4, Route(5, 26), Route(0, 0), Route(3, 24), Route(4, 5), Route(0, 0), true,
         false},
        {"stereo insert whole", kStereoPair, Route(5, 26), Route(6, 26), Route(40, 2), Route(kStereoPair, 5),
         Route(kStereoPair, 6), true, true},
        {"stereo insert without send R", kStereoPair, Route(5, 26), Route(0, 0), Route(40, 2), Route(kStereoPair, 5),
         Route(0, 0), true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SendL(c.channel) = c.sendL;
        SendR(c.channel) = c.sendR;
        InsertReturn(c.channel) = c.ret;
        InsertBlock(c.channel) = {7, false, 2};
        mData->mRoutingTables.mLocal[5] = c.sinkFeedL;
        mData->mRoutingTables.mLocal[6] = c.sinkFeedR;
        // The left feed is put in the FX table too, so an FX send finds its feed there while a
        // socket send finds it in mLocal.
        FXInput(3) = c.sinkFeedL;

        const UBYTE bytes[7] = {0, 0, 1, 2, 0, 0, 0}; // kind 1 of a scene recall
        cCMNetMessage notice(bytes, 7, MV_MT_UDP_PORT);
        mInsert->NVUpdated(notice);

        EXPECT_EQ(Fields(SendL(c.channel)), c.sendLKept ? Fields(c.sendL) : Fields(Route(0, 0)));
        EXPECT_EQ(BlockFields(InsertBlock(c.channel)),
                  c.blockKept ? std::make_tuple(7, 0, 2) : std::make_tuple(0, 1, 0));
        // Clears this channel's routes so that they do not carry over when the next case uses
        // another channel.
        SendL(c.channel) = SendR(c.channel) = InsertReturn(c.channel) = Route(0, 0);
    }
}

TEST_F(InsertRecipientTest, InsertStateTests)
{
    // send, return -> broken, bypass possible
    const std::tuple<UBYTE, UBYTE, bool, bool> single[] = {
        {43, 0, true, false}, {43, 24, false, true}, {26, 24, true, false}, {0, 24, true, false}, {26, 2, false, true},
        {0, 2, true, false},  {43, 2, true, false},  {26, 0, true, false},  {0, 0, false, false},
    };
    for (auto [send, ret, broken, bypass] : single) {
        EXPECT_EQ(cInsertRecipient::InsertIsBroken(send, ret), broken) << int(send) << "," << int(ret);
        EXPECT_EQ(cInsertRecipient::InsertBypassEnabled(send, ret), bypass) << int(send) << "," << int(ret);
    }
    // send L, send R, return -> broken, bypass possible
    const std::tuple<UBYTE, UBYTE, UBYTE, bool, bool> dual[] = {
        {43, 44, 24, false, true}, {26, 26, 24, true, false}, {43, 0, 0, true, false},  {26, 26, 2, false, true},
        {26, 0, 2, true, false},   {0, 26, 2, true, false},   {26, 44, 2, true, true},  {43, 44, 2, true, false},
        {0, 26, 0, true, false},   {0, 0, 0, false, false},   {26, 26, 0, true, false}, {43, 0, 24, false, true},
    };
    for (auto [sendL, sendR, ret, broken, bypass] : dual) {
        EXPECT_EQ(cInsertRecipient::InsertIsBrokenDual(sendL, sendR, ret), broken)
            << int(sendL) << "," << int(sendR) << "," << int(ret);
        EXPECT_EQ(cInsertRecipient::InsertBypassEnabledDual(sendL, sendR, ret), bypass)
            << int(sendL) << "," << int(sendR) << "," << int(ret);
    }
}

TEST_F(InsertRecipientTest, ChannelInsertAssignedReadsTheLiveRecord)
{
    struct Case {
        const char* name;
        UBYTE channel;
        sNVRouting sendL, sendR, ret;
        bool assigned;
    };
    const Case cases[] = {
        {"mono, send and return", 4, Route(5, 26), Route(0, 0), Route(40, 2), true},
        {"mono, no return", 4, Route(5, 26), Route(0, 0), Route(0, 0), false},
        {"stereo without send R", kStereoPair, Route(5, 26), Route(0, 0), Route(40, 2), false},
        {"stereo, all three", kStereoPair, Route(5, 26), Route(6, 26), Route(40, 2), true},
        {"FX send to a socket return", 4, Route(3, 43), Route(0, 0), Route(40, 2), false},
        {"no insert on an FX return", kFXReturn0, Route(5, 26), Route(0, 0), Route(40, 2), false},
        {"no record", 122, Route(5, 26), Route(0, 0), Route(40, 2), false},
    };
    for (const Case& c : cases) {
        // Channel 122 has no record, so writing its routes would run past the array. The function
        // is still asked about it and must answer false.
        if (c.channel < NVImage::kNumChannels) {
            SendL(c.channel) = c.sendL;
            SendR(c.channel) = c.sendR;
            InsertReturn(c.channel) = c.ret;
        }
        EXPECT_EQ(cInsertRecipient::ChannelInsertAssigned(c.channel), c.assigned) << c.name;
    }
}

// Two kinds of refusal are kept apart. A setting that is one byte short is logged and stores
// nothing, yet is still told to its listeners. An unknown parameter or a channel without a record
// is logged and not told. In none of the cases may a route or preamp message go out.
TEST_F(InsertRecipientTest, ShortSettingsAndUnknownParametersChangeNothing)
{
    struct Case {
        const char* name;
        cCMNetMessage message;
        const char* log;
        bool announced;
    };
    const UBYTE unknown[7] = {0, DEST_INSERT, 15, 6, 0, 1, 0};
    const UBYTE farChannel[7] = {0, DEST_INSERT, PARAM_INSERT_IN, 122, 0, 1, 0};
    const Case cases[] = {
        {"21-byte setting",
         InsertRouting(6, Route(20, ROUTING_SINK_LOCAL), Route(0, 0), Route(45, ROUTING_SRC_ZLINE), {0, 0, 1}, 21),
         "cInsertRecipient::EntrypointMessage PARAM_INSERT_ROUTING too short:21 bytes, expected 22", true},
        {"unknown parameter", cCMNetMessage(unknown, 7, MV_MT_PARAM), "EntrypointMessage unhandled param:15", false},
        {"in flag of a channel without a record", cCMNetMessage(farChannel, 7, MV_MT_PARAM),
         "cInsertRecipient::SetNVValueForParam Channel out of range:122", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Snapshot(*mData);
        MessageLog routes, watcher;
        WatchRouterAndPreamps(routes);
        const UBYTE param = c.message.At(2);
        const UBYTE channel = c.message.At(3);
        // Parameters past the recipient's count have no list to join, so the watcher stays empty
        // for them.
        if (param < cInsertRecipient::kParams)
            mInsert->AddToInformList(&watcher, param, channel);
        LogCapture log;
        Send(c.message);
        Unwatch(routes);
        if (param < cInsertRecipient::kParams)
            mInsert->RemoveFromInformList(&watcher, param, channel);
        EXPECT_EQ(Snapshot(*mData), before);
        EXPECT_TRUE(routes.mSeen.empty());
        EXPECT_EQ(log.Texts(), QStringList{c.log});
        EXPECT_EQ(watcher.mSeen.size(), c.announced ? 1u : 0u);
    }
    LogCapture log;
    EXPECT_EQ(mInsert->GetNVValueForParam(122, 0, PARAM_INSERT_IN, nullptr), 0u);
    // A setting of three routes and a block does not fit in one value, so reading parameter 13
    // gives 0 and a log line.
    EXPECT_EQ(mInsert->GetNVValueForParam(6, 0, PARAM_INSERT_ROUTING, nullptr), 0u);
    EXPECT_EQ(log.Texts(), (QStringList{"cInsertRecipient::GetNVValueForParam Channel out of range:122",
                                        "cInsertRecipient::GetNVValueForParam Unhandled Param:13"}));
}

TEST_F(InsertRecipientTest, RouteChangeCarriesAndPrintsTheLowBytes)
{
    // Both indexes are wider than the byte they travel in. 0x0105 becomes 5, and 300, which is
    // 0x12C, becomes 0x2C or 44. The text is made from the same low bytes, so it matches the
    // message and not the fields.
    const sRouteChange change{0x0105, 2, 300, 26};
    cCMNetMessage message(7, MV_MT_PARAM);
    change.WriteTo(message);
    EXPECT_EQ((std::vector<int>{message.At(3), message.At(4), message.At(5), message.At(6)}),
              (std::vector<int>{5, 2, 44, 26}));
    char text[sRouteChange::kTextSize];
    change.Print(text);
    EXPECT_STREQ(text, "S{5,2} D{44,26}");
}

TEST_F(InsertRecipientTest, DefaultsSurviveTheRecallRepair)
{
    // The sends are emptied first, because the repair clears a send whose sink is not fed by its
    // channel, and that change would hide what this test is about: the default block (0, 1, 0) is
    // also what the repair writes, so a recall leaves it as it is.
    for (sNVChannel& channel : mData->mChannels)
        for (unsigned route : {1u, 4u, 5u})
            channel.mSourceRoutes[route] = Route(0, 0);
    mInsert->ResetToDefaults();
    for (const sNVChannel& channel : mData->mChannels)
        EXPECT_EQ(BlockFields(channel.mInsert), std::make_tuple(0, 1, 0));
    const auto before = Snapshot(*mData);
    const UBYTE bytes[7] = {0, 0, 1, 1, 0, 0, 0};
    cCMNetMessage notice(bytes, 7, MV_MT_UDP_PORT);
    mInsert->NVUpdated(notice);
    EXPECT_EQ(Snapshot(*mData), before);
}
