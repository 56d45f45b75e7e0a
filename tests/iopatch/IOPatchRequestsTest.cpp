// Patch requests from the grids: the toggle, the row updated at once and the frame that leaves on the
// driver's tick.
#include "IOPatchFixture.h"

#include <functional>

namespace {

using Driver = cQtIOPatchDriver;
// The command bytes that the tests tell apart: R is in the frames that assign a source to a
// destination, and U is in the frames that leave when a patch is toggled off.
constexpr UBYTE R = PARAM_ROUTER_ROUTE;
constexpr UBYTE U = PARAM_ROUTER_ROUTE_ASSIGN;

} // namespace

class IOPatchRequestsTest : public IOPatchFixture
{
protected:
    // The base set-up comes first because the calls after it need the console it builds. The link
    // is cleared last, so that frames caused by the preparation are not taken for the answer to a
    // test's first request.
    void SetUp() override
    {
        IOPatchFixture::SetUp();
        SetStereo(kIn3, true);
        // Leaves kIn1 without a source. A first request on it is then an assignment and not the
        // removal of something already patched.
        SyncWith([](sNVData& record) { record.mChannels[kIn1].mSourceRoutes[0] = {0, ROUTING_UNASSIGNED, 0}; });
        mLink->Clear();
    }
    // Requests take a grid row as their y coordinate, while the frames carry the channel; this
    // finds the row for a channel.
    int InputRow(int channel) const { return RowOfChannel(mPatch->inputPatchDstInputModel(), channel); }
};

TEST_F(IOPatchRequestsTest, InputPatchTogglesAndSendsTheSocketNumber)
{
    const int in1 = InputRow(kIn1);
    ASSERT_EQ(in1, 0);
    const cIOPatchModelElement* row = mPatch->inputPatchDstInputModel()->At(in1);
    ASSERT_EQ(row->source().index, -1);

    // The coordinates are the socket column, 4, and the row of the destination channel. The socket
    // type says which source list the column belongs to.
    mPatch->setInputPatchQml(4, in1, Driver::LOCAL, Driver::INPUT);
    EXPECT_EQ(Source(row), "Idx:4 SktType:1 ChType:0") << "the row changes before the console answers";
    EXPECT_EQ(RouterFrames(), std::vector<Bytes>{Frame(R, 4, ROUTING_SRC_LOCAL, kIn1, ROUTING_CH_SOURCE)});

    // Column 4 is already patched to this row, so a plain request would remove it. The last
    // argument turns the toggle off. RouterFrames() gives only what has left since its previous
    // call, which is why one frame is expected again.
    mPatch->setInputPatch(4, in1, Driver::LOCAL, Driver::INPUT, true);
    EXPECT_EQ(RouterFrames(), std::vector<Bytes>{Frame(R, 4, ROUTING_SRC_LOCAL, kIn1, ROUTING_CH_SOURCE)})
        << "forced: assigned again";

    // The same coordinates without the force flag remove the patch. The frame changes to U and
    // carries 0 in place of the source type, and the row's index drops to -1 at once.
    mPatch->setInputPatch(4, in1, Driver::LOCAL, Driver::INPUT);
    EXPECT_EQ(row->source().index, -1);
    EXPECT_EQ(row->source().socketType, Driver::LOCAL) << "until the console reports the removal";
    EXPECT_EQ(RouterFrames(), std::vector<Bytes>{Frame(U, 4, 0, kIn1, ROUTING_CH_SOURCE)});

    // Stereo: column 5 patches the pair from column 4.
    const int in3 = InputRow(kIn3);
    mPatch->setInputPatch(5, in3, Driver::ZLINE, Driver::INPUT);
    EXPECT_EQ(RouterFrames(), std::vector<Bytes>{Frame(R, 4, ROUTING_SRC_ZLINE, kIn3, ROUTING_CH_SOURCE)});
    // The row records the rounded column as well, so the screen and the frame agree on 4.
    EXPECT_EQ(mPatch->inputPatchDstInputModel()->At(in3)->source().index, 4);

    // The talkback row sends its socket number, not its row.
    const int talkback = RowOfSocket(mPatch->inputPatchSrcModelLocal(), 58);
    ASSERT_GE(talkback, 0);
    // If the row and the socket number were equal, the frame below could not show which of the two
    // had been sent.
    ASSERT_NE(talkback, 58);
    mPatch->setInputPatch(talkback, in1, Driver::LOCAL, Driver::INPUT);
    EXPECT_EQ(RouterFrames(), std::vector<Bytes>{Frame(R, 58, ROUTING_SRC_LOCAL, kIn1, ROUTING_CH_SOURCE)});
}

TEST_F(IOPatchRequestsTest, OutputPatchesAndTieLinesNameTheirSources)
{
    const cIOPatchModel* mixes = mPatch->outputPatchSrcMixModel();
    // The row is searched for by its property, since its position depends on how the mixes are
    // configured.
    const int rightRow = FindRow(mixes, [](cIOPatchModelElement* e) { return e->isRight(); });
    ASSERT_GE(rightRow, 0) << "the factory configuration has a stereo mix";
    // The frame names a mix by its channel index and not by its row, so the index is taken from
    // the channel behind the row.
    const int mix = qobject_cast<cIOPatchModelAudioElement*>(mixes->At(rightRow))->Channel()->channelIndex();
    const int duvRow = RowOfChannel(mPatch->outputPatchSrcFxModel(), 56);
    ASSERT_GE(duvRow, 0);
    // The destination number comes from the driver's lookup, because a column is not always the
    // number that is sent: PQ column 5 in the third case leaves as 25.
    const int sink0 = mPatch->DstSocketLookUp(Driver::LOCAL, 0);

    // The cases share one patch state and must run in this order, since the last one repeats the
    // first and so removes it. The source number depends on the kind of row: Listen R sends its
    // row, 3, the right half of a mix sends the mix's channel index with a source type for the
    // right side, and the row of channel 56 sends 8.
    const struct {
        const char* name;
        int x, y;
        Driver::eIOPatchSocketType socket;
        Driver::eIOPatchChannelType channel;
        Bytes frame;
    } cases[] = {
        {"Listen R", 0, 3, Driver::LOCAL, Driver::MONITOR, Frame(R, 3, ROUTING_PAFL_L, sink0, ROUTING_SINK_LOCAL)},
        {"right of a stereo mix", 2, rightRow, Driver::ZLINE, Driver::MIX,
         Frame(R, mix, ROUTING_INPUT_DIRECT_R, 2, ROUTING_SINK_ZLINE)},
        {"first DUV return", 5, duvRow, Driver::PQ, Driver::FX, Frame(R, 8, ROUTING_FX_RETURN_L, 25, ROUTING_SINK_PQ)},
        {"Listen R again: removed", 0, 3, Driver::LOCAL, Driver::MONITOR, Frame(U, 3, 0, sink0, ROUTING_SINK_LOCAL)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        mPatch->setOutputPatchQml(c.x, c.y, c.socket, c.channel);
        EXPECT_EQ(RouterFrames(), std::vector<Bytes>{c.frame});
    }

    // A tie line replaces a channel on the same socket and a channel replaces the tie line, each
    // touch at the same coordinates.
    mPatch->setOutputPatch(1, 1, Driver::USB, Driver::INPUT);
    // Byte 3 of a frame holds the command, which is enough here to tell an assignment from a
    // removal.
    EXPECT_EQ(RouterFrames().at(0)[3], R);
    // The coordinates match the channel patch just made, but the source is of another kind, so the
    // request replaces it and does not count as a second touch that removes it.
    mPatch->setTieLine(1, 1, Driver::USB, Driver::ZLINE);
    EXPECT_EQ(RouterFrames(), std::vector<Bytes>{Frame(R, 1, ROUTING_SRC_ZLINE, 1, ROUTING_SINK_USB)});
    EXPECT_EQ(Source(mPatch->outputPatchDstSocketModelUSB()->At(1)), "Idx:1 SktType:2 ChType:0");
    mPatch->setOutputPatch(1, 1, Driver::USB, Driver::INPUT);
    EXPECT_EQ(RouterFrames().at(0)[3], R);
    mPatch->setTieLineQml(1, 1, Driver::USB, Driver::ZLINE);
    EXPECT_EQ(RouterFrames().at(0)[3], R);
    // This repeats the tie line set just before, so it is removed. The frame has 0 for the source
    // number as well, whereas the removal of Listen R above still named row 3.
    mPatch->setTieLineQml(1, 1, Driver::USB, Driver::ZLINE);
    EXPECT_EQ(RouterFrames(), std::vector<Bytes>{Frame(U, 0, 0, 1, ROUTING_SINK_USB)});

    // The talkback socket as a tie-line source.
    const int talkback = RowOfSocket(mPatch->tieLineSrcSocketModelLocal(), 58);
    // The y coordinate is a row of the tie-line source list, and the frame must carry socket 58
    // for it, as with an input patch.
    mPatch->setTieLine(0, talkback, Driver::IOPORT, Driver::LOCAL);
    EXPECT_EQ(RouterFrames(), std::vector<Bytes>{Frame(R, 58, ROUTING_SRC_LOCAL, 0, ROUTING_SINK_IOPORT)});
}

TEST_F(IOPatchRequestsTest, RefusedRequestsQueueNothing)
{
    // Each case pairs a bad request with the start of the message it must log. Column 32 is the
    // first one past the last USB source, 31, so it tests the limit itself, and the three cases
    // with a missing row have valid signs but nothing at that index.
    const struct {
        const char* name;
        std::function<void()> request;
        const char* log;
    } cases[] = {
        {"negative input x", [&] { mPatch->setInputPatch(-1, 0, Driver::LOCAL, Driver::INPUT); },
         "setInputPatch x:y can't be negative! -1:0"},
        {"negative output y", [&] { mPatch->setOutputPatch(0, -1, Driver::LOCAL, Driver::MIX); },
         "setOutputPatch x:y can't be negative! 0:-1"},
        {"negative tie line", [&] { mPatch->setTieLine(-1, -1, Driver::LOCAL, Driver::ZLINE); },
         "setTieLine x:y can't be negative! -1:-1"},
        {"input beyond the source rows", [&] { mPatch->setInputPatch(32, 0, Driver::USB, Driver::INPUT); },
         "setInputPatch 32:0 Coordinate out of range Max = 31:"},
        {"an FX destination", [&] { mPatch->setInputPatch(0, 0, Driver::LOCAL, Driver::FX); },
         "setInputPatch Unsupported ChannelType:3"},
        {"a PQ source", [&] { mPatch->setInputPatch(0, 0, Driver::PQ, Driver::INPUT); },
         "setInputPatch unhandled SocketType: 3"},
        {"a monitor row that is not there", [&] { mPatch->setOutputPatch(0, 6, Driver::LOCAL, Driver::MONITOR); },
         "setOutputPatch No IOPatchModelElement found at index:6 ChannelType:4"},
        {"a named monitor row as a channel", [&] { mPatch->setOutputPatch(0, 0, Driver::LOCAL, Driver::NONE); },
         "setOutputPatch No IOPatchModelElement found at index:0 ChannelType:0"},
        {"a tie-line source that is not there", [&] { mPatch->setTieLine(0, 500, Driver::LOCAL, Driver::ZLINE); },
         "setTieLine No IOPatchModelElement found at index:500"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so that a message from an earlier one cannot satisfy the search
        // below.
        mLog.Clear();
        c.request();
        EXPECT_TRUE(RouterFrames().empty());
        bool found = false;
        // Only the beginning has to match, which lets a message carry further details after the
        // expected part.
        for (const QString& text : mLog.Texts())
            found = found || text.startsWith(QString::fromLatin1(c.log));
        EXPECT_TRUE(found) << mLog.Texts().join('\n').toStdString();
    }
}
