// The application system: destination-0 inform lists by message type, socket maps, library recall.
#include "BoxInfo.h"
#include "ChannelConfigTable.h"
#include "CopyPasteType.h"
#include "Library.h"
#include "LibraryImageLayout.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SocketMapFormat.h"
#include "SocketMapperObject.h"
#include "SystemFixture.h"
#include "UserPermissionsRecipient.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

using CMNet2SystemTest = SystemFixture;

// Each pair is a message type and the list that must hear of it. Types 3 and 99 land on list 0,
// just as type 0 does, while type 4 goes to list 3 and type 128 to list 29. Inform is called
// directly here, so only the choice of list is under test and no dispatch takes part.
TEST_F(CMNet2SystemTest, MessageTypeChoosesTheDestinationZeroList)
{
    const std::pair<UBYTE, UBYTE> cases[] = {{0, 0},   {1, 0},   {129, 0}, {255, 0},  {2, 14},  {4, 3},   {6, 20},
                                             {7, 21},  {9, 25},  {12, 15}, {14, 16},  {16, 18}, {21, 27}, {22, 22},
                                             {23, 23}, {24, 24}, {25, 28}, {128, 29}, {3, 0},   {99, 0}};
    for (auto [type, list] : cases) {
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_REGISTRY, list);
        const UBYTE bytes[4] = {};
        cCMNetMessage message(bytes, 4, type);
        mSystem->Inform(message, nullptr);
        EXPECT_EQ(watcher.mInformed, 1) << int(type);
        // The watcher lives for one turn of the loop and the list was given its address, so it has
        // to be taken off before the turn ends.
        mSystem->RemoveFromInformList(&watcher, DEST_REGISTRY, list);
    }
}

// For parameter messages the list is the parameter number itself, and the channel depends on the
// parameter. Parameters 4 and 8 take it from byte 3 (9 gives 9, 17 gives 17). Parameter 5 takes it
// from the value: with byte 3 at 2, value 40 is channel 40; with byte 3 at 14, 72 is subtracted,
// so 80 becomes channel 8. Parameters 19 and 1 carry 9 in byte 3 yet inform channel 0.
TEST_F(CMNet2SystemTest, ParameterMessagesUseTheirParameterAndChannelRule)
{
    struct Case {
        UBYTE param;
        UBYTE byte3;
        UWORD value;
        UWORD channel;
    };
    const Case cases[] = {{4, 9, 0, 9}, {8, 17, 0, 17}, {5, 2, 40, 40}, {5, 14, 80, 8}, {19, 9, 0, 0}, {1, 9, 5, 0}};
    for (const Case& c : cases) {
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_REGISTRY, c.param, c.channel);
        cCMNetMessage message = ParamMessage(DEST_REGISTRY, c.param, c.byte3, 0, c.value);
        mSystem->Inform(message, nullptr);
        EXPECT_EQ(watcher.mInformed, 1) << int(c.param) << "/" << int(c.byte3);
        mSystem->RemoveFromInformList(&watcher, DEST_REGISTRY, c.param, c.channel);
    }
}

// Byte 3 is 14 again, so the channel is the value less 72 and any value under 72 has no channel to
// name. The check rests on the one log line that the refusal writes.
TEST_F(CMNet2SystemTest, PasteChannelBelowTheMixesIsLoggedNotInformed)
{
    LogCapture log;
    cCMNetMessage message = ParamMessage(DEST_REGISTRY, 5, 14, 0, 10); // 10 - 72 wraps
    mSystem->Inform(message, nullptr);
    EXPECT_EQ(log.Texts().size(), 1);
}

// The watcher and the router recipient write to the same event log, so one comparison settles the
// order: the inform list hears of the maps first, and then the router gets two notices, parameter
// 19 for the Zline port and parameter 20 for port B.
TEST_F(CMNet2SystemTest, SocketMapsInformFirstThenTellTheRouter)
{
    RecordingRecipient* router = AddRecipient(DEST_ROUTER);
    RecordingObject watcher(CMNET_OBJ_SCAN_NONE, &mEvents, "registry");
    mSystem->AddToInformList(&watcher, DEST_REGISTRY, 16);

    // The two ports' data start at offsets 0 and 4100. Byte 0 (3) is expected at position 3 of the
    // first notice, and bytes 4101 to 4103 (5, 6, 0) at positions 4 to 6 of the second. Position 4
    // of the first and position 3 of the second must be 1 although bytes 1 and 4100 hold 7 and 2,
    // so those two are not passed on unchanged.
    std::vector<UBYTE> payload(8200, 0);
    payload[0] = 3;
    payload[1] = 7;
    payload[4100] = 2;
    payload[4101] = 5;
    payload[4102] = 6;
    payload[4103] = 0;
    cCMNetMessage maps(payload.data(), 8200, MV_MT_SOCKET_MAPPER_SYNC_REPLY, true);
    mSystem->SendLocalMessage(maps, nullptr);

    EXPECT_EQ(mEvents.Events(), (std::vector<std::string>{"registry", "recipient", "recipient"}));
    ASSERT_EQ(router->mReceived.size(), 2u);
    const cCMNetMessage& zline = router->mReceived[0];
    const cCMNetMessage& portB = router->mReceived[1];
    EXPECT_EQ(zline.At(0), DEST_ROUTER);
    EXPECT_EQ(zline.At(1), DEST_ROUTER);
    EXPECT_EQ(zline.At(2), 19);
    EXPECT_EQ(zline.At(3), 3);
    EXPECT_EQ(zline.At(4), 1);
    // The OR of the two bytes is zero only when both are zero.
    EXPECT_EQ(zline.At(5) | zline.At(6), 0);
    EXPECT_EQ(portB.At(2), 20);
    EXPECT_EQ(portB.At(3), 1);
    EXPECT_EQ(portB.At(4), 5);
    EXPECT_EQ(portB.At(5), 6);
    EXPECT_EQ(portB.At(6), 0);
    mSystem->RemoveFromInformList(&watcher, DEST_REGISTRY, 16);
}

namespace {

// Notes the Zline port name and the I/O port source mask whenever it is handed a message.
class PortWatcher : public RecordingObject
{
public:
    // The mapper is borrowed, not copied: each notice reads its state at that moment, which is how
    // the recorded strings show whether a notice came before or after the mapper changed.
    explicit PortWatcher(cSocketMapperObject* mapper) : mMapper(mapper) {}
    void EntrypointMessage(cCMNetMessage& message) override
    {
        RecordingObject::EntrypointMessage(message);
        // Word 1 of the mask holds sources 32 to 63, so source 40 is its bit 8.
        mSeen.push_back(std::string(mMapper->GetOmniPortState().mName) + "/" +
                        std::to_string(mMapper->GetPortBState().mSourceMask[1]));
    }
    cSocketMapperObject* mMapper;
    std::vector<std::string> mSeen;
};

// A recipient slot needs a recipient, not a plain object, so this one passes each message on to a
// PortWatcher of its own and samples the mapper in the same way as the watcher on the inform list.
class PortRecipient : public RecordingRecipient
{
public:
    PortRecipient(cNVDataBase* record, EventLog& log, cSocketMapperObject* mapper)
        : RecordingRecipient(record, log, "router"), mWatcher(mapper)
    {
    }
    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override
    {
        RecordingRecipient::EntrypointMessage(message, source);
        mWatcher.EntrypointMessage(message);
    }
    PortWatcher mWatcher;
};

} // namespace

// Three steps have to keep their order: the inform list is told while the mapper still holds the
// old state, the mapper takes the new maps, and then the router is told. A router notice sent
// before the update would record the old port name.
TEST_F(CMNet2SystemTest, SocketMapsUpdateTheMapperBetweenInformAndRouterNotices)
{
    cSocketMapperObject* mapper = mSystem->GetSocketMapperObject();
    ASSERT_NE(mapper, nullptr);
    EXPECT_EQ(GetSystemSocketMapper(), mapper);
    auto* router = new PortRecipient(mSystem->GetNVData(), mEvents, mapper);
    mSystem->SetRecipient(DEST_ROUTER, router);
    PortWatcher registry(mapper);
    mSystem->AddToInformList(&registry, DEST_REGISTRY, 16);

    cCMNetMessage maps;
    FillDefaultSocketMapMessage(maps, 1);
    maps.Put(SocketMapWire::kOmniPortTypeOffset, 3);
    // Bit 0x10 marks a source as valid and 0x20 as present. Every Zline source but 5 gets only the
    // first bit and source 5 only the second, so the two properties can be told apart: the source
    // mask keeps just bit 5, while SocketIsValid is true for 4 and false for 5.
    for (uint32_t i = 0; i < SocketMapWire::kMapSize; ++i) // Zline sources valid, only source 5 present
        maps.Put(SocketMapWire::kOmniPortMapsOffset + i * SocketMapWire::kSourceEntrySize, i == 5 ? 0x20 : 0x10);
    maps.Put(SocketMapWire::kPortBPortTypeOffset, 0);
    maps.Put(SocketMapWire::kPortBCardTypeOffset, 0x2A);
    maps.Put(SocketMapWire::kPortBMapsOffset + 40 * SocketMapWire::kSourceEntrySize, 0x10); // I/O source 40 absent
    mSystem->SendLocalMessage(maps, nullptr);

    EXPECT_EQ(registry.mSeen, (std::vector<std::string>{"Not Connected/0"}));
    // Both notices see the finished update. With only source 40 absent, bit 8 is missing from the
    // word: 4294967295 - 256 = 4294967039.
    EXPECT_EQ(router->mWatcher.mSeen, (std::vector<std::string>{"hexaPORT/4294967039", "hexaPORT/4294967039"}));

    const sPortState zline = mapper->GetOmniPortState();
    EXPECT_EQ(zline.mSourceMask[0], 1u << 5);
    EXPECT_EQ(zline.mSourceMask[1] | zline.mSourceMask[2] | zline.mSourceMask[3], 0u);
    // The sink entries were left as the default message fills them, so the first 32 sinks all
    // count as present.
    EXPECT_EQ(zline.mSinkMask[0], 0xFFFFFFFFu);
    EXPECT_EQ(zline.mFlag, 1);
    const sPortState io = mapper->GetPortBState();
    EXPECT_STREQ(io.mName, "MADI");
    EXPECT_EQ(io.mCardPresent, 1);
    EXPECT_EQ(io.mCardType, 0x2A);
    EXPECT_TRUE(mapper->SocketIsValid(ROUTING_SRC_ZLINE, 4));
    EXPECT_FALSE(mapper->SocketIsValid(ROUTING_SRC_ZLINE, 5)); // present but not valid
    // Source 40 is the reverse of Zline source 5: valid but absent, so it passes here although its
    // bit is missing from the source mask.
    EXPECT_TRUE(mapper->SocketIsValid(ROUTING_SRC_IOPORT, 40));
    mSystem->RemoveFromInformList(&registry, DEST_REGISTRY, 16);
}

// The reset can only be seen if there is something to reset, so a default map is sent first and
// asserted to have arrived. Storing the box information then has to change the box ID from 13 to 1
// and take both ports back to the unconnected state.
TEST_F(CMNet2SystemTest, StoringBoxInformationResetsTheSocketMaps)
{
    cSocketMapperObject* mapper = mSystem->GetSocketMapperObject();
    EXPECT_EQ(mapper->GetBoxID(), 13);
    cCMNetMessage maps;
    FillDefaultSocketMapMessage(maps, 1);
    mSystem->SendLocalMessage(maps, nullptr);
    ASSERT_STREQ(mapper->GetOmniPortState().mName, "ORBX");
    ASSERT_EQ(mapper->SourceMapElement(ROUTING_SRC_ZLINE, 3)->mDevice, 0u);

    mSystem->SetBoxInfo(1, 2, 0, 3, 1234, 0);
    EXPECT_EQ(mapper->GetBoxID(), 1);
    EXPECT_STREQ(mapper->GetOmniPortState().mName, "Not Connected");
    EXPECT_STREQ(mapper->GetPortBState().mName, "Not Connected");
    // Device 9 marks an element no map has filled: the test with a map of 100 bytes finds the same
    // value in a mapper that never accepted one. The default map had put 0 here.
    EXPECT_EQ(mapper->SourceMapElement(ROUTING_SRC_ZLINE, 3)->mDevice, 9u);
    EXPECT_EQ(mapper->SourceModelLocal().size(), 23u);
}

// The payload has 100 bytes where the full message has 8200. The refusal must come before any
// effect: the router hears nothing, one line is logged, and the mapper keeps the name and the
// device it had before the message.
TEST_F(CMNet2SystemTest, ShortSocketMapsAreRefusedWithoutReading)
{
    RecordingRecipient* router = AddRecipient(DEST_ROUTER);
    LogCapture log;
    std::vector<UBYTE> payload(100, 0);
    cCMNetMessage maps(payload.data(), 100, MV_MT_SOCKET_MAPPER_SYNC_REPLY, true);
    mSystem->SendLocalMessage(maps, nullptr);
    EXPECT_TRUE(router->mReceived.empty());
    EXPECT_EQ(log.Texts().size(), 1);
    EXPECT_STREQ(mSystem->GetSocketMapperObject()->GetOmniPortState().mName, "Not Connected");
    EXPECT_EQ(mSystem->GetSocketMapperObject()->SourceMapElement(ROUTING_SRC_ZLINE, 0)->mDevice, 9u);
}

// Type 3 has an inform list when Inform is called directly, but SendLocalMessage has no handling
// for it. The derived system logs first and the base class after it; comparing the whole list
// fixes that order and rules out further lines.
TEST_F(CMNet2SystemTest, UnknownTypeIsLoggedBySystemAndCore)
{
    LogCapture log;
    const UBYTE bytes[2] = {};
    cCMNetMessage message(bytes, 2, 3);
    mSystem->SendLocalMessage(message, nullptr);
    EXPECT_EQ(log.Texts(), (QStringList{"cCMNet2System::SendUnhandledLocalMessage Unhandled Message.mType:3",
                                        "cCMNet2SystemBase::SendLocalMessage Unhandled Message.mType:3"}));
}

// The order is the reverse of the one for socket maps: here the recipient gets the message before
// the inform list hears of it, so a watcher is told only once the recipient has had its turn.
TEST_F(CMNet2SystemTest, MidiAndUserRepliesGoToTheirRecipientThenInform)
{
    const std::tuple<UBYTE, UBYTE, UBYTE> cases[] = {{MV_MT_MIDI_STRIP_SYNC_REPLY, DEST_MIDI, 18},
                                                     {MV_MT_USERS_SYNC_REPLY, DEST_USERS, 27}};
    for (auto [type, dest, list] : cases) {
        // The event log belongs to the fixture and outlives a turn of the loop; without clearing
        // it the second case would still hold the events of the first.
        mEvents.Clear();
        AddRecipient(dest);
        RecordingObject watcher(CMNET_OBJ_SCAN_NONE, &mEvents, "registry");
        mSystem->AddToInformList(&watcher, DEST_REGISTRY, list);
        const UBYTE bytes[4] = {};
        cCMNetMessage message(bytes, 4, type, true);
        mSystem->SendLocalMessage(message, nullptr);
        EXPECT_EQ(mEvents.Events(), (std::vector<std::string>{"recipient", "registry"})) << int(type);
        mSystem->RemoveFromInformList(&watcher, DEST_REGISTRY, list);
    }
}

// Channels run up to 121 and library types up to 10. The first case sits on both upper limits and
// passes. Each refused case breaks one limit only, channel 122 with type 0 and channel 0 with type
// 11, so neither check can hide a gap in the other.
TEST_F(CMNet2SystemTest, LibraryRecallOutOfRangeIsLoggedAndNotInformed)
{
    struct Case {
        UBYTE channel;
        UBYTE type;
        bool accepted;
    };
    const Case cases[] = {{121, 10, true}, {122, 0, false}, {0, 11, false}};
    for (const Case& c : cases) {
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_REGISTRY, 4, c.channel);
        LogCapture log;
        // Long enough for any library, so only the range decides.
        cCMNetMessage message(LibImage::kMessageLength, MV_MT_PARAM);
        message.Clear();
        const UBYTE header[] = {DEST_REGISTRY, DEST_REGISTRY, 4, c.channel, c.type};
        std::memcpy(message.GetData(), header, sizeof header);
        mSystem->SendLocalMessage(message, nullptr);
        EXPECT_EQ(watcher.mInformed, c.accepted ? 1 : 0) << int(c.channel);
        // The log line must appear exactly when the recall is refused, so an accepted recall that
        // logged it would fail as well.
        EXPECT_EQ(
            log.Contains(
                QString("PARAM_BASE_LIB_RECALL - Invalid Lib Params Ch:%1 LibType:%2").arg(c.channel).arg(c.type)),
            !c.accepted);
        mSystem->RemoveFromInformList(&watcher, DEST_REGISTRY, 4, c.channel);
    }
}

// Zero is also a proper answer for a parameter that is handled, so a caller cannot tell the two
// apart by the value; only the log line shows that the read was not served. A null last argument
// is printed as "void".
TEST_F(CMNet2SystemTest, UnhandledReadIsLoggedAndAnswersZero)
{
    LogCapture log;
    EXPECT_EQ(mSystem->GetNVValueForParam(3, 1, 9, nullptr), 0ul);
    EXPECT_TRUE(log.Contains("cCMNet2System::GetNVValueForParam(3, 1, 9,void) - Unhandled"));
    EXPECT_STREQ(mSystem->GetClassName(), "cRegistryRecipient/cCMNet2System");
}

TEST_F(CMNet2SystemTest, LiveRecordIsACopyOfTheModelRecord)
{
    // The fields are set before the system is constructed, because its live record is copied from
    // this one. Afterwards the two pointers differ while the values agree, and the model itself
    // stays reachable as the reference record.
    auto* model = new cNVData();
    model->mData.mChannels[5].mName[0] = 'K';
    model->mData.mFXUnits[3].mProgType = 22;
    cCMNet2System system(model, new cBoxInfo());
    EXPECT_NE(system.GetNVData(), model);
    EXPECT_EQ(system.GetNVData()->mData.mChannels[5].mName[0], 'K');
    EXPECT_EQ(system.GetNVData()->mData.mFXUnits[3].mProgType, 22);
    EXPECT_EQ(system.GetReferenceRecord(), model);
}

// The rack has units 0 to 15. Index 15 is the last one served and 16 the first refused; 300 must
// be logged as 300, not cut to its low byte 44. Unit 0 answers zero without a log line, while a
// refused index answers zero with one.
TEST_F(CMNet2SystemTest, FXProgTypeIsReadFromTheLiveRackAndRefusedBeyondIt)
{
    sNVData& live = mSystem->GetNVData()->mData;
    live.mFXUnits[3].mProgType = 22;
    live.mFXUnits[15].mProgType = 40;
    static_cast<cNVData*>(mSystem->GetReferenceRecord())->mData.mFXUnits[3].mProgType = 9; // not the one read
    struct Case {
        UWORD channel;
        ULONG expected;
        bool refused;
    };
    const Case cases[] = {{3, 22, false}, {15, 40, false}, {0, 0, false}, {16, 0, true}, {300, 0, true}};
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(mSystem->GetNVValueForParam(c.channel, 0, 26, nullptr), c.expected) << c.channel;
        EXPECT_EQ(log.Contains(QString("cCMNet2System::GetNVValueForParam(%1, 0, 26,void) - FX rack index out of range")
                                   .arg(c.channel)),
                  c.refused)
            << c.channel;
        EXPECT_EQ(log.Texts().size(), c.refused ? 1 : 0) << c.channel;
    }
}

// Each recipient must end with exactly two entries, one for each NotifyConnectionMode, so the
// setters may not notify by themselves. The two flags always differ, so a call with its arguments
// swapped would give the pairs in the wrong order and fail.
TEST_F(CMNet2SystemTest, NotifyConnectionModeTellsEveryPresentDestinationBothFlags)
{
    struct ModeRecipient : cCMNetRecipient {
        explicit ModeRecipient(cNVDataBase* record) : cCMNetRecipient(record, 1, 1) {}
        void SetConnectionMode(bool localResponder, bool syncSession) override
        {
            mModes.emplace_back(localResponder, syncSession);
        }
        std::vector<std::pair<bool, bool>> mModes;
    };
    auto* mixer = new ModeRecipient(mSystem->GetNVData());
    auto* delay = new ModeRecipient(mSystem->GetNVData());
    mSystem->SetRecipient(DEST_MIXER, mixer);
    mSystem->SetRecipient(DEST_DELAY, delay);

    mSystem->SetLocalResponder(false);
    mSystem->SetSyncSession(true);
    mSystem->NotifyConnectionMode();
    mSystem->SetLocalResponder(true);
    mSystem->SetSyncSession(false);
    mSystem->NotifyConnectionMode();

    const std::vector<std::pair<bool, bool>> expected = {{false, true}, {true, false}};
    EXPECT_EQ(mixer->mModes, expected);
    EXPECT_EQ(delay->mModes, expected);
}

namespace {

// A library recall to destination 0 as the library responder sends it: 863 bytes, the image from byte 7.
cCMNetMessage LibraryRecallMessage(UBYTE channel, eLibraryType type, const sLibrary& record,
                                   std::size_t imageBytes = LibImage::kMessageImageBytes)
{
    // The buffer starts as zeros and the header fills five of the seven parameter bytes, so bytes
    // 5 and 6 stay zero. A smaller imageBytes shortens both the buffer and the space offered to
    // the serialiser, which is how the callers make a library that is too short.
    std::vector<UBYTE> bytes(ParamMsg::kLength + imageBytes, 0);
    const UBYTE header[] = {0, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, channel, UBYTE(type)};
    std::memcpy(bytes.data(), header, sizeof header);
    cLibrary::SerialiseToPayload(record, bytes.data() + ParamMsg::kLength, imageBytes);
    return cCMNetMessage(bytes.data(), static_cast<uint32_t>(bytes.size()), MV_MT_PARAM, true);
}

} // namespace

// Recalls that are applied inform the channel's watcher; refused ones log a reason and inform
// nobody. The gate library also carries a delay time of 99, which would show up in the record if a
// recall copied more than the gate.
TEST_F(CMNet2SystemTest, LibraryRecallAppliesTheLibraryThenInforms)
{
    sLibrary gate{};
    gate.mHeader.mFields.mType = LIB_GATE;
    gate.mData.mChannel.mChannel.mGate.mValues[2] = 0x4242;
    gate.mData.mChannel.mChannel.mDelay.mTime = 99; // not part of a gate library
    sLibrary fx{};
    fx.mHeader.mFields.mType = LIB_FX;
    fx.mData.mFX.mProgType = 22;

    struct Case {
        cCMNetMessage message;
        UBYTE channel;
        bool applied;
        const char* log;
    };
    // Each library type has one recall that works and one that fails. The second gate image has
    // 512 + 340 = 852 bytes, one fewer than the 853 required. FX unit 15 is the last of the rack,
    // so 16 is refused for its index although its image is complete.
    const Case cases[] = {
        {LibraryRecallMessage(7, LIB_GATE, gate), 7, true, nullptr},
        {LibraryRecallMessage(8, LIB_GATE, gate, 512 + 340), 8, false,
         "cNVData::DeserialiseLibrary LibType:4 library too short:852, expected 853"},
        {LibraryRecallMessage(15, LIB_FX, fx), 15, true, nullptr},
        {LibraryRecallMessage(16, LIB_FX, fx), 16, false, "cNVData::DeserialiseLibrary LibType:8 Index too large (16)"},
    };
    for (const Case& c : cases) {
        sNVData& live = mSystem->GetNVData()->mData;
        // live refers to the record that the recall changes, so the earlier state has to be kept
        // as a separate copy.
        const auto before = std::make_unique<sNVData>(live);
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, c.channel);
        LogCapture log;
        cCMNetMessage message = c.message;
        mSystem->SendLocalMessage(message, nullptr);
        EXPECT_EQ(watcher.mInformed, c.applied ? 1 : 0) << int(c.channel);
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{}) << int(c.channel);
        if (c.message.At(ParamMsg::kMix) == LIB_GATE) {
            // The equality is itself compared with the expected outcome: the value must be there
            // after an accepted recall and must not be there after a refused one.
            EXPECT_EQ(live.mChannels[c.channel].mGate.mValues[2] == 0x4242, c.applied);
            EXPECT_EQ(live.mChannels[c.channel].mDelay.mTime, before->mChannels[c.channel].mDelay.mTime);
        } else if (c.applied) {
            EXPECT_EQ(live.mFXUnits[c.channel].mProgType, 22);
        } else {
            // Unit 16 lies past the end of the rack and cannot be indexed here, so the whole
            // record is compared with the earlier copy instead.
            EXPECT_EQ(std::memcmp(before.get(), &live, sizeof(sNVData)), 0);
        }
        mSystem->RemoveFromInformList(&watcher, DEST_REGISTRY, PARAM_BASE_LIB_RECALL, c.channel);
    }
}

// The header takes the first seven bytes and 122 ones follow as the block. Value 3 names the DCA,
// so channel 121 ends with mask 1 << 3 = 8; as the last channel, it is reached only if the whole
// block is applied.
TEST_F(CMNet2SystemTest, PasteBlockReachesTheRecordExceptForScenes)
{
    sNVData& live = mSystem->GetNVData()->mData;
    std::vector<UBYTE> bytes(ParamMsg::kLength + 122, 1);
    const UBYTE header[] = {0, DEST_REGISTRY, PARAM_BASE_PASTE, CPR_TYPE_DCA_ASSIGN, 0, 3, 0};
    std::memcpy(bytes.data(), header, sizeof header);
    cCMNetMessage paste(bytes.data(), static_cast<uint32_t>(bytes.size()), MV_MT_PARAM, true);
    mSystem->SendLocalMessage(paste, nullptr);
    EXPECT_EQ(live.mChannels[121].mDCAMask, 1u << 3);

    LogCapture log;
    // The same message is turned into a scene paste with value 4. Had it still been applied as a
    // DCA block, bit 4 would now appear in the mask; instead the mask stays 8 and nothing is
    // logged.
    paste.Put(ParamMsg::kChannel, CPR_TYPE_SCENE);
    paste.Put(ParamMsg::kValueLo, 4);
    mSystem->SendLocalMessage(paste, nullptr);
    EXPECT_EQ(live.mChannels[121].mDCAMask, 1u << 3);
    EXPECT_TRUE(log.Texts().isEmpty());
}

TEST_F(CMNet2SystemTest, UpdateNoticeClearsInvalidMicMixerAssignments)
{
    // The table is shared between tests, and the choice of 50 as a selection without a channel
    // depends on its initial data.
    ResetChannelConfigTable();
    sNVData& live = mSystem->GetNVData()->mData;
    live.mAMM.mSelections[0] = 5;
    live.mAMM.mSelections[1] = 50; // no channel in the table's initial data
    cCMNetMessage notice = Param32Message(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 2);
    mSystem->SendLocalMessage(notice, nullptr);
    EXPECT_EQ(live.mAMM.mSelections[0], 5);
    // 0xFF is the value of a cleared selection; the valid 5 beside it has to survive the same
    // pass.
    EXPECT_EQ(live.mAMM.mSelections[1], 0xFF);
    EXPECT_STREQ(mSystem->GetRecipient(DEST_LIBRARYMANAGER)->GetClassName(), "cLibraryManagerRecipient");
}

TEST_F(CMNet2SystemTest, BroadcastNVUpdateTellsEveryPresentDestinationInIdOrder)
{
    struct NoticeRecipient : cCMNetRecipient {
        NoticeRecipient(cNVDataBase* record, std::vector<std::string>& log, std::string name)
            : cCMNetRecipient(record, 1, 1), mLog(log), mName(std::move(name))
        {
        }
        // The kind is in byte 2 and the 32-bit argument starts at byte 3, which makes the seven
        // bytes checked here. 0x01020304 has four different bytes, so a mixed-up byte order could
        // not read back as 16909060.
        void NVUpdated(cCMNetMessage& notice) override
        {
            mLog.push_back(mName + " " + std::to_string(notice.At(2)) + " " + std::to_string(notice.Word32At(3)));
            EXPECT_EQ(notice.GetLength(), 7u);
        }
        // All recipients append to one vector, so it also records the order in which they were
        // called.
        std::vector<std::string>& mLog;
        std::string mName;
    };
    std::vector<std::string> log;
    // Delay is registered before mixer on purpose: the expected mixer-first order can then come
    // only from the destination IDs, not from the order of registration.
    mSystem->SetRecipient(DEST_DELAY, new NoticeRecipient(mSystem->GetNVData(), log, "delay"));
    mSystem->SetRecipient(DEST_MIXER, new NoticeRecipient(mSystem->GetNVData(), log, "mixer"));

    mSystem->BroadcastNVUpdate(1, 0x01020304);
    mSystem->BroadcastNVUpdate(11, 2);
    mSystem->BroadcastNVUpdate(12, 2); // no such kind
    EXPECT_EQ(log, (std::vector<std::string>{"mixer 1 16909060", "delay 1 16909060", "mixer 11 2", "delay 11 2"}));
}

// The channel byte of the recall selects the user. Word w is filled with four bytes of w + 1, so
// word 7 must read 0x08080808 and a shifted copy would show; user 2 next to it must remain zero.
TEST_F(CMNet2SystemTest, PermissionLibraryRecallWritesTheUsersWords)
{
    auto* users = dynamic_cast<cUserPermissionsRecipient*>(mSystem->GetRecipient(DEST_USERS));
    ASSERT_NE(users, nullptr);
    sLibrary record{};
    record.mHeader.mFields.mType = LIB_USERPERMISSIONS;
    for (std::size_t w = 0; w < LibImage::kNumPermissionWords; ++w)
        record.mData.mPermissions[w] = 0x01010101u * UBYTE(w + 1);

    cCMNetMessage recall = LibraryRecallMessage(3, LIB_USERPERMISSIONS, record);
    mSystem->SendLocalMessage(recall, nullptr);
    EXPECT_EQ(users->GetUsersBlock().mUsers[3].mPermissions.mWords[7], 0x08080808u);
    EXPECT_EQ(users->GetUsersBlock().mUsers[2].mPermissions.mWords[7], 0u);

    LogCapture log;
    // The image is one byte short: 512 + 31 = 543, where 544 is required. Word 0 is complete in
    // the message and still must not reach user 4, so a short library is refused whole and not
    // applied as far as it goes.
    cCMNetMessage shortRecall = LibraryRecallMessage(4, LIB_USERPERMISSIONS, record, 512 + 31);
    mSystem->SendLocalMessage(shortRecall, nullptr);
    EXPECT_EQ(users->GetUsersBlock().mUsers[4].mPermissions.mWords[0], 0u);
    EXPECT_EQ(log.Texts(),
              QStringList{"PARAM_BASE_LIB_RECALL - user permissions library refused: 543 bytes, expected 544"});
}
