// The preamp, preamp-model, high/low-pass and PEQ recipients in slots 12, 13, 14 and 17 of the real
// system, with socket maps written from payloads built here: what each parameter writes, the sockets the
// mapper refuses, and the repairs a recall or a change of input links makes.
#include "HighLowPassFilterRecipient.h"
#include "LogCapture.h"
#include "PEQRecipient.h"
#include "PreampModelRecipient.h"
#include "PreampRecipient.h"
#include "RecordSnapshot.h"
#include "RoutingFixture.h"
#include "SocketMapTypes.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <tuple>
#include <vector>

using namespace RoutingTest;

namespace {

constexpr UBYTE kFullPreamp =
    SourceFlag::kValid | SourceFlag::kHasPreamp | SourceFlag::kPreampOption1 | SourceFlag::kPreampOption2;

// Zline sources: 40-47 full preamps, 48 a preamp without phantom power or pad, 49 no preamp, 10 and 11
// stereo sockets with preamps, 7 absent.
UBYTE ZlinePreampFlags(unsigned socket)
{
    // Both sockets carry the independent flag on top of a full preamp. Socket 10 is even, yet the
    // linking test expects it and 11 to keep their own settings, so its stereo socket case depends
    // on this branch.
    if (socket == 10 || socket == 11)
        return kFullPreamp | SourceFlag::kPreampIndependent;
    if (socket >= 40 && socket <= 47)
        return kFullPreamp;
    if (socket == 48)
        return SourceFlag::kValid | SourceFlag::kHasPreamp;
    return ZlineFlags(socket);
}

cCMNetMessage Notice(UBYTE kind, UBYTE type)
{
    // Kind goes in byte 2 and type in byte 3; the rest stays zero. The tests send kind 1 to ask
    // for a repair, with type 1 for a show recall, 2 for a scene recall and 3 for changed input
    // links. The linking test also sends kind 0 before and kind 2 after its repairs.
    const UBYTE bytes[7] = {0, 0, kind, type, 0, 0, 0};
    return cCMNetMessage(bytes, 7, MV_MT_UDP_PORT);
}

// Keeps (parameter, channel byte, value) of every message it is told.
class Told : public cCMNetObject
{
public:
    Told() : cCMNetObject(CMNET_OBJ_SCAN_NONE) {}
    void EntrypointMessage(cCMNetMessage& message) override
    {
        mSeen.emplace_back(message.At(2), message.At(3), message.Word16At(5));
    }
    std::vector<std::tuple<int, int, int>> mSeen;
};

} // namespace

// Tests built on this fixture change settings in two ways. Send goes through the system's message
// path, with the recipients' checks and notices. Zline and mData write the record directly, which
// tells nobody and can set up states that a message would be refused.
class InputProcessingTest : public RoutingFixture
{
protected:
    void SetUp() override
    {
        RoutingFixture::SetUp();
        const auto zline = PortPayload(ZlinePreampFlags);
        ASSERT_TRUE(mMapper->UpdateOmniPortMaps(zline.data(), uint32_t(zline.size()), 2, false));
        mPreamp = mSystem->GetRecipient(DEST_PREAMP);
        mModel = mSystem->GetRecipient(DEST_PREMODEL);
        mFilters = mSystem->GetRecipient(DEST_HPF_LPF);
        mPEQ = mSystem->GetRecipient(DEST_PEQ);
        ASSERT_STREQ(mPreamp->GetClassName(), "cPreampRecipient");
        ASSERT_STREQ(mModel->GetClassName(), "cPreampModelRecipient");
        ASSERT_STREQ(mFilters->GetClassName(), "cHighLowPassFilterRecipient");
        ASSERT_STREQ(mPEQ->GetClassName(), "cPEQRecipient");
    }

    // Sends a 16-bit parameter message from the console; answers how often (param, channel) was told.
    int Send(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value)
    {
        cRecipientBase* recipient = mSystem->GetRecipient(dest);
        RecordingObject watcher;
        // Parameters at or past the recipient's count are not subscribed, so for them the answer
        // is 0 whatever happens; such sends have to be judged by the log or a snapshot.
        const bool listed = param < recipient->GetNumberOfParams();
        if (listed)
            recipient->AddToInformList(&watcher, param, channel);
        cCMNetMessage message = ParamMessage(dest, param, channel, mix, value);
        mSystem->SendLocalMessage(message, nullptr);
        // The watcher lives on this stack frame, so it must leave the list before the return; a
        // later message for the same parameter and channel would otherwise reach a dead object.
        if (listed)
            recipient->RemoveFromInformList(&watcher, param, channel);
        return watcher.mInformed;
    }

    sNVSocketPreamp& Zline(unsigned socket) { return mData->mSocketPreamps.mType2[socket]; }

    cRecipientBase* mPreamp = nullptr;
    cRecipientBase* mModel = nullptr;
    cRecipientBase* mFilters = nullptr;
    cRecipientBase* mPEQ = nullptr;
};

// The cases run in order on one record with no reset between them, so the three accepted writes to
// socket 40 are still there for the checks after the loop. A refusal here is silent: nobody is
// told, nothing is logged and the snapshot stays the same.
TEST_F(InputProcessingTest, SocketPreampsChangeOnlyWhereTheMapperOffersTheFeature)
{
    struct Case {
        const char* name;
        // The socket travels in the message's channel byte and its source type in the mix byte.
        UBYTE param, type, socket;
        UWORD value;
        bool accepted;
    };
    // Two values test the conversion to a flag: phantom power 5 must end as 1, and so must pad
    // 0x100, whose low byte is zero and which a plain cast to a byte would turn into 0. Gain is
    // stored as sent.
    const Case cases[] = {
        {"gain of a full preamp", PARAM_PREAMP_GAIN, ROUTING_SRC_ZLINE, 40, 0x9000, true},
        {"phantom power of a full preamp", PARAM_PREAMP_PP_IN, ROUTING_SRC_ZLINE, 40, 5, true},
        {"pad of a full preamp", PARAM_PREAMP_PAD, ROUTING_SRC_ZLINE, 40, 0x100, true},
        {"gain of a bare preamp", PARAM_PREAMP_GAIN, ROUTING_SRC_ZLINE, 48, 0x9000, true},
        {"phantom power without the option", PARAM_PREAMP_PP_IN, ROUTING_SRC_ZLINE, 48, 1, false},
        {"pad without the option", PARAM_PREAMP_PAD, ROUTING_SRC_ZLINE, 48, 1, false},
        {"gain without a preamp", PARAM_PREAMP_GAIN, ROUTING_SRC_ZLINE, 49, 0x9000, false},
        {"gain of an absent socket", PARAM_PREAMP_GAIN, ROUTING_SRC_ZLINE, 7, 0x9000, false},
        {"gain of an I/O port socket without a preamp", PARAM_PREAMP_GAIN, ROUTING_SRC_IOPORT, 3, 0x9000, false},
        {"gain of a USB socket", PARAM_PREAMP_GAIN, ROUTING_SRC_USB, 0, 0x9000, false},
        {"gain of a socket past the map", PARAM_PREAMP_GAIN, ROUTING_SRC_ZLINE, 200, 0x9000, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto before = Snapshot(*mData);
        LogCapture log;
        EXPECT_EQ(Send(DEST_PREAMP, c.param, c.socket, c.type, c.value), c.accepted ? 1 : 0);
        EXPECT_TRUE(log.Texts().isEmpty());
        if (!c.accepted) {
            EXPECT_EQ(Snapshot(*mData), before);
            continue;
        }
        const ULONG expected = c.param == PARAM_PREAMP_GAIN ? c.value : 1;
        EXPECT_EQ(mPreamp->GetNVValueForParam(c.socket, c.type, c.param, nullptr), expected);
    }
    EXPECT_EQ(Zline(40).mGain, 0x9000);
    EXPECT_EQ(Zline(40).mPhantom, 1);
    EXPECT_EQ(Zline(40).mPad, 1);
    // Sockets without a preamp entry read 1.
    EXPECT_EQ(mPreamp->GetNVValueForParam(0, ROUTING_SRC_USB, PARAM_PREAMP_GAIN, nullptr), 1u);
    EXPECT_EQ(mPreamp->GetNVValueForParam(59, ROUTING_SRC_LOCAL, PARAM_PREAMP_PAD, nullptr), 1u);
}

// These settings belong to a channel, not a socket, so the mix byte is 0 and the channel byte must
// name a record: 121 is accepted and 122 refused.
TEST_F(InputProcessingTest, ChannelPreampSettings)
{
    EXPECT_EQ(Send(DEST_PREAMP, PARAM_PREAMP_TRIM, 121, 0, 0x7400), 1);
    EXPECT_EQ(Send(DEST_PREAMP, PARAM_PREAMP_POLARITY, 5, 0, 2), 1);
    EXPECT_EQ(Send(DEST_PREAMP, PARAM_PREAMP_STEREO_MODE, 5, 0, 3), 1);
    // A width of 250 is past the top of the range; it is stored as 100 and told, not refused.
    EXPECT_EQ(Send(DEST_PREAMP, PARAM_PREAMP_STEREO_WIDTH, 5, 0, 250), 1);
    EXPECT_EQ(mData->mChannels[121].mTrim, 0x7400);
    EXPECT_EQ(mData->mChannels[5].mFlags & 1, 1);
    EXPECT_EQ(mData->mChannels[5].mPreamp.mStereoMode, 3);
    EXPECT_EQ(mData->mChannels[5].mPreamp.mStereoWidth, cPreampRecipient::kMaxStereoWidth);
    EXPECT_EQ(mPreamp->GetNVValueForParam(5, 0, PARAM_PREAMP_STEREO_WIDTH, nullptr), 100u);
    EXPECT_EQ(mPreamp->GetNVValueForParam(5, 0, PARAM_PREAMP_POLARITY, nullptr), 1u);
    EXPECT_EQ(Send(DEST_PREAMP, PARAM_PREAMP_POLARITY, 5, 0, 0), 1);
    EXPECT_EQ(mData->mChannels[5].mFlags & 1, 0);

    const std::tuple<UBYTE, UBYTE, const char*> refused[] = {
        {PARAM_PREAMP_TRIM, 122, "cPreampRecipient::SetNVValueForParam - Channel out of range:122"},
        {PARAM_PREAMP_STEREO_WIDTH, 255, "cPreampRecipient::SetNVValueForParam - Channel out of range:255"},
        {PARAM_PREAMP_EVENT_19, 5, "cPreampRecipient::SetNVValueForParam - Unhandled Param:19"},
        {11, 5, "cPreampRecipient::SetNVValueForParam - Unhandled Param:11"},
    };
    for (auto [param, channel, text] : refused) {
        const auto before = Snapshot(*mData);
        LogCapture log;
        EXPECT_EQ(Send(DEST_PREAMP, param, channel, 0, 7), 0) << text;
        EXPECT_EQ(log.Texts(), QStringList{text});
        EXPECT_EQ(Snapshot(*mData), before) << text;
    }
    LogCapture log;
    // Reading parameter 19 gives 0 without a log line, although writing it is logged above; that
    // is why these three reads leave two texts.
    EXPECT_EQ(mPreamp->GetNVValueForParam(5, 0, PARAM_PREAMP_EVENT_19, nullptr), 0u);
    EXPECT_EQ(mPreamp->GetNVValueForParam(122, 0, PARAM_PREAMP_TRIM, nullptr), 0u);
    EXPECT_EQ(mPreamp->GetNVValueForParam(5, 0, 23, nullptr), 0u);
    EXPECT_EQ(log.Texts(), (QStringList{"cPreampRecipient::GetNVValueForParam - Channel out of range:122",
                                        "cPreampRecipient::GetNVValueForParam - Unhandled Param:23"}));
}

// Each case starts with inputs 4 and 5 apart, then links them and sends the repair notice. Pairing
// copies gain and pad from the even socket to the one after it, and leaves phantom power on where
// both had it. Channel 4's stereo width and mode return to 100 and 0 whether or not its sockets
// were paired.
TEST_F(InputProcessingTest, LinkingInputsPairsTheSocketPreampsOfTheirSource)
{
    struct Case {
        const char* name;
        UBYTE socket; // channel 4's source, on the Zline
        bool evenPhantom, oddPhantom;
        bool paired;
        bool phantomAfter;
    };
    // With socket 40, gain 0x9000 and pad 1 move to 41, which had 0x7000 and 0, and phantom power
    // goes off on both because 41 lacked it. Socket 45 is odd, so 46 is not its partner and keeps
    // its values. Sockets 10 and 11 have the independent flag and keep theirs too.
    const Case cases[] = {
        {"even socket, phantom on one side", 40, true, false, true, false},
        {"even socket, phantom on both", 42, true, true, true, true},
        {"odd socket", 45, true, true, false, true},
        {"stereo socket", 10, true, false, false, true},
    };
    cRecipientBase* preamp = mPreamp;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Undoes the link the previous case left, so that the power-on notice below is given with
        // the inputs apart and the link made after it is a change for the repair to find.
        LinkInputs(4, false);
        RebuildLayout();
        Zline(c.socket) = {0x9000, UBYTE(c.evenPhantom), 1};
        Zline(c.socket + 1) = {0x7000, UBYTE(c.oddPhantom), 0};
        Source(4) = Route(c.socket, ROUTING_SRC_ZLINE);
        // Width 30 and mode 2 differ from what the repair gives, so a reset shows.
        mData->mChannels[4].mPreamp = {30, 2};
        cCMNetMessage powerOn = Notice(0, 0);
        preamp->NVUpdated(powerOn);

        LinkInputs(4, true);
        RebuildLayout();
        cCMNetMessage repair = Notice(1, 3);
        preamp->NVUpdated(repair);

        const sNVSocketPreamp& odd = Zline(c.socket + 1);
        EXPECT_EQ(odd.mGain, c.paired ? 0x9000 : 0x7000);
        EXPECT_EQ(odd.mPad, c.paired ? 1 : 0);
        if (c.paired) {
            EXPECT_EQ(Zline(c.socket).mPhantom, c.phantomAfter);
            EXPECT_EQ(odd.mPhantom, c.phantomAfter);
        } else {
            EXPECT_EQ(Zline(c.socket).mPhantom, c.evenPhantom);
        }
        EXPECT_EQ(mData->mChannels[4].mPreamp.mStereoWidth, cPreampRecipient::kMaxStereoWidth);
        EXPECT_EQ(mData->mChannels[4].mPreamp.mStereoMode, 0);
    }

    // Unlinking does not pair, but resets the stereo settings; a show recall repairs nothing.
    cCMNetMessage done = Notice(2, 3);
    preamp->NVUpdated(done);
    Zline(40) = {0x9000, 1, 1};
    Zline(41) = {0x7000, 0, 0};
    Source(4) = Route(40, ROUTING_SRC_ZLINE);
    mData->mChannels[4].mPreamp = {30, 2};
    LinkInputs(4, false);
    RebuildLayout();
    // The link has already changed when this notice arrives, but its type is 1, so the width stays
    // 30. The type 3 notice that follows still finds the change and resets the width: the show
    // recall has not used it up.
    cCMNetMessage show = Notice(1, 1);
    preamp->NVUpdated(show);
    EXPECT_EQ(mData->mChannels[4].mPreamp.mStereoWidth, 30);
    cCMNetMessage repair = Notice(1, 3);
    preamp->NVUpdated(repair);
    EXPECT_EQ(Zline(41).mGain, 0x7000);
    EXPECT_EQ(mData->mChannels[4].mPreamp.mStereoWidth, cPreampRecipient::kMaxStereoWidth);
}

TEST_F(InputProcessingTest, PreampModelFieldsOnlyOnInputs)
{
    struct Case {
        UBYTE param;
        std::function<ULONG(const sNVPreampModel&)> field;
    };
    // The field positions do not follow the parameter numbers: parameter 17 belongs to mBytes[4]
    // and 18 to mBytes[3]. Checking the record as well as the read-back catches a write and a read
    // that agree on the wrong field.
    const Case cases[] = {
        {PARAM_PREMODEL_TUBE_IN, [](const sNVPreampModel& m) { return ULONG(m.mByte81); }},
        {PARAM_PREMODEL_MODE, [](const sNVPreampModel& m) { return ULONG(m.mByte80); }},
        {PARAM_PREMODEL_BYTE_14, [](const sNVPreampModel& m) { return ULONG(m.mBytes[1]); }},
        {PARAM_PREMODEL_BYTE_15, [](const sNVPreampModel& m) { return ULONG(m.mBytes[2]); }},
        {PARAM_PREMODEL_VALUE_16, [](const sNVPreampModel& m) { return ULONG(m.mValues[0]); }},
        {PARAM_PREMODEL_BYTE_17, [](const sNVPreampModel& m) { return ULONG(m.mBytes[4]); }},
        {PARAM_PREMODEL_BYTE_18, [](const sNVPreampModel& m) { return ULONG(m.mBytes[3]); }},
        {PARAM_PREMODEL_TUBE_TRIM, [](const sNVPreampModel& m) { return ULONG(m.mValues[2]); }},
        {PARAM_PREMODEL_TUBE_TYPE, [](const sNVPreampModel& m) { return ULONG(m.mBytes[5]); }},
        {PARAM_PREMODEL_TUBE_DRIVE, [](const sNVPreampModel& m) { return ULONG(m.mBytes[6]); }},
    };
    for (const Case& c : cases) {
        // Two of the ten parameters are 16 bits wide and get 0x8123, whose high byte would be lost
        // in a byte field. The others get 0x77, which fits in one byte and so must read back
        // unchanged.
        const bool word = c.param == PARAM_PREMODEL_VALUE_16 || c.param == PARAM_PREMODEL_TUBE_TRIM;
        const UWORD value = word ? 0x8123 : 0x77;
        EXPECT_EQ(Send(DEST_PREMODEL, c.param, 6, 0, value), 1) << int(c.param);
        EXPECT_EQ(c.field(mData->mChannels[6].mPreampModel), value) << int(c.param);
        EXPECT_EQ(mModel->GetNVValueForParam(6, 0, c.param, nullptr), value) << int(c.param);
    }
    // Parameter 19 can be read but not written, so its value is put in the record directly; the
    // write is among the refusals below.
    mData->mChannels[6].mPreampModel.mValues[1] = 0x1234;
    EXPECT_EQ(mModel->GetNVValueForParam(6, 0, PARAM_PREMODEL_VALUE_19, nullptr), 0x1234u);

    // A null text stands for a silent refusal: the channel has a record but takes no preamp model.
    // A parameter that cannot be written, or a channel past the records such as 122, leaves a log
    // line.
    const std::tuple<UBYTE, UBYTE, const char*> refused[] = {
        {PARAM_PREMODEL_TUBE_TRIM, kFXReturn0, nullptr},
        {PARAM_PREMODEL_TUBE_TRIM, kStereoInput + 1, nullptr}, // second of a linked pair
        {PARAM_PREMODEL_TUBE_TRIM, 72, nullptr},
        {PARAM_PREMODEL_VALUE_19, 6, "cPreampModelRecipient::SetNVValueForParam Unhandled Param:19"},
        {11, 6, "cPreampModelRecipient::SetNVValueForParam Unhandled Param:11"},
        {PARAM_PREMODEL_TUBE_TRIM, 122, "cPreampModelRecipient::SetNVValueForParam Channel out of range:122"},
    };
    for (auto [param, channel, text] : refused) {
        const auto before = Snapshot(*mData);
        LogCapture log;
        EXPECT_EQ(Send(DEST_PREMODEL, param, channel, 0, 0x7000), 0) << int(param) << "/" << int(channel);
        EXPECT_EQ(log.Texts(), text ? QStringList{text} : QStringList{});
        EXPECT_EQ(Snapshot(*mData), before);
    }
    LogCapture log;
    EXPECT_EQ(mModel->GetNVValueForParam(6, 0, 23, nullptr), 0u);
    EXPECT_EQ(log.Texts(), QStringList{"cPreampModelRecipient::GetNVValueForParam Unhandled Param:23"});
}

TEST_F(InputProcessingTest, PreampModelResetGivesOnlyInputsTheirDefaults)
{
    for (sNVChannel& channel : mData->mChannels)
        channel.mPreampModel = {{1, 1, 1}, {1, 1, 1, 1, 1, 1, 1}, {}, 9, 9};
    mModel->ResetToDefaults();
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
        SCOPED_TRACE(channel);
        const sNVPreampModel& model = mData->mChannels[channel].mPreampModel;
        const bool input = ChannelKind(channel) == CHANNEL_KIND_INPUT;
        EXPECT_EQ(model.mByte81, input ? 0 : 9);
        // Channel 14 is the exception among the inputs: its mode defaults to 2, the others' to 0.
        // Channels that are not inputs keep the 9 filled in above.
        EXPECT_EQ(model.mByte80, input ? (channel == 14 ? 2 : 0) : 9);
        EXPECT_EQ(model.mValues[2], input ? cPreampModelRecipient::kDefaultTubeTrim : 1);
        EXPECT_EQ(model.mBytes[5], input ? 0 : 1);
        EXPECT_EQ(model.mBytes[6], input ? 0 : 1);
        EXPECT_EQ(model.mBytes[1], 1) << "not reset";
    }
}

// After the six writes the filter record is compared as a whole, which also shows that no write
// spilled into another field. The repair then works on each filter separately: a type it does not
// accept resets that filter's frequency, type and in flag and leaves the other filter alone.
TEST_F(InputProcessingTest, FiltersAreStoredAndRepairedAfterARecall)
{
    const std::tuple<UBYTE, UWORD> writes[] = {{PARAM_HPF_IN, 1}, {PARAM_HPF_FREQ, 0x4000}, {PARAM_HPF_TYPE, 2},
                                               {PARAM_LPF_IN, 1}, {PARAM_LPF_FREQ, 0xA000}, {PARAM_LPF_TYPE, 1}};
    for (auto [param, value] : writes) {
        EXPECT_EQ(Send(DEST_HPF_LPF, param, 9, 0, value), 1);
        EXPECT_EQ(mFilters->GetNVValueForParam(9, 0, param, nullptr), value);
    }
    const sNVFilters set{0x4000, 2, 1, 0xA000, 1, 1};
    EXPECT_EQ(std::memcmp(&mData->mChannels[9].mFilters, &set, sizeof set), 0);

    struct Case {
        UBYTE channel;
        sNVFilters before, after;
    };
    // Channel 0 has high-pass type 3, so that half becomes 21398, 0, 0 and the low-pass half
    // stays. Channel 1 has low-pass type 0, which becomes 47406, 1, 0. Channel 71 has both halves
    // wrong. Channel 72 has the same bad values but lies past the channels the repair covers, so
    // it keeps them; channel 9 passes as it is.
    const Case cases[] = {
        {0, {0x4000, 3, 1, 0xA000, 1, 1}, {21398, 0, 0, 0xA000, 1, 1}},
        {1, {0x4000, 2, 1, 0xA000, 0, 1}, {0x4000, 2, 1, 47406, 1, 0}},
        {71, {0x4000, 9, 1, 0xA000, 2, 1}, {21398, 0, 0, 47406, 1, 0}},
        {72, {0x4000, 9, 1, 0xA000, 2, 1}, {0x4000, 9, 1, 0xA000, 2, 1}},
        {9, set, set},
    };
    for (const Case& c : cases)
        mData->mChannels[c.channel].mFilters = c.before;
    cCMNetMessage notice = Notice(1, 2);
    mFilters->NVUpdated(notice);
    for (const Case& c : cases)
        EXPECT_EQ(std::memcmp(&mData->mChannels[c.channel].mFilters, &c.after, sizeof c.after), 0) << int(c.channel);

    LogCapture log;
    EXPECT_EQ(Send(DEST_HPF_LPF, 18, 9, 0, 1), 0);
    EXPECT_EQ(Send(DEST_HPF_LPF, PARAM_HPF_IN, 122, 0, 1), 0);
    EXPECT_EQ(mFilters->GetNVValueForParam(9, 0, 11, nullptr), 0u);
    EXPECT_EQ(log.Texts(), (QStringList{"cHighLowPassFilterRecipient::SetNVValueForParam Unhandled Param:18",
                                        "cHighLowPassFilterRecipient::SetNVValueForParam Channel out of range:122",
                                        "cHighLowPassFilterRecipient::GetNVValueForParam Unhandled Param:11"}));
}

TEST_F(InputProcessingTest, PEQBandsAndTheLowShelfGainNotice)
{
    Told told;
    for (UBYTE param = PARAM_PEQ_B1_GAIN; param <= PARAM_PEQ_IN; ++param)
        mPEQ->AddToInformList(&told, param, 8);
    // Order matters near the end: band 4's type goes from 7 to 10 and band 1's from 11 to 6, so
    // both bands get a type with the extra gain notice and one without. The in flag is sent as
    // 0x200, whose low byte is zero, and must be stored as 1.
    const std::vector<std::tuple<UBYTE, UWORD>> writes = {
        {PARAM_PEQ_B1_GAIN, 0x9000}, {PARAM_PEQ_B1_FREQ, 100}, {PARAM_PEQ_B1_WIDTH, 7},     {PARAM_PEQ_B1_TYPE, 11},
        {PARAM_PEQ_B2_GAIN, 0x7000}, {PARAM_PEQ_B2_FREQ, 200}, {PARAM_PEQ_B2_WIDTH, 8},     {PARAM_PEQ_B3_GAIN, 0x7100},
        {PARAM_PEQ_B3_FREQ, 300},    {PARAM_PEQ_B3_WIDTH, 9},  {PARAM_PEQ_B4_GAIN, 0x9100}, {PARAM_PEQ_B4_FREQ, 400},
        {PARAM_PEQ_B4_WIDTH, 10},    {PARAM_PEQ_B4_TYPE, 7},   {PARAM_PEQ_B4_TYPE, 10},     {PARAM_PEQ_B1_TYPE, 6},
        {PARAM_PEQ_IN, 0x200},
    };
    for (auto [param, value] : writes)
        Send(DEST_PEQ, param, 8, 0, value);
    for (UBYTE param = PARAM_PEQ_B1_GAIN; param <= PARAM_PEQ_IN; ++param)
        mPEQ->RemoveFromInformList(&told, param, 8);

    // Each write is told; band 1 type 11 and band 4 type 10 first tell their band's gain as flat.
    std::vector<std::tuple<int, int, int>> expected;
    // The 17 writes become 19 messages. Type 11 on band 1 puts its gain, channel 8 and 0x8000
    // ahead of itself, and type 10 on band 4 does the same with its own gain. The value told is
    // the one sent, so the in flag appears as 0x200.
    for (auto [param, value] : writes) {
        if ((param == PARAM_PEQ_B1_TYPE && value == 11) || (param == PARAM_PEQ_B4_TYPE && value == 10))
            expected.emplace_back(param == PARAM_PEQ_B1_TYPE ? PARAM_PEQ_B1_GAIN : PARAM_PEQ_B4_GAIN, 8, 0x8000);
        expected.emplace_back(param, 8, value);
    }
    EXPECT_EQ(told.mSeen, expected);
    const sNVPEQ& peq = mData->mChannels[8].mPEQ;
    EXPECT_EQ(peq.mBands[0].mGain, 0x9000) << "the stored gain stays";
    EXPECT_EQ(peq.mBands[3].mGain, 0x9100);
    EXPECT_EQ(peq.mBands[0].mType, 6);
    EXPECT_EQ(peq.mBands[3].mType, 10);
    EXPECT_EQ(peq.mBands[2].mFrequency, 300);
    EXPECT_EQ(peq.mIn, 1);
    for (auto [param, value] : writes) {
        // The two types are skipped because the table writes them twice and the earlier value no
        // longer reads back, the in flag because 0x200 reads back as 1.
        if (param != PARAM_PEQ_B1_TYPE && param != PARAM_PEQ_B4_TYPE && param != PARAM_PEQ_IN) {
            EXPECT_EQ(mPEQ->GetNVValueForParam(8, 0, param, nullptr), value) << int(param);
        }
    }
    EXPECT_EQ(mPEQ->GetNVValueForParam(8, 0, PARAM_PEQ_B4_TYPE, nullptr), 10u);
    EXPECT_EQ(mPEQ->GetNVValueForParam(8, 0, PARAM_PEQ_IN, nullptr), 1u);

    LogCapture log;
    EXPECT_EQ(Send(DEST_PEQ, 27, 8, 0, 1), 0);
    EXPECT_EQ(Send(DEST_PEQ, PARAM_PEQ_B1_GAIN, 122, 0, 1), 0);
    EXPECT_EQ(mPEQ->GetNVValueForParam(8, 0, 11, nullptr), 0u);
    EXPECT_EQ(log.Texts(), (QStringList{"cPEQRecipient::SetNVValueForParam Unhandled Param:27",
                                        "cPEQRecipient::SetNVValueForParam Channel out of range:122",
                                        "cPEQRecipient::GetNVValueForParam Unhandled Param:11"}));
}

// ResetToDefaults gives the same bands to every channel record, not just to inputs. The repair
// puts those bands into a record it rejects, but ends with the in flag at 1, where ResetToDefaults
// leaves it at 0.
TEST_F(InputProcessingTest, PEQDefaultsAndRepair)
{
    const sNVPEQBand defaults[4] = {
        {0x8000, 18327, 15, 0}, {0x8000, 26641, 15, 0}, {0x8000, 42798, 15, 0}, {0x8000, 52016, 15, 0}};
    for (sNVChannel& channel : mData->mChannels)
        channel.mPEQ = {{{1, 2, 3, 0}, {1, 2, 3, 0}, {1, 2, 3, 0}, {1, 2, 3, 0}}, {}, 0, 1};
    mPEQ->ResetToDefaults();
    for (const sNVChannel& channel : mData->mChannels) {
        EXPECT_EQ(std::memcmp(channel.mPEQ.mBands, defaults, sizeof defaults), 0);
        EXPECT_EQ(channel.mPEQ.mIn, 0);
    }

    struct Case {
        const char* name;
        std::function<void(sNVPEQ&)> damage;
        bool reset;
    };
    // What passes depends on the band: band 4 may have type 7 or 10, band 1 may have 11 but not 7,
    // and bands 2 and 3 fail with 6 and 1. One bad type or a nonzero mByte resets the four bands
    // together. Spare bytes cause no reset by themselves.
    const Case cases[] = {
        {"band 4 type 5", [](sNVPEQ& p) { p.mBands[3].mType = 5; }, true},
        {"band 4 low shelf", [](sNVPEQ& p) { p.mBands[3].mType = 7; }, false},
        {"band 4 high shelf", [](sNVPEQ& p) { p.mBands[3].mType = 10; }, false},
        {"band 1 type 7", [](sNVPEQ& p) { p.mBands[0].mType = 7; }, true},
        {"band 1 shelves", [](sNVPEQ& p) { p.mBands[0].mType = 11; }, false},
        {"band 2 with a type", [](sNVPEQ& p) { p.mBands[1].mType = 6; }, true},
        {"band 3 with a type", [](sNVPEQ& p) { p.mBands[2].mType = 1; }, true},
        {"byte 172", [](sNVPEQ& p) { p.mByte = 1; }, true},
        {"spare bytes alone", [](sNVPEQ& p) { p.mSpare[3] = 9; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sNVPEQ& peq = mData->mChannels[20].mPEQ;
        peq = {{{0x9000, 1, 2, 0}, {0x9000, 1, 2, 0}, {0x9000, 1, 2, 0}, {0x9000, 1, 2, 0}}, {}, 0, 0};
        // A mark in the spare bytes: a reset must clear it, and a record that passes must keep it.
        peq.mSpare[0] = 4;
        c.damage(peq);
        const sNVPEQ damaged = peq;
        cCMNetMessage notice = Notice(1, 1);
        mPEQ->NVUpdated(notice);
        if (c.reset) {
            EXPECT_EQ(std::memcmp(peq.mBands, defaults, sizeof defaults), 0);
            EXPECT_EQ(peq.mByte, 0);
            EXPECT_EQ(peq.mSpare[0], 0);
            EXPECT_EQ(peq.mIn, 1);
        } else {
            EXPECT_EQ(std::memcmp(&peq, &damaged, sizeof peq), 0);
        }
    }
}

// Bad types go in first so that the resets have something to replace. The defaults must themselves
// pass the repairs' checks; otherwise the next recall would alter a freshly reset record.
TEST_F(InputProcessingTest, DefaultsSurviveTheRecallRepairs)
{
    for (sNVChannel& channel : mData->mChannels) {
        channel.mFilters = {1, 7, 1, 2, 7, 1};
        channel.mPEQ.mBands[0].mType = 3;
    }
    mFilters->ResetToDefaults();
    mPEQ->ResetToDefaults();
    const sNVFilters defaults{21398, 0, 0, 47406, 1, 0};
    for (const sNVChannel& channel : mData->mChannels)
        EXPECT_EQ(std::memcmp(&channel.mFilters, &defaults, sizeof defaults), 0);
    const auto before = Snapshot(*mData);
    cCMNetMessage notice = Notice(1, 1);
    mFilters->NVUpdated(notice);
    mPEQ->NVUpdated(notice);
    EXPECT_EQ(Snapshot(*mData), before);
}
