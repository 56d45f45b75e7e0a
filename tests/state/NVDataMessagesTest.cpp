// Block messages applied to the state record: whole images, recall images, paste and reset blocks,
// library recalls and the mic-mixer assignment clean-up.
#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "ChannelImage.h"
#include "CopyPasteType.h"
#include "Library.h"
#include "LogCapture.h"
#include "MessageTypes.h"
#include "MixerImage.h"
#include "RackImage.h"
#include "StateImageFixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

using namespace StateFixtures;

namespace {

using Bytes = std::vector<UBYTE>;

// The word is read from its low byte up: 0x01030002 holds the bytes 02, 00, 03, 01, which is
// version 2.0.3.1.
constexpr std::uint32_t kVersion2_0_3_1 = 0x01030002;

// Builds a parameter message: a seven-byte header followed directly by the block. The lengths
// quoted in the expected logs count the block alone, without those seven bytes.
cCMNetMessage BlockMessage(UBYTE param, UBYTE byte3, UWORD value, const Bytes& block)
{
    // The value goes low byte first, so 0x0179 is sent as 0x79 and then 0x01.
    Bytes payload = {0, DEST_REGISTRY, param, byte3, 0, UBYTE(value), UBYTE(value >> 8)};
    payload.insert(payload.end(), block.begin(), block.end());
    return cCMNetMessage(payload.data(), static_cast<uint32_t>(payload.size()), MV_MT_PARAM, true);
}

// Each byte falls in the range 1 to 253, so the pattern never holds 0 or 0xFF and cannot be
// mistaken for cleared memory or for an unassigned entry. The seed shifts the sequence: with seed
// 2 the first byte is (7 + 22) % 253 + 1 = 30.
Bytes Pattern(std::size_t size, unsigned seed)
{
    Bytes bytes(size);
    for (std::size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<UBYTE>((i * 29 + 7 + seed * 11) % 253 + 1);
    return bytes;
}

// Compares the decoded record only. The raw image, the valid flag and the error text lie outside
// it and need checks of their own.
bool SameRecord(const cNVData& a, const cNVData& b)
{
    return std::memcmp(&a.mData, &b.mData, sizeof(sNVData)) == 0;
}

// A current-layout image whose record holds zeros, the sentinels, version 2.0.3.1 and what edit sets.
template <class Edit> Bytes SceneImage(Edit edit)
{
    auto scene = std::make_unique<cNVData>();
    // Sentinels and version go in before the edit runs, so an edit can override them; the
    // wrong-version image depends on this.
    SetSentinels(scene->mData);
    scene->mData.mHeader.mFields.mVersion = kVersion2_0_3_1;
    edit(scene->mData);
    // Serialising has to follow the edit: it writes the record and a matching checksum into the
    // raw image, and CopyImage hands out only that raw image.
    scene->SerialiseScene();
    Bytes image(NVImage::kImageSize);
    scene->CopyImage(image.data());
    return image;
}

// Gives each test a record filled with a pattern, so a write to the wrong place shows up as a
// difference from a copy taken beforehand. The channel configuration table is global and is
// therefore reset on both sides of a test.
class NVDataMessagesTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ResetChannelConfigTable();
        mRecord = std::make_unique<cNVData>();
        // Only the record is filled here. The raw image inside the container does not follow until
        // something is loaded or serialised.
        mRecord->mData = *PatternRecord(1);
    }
    void TearDown() override { ResetChannelConfigTable(); }

    // Snapshots are taken before a message is applied, then either compared as they are or edited
    // into the expected result.
    std::unique_ptr<cNVData> Copy() const { return std::make_unique<cNVData>(*mRecord); }

    std::unique_ptr<cNVData> mRecord;
};

} // namespace

TEST_F(NVDataMessagesTest, WholeImageReplacesTheRecordAndRebuildsTheLayout)
{
    const Bytes image = SceneImage([](sNVData& r) {
        // Each bit stands for a pair of inputs, so bit 0 of word 0 links inputs 0 and 1.
        r.mConfig.mInputStereo[0] = 1; // inputs 0 and 1 linked
        r.mChannels[5].mName[0] = 'Z';
    });
    cCMNetMessage message(image.data(), static_cast<uint32_t>(image.size()), MV_MT_SYNC_REPLY, true);
    mRecord->EntrypointMessage(message);
    EXPECT_TRUE(mRecord->IsValid());
    EXPECT_EQ(mRecord->mData.mChannels[5].mName[0], 'Z');
    // The table is rebuilt from the new record: the first channel of the linked pair becomes
    // stereo and its partner ceases to exist as a channel of its own.
    EXPECT_EQ(ChannelConfigTable[0].mStereo, 1);
    EXPECT_EQ(ChannelConfigTable[1].mKind, CHANNEL_KIND_NONE);
}

TEST_F(NVDataMessagesTest, ImagesShorterThanAnImageAreRefused)
{
    const Bytes image = SceneImage([](sNVData&) {});
    struct Case {
        cCMNetMessage message;
        const char* log;
    };
    // One byte less than an image, 131072 - 1 = 131071, is the closest length that must be
    // refused.
    Bytes shortImage(image.begin(), image.end() - 1);
    const Case cases[] = {
        {cCMNetMessage(shortImage.data(), static_cast<uint32_t>(shortImage.size()), MV_MT_SYNC_REPLY, true),
         "cNVData::EntrypointMessage whole image too short:131071, expected 131072"},
        {BlockMessage(PARAM_BASE_SHOW_RECALL, 0, 0, shortImage),
         "cNVData::EntrypointMessage recall image too short:131071, expected 131072"},
        {BlockMessage(PARAM_BASE_SCENE_RECALL, 0, 0, shortImage),
         "cNVData::EntrypointMessage recall image too short:131071, expected 131072"},
        {BlockMessage(PARAM_BASE_SCENE_RECALL, 0, 0, Bytes(1)),
         "cNVData::EntrypointMessage recall image too short:1, expected 131072"},
        // A header alone is the console's notice that a recall happened: nothing to apply, nothing wrong.
        {BlockMessage(PARAM_BASE_SHOW_RECALL, 0, 0, Bytes{}), nullptr},
        {BlockMessage(PARAM_BASE_SCENE_RECALL, 0, 0, Bytes{}), nullptr},
    };
    for (const Case& c : cases) {
        // The snapshot is renewed for each case, so a stray write is reported against the case
        // that caused it.
        const auto before = Copy();
        LogCapture log;
        // The table is const, so the message is copied into a local before it is handed over.
        cCMNetMessage message = c.message;
        mRecord->EntrypointMessage(message);
        EXPECT_TRUE(SameRecord(*mRecord, *before)) << (c.log ? c.log : "a notice");
        // A null log means that nothing at all may be logged, not merely that the text is left
        // unchecked.
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{});
    }
}

// Runs five images through four ways into the record. The checksum is tested only on the scene
// file path; the sentinel and version checks hold on all four. A refusal must leave the record,
// the raw image and the valid flag alone.
TEST_F(NVDataMessagesTest, AnImageIsCommittedOnlyWhenItPassesItsChecksOnEveryPath)
{
    const auto named = [](UBYTE mark) {
        return SceneImage([mark](sNVData& r) { r.mChannels[5].mName[0] = mark; });
    };
    const Bytes good = named('Z');
    Bytes badCRC = good;
    // XOR with a non-zero value is certain to change the byte, so the stored checksum cannot match
    // by chance.
    badCRC[NVImage::kCRCOffset] ^= 0x5A;
    // The version is changed before serialising, so the checksum of this image is correct and the
    // version is the only ground for refusal.
    const Bytes wrongVersion = SceneImage([](sNVData& r) {
        r.mChannels[5].mName[0] = 'Z';
        r.mHeader.mFields.mVersion = 0x00000102;
    });
    Bytes noSentinels = good;
    // Damaging one byte of one sentinel is enough. The stored checksum is left as it was, yet the
    // expected error names the sentinels, because they are looked at before the checksum.
    noSentinels[NVImage::SentinelOffset(7)] ^= 0xFF;
    const Bytes shortImage(good.begin(), good.end() - 1);

    enum class Path { SceneFile, SyncReply, ShowRecall, SceneRecall };
    const auto read = [](cNVData& record, Path path, const Bytes& image) {
        if (path == Path::SceneFile) {
            // LoadImage gets a pointer without a length, so the size has to be checked before the
            // call; otherwise a short buffer would be read past its end.
            if (image.size() == NVImage::kImageSize)
                record.LoadImage(image.data(), true);
            return;
        }
        cCMNetMessage message =
            path == Path::SyncReply
                ? cCMNetMessage(image.data(), static_cast<uint32_t>(image.size()), MV_MT_SYNC_REPLY, true)
                : BlockMessage(path == Path::ShowRecall ? PARAM_BASE_SHOW_RECALL : PARAM_BASE_SCENE_RECALL, 0, 0, image);
        record.EntrypointMessage(message);
    };
    struct Case {
        const char* what;
        // Held by reference so that a case can be recognised by the address of its image, as the
        // skip and the checksum exception below do.
        const Bytes& image;
        const char* error; // empty: accepted; refused where the checksum is tested when it starts "Scene"
    };
    const Case cases[] = {
        {"good", good, ""},
        {"bad checksum", badCRC, "Scene contains invalid checksum: 0x"},
        {"wrong version", wrongVersion, "Incompatible NV Version 2.1.0.0 - invalid scene data"},
        {"no sentinels", noSentinels, "No valid sentinels found - invalid scene data"},
        {"short", shortImage, " too short: 131071 bytes"},
    };
    for (Path path : {Path::SceneFile, Path::SyncReply, Path::ShowRecall, Path::SceneRecall}) {
        for (const Case& c : cases) {
            if (path == Path::SceneFile && &c.image == &shortImage)
                continue; // the scene file reader refuses it before the record sees it
            SCOPED_TRACE(testing::Message() << c.what << " on path " << int(path));
            // Each round starts from a successfully loaded 'P' image. That gives a known raw
            // image, a set valid flag and an empty error text, whatever the round before left
            // behind.
            const Bytes previous = named('P');
            ASSERT_TRUE(mRecord->LoadImage(previous.data(), true));
            const auto before = Copy();
            const bool crcTested = path == Path::SceneFile;
            // The bad checksum counts as a refusal only where it is tested. On the sync path
            // crcTested is false and the image is badCRC, so refused becomes false and the 'Z'
            // image must be accepted.
            const bool refused = *c.error != 0 && (crcTested || &c.image != &badCRC);

            LogCapture log;
            read(*mRecord, path, c.image);
            // CopyImage writes a full image into the buffer, which must already have that size.
            Bytes raw(NVImage::kImageSize);
            mRecord->CopyImage(raw.data());
            EXPECT_TRUE(mRecord->IsValid());
            if (refused) {
                EXPECT_TRUE(SameRecord(*mRecord, *before));
                EXPECT_EQ(raw, previous);
                // The expected text is searched for as a part, since the whole text may carry
                // more, such as the checksum value after "0x".
                EXPECT_NE(mRecord->GetErrorText().find(c.error), std::string::npos) << mRecord->GetErrorText();
                EXPECT_FALSE(log.Texts().isEmpty());
                continue;
            }
            // Both images that can be accepted carry 'Z', the bad-checksum one being a copy of the
            // good one, so this tells them from the 'P' loaded before.
            EXPECT_EQ(mRecord->mData.mChannels[5].mName[0], 'Z');
            EXPECT_TRUE(mRecord->GetErrorText().empty()) << mRecord->GetErrorText();
            EXPECT_EQ(raw, crcTested ? c.image : previous); // only a loaded image becomes the raw image
        }
    }
}

// The block is as long as a whole image, so it is the parameter and not a short length that keeps
// the record unchanged.
TEST_F(NVDataMessagesTest, InitialiseOnlyLogsAndOtherParametersDoNothing)
{
    const auto before = Copy();
    for (UBYTE param : {0, 1, 4, 6, 19}) {
        LogCapture log;
        cCMNetMessage message = BlockMessage(param, 0, 0, Pattern(NVImage::kImageSize, 2));
        mRecord->EntrypointMessage(message);
        EXPECT_TRUE(SameRecord(*mRecord, *before)) << int(param);
        EXPECT_EQ(log.Texts(), param == 0 ? QStringList{"cNVData::EntrypointMessage - PARAM_BASE_INIT"} : QStringList{})
            << int(param);
    }
}

TEST_F(NVDataMessagesTest, RecallImageClearsAssignmentsOfALinkedPairAndAbsentChannels)
{
    for (UBYTE param : {PARAM_BASE_SHOW_RECALL, PARAM_BASE_SCENE_RECALL}) {
        const Bytes image = SceneImage([](sNVData& r) {
            // Bit 1 stands for the second pair, inputs 2 and 3.
            r.mConfig.mInputStereo[0] = 1u << 1; // inputs 2 and 3 linked
            // Covers both halves of the linked pair (2, 3), channels that stay (4, 47, 64), an
            // entry already unassigned (0xFF) and two channels absent from this layout (121, 200).
            const UBYTE selections[] = {2, 3, 4, 0xFF, 121, 200, 47, 64};
            std::memset(r.mAMM.mSelections, 0, sizeof r.mAMM.mSelections);
            std::memcpy(r.mAMM.mSelections, selections, sizeof selections);
        });
        cCMNetMessage message = BlockMessage(param, 0, 0, image);
        mRecord->EntrypointMessage(message);
        // Cleared entries become 0xFF in place; the others keep their position, so the list is not
        // closed up.
        const UBYTE expected[] = {0xFF, 0xFF, 4, 0xFF, 0xFF, 0xFF, 47, 64};
        EXPECT_EQ(std::memcmp(mRecord->mData.mAMM.mSelections, expected, sizeof expected), 0) << int(param);
        EXPECT_TRUE(mRecord->IsValid());
    }
}

// Each case edits a copy of the record in the way the paste should, then compares the whole
// record, which also catches writes outside the target.
TEST_F(NVDataMessagesTest, PasteBlocksChangeTheirTargetOrAreRefused)
{
    struct Case {
        UBYTE type;
        UWORD index;
        std::size_t blockSize;
        const char* log; // null: applied
        // A plain function pointer suffices because the lambdas capture nothing. Refused cases
        // leave it null and expect an unchanged record.
        void (*expect)(sNVData& expected, const Bytes& block);
    };
    // For mix sends the index is a channel number and the mix is index - 72: 72 gives mix 0, 121
    // gives the last mix, 49, and 122 gives 50, which is refused. Index 71 wraps round as a byte
    // to 255 and so fails the same upper limit.
    const Case cases[] = {
        {CPR_TYPE_MIX_SENDS, 72, 732, nullptr,
         [](sNVData& e, const Bytes& b) {
             // One six-byte send per channel, 122 * 6 = 732 bytes, all going to the same mix.
             for (std::size_t c = 0; c < NVImage::kNumChannels; ++c)
                 DeserialiseMixSend(b.data() + 6 * c, e.mMixSends[c][0]);
         }},
        {CPR_TYPE_MIX_SENDS, 121, 732, nullptr,
         [](sNVData& e, const Bytes& b) {
             for (std::size_t c = 0; c < NVImage::kNumChannels; ++c)
                 DeserialiseMixSend(b.data() + 6 * c, e.mMixSends[c][49]);
         }},
        {CPR_TYPE_MIX_SENDS, 122, 732, "CPR_TYPE_MIX_SENDS Index too large (50)", nullptr},
        {CPR_TYPE_MIX_SENDS, 71, 732, "CPR_TYPE_MIX_SENDS Index too large (255)", nullptr},
        {CPR_TYPE_DCA_ASSIGN, 31, 122, nullptr,
         [](sNVData& e, const Bytes& b) {
             // Index 31 selects the top bit of the mask. A non-zero byte sets that bit for its
             // channel and zero clears it; the other 31 bits must survive.
             for (std::size_t c = 0; c < NVImage::kNumChannels; ++c)
                 e.mChannels[c].mDCAMask =
                     b[c] ? (e.mChannels[c].mDCAMask | 0x80000000u) : (e.mChannels[c].mDCAMask & 0x7FFFFFFFu);
         }},
        {CPR_TYPE_DCA_ASSIGN, 32, 122, "CPR_TYPE_DCA_ASSIGN Index too large (32)", nullptr},
        {CPR_TYPE_GATE, 5, 336, nullptr,
         [](sNVData& e, const Bytes& b) { DeserialiseChannel(b.data(), e.mChannels[5]); }},
        {CPR_TYPE_MIXCHANNEL, 0x0179, 336, nullptr, // taken as a byte: channel 121
         [](sNVData& e, const Bytes& b) { DeserialiseChannel(b.data(), e.mChannels[121]); }},
        {CPR_TYPE_IPCHANNEL, 122, 336, "eCPRType:11 Index too large (122)", nullptr},
        {CPR_TYPE_PEQ, 255, 336, "eCPRType:1 Index too large (255)", nullptr},
        {CPR_TYPE_PREAMP, 3, 336, nullptr, [](sNVData&, const Bytes&) {}},
        {CPR_TYPE_SCENE, 3, 336, nullptr, [](sNVData&, const Bytes&) {}},
        {CPR_TYPE_SCENEFILTER, 3, 336, nullptr, [](sNVData&, const Bytes&) {}},
        {CPR_TYPE_NULL, 3, 336, "Unexpected eCPRType:0", nullptr},
        {NUMBER_OF_CPR_TYPES, 3, 336, "Unexpected eCPRType:17", nullptr},
    };
    for (const Case& c : cases) {
        // Called by hand so that each case starts from the fresh pattern instead of the result of
        // the paste before it.
        SetUp();
        // The top bit starts set, so clearing it is visible, and bit 0 is there to show that
        // assignments to other DCAs are left alone.
        for (sNVChannel& channel : mRecord->mData.mChannels)
            channel.mDCAMask = 0x80000001u;
        Bytes block = Pattern(c.blockSize, c.type);
        // Pattern yields no zeros, so after this the odd channels still hold non-zero bytes and a
        // DCA block contains both choices.
        for (std::size_t i = 0; i < block.size(); i += 2)
            block[i] = c.type == CPR_TYPE_DCA_ASSIGN ? 0 : block[i]; // DCA: even channels leave the DCA
        auto expected = Copy();
        // Must run on the copy before the message is applied, while copy and record are still
        // equal.
        if (c.expect)
            c.expect(expected->mData, block);
        LogCapture log;
        cCMNetMessage message = BlockMessage(PARAM_BASE_PASTE, UBYTE(c.type), c.index, block);
        mRecord->EntrypointMessage(message);
        EXPECT_TRUE(SameRecord(*mRecord, *expected)) << int(c.type) << " " << c.index;
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{}) << int(c.type) << " " << c.index;
    }
}

TEST_F(NVDataMessagesTest, BlocksOneByteShortAreRefusedWithoutWriting)
{
    struct Case {
        UBYTE type;
        UWORD index;
        std::size_t size;
    };
    // The indexes are all in range (80 is mix 8), so the missing byte is the only reason to
    // refuse.
    const Case cases[] = {{CPR_TYPE_COMP, 7, 336}, {CPR_TYPE_DCA_ASSIGN, 7, 122}, {CPR_TYPE_MIX_SENDS, 80, 732}};
    for (const Case& c : cases) {
        const auto before = Copy();
        LogCapture log;
        cCMNetMessage message = BlockMessage(PARAM_BASE_PASTE, c.type, c.index, Pattern(c.size - 1, 3));
        mRecord->EntrypointMessage(message);
        EXPECT_TRUE(SameRecord(*mRecord, *before)) << int(c.type);
        EXPECT_EQ(log.Texts(), QStringList{QString("cNVData::DeserialisePasteReset eCPRType:%1 block too short:%2, "
                                                   "expected %3")
                                               .arg(c.type)
                                               .arg(c.size - 1)
                                               .arg(c.size)});
    }
}

namespace {

// A library image of the type over a patterned data part, with its preamp flag and source route set.
Bytes LibraryImage(eLibraryType type, bool preampFlag, UWORD routeIndex = 5, UBYTE routeType = 1)
{
    sLibrary record{};
    // The data part is decoded from the pattern first. Flag, preamp entry and route are set
    // afterwards, because decoding would overwrite them.
    const Bytes data = Pattern(sizeof(uLibrary), 4);
    cLibrary::DeserialiseData(data.data(), &record.mData, type);
    record.mHeader.mFields.mType = type;
    record.mData.mChannel.mPreampFlag = preampFlag ? 1 : 0;
    record.mData.mChannel.mPreampEntry = {0x1357, 1, 0};
    // The route names the socket whose preamp the library may change: by default index 5 of type
    // 1, which is local socket 5.
    if (type == LIB_INPUTCHANNEL || type == LIB_MIXCHANNEL)
        record.mData.mChannel.mChannel.mSourceRoutes[0] = {routeIndex, routeType, 0};
    Bytes image(LibImage::kImageSize);
    cLibrary(record).CopyImage(image.data());
    return image;
}

} // namespace

TEST_F(NVDataMessagesTest, ChannelLibraryCopiesThePreampOnlyToAnExistingEntry)
{
    const Bytes image = LibraryImage(LIB_INPUTCHANNEL, true);
    auto expected = Copy();
    // The data follows a 512-byte header and the channel block starts four bytes into it.
    DeserialiseChannel(image.data() + 512 + 4, expected->mData.mChannels[9]);
    // With the flag set, the preamp entry goes to the socket named by the library's own source
    // route, not to one derived from channel 9.
    expected->mData.mSocketPreamps.mLocal[5] = {0x1357, 1, 0};
    EXPECT_TRUE(mRecord->DeserialiseLibrary(image.data(), image.size(), 9, LIB_INPUTCHANNEL));
    EXPECT_TRUE(SameRecord(*mRecord, *expected));

    // Local socket 59 has no preamp entry: the channel changes, no entry does.
    const Bytes beyond = LibraryImage(LIB_MIXCHANNEL, true, 59);
    expected = Copy();
    DeserialiseChannel(beyond.data() + 512 + 4, expected->mData.mChannels[80]);
    EXPECT_TRUE(mRecord->DeserialiseLibrary(beyond.data(), beyond.size(), 80, LIB_MIXCHANNEL));
    EXPECT_TRUE(SameRecord(*mRecord, *expected));

    // With the flag clear, the expected record takes the channel block alone.
    const Bytes noFlag = LibraryImage(LIB_INPUTCHANNEL, false);
    expected = Copy();
    DeserialiseChannel(noFlag.data() + 512 + 4, expected->mData.mChannels[9]);
    EXPECT_TRUE(mRecord->DeserialiseLibrary(noFlag.data(), noFlag.size(), 9, LIB_INPUTCHANNEL));
    EXPECT_TRUE(SameRecord(*mRecord, *expected));
}

TEST_F(NVDataMessagesTest, OtherLibrariesWriteTheirBlockUnitOrPatch)
{
    const Bytes gate = LibraryImage(LIB_GATE, true);
    auto expected = Copy();
    // A processing library changes just its own part of channel 12, so the expected record is
    // built with the type-aware reader and not with a whole channel.
    cLibrary::DeserialiseProcessing(gate.data() + 512 + 4, &expected->mData.mChannels[12], LIB_GATE);
    mRecord->DeserialiseLibrary(gate.data(), gate.size(), 12, LIB_GATE);
    EXPECT_TRUE(SameRecord(*mRecord, *expected));
    // The gate image has its preamp flag set, yet the gain stays as it was: the flag has an effect
    // only in the channel libraries.
    EXPECT_NE(mRecord->mData.mSocketPreamps.mLocal[5].mGain, 0x1357);

    const Bytes fx = LibraryImage(LIB_FX, false);
    expected = Copy();
    // FX data starts right behind the header, without the four bytes that precede a channel block.
    // Unit 15 is the last one.
    DeserialiseFXPreset(fx.data() + 512, expected->mData.mFXUnits[15]);
    mRecord->DeserialiseLibrary(fx.data(), fx.size(), 15, LIB_FX);
    EXPECT_TRUE(SameRecord(*mRecord, *expected));

    // The input patch ignores the channel it is sent with.
    const Bytes patch = LibraryImage(LIB_INPUTPATCH, false);
    expected = Copy();
    // The patch holds 64 four-byte routes, and entry i belongs to input i.
    for (std::size_t i = 0; i < 64; ++i)
        CopySourceRoute(patch.data() + 512 + 4 * i, expected->mData.mChannels[i].mSourceRoutes[0]);
    mRecord->DeserialiseLibrary(patch.data(), patch.size(), 100, LIB_INPUTPATCH);
    EXPECT_TRUE(SameRecord(*mRecord, *expected));
}

TEST_F(NVDataMessagesTest, LibrariesThatCannotApplyAreRefusedWithoutWriting)
{
    const Bytes gate = LibraryImage(LIB_GATE, false);
    const Bytes fx = LibraryImage(LIB_FX, false);
    struct Case {
        const Bytes* image;
        std::size_t length;
        UBYTE channel;
        std::uint32_t type;
        const char* log;
    };
    // The least length is the header plus the data of the type: 512 + 341 = 853 for a gate and 512
    // + 172 = 684 for an FX unit. The index limit depends on the type too, 16 units against 122
    // channels. The last two cases have a good length and index, so only the type is refused.
    const Case cases[] = {
        {&gate, 512 + 341 - 1, 3, LIB_GATE,
         "cNVData::DeserialiseLibrary LibType:4 library too short:852, expected 853"},
        {&fx, 512 + 172 - 1, 3, LIB_FX, "cNVData::DeserialiseLibrary LibType:8 library too short:683, expected 684"},
        {&fx, fx.size(), 16, LIB_FX, "cNVData::DeserialiseLibrary LibType:8 Index too large (16)"},
        {&gate, gate.size(), 122, LIB_GATE, "cNVData::DeserialiseLibrary LibType:4 Index too large (122)"},
        {&gate, gate.size(), 3, LIB_USERPERMISSIONS, "Unexpected LibType (9)"},
        {&gate, gate.size(), 3, 11, "Unexpected LibType (11)"},
    };
    for (const Case& c : cases) {
        const auto before = Copy();
        LogCapture log;
        EXPECT_FALSE(mRecord->DeserialiseLibrary(c.image->data(), c.length, c.channel, c.type)) << c.log;
        EXPECT_TRUE(SameRecord(*mRecord, *before)) << c.log;
        EXPECT_EQ(log.Texts(), QStringList{c.log});
    }
    // LIB_NONE succeeds with the 512 header bytes alone, whereas the unknown types above return
    // false.
    EXPECT_TRUE(mRecord->DeserialiseLibrary(gate.data(), 512, 3, LIB_NONE)); // nothing to apply
}

// The reporters are static and need no record; each writes one line, in the order of the calls.
TEST(NVDataErrorReportersTest, EachNamesItselfAndTheReason)
{
    LogCapture log;
    cNVData::SceneDeserialisationError("a");
    cNVData::LibraryDeserialisationError("b");
    cNVData::CopyPasteResetDeserialisationError("c");
    EXPECT_EQ(log.Texts(), (QStringList{"SceneDeserialisationError(a)", "LibraryDeserialisationError(b)",
                                        "CopyPasteResetDeserialisationError(c)"}));
}
