// The router in slot 11 of the real system: which source may feed which sink, what a route message
// writes and announces, the insert notice, port PQ hosting, output polarity, and the recall clean-up.
#include "CMNetConnectionBase.h"
#include "LogCapture.h"
#include "RecordSnapshot.h"
#include "RoutingFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

using namespace RoutingTest;

namespace {

using Where = sNVRouting* (*)(sNVData&);

// The accessors from here on are templates rather than lambdas or member pointers so that each
// instance is an ordinary function whose address fits in a Where. A case table can then name a
// route before any record exists and resolve it later against the live one. Which follows the
// fixture's order: 0 source, 1 insert return, 2 gate side chain, 3 compressor side chain, so Ch<2,
// 1> is the insert return of channel 2. Neither number is range checked, so a case must stay
// within the arrays.
template <unsigned Channel, unsigned Which> sNVRouting* Ch(sNVData& d)
{
    return &d.mChannels[Channel].mSourceRoutes[Which];
}
template <unsigned S> sNVRouting* Local(sNVData& d)
{
    return &d.mRoutingTables.mLocal[S];
}
template <unsigned S> sNVRouting* PQ(sNVData& d)
{
    return &d.mRoutingTables.mPQ[S];
}
template <unsigned S> sNVRouting* Zline(sNVData& d)
{
    return &d.mRoutingTables.mZline[S];
}
template <unsigned S> sNVRouting* USB(sNVData& d)
{
    return &d.mRoutingTables.mUSB[S];
}
template <unsigned S> sNVRouting* IOPort(sNVData& d)
{
    return &d.mRoutingTables.mIOPort[S];
}
// N is a position in mMixerRoutes, not a sink type. In the GetRoute cases sink 40 yields entry 2
// and sink 42 yields entry 4, so the position is the sink type less 38. Sink 38 itself yields no
// route there, although the recall clean-up does check entry 0.
template <unsigned N> sNVRouting* Single(sNVData& d)
{
    return &d.mMixerRoutes[N];
}
template <unsigned U> sNVRouting* FXIn(sNVData& d)
{
    return &d.mRoutingTables.mFXUnits[U].mInput;
}
template <unsigned U> sNVRouting* FXSC(sNVData& d)
{
    return &d.mRoutingTables.mFXUnits[U].mSideChain;
}

// Stands in slot 16 for the insert destination: keeps what it is told and what the route held then.
class InsertSnoop : public cCMNetRecipient
{
public:
    // The watched pointer refers into the live record and is only borrowed, so the record must
    // outlive every message this recipient may still receive.
    InsertSnoop(cNVData* record, const sNVRouting* watched) : cCMNetRecipient(record, 15, 256), mWatched(watched) {}
    // Three parallel lists grow together, one entry per message, so index 0 in each describes the
    // same call. The message is stored as a copy because the sender's object may be a local that
    // is gone by the time the test looks at it.
    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override
    {
        mMessages.push_back(message);
        mSources.push_back(source);
        // The route's fields are read during the call, not afterwards. That is what lets a test
        // tell a notice sent before the write from one sent after it, since the record alone shows
        // just the final state.
        mRouteSeen.push_back(Fields(*mWatched));
    }
    std::vector<cCMNetMessage> mMessages;
    std::vector<cCMNetObject*> mSources;
    std::vector<std::tuple<int, int, int>> mRouteSeen;

private:
    const sNVRouting* mWatched;
};

// Offered every locally made message, as the offline responder is.
struct InsertProbe : iEntryPointInterface {
    void EntrypointMessage(cCMNetMessage& message, cCMNetObject*) override { mSeen.push_back(message); }
    std::vector<cCMNetMessage> mSeen;
};

} // namespace

// Adds nothing to the fixture except the suite name. GoogleTest builds a new fixture object for
// every test, so hosting flags, stored routes and the layout start afresh each time, while the
// cases looping inside one test share them and have to tidy up after themselves.
class RoutingRecipientTest : public RoutingFixture
{
};

// Exercises the source check alone, with no sink involved. Socket answers follow the payload
// flags: Zline 7 fails because ZlineFlags(7) is 0, while 8 passes with kValid. Tap answers follow
// the channel layout: channel 3 has kind NONE because it is linked to 2, so it has no tap of its
// own, and a right tap needs a stereo channel. An index can also be irrelevant, as the accepted
// 999 for type 0 and 200 for type 18 show.
TEST_F(RoutingRecipientTest, SourceValidityByTypeAndIndex)
{
    struct Case {
        UBYTE type;
        unsigned index;
        bool valid;
    };
    const Case cases[] = {
        // clang-format off
        // Unassigned; local (the desk's inputs, the count stops at 59), Zline and I/O port (the ports'
        // maps), USB.
        {0, 999, true}, {1, 3, true}, {1, 59, false}, {2, 8, true}, {2, 7, false}, {2, 128, false},
        {3, 0, true}, {3, 48, false}, {4, 8, true}, {4, 31, false},
        // Left taps of inputs and mixes; not of the second channel of a pair, FX returns, FX sends, PAFL.
        {5, 0, true}, {9, 72, true}, {15, 2, true}, {5, 3, false}, {5, kFXReturn0, false}, {15, 107, false},
        {15, 106, false},
        // Right taps of stereo channels only.
        {6, 0, false}, {6, 2, true}, {16, kStereoGroup, true}, {16, kMonoGroup, false},
        // PAFL, signal generator, talkback, mixes; FX unit outputs of units 0 to 11.
        {17, 0, true}, {18, 200, true}, {19, 0, true}, {20, 0, true}, {21, 255, true}, {22, 11, true},
        {22, 12, false}, {25, 11, true}, {25, 12, false},
        // Sinks and the tap pair are never sources.
        {26, 0, false}, {32, 0, false}, {45, 0, false}, {46, 0, false}, {50, 0, false},
        // clang-format on
    };
    for (const Case& c : cases)
        EXPECT_EQ(mRouter->IsRoutingSourceValid(c.type, c.index), c.valid) << int(c.type) << "/" << c.index;
}

// GetRoute gives two separate results: whether the source may feed the sink, and where that sink's
// route is stored. A refused source on a sink that exists still yields the route pointer, while a
// sink without storage yields null together with false. A caller must therefore test the returned
// answer, because a non-null route does not mean that the change is allowed.
TEST_F(RoutingRecipientTest, GetRouteAnswersAndYieldsTheRouteOfEachSink)
{
    // Each row sets up the port hosting and signal generator state, makes one query and lists
    // everything that may come out of it. A null route or partner means that no pointer is
    // expected, and a null log means that nothing at all may be logged.
    struct Case {
        const char* name;
        UBYTE sinkType, sinkIndex, sourceType, sourceIndex;
        bool zlinePQ, ioPQ, sigGen;
        bool answer;
        Where route;
        Where partner;
        const char* log;
    };
    // Log texts are compared in full, so wording and trailing characters count. The recall
    // clean-up reports the same kind of mismatch in a different sentence that also names the
    // offending unit and ends in line breaks, so the two strings cannot be shared.
    const char* const kFXReturnLog =
        "FX Return 0 has invalid assignment. FX Returns are locked to their respective FX Units";
    // The 1 agrees with the mNumber of layout entry 108, whose bus is 17, and the 0 is the FX unit
    // being fed. The requested source index, 17, does not appear in the text.
    const char* const kFXSendLog =
        "FX Send 1 and FX Unit 0 are invalid assignments. FX Sends are locked to their respective FX Units";
    // The PQ sinks run from 20 to 60, and their checking moves with hosting. With Zline as host,
    // PQ 60 refuses absent socket 7 while Zline 30 accepts it, because that socket now carries PQ;
    // Zline 19 lies outside the shared range and is still checked. For a stereo channel source the
    // socket must be even and one present leg is enough: 20 is absent but 21 is present, so 20
    // passes, whereas 21 fails for being odd. An insert return has no such parity rule here, so 9
    // passes on the strength of 10.
    const Case cases[] = {
        {"local socket, valid source", 26, 3, 2, 8, false, false, false, true, Local<3>, nullptr, nullptr},
        {"local socket, absent source", 26, 3, 2, 7, false, false, false, false, Local<3>, nullptr, nullptr},
        {"local socket, absent I/O port source", 26, 3, 4, 31, false, false, false, false, Local<3>, nullptr, nullptr},
        {"local socket 44", 26, 44, 2, 8, false, false, false, false, nullptr, nullptr, nullptr},
        {"PQ socket 19", 27, 19, 2, 8, false, false, false, false, nullptr, nullptr, nullptr},
        {"PQ socket 61", 27, 61, 2, 8, false, false, false, false, nullptr, nullptr, nullptr},
        {"PQ unchecked while no port hosts it", 27, 20, 2, 7, false, false, false, true, PQ<20>, nullptr, nullptr},
        {"PQ checked while Zline hosts it", 27, 60, 2, 7, true, false, false, false, PQ<60>, nullptr, nullptr},
        {"PQ checked while I/O port hosts it", 27, 60, 2, 7, false, true, false, false, PQ<60>, nullptr, nullptr},
        {"Zline 30 unchecked while Zline hosts PQ", 28, 30, 2, 7, true, false, false, true, Zline<30>, nullptr,
         nullptr},
        {"Zline 19 checked while Zline hosts PQ", 28, 19, 2, 7, true, false, false, false, Zline<19>, nullptr, nullptr},
        {"Zline 30 checked otherwise", 28, 30, 2, 7, false, false, false, false, Zline<30>, nullptr, nullptr},
        {"Zline 30 checked while I/O port hosts PQ", 28, 30, 2, 7, false, true, false, false, Zline<30>, nullptr,
         nullptr},
        {"Zline 127", 28, 127, 0, 0, false, false, false, true, Zline<127>, nullptr, nullptr},
        {"Zline 128", 28, 128, 0, 0, false, false, false, false, nullptr, nullptr, nullptr},
        {"USB 47", 29, 47, 19, 0, false, false, false, true, USB<47>, nullptr, nullptr},
        {"USB 48", 29, 48, 19, 0, false, false, false, false, nullptr, nullptr, nullptr},
        {"I/O port 60 unchecked while it hosts PQ", 30, 60, 2, 7, false, true, false, true, IOPort<60>, nullptr,
         nullptr},
        {"I/O port 61 checked while it hosts PQ", 30, 61, 2, 7, false, true, false, false, IOPort<61>, nullptr,
         nullptr},
        {"I/O port 128", 30, 128, 0, 0, false, false, false, false, nullptr, nullptr, nullptr},
        // Channel source.
        {"mono input, valid socket", 32, 0, 2, 8, false, false, false, true, Ch<0, 0>, nullptr, nullptr},
        {"mono input, absent socket", 32, 0, 2, 7, false, false, false, false, Ch<0, 0>, nullptr, nullptr},
        {"stereo input, both legs", 32, 2, 2, 4, false, false, false, true, Ch<2, 0>, Ch<3, 0>, nullptr},
        {"stereo input, only the second leg valid", 32, 2, 2, 20, false, false, false, true, Ch<2, 0>, Ch<3, 0>,
         nullptr},
        {"stereo input, odd socket", 32, 2, 2, 21, false, false, false, false, Ch<2, 0>, Ch<3, 0>, nullptr},
        {"stereo input, odd stereo socket", 32, 2, 2, 11, false, false, false, false, Ch<2, 0>, Ch<3, 0>, nullptr},
        {"second channel of a pair", 32, 3, 2, 8, false, false, false, false, nullptr, nullptr, nullptr},
        {"FX return from its own unit", 32, kFXReturn0, 22, 0, false, false, false, true, Ch<kFXReturn0, 0>, nullptr,
         nullptr},
        {"FX return from another unit", 32, kFXReturn0, 22, 3, false, false, false, false, Ch<kFXReturn0, 0>, nullptr,
         kFXReturnLog},
        {"FX return from an input direct", 32, kFXReturn0, 15, 0, false, false, false, true, Ch<kFXReturn0, 0>, nullptr,
         nullptr},
        {"mono group, absent socket", 32, kMonoGroup, 2, 7, false, false, false, false, Ch<kMonoGroup, 0>, nullptr,
         nullptr},
        {"mono group, absent socket, signal generator in", 32, kMonoGroup, 2, 7, false, false, true, true,
         Ch<kMonoGroup, 0>, nullptr, nullptr},
        {"stereo group, odd socket", 32, kStereoGroup, 2, 5, false, false, false, false, Ch<kStereoGroup, 0>, nullptr,
         nullptr},
        {"stereo group, second leg valid", 32, kStereoGroup, 2, 20, false, false, false, true, Ch<kStereoGroup, 0>,
         nullptr, nullptr},
        {"stereo group, odd socket, signal generator in", 32, kStereoGroup, 2, 5, false, false, true, true,
         Ch<kStereoGroup, 0>, nullptr, nullptr},
        {"absent aux 94", 32, 94, 2, 8, false, false, false, false, nullptr, nullptr, nullptr},
        {"FX send 107", 32, 107, 2, 8, false, false, false, false, nullptr, nullptr, nullptr},
        // Insert return.
        {"insert return, FX unit 11", 33, 0, 24, 11, false, false, false, true, Ch<0, 1>, nullptr, nullptr},
        {"insert return, FX unit 12", 33, 0, 24, 12, false, false, false, false, Ch<0, 1>, nullptr, nullptr},
        {"insert return, a tap", 33, 0, 15, 0, false, false, false, false, Ch<0, 1>, nullptr,
         "Invalid routing source type 15 to insert return. \r\n"},
        {"insert return, mono, absent socket", 33, 0, 2, 9, false, false, false, false, Ch<0, 1>, nullptr, nullptr},
        {"insert return, stereo, next socket valid", 33, 2, 2, 9, false, false, false, true, Ch<2, 1>, nullptr,
         nullptr},
        {"insert return of a group", 33, kMonoGroup, 24, 0, false, false, false, true, Ch<kMonoGroup, 1>, nullptr,
         nullptr},
        {"insert return of an FX return", 33, kFXReturn0, 24, 0, false, false, false, false, nullptr, nullptr, nullptr},
        // Side chains.
        {"gate side chain, tap", 34, 0, 15, 0, false, false, false, true, Ch<0, 2>, nullptr, nullptr},
        {"gate side chain, tap of no channel", 34, 0, 15, 3, false, false, false, false, Ch<0, 2>, nullptr, nullptr},
        {"gate side chain, a socket is not checked", 34, 0, 2, 7, false, false, false, true, Ch<0, 2>, nullptr,
         nullptr},
        {"gate side chain of a group", 34, kMonoGroup, 15, 0, false, false, false, false, nullptr, nullptr, nullptr},
        {"compressor side chain of a group, socket", 36, kMonoGroup, 1, 3, false, false, false, true, Ch<kMonoGroup, 3>,
         nullptr, nullptr},
        {"compressor side chain of an FX return", 36, kFXReturn0, 15, 0, false, false, false, false, nullptr, nullptr,
         nullptr},
        // Single routes.
        {"single sink 40", 40, 0, 2, 8, false, false, false, true, Single<2>, nullptr, nullptr},
        {"single sink 42, absent source", 42, 9, 2, 7, false, false, false, false, Single<4>, nullptr, nullptr},
        {"single sink 38", 38, 0, 2, 8, false, false, false, false, nullptr, nullptr, nullptr},
        // FX units.
        {"FX input from its FX send", 43, 0, 21, kFXSend0Bus, false, false, false, true, FXIn<0>, nullptr, nullptr},
        {"FX input from another unit's FX send", 43, 0, 21, kFXSend1Bus, false, false, false, false, FXIn<0>, nullptr,
         kFXSendLog},
        {"FX input from a mix of no FX send", 43, 3, 21, 0, false, false, false, true, FXIn<3>, nullptr, nullptr},
        {"FX input from a socket", 43, 11, 1, 3, false, false, false, true, FXIn<11>, nullptr, nullptr},
        {"FX input from a tap of no channel", 43, 0, 15, 3, false, false, false, false, FXIn<0>, nullptr, nullptr},
        {"FX unit 12", 43, 12, 0, 0, false, false, false, false, nullptr, nullptr, nullptr},
        {"FX side chain, tap", 47, 11, 15, 0, false, false, false, true, FXSC<11>, nullptr, nullptr},
        {"FX side chain of unit 12", 47, 12, 15, 0, false, false, false, false, nullptr, nullptr, nullptr},
        // No storage.
        {"sink 31", 31, 0, 0, 0, false, false, false, false, nullptr, nullptr, nullptr},
        {"sink 48", 48, 0, 0, 0, false, false, false, false, nullptr, nullptr, nullptr},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The router remembers hosting from case to case, so both ports are set every time, even
        // to off. Port messages also make the router re-check stored routes, which may write to
        // the record, and therefore they come before the snapshot and before log capture begins.
        SetZlineHostsPQ(c.zlinePQ);
        SetPortB(c.ioPQ, PortConfigMsg::kPQCardType, c.ioPQ);
        // A mix whose signal generator is in does not have its external source checked, which is
        // why the same absent or odd socket is refused with this byte at 0 and accepted with it at
        // 1. Both groups are written in every case so that no earlier value lingers.
        mData->mChannels[kMonoGroup].mSigGenIn = c.sigGen;
        mData->mChannels[kStereoGroup].mSigGenIn = c.sigGen;
        const std::vector<UBYTE> before = Snapshot(*mData);
        LogCapture log;

        // Starting from null makes an untouched output and one explicitly cleared by GetRoute
        // compare the same; the cases require only that the caller ends up without a pointer.
        sNVRouting* route = nullptr;
        sNVRouting* partner = nullptr;
        // The arguments go index first and then type, for sink and source alike, whereas the case
        // rows list the type first. Swapping a pair would still compile, since all four are bytes.
        EXPECT_EQ(mRouter->GetRoute(c.sinkIndex, c.sinkType, c.sourceIndex, c.sourceType, &route, &partner), c.answer);

        // Addresses are compared, not contents: the router must hand out the entry inside the live
        // record, because a later write goes through that pointer. A partner is expected only for
        // a stereo input's channel source. The stereo group keeps a single route for both legs, so
        // its partner stays null.
        EXPECT_EQ(route, c.route ? c.route(*mData) : nullptr);
        EXPECT_EQ(partner, c.partner ? c.partner(*mData) : nullptr);
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{});
        EXPECT_EQ(Snapshot(*mData), before) << "a check writes nothing";
    }
}

// The second channel's route takes the next socket for a mono socket, the same one for a stereo socket.
TEST_F(RoutingRecipientTest, StereoInputRouteWritesBothChannels)
{
    struct Case {
        UBYTE sourceType, sourceIndex;
        sNVRouting second;
    };
    // Zline 4 carries only kValid, so the second leg moves on to 5. Zline 10 carries 0x10 | 0x40 =
    // 0x50, and the stereo bit makes both channels use number 10. Local sockets step like mono
    // ones, from 0 to 1.
    const Case cases[] = {{2, 4, Route(5, 2, 0x80)}, {2, 10, Route(10, 2, 0x80)}, {1, 0, Route(1, 1, 0x80)}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.sourceIndex));
        // The two channels are seeded with different flag bits, 0x40 and 0x80, and an index that
        // no case requests. The expected values then show that both indexes and types were
        // replaced, and that each channel kept its own flags instead of receiving a copy of the
        // other's.
        Source(2) = Route(99, 0, 0x40);
        Source(3) = Route(99, 0, 0x80);
        SendRoute(c.sourceIndex, c.sourceType, kStereoInput, ROUTING_CH_SOURCE);
        EXPECT_EQ(Fields(Source(2)), Fields(Route(c.sourceIndex, c.sourceType, 0x40)));
        EXPECT_EQ(Fields(Source(3)), Fields(c.second));
    }
}

// A stored odd socket does not lock a stereo channel: the requested source decides.
TEST_F(RoutingRecipientTest, StereoChannelHoldingAnOddSocketCanBeRepatched)
{
    // The input and the group are both tried because they store stereo differently: the input
    // writes a route for each of its two channels, the group a single one.
    for (UBYTE channel : {kStereoInput, kStereoGroup}) {
        SCOPED_TRACE(int(channel));
        // Written straight into the record, since a route message asking for odd socket 5 would be
        // refused and the starting state could not be reached that way.
        Source(channel) = Route(5, ROUTING_SRC_ZLINE);
        // Socket 9 is absent but 10 is present, and one present leg would satisfy an even request.
        // The refusal therefore comes from the odd number and not from the port map.
        SendRoute(9, ROUTING_SRC_ZLINE, channel, ROUTING_CH_SOURCE);
        EXPECT_EQ(Fields(Source(channel)), Fields(Route(5, ROUTING_SRC_ZLINE))) << "odd socket refused";
        SendRoute(8, ROUTING_SRC_ZLINE, channel, ROUTING_CH_SOURCE);
        EXPECT_EQ(Fields(Source(channel)), Fields(Route(8, ROUTING_SRC_ZLINE))) << "even socket accepted";
    }
    // The second leg of request 8 is 9, stored although that socket is absent, because leg 8 alone
    // justified the route. The value also outlasts the group's turn in the loop, so patching the
    // group did not touch the input pair.
    EXPECT_EQ(Fields(Source(kStereoInput + 1)), Fields(Route(9, ROUTING_SRC_ZLINE)));
}

// The insert destination needs the route that is about to disappear, so the router has to send the
// notice while the old value is still in the record. A refused request replaces nothing and sends
// no notice, and neither does an accepted one while connected.
TEST_F(RoutingRecipientTest, InsertIsToldOfTheReplacedRouteBeforeTheWriteAndOnlyOffline)
{
    struct Case {
        const char* name;
        bool localResponder;
        UBYTE sourceIndex; // 7 is an absent Zline socket: refused
        bool notice;
    };
    const Case cases[] = {
        {"offline, accepted", true, 8, true},
        {"connected, accepted", false, 8, false},
        {"offline, refused", true, 7, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sNVRouting& route = mData->mRoutingTables.mZline[3];
        // The old index exceeds one byte on purpose, to show what the notice does with it, and
        // flag 0x01 is there to show that an accepted change keeps the flags.
        route = Route(0x0105, ROUTING_SRC_IOPORT, 0x01);
        // A new recipient and a new responder are installed for every case, so their lists begin
        // empty and the counts below belong to one route message only.
        auto* snoop = new InsertSnoop(mSystem->GetNVData(), &route);
        mSystem->SetRecipient(DEST_INSERT, snoop);
        auto* responder = new InsertProbe;
        mSystem->SetMessageResponder(responder);
        mSystem->SetLocalResponder(c.localResponder);
        // Discards whatever setup or the previous case sent, so that the single message expected
        // below can only be this route change.
        mLink->mSent.clear();
        // The route message is given a real source object so that the null source expected on the
        // notice means something: the router speaks for itself and does not pass the driver on.
        RecordingObject driver;

        SendRoute(c.sourceIndex, ROUTING_SRC_ZLINE, 3, ROUTING_SINK_ZLINE, &driver);

        if (c.notice) {
            ASSERT_EQ(snoop->mMessages.size(), 1u);
            const cCMNetMessage& notice = snoop->mMessages[0];
            EXPECT_EQ(notice.mType, MV_MT_PARAM);
            ASSERT_EQ(notice.GetLength(), 7u);
            const std::vector<UBYTE> bytes(notice.GetData(), notice.GetData() + 7);
            // After the three leading bytes the payload has the same order as a route message:
            // source index, source type, sink index, sink type. The source half is the replaced
            // route. Its index 0x0105 has only one byte to travel in, so 0x05 arrives and the high
            // byte is dropped.
            EXPECT_EQ(bytes, (std::vector<UBYTE>{DEST_ROUTER, DEST_INSERT, 14, 0x05, ROUTING_SRC_IOPORT, 3,
                                                 ROUTING_SINK_ZLINE}));
            EXPECT_EQ(snoop->mSources[0], nullptr);
            EXPECT_EQ(snoop->mRouteSeen[0], Fields(Route(0x0105, ROUTING_SRC_IOPORT, 0x01))) << "told before the write";
        } else {
            EXPECT_TRUE(snoop->mMessages.empty());
        }
        const bool accepted = c.sourceIndex == 8;
        // Acceptance changes index and type only; flag 0x01 remains in both outcomes. A refusal
        // leaves even the high byte of the old index alone.
        EXPECT_EQ(Fields(route), accepted ? Fields(Route(8, ROUTING_SRC_ZLINE, 0x01))
                                          : Fields(Route(0x0105, ROUTING_SRC_IOPORT, 0x01)));
        // Only the route message itself goes to the console and the responder.
        ASSERT_EQ(mLink->mSent.size(), 1u);
        EXPECT_EQ(mLink->mSent[0].At(ParamMsg::kTargetDest), DEST_ROUTER);
        ASSERT_EQ(responder->mSeen.size(), 1u);
        EXPECT_EQ(responder->mSeen[0].At(ParamMsg::kTargetDest), DEST_ROUTER);
    }
}

// Storage and announcement are decided separately. A refused change is never stored, but while
// connected the watchers still hear of it. Offline, only an accepted change is announced.
TEST_F(RoutingRecipientTest, RefusedChangeWritesNothingAndIsAnnouncedOnlyWhileConnected)
{
    struct Case {
        const char* name;
        UBYTE sourceIndex, sourceType, sinkIndex, sinkType;
        bool accepted;
    };
    // Each refusal has a single cause. Sockets 5 and 6 are both present, for instance, so the
    // stereo input can only be refused because 5 is odd. The accepted row at the end guards
    // against a router that refuses everything.
    const Case cases[] = {
        {"PQ socket 19", 8, 2, 19, ROUTING_SINK_PQ, false},
        {"PQ socket 61", 8, 2, 61, ROUTING_SINK_PQ, false},
        {"local socket 44", 8, 2, 44, ROUTING_SINK_LOCAL, false},
        {"USB 48", 8, 2, 48, ROUTING_SINK_USB, false},
        {"absent source", 7, 2, 0, ROUTING_SINK_LOCAL, false},
        {"stereo input from an odd socket", 5, 2, kStereoInput, ROUTING_CH_SOURCE, false},
        {"FX return from another unit", 3, 22, kFXReturn0, ROUTING_CH_SOURCE, false},
        {"sink without storage", 0, 0, 0, 31, false},
        {"PQ socket 20", 8, 2, 20, ROUTING_SINK_PQ, true},
    };
    for (bool localResponder : {true, false}) {
        mSystem->SetLocalResponder(localResponder);
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.name << (localResponder ? " offline" : " connected"));
            const std::vector<UBYTE> before = Snapshot(*mData);
            RecordingObject watcher;
            mSystem->AddToInformList(&watcher, DEST_ROUTER, PARAM_ROUTER_ROUTE);

            SendRoute(c.sourceIndex, c.sourceType, c.sinkIndex, c.sinkType);

            // Works in both directions: a refused request must leave every byte alike, and an
            // accepted one must change at least one, so the target may not already hold the
            // requested route.
            EXPECT_EQ(Snapshot(*mData) == before, !c.accepted);
            EXPECT_EQ(watcher.mInformed, c.accepted || !localResponder ? 1 : 0);
            // The watcher is local to this pass and is registered by address, so it has to leave
            // the list before it goes out of scope.
            mSystem->RemoveFromInformList(&watcher, DEST_ROUTER, PARAM_ROUTER_ROUTE);
            // PQ socket 20 is the only sink written here. Without this reset the connected pass
            // would store the same route over itself, the snapshots would match, and the accepted
            // case would fail its comparison.
            std::memset(&mData->mRoutingTables.mPQ, 0, sizeof mData->mRoutingTables.mPQ);
        }
    }
}

// Polarity is a property of the output socket, not of the source feeding it, so it lives in bit 0
// of that route's flags and can be changed without touching the patch.
TEST_F(RoutingRecipientTest, OutputInvertSetsBitZeroOfOneSocketRoute)
{
    struct Case {
        UBYTE sinkType;
        UBYTE socket;
        Where route; // null: nothing is written
    };
    // The bounds are those of the tables: local outputs end at 43, Zline and I/O port outputs at
    // 127. PQ, USB and channel sinks accept no polarity at all, even at an index that exists.
    const Case cases[] = {
        {26, 0, Local<0>},     {26, 43, Local<43>}, {26, 44, nullptr},      {28, 0, Zline<0>},
        {28, 127, Zline<127>}, {28, 128, nullptr},  {30, 127, IOPort<127>}, {30, 128, nullptr},
        {27, 30, nullptr},     {29, 0, nullptr},    {32, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.sinkType) << "/" << int(c.socket));
        sNVRouting* route = c.route ? c.route(*mData) : nullptr;
        // Bit 7 is set beforehand so that the checks notice a router that overwrites the whole
        // flag byte instead of changing one bit.
        if (route)
            *route = Route(7, 2, 0x80);
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_ROUTER, PARAM_ROUTER_OUTPUT_INVERT, c.socket);

        // Only bit 0 of the value counts. The first message turns 0x80 into 0x81; the second,
        // 0xFE, is non-zero but has bit 0 clear, so the flags return to 0x80. The order matters,
        // as clearing first would prove nothing.
        for (UBYTE value : {UBYTE(0x01), UBYTE(0xFE)}) {
            const std::vector<UBYTE> before = Snapshot(*mData);
            cCMNetMessage message = ParamMessage(DEST_ROUTER, PARAM_ROUTER_OUTPUT_INVERT, c.socket, c.sinkType, value);
            mSystem->SendLocalMessage(message, nullptr);
            const int bit = value & 1;
            if (route) {
                EXPECT_EQ(Fields(*route), Fields(Route(7, 2, UBYTE(0x80 | bit))));
                EXPECT_EQ(mRouter->GetNVValueForParam(c.socket, c.sinkType, PARAM_ROUTER_OUTPUT_INVERT, nullptr),
                          ULONG(bit));
            } else {
                EXPECT_EQ(Snapshot(*mData), before);
                EXPECT_EQ(mRouter->GetNVValueForParam(c.socket, c.sinkType, PARAM_ROUTER_OUTPUT_INVERT, nullptr), 0u);
            }
        }
        EXPECT_EQ(watcher.mInformed, 2) << "informed on the socket's channel whether written or not";
        mSystem->RemoveFromInformList(&watcher, DEST_ROUTER, PARAM_ROUTER_OUTPUT_INVERT, c.socket);
        if (route)
            *route = Route(0, 0);
    }
}

// While a port hosts PQ, its sockets 20 to 60 carry PQ routes, and those PQ entries are checked in
// place of the port's own entries. Each port message updates the hosting state and then re-checks
// under the new rule, clearing routes whose source is absent.
TEST_F(RoutingRecipientTest, PortMessagesSetPQHostingAndRecheckThatPortsRoutes)
{
    struct Case {
        const char* name;
        bool zline; // else the I/O port
        bool present;
        UBYTE cardType;
        bool pq;
        bool hosts;
    };
    // Zline hosting depends on the PQ flag alone. Port B needs three things at once, a card
    // present, the right card type and the PQ flag, and the last three rows take away one of them
    // each.
    const Case cases[] = {
        {"Zline PQ", true, false, 0, true, true},
        {"Zline no PQ", true, false, 0, false, false},
        {"port B Zline card with PQ", false, true, PortConfigMsg::kPQCardType, true, true},
        {"port B MADI card with PQ", false, true, 0x2A, true, false},
        {"port B card absent", false, false, PortConfigMsg::kPQCardType, true, false},
        {"port B Zline card without PQ", false, true, PortConfigMsg::kPQCardType, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sNVRouting* table = c.zline ? mData->mRoutingTables.mZline : mData->mRoutingTables.mIOPort;
        sNVRouting* other = c.zline ? mData->mRoutingTables.mIOPort : mData->mRoutingTables.mZline;
        sNVRouting* pq = mData->mRoutingTables.mPQ;
        // Zline source 7 is absent from the map, so this route is cleared wherever it is checked.
        // An entry that still holds it afterwards was skipped, which turns the tables into a
        // record of what was examined.
        const sNVRouting absent = Route(7, ROUTING_SRC_ZLINE);
        // The sockets sit on both sides of each edge: 19 and 20 at the lower end, 60 and 61 at the
        // upper, plus the first and last of the table.
        for (UWORD s : {0, 19, 20, 60, 61, 127}) {
            table[s] = absent;
            other[s] = absent;
        }
        pq[20] = absent;
        pq[60] = absent;
        pq[21] = absent; // a PQ route the ports do not share with a checked socket below
        RecordingObject watcher;
        const UBYTE param = c.zline ? PARAM_ROUTER_OMNIPORT_CONFIG : PARAM_ROUTER_PORTB_CONFIG;
        mSystem->AddToInformList(&watcher, DEST_ROUTER, param);

        if (c.zline)
            SetZlineHostsPQ(c.pq);
        else
            SetPortB(c.present, c.cardType, c.pq);

        EXPECT_EQ(c.zline ? mRouter->ZlineHostsPQ() : mRouter->IOPortHostsPQ(), c.hosts);
        EXPECT_EQ(watcher.mInformed, 1);
        const auto cleared = Fields(Route(0, 0));
        for (UWORD s : {0, 19, 61, 127})
            EXPECT_EQ(Fields(table[s]), cleared) << s;
        // Exactly one of the two entries for a shared socket survives. With hosting, the port
        // entry is skipped and the PQ entry cleared; without it, the port entry is cleared and the
        // PQ entry left unchecked.
        for (UWORD s : {20, 60}) {
            EXPECT_EQ(Fields(table[s]), c.hosts ? Fields(absent) : cleared) << s;
            EXPECT_EQ(Fields(pq[s]), c.hosts ? cleared : Fields(absent)) << s;
        }
        EXPECT_EQ(Fields(pq[21]), c.hosts ? cleared : Fields(absent));
        EXPECT_EQ(Fields(other[0]), Fields(absent)) << "the other port is not re-checked";
        mSystem->RemoveFromInformList(&watcher, DEST_ROUTER, param);
        // Each case sends a message for one port only, so hosting left on at the other would carry
        // over and alter which PQ routes are checked. The tables are emptied as well, because
        // skipped entries still hold the absent source.
        SetZlineHostsPQ(false);
        SetPortB(false, 0, false);
        std::memset(&mData->mRoutingTables, 0, sizeof mData->mRoutingTables);
    }
}

TEST_F(RoutingRecipientTest, ChannelBytesAreStoredAndAnnounced)
{
    struct Case {
        UBYTE param;
        UBYTE channel;
        bool stored;
        UWORD informChannel;
    };
    // Channel 121 is the last one accepted and 122 the first refused. A refusal here is logged and
    // not announced, unlike an output polarity change, which is announced even when nothing is
    // written.
    const Case cases[] = {
        {PARAM_ROUTER_SIGGEN_IN, kMonoGroup, true, kMonoGroup},
        {PARAM_ROUTER_SIGGEN_IN, 121, true, 121},
        {PARAM_ROUTER_CHANNEL_BYTE, kMonoGroup, true, 0}, // 32-bit: told on channel 0
        {PARAM_ROUTER_SIGGEN_IN, 122, false, 122},
        {PARAM_ROUTER_CHANNEL_BYTE, 200, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.param) << "/" << int(c.channel));
        const std::vector<UBYTE> before = Snapshot(*mData);
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_ROUTER, c.param, c.informChannel);
        LogCapture log;

        cCMNetMessage message = ParamMessage(DEST_ROUTER, c.param, c.channel, 0, 0x2A);
        mSystem->SendLocalMessage(message, nullptr);

        if (c.stored) {
            const sNVChannel& channel = mData->mChannels[c.channel];
            EXPECT_EQ(c.param == PARAM_ROUTER_SIGGEN_IN ? channel.mSigGenIn : channel.mRoutingByte, 0x2A);
            EXPECT_EQ(watcher.mInformed, 1);
            if (c.param == PARAM_ROUTER_SIGGEN_IN) {
                EXPECT_EQ(mRouter->GetNVValueForParam(c.channel, 0, c.param, nullptr), 0x2Au);
            }
        } else {
            EXPECT_EQ(Snapshot(*mData), before);
            EXPECT_EQ(watcher.mInformed, 0);
            EXPECT_EQ(log.Texts(), QStringList{QString::asprintf(
                                       "cRoutingRecipient::EntrypointMessage Channel out of range:%d", c.channel)});
        }
        mSystem->RemoveFromInformList(&watcher, DEST_ROUTER, c.param, c.informChannel);
        // Puts back every byte of the record from the snapshot, so a generator byte of 0x2A on the
        // group cannot influence a later case.
        std::memcpy(mData, before.data(), sizeof *mData);
    }
}

// Offline, switching a mix's signal generator off checks its external input but leaves it in place.
TEST_F(RoutingRecipientTest, SignalGeneratorOffChecksTheMixExternalInputOffline)
{
    const char* const kLog = "Invalid mix external in source in NVData, route will be muted. Channel 72, ChType 3, "
                             "SrcType 2, SrcIndex 7";
    // The same stored route is tried in both modes. Only the offline pass logs, so while connected
    // the router takes the new generator byte without examining the external input.
    for (bool localResponder : {true, false}) {
        SCOPED_TRACE(localResponder);
        mSystem->SetLocalResponder(localResponder);
        // Stored directly because a route message from absent socket 7 would be refused for a mono
        // group whose generator is out. The record has to hold the bad source before the
        // switch-off message arrives.
        Source(kMonoGroup) = Route(7, ROUTING_SRC_ZLINE);
        LogCapture log;
        cCMNetMessage message = ParamMessage(DEST_ROUTER, PARAM_ROUTER_SIGGEN_IN, kMonoGroup, 0, 0);
        mSystem->SendLocalMessage(message, nullptr);
        EXPECT_EQ(log.Texts(), localResponder ? QStringList{kLog} : QStringList{});
        EXPECT_EQ(Fields(Source(kMonoGroup)), Fields(Route(7, ROUTING_SRC_ZLINE)));
    }
}

// A side chain read returns 0 and delivers its result through the out pointer, which then refers
// to the route inside the record. Both route params behave alike. When the index is out of range
// or the sink is not a side chain, the pointer is left as the caller set it, so callers need to
// initialise it.
TEST_F(RoutingRecipientTest, SideChainReadsHandOutTheRoute)
{
    struct Case {
        UWORD channel;
        UBYTE sinkType;
        Where route;
    };
    const Case cases[] = {
        {0, 34, Ch<0, 2>},  {121, 34, Ch<121, 2>}, {kMonoGroup, 36, Ch<kMonoGroup, 3>},
        {11, 47, FXSC<11>}, {12, 47, nullptr},     {122, 34, nullptr},
        {0, 26, nullptr},   {0, 32, nullptr},
    };
    for (UBYTE param : {PARAM_ROUTER_ROUTE_ASSIGN, PARAM_ROUTER_ROUTE}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << int(param) << ": " << c.channel << "/" << int(c.sinkType));
            // The address of the case row is a recognisable non-null value that cannot lie inside
            // the record. Starting from null would hide the difference between leaving the pointer
            // alone and clearing it.
            const void* sentinel = &c;
            const void* out = sentinel;
            EXPECT_EQ(mRouter->GetNVValueForParam(c.channel, c.sinkType, param, &out), 0u);
            EXPECT_EQ(out, c.route ? c.route(*mData) : sentinel);
        }
    }
}

TEST_F(RoutingRecipientTest, UnhandledParamsAreLoggedAndNotAnnounced)
{
    for (UBYTE param : {UBYTE(0), UBYTE(11), UBYTE(22), UBYTE(255)}) {
        SCOPED_TRACE(int(param));
        RecordingObject watcher;
        // Params at or beyond kParams are not registered for, so for them the zero count below
        // says nothing and the log line carries the test.
        if (param < cRoutingRecipient::kParams)
            mSystem->AddToAllChannelInformList(&watcher, DEST_ROUTER, param);
        LogCapture log;
        // Read as a route message, this payload would be source index 1, type 2, to sink index 13,
        // type 30. It gives the router plausible contents, so only the param can be the reason for
        // ignoring them.
        cCMNetMessage message = Param32Message(DEST_ROUTER, param, 0x1E0D0201);
        mSystem->SendLocalMessage(message, nullptr);
        EXPECT_EQ(log.Texts(), QStringList{QString::asprintf("EntrypointMessage Unhandled param %u", unsigned(param))});
        EXPECT_EQ(watcher.mInformed, 0);
        if (param < cRoutingRecipient::kParams)
            mSystem->RemoveFromAllChannelInformList(&watcher, DEST_ROUTER, param);

        // The read reports under its own prefix. Clearing first lets its single line be compared
        // without the one from the message above.
        log.Clear();
        EXPECT_EQ(mRouter->GetNVValueForParam(0, 0, param, nullptr), 0u);
        EXPECT_EQ(log.Texts(),
                  QStringList{QString::asprintf("GetNVValueForParam Unhandled param %u", unsigned(param))});
    }
}

// These params have no place in the record: the router passes them to whoever is listening and
// keeps nothing, so a listener that registers later cannot read the value back.
TEST_F(RoutingRecipientTest, EventParamsAreAnnouncedOnly)
{
    for (UBYTE param : {PARAM_ROUTER_EVENT_16, PARAM_ROUTER_EVENT_17, PARAM_ROUTER_EVENT_18}) {
        const std::vector<UBYTE> before = Snapshot(*mData);
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_ROUTER, param);
        cCMNetMessage message = Param32Message(DEST_ROUTER, param, 0x01020304);
        mSystem->SendLocalMessage(message, nullptr);
        EXPECT_EQ(watcher.mInformed, 1) << int(param);
        EXPECT_EQ(Snapshot(*mData), before);
        mSystem->RemoveFromInformList(&watcher, DEST_ROUTER, param);
    }
}

TEST_F(RoutingRecipientTest, ResetRoutesEveryChannelFromItselfAndNothingElse)
{
    // A non-zero pattern makes any stray write visible, including one that merely zeroes a field,
    // which an already cleared record would conceal.
    std::memset(mData, 0x5A, sizeof *mData);
    auto expected = std::make_unique<sNVData>();
    std::memcpy(expected.get(), mData, sizeof *mData); // padding included
    // Only the index and type of route 0 are expected to change. Its flags, the other three routes
    // of the channel and all the socket tables must keep the fill pattern.
    for (unsigned c = 0; c < NVImage::kNumChannels; ++c) {
        expected->mChannels[c].mSourceRoutes[0].mIndex = UWORD(c);
        expected->mChannels[c].mSourceRoutes[0].mType = ROUTING_CH_SOURCE;
    }
    mRouter->ResetToDefaults();
    EXPECT_EQ(Snapshot(*mData), Snapshot(*expected));
}

// The recall clean-up judges what is already stored, and for some sinks it is stricter than a live
// route message. A rejected route loses its index and type but keeps its flags, so the polarity of
// an output survives even when its source does not.
TEST_F(RoutingRecipientTest, RecallCleanUpKeepsOrClearsEachStoredRoute)
{
    struct Case {
        const char* name;
        Where where;
        sNVRouting stored;
        bool kept;
        const char* log;
        bool sigGen = false;       // on the channels of groups 72 and 76
        bool zlinePQ = false;      // the Zline port hosts the PQ sockets
        bool negativeByte = false; // FX return 64's signed layout byte is negative
    };
    // For even sockets on a stereo input the second leg decides: 12 is cleared because 13 is
    // absent, while 20 stays because 21 is present. Number 10 is a stereo socket, so its second
    // leg is 10 itself. Stereo insert returns follow parity here as well, so 9 goes although 10 is
    // present. Side chains keep only taps, and even an unassigned type with a leftover index of 9
    // is brought back to zero. Many clearings are silent, hence the null logs beside rejected
    // routes.
    const Case cases[] = {
        {"mono input, valid socket", Ch<0, 0>, Route(8, 2), true, nullptr},
        {"mono input, absent socket", Ch<0, 0>, Route(7, 2), false, nullptr},
        {"stereo input, both legs valid", Ch<2, 0>, Route(4, 2), true, nullptr},
        {"stereo input, second leg absent", Ch<2, 0>, Route(12, 2), false, nullptr},
        {"stereo input, only the second leg valid", Ch<2, 0>, Route(20, 2), true, nullptr},
        {"stereo input, odd socket", Ch<2, 0>, Route(5, 2), false, nullptr},
        {"stereo input, stereo socket", Ch<2, 0>, Route(10, 2), true, nullptr},
        {"stereo input, right input direct of itself", Ch<2, 0>, Route(2, 16), true, nullptr},
        {"FX return, own unit", Ch<kFXReturn0, 0>, Route(0, 22), true, nullptr},
        {"FX return, another unit", Ch<kFXReturn0, 0>, Route(3, 22), false,
         "FX Return 0 and FX Unit 3 are invalid assignments. FX Returns are locked to their respective FX Units. \r\n "
         "\r\n"},
        {"FX return, input direct", Ch<kFXReturn0, 0>, Route(0, 15), false, nullptr},
        {"FX return with a negative layout byte is not checked", Ch<kFXReturn0, 0>, Route(3, 22), true, nullptr, false,
         false, true},
        {"insert return, FX unit 11", Ch<0, 1>, Route(11, 24), true, nullptr},
        {"insert return, FX unit 12", Ch<0, 1>, Route(12, 24), false, nullptr},
        {"insert return, a tap", Ch<0, 1>, Route(0, 15), false,
         "Invalid routing source type 15 to insert return. \r\n"},
        {"insert return, mono, absent socket", Ch<0, 1>, Route(7, 2), false, nullptr},
        {"insert return, stereo, odd socket", Ch<2, 1>, Route(9, 2), false, nullptr},
        {"insert return, stereo, second leg valid", Ch<2, 1>, Route(20, 2), true, nullptr},
        {"insert return of a group", Ch<kMonoGroup, 1>, Route(3, 24), true, nullptr},
        {"compressor side chain, socket", Ch<0, 3>, Route(3, 1), false, nullptr},
        {"compressor side chain, tap", Ch<0, 3>, Route(0, 15), true, nullptr},
        {"compressor side chain, tap of no channel", Ch<0, 3>, Route(3, 15), false, nullptr},
        {"gate side chain, tap of a group", Ch<0, 2>, Route(kMonoGroup, 5), true, nullptr},
        {"gate side chain, unassigned with an index", Ch<0, 2>, Route(9, 0), false, nullptr},
        {"group compressor side chain, socket", Ch<kMonoGroup, 3>, Route(3, 1), false, nullptr},
        {"group compressor side chain, tap", Ch<kMonoGroup, 3>, Route(0, 9), true, nullptr},
        {"FX input, its FX send", FXIn<0>, Route(kFXSend0Bus, 21), true, nullptr},
        {"FX input, another unit's FX send", FXIn<0>, Route(kFXSend1Bus, 21), false,
         "FX Send 1 and FX Unit 0 are invalid assignments. FX Sends are locked to their respective FX Units. \r\n "
         "\r\n"},
        {"FX input, a mix of no FX send", FXIn<3>, Route(0, 21), false, nullptr},
        {"FX input, tap", FXIn<0>, Route(0, 5), true, nullptr},
        {"FX input, socket", FXIn<0>, Route(3, 1), false, nullptr},
        {"FX side chain is not checked", FXSC<0>, Route(7, 2), true, nullptr},
        {"mono group, absent socket", Ch<kMonoGroup, 0>, Route(7, 2), false,
         "Invalid mix external in source in NVData, route will be muted. Channel 72, ChType 3, SrcType 2, SrcIndex 7"},
        {"mono group, absent socket, signal generator in", Ch<kMonoGroup, 0>, Route(7, 2), true, nullptr, true},
        {"stereo group, odd socket", Ch<kStereoGroup, 0>, Route(5, 2), false, nullptr},
        {"stereo group, odd socket, signal generator in", Ch<kStereoGroup, 0>, Route(5, 2), true, nullptr, true},
        {"stereo group, second leg valid", Ch<kStereoGroup, 0>, Route(20, 2), true, nullptr},
        {"FX send source is not checked", Ch<107, 0>, Route(7, 2), true, nullptr},
        {"single route 0, absent socket", Single<0>, Route(7, 2), false, nullptr},
        {"single route 4, PAFL", Single<4>, Route(0, 17), true, nullptr},
        {"local socket, right input direct of a mono input", Local<0>, Route(0, 16), false, nullptr},
        {"local socket, right input direct of a stereo input", Local<43>, Route(2, 16), true, nullptr},
        {"USB, absent I/O port socket", USB<47>, Route(31, 4), false, nullptr},
        {"Zline 30, absent socket", Zline<30>, Route(7, 2), false, nullptr},
        {"Zline 30 while it carries PQ", Zline<30>, Route(7, 2), true, nullptr, false, true},
        {"PQ 30 while Zline carries it", PQ<30>, Route(7, 2), false, nullptr, false, true},
        {"PQ 30 otherwise", PQ<30>, Route(7, 2), true, nullptr},
        {"I/O port 127, absent socket", IOPort<127>, Route(31, 4), false, nullptr},
    };

    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sent before the route is stored because the message itself re-checks the Zline port and
        // could clear the entry ahead of the call under test.
        SetZlineHostsPQ(c.zlinePQ);
        mData->mChannels[kMonoGroup].mSigGenIn = c.sigGen;
        mData->mChannels[kStereoGroup].mSigGenIn = c.sigGen;
        // The layout table is global and not part of the record, so the original byte is saved and
        // restored within the same pass. Otherwise FX return 64 would stay exempt from checking in
        // later cases.
        const signed char layoutByte = ChannelConfigTable[kFXReturn0].mBus80;
        if (c.negativeByte)
            ChannelConfigTable[kFXReturn0].mBus80 = -1;
        sNVRouting& route = *c.where(*mData);
        route = c.stored;
        // Every stored route gets flag 0x01, whatever the row holds, so that a kept route and a
        // cleared one are both expected to come back with it.
        route.mFlags = 0x01;
        LogCapture log;

        // Walks all the stored routes, not just the one under test. The exact log comparison below
        // therefore relies on the rest of the record containing nothing that would be reported.
        mRouter->UpdateAllRoutes();

        EXPECT_EQ(Fields(route),
                  c.kept ? Fields(Route(c.stored.mIndex, c.stored.mType, 0x01)) : Fields(Route(0, 0, 0x01)));
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{});
        // Empties the entry, flags included, so a route that was kept despite its absent source is
        // not found again by the next case, perhaps under different hosting.
        route = Route(0, 0);
        ChannelConfigTable[kFXReturn0].mBus80 = layoutByte;
    }
}

// A recall after linking or unlinking inputs re-expresses input-direct outputs before checking them.
TEST_F(RoutingRecipientTest, RecallNoticesRepairInputDirectRoutesThenCleanUp)
{
    struct Case {
        UBYTE kind;
        sNVRouting expected;
    };
    // Input 3 loses its own tap once it is linked, so its left form (3, 15) has to become the
    // pair's right form (2, 16). Kind 1 converts and then cleans up, and the converted route
    // passes. Kinds 2 and 3 clean up without converting, find a tap of no channel and clear it.
    // Kinds 0 and 4 leave the route as it was.
    const Case cases[] = {
        {0, Route(3, 15)}, {1, Route(2, 16)}, {2, Route(0, 0)}, {3, Route(0, 0)}, {4, Route(3, 15)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.kind));
        // The previous pass left the inputs linked, so each one starts by unlinking them. Every
        // link change is followed by a rebuild, because the pair setting lives in the record while
        // the channel checks go by the layout table built from it.
        LinkInputs(kStereoInput, false);
        RebuildLayout();
        *Zline<5>(*mData) = Route(3, 15); // input direct of input 3, mono
        LinkInputs(kStereoInput, true);
        RebuildLayout();
        NVUpdated(c.kind);
        EXPECT_EQ(Fields(*Zline<5>(*mData)), Fields(c.expected));
    }

    // Unlinking again brings the left-leg form back.
    *Zline<5>(*mData) = Route(2, 16);
    LinkInputs(kStereoInput, false);
    RebuildLayout();
    // Conversion has to precede the check in this direction too. A right tap of channel 2 is
    // invalid once that channel is mono, so cleaning up first would clear the route instead of
    // turning it into the left form of channel 3.
    NVUpdated(1);
    EXPECT_EQ(Fields(*Zline<5>(*mData)), Fields(Route(3, 15)));
}

TEST_F(RoutingRecipientTest, InputDirectRepairCoversEverySocketTableBelowChannel64)
{
    LinkInputs(kStereoInput, false);
    RebuildLayout();
    // One entry from each of the five socket tables, mostly at the first or last position, so a
    // loop that skips a table or stops early leaves a route in its old form.
    const Where tables[] = {Local<0>, PQ<63>, Zline<127>, USB<47>, IOPort<0>};
    for (Where where : tables)
        *where(*mData) = Route(3, 15, 0x01);
    *PQ<0>(*mData) = Route(64, 16); // channel 64 is not repaired
    *PQ<1>(*mData) = Route(62, 16); // channel 62 is: not stereo, so the left form of 63

    LinkInputs(kStereoInput, true);
    RebuildLayout();
    // The repair is called by itself, without the clean-up that a recall notice would add.
    // Whatever differs afterwards is conversion alone, and nothing can have been cleared for being
    // invalid.
    mRouter->FixInputDirectRoutes();

    // Flag 0x01 must come through the conversion: only index and type are rewritten, so an
    // inverted output stays inverted after linking.
    for (Where where : tables)
        EXPECT_EQ(Fields(*where(*mData)), Fields(Route(2, 16, 0x01)));
    EXPECT_EQ(Fields(*PQ<0>(*mData)), Fields(Route(64, 16)));
    EXPECT_EQ(Fields(*PQ<1>(*mData)), Fields(Route(63, 15)));
}

// Routes GetRoute lets through without a check are cleared by the next recall.
TEST_F(RoutingRecipientTest, AcceptedNowClearedAtTheNextRecall)
{
    struct Case {
        const char* name;
        UBYTE sourceIndex, sourceType, sinkIndex, sinkType;
        Where where;
    };
    const Case cases[] = {
        {"compressor side chain from local socket 3", 3, ROUTING_SRC_LOCAL, kMonoInput, ROUTING_COMP_SC_L, Ch<0, 3>},
        {"FX return from an input direct", 0, ROUTING_INPUT_DIRECT_L, kFXReturn0, ROUTING_CH_SOURCE, Ch<kFXReturn0, 0>},
        {"FX unit input from a mix of no FX send", 0, ROUTING_MIXER_MIX, 3, ROUTING_FX_INPUT_L, FXIn<3>},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Sent as an ordinary route message and confirmed as stored first. Without that
        // confirmation the final check would also pass for a route that had been refused from the
        // start.
        SendRoute(c.sourceIndex, c.sourceType, c.sinkIndex, c.sinkType);
        EXPECT_EQ(Fields(*c.where(*mData)), Fields(Route(c.sourceIndex, c.sourceType)));
        // Kind 2 cleans up without converting input directs, so the second case, whose source is
        // an input direct, is judged exactly as it was stored.
        NVUpdated(2);
        EXPECT_EQ(Fields(*c.where(*mData)), Fields(Route(0, 0)));
    }
}
