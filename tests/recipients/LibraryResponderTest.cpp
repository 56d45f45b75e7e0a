// The library-manager responder through the real system and the real library slots: recalls of
// factory and user libraries, store, rename, update and delete of user libraries, and their replies.
#include "BoxInfo.h"
#include "ChannelImage.h"
#include "CompRecipient.h"
#include "DynamicsReset.h"
#include "KXConversions.h"
#include "Library.h"
#include "LibraryManagerRecipient.h"
#include "LibraryManagerResponder.h"
#include "PEQRecipient.h"
#include "RackImage.h"
#include "ReferenceRecord.h"
#include "ResponderFixture.h"
#include "WalkReport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <string>

namespace {

using Bytes = std::vector<UBYTE>;

// The input used for channel recalls and stores. It has to differ from kMember, because the gang
// test recalls onto this one and inspects the other.
constexpr UBYTE kResponderInput = 3;
constexpr UBYTE kMember = 6;
// An index into the factory processing list. The compressor table further down checks that entry
// 37 still shows this name.
constexpr std::size_t kFactoryCompPreset = 37; // "16T"

// Flattens a channel through SerialiseChannel so that one EXPECT_EQ covers the whole serialised
// channel. The buffer starts at zero, so a byte the serialiser leaves alone compares equal on both
// sides.
Bytes ChannelBytes(const sNVChannel& channel)
{
    Bytes image(NVImage::kChannelSize, 0);
    SerialiseChannel(channel, image.data());
    return image;
}

// Builds a request as the console lays it out: destination twice, parameter, channel, byte 4 (the
// library type in a store), then the slot with its low byte first. Slot 258 is 0x0102 and becomes
// 2, 1. The name follows with its terminating zero, which is sent even when there is no name, so
// the shortest request has 8 bytes.
Bytes LibraryRequest(UBYTE param, UBYTE channel, UBYTE byte4, UWORD slot, const std::string& name = {})
{
    Bytes bytes = {DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, param, channel, byte4, UBYTE(slot), UBYTE(slot >> 8)};
    for (char ch : name)
        bytes.push_back(UBYTE(ch));
    bytes.push_back(0);
    return bytes;
}

// The library reply a console sends for a store, rename or update.
Bytes LibraryReply(UBYTE channel, bool result, UWORD slot, const sLibrary* library)
{
    // The reply has one fixed length whatever the outcome. With a null library, as in a failure,
    // the seven header bytes are followed by zeros up to that length.
    Bytes bytes(LibImage::kMessageLength, 0);
    const Bytes head = {
        DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_STORE_REPLY, channel, UBYTE(result ? 1 : 0),
        UBYTE(slot),         UBYTE(slot >> 8)};
    std::copy(head.begin(), head.end(), bytes.begin());
    if (library) {
        // The record is serialised whole into its own buffer, and the message takes just the first
        // kMessageImageBytes of it. That count must stay within kSerialisedEnd, and within
        // kMessageLength once the seven header bytes are added.
        Bytes image(LibImage::kSerialisedEnd, 0);
        cLibrary::Serialise(library, image.data());
        std::copy(image.begin(), image.begin() + LibImage::kMessageImageBytes, bytes.begin() + 7);
    }
    return bytes;
}

} // namespace

// Fixture for requests to the library manager. A test fills slots with PutUserLibrary, sends a
// request with Request, and then looks in up to three places: the live data through Channel or
// Live, the replies that Request returns, and the recalls that SentRecalls picks out of the link's
// sent messages. The link keeps collecting across requests, so a test that repeats requests and
// counts recalls has to clear mSent in between.
class LibraryResponderTest : public ResponderFixture
{
protected:
    void SetUp() override
    {
        // The base set-up comes first because the lookup below needs the system.
        ResponderFixture::SetUp();
        // The cast gives null if another kind of recipient sits at this destination. The assertion
        // then fails in SetUp, and the test body does not run with a null pointer.
        mLibraries = dynamic_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
        ASSERT_NE(mLibraries, nullptr);
    }

    // Hands out a reference into the live data: writing through it changes the state the next
    // request sees, and a test that needs the state from before a request has to take a copy.
    sNVChannel& Channel(unsigned channel) { return Live().mChannels[channel]; }

    // A valid channel-type library whose record holds a distinct value in every byte.
    static sLibrary ChannelLibrary(eLibraryType type, const char* name, UBYTE seed)
    {
        // Value-initialised, so whatever is not set below, including the rest of the header, is
        // zero.
        sLibrary record{};
        auto* bytes = reinterpret_cast<UBYTE*>(&record.mData.mChannel.mChannel);
        // The cast wraps modulo 256: with seed 7, index 248 gives 255 and index 249 gives 0.
        // Different seeds keep the libraries of different tests apart.
        for (std::size_t i = 0; i < sizeof(sNVChannel); ++i)
            bytes[i] = UBYTE(seed + i);
        // These two fields are set after the fill, which would otherwise leave seed values in
        // them: an arbitrary insert switch and an arbitrary gang number.
        record.mData.mChannel.mChannel.mInsert.mIn = false;
        record.mData.mChannel.mChannel.mGang = kNoGang;
        record.mHeader.mFields.mType = type;
        // strncpy pads a short name with zeros but adds no terminator to one that fills the field,
        // so readers of a name have to bound its length.
        std::strncpy(record.mHeader.mFields.mName, name, LibImage::kNameLength);
        return record;
    }

    // Wraps the record in a cLibrary to get an image with a matching checksum, then loads it as a
    // received buffer. The assertion ends this helper and not the calling test, which would carry
    // on with the slot unfilled but already be marked as failed.
    void PutUserLibrary(std::size_t slot, const sLibrary& record)
    {
        const cLibrary library(record);
        ASSERT_TRUE(mLibraries->CopyUserLibraryFromBuffer(library.GetImage(), slot, true));
    }

    // Sends a request; answers the replies of destination 4, in order.
    std::vector<Bytes> Request(const Bytes& bytes)
    {
        // The recorder is given the destination and parameter pairs to keep: store replies, which
        // also answer renames and updates, and delete replies. It has to exist before the send,
        // because the replies are collected while the request is handled.
        ReplyRecorder replies({{DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_STORE_REPLY},
                               {DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_DELETE_REPLY}});
        // A request longer than the plain parameter message, as a name can make it, is flagged
        // through the second argument.
        SendFromDriver(Message(bytes, bytes.size() > ParamMsg::kLength), &replies);
        return replies.Bytes();
    }

    // The recalls sent towards the console, after the request itself.
    std::vector<cCMNetMessage> SentRecalls()
    {
        // Copies the matching messages out of mSent, so the result stays good after the test
        // clears the link. Both the target and the parameter must match, which leaves out the
        // request itself and any other traffic.
        std::vector<cCMNetMessage> recalls;
        for (const cCMNetMessage& sent : mLink->mSent)
            if (sent.At(ParamMsg::kTargetDest) == DEST_REGISTRY && sent.At(ParamMsg::kParam) == PARAM_BASE_LIB_RECALL)
                recalls.push_back(sent);
        return recalls;
    }

    // A factory preset's name as a library shows it.
    std::string ShownName(std::size_t index) const
    {
        // The index must lie inside the factory list, since the returned pointer is used directly.
        // The length is bounded because a name that fills its field has no terminator.
        const char* name = mLibraries->GetFactoryProcessingLibrary(index)->GetLibrary().mHeader.mFields.mName;
        return std::string(name, strnlen(name, LibImage::kNameLength));
    }

    // Found in SetUp and owned by the system, so the fixture does not delete it.
    cLibraryManagerRecipient* mLibraries = nullptr;
};

// The expected channel is a copy of the live one with only its compressor replaced. Comparing the
// whole channel therefore shows both that the compressor arrived and that its neighbours were left
// alone.
TEST_F(LibraryResponderTest, UserLibraryRecallAppliesItsBlockThroughDestinationZero)
{
    PutUserLibrary(300, ChannelLibrary(LIB_COMP, "Squeeze", 7));
    // Read back from the slot and not from the record passed in, so the comparison is with what
    // the library manager really holds.
    const sNVComp stored = mLibraries->GetUserLibrary(300)->GetLibrary().mData.mChannel.mChannel.mComp;
    sNVChannel expected = Channel(kResponderInput);
    expected.mComp = stored;

    // Slot 300 travels as byte 5 = 44 and byte 6 = 1.
    Request(LibraryRequest(cLibraryManagerResponder::kParamRecallUser, kResponderInput, 0, 300));

    EXPECT_EQ(ChannelBytes(Channel(kResponderInput)), ChannelBytes(expected));
    // One request must lead to exactly one message towards the console, and the assertion protects
    // the access to recalls[0].
    const std::vector<cCMNetMessage> recalls = SentRecalls();
    ASSERT_EQ(recalls.size(), 1u);
    const cCMNetMessage& recall = recalls[0];
    EXPECT_EQ(recall.GetLength(), LibImage::kMessageLength);
    EXPECT_TRUE(recall.IsLongFrame());
    // Byte 3 is the channel and byte 4 the library type. Bytes 5 and 6 are zero: the slot number
    // 300 is not passed on, because the message carries the library's image from byte 7.
    EXPECT_EQ(Bytes(recall.GetData(), recall.GetData() + 7),
              (Bytes{0, 0, PARAM_BASE_LIB_RECALL, kResponderInput, LIB_COMP, 0, 0}));
    EXPECT_EQ(recall.At(7 + LibImage::kTypeOffset), LIB_COMP);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(recall.GetData() + 7 + LibImage::kNameOffset)), "Squeeze");
}

TEST_F(LibraryResponderTest, RecallLookupsAndTheirBounds)
{
    // Slot 2 is the one filled user slot. Slot 3 stays empty for the row that needs it.
    PutUserLibrary(2, ChannelLibrary(LIB_PEQ, "Bright", 9));
    struct Case {
        const char* name;
        UBYTE param;
        UWORD index;
        bool recalled;
    };
    // The user rows share slot 2 so that just the parameter varies. Index 0x0202 travels as bytes
    // 2 and 2: a lookup that kept only the low bit of byte 6 would land on the filled slot 2 and
    // recall it, so that row shows the whole byte is checked. The row with parameter 14 also
    // points at slot 2, so its missing recall is due to the parameter.
    const Case cases[] = {
        {"factory processing 12", cLibraryManagerResponder::kParamRecallFactoryProcessing, kFactoryCompPreset, true},
        {"factory processing 18", cLibraryManagerResponder::kParamRecallFactoryProcessing2, kFactoryCompPreset, true},
        {"factory processing 21", cLibraryManagerResponder::kParamRecallFactoryProcessing3, kFactoryCompPreset, true},
        {"factory processing past the list", cLibraryManagerResponder::kParamRecallFactoryProcessing, 80, false},
        {"user 13", cLibraryManagerResponder::kParamRecallUser, 2, true},
        {"user 16", cLibraryManagerResponder::kParamRecallUserFX, 2, true},
        {"user 19", cLibraryManagerResponder::kParamRecallUser2, 2, true},
        {"user 22", cLibraryManagerResponder::kParamRecallUser3, 2, true},
        {"user slot with byte 6 above 1", cLibraryManagerResponder::kParamRecallUser, 0x0202, false},
        {"empty user slot", cLibraryManagerResponder::kParamRecallUser, 3, false},
        {"another parameter", 14, 2, false},
    };
    for (const Case& c : cases) {
        // Cleared for each row, otherwise a recall from an earlier row would be counted again.
        mLink->mSent.clear();
        LogCapture log;
        Request(LibraryRequest(c.param, kResponderInput, 0, c.index));
        EXPECT_EQ(SentRecalls().size(), c.recalled ? 1u : 0u) << c.name;
        // A log line is required just for the empty slot. For the rows that are out of bounds the
        // test checks no more than that nothing is recalled.
        if (std::string(c.name) == "empty user slot") {
            EXPECT_TRUE(log.Contains("HandleRecallMessage Calling invalid library!"));
        }
    }
}

TEST_F(LibraryResponderTest, InvalidLibraryIsLoggedAndNotRecalled)
{
    // A slot whose image fails its checksum: the record read before the check is not applied.
    const cLibrary good(ChannelLibrary(LIB_INPUTCHANNEL, "Broken", 3));
    // The test works on its own copy of the image, so it can damage one byte without touching the
    // library object.
    UBYTE image[LibImage::kImageSize];
    std::memcpy(image, good.GetImage(), sizeof image);
    // Inverting the byte changes its value whatever it was, so the stored checksum can no longer
    // match the contents.
    image[LibImage::kCRCOffset] ^= 0xFF;
    // The copy reports failure, yet the recall below is still aimed at slot 5. That way the check
    // made at recall time is tested too.
    EXPECT_FALSE(mLibraries->CopyUserLibraryFromBuffer(image, 5, true));
    // Taken after the failed copy and just before the request, so a difference at the end can come
    // only from the recall.
    const std::vector<UBYTE> before = LiveImage();
    mLink->mSent.clear();
    LogCapture log;

    Request(LibraryRequest(cLibraryManagerResponder::kParamRecallUser, kResponderInput, 0, 5));

    EXPECT_TRUE(log.Contains("HandleRecallMessage Calling invalid library!"));
    EXPECT_EQ(LiveImage(), before);
    EXPECT_TRUE(SentRecalls().empty());
}

TEST_F(LibraryResponderTest, FactoryFXPresetIsRecalledOntoAnFXUnit)
{
    // For this parameter the index counts the factory FX list and the channel byte names an FX
    // unit. The request below puts preset 0 onto unit 2.
    const cLibrary* preset = mLibraries->GetFactoryFXLibrary(0);
    ASSERT_NE(preset, nullptr);
    ASSERT_TRUE(preset->IsValid());
    Request(LibraryRequest(cLibraryManagerResponder::kParamRecallFactoryFX, 2, 0, 0));
    const std::vector<cCMNetMessage> recalls = SentRecalls();
    ASSERT_EQ(recalls.size(), 1u);
    EXPECT_EQ(recalls[0].At(ParamMsg::kChannel), 2);
    // The position read as kMix holds the library type in a recall message.
    EXPECT_EQ(recalls[0].At(ParamMsg::kMix), LIB_FX);
    EXPECT_EQ(Live().mFXUnits[2].mProgType, preset->GetLibrary().mData.mFX.mProgType);
}

// Recalled offline, a factory gate or compressor model preset gives its model with that model's reset
// values while the block's in state stays the engineer's; a block a preset does not voice takes the
// channel's defaults, never zeros over the live settings.
TEST_F(LibraryResponderTest, FactoryPresetRecallsItsModelOrVoicingOverTheChannelsDefaults)
{
    struct sCase {
        std::size_t index;
        const char* name;
        UBYTE model;
    };
    // Index and model do not run in step: presets 2 to 6 hold models 2, 1, 0, 4 and 3. The table
    // therefore spells out both.
    const sCase cases[] = {
        {2, "Dual Threshold Expander", 2}, {3, "Ducker", 1}, {4, "Gate", 0}, {5, "Expander", 4},
        {6, "Source Expander", 3},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Guards the table against a reordered factory list. The full name is cut as the name
        // field cuts it before the two are compared.
        ASSERT_EQ(ShownName(c.index), std::string(c.name).substr(0, LibImage::kNameLength));
        sNVGate& gate = Channel(kResponderInput).mGate;
        // A filler that would show up in the comparison if the recall left one of the values
        // alone.
        std::fill(std::begin(gate.mValues), std::end(gate.mValues), UWORD(0x1234));
        // Starts from a model other than the wanted one: 1 when the preset is model 0, and 0 for
        // the rest. The preset has to bring its own model.
        gate.mType = c.model == 0 ? 1 : 0;
        // Starts switched out, so the value 1 expected below must come from the recall.
        gate.mIn = 0;

        Request(LibraryRequest(cLibraryManagerResponder::kParamRecallFactoryProcessing, kResponderInput, 0,
                               UWORD(c.index)));

        // ResetGate fills the values according to mType, so the model is set before the call.
        sNVGate expected{};
        expected.mType = c.model;
        ResetGate(expected);
        EXPECT_EQ(gate.mType, c.model);
        EXPECT_EQ(std::vector<UWORD>(std::begin(gate.mValues), std::end(gate.mValues)),
                  std::vector<UWORD>(std::begin(expected.mValues), std::end(expected.mValues)));
        // Equality alone would also pass if both sides were zero; this check rules that out for
        // the first value.
        EXPECT_NE(gate.mValues[0], 0) << "no zeros over the gate";
        EXPECT_EQ(gate.mIn, 1) << "the gate switched in";
    }

    // A compressor preset chooses its model by name, recalls the model's reset block and switches the
    // compressor in.
    const sCase compressors[] = {
        {37, "16T", 3},    {38, "16VU", 4},          {40, "Comp Peak", 0},     {41, "Comp RMS", 1},
        {43, "Ducker", 5}, {47, "PeakLimiter76", 6}, {42, "Compstortion", 10},
    };
    for (const sCase& c : compressors) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ShownName(c.index), std::string(c.name).substr(0, LibImage::kNameLength));
        sNVComp& comp = Channel(kResponderInput).mComp;
        // The compressor's values are compared as raw bytes because their layout depends on the
        // model. The filler shows a byte that the recall did not write.
        std::fill(std::begin(comp.mUnion), std::end(comp.mUnion), UBYTE(0x5A));
        comp.mType = c.model == 2 ? 1 : 2;
        comp.mIn = 0;

        Request(LibraryRequest(cLibraryManagerResponder::kParamRecallFactoryProcessing, kResponderInput, 0,
                               UWORD(c.index)));

        // As with the gate, the model has to be set first because ResetComp chooses the values
        // from it.
        sNVComp expected{};
        expected.mType = c.model;
        ResetComp(expected);
        EXPECT_EQ(comp.mType, c.model);
        EXPECT_EQ(std::vector<UBYTE>(std::begin(comp.mUnion), std::end(comp.mUnion)),
                  std::vector<UBYTE>(std::begin(expected.mUnion), std::end(expected.mUnion)));
        EXPECT_EQ(comp.mIn, 1) << "the compressor switched in";
    }

    // An input preset that voices only the preamp ("DI Box +48v") recalls the channel's default equaliser;
    // one that voices the EQ ("Drum Kick") its own.
    auto& reference = static_cast<cNVData&>(*mSystem->GetReferenceRecord());
    // A reference into the system's reference record, which is where a recall finds the channel's
    // defaults. Changing it here changes what an unvoiced block falls back to.
    sNVChannel& defaults = reference.mData.mChannels[kResponderInput];
    // The default bands get values that differ from those given to the live bands further down, so
    // the result tells whether a band came from the defaults or was simply left as it was.
    for (sNVPEQBand& band : defaults.mPEQ.mBands)
        band = {0x8000, 0x5A00, 40, 0};
    const struct {
        std::size_t index;
        const char* name;
        bool defaultEQ;
    } inputs[] = {{68, "DI Box +48v", true}, {64, "Drum Kick", false}};
    for (const auto& c : inputs) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ShownName(c.index), c.name);
        // Set again for each preset, so that the bands recalled by the first row cannot satisfy
        // the second.
        for (sNVPEQBand& band : Channel(kResponderInput).mPEQ.mBands)
            band = {0x9100, 0x3000, 90, 0};
        Request(LibraryRequest(cLibraryManagerResponder::kParamRecallFactoryProcessing, kResponderInput, 0,
                               UWORD(c.index)));
        const sNVPEQ& voiced =
            mLibraries->GetFactoryProcessingLibrary(c.index)->GetLibrary().mData.mChannel.mChannel.mPEQ;
        // "DI Box +48v" is compared with the reference record's bands and "Drum Kick" with the
        // bands stored in the preset itself. Only gain and frequency are compared.
        const sNVPEQ& wanted = c.defaultEQ ? defaults.mPEQ : voiced;
        for (std::size_t b = 0; b < NVImage::kNumPEQBands; ++b) {
            EXPECT_EQ(Channel(kResponderInput).mPEQ.mBands[b].mGain, wanted.mBands[b].mGain) << b;
            EXPECT_EQ(Channel(kResponderInput).mPEQ.mBands[b].mFrequency, wanted.mBands[b].mFrequency) << b;
        }
    }
}

TEST_F(LibraryResponderTest, CompressorRecallOntoAGangedChannelReachesTheOtherMembers)
{
    // Both channels join gang 1, whose follow mask has the single compressor bit set. The other
    // blocks of the member are therefore expected to stay put.
    MakeGang(1, 1u << GANG_FOLLOW_COMP, {kResponderInput, kMember});
    PutUserLibrary(4, ChannelLibrary(LIB_COMP, "Glue", 21));
    // Copied after the gang is made, so that what MakeGang does to the channel is not mistaken for
    // an effect of the recall.
    const sNVChannel memberBefore = Channel(kMember);

    Request(LibraryRequest(cLibraryManagerResponder::kParamRecallUser, kResponderInput, 0, 4));

    sNVChannel expected = memberBefore;
    expected.mComp = mLibraries->GetUserLibrary(4)->GetLibrary().mData.mChannel.mChannel.mComp;
    EXPECT_EQ(ChannelBytes(Channel(kMember)), ChannelBytes(expected));
}

TEST_F(LibraryResponderTest, RecallOptionsWidenTheChannelMask)
{
    for (const bool withName : {false, true}) {
        // Written again on each pass. The bytes of a ChannelLibrary name rise by one from letter
        // to letter and those of "Old" do not, so a recalled name cannot be mistaken for it.
        std::strcpy(reinterpret_cast<char*>(Channel(kResponderInput).mName), "Old");
        // Bit 0x2 of the library state lets an input-channel recall replace the channel's name.
        // With the field at 0 the name is left out.
        Live().mLibraryState.mField = withName ? 0x2 : 0x0;
        PutUserLibrary(6, ChannelLibrary(LIB_INPUTCHANNEL, "Whole", 65));
        Request(LibraryRequest(cLibraryManagerResponder::kParamRecallUser, kResponderInput, 0, 6));
        // Exactly three characters are read, because the recalled name is filler bytes with no
        // terminator to rely on.
        const std::string name(reinterpret_cast<const char*>(Channel(kResponderInput).mName), 3);
        EXPECT_EQ(name == "Old", !withName) << withName;
    }
}

// Every factory input-channel preset recalled onto a channel a person named: with "Name" on the channel
// takes the preset's name, with it off it keeps its own.
TEST_F(LibraryResponderTest, AFactoryInputPresetRecalledWithItsNameNamesTheChannel)
{
    // Stops at the first zero or at the end of the field, since a full-length name has no
    // terminator.
    const auto nameOf = [](const sNVChannel& channel) {
        const auto* bytes = reinterpret_cast<const char*>(channel.mName);
        return std::string(bytes, strnlen(bytes, NVImage::kNameLength));
    };
    constexpr UBYTE kNameOption = 0x2;
    int walked = 0;
    for (std::size_t index = 0; index < mLibraries->GetFactoryProcessingLibraryCount(); ++index) {
        const sLibrary& preset = mLibraries->GetFactoryProcessingLibrary(index)->GetLibrary();
        // The processing list mixes library types; gates, compressors and equalisers are passed
        // over here.
        if (preset.mHeader.mFields.mType != LIB_INPUTCHANNEL)
            continue;
        ++walked;
        SCOPED_TRACE(ShownName(index));
        for (const bool withName : {true, false}) {
            sNVChannel& channel = Channel(kResponderInput);
            // The first pass leaves the preset's name in the field, so it is wiped before the
            // second. The wipe also supplies the zero after the six copied letters.
            std::memset(channel.mName, 0, sizeof channel.mName);
            std::memcpy(channel.mName, "LeadVo", 6);
            Live().mLibraryState.mField = withName ? kNameOption : 0;
            Request(LibraryRequest(cLibraryManagerResponder::kParamRecallFactoryProcessing, kResponderInput, 0,
                                   UWORD(index)));
            const std::string shown = nameOf(channel);
            // With the option on, the exact name is not prescribed: it must not be empty and must
            // not be the old one. Without it, the old name has to survive unchanged.
            if (withName) {
                EXPECT_FALSE(shown.empty()) << "the channel lost its name";
                EXPECT_NE(shown, "LeadVo") << "the channel kept its name";
            } else {
                EXPECT_EQ(shown, "LeadVo");
            }
        }
    }
    // Pins the number of presets walked, so that the loop cannot pass by finding none.
    EXPECT_EQ(walked, 18);
}

TEST_F(LibraryResponderTest, UserPermissionLibraryIsNeverRecalled)
{
    // A zeroed record with just its type set is enough: the copy into the slot succeeds, and the
    // recall is then turned down because of the type.
    sLibrary record{};
    record.mHeader.mFields.mType = LIB_USERPERMISSIONS;
    PutUserLibrary(7, record);
    mLink->mSent.clear();
    LogCapture log;
    Request(LibraryRequest(cLibraryManagerResponder::kParamRecallUser, 1, 0, 7));
    EXPECT_TRUE(log.Contains("LIB_USERPERMISSIONS Unhandled"));
    EXPECT_TRUE(SentRecalls().empty());
}

// The slot in a store request does not choose where the library goes. The request says 0, slot 0
// is taken, and the library ends up in slot 1, which is the number the reply carries.
TEST_F(LibraryResponderTest, StoreTakesTheFirstFreeSlot)
{
    PutUserLibrary(0, ChannelLibrary(LIB_PEQ, "Taken", 1));
    // Marks the live compressor so that the stored copy can be told from an empty or default one.
    Channel(kResponderInput).mComp.mType = 3;
    Channel(kResponderInput).mComp.mUnion[0] = 0x42;

    const std::vector<Bytes> replies =
        Request(LibraryRequest(PARAM_LIBRARYMANAGER_STORE, kResponderInput, LIB_COMP, 0, "Mine"));

    const cLibrary* slot = mLibraries->GetUserLibrary(1);
    ASSERT_TRUE(slot->IsValid());
    EXPECT_EQ(slot->GetName(), "Mine");
    EXPECT_EQ(slot->GetType(), LIB_COMP);
    EXPECT_EQ(slot->GetLibrary().mData.mChannel.mChannel.mComp.mUnion[0], 0x42);
    EXPECT_EQ(slot->GetLibrary().mHeader.mFields.mWord8, 10u);
    // The vector holds a single reply, so an additional one would fail the comparison as well. Its
    // image is built from the record now in the slot.
    EXPECT_EQ(replies, std::vector<Bytes>{LibraryReply(kResponderInput, true, 1, &slot->GetLibrary())});
}

TEST_F(LibraryResponderTest, StoreFailures)
{
    struct Case {
        const char* name;
        UBYTE channel;
        UBYTE type;
        std::string libraryName;
    };
    // Each row breaks one condition and keeps the rest plausible. The reply repeats the channel
    // that was asked for, with result 0, slot 0 and no image.
    const Case cases[] = {
        {"nineteen characters", kResponderInput, LIB_COMP, "ABCDEFGHIJKLMNOPQRS"},
        {"an absent channel", 50, LIB_PEQ, "Name"},
        {"an FX library from unit 12", 12, LIB_FX, "Name"},
        {"an unknown type", kResponderInput, 11, "Name"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_STORE, c.channel, c.type, 0, c.libraryName)),
                  std::vector<Bytes>{LibraryReply(c.channel, false, 0, nullptr)})
            << c.name;
        // The library is empty at this point, so slot 0 is where a store would have gone by
        // mistake.
        EXPECT_FALSE(mLibraries->GetUserLibrary(0)->IsValid()) << c.name;
    }

    // No free slot: result 0, slot 0.
    for (std::size_t i = 0; i < cLibraryManagerRecipient::kUserSlots; ++i)
        mLibraries->GetUserLibrary(i)->SetValid(true);
    // Setting the valid flag alone makes a slot count as taken; the slots need no contents for
    // this.
    EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_STORE, kResponderInput, LIB_PEQ, 0, "Full")),
              std::vector<Bytes>{LibraryReply(kResponderInput, false, 0, nullptr)});
}

// For an FX library the channel byte is the unit, here 3. The store writes the given name into the
// live unit as well as into the library.
TEST_F(LibraryResponderTest, FXStoreRenamesTheLiveUnit)
{
    Live().mFXUnits[3].mProgType = 22;
    const std::vector<Bytes> replies = Request(LibraryRequest(PARAM_LIBRARYMANAGER_STORE, 3, LIB_FX, 0, "Long Delay"));
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(Live().mFXUnits[3].mName)), "Long Delay");
    const cLibrary* slot = mLibraries->GetUserLibrary(0);
    ASSERT_TRUE(slot->IsValid());
    EXPECT_EQ(slot->GetType(), LIB_FX);
    EXPECT_EQ(slot->GetLibrary().mData.mFX.mProgType, 22);
    ASSERT_EQ(replies.size(), 1u);
    // Byte 4 is the result; 1 means stored.
    EXPECT_EQ(replies[0][4], 1);
}

TEST_F(LibraryResponderTest, RenameUpdateAndDelete)
{
    // Slot 258 needs both slot bytes (2 and 1), so a lookup that used the low byte alone would
    // miss it.
    PutUserLibrary(258, ChannelLibrary(LIB_GATE, "Before", 4));

    // Rename keeps everything but the name.
    std::vector<Bytes> replies = Request(LibraryRequest(PARAM_LIBRARYMANAGER_RENAME, 9, 0, 258, "After"));
    // The pointer is kept for the whole test. It refers to the slot itself, so later checks
    // through it see each change.
    const cLibrary* slot = mLibraries->GetUserLibrary(258);
    EXPECT_EQ(slot->GetName(), "After");
    EXPECT_EQ(slot->GetType(), LIB_GATE);
    // The request named channel 9, yet the reply to a rename carries channel 0.
    EXPECT_EQ(replies, std::vector<Bytes>{LibraryReply(0, true, 258, &slot->GetLibrary())});

    // Update takes the channel's state into the slot under its own type and name.
    Channel(kResponderInput).mGate.mValues[0] = 0x1357;
    replies = Request(LibraryRequest(PARAM_LIBRARYMANAGER_OVERWRITE, kResponderInput, 0, 258));
    // The update request gives neither type nor name, so both must come from what the slot already
    // held.
    EXPECT_EQ(slot->GetName(), "After");
    EXPECT_EQ(slot->GetType(), LIB_GATE);
    EXPECT_EQ(slot->GetLibrary().mData.mChannel.mChannel.mGate.mValues[0], 0x1357);
    EXPECT_EQ(replies, std::vector<Bytes>{LibraryReply(kResponderInput, true, 258, &slot->GetLibrary())});

    // Delete.
    replies = Request(LibraryRequest(PARAM_LIBRARYMANAGER_DELETE, 0, 0, 258));
    // Deleting clears the slot's validity; the object stays in place and can still be queried.
    EXPECT_FALSE(slot->IsValid());
    // A delete reply is just the seven header bytes with no image: channel 0, result 1, then slot
    // 258 as 2, 1.
    EXPECT_EQ(replies, (std::vector<Bytes>{
                           {DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_DELETE_REPLY, 0, 1, 2, 1}}));

    // Slots past 511 and a deleted slot.
    LogCapture log;
    // 0x0200 is 512, the first number past the last slot. Unlike a failed store, which answers
    // slot 0, a failed rename repeats the slot it was asked for.
    EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_RENAME, 0, 0, 0x0200, "X")),
              std::vector<Bytes>{LibraryReply(0, false, 0x0200, nullptr)});
    // Slot 258 is within bounds but was deleted above, so this request fails on validity and not
    // on range.
    EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_RENAME, 0, 0, 258, "X")),
              std::vector<Bytes>{LibraryReply(0, false, 258, nullptr)});
    EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_OVERWRITE, kResponderInput, 0, 0x0200)),
              std::vector<Bytes>{LibraryReply(kResponderInput, false, 0x0200, nullptr)});
    // Result 0, then slot 512 as bytes 0 and 2.
    EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_DELETE, 0, 0, 0x0200)),
              (std::vector<Bytes>{
                  {DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_DELETE_REPLY, 0, 0, 0, 2}}));
    // Just the end of the message is matched, from the name onwards, so the text before it may
    // vary. One matching line among those captured is enough.
    bool invalidLogged = false;
    for (const QString& text : log.Texts())
        invalidLogged = invalidLogged || text.endsWith(",X) - Invalid library");
    EXPECT_TRUE(invalidLogged);
}

// ---- the factory processing presets, walked ----

namespace {

// A recalled channel beside the fresh channel it was recalled onto and the channel record of the preset,
// with the source socket's preamp.
struct sRecalled {
    // These are references and not copies. mChannel points into the live data, so the rules must
    // run before the next preset is set up on the same channel.
    const sNVChannel& mChannel;
    const sNVChannel& mFresh;
    const sNVChannel& mPreset;
    const sNVSocketPreamp& mPreamp;
};

// 0x8000 stands for 0 dB and 256 steps make one dB. 0x8F00 gives 3840 / 256 = 15 dB, and 0x7100
// gives -15 dB.
double Db(UWORD gain)
{
    return (int(gain) - 0x8000) / 256.0;
}

// True when a single band meets both conditions. A band with the right frequency and another with
// the right gain do not add up to a match.
bool BandsMatch(const sNVPEQ& peq, bool (*wanted)(double hz, double db))
{
    for (const sNVPEQBand& band : peq.mBands)
        if (wanted(UWORDToFrequency(band.mFrequency), Db(band.mGain)))
            return true;
    return false;
}

// Wants the equaliser switched in and at least two bands away from 0 dB, so one stray band does
// not count as a shape.
bool ShapedEQ(const sRecalled& r)
{
    int shaped = 0;
    for (const sNVPEQBand& band : r.mChannel.mPEQ.mBands)
        shaped += band.mGain != 0x8000 ? 1 : 0;
    return r.mChannel.mPEQ.mIn == 1 && shaped >= 2;
}
bool LowBoost(const sRecalled& r)
{
    return BandsMatch(r.mChannel.mPEQ, [](double hz, double db) { return hz <= 100 && db > 0; });
}
bool BoxCut(const sRecalled& r)
{
    return BandsMatch(r.mChannel.mPEQ, [](double hz, double db) { return hz >= 200 && hz <= 600 && db < 0; });
}
bool CrackBoost(const sRecalled& r)
{
    return BandsMatch(r.mChannel.mPEQ, [](double hz, double db) { return hz >= 2000 && hz <= 8000 && db > 0; });
}
// The high-pass may be in, as long as its corner is at 50 Hz or below; when it is out, its
// frequency does not matter.
bool BassLowEnd(const sRecalled& r)
{
    const sNVFilters& f = r.mChannel.mFilters;
    return BandsMatch(r.mChannel.mPEQ, [](double hz, double db) { return hz <= 150 && db > 0; }) &&
           (f.mHPFIn == 0 || UWORDToFrequency(f.mHPFFrequency) <= 50);
}
// The half hertz allows for rounding in the stored frequency: asked for 80 Hz, it accepts 79.5 and
// above. A filter that is switched out fails whatever its frequency.
bool HighPassAtLeast(const sRecalled& r, double hz)
{
    return r.mChannel.mFilters.mHPFIn == 1 && UWORDToFrequency(r.mChannel.mFilters.mHPFFrequency) >= hz - 0.5;
}
bool VoiceHighPass(const sRecalled& r)
{
    return HighPassAtLeast(r, 80);
}
bool CymbalHighPass(const sRecalled& r)
{
    return HighPassAtLeast(r, 200);
}

// Gate values by meaning, for the standard gate.
double GateAttack(const sNVGate& g)
{
    // Times are in seconds, so the limits below read 0.001 for 1 ms and 0.5 for 500 ms.
    return UWORDToTime(g.mValues[0]);
}
double GateRelease(const sNVGate& g)
{
    return UWORDToTime(g.mValues[1]);
}
double GateHold(const sNVGate& g)
{
    return UWORDToTime(g.mValues[2]);
}
// Builds the model's reset block and compares the whole structure with the recalled one. The in
// switch is copied over first, because switching in is judged by a separate rule.
template <UBYTE Model> bool GateModel(const sRecalled& r)
{
    sNVGate reset{};
    reset.mType = Model;
    ResetGate(reset);
    reset.mIn = r.mChannel.mGate.mIn;
    return std::memcmp(&reset, &r.mChannel.mGate, sizeof reset) == 0;
}
// Compares with the fresh channel and not with the state just before the recall, which the walk
// has moved to another model. A standard gate still at the fresh values does not count as voiced.
bool VoicedGate(const sRecalled& r)
{
    const sNVGate& g = r.mChannel.mGate;
    return g.mType == 0 && std::memcmp(g.mValues, r.mFresh.mGate.mValues, sizeof g.mValues) != 0;
}
// Upper limits of 1 ms for the attack and 50 ms for the hold.
bool DrumGate(const sRecalled& r)
{
    return GateAttack(r.mChannel.mGate) <= 0.001 && GateHold(r.mChannel.mGate) <= 0.05;
}
bool FastGate(const sRecalled& r)
{
    return GateAttack(r.mChannel.mGate) <= 0.0005 && GateRelease(r.mChannel.mGate) <= 0.1;
}
bool SlowGate(const sRecalled& r)
{
    return GateAttack(r.mChannel.mGate) >= 0.002 && GateRelease(r.mChannel.mGate) >= 0.5;
}
bool NoiseGate(const sRecalled& r)
{
    // Word 3 is the threshold in the standard gate. The limit of -45 dB is 0x8000 - 45 * 256 =
    // 0x5300.
    return Db(r.mChannel.mGate.mValues[3]) <= -45;
}

// Compressor values of the peak and RMS models: attack w0, ratio byte 23 (an index of the ratio list).
UBYTE Ratio(const sNVComp& c)
{
    // The result is a position in the ratio list and not a ratio, so it is compared with the
    // constants below and not with numbers such as 4.
    return c.mUnion[23];
}
double CompAttack(const sNVComp& c)
{
    // The attack is stored low byte first: bytes 0x34 and 0x12 give 0x1234.
    return UWORDToTime(UWORD(c.mUnion[0] | c.mUnion[1] << 8));
}
// Positions in the ratio list. They rise with the ratio, so comparing positions orders the ratios:
// 6:1 at 32 lies above 4:1 at 24.
constexpr UBYTE kRatio2_5 = 18, kRatio3 = 20, kRatio4 = 24, kRatio6 = 32, kRatio20 = 38;
// The same method as GateModel: reset values for the model, the recalled in switch, then a
// comparison of the whole block.
template <UBYTE Model> bool CompModel(const sRecalled& r)
{
    sNVComp reset{};
    reset.mType = Model;
    ResetComp(reset);
    reset.mIn = r.mChannel.mComp.mIn;
    return std::memcmp(&reset, &r.mChannel.mComp, sizeof reset) == 0;
}
// Needs the right model and values that differ from the fresh channel's.
template <UBYTE Model> bool VoicedComp(const sRecalled& r)
{
    const sNVComp& c = r.mChannel.mComp;
    return c.mType == Model && std::memcmp(c.mUnion, r.mFresh.mComp.mUnion, sizeof c.mUnion) != 0;
}
bool HeavyRatio(const sRecalled& r)
{
    return Ratio(r.mChannel.mComp) >= kRatio6;
}
bool GentleRatio(const sRecalled& r)
{
    return Ratio(r.mChannel.mComp) <= kRatio2_5;
}
// A limiter needs both the high ratio and an attack of at most 1 ms.
bool Limiting(const sRecalled& r)
{
    return Ratio(r.mChannel.mComp) >= kRatio20 && CompAttack(r.mChannel.mComp) <= 0.001;
}
bool MidRatio(const sRecalled& r)
{
    return Ratio(r.mChannel.mComp) >= kRatio3 && Ratio(r.mChannel.mComp) <= kRatio6;
}
bool VocalRatio(const sRecalled& r)
{
    return Ratio(r.mChannel.mComp) >= 16 && Ratio(r.mChannel.mComp) <= kRatio4; // 2:1 to 4:1
}

// Flat means that each band sits at 0x8000, which is 0 dB. The type is checked too, so a flat GEQ
// of another kind fails.
template <UBYTE Type> bool FlatGEQ(const sRecalled& r)
{
    const sNVGEQ& g = r.mChannel.mGEQ;
    return g.mType == Type &&
           std::all_of(std::begin(g.mBands), std::end(g.mBands), [](UWORD b) { return b == 0x8000; });
}

// Every block with an in switch that the preset sets (its record holds something there) is switched in
// once recalled: a gate or compressor as much as an EQ.
template <class Block> bool Sets(const Block& block)
{
    // A block of nothing but zero bytes counts as not set by the preset; one non-zero byte is
    // enough to count as set.
    const auto* bytes = reinterpret_cast<const UBYTE*>(&block);
    return std::any_of(bytes, bytes + sizeof block, [](UBYTE b) { return b != 0; });
}
// Each pair reads as "if the preset sets it, it must be in". What is set is judged from the
// preset's record, and the switch from the recalled channel. A preset with bytes only in its PEQ
// is asked about the PEQ switch alone.
bool EveryBlockItSetsSwitchedIn(const sRecalled& r)
{
    const sNVChannel& set = r.mPreset;
    const sNVChannel& c = r.mChannel;
    return (!Sets(set.mGate) || c.mGate.mIn == 1) && (!Sets(set.mPEQ) || c.mPEQ.mIn == 1) &&
           (!Sets(set.mGEQ) || c.mGEQ.mIn == 1) && (!Sets(set.mComp) || c.mComp.mIn == 1);
}

constexpr UBYTE kTubeStageMode = 2;
bool TubeStage(const sRecalled& r)
{
    return r.mChannel.mPreampModel.mByte80 == kTubeStageMode && r.mChannel.mPreampModel.mByte81 == 1;
}
// The walk puts each channel into the tube mode before recalling, so a 0 here has to come from the
// preset.
bool NoModel(const sRecalled& r)
{
    return r.mChannel.mPreampModel.mByte80 == 0;
}

bool Phantom(const sRecalled& r)
{
    return r.mPreamp.mPhantom == 1;
}
// The gain is read from the source socket's preamp and not from the channel. +30 dB is 0x9E00.
// Phantom power must be off.
bool MicrophoneGain(const sRecalled& r)
{
    return Db(r.mPreamp.mGain) >= 30 && r.mPreamp.mPhantom == 0;
}
bool LineGain(const sRecalled& r)
{
    return Db(r.mPreamp.mGain) <= 10 && r.mPreamp.mPhantom == 0;
}

// Turns a list of library types into a mask with one bit per type, so a type value must be below
// 32 to fit.
constexpr std::uint32_t Types(std::initializer_list<eLibraryType> types)
{
    std::uint32_t bits = 0;
    for (eLibraryType type : types)
        bits |= 1u << type;
    return bits;
}
// Both equaliser presets and whole input-channel presets use instrument names, and both carry an
// equaliser and filters to judge.
constexpr std::uint32_t kEQ = Types({LIB_PEQ, LIB_INPUTCHANNEL});

// What a name implies: where the pattern is found in a preset's name of one of the types.
struct sImplied {
    // A regular expression searched for anywhere in the name unless it is anchored. An empty
    // pattern matches any name.
    const char* mPattern;
    // The mask is tested before the pattern, so the same word can mean different things for
    // different types.
    std::uint32_t mTypes;
    // Completes the sentence "does not give ..." in the failure report.
    const char* mWhat;
    bool (*mHolds)(const sRecalled&);
};

// A name may match several rows, and each match must hold. "Ducker" is both a gate and a
// compressor preset, so it has one row per type. "^Gate$" is anchored to keep "Gate - ..." names
// out, and "^Dual Threshold Exp" stops early because the shown name is cut to its field. The
// lookahead row skips names containing "Input" or "DI Box", which voice the preamp and not the EQ.
const sImplied kImplied[] = {
    {"", Types({LIB_GATE, LIB_PEQ, LIB_GEQ, LIB_COMP, LIB_INPUTCHANNEL}), "every block it sets switched in",
     EveryBlockItSetsSwitchedIn},
    {"", Types({LIB_PEQ}), "a shaped EQ, switched in", ShapedEQ},
    {"^(?!.*(Input|DI Box))", Types({LIB_INPUTCHANNEL}), "a shaped EQ, switched in", ShapedEQ},
    {"Kick", kEQ, "a low boost at 100 Hz or below", LowBoost},
    {"Kick", kEQ, "a box-tone cut between 200 and 600 Hz", BoxCut},
    {"Snare", kEQ, "a crack boost between 2 and 8 kHz", CrackBoost},
    {"Vocal", kEQ, "the high-pass in at 80 Hz or above", VoiceHighPass},
    {"Bass", kEQ, "a low boost below 150 Hz and no high-pass above 50 Hz", BassLowEnd},
    {"HiHat", kEQ, "the high-pass in at 200 Hz or above", CymbalHighPass},
    {"Kick|Snare|Tom", Types({LIB_INPUTCHANNEL}), "a voiced standard gate", VoicedGate},
    {"Kick|Snare|Tom", Types({LIB_INPUTCHANNEL}), "a drum gate's fast attack and short hold", DrumGate},
    {"^Gate$", Types({LIB_GATE}), "the standard gate at its reset values", GateModel<0>},
    {"^Ducker$", Types({LIB_GATE}), "the ducker at its reset values", GateModel<1>},
    {"^Dual Threshold Exp", Types({LIB_GATE}), "the dual-threshold expander at its reset values", GateModel<2>},
    {"^Source Expander$", Types({LIB_GATE}), "the source expander at its reset values", GateModel<3>},
    {"^Expander$", Types({LIB_GATE}), "the expander at its reset values", GateModel<4>},
    {"^Gate - ", Types({LIB_GATE}), "a voiced standard gate", VoicedGate},
    {"Drum", Types({LIB_GATE}), "a drum gate's fast attack and short hold", DrumGate},
    {"Fast", Types({LIB_GATE}), "an attack of 0.5 ms or less and a release of 100 ms or less", FastGate},
    {"Slow", Types({LIB_GATE}), "an attack of 2 ms or more and a release of 500 ms or more", SlowGate},
    {"Noise", Types({LIB_GATE}), "a threshold at -45 dB or below", NoiseGate},
    {"^Comp Peak$", Types({LIB_COMP}), "the peak compressor at its reset values", CompModel<0>},
    {"^Comp RMS$", Types({LIB_COMP}), "the RMS compressor at its reset values", CompModel<1>},
    {"^Opto$", Types({LIB_COMP}), "the opto model at its reset values", CompModel<2>},
    {"^16T$", Types({LIB_COMP}), "the 16T model at its reset values", CompModel<3>},
    {"^16VU$", Types({LIB_COMP}), "the 16VU model at its reset values", CompModel<4>},
    {"^Ducker$", Types({LIB_COMP}), "the compressor's ducker at its reset values", CompModel<5>},
    {"^PeakLimiter76$", Types({LIB_COMP}), "the 76 model at its reset values", CompModel<6>},
    {"^Mighty$", Types({LIB_COMP}), "the Mighty model at its reset values", CompModel<7>},
    {"^VozOruvar$", Types({LIB_COMP}), "the level-amp model at its reset values", CompModel<8>},
    {"^Bus$", Types({LIB_COMP}), "the bus model at its reset values", CompModel<9>},
    {"^Compstortion$", Types({LIB_COMP}), "the distortion model at its reset values", CompModel<10>},
    {"^Peak - ", Types({LIB_COMP}), "a voiced peak compressor", VoicedComp<0>},
    {"^RMS - ", Types({LIB_COMP}), "a voiced RMS compressor", VoicedComp<1>},
    {"Gentle", Types({LIB_COMP}), "a ratio of 2.5:1 or less", GentleRatio},
    {"Heavy", Types({LIB_COMP}), "a ratio of 6:1 or more", HeavyRatio},
    {"- Limit", Types({LIB_COMP}), "a ratio of 20:1 or more and an attack of 1 ms or less", Limiting},
    {"Bass Guitar", Types({LIB_COMP}), "a ratio from 3:1 to 6:1", MidRatio},
    {"Vocal", Types({LIB_COMP}), "a ratio from 2:1 to 4:1", VocalRatio},
    {"^Constant-Q$", Types({LIB_GEQ}), "the constant-Q GEQ, flat", FlatGEQ<0>},
    {"^Proportional-Q$", Types({LIB_GEQ}), "the proportional-Q GEQ, flat", FlatGEQ<1>},
    {"^Digi-GEQ$", Types({LIB_GEQ}), "the digital GEQ, flat", FlatGEQ<2>},
    {"^Hybrid$", Types({LIB_GEQ}), "the hybrid GEQ, flat", FlatGEQ<3>},
    {"^Tube Stage$", Types({LIB_PREAMPMODEL}), "the tube stage, switched in", TubeStage},
    {"^No Model$", Types({LIB_PREAMPMODEL}), "no preamp model", NoModel},
    {"\\+48v", Types({LIB_INPUTCHANNEL}), "phantom power on", Phantom},
    {"^Microphone Input$", Types({LIB_INPUTCHANNEL}), "a microphone's gain of +30 dB or more", MicrophoneGain},
    {"^Line Level Input$", Types({LIB_INPUTCHANNEL}), "a line level's gain of +10 dB or less, no phantom power",
     LineGain},
};

// The bounds of a value: the screens' controls and the recipients' checks.
struct sBound {
    // Names the value in the report. Both limits are inclusive.
    const char* mWhat;
    double mValue;
    double mMin;
    double mMax;
};

// Factors that turn the limits into seconds, the unit UWORDToTime returns.
constexpr double kMicroSeconds = 1e-6;
constexpr double kMilliSeconds = 1e-3;

// The standard gate and the ducker hold A attack, B release, C hold, D threshold, E depth; the
// dual-threshold expander A attack, B release, C upper and D lower threshold, E depth; the source
// expander A threshold, B depth; the expander A threshold, B depth, C attack, E release, F ratio.
std::vector<sBound> GateBounds(const sNVGate& g)
{
    // Converts any of the gate's times, so release and hold go through it as well.
    const auto attack = [](UWORD v) { return UWORDToTime(v); };
    const UWORD* v = g.mValues;
    // The model must be known before a word can be read: word 0 is a time in models 0, 1, 2 and
    // 4...
    switch (g.mType) {
    case 0:
    case 1:
        return {{"gate attack", attack(v[0]), 50 * kMicroSeconds, 300 * kMilliSeconds},
                {"gate release", attack(v[1]), 10 * kMilliSeconds, 1},
                {"gate hold", attack(v[2]), 10 * kMilliSeconds, 5},
                {"gate threshold", Db(v[3]), -72, 18},
                {"gate depth", Db(v[4]), 0, 60}};
    case 2:
        return {{"gate attack", attack(v[0]), 50 * kMicroSeconds, 300 * kMilliSeconds},
                {"gate release", attack(v[1]), 10 * kMilliSeconds, 1},
                {"gate upper threshold", Db(v[2]), -72, 18},
                {"gate lower threshold", Db(v[3]), -72, 18},
                {"gate depth", Db(v[4]), 0, 60}};
    case 3:
        return {{"gate threshold", Db(v[0]), -72, 18}, {"gate depth", Db(v[1]), 0, 60}};
    // Here the release is word 4 and word 3 is not read. The ratio is kept outside the words, in
    // mByteF, as an index from 0 to 38.
    case 4:
        return {{"gate threshold", Db(v[0]), -72, 18},
                {"gate depth", Db(v[1]), 0, 60},
                {"gate attack", attack(v[2]), 50 * kMicroSeconds, 300 * kMilliSeconds},
                {"gate release", attack(v[4]), 10 * kMilliSeconds, 1},
                {"gate ratio", double(g.mByteF), 0, 38}};
    // An unknown model has no layout to check, so its number is returned as the value: model 5
    // lies above the limit of 4 and is reported.
    default:
        return {{"gate model", double(g.mType), 0, 4}};
    }
}

// The bounds of the blocks the channel's kind has (capability bits: 0 preamp entry, 1 GEQ, 2 PEQ, 6
// preamp model, 7 high-pass, 8 gate).
std::vector<sBound> ChannelBounds(unsigned channel, const sNVChannel& c, const sNVSocketPreamp& preamp)
{
    // The channel's kind decides which blocks are checked, so the contents of a block that the
    // channel does not have cannot cause a failure.
    const std::uint32_t has = ChannelKindCapabilities(ChannelKind(channel));
    const auto hasBlock = [has](unsigned bit) { return (has & (1u << bit)) != 0; };
    std::vector<sBound> bounds;
    if (hasBlock(8))
        bounds = GateBounds(c.mGate);
    // The margins of 0.5 Hz and 1 Hz absorb rounding in the stored frequency at the ends of the
    // range.
    constexpr double kLowest = 20 - 0.5, kHighest = 20000 + 1;
    if (hasBlock(2)) {
        for (const sNVPEQBand& band : c.mPEQ.mBands) {
            bounds.push_back({"PEQ gain", Db(band.mGain), -15, 15});
            bounds.push_back({"PEQ frequency", UWORDToFrequency(band.mFrequency), kLowest, kHighest});
            bounds.push_back({"PEQ width", double(band.mWidth), 0, 24});
        }
        // Turns a yes or no into a bound: a needed repair gives 1, which is outside the range from
        // 0 to 0.
        bounds.push_back({"PEQ shapes", cPEQRecipient::IsRepairNeeded(c.mPEQ) ? 1.0 : 0.0, 0, 0});
    }
    if (hasBlock(7)) {
        bounds.push_back({"high-pass frequency", UWORDToFrequency(c.mFilters.mHPFFrequency), kLowest, 2000 + 1});
        bounds.push_back({"high-pass slope", double(c.mFilters.mHPFByte), 0, 2});
    }
    if (hasBlock(1)) {
        bounds.push_back({"GEQ type", double(c.mGEQ.mType), 0, 3});
        // The limits of 12 dB either way correspond to 0x7400 and 0x8C00.
        for (UWORD band : c.mGEQ.mBands)
            bounds.push_back({"GEQ band", Db(band), -12, 12});
    }
    if (hasBlock(6)) {
        bounds.push_back({"tube mode", double(c.mPreampModel.mByte80), 0, kTubeStageMode});
        bounds.push_back({"tube type", double(c.mPreampModel.mBytes[5]), 0, 5});
        bounds.push_back({"tube trim", Db(c.mPreampModel.mValues[2]), -24, 12});
    }
    if (hasBlock(0)) {
        // The preamp belongs to the socket feeding the channel, which is why it is passed in
        // separately.
        bounds.push_back({"preamp gain", Db(preamp.mGain), 0, 60});
        bounds.push_back({"phantom power", double(preamp.mPhantom), 0, 1});
    }
    return bounds;
}

} // namespace

// Every factory processing preset of a channel block, recalled offline onto an input of a fresh show,
// gives the channel what its name implies, everywhere it implies something, and leaves every value
// inside the range its block allows (the compressor's as its recipient declares them for the model).
TEST_F(LibraryResponderTest, EveryFactoryProcessingPresetRecallsWhatItsNameImpliesInRange)
{
    // One fresh show serves three purposes: it becomes the reference record that recalls take
    // defaults from, it becomes the live data, and it remains here as the yardstick for the rules.
    const auto fresh = BuildReferenceRecord(BOXID_DESK_C3);
    static_cast<cNVData&>(*mSystem->GetReferenceRecord()).mData = fresh->mData;
    Live() = fresh->mData;
    // Replacing the live data wholesale does not update what is derived from it, so the stereo
    // layout and then the gang member lists are rebuilt before the first request.
    BuildChannelStereoLayout(Live().mConfig.mBytes, *mSystem->GetNVData());
    mGang->RebuildGangMemberLists();
    constexpr UBYTE kInput = 3;
    constexpr std::uint32_t kHasGEQ = 0x2; // capability bit 1
    // Looks for the first mix channel whose kind has a GEQ, since the input used for the other
    // presets has none. The assertion below catches a search that ran off the end.
    UBYTE mix = NVImage::kFirstMixChannel;
    while (mix < NVImage::kNumChannels && (ChannelKindCapabilities(ChannelKind(mix)) & kHasGEQ) == 0)
        ++mix;
    ASSERT_LT(mix, NVImage::kNumChannels) << "a channel with a GEQ";
    // The two option bits add the preamp and the high-pass to the recall, and the rules judge
    // both. The name bit 0x2 stays off.
    constexpr UBYTE kRecallPreampAndHighPass = 0x1 | 0x8;
    const sNVRouting source = Live().mChannels[kInput].mSourceRoutes[0];
    sNVSocketPreamp* preamp = mSystem->GetNVData()->GetPreampEntry(source.mType, source.mIndex);
    ASSERT_NE(preamp, nullptr);
    // A copy of the preamp as it was, put back before each preset so that one preset's gain or
    // phantom power does not carry over to the next.
    const sNVSocketPreamp freshPreamp = *preamp;
    const cRecipientBase* comp = mSystem->GetRecipient(DEST_COMP);

    // Failures are collected under their description instead of being asserted one by one, so a
    // single run lists each preset that breaks a rule.
    tWalkFailures failures;
    int presets = 0;
    int implied = 0;
    LogCapture quiet; // the compressor answers with a log for the parameters a model lacks
    for (std::size_t index = 0; index < mLibraries->GetFactoryProcessingLibraryCount(); ++index) {
        const sLibrary& preset = mLibraries->GetFactoryProcessingLibrary(index)->GetLibrary();
        const auto type = eLibraryType(preset.mHeader.mFields.mType);
        // Relies on the order of eLibraryType: the channel block types lie between
        // LIB_INPUTCHANNEL and LIB_COMP.
        if (type < LIB_INPUTCHANNEL || type > LIB_COMP)
            continue;
        const std::string name = ShownName(index);
        ++presets;
        // Onto a fresh channel that has the block (inputs have no GEQ), with every model moved away, so that
        // a model preset has to choose its model.
        const UBYTE target = type == LIB_GEQ ? mix : kInput;
        const sNVChannel& freshChannel = fresh->mData.mChannels[target];
        sNVChannel& channel = Channel(target);
        // The whole channel is restored first, which removes what the previous preset left; the
        // changes below are then made on top.
        channel = freshChannel;
        // The model is set before the reset call, which picks the values by model. The compressor
        // below follows the same order.
        channel.mGate.mType = 2;
        ResetGate(channel.mGate);
        channel.mComp.mType = 7;
        ResetComp(channel.mComp);
        channel.mGEQ.mType = 2;
        // Every block out, so that only the recall can switch one in.
        channel.mGate.mIn = channel.mPEQ.mIn = channel.mGEQ.mIn = channel.mComp.mIn = 0;
        channel.mPreampModel.mByte80 = kTubeStageMode;
        *preamp = freshPreamp;
        Live().mLibraryState.mField = kRecallPreampAndHighPass;

        Request(LibraryRequest(cLibraryManagerResponder::kParamRecallFactoryProcessing, target, 0, UWORD(index)));

        // Built after the request. The references to the channel and the preamp therefore show the
        // recalled state.
        const sRecalled recalled{channel, freshChannel, preset.mData.mChannel.mChannel, *preamp};
        int rules = 0;
        for (const sImplied& rule : kImplied) {
            // The type is tested first, so a pattern is compiled and searched only for rows that
            // concern this type.
            if ((rule.mTypes & (1u << type)) == 0 || !std::regex_search(name, std::regex(rule.mPattern)))
                continue;
            ++rules;
            if (!rule.mHolds(recalled))
                failures[std::string("does not give ") + rule.mWhat].push_back(name);
        }
        implied += rules;
        // The first row of kImplied already covers five types with its empty pattern. This catches
        // a preset of another type, such as a preamp model whose name has no row.
        if (rules == 0)
            failures["has no rule saying what its name implies"].push_back(name);
        for (const sBound& bound : ChannelBounds(target, channel, *preamp)) {
            if (bound.mValue < bound.mMin || bound.mValue > bound.mMax)
                failures[std::string(bound.mWhat) + " out of range"].push_back(name + " " +
                                                                               std::to_string(bound.mValue));
        }
        // The peak and RMS models, which presets voice, as their recipient bounds them; the other models
        // hold their reset values (their rules say so).
        const bool peakOrRMS = channel.mComp.mType <= 1;
        // The flag is part of the loop condition, so for other models the body does not run at
        // all. The last parameter is included.
        for (UBYTE param = PARAM_COMP_THRESHOLD; peakOrRMS && param <= PARAM_COMP_RELEASE; ++param) {
            const ULONG range = comp->GetParamRange(param, 0, target);
            // The range packs both limits into one number, the minimum in the low 32 bits and the
            // maximum above. 0x2600000000 would unpack to a minimum of 0 and a maximum of 38.
            const ULONG min = range & 0xFFFFFFFFu, max = range >> 32;
            const ULONG value = comp->GetNVValueForParam(target, 0, param, nullptr);
            // A range whose maximum does not exceed its minimum sets no limits, so the value is
            // then not judged.
            if (max > min && (value < min || value > max))
                failures["compressor parameter " + std::to_string(param) + " out of its range"].push_back(
                    name + " " + std::to_string(value));
        }
    }
    // Pins how many presets passed the type filter, so that a lost preset or a changed filter is
    // noticed.
    EXPECT_EQ(presets, 71);
    // Requires more rule matches than presets, which shows that the patterns really do find names.
    EXPECT_GT(implied, presets);
    EXPECT_TRUE(failures.empty()) << WalkReport(failures, "presets");
}
