// The copy/paste/reset recipient and its offline responder through the real system: what a copy may
// take, what it may be pasted onto, the blocks a paste or reset writes into the live record, and the
// results reported.
#include "BoxInfo.h"
#include "ChannelImage.h"
#include "CopyPasteResetRecipient.h"
#include "ResponderFixture.h"
#include "SceneManagerRecipient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>

namespace {

using Bytes = std::vector<UBYTE>;

constexpr UBYTE kInput = 3;
constexpr UBYTE kOtherInput = 5;
constexpr UBYTE kFXReturn = 64; // kind 2: a PEQ, nothing else
constexpr UBYTE kGroup = 72;    // kind 3: PEQ, GEQ and compressor, no gate or high-pass
constexpr UBYTE kAux = 88;      // mix 16
constexpr UBYTE kAbsentChannel = 50;

// Which copied type may be pasted as which target type, as the console allows it.
bool TableAllows(unsigned copied, unsigned target)
{
    // Pairs are ordered, copied type first. Type 1 goes onto 11 and 11 goes back onto 1, while 2
    // goes onto 11 but 11 does not go onto 2.
    static const std::set<std::pair<unsigned, unsigned>> extra = {
        {1, 11}, {1, 12}, {2, 11}, {2, 12},  {3, 11}, {3, 12}, {4, 11}, {4, 12}, {5, 11}, {5, 12}, {8, 11}, {8, 12},
        {6, 12}, {7, 11}, {9, 11}, {10, 11}, {11, 1}, {11, 7}, {11, 8}, {11, 9}, {12, 1}, {12, 6}, {12, 8},
    };
    // Type 0 must be turned away before the equality test below, which would otherwise let 0 go
    // onto 0.
    if (copied == 0 || target == 0)
        return false;
    return copied == target || extra.count({copied, target}) != 0;
}

// Builds the seven bytes expected of a result message. The index goes low byte first: 300 is
// 0x012C, so the message ends in 0x2C, 0x01.
Bytes Result(UBYTE param, UBYTE type, bool result, UWORD index)
{
    return {DEST_COPYPASTERESET, DEST_COPYPASTERESET, param, type, UBYTE(result ? 1 : 0),
            UBYTE(index),        UBYTE(index >> 8)};
}

Bytes ChannelImage(const sNVChannel& channel)
{
    // The zero fill gives a byte that SerialiseChannel leaves alone the same value in two images,
    // so it cannot show up as a difference.
    Bytes image(NVImage::kChannelSize, 0);
    SerialiseChannel(channel, image.data());
    return image;
}

// The image offsets at which two channel records differ.
std::vector<std::size_t> ImageDifferences(const sNVChannel& a, const sNVChannel& b)
{
    // Comparing images instead of the structs keeps the result to what is serialised. Returning
    // offsets rather than a flag lets a failed expectation print where the records part.
    const Bytes imageA = ChannelImage(a);
    const Bytes imageB = ChannelImage(b);
    std::vector<std::size_t> offsets;
    for (std::size_t i = 0; i < imageA.size(); ++i)
        if (imageA[i] != imageB[i])
            offsets.push_back(i);
    return offsets;
}

} // namespace

// Drives the recipient mostly by messages, as a console would, and reads the effect straight from
// the live record. Tests of the validity rules call the recipient directly through mCPR.
class CopyPasteResetTest : public ResponderFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the look-ups below go through mSystem.
        ResponderFixture::SetUp();
        // The cast gives null if another kind of recipient sits at this destination. The assertion
        // then fails inside SetUp, and the test body does not run.
        mCPR = dynamic_cast<cCopyPasteResetRecipient*>(mSystem->GetRecipient(DEST_COPYPASTERESET));
        ASSERT_NE(mCPR, nullptr);
        mScenes = dynamic_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        ASSERT_NE(mScenes, nullptr);
    }

    // Returns a reference into the live record, so a test can hold it across a message and read
    // the new values through it. The index is not checked here.
    sNVChannel& Channel(unsigned channel) { return Live().mChannels[channel]; }
    // The cast is unchecked and relies on the reference record being a cNVData.
    cNVData& Reference() { return *static_cast<cNVData*>(mSystem->GetReferenceRecord()); }

    // Copy, Paste and Reset send the same message shape and differ in the parameter alone. A test
    // that reads the answers passes its ReplyRecorder as the driver; without one the command still
    // acts on the system.
    void Copy(UBYTE type, UWORD index, cCMNetObject* driver = nullptr)
    {
        SendFromDriver(DEST_COPYPASTERESET, PARAM_CPR_COPY, type, 0, index, driver);
    }
    void Paste(UBYTE type, UWORD index, cCMNetObject* driver = nullptr)
    {
        SendFromDriver(DEST_COPYPASTERESET, PARAM_CPR_PASTE, type, 0, index, driver);
    }
    void Reset(UBYTE type, UWORD index, cCMNetObject* driver = nullptr)
    {
        SendFromDriver(DEST_COPYPASTERESET, PARAM_CPR_RESET, type, 0, index, driver);
    }

    // A distinct value in every field of a channel record.
    static void Fill(sNVChannel& channel, UBYTE seed)
    {
        auto* bytes = reinterpret_cast<UBYTE*>(&channel);
        // The byte value wraps at 256. With seed 250, byte 6 is 0 again.
        for (std::size_t i = 0; i < sizeof channel; ++i)
            bytes[i] = UBYTE(seed + i);
        // The insert switch gets a plain 0 or 1 in place of its counted byte: seed 1 turns it on,
        // seeds 50 and 100 leave it off.
        channel.mInsert.mIn = (seed & 1) != 0;
        // A counted byte here could name a gang, and a paste onto this channel would then reach
        // other channels too. Filling a channel therefore also takes it out of a gang it was in.
        channel.mGang = kNoGang;
    }

    // A stored scene in a slot, told apart by its name.
    void StoreScene(UWORD slot, const char* name)
    {
        cNVData* scene = mScenes->GetScene(slot);
        *scene = *mSystem->GetNVData();
        // The name and the valid flag are set after the record is copied in, so that the copy
        // cannot replace them.
        scene->SetName(name);
        scene->SetValid(true);
    }

    cCopyPasteResetRecipient* mCPR = nullptr;
    cSceneManagerRecipient* mScenes = nullptr;
};

TEST_F(CopyPasteResetTest, CopyTakesOnlyWhatTheSourceHas)
{
    struct Case {
        const char* name;
        UBYTE type;
        UWORD index;
        bool copied;
        // Null means that the log is not looked at, not that it must be empty.
        const char* log;
    };
    const Case cases[] = {
        {"PEQ of an input", CPR_TYPE_PEQ, kInput, true, nullptr},
        {"PEQ band of an FX return", CPR_TYPE_PEQ_HF, kFXReturn, true, nullptr},
        {"GEQ of a group", CPR_TYPE_GEQ, kGroup, true, nullptr},
        {"GEQ of an input, which has none", CPR_TYPE_GEQ, kInput, false, nullptr},
        {"compressor of an FX return, which has none", CPR_TYPE_COMP, kFXReturn, false, nullptr},
        {"gate of a group, which has none", CPR_TYPE_GATE, kGroup, false, nullptr},
        {"high-pass of an input", CPR_TYPE_HPF, kInput, true, nullptr},
        {"input channel block of an absent channel", CPR_TYPE_IPCHANNEL, kAbsentChannel, false, nullptr},
        {"mix channel block of a group", CPR_TYPE_MIXCHANNEL, kGroup, true, nullptr},
        {"channel beyond the record", CPR_TYPE_PEQ, 122, false, nullptr},
        {"preamp", CPR_TYPE_PREAMP, kInput, false, nullptr},
        {"DCA 7", CPR_TYPE_DCA_ASSIGN, 7, true, nullptr},
        {"DCA 8", CPR_TYPE_DCA_ASSIGN, 8, false, nullptr},
        {"sends to an aux", CPR_TYPE_MIX_SENDS, kAux, true, nullptr},
        {"sends to an absent mix", CPR_TYPE_MIX_SENDS, 80, false, nullptr},
        {"sends of an input", CPR_TYPE_MIX_SENDS, kInput, false, nullptr},
        {"scene 300", CPR_TYPE_SCENE, 300, false, "CPR_TYPE_SCENE CopyIndex out of range 300"},
        {"empty scene slot", CPR_TYPE_SCENE, 4, false, "CPR_TYPE_SCENE Attempt to copy a corrupt scene 4"},
        {"stored scene", CPR_TYPE_SCENE, 2, true, nullptr},
        {"scene filter", CPR_TYPE_SCENEFILTER, 0, false, nullptr},
        {"type 0", CPR_TYPE_NULL, 0, false, nullptr},
    };
    // Slot 2 gets a valid scene for the last scene case, while slot 4 is left as the fixture made
    // it for the refused one.
    StoreScene(2, "Two");
    for (const Case& c : cases) {
        // Something valid is in the buffer first: a failed copy must clear it.
        ASSERT_TRUE(mCPR->CopyToBuffer(CPR_TYPE_DCA_ASSIGN, 1));
        // The recorder and the log start after the priming copy, so they hold what this case alone
        // produced.
        ReplyRecorder replies({{DEST_COPYPASTERESET, PARAM_CPR_COPY_RESULT}});
        LogCapture log;
        Copy(c.type, c.index, &replies);
        // A refused copy leaves type 0 in the buffer, not the DCA copy made just before.
        EXPECT_EQ(mCPR->GetCopiedType(), c.copied ? c.type : 0u) << c.name;
        // Exactly one answer is expected, and it repeats the requested type and index even when
        // the copy fails.
        EXPECT_EQ(replies.Bytes(), (std::vector<Bytes>{Result(PARAM_CPR_COPY_RESULT, c.type, c.copied, c.index)}))
            << c.name;
        if (c.log) {
            EXPECT_TRUE(log.Contains(c.log)) << c.name << ": " << log.Texts().join(" | ").toStdString();
        }
    }
}

TEST_F(CopyPasteResetTest, CopyRunsWithAConsoleAttachedButReportsNothing)
{
    // Turning the local responder off silences the answer but not the work: the buffer's type and
    // index below show that the copy was made.
    SetLocalResponder(false);
    ReplyRecorder replies({{DEST_COPYPASTERESET, PARAM_CPR_COPY_RESULT}});
    Copy(CPR_TYPE_PEQ, kInput, &replies);
    EXPECT_EQ(mCPR->GetCopiedType(), CPR_TYPE_PEQ);
    EXPECT_EQ(mCPR->GetCopiedIndex(), kInput);
    EXPECT_TRUE(replies.mMessages.empty());
}

TEST_F(CopyPasteResetTest, PasteValidityFollowsTheTableAndTheChannelsFeatures)
{
    // Channels that have every block the pair needs, so only the table decides: a group where a GEQ or
    // a whole mix channel is involved, an input otherwise.
    for (unsigned copied = 0; copied < NUMBER_OF_CPR_TYPES; ++copied) {
        for (unsigned target = 0; target < NUMBER_OF_CPR_TYPES; ++target) {
            // Whether sends may be pasted depends on the target mix as well as the table, so
            // MixSendPasteNeedsAMixThatTakesTheCopiedSends covers that target.
            if (target == CPR_TYPE_MIX_SENDS)
                continue;
            const bool needsGroup = copied == CPR_TYPE_GEQ || target == CPR_TYPE_GEQ || copied == CPR_TYPE_MIXCHANNEL ||
                                    target == CPR_TYPE_MIXCHANNEL;
            const UWORD channel = needsGroup ? kGroup : kInput;
            // DCA indexes end at 7, so the group's channel number 72 would be out of range for
            // this target. Index 3 leaves the decision to the table.
            const UWORD targetIndex = target == CPR_TYPE_DCA_ASSIGN ? 3 : channel;
            // A preamp block shares no field group with a channel block, which leaves the preamp entry out.
            const bool disjoint = copied == CPR_TYPE_PREAMP && target == CPR_TYPE_IPCHANNEL;
            // TableAllows accepts equal types, so the scene filter, which is refused even onto
            // itself, has to be excluded separately.
            const bool expected = target != CPR_TYPE_SCENEFILTER && !disjoint && TableAllows(copied, target);
            // PasteValid gets the copied type and index as arguments, so the loop needs no copy
            // beforehand.
            EXPECT_EQ(mCPR->PasteValid(copied, target, channel, targetIndex), expected) << copied << " onto " << target;
        }
    }
    // The channels' features.
    struct Case {
        const char* name;
        UBYTE copied;
        UBYTE target;
        UWORD from;
        UWORD onto;
        bool valid;
    };
    // Here the type pairs are ones the table allows, and the target's features or index decide.
    // The scene case passes with index 4000 because PasteValid does not check the slot; a paste
    // message to slot 300 still reports failure in ScenePasteAndResetWriteTheSlot.
    const Case cases[] = {
        {"PEQ onto an FX return", CPR_TYPE_PEQ, CPR_TYPE_PEQ, kInput, kFXReturn, true},
        {"high-pass onto an FX return", CPR_TYPE_HPF, CPR_TYPE_HPF, kInput, kFXReturn, false},
        {"gate onto a group", CPR_TYPE_GATE, CPR_TYPE_GATE, kInput, kGroup, false},
        {"input block as a gate onto a group", CPR_TYPE_IPCHANNEL, CPR_TYPE_GATE, kInput, kGroup, false},
        {"compressor onto a group", CPR_TYPE_COMP, CPR_TYPE_COMP, kInput, kGroup, true},
        {"onto an absent channel", CPR_TYPE_PEQ, CPR_TYPE_PEQ, kInput, kAbsentChannel, false},
        {"onto channel 122", CPR_TYPE_PEQ, CPR_TYPE_PEQ, kInput, 122, false},
        {"DCA 8", CPR_TYPE_DCA_ASSIGN, CPR_TYPE_DCA_ASSIGN, 1, 8, false},
        {"scene onto any index", CPR_TYPE_SCENE, CPR_TYPE_SCENE, 1, 4000, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(mCPR->PasteValid(c.copied, c.target, c.from, c.onto), c.valid) << c.name;
}

TEST_F(CopyPasteResetTest, MixSendPasteNeedsAMixThatTakesTheCopiedSends)
{
    // The sends are copied for real before validity is asked, unlike in the table test.
    ASSERT_TRUE(mCPR->CopyToBuffer(CPR_TYPE_MIX_SENDS, kAux));
    // A mix is addressed as channel 72 plus its mix number: aux 88 is mix 16, the main mix is 72 +
    // 32 = 104 and the matrix is 72 + 45 = 117. Mix numbers stop at 49, so 122 is the first index
    // past them.
    const std::pair<UWORD, bool> cases[] = {
        {kGroup, true},   // inputs send to groups too
        {89, true},       // another aux
        {72 + 32, false}, // the main mix takes no pasted sends
        {72 + 45, true},  // a matrix: groups send to it
        {121, false},     // an absent mix: nothing sends to it
        {kInput, false},  // not a mix
        {122, false},     // beyond the mixes
    };
    for (const auto& [target, valid] : cases)
        EXPECT_EQ(mCPR->PasteValid(CPR_TYPE_MIX_SENDS, CPR_TYPE_MIX_SENDS, kAux, target), valid) << target;
}

TEST_F(CopyPasteResetTest, PasteWritesOnlyTheCopiedBlockAndReportsIt)
{
    // With seeds 1 and 100, the same byte of the two records differs by 99 before wrapping, so a
    // block taken from the wrong channel shows up.
    Fill(Channel(kInput), 1);
    Fill(Channel(kOtherInput), 100);
    // This is a copy by value, taken after the fill and before the paste, so it keeps the target's
    // old contents.
    const sNVChannel before = Channel(kOtherInput);
    Copy(CPR_TYPE_PEQ, kInput);

    ReplyRecorder replies({{DEST_COPYPASTERESET, PARAM_CPR_PASTE_RESULT}, {DEST_REGISTRY, PARAM_BASE_PASTE}});
    // The target type is the whole input channel, but the buffer holds just a PEQ. The other
    // blocks of the channel must stay as they were.
    Paste(CPR_TYPE_IPCHANNEL, kOtherInput, &replies);

    sNVChannel expected = before;
    expected.mPEQ = Channel(kInput).mPEQ;
    EXPECT_EQ(ImageDifferences(Channel(kOtherInput), expected), std::vector<std::size_t>{});
    // Two messages are expected in this order: the written block first, then the result.
    ASSERT_EQ(replies.mMessages.size(), 2u);
    const cCMNetMessage& block = replies.mMessages[0];
    // After seven header bytes the message carries the complete channel image, although only the
    // PEQ changed.
    ASSERT_EQ(block.GetLength(), 7u + NVImage::kChannelSize);
    // The pasted type stands at byte 3 and the channel at bytes 5 and 6, low byte first.
    EXPECT_EQ(Bytes(block.GetData(), block.GetData() + 7),
              (Bytes{0, 0, PARAM_BASE_PASTE, CPR_TYPE_IPCHANNEL, 0, kOtherInput, 0}));
    EXPECT_EQ(Bytes(block.GetData() + 7, block.GetData() + block.GetLength()), ChannelImage(expected));
    EXPECT_EQ(replies.Bytes()[1], Result(PARAM_CPR_PASTE_RESULT, CPR_TYPE_IPCHANNEL, true, kOtherInput));
}

TEST_F(CopyPasteResetTest, RefusedPasteReportsFailureAndChangesNothing)
{
    struct Case {
        const char* name;
        UBYTE copyType;
        UWORD copyIndex;
        UBYTE pasteType;
        UWORD pasteIndex;
    };
    // The rows fail for different reasons: the table, a missing gate, a DCA index past 7, a mix
    // that takes no sends, and an empty buffer. In the last row the group does have a GEQ, but the
    // copy from an input failed and cleared the buffer.
    const Case cases[] = {
        {"PEQ as a PEQ band", CPR_TYPE_PEQ, kInput, CPR_TYPE_PEQ_LF, kOtherInput},
        {"gate onto a group", CPR_TYPE_GATE, kInput, CPR_TYPE_GATE, kGroup},
        {"DCA onto DCA 8", CPR_TYPE_DCA_ASSIGN, 2, CPR_TYPE_DCA_ASSIGN, 8},
        {"sends onto the main mix", CPR_TYPE_MIX_SENDS, kAux, CPR_TYPE_MIX_SENDS, 72 + 32},
        {"after a failed copy", CPR_TYPE_GEQ, kInput, CPR_TYPE_GEQ, kGroup},
    };
    for (const Case& c : cases) {
        Fill(Channel(kInput), 1);
        Copy(c.copyType, c.copyIndex);
        // The image is taken after the fill and the copy, so a difference can come from the paste
        // alone.
        const std::vector<UBYTE> before = LiveImage();
        ReplyRecorder replies({{DEST_COPYPASTERESET, PARAM_CPR_PASTE_RESULT}, {DEST_REGISTRY, PARAM_BASE_PASTE}});
        Paste(c.pasteType, c.pasteIndex, &replies);
        EXPECT_EQ(LiveImage(), before) << c.name;
        // The recorder also listens for the block message, so a single entry shows that no block
        // was sent.
        EXPECT_EQ(replies.Bytes(),
                  (std::vector<Bytes>{Result(PARAM_CPR_PASTE_RESULT, c.pasteType, false, c.pasteIndex)}))
            << c.name;
    }
}

TEST_F(CopyPasteResetTest, DCAAndMixSendPastes)
{
    // Bit n of the mask is membership of DCA n, so channels 1 and 9 belong to DCA 2.
    Live().mChannels[1].mDCAMask = 1u << 2;
    Live().mChannels[9].mDCAMask = 1u << 2;
    // Channel 4 starts in the target DCA 6 and must lose that bit, because a paste replaces the
    // membership instead of adding to it.
    Live().mChannels[4].mDCAMask = 1u << 6;
    Copy(CPR_TYPE_DCA_ASSIGN, 2);
    Paste(CPR_TYPE_DCA_ASSIGN, 6);
    for (unsigned ch = 0; ch < NVImage::kNumChannels; ++ch)
        EXPECT_EQ((Live().mChannels[ch].mDCAMask >> 6) & 1u, (ch == 1 || ch == 9) ? 1u : 0u) << ch;

    // Sends of aux 16 onto aux 17 (both mono): an input takes the level and the on flag; the pre flag and
    // the pan stay. Onto group 0 it takes only the on flag: an input's send to a group has no level.
    Live().mMixSends[7][kAuxMix] = {0x7000, 10, 0x3, 0};
    // The target's level, pan and flags all differ from the source, so each field shows whether it
    // was taken over.
    sNVMixSend& aux = Live().mMixSends[7][kAuxMix + 1];
    aux = {0x1000, 50, 0x0, 0};
    sNVMixSend& group = Live().mMixSends[7][0];
    group = {0x1000, 50, 0x0, 0};
    Copy(CPR_TYPE_MIX_SENDS, kAux);
    Paste(CPR_TYPE_MIX_SENDS, kAux + 1);
    // The second paste uses the same copied sends; pasting does not empty the buffer.
    Paste(CPR_TYPE_MIX_SENDS, kGroup);
    EXPECT_EQ(aux.mLevel, 0x7000);
    EXPECT_EQ(aux.mPan, 50);
    // The source flags are 0x3. Bit 1, the on flag, is taken over, while bit 0, the pre flag,
    // keeps the target's 0, which gives 0x2.
    EXPECT_EQ(aux.mFlags, 0x2);
    EXPECT_EQ(group.mLevel, 0x1000);
    EXPECT_EQ(group.mPan, 50);
    EXPECT_EQ(group.mFlags, 0x2);
}

TEST_F(CopyPasteResetTest, PastedChannelsBringTheirGangAlong)
{
    // The paste reaches channel 7 because the gang follows the PEQ. The paste message itself names
    // channel 5 alone.
    MakeGang(1, 1u << GANG_FOLLOW_PEQ, {kOtherInput, 7});
    // Just the source is filled, since Fill would take a gang member out of its gang.
    Fill(Channel(kInput), 1);
    Copy(CPR_TYPE_PEQ, kInput);
    Paste(CPR_TYPE_PEQ, kOtherInput);
    for (UBYTE member : {kOtherInput, UBYTE(7)}) {
        // The expected record starts from the member as it is after the paste, so this comparison
        // is about the PEQ block alone.
        sNVChannel expected = Channel(member);
        expected.mPEQ = Channel(kInput).mPEQ;
        EXPECT_EQ(ImageDifferences(Channel(member), expected), std::vector<std::size_t>{}) << int(member);
        EXPECT_EQ(Channel(member).mPEQ.mBands[2].mFrequency, Channel(kInput).mPEQ.mBands[2].mFrequency);
    }
}

TEST_F(CopyPasteResetTest, ResetBlocksOfTheProcessingTypes)
{
    sNVChannel& group = Channel(kGroup);
    // Type 2 must survive the reset, while the switch set to 0 on the next line must come back as
    // 1.
    group.mGEQ.mType = 2;
    group.mGEQ.mIn = 0;
    for (UWORD& band : group.mGEQ.mBands)
        band = 0x1234;
    group.mGEQ.mByte238 = 7;
    Reset(CPR_TYPE_GEQ, kGroup);
    for (UWORD band : group.mGEQ.mBands)
        EXPECT_EQ(band, 0x8000);
    EXPECT_EQ(group.mGEQ.mByte238, 0);
    EXPECT_EQ(group.mGEQ.mType, 2);
    EXPECT_EQ(group.mGEQ.mIn, 1);

    sNVComp& comp = Channel(kInput).mComp;
    // The pattern makes a byte that the reset fails to write stand out against the zeroed expected
    // block below.
    std::memset(&comp, 0x5A, sizeof comp);
    // The type has to be set after the memset, because it selects the reset block and is itself
    // kept.
    comp.mType = 9;
    Reset(CPR_TYPE_COMP, kInput);
    sNVComp expected{};
    // The first two bytes form a word with its low byte first: 0x00 and 0x80 give 0x8000.
    expected.mUnion[0] = 0x00;
    expected.mUnion[1] = 0x80;
    expected.mUnion[2] = 2;
    expected.mUnion[3] = 86;
    expected.mUnion[4] = 5;
    expected.mSCFilterFrequency = 0x4197;
    expected.mSCFilterType = 11;
    expected.mParallelWet = 0x8000;
    expected.mType = 9;
    // The channel is copied after the reset and given the expected compressor, so the image
    // comparison checks the compressor block.
    sNVChannel wantChannel = Channel(kInput);
    wantChannel.mComp = expected;
    EXPECT_EQ(ChannelImage(Channel(kInput)), ChannelImage(wantChannel));

    // An unknown compressor type takes the type-1 block.
    comp.mType = 42;
    Reset(CPR_TYPE_COMP, kInput);
    // The shift binds tighter than the or, so bytes 0x3F and 0x55 read as 0x553F.
    EXPECT_EQ(comp.mUnion[0] | comp.mUnion[1] << 8, 0x553F);
    EXPECT_EQ(comp.mType, 42);

    sNVGate& gate = Channel(kInput).mGate;
    std::memset(&gate, 0x5A, sizeof gate);
    gate.mType = 4;
    Reset(CPR_TYPE_GATE, kInput);
    EXPECT_EQ(std::vector<UWORD>(gate.mValues, gate.mValues + 5),
              (std::vector<UWORD>{0x6200, 0x9400, 0x50ED, 0x7878, 0x745E}));
    EXPECT_EQ(gate.mByteF, 16);
    EXPECT_EQ(gate.mSpareByte, 2);
    EXPECT_EQ(gate.mValue, 0x4197);
    EXPECT_EQ(gate.mByte118, 11);
    EXPECT_EQ(gate.mByte119, 0);
    EXPECT_EQ(gate.mType, 4);
    // A reset gate ends switched out, whereas the GEQ reset above ends switched in.
    EXPECT_EQ(gate.mIn, 0);

    // A gate type without a reset block keeps its gate.
    gate.mType = 5;
    // The marker differs from the 0x6200 that the previous reset left here, so finding it again
    // shows that nothing was written.
    gate.mValues[0] = 0x1111;
    Reset(CPR_TYPE_GATE, kInput);
    EXPECT_EQ(gate.mValues[0], 0x1111);
}

TEST_F(CopyPasteResetTest, ResetTakesChannelsDCAsAndSendsFromTheReferenceRecord)
{
    Fill(Channel(kInput), 1);
    // The reference channel gets another seed than the live one, so a value taken from the
    // reference record can be told from one that stayed.
    Fill(Reference().mData.mChannels[kInput], 50);
    const sNVChannel before = Channel(kInput);
    Reset(CPR_TYPE_HPF, kInput);
    sNVChannel expected = before;
    // These three high-pass fields are the whole of what the reset may change; the rest of the
    // filter block keeps its live values.
    expected.mFilters.mHPFFrequency = Reference().mData.mChannels[kInput].mFilters.mHPFFrequency;
    expected.mFilters.mHPFByte = Reference().mData.mChannels[kInput].mFilters.mHPFByte;
    expected.mFilters.mHPFIn = Reference().mData.mChannels[kInput].mFilters.mHPFIn;
    EXPECT_EQ(ImageDifferences(Channel(kInput), expected), std::vector<std::size_t>{});

    Reference().mData.mChannels[8].mDCAMask = 1u << 5;
    // Channel 2 is in DCA 5 in the live record, so the reset has to remove it as well as add
    // channel 8 from the reference.
    Live().mChannels[2].mDCAMask = 1u << 5;
    Reset(CPR_TYPE_DCA_ASSIGN, 5);
    for (unsigned ch = 0; ch < NVImage::kNumChannels; ++ch) {
        // Membership is worked out from the reference record, because the filled channel 3 there
        // may carry bit 5 too. A channel that does not exist ends with the bit clear.
        const bool member = ChannelExists(ch) && ((Reference().mData.mChannels[ch].mDCAMask >> 5) & 1u) != 0;
        EXPECT_EQ((Live().mChannels[ch].mDCAMask >> 5) & 1u, member ? 1u : 0u) << ch;
    }

    Reference().mData.mMixSends[11][0] = {0x6000, 20, 0x2, 0};
    Live().mMixSends[11][0] = {0x1000, 40, 0x1, 0};
    Reset(CPR_TYPE_MIX_SENDS, kGroup);
    // A reset takes the level and pan as well as the flags, unlike a paste of sends onto a group,
    // which leaves both alone.
    EXPECT_EQ(Live().mMixSends[11][0].mLevel, 0x6000);
    EXPECT_EQ(Live().mMixSends[11][0].mPan, 20);
    EXPECT_EQ(Live().mMixSends[11][0].mFlags, 0x2);
}

TEST_F(CopyPasteResetTest, TypesWithoutABlockGetNoAnswer)
{
    // These types get silence, not a failure result, so a sender cannot count on an answer. A copy
    // of the first three does answer, with failure.
    for (UBYTE type : {UBYTE(CPR_TYPE_PREAMP), UBYTE(CPR_TYPE_SCENEFILTER), UBYTE(CPR_TYPE_NULL), UBYTE(17)}) {
        ReplyRecorder replies({{DEST_COPYPASTERESET, PARAM_CPR_PASTE_RESULT},
                               {DEST_COPYPASTERESET, PARAM_CPR_RESET_RESULT},
                               {DEST_REGISTRY, PARAM_BASE_PASTE}});
        Paste(type, kInput, &replies);
        Reset(type, kInput, &replies);
        EXPECT_TRUE(replies.mMessages.empty()) << int(type);
    }
}

TEST_F(CopyPasteResetTest, ScenePasteAndResetWriteTheSlot)
{
    auto* defaults = new cNVData();
    defaults->SetName("Factory");
    defaults->SetValid(true);
    // The default scene must be in place before the reset below, which takes its contents from it.
    mScenes->SetDefaultScene(defaults, BOXID_DESK_C3);
    StoreScene(2, "Two");

    Copy(CPR_TYPE_SCENE, 2);
    ReplyRecorder replies(
        {{DEST_COPYPASTERESET, PARAM_CPR_PASTE_RESULT}, {DEST_COPYPASTERESET, PARAM_CPR_RESET_RESULT}});
    Paste(CPR_TYPE_SCENE, 7, &replies);
    EXPECT_TRUE(mScenes->GetScene(7)->IsValid());
    EXPECT_EQ(mScenes->GetScene(7)->GetSceneName(), "Two");

    Reset(CPR_TYPE_SCENE, 7, &replies);
    // The slot takes the default's name but ends invalid, although the default record itself was
    // marked valid.
    EXPECT_FALSE(mScenes->GetScene(7)->IsValid());
    EXPECT_EQ(mScenes->GetScene(7)->GetSceneName(), "Factory");

    LogCapture log;
    Reset(CPR_TYPE_SCENE, 300, &replies);
    EXPECT_TRUE(log.Contains("EntrypointMessage, Scene Index out of range: 300"));
    // The slot range is checked when the paste is carried out, so this fails although PasteValid
    // accepts a scene onto an index that high.
    Paste(CPR_TYPE_SCENE, 300, &replies);

    EXPECT_EQ(replies.Bytes(), (std::vector<Bytes>{Result(PARAM_CPR_PASTE_RESULT, CPR_TYPE_SCENE, true, 7),
                                                   Result(PARAM_CPR_RESET_RESULT, CPR_TYPE_SCENE, true, 7),
                                                   Result(PARAM_CPR_RESET_RESULT, CPR_TYPE_SCENE, false, 300),
                                                   Result(PARAM_CPR_PASTE_RESULT, CPR_TYPE_SCENE, false, 300)}));
}

TEST_F(CopyPasteResetTest, ScenePasteWithoutACopiedSceneLeavesTheSlot)
{
    StoreScene(7, "Seven");
    // The buffer holds a PEQ, so the scene paste has nothing to write and must leave slot 7 valid
    // and named as before.
    Copy(CPR_TYPE_PEQ, kInput);
    ReplyRecorder replies({{DEST_COPYPASTERESET, PARAM_CPR_PASTE_RESULT}});
    Paste(CPR_TYPE_SCENE, 7, &replies);
    EXPECT_TRUE(mScenes->GetScene(7)->IsValid());
    EXPECT_EQ(mScenes->GetScene(7)->GetSceneName(), "Seven");
    EXPECT_EQ(replies.Bytes(), (std::vector<Bytes>{Result(PARAM_CPR_PASTE_RESULT, CPR_TYPE_SCENE, false, 7)}));
}

TEST_F(CopyPasteResetTest, RecipientStoresNothingAndKnowsItsParameters)
{
    LogCapture log;
    // The range runs past both kinds of unknown parameter: 18, which lies among the known ones,
    // and 22, which lies above them.
    for (UBYTE param = 12; param <= 22; ++param) {
        const bool known = param != PARAM_CPR_UNUSED && param <= PARAM_CPR_RESET_RESULT;
        EXPECT_EQ(mCPR->SetNVValueForParam(1, 0, 0, param, nullptr), known) << int(param);
    }
    EXPECT_TRUE(log.Contains("cCopyPasteResetRecipient SetNVValueForParam Unhandled Param:18"));
    EXPECT_TRUE(log.Contains("cCopyPasteResetRecipient SetNVValueForParam Unhandled Param:22"));
    // Zero is returned for handled and unhandled parameters alike. The log alone tells them apart:
    // 16 is silent and 19 is reported.
    EXPECT_EQ(mCPR->GetNVValueForParam(0, 0, PARAM_CPR_PASTE, nullptr), 0u);
    EXPECT_FALSE(log.Contains("cCopyPasteResetRecipient::GetNVValueForParam Unhandled Param:16"));
    EXPECT_EQ(mCPR->GetNVValueForParam(0, 0, PARAM_CPR_COPY_RESULT, nullptr), 0u);
    EXPECT_TRUE(log.Contains("cCopyPasteResetRecipient::GetNVValueForParam Unhandled Param:19"));
}
