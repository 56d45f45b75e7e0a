// The library-manager responder through the real system and the real library slots: recalls of
// factory and user libraries, store, rename, update and delete of user libraries, and their replies.
#include "ChannelImage.h"
#include "DynamicsReset.h"
#include "Library.h"
#include "LibraryManagerRecipient.h"
#include "LibraryManagerResponder.h"
#include "RackImage.h"
#include "ResponderFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using Bytes = std::vector<UBYTE>;

constexpr UBYTE kResponderInput = 3;
constexpr UBYTE kMember = 6;
constexpr std::size_t kFactoryCompPreset = 37; // "16T"

Bytes ChannelBytes(const sNVChannel& channel)
{
    Bytes image(NVImage::kChannelSize, 0);
    SerialiseChannel(channel, image.data());
    return image;
}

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
    Bytes bytes(LibImage::kMessageLength, 0);
    const Bytes head = {
        DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_STORE_REPLY, channel, UBYTE(result ? 1 : 0),
        UBYTE(slot),         UBYTE(slot >> 8)};
    std::copy(head.begin(), head.end(), bytes.begin());
    if (library) {
        Bytes image(LibImage::kSerialisedEnd, 0);
        cLibrary::Serialise(library, image.data());
        std::copy(image.begin(), image.begin() + LibImage::kMessageImageBytes, bytes.begin() + 7);
    }
    return bytes;
}

} // namespace

class LibraryResponderTest : public ResponderFixture
{
protected:
    void SetUp() override
    {
        ResponderFixture::SetUp();
        mLibraries = dynamic_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
        ASSERT_NE(mLibraries, nullptr);
    }

    sNVChannel& Channel(unsigned channel) { return Live().mChannels[channel]; }

    // A valid channel-type library whose record holds a distinct value in every byte.
    static sLibrary ChannelLibrary(eLibraryType type, const char* name, UBYTE seed)
    {
        sLibrary record{};
        auto* bytes = reinterpret_cast<UBYTE*>(&record.mData.mChannel.mChannel);
        for (std::size_t i = 0; i < sizeof(sNVChannel); ++i)
            bytes[i] = UBYTE(seed + i);
        record.mData.mChannel.mChannel.mInsert.mIn = false;
        record.mData.mChannel.mChannel.mGang = kNoGang;
        record.mHeader.mFields.mType = type;
        std::strncpy(record.mHeader.mFields.mName, name, LibImage::kNameLength);
        return record;
    }

    void PutUserLibrary(std::size_t slot, const sLibrary& record)
    {
        const cLibrary library(record);
        ASSERT_TRUE(mLibraries->CopyUserLibraryFromBuffer(library.GetImage(), slot, true));
    }

    // Sends a request; answers the replies of destination 4, in order.
    std::vector<Bytes> Request(const Bytes& bytes)
    {
        ReplyRecorder replies({{DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_STORE_REPLY},
                               {DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_DELETE_REPLY}});
        SendFromDriver(Message(bytes, bytes.size() > ParamMsg::kLength), &replies);
        return replies.Bytes();
    }

    // The recalls sent towards the console, after the request itself.
    std::vector<cCMNetMessage> SentRecalls()
    {
        std::vector<cCMNetMessage> recalls;
        for (const cCMNetMessage& sent : mLink->mSent)
            if (sent.At(ParamMsg::kTargetDest) == DEST_REGISTRY && sent.At(ParamMsg::kParam) == PARAM_BASE_LIB_RECALL)
                recalls.push_back(sent);
        return recalls;
    }

    // A factory preset's name as a library shows it.
    std::string ShownName(std::size_t index) const
    {
        const char* name = mLibraries->GetFactoryProcessingLibrary(index)->GetLibrary().mHeader.mFields.mName;
        return std::string(name, strnlen(name, LibImage::kNameLength));
    }

    cLibraryManagerRecipient* mLibraries = nullptr;
};

TEST_F(LibraryResponderTest, UserLibraryRecallAppliesItsBlockThroughDestinationZero)
{
    PutUserLibrary(300, ChannelLibrary(LIB_COMP, "Squeeze", 7));
    const sNVComp stored = mLibraries->GetUserLibrary(300)->GetLibrary().mData.mChannel.mChannel.mComp;
    sNVChannel expected = Channel(kResponderInput);
    expected.mComp = stored;

    // Slot 300 travels as byte 5 = 44 and byte 6 = 1.
    Request(LibraryRequest(cLibraryManagerResponder::kParamRecallUser, kResponderInput, 0, 300));

    EXPECT_EQ(ChannelBytes(Channel(kResponderInput)), ChannelBytes(expected));
    const std::vector<cCMNetMessage> recalls = SentRecalls();
    ASSERT_EQ(recalls.size(), 1u);
    const cCMNetMessage& recall = recalls[0];
    EXPECT_EQ(recall.GetLength(), LibImage::kMessageLength);
    EXPECT_TRUE(recall.IsLongFrame());
    EXPECT_EQ(Bytes(recall.GetData(), recall.GetData() + 7),
              (Bytes{0, 0, PARAM_BASE_LIB_RECALL, kResponderInput, LIB_COMP, 0, 0}));
    EXPECT_EQ(recall.At(7 + LibImage::kTypeOffset), LIB_COMP);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(recall.GetData() + 7 + LibImage::kNameOffset)), "Squeeze");
}

TEST_F(LibraryResponderTest, RecallLookupsAndTheirBounds)
{
    PutUserLibrary(2, ChannelLibrary(LIB_PEQ, "Bright", 9));
    struct Case {
        const char* name;
        UBYTE param;
        UWORD index;
        bool recalled;
    };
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
        mLink->mSent.clear();
        LogCapture log;
        Request(LibraryRequest(c.param, kResponderInput, 0, c.index));
        EXPECT_EQ(SentRecalls().size(), c.recalled ? 1u : 0u) << c.name;
        if (std::string(c.name) == "empty user slot") {
            EXPECT_TRUE(log.Contains("HandleRecallMessage Calling invalid library!"));
        }
    }
}

TEST_F(LibraryResponderTest, InvalidLibraryIsLoggedAndNotRecalled)
{
    // A slot whose image fails its checksum: the record read before the check is not applied.
    const cLibrary good(ChannelLibrary(LIB_INPUTCHANNEL, "Broken", 3));
    UBYTE image[LibImage::kImageSize];
    std::memcpy(image, good.GetImage(), sizeof image);
    image[LibImage::kCRCOffset] ^= 0xFF;
    EXPECT_FALSE(mLibraries->CopyUserLibraryFromBuffer(image, 5, true));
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
    const cLibrary* preset = mLibraries->GetFactoryFXLibrary(0);
    ASSERT_NE(preset, nullptr);
    ASSERT_TRUE(preset->IsValid());
    Request(LibraryRequest(cLibraryManagerResponder::kParamRecallFactoryFX, 2, 0, 0));
    const std::vector<cCMNetMessage> recalls = SentRecalls();
    ASSERT_EQ(recalls.size(), 1u);
    EXPECT_EQ(recalls[0].At(ParamMsg::kChannel), 2);
    EXPECT_EQ(recalls[0].At(ParamMsg::kMix), LIB_FX);
    EXPECT_EQ(Live().mFXUnits[2].mProgType, preset->GetLibrary().mData.mFX.mProgType);
}

// The built-in factory processing presets hold no channel data of their own: recalled offline, a gate
// preset gives its model with that model's reset values (the gate's in state kept), another preset the
// channel's defaults, never zeros over the live settings.
TEST_F(LibraryResponderTest, FactoryPresetWithoutDataRecallsItsModelOrTheDefaults)
{
    struct sCase {
        std::size_t index;
        const char* name;
        UBYTE model;
    };
    const sCase cases[] = {
        {2, "Dual Threshold Expander", 2}, {3, "Ducker", 1}, {4, "Gate", 0},
        {5, "Expander", 4},                {6, "Source Expander", 3}, {10, "Gate - Drum", 0},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ShownName(c.index), std::string(c.name).substr(0, LibImage::kNameLength));
        sNVGate& gate = Channel(kResponderInput).mGate;
        std::fill(std::begin(gate.mValues), std::end(gate.mValues), UWORD(0x1234));
        gate.mType = c.model == 0 ? 1 : 0;
        gate.mIn = 1;

        Request(LibraryRequest(cLibraryManagerResponder::kParamRecallFactoryProcessing, kResponderInput, 0,
                               UWORD(c.index)));

        sNVGate expected{};
        expected.mType = c.model;
        ResetGate(expected);
        EXPECT_EQ(gate.mType, c.model);
        EXPECT_EQ(std::vector<UWORD>(std::begin(gate.mValues), std::end(gate.mValues)),
                  std::vector<UWORD>(std::begin(expected.mValues), std::end(expected.mValues)));
        EXPECT_NE(gate.mValues[0], 0) << "no zeros over the gate";
        EXPECT_EQ(gate.mIn, 1) << "the in state stays";
    }

    // A compressor preset chooses its model by name and recalls the model's reset block; whether the
    // compressor is in stays the engineer's.
    const sCase compressors[] = {
        {37, "16T", 3},   {38, "16VU", 4},         {40, "Comp Peak", 0}, {41, "Comp RMS", 1},
        {43, "Ducker", 5}, {47, "PeakLimiter76", 6}, {42, "Compstortion", 10}, {48, "Peak - Gentle", 0},
    };
    for (const sCase& c : compressors) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(ShownName(c.index), std::string(c.name).substr(0, LibImage::kNameLength));
        sNVComp& comp = Channel(kResponderInput).mComp;
        std::fill(std::begin(comp.mUnion), std::end(comp.mUnion), UBYTE(0x5A));
        comp.mType = c.model == 2 ? 1 : 2;
        comp.mIn = 1;

        Request(LibraryRequest(cLibraryManagerResponder::kParamRecallFactoryProcessing, kResponderInput, 0,
                               UWORD(c.index)));

        sNVComp expected{};
        expected.mType = c.model;
        ResetComp(expected);
        EXPECT_EQ(comp.mType, c.model);
        EXPECT_EQ(std::vector<UBYTE>(std::begin(comp.mUnion), std::end(comp.mUnion)),
                  std::vector<UBYTE>(std::begin(expected.mUnion), std::end(expected.mUnion)));
        EXPECT_EQ(comp.mIn, 1) << "the in state stays";
    }

    // A PEQ preset ("Kick Drum 1") recalls the channel's default equaliser.
    auto& reference = static_cast<cNVData&>(*mSystem->GetReferenceRecord());
    sNVChannel& defaults = reference.mData.mChannels[kResponderInput];
    for (sNVPEQBand& band : defaults.mPEQ.mBands)
        band = {0x8000, 0x5A00, 40, 1};
    for (sNVPEQBand& band : Channel(kResponderInput).mPEQ.mBands)
        band = {0x9100, 0x3000, 90, 2};
    const std::size_t kKickDrum = 11;
    ASSERT_EQ(ShownName(kKickDrum), "Kick Drum 1");
    Request(LibraryRequest(cLibraryManagerResponder::kParamRecallFactoryProcessing, kResponderInput, 0, kKickDrum));
    for (const sNVPEQBand& band : Channel(kResponderInput).mPEQ.mBands) {
        EXPECT_EQ(band.mGain, 0x8000);
        EXPECT_EQ(band.mFrequency, 0x5A00);
    }
}

TEST_F(LibraryResponderTest, CompressorRecallOntoAGangedChannelReachesTheOtherMembers)
{
    MakeGang(1, 1u << GANG_FOLLOW_COMP, {kResponderInput, kMember});
    PutUserLibrary(4, ChannelLibrary(LIB_COMP, "Glue", 21));
    const sNVChannel memberBefore = Channel(kMember);

    Request(LibraryRequest(cLibraryManagerResponder::kParamRecallUser, kResponderInput, 0, 4));

    sNVChannel expected = memberBefore;
    expected.mComp = mLibraries->GetUserLibrary(4)->GetLibrary().mData.mChannel.mChannel.mComp;
    EXPECT_EQ(ChannelBytes(Channel(kMember)), ChannelBytes(expected));
}

TEST_F(LibraryResponderTest, RecallOptionsWidenTheChannelMask)
{
    for (const bool withName : {false, true}) {
        std::strcpy(reinterpret_cast<char*>(Channel(kResponderInput).mName), "Old");
        Live().mLibraryState.mField = withName ? 0x2 : 0x0;
        PutUserLibrary(6, ChannelLibrary(LIB_INPUTCHANNEL, "Whole", 65));
        Request(LibraryRequest(cLibraryManagerResponder::kParamRecallUser, kResponderInput, 0, 6));
        const std::string name(reinterpret_cast<const char*>(Channel(kResponderInput).mName), 3);
        EXPECT_EQ(name == "Old", !withName) << withName;
    }
}

TEST_F(LibraryResponderTest, UserPermissionLibraryIsNeverRecalled)
{
    sLibrary record{};
    record.mHeader.mFields.mType = LIB_USERPERMISSIONS;
    PutUserLibrary(7, record);
    mLink->mSent.clear();
    LogCapture log;
    Request(LibraryRequest(cLibraryManagerResponder::kParamRecallUser, 1, 0, 7));
    EXPECT_TRUE(log.Contains("LIB_USERPERMISSIONS Unhandled"));
    EXPECT_TRUE(SentRecalls().empty());
}

TEST_F(LibraryResponderTest, StoreTakesTheFirstFreeSlot)
{
    PutUserLibrary(0, ChannelLibrary(LIB_PEQ, "Taken", 1));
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
        EXPECT_FALSE(mLibraries->GetUserLibrary(0)->IsValid()) << c.name;
    }

    // No free slot: result 0, slot 0.
    for (std::size_t i = 0; i < cLibraryManagerRecipient::kUserSlots; ++i)
        mLibraries->GetUserLibrary(i)->SetValid(true);
    EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_STORE, kResponderInput, LIB_PEQ, 0, "Full")),
              std::vector<Bytes>{LibraryReply(kResponderInput, false, 0, nullptr)});
}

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
    EXPECT_EQ(replies[0][4], 1);
}

TEST_F(LibraryResponderTest, RenameUpdateAndDelete)
{
    PutUserLibrary(258, ChannelLibrary(LIB_GATE, "Before", 4));

    // Rename keeps everything but the name.
    std::vector<Bytes> replies = Request(LibraryRequest(PARAM_LIBRARYMANAGER_RENAME, 9, 0, 258, "After"));
    const cLibrary* slot = mLibraries->GetUserLibrary(258);
    EXPECT_EQ(slot->GetName(), "After");
    EXPECT_EQ(slot->GetType(), LIB_GATE);
    EXPECT_EQ(replies, std::vector<Bytes>{LibraryReply(0, true, 258, &slot->GetLibrary())});

    // Update takes the channel's state into the slot under its own type and name.
    Channel(kResponderInput).mGate.mValues[0] = 0x1357;
    replies = Request(LibraryRequest(PARAM_LIBRARYMANAGER_OVERWRITE, kResponderInput, 0, 258));
    EXPECT_EQ(slot->GetName(), "After");
    EXPECT_EQ(slot->GetType(), LIB_GATE);
    EXPECT_EQ(slot->GetLibrary().mData.mChannel.mChannel.mGate.mValues[0], 0x1357);
    EXPECT_EQ(replies, std::vector<Bytes>{LibraryReply(kResponderInput, true, 258, &slot->GetLibrary())});

    // Delete.
    replies = Request(LibraryRequest(PARAM_LIBRARYMANAGER_DELETE, 0, 0, 258));
    EXPECT_FALSE(slot->IsValid());
    EXPECT_EQ(replies, (std::vector<Bytes>{
                           {DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_DELETE_REPLY, 0, 1, 2, 1}}));

    // Slots past 511 and a deleted slot.
    LogCapture log;
    EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_RENAME, 0, 0, 0x0200, "X")),
              std::vector<Bytes>{LibraryReply(0, false, 0x0200, nullptr)});
    EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_RENAME, 0, 0, 258, "X")),
              std::vector<Bytes>{LibraryReply(0, false, 258, nullptr)});
    EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_OVERWRITE, kResponderInput, 0, 0x0200)),
              std::vector<Bytes>{LibraryReply(kResponderInput, false, 0x0200, nullptr)});
    EXPECT_EQ(Request(LibraryRequest(PARAM_LIBRARYMANAGER_DELETE, 0, 0, 0x0200)),
              (std::vector<Bytes>{
                  {DEST_LIBRARYMANAGER, DEST_LIBRARYMANAGER, PARAM_LIBRARYMANAGER_DELETE_REPLY, 0, 0, 0, 2}}));
    bool invalidLogged = false;
    for (const QString& text : log.Texts())
        invalidLogged = invalidLogged || text.endsWith(",X) - Invalid library");
    EXPECT_TRUE(invalidLogged);
}
