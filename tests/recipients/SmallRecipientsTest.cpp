// The channel-meter, delay, diagnostics, digital-socket and GEQ recipients in their slots of the real
// system, and the refusal of indexes beyond the record by every recipient of this kind.
#include "ChannelMetersManagerRecipient.h"
#include "CompRecipient.h"
#include "DelayRecipient.h"
#include "DiagnosticsRecipient.h"
#include "DigitalSocketRecipient.h"
#include "FXRecipient.h"
#include "GEQRecipient.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SocketMapFormat.h"
#include "SocketMapTypes.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <tuple>
#include <vector>

namespace {

// Copies the record as raw bytes, so comparing two snapshots shows a write to any field, including
// ones a test does not name.
std::vector<UBYTE> RecordBytes(const sNVData& data)
{
    std::vector<UBYTE> bytes(sizeof data);
    std::memcpy(bytes.data(), &data, bytes.size());
    return bytes;
}

// Reads the value as one word starting at its low byte.
UWORD ReplyValue(const cCMNetMessage& message)
{
    return message.Word16At(ParamMsg::kValueLo);
}

// Keeps (parameter, channel byte, value) of every message it is told, in order.
class Recorder : public cCMNetObject
{
public:
    // Tests add a local Recorder to inform lists, so they must take it off each list before it
    // goes out of scope.
    Recorder() : cCMNetObject(CMNET_OBJ_SCAN_NONE) {}
    void EntrypointMessage(cCMNetMessage& message) override
    {
        mSeen.emplace_back(message.At(ParamMsg::kParam), message.At(ParamMsg::kChannel), ReplyValue(message));
    }
    // Held as int so that the entries compare directly with plain numbers in the expected lists.
    std::vector<std::tuple<int, int, int>> mSeen;
};

} // namespace

class SmallRecipientsTest : public SystemFixture
{
protected:
    sNVData& Live() const { return mSystem->GetNVData()->mData; }
    cRecipientBase* Recipient(UBYTE dest) const { return mSystem->GetRecipient(dest); }
    // Taken by value, which gives SendLocalMessage a named message to work on even when the caller
    // passes a temporary.
    void Send(cCMNetMessage message) { mSystem->SendLocalMessage(message, nullptr); }
};

// The channel byte picks the entry and the parameter picks the value within it: level goes to
// mValues[0], value 1 to mValues[1] and value 2 to mValues[2].
TEST_F(SmallRecipientsTest, ChannelMeterValuesAreStoredByEntry)
{
    RecordingObject watcher;
    Recipient(DEST_CHANNEL_METERS_MANAGER)->AddToAllChannelInformList(&watcher, PARAM_CHANNEL_METERS_VALUE1);
    Send(ParamMessage(DEST_CHANNEL_METERS_MANAGER, PARAM_CHANNEL_METERS_LEVEL, 4, 0, 0x6000));
    Send(ParamMessage(DEST_CHANNEL_METERS_MANAGER, PARAM_CHANNEL_METERS_VALUE1, 2, 0, 7));
    Send(ParamMessage(DEST_CHANNEL_METERS_MANAGER, PARAM_CHANNEL_METERS_VALUE2, 0, 0, 1));
    EXPECT_EQ(Live().mChannelMeterSetup[4].mValues[0], 0x6000);
    EXPECT_EQ(Live().mChannelMeterSetup[2].mValues[1], 7);
    EXPECT_EQ(Live().mChannelMeterSetup[0].mValues[2], 1);
    EXPECT_EQ(Recipient(DEST_CHANNEL_METERS_MANAGER)->GetNVValueForParam(2, 0, PARAM_CHANNEL_METERS_VALUE1, nullptr),
              7u);
    // Three messages were sent but the watcher is listed for value 1 alone, so it is told once.
    EXPECT_EQ(watcher.mInformed, 1);
    Recipient(DEST_CHANNEL_METERS_MANAGER)->RemoveFromAllChannelInformList(&watcher, PARAM_CHANNEL_METERS_VALUE1);

    const std::tuple<UBYTE, ULONG, ULONG> ranges[] = {
        {PARAM_CHANNEL_METERS_LEVEL, 0x4E00, 0xBC00},
        {PARAM_CHANNEL_METERS_VALUE1, 0, 9},
        {PARAM_CHANNEL_METERS_VALUE2, 0, 2},
        {PARAM_CHANNEL_METERS_RESET, 0, 0},
    };
    for (const auto& [param, min, max] : ranges) {
        // Both limits come in one number, the maximum in the upper 32 bits and the minimum in the
        // lower. For the level that is 0xBC00 above 0x4E00.
        const ULONG range = Recipient(DEST_CHANNEL_METERS_MANAGER)->GetParamRange(param, 0, 0);
        EXPECT_EQ(range & 0xFFFFFFFFu, min) << int(param);
        EXPECT_EQ(range >> 32, max) << int(param);
    }
}

TEST_F(SmallRecipientsTest, ChannelMeterResetTellsFifteenValuesInEntryOrderThenItself)
{
    // Fills the entries with values that are no defaults, so each value found after the reset was
    // written by it.
    for (sNVChannelMeterSetup& setup : Live().mChannelMeterSetup)
        setup = {{0x1111, 0x2222, 0x3333}};
    Recorder recorder;
    cRecipientBase* meters = Recipient(DEST_CHANNEL_METERS_MANAGER);
    for (UBYTE param = PARAM_CHANNEL_METERS_LEVEL; param <= PARAM_CHANNEL_METERS_RESET; ++param)
        meters->AddToAllChannelInformList(&recorder, param);

    // Channel 9 lies past the five entries, yet the reset is carried out: it applies to all
    // entries and hands the channel byte on unchanged in its own notice.
    Send(ParamMessage(DEST_CHANNEL_METERS_MANAGER, PARAM_CHANNEL_METERS_RESET, 9, 0, 0));

    // One row for each entry, in the order level, value 1, value 2.
    const UWORD defaults[5][3] = {{0x8C00, 2, 2}, {0x8300, 3, 2}, {0x6C00, 5, 2}, {0x5800, 6, 2}, {0x4E00, 7, 2}};
    std::vector<std::tuple<int, int, int>> expected;
    for (int entry = 0; entry < 5; ++entry) {
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(Live().mChannelMeterSetup[entry].mValues[i], defaults[entry][i]) << entry << "/" << i;
            // Parameters 12 to 14 are the three values, so entry 1 starts with (12, 1, 0x8300).
            // All three values of an entry are told before the next entry begins.
            expected.emplace_back(12 + i, entry, defaults[entry][i]);
        }
    }
    // The reset itself comes sixteenth and last, so a listener that hears it has already been told
    // the new values.
    expected.emplace_back(PARAM_CHANNEL_METERS_RESET, 9, 0);
    EXPECT_EQ(recorder.mSeen, expected);
    for (UBYTE param = PARAM_CHANNEL_METERS_LEVEL; param <= PARAM_CHANNEL_METERS_RESET; ++param)
        meters->RemoveFromAllChannelInformList(&recorder, param);
}

TEST_F(SmallRecipientsTest, DelayStoresChannelFieldsAndTheGlobalWord)
{
    cRecipientBase* delay = Recipient(DEST_DELAY);
    // The value 0x0101 must end up as 1 in the field, not as the whole word.
    Send(ParamMessage(DEST_DELAY, PARAM_DELAY_IN, 121, 0, 0x0101));
    Send(ParamMessage(DEST_DELAY, PARAM_DELAY_TIME, 7, 0, 0x1234));
    // Only the low word is kept: 0xFFFF0777 is stored as 0x0777. The message has no channel,
    // because the value belongs to the monitor section.
    Send(Param32Message(DEST_DELAY, PARAM_DELAY_GLOBAL, 0xFFFF0777));
    EXPECT_EQ(Live().mChannels[121].mDelay.mIn, 1);
    EXPECT_EQ(Live().mChannels[7].mDelay.mTime, 0x1234);
    EXPECT_EQ(Live().mMonitor.mMonitorDelay, 0x0777);
    EXPECT_EQ(delay->GetNVValueForParam(7, 0, PARAM_DELAY_TIME, nullptr), 0x1234u);
    EXPECT_EQ(delay->GetNVValueForParam(0, 0, PARAM_DELAY_GLOBAL, nullptr), 0x0777u);
    EXPECT_TRUE(delay->IsParam32Bit(PARAM_DELAY_GLOBAL));
    EXPECT_FALSE(delay->IsParam32Bit(PARAM_DELAY_TIME));

    LogCapture log;
    Send(ParamMessage(DEST_DELAY, 11, 7, 0, 1));
    // An unknown parameter reads as all ones, unlike an index out of range, which reads as 0.
    // Write and read each log one line.
    EXPECT_EQ(delay->GetNVValueForParam(7, 0, 11, nullptr), static_cast<ULONG>(-1));
    EXPECT_EQ(log.Texts(), (QStringList{"cDelayRecipient::EntrypointMessage Unknown Param:11",
                                        "cDelayRecipient::GetNVValueForParam Unhandled Param:11"}));

    delay->ResetToDefaults();
    for (const sNVChannel& channel : Live().mChannels) {
        EXPECT_EQ(channel.mDelay.mIn, 0);
        EXPECT_EQ(channel.mDelay.mTime, 0);
    }
    // The reset walks the channels only, so the global word set earlier must survive it.
    EXPECT_EQ(Live().mMonitor.mMonitorDelay, 0x0777) << "the global word is not a channel's";
}

TEST_F(SmallRecipientsTest, GEQStoresInTypeAndBandGains)
{
    cRecipientBase* geq = Recipient(DEST_GEQ);
    RecordingObject watcher;
    mSystem->AddToInformList(&watcher, DEST_GEQ, PARAM_GEQ_BAND_GAIN, 121);
    // The switch becomes 1 for the 5 sent here, whereas the type keeps the low byte, so 0x0203 is
    // stored as 3.
    Send(ParamMessage(DEST_GEQ, PARAM_GEQ_IN, 121, 0, 5));
    Send(ParamMessage(DEST_GEQ, PARAM_GEQ_TYPE, 121, 0, 0x0203));
    // For band gains the mix byte holds the band. Channel 121 and band 30 are the last valid ones;
    // 122 and 31 are refused in the test of indexes at the end.
    Send(ParamMessage(DEST_GEQ, PARAM_GEQ_BAND_GAIN, 121, 30, 0x9100));
    Send(ParamMessage(DEST_GEQ, PARAM_GEQ_BAND_GAIN, 121, 0, 0x7000));
    const sNVGEQ& block = Live().mChannels[121].mGEQ;
    EXPECT_EQ(block.mIn, 1);
    EXPECT_EQ(block.mType, 3);
    EXPECT_EQ(block.mBands[30], 0x9100);
    EXPECT_EQ(block.mBands[0], 0x7000);
    EXPECT_EQ(geq->GetNVValueForParam(121, 30, PARAM_GEQ_BAND_GAIN, nullptr), 0x9100u);
    // Listing is by parameter and channel, not by band: both gains are told, the switch and the
    // type are not.
    EXPECT_EQ(watcher.mInformed, 2);
    mSystem->RemoveFromInformList(&watcher, DEST_GEQ, PARAM_GEQ_BAND_GAIN, 121);

    LogCapture log;
    Send(ParamMessage(DEST_GEQ, 15, 1, 0, 1));
    EXPECT_EQ(geq->GetNVValueForParam(1, 0, 11, nullptr), static_cast<ULONG>(-1));
    EXPECT_EQ(log.Texts(), (QStringList{"cGEQRecipient::EntrypointMessage PARAM_GEQ_TYPE Unknown Param:15",
                                        "cGEQRecipient::GetNVValueForParam Unhandled Param:11"}));

    geq->ResetToDefaults();
    for (const sNVChannel& channel : Live().mChannels) {
        // The gains go back to 0x8000 and not to 0, which would be the lowest value of the word.
        for (UWORD band : channel.mGEQ.mBands)
            EXPECT_EQ(band, 0x8000);
        EXPECT_EQ(channel.mGEQ.mIn, 0);
        EXPECT_EQ(channel.mGEQ.mType, 0);
    }
}

TEST_F(SmallRecipientsTest, DiagnosticsRecordIsToldWithoutBeingStored)
{
    cRecipientBase* diagnostics = Recipient(DEST_DIAGNOSTICS);
    const std::vector<UBYTE> before = RecordBytes(Live());
    Recorder recorder;
    diagnostics->AddToAllChannelInformList(&recorder, PARAM_DIAGNOSTICS_RECORD);
    diagnostics->AddToAllChannelInformList(&recorder, 13);
    // The filler doubles as the value: the header bytes set below leave the value bytes alone, so
    // the recorder reads 0xEEEE from them.
    std::vector<UBYTE> bytes(cDiagnosticsRecipient::kRecordOffset + cDiagnosticsRecipient::kRecordSize, 0xEE);
    bytes[ParamMsg::kSourceDest] = DEST_DIAGNOSTICS;
    bytes[ParamMsg::kTargetDest] = DEST_DIAGNOSTICS;
    bytes[ParamMsg::kParam] = PARAM_DIAGNOSTICS_RECORD;
    bytes[ParamMsg::kChannel] = 0;
    cCMNetMessage record(bytes.data(), bytes.size(), MV_MT_PARAM);

    Send(record);
    Send(ParamMessage(DEST_DIAGNOSTICS, 13, 0, 0, 0x55));
    // One byte short of a full seven-byte message. It must be dropped, which is why parameter 13
    // appears only once in the list below.
    const UBYTE shortBytes[6] = {DEST_DIAGNOSTICS, DEST_DIAGNOSTICS, 13, 0, 0, 0};
    Send(cCMNetMessage(shortBytes, 6, MV_MT_PARAM));

    EXPECT_EQ(recorder.mSeen, (std::vector<std::tuple<int, int, int>>{{12, 0, 0xEEEE}, {13, 0, 0x55}}));
    EXPECT_EQ(RecordBytes(Live()), before);
    // The record is passed on and not kept, so reading it gives 0.
    EXPECT_EQ(diagnostics->GetNVValueForParam(0, 0, PARAM_DIAGNOSTICS_RECORD, nullptr), 0u);
    diagnostics->RemoveFromAllChannelInformList(&recorder, PARAM_DIAGNOSTICS_RECORD);
    diagnostics->RemoveFromAllChannelInformList(&recorder, 13);
}

TEST_F(SmallRecipientsTest, DiagnosticsRecordConvertsToTheDriversLayoutAndBack)
{
    UBYTE packed[cDiagnosticsRecipient::kRecordSize];
    // Gives each byte its own value from 1 to 138. A byte copied to the wrong place shows up, and
    // none can be mistaken for the 0xCC filler of the driver record.
    for (std::size_t i = 0; i < sizeof packed; ++i)
        packed[i] = UBYTE(i + 1);
    // The five bytes set here are flags. Values such as 0x05 and 0x80 show that the conversion
    // turns any non-zero flag into 1.
    packed[116] = 0;
    packed[117] = 0x05;
    packed[135] = 0x80;
    packed[136] = 0;
    packed[137] = 1;
    UBYTE driver[cDiagnosticsRecipient::kDriverRecordSize];
    std::memset(driver, 0xCC, sizeof driver);

    ASSERT_TRUE(cDiagnosticsRecipient::CopyDiagnosticsRecord(packed, sizeof packed, driver));

    // (packed offset, driver offset, length) of the runs copied as they are.
    const std::tuple<int, int, int> runs[] = {{0, 36, 4},   {4, 40, 48},   {56, 96, 24},  {80, 120, 4},
                                              {88, 128, 8}, {96, 136, 20}, {118, 158, 16}};
    std::vector<bool> written(sizeof driver, false);
    for (const auto& [from, to, length] : runs) {
        for (int i = 0; i < length; ++i) {
            EXPECT_EQ(driver[to + i], packed[from + i]) << "driver byte " << to + i;
            written[to + i] = true;
        }
    }
    // Flags sit 40 bytes further on in the driver's layout: packed 117 holds 0x05 and arrives at
    // 157 as 1.
    const std::tuple<int, UBYTE> flags[] = {{156, 0}, {157, 1}, {175, 1}, {176, 0}, {177, 1}};
    for (const auto& [at, value] : flags) {
        EXPECT_EQ(driver[at], value) << "flag " << at;
        written[at] = true;
    }
    // Bytes outside the runs and flags, such as 88 to 95, must keep the filler, so the caller's
    // content there is not overwritten.
    for (std::size_t i = 0; i < sizeof driver; ++i) {
        if (!written[i]) {
            EXPECT_EQ(driver[i], 0xCC) << "driver byte " << i << " is not a field";
        }
    }

    // Back: the fields the console takes, as they are; the others keep what the record held.
    driver[157] = 7;
    UBYTE back[cDiagnosticsRecipient::kRecordSize];
    std::memset(back, 0x33, sizeof back);
    cDiagnosticsRecipient::CopyDiagnosticsRecordBack(driver, back);
    // Again the packed offset comes first, but here it is the target. Fewer fields return: 4 to
    // 55, 108 to 115 and 134 are left out. The second run is unbroken, so it also takes driver
    // bytes 124 to 127, which the forward copy does not write.
    const std::tuple<int, int, int> backRuns[] = {
        {0, 36, 4}, {56, 96, 40}, {96, 136, 12}, {116, 156, 18}, {135, 175, 3}};
    std::vector<bool> copied(sizeof back, false);
    for (const auto& [to, from, length] : backRuns) {
        for (int i = 0; i < length; ++i) {
            EXPECT_EQ(back[to + i], driver[from + i]) << "record byte " << to + i;
            copied[to + i] = true;
        }
    }
    EXPECT_EQ(back[117], 7) << "not normalised on the way back";
    for (std::size_t i = 0; i < sizeof back; ++i) {
        if (!copied[i]) {
            EXPECT_EQ(back[i], 0x33) << "record byte " << i << " is not copied back";
        }
    }

    LogCapture log;
    std::memset(driver, 0xCC, sizeof driver);
    // One byte short of 138. The length is checked before copying starts: driver byte 36, the
    // first one a good record fills, still holds the filler.
    EXPECT_FALSE(cDiagnosticsRecipient::CopyDiagnosticsRecord(packed, 137, driver));
    EXPECT_EQ(driver[36], 0xCC);
    EXPECT_EQ(log.Texts(),
              QStringList{"cDiagnosticsRecipient::CopyDiagnosticsRecord record too short:137, expected 138"});
}

TEST_F(SmallRecipientsTest, DigitalSocketFlagSwitchesBothSocketsOfAValidDigitalPair)
{
    // The console's socket maps: Zline sources 4 and 5 valid and digital, 6 and 7 valid analogue,
    // 8 digital but not valid; I/O port source 10 valid and digital.
    using namespace SocketMapWire;
    // All sources start neither valid nor digital, so only those marked below can pass the checks.
    std::vector<UBYTE> reply(kSyncLength, 0);
    // Entries have a fixed size, so the flags byte lies at the port's offset plus the socket
    // number times the entry size, plus the place of the flags in the entry.
    auto source = [&](uint32_t portOffset, int socket, UBYTE flags) {
        reply[portOffset + socket * kSourceEntrySize + kSourceFlagsByte] = flags;
    };
    const UBYTE validDigital = SourceFlag::kValid | SourceFlag::kDigital;
    source(kOmniPortMapsOffset, 4, validDigital);
    source(kOmniPortMapsOffset, 5, validDigital);
    source(kOmniPortMapsOffset, 6, SourceFlag::kValid);
    source(kOmniPortMapsOffset, 7, SourceFlag::kValid);
    source(kOmniPortMapsOffset, 8, SourceFlag::kDigital);
    source(kPortBMapsOffset, 10, validDigital);
    // The maps must reach the system before the first flag message, since the recipient decides by
    // them whether a socket has a flag.
    Send(cCMNetMessage(reply.data(), reply.size(), MV_MT_SOCKET_MAPPER_SYNC_REPLY));

    sNVDigitalSockets& bytes = Live().mDigitalSockets;
    std::memset(&bytes, 0, sizeof bytes);
    // Other bits are set around a clear bit 0, so a write that replaces the whole byte would be
    // noticed.
    bytes.mType2[4] = 0xF0;
    bytes.mType2[5] = 0x0E;
    struct Case {
        UBYTE socket;
        UBYTE type;
        UWORD value;
        bool applies;
    };
    // Type 2 is checked against the Zline sources and type 4 against the I/O port sources. The
    // order matters: the flag is set, cleared and set again on the pair 4 and 5, and the 3 shows
    // that any non-zero value counts as on.
    const Case cases[] = {
        {5, 2, 1, true},                                      // the odd socket names its pair
        {4, 2, 0, true},  {5, 2, 3, true},  {6, 2, 1, false}, // not digital
        {8, 2, 1, false},                                     // not valid
        {11, 4, 1, true}, {4, 3, 1, false},                   // USB sockets have no flag
        {4, 4, 1, false},                                     // not a valid I/O port socket
    };
    cRecipientBase* sockets = Recipient(DEST_DIGITALSOCKET);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "socket " << int(c.socket) << " type " << int(c.type));
        const std::vector<UBYTE> before = RecordBytes(Live());
        UBYTE* table = c.type == 4 ? bytes.mType4 : bytes.mType2;
        // Clearing bit 0 gives the even socket of the pair: 5 becomes 4 and 11 becomes 10.
        const UBYTE even = c.socket & ~1;
        // Worked out before sending from the bytes as they stand. With the flag on, 0xF0 becomes
        // 0xF1 and its neighbour 0x0E becomes 0x0F.
        const UBYTE expectedEven = UBYTE((table[even] & ~1) | (c.value != 0));
        const UBYTE expectedOdd = UBYTE((table[even + 1] & ~1) | (c.value != 0));
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_DIGITALSOCKET, PARAM_DIGITAL_SOCKET_FLAG, c.socket);

        Send(ParamMessage(DEST_DIGITALSOCKET, PARAM_DIGITAL_SOCKET_FLAG, c.socket, c.type, c.value));

        if (c.applies) {
            EXPECT_EQ(table[even], expectedEven);
            EXPECT_EQ(table[even + 1], expectedOdd);
            // The read answers just the flag, 0 or 1, and not the stored byte with its other bits.
            EXPECT_EQ(sockets->GetNVValueForParam(c.socket, c.type, PARAM_DIGITAL_SOCKET_FLAG, nullptr),
                      ULONG(c.value != 0));
        } else {
            EXPECT_EQ(RecordBytes(Live()), before);
        }
        // Two sockets change, but the watcher is told once, under the number that was sent.
        EXPECT_EQ(watcher.mInformed, c.applies ? 1 : 0);
        mSystem->RemoveFromInformList(&watcher, DEST_DIGITALSOCKET, PARAM_DIGITAL_SOCKET_FLAG, c.socket);
    }
    EXPECT_EQ(bytes.mType2[4], 0xF1) << "the other bits are kept";
    EXPECT_EQ(bytes.mType2[5], 0x0F);
    EXPECT_EQ(sockets->GetNVValueForParam(4, 3, PARAM_DIGITAL_SOCKET_FLAG, nullptr), 0u);
    EXPECT_EQ(sockets->GetNVValueForParam(4, 2, 13, nullptr), 0u);
    EXPECT_TRUE(sockets->IsParam32Bit(13));
    EXPECT_FALSE(sockets->IsParam32Bit(PARAM_DIGITAL_SOCKET_FLAG));
}

// Channels, FX units and slots, GEQ bands and meter entries beyond the record: refused with a log
// line, nobody told, nothing written; reads answer 0.
TEST_F(SmallRecipientsTest, IndexesBeyondTheRecordAreRefused)
{
    struct Case {
        UBYTE dest;
        UBYTE param;
        UBYTE channel;
        UBYTE mix;
        const char* log;
    };
    // Most cases use the first index past the end: channel 122, FX unit 16, slot 72, band 31,
    // entry 5. The mix byte counts as the high byte of a meter entry, so channel 0 with mix 1 is
    // entry 256.
    const Case cases[] = {
        {DEST_COMP, PARAM_COMP_THRESHOLD, 122, 0, "cCompRecipient::%1 Channel out of range:122"},
        {DEST_COMP, PARAM_COMP_TYPE, 255, 0, "cCompRecipient::%1 Channel out of range:255"},
        {DEST_FX, PARAM_FX_PARAM_VALUE, 16, 0, "cFXRecipient::%1 FX unit out of range:16"},
        {DEST_FX, PARAM_FX_UNIT_WORD_166, 255, 0, "cFXRecipient::%1 FX unit out of range:255"},
        {DEST_FX, PARAM_FX_PARAM_VALUE, 15, 72, "cFXRecipient::%1 FX slot out of range:72"},
        {DEST_GEQ, PARAM_GEQ_BAND_GAIN, 3, 31, "cGEQRecipient::%1 Band out of range:31"},
        {DEST_GEQ, PARAM_GEQ_IN, 122, 0, "cGEQRecipient::%1 Channel out of range:122"},
        {DEST_CHANNEL_METERS_MANAGER, PARAM_CHANNEL_METERS_LEVEL, 5, 0,
         "cChannelMetersManagerRecipient::%1 Entry out of range:5"},
        {DEST_CHANNEL_METERS_MANAGER, PARAM_CHANNEL_METERS_VALUE2, 0, 1,
         "cChannelMetersManagerRecipient::%1 Entry out of range:256"},
        {DEST_DELAY, PARAM_DELAY_TIME, 122, 0, "cDelayRecipient::%1 Channel out of range:122"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "destination " << int(c.dest) << " param " << int(c.param) << " channel "
                                        << int(c.channel) << " mix " << int(c.mix));
        // Fills the last channel and the last FX unit with patterns. Were an index clamped to the
        // last element, the 0xFFFF sent below would replace part of a pattern and show in the
        // snapshot.
        std::memset(&Live().mChannels[121], 0x11, sizeof(sNVChannel));
        std::memset(&Live().mFXUnits[15], 0x22, sizeof(sNVFXPreset));
        const std::vector<UBYTE> before = RecordBytes(Live());
        // One watcher is listed for the refused index itself and one for all channels, so a notice
        // by either route is caught.
        RecordingObject onChannel, onAll;
        cRecipientBase* recipient = Recipient(c.dest);
        recipient->AddToInformList(&onChannel, c.param, c.channel);
        recipient->AddToAllChannelInformList(&onAll, c.param);
        // The meter recipient logs its refusal from EntrypointMessage, the others from
        // SetNVValueForParam; the name fills the %1 in the expected line.
        const QString writer = c.dest == DEST_CHANNEL_METERS_MANAGER ? "EntrypointMessage" : "SetNVValueForParam";
        LogCapture log;

        Send(ParamMessage(c.dest, c.param, c.channel, c.mix, 0xFFFF));

        // Compares the whole log, so a second line for the same refusal also fails.
        EXPECT_EQ(log.Texts(), QStringList{QString(c.log).arg(writer)});
        EXPECT_EQ(onChannel.mInformed + onAll.mInformed, 0);
        EXPECT_EQ(RecordBytes(Live()), before);

        // Emptied so that the read is judged by its own line alone.
        log.Clear();
        EXPECT_EQ(recipient->GetNVValueForParam(c.channel, c.mix, c.param, nullptr), 0u);
        EXPECT_EQ(log.Texts(), QStringList{QString(c.log).arg("GetNVValueForParam")});
        // Both watchers are locals of this loop turn, so they have to leave the lists before it
        // ends.
        recipient->RemoveFromInformList(&onChannel, c.param, c.channel);
        recipient->RemoveFromAllChannelInformList(&onAll, c.param);
    }
}
