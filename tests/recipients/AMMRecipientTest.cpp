// The automatic mic mixer recipient in slot 22 of the real system, with the channel layout table.
#include "AMMRecipient.h"
#include "ChannelConfigTable.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

// Sends parameter messages to the recipient through the running system and checks what they leave
// in its block of the state record, what they log and whom they inform. A test first sets up the
// record directly, then sends, then compares the block or reads back through the recipient. The
// channel layout table is reached through free functions and not through the system object, so it
// is reset on both sides of a test; a layout built in one test would otherwise decide the
// assignments in the next.
class AMMRecipientTest : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        ResetChannelConfigTable();
    }
    void TearDown() override
    {
        SystemFixture::TearDown();
        // The table outlasts the system, so it is put back here too, for tests of other classes
        // that run later in the same program.
        ResetChannelConfigTable();
    }

    // AMM() is the recipient in its slot and Amm() its block in the record. Amm() returns a
    // reference, so a test can write through it without a message and sees later changes at once;
    // take a copy where the old state is needed.
    cRecipientBase* AMM() const { return mSystem->GetRecipient(DEST_AMM); }
    sNVAMM& Amm() const { return mSystem->GetNVData()->mData.mAMM; }

    void Send(UBYTE param, UBYTE channel, UWORD value)
    {
        cCMNetMessage message = ParamMessage(DEST_AMM, param, channel, 0, value);
        mSystem->SendLocalMessage(message, nullptr);
    }
    // Carries 32 bits where Send carries 16, and takes no channel. The filter test needs the width
    // to pass 95536, which a UWORD would cut to 30000.
    void Send32(UBYTE param, std::uint32_t value)
    {
        cCMNetMessage message = Param32Message(DEST_AMM, param, value);
        mSystem->SendLocalMessage(message, nullptr);
    }

    // Every input assigned to channel input + 1 with value 0x9000 + input and its flag set.
    void AssignAll(UBYTE units)
    {
        sNVAMM& amm = Amm();
        // Bits 0 to 47, one for each input. The constant is 64 bits wide because shifting an int
        // by 48 is undefined.
        amm.mAssignedMask = amm.mInputFlagMask = (std::uint64_t{1} << 48) - 1;
        for (std::size_t i = 0; i < 48; ++i) {
            amm.mInputValues[i] = UWORD(0x9000 + i);
            amm.mSelections[i] = UBYTE(i + 1);
        }
        amm.mUnitCount = units;
        amm.mUnitBypass[0] = false;
        // Unit 1 is in use only from two units on, so a count of 0 or 1 starts with it bypassed.
        amm.mUnitBypass[1] = units < 2;
    }

    bool InputIsAsAssigned(std::size_t i) const
    {
        const sNVAMM& amm = Amm();
        // The shift binds tighter than &, so each mask term picks bit i. Value and selection
        // differ from input to input, so data moved to a neighbouring input fails as well.
        return (amm.mAssignedMask >> i & 1) && (amm.mInputFlagMask >> i & 1) && amm.mInputValues[i] == 0x9000 + i &&
               amm.mSelections[i] == i + 1;
    }
    bool InputIsCleared(std::size_t i) const
    {
        const sNVAMM& amm = Amm();
        // A cleared input also loses its selection byte, unlike one released with the unassign
        // parameter, which keeps it.
        return !(amm.mAssignedMask >> i & 1) && !(amm.mInputFlagMask >> i & 1) && amm.mInputValues[i] == 0x8000 &&
               amm.mSelections[i] == 0;
    }
};

TEST_F(AMMRecipientTest, AssignTakesOnlyMonoInputChannels)
{
    // Inputs 0 and 1 form a stereo pair: 0 is its first channel, 1 has no channel of its own.
    sNVData& record = mSystem->GetNVData()->mData;
    // The pair goes into the record before the layout is built, because the build is handed that
    // record.
    cNVData::SetInputStereoPair(0, true, record);
    const UBYTE counts[NVImage::kNumConfigBytes] = {4, 0, 0, 0, 4, 0, 0, 0, 2, 1};
    BuildChannelStereoLayout(counts, *mSystem->GetNVData());

    struct Case {
        UBYTE input;
        UBYTE channel;
        bool assigned;
        const char* log;
    };
    // Channel 0 has the same type as an input but fails for being stereo, 72 fails for its type,
    // and 200 is far beyond the channels. The last row breaks the other limit: the input number is
    // one past 47, and the log names the input instead of the channel.
    const Case cases[] = {
        {5, 10, true, nullptr},
        {47, 47, true, nullptr},
        {6, 0, false,
         "cAMMRecipient::SetNVValueForParam PARAM_AUTO_MIC_MIXER_ASSIGN Fail ChannelIndex:0 Type:1 Stereo:1"},
        {7, 1, false,
         "cAMMRecipient::SetNVValueForParam PARAM_AUTO_MIC_MIXER_ASSIGN Fail ChannelIndex:1 Type:0 Stereo:0"},
        {8, 72, false,
         "cAMMRecipient::SetNVValueForParam PARAM_AUTO_MIC_MIXER_ASSIGN Fail ChannelIndex:72 Type:3 Stereo:0"},
        {9, 200, false,
         "cAMMRecipient::SetNVValueForParam PARAM_AUTO_MIC_MIXER_ASSIGN Fail ChannelIndex:200 Type:0 Stereo:0"},
        {48, 10, false, "cAMMRecipient::SetNVValueForParam PARAM_AUTO_MIC_MIXER_ASSIGN AMMChannel out of range (48)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "input " << int(c.input) << " channel " << int(c.channel));
        // A copy, taken afresh in each pass because the record carries over: when input 47 is
        // tried, bit 5 from the first row is still set.
        const sNVAMM before = Amm();
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_AMM, PARAM_AUTO_MIC_MIXER_ASSIGN, c.input);
        LogCapture log;

        Send(PARAM_AUTO_MIC_MIXER_ASSIGN, c.input, c.channel);

        EXPECT_EQ(watcher.mInformed, 1) << "the write is accepted either way";
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{});
        // A refused row expects the block unchanged to the byte. An accepted one, say input 5 with
        // channel 10, adds 0x20 to both masks and puts 10 in selection 5, while the input's value
        // stays as it was.
        sNVAMM expected = before;
        if (c.assigned) {
            expected.mAssignedMask |= std::uint64_t{1} << c.input;
            expected.mInputFlagMask |= std::uint64_t{1} << c.input;
            expected.mSelections[c.input] = c.channel;
        }
        EXPECT_EQ(std::memcmp(&Amm(), &expected, sizeof expected), 0);
        mSystem->RemoveFromInformList(&watcher, DEST_AMM, PARAM_AUTO_MIC_MIXER_ASSIGN, c.input);
    }
}

TEST_F(AMMRecipientTest, UnitCountChangeClearsTheInputsBeyondTheNewShareAndSwitchesUnits)
{
    struct Case {
        UBYTE from;
        std::uint32_t to;
        std::size_t firstCleared; // 48: none
        bool bypass0;
        bool bypass1;
        UBYTE countAfter;
    };
    // The expected boundary fits 48 divided by the larger of the two counts, rounded down: 24
    // between 1 and 2 in either direction, 9 from 5 to 1. Nothing is cleared when the old count is
    // 0, when the count stays the same or when the new one is refused.
    const Case cases[] = {
        {2, 1, 24, false, true, 1},  {1, 2, 24, false, false, 2}, {0, 2, 48, false, false, 2},
        {0, 1, 48, false, false, 1},                              // unit 1 keeps its byte
        {2, 2, 48, false, false, 2}, {2, 3, 48, false, false, 2}, // only 1 and 2 are counts
        {2, 0, 48, false, false, 2}, {5, 1, 9, false, true, 1},   // a damaged count: only the two units that exist are
                                                                  // switched
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " -> " << c.to);
        AssignAll(c.from);
        // Coming from 0, both units start bypassed, so that switching a unit in shows as a change
        // from true to false.
        if (c.from == 0)
            Amm().mUnitBypass[0] = Amm().mUnitBypass[1] = true;
        const bool bypass1Before = Amm().mUnitBypass[1];
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_AMM, PARAM_AUTO_MIC_MIXER_COUNT, 0);

        Send32(PARAM_AUTO_MIC_MIXER_COUNT, c.to);

        EXPECT_EQ(Amm().mUnitCount, c.countAfter);
        for (std::size_t i = 0; i < 48; ++i) {
            if (i < c.firstCleared)
                EXPECT_TRUE(InputIsAsAssigned(i)) << "input " << i;
            else
                EXPECT_TRUE(InputIsCleared(i)) << "input " << i;
        }
        EXPECT_EQ(Amm().mUnitBypass[0], c.bypass0);
        // The row from 0 to 1 does not use its bypass1 column: unit 1 must still hold the true
        // that was read before the message.
        EXPECT_EQ(Amm().mUnitBypass[1], c.from == 0 && c.to == 1 ? bypass1Before : c.bypass1);
        EXPECT_EQ(watcher.mInformed, 1);
        mSystem->RemoveFromInformList(&watcher, DEST_AMM, PARAM_AUTO_MIC_MIXER_COUNT, 0);
    }
}

TEST_F(AMMRecipientTest, InputsUnitsAndFiltersKeepTheirRules)
{
    AssignAll(2);
    // Input 4 starts with its flag off, so the flag write further down has something to change.
    Amm().mInputFlagMask &= ~std::uint64_t{1 << 4};
    Send(PARAM_AUTO_MIC_MIXER_UNASSIGN, 3, 0);
    EXPECT_EQ(Amm().mInputValues[3], 0x8000);
    EXPECT_FALSE(Amm().mAssignedMask >> 3 & 1);
    EXPECT_FALSE(Amm().mInputFlagMask >> 3 & 1);
    EXPECT_EQ(Amm().mSelections[3], 4) << "the selection byte is kept";

    // Value and flag of an unassigned input change nothing; read back as unassigned.
    Send(PARAM_AUTO_MIC_MIXER_INPUT_VALUE, 3, 0x7000);
    Send(PARAM_AUTO_MIC_MIXER_INPUT_FLAG, 3, 1);
    EXPECT_EQ(AMM()->GetNVValueForParam(3, 0, PARAM_AUTO_MIC_MIXER_INPUT_VALUE, nullptr), 0x8000u);
    EXPECT_EQ(AMM()->GetNVValueForParam(3, 0, PARAM_AUTO_MIC_MIXER_INPUT_FLAG, nullptr), 0u);
    Send(PARAM_AUTO_MIC_MIXER_INPUT_VALUE, 4, 0x7000);
    // The flag is a single bit, so 5 reads back as 1; a bypass of 9 is reduced to 1 in the same
    // way.
    Send(PARAM_AUTO_MIC_MIXER_INPUT_FLAG, 4, 5);
    EXPECT_EQ(AMM()->GetNVValueForParam(4, 0, PARAM_AUTO_MIC_MIXER_INPUT_VALUE, nullptr), 0x7000u);
    EXPECT_EQ(AMM()->GetNVValueForParam(4, 0, PARAM_AUTO_MIC_MIXER_INPUT_FLAG, nullptr), 1u);

    // Bypass: only units below the count; a unit beyond the two is logged.
    Amm().mUnitCount = 1;
    Amm().mUnitBypass[1] = true;
    Send(PARAM_AUTO_MIC_MIXER_BYPASS, 1, 0);
    EXPECT_TRUE(Amm().mUnitBypass[1]) << "unit 1 is not in use with one unit";
    Send(PARAM_AUTO_MIC_MIXER_BYPASS, 0, 9);
    EXPECT_EQ(AMM()->GetNVValueForParam(0, 0, PARAM_AUTO_MIC_MIXER_BYPASS, nullptr), 1u);
    {
        LogCapture log;
        // Unit 2 is refused on writing and on reading, and each path logs its own line. The
        // unassign message below adds a third line to the same capture, hence the look at the last
        // one.
        Send(PARAM_AUTO_MIC_MIXER_BYPASS, 2, 1);
        EXPECT_EQ(AMM()->GetNVValueForParam(2, 0, PARAM_AUTO_MIC_MIXER_BYPASS, nullptr), 0u);
        EXPECT_EQ(
            log.Texts(),
            (QStringList{"cAMMRecipient::SetNVValueForParam PARAM_AUTO_MIC_MIXER_BYPASS AMMNumber out of range (2)",
                         "cAMMRecipient::GetNVValueForParam PARAM_AUTO_MIC_MIXER_BYPASS AMMNumber out of range (2)"}));
        Send(PARAM_AUTO_MIC_MIXER_UNASSIGN, 60, 0);
        EXPECT_EQ(log.Texts().last(), "PARAM_AUTO_MIC_MIXER_UNASSIGN AMMChannel out of range (60)");
    }

    // Filters take values inside their bands only.
    struct Filter {
        UBYTE param;
        std::uint32_t value;
        UWORD stored;
    };
    // Two different markers, both outside the bands, show that the high-pass value is kept in the
    // first field and the low-pass value in the second.
    Amm().mValue112 = 0x1111;
    Amm().mValue114 = 0x2222;
    // The rows build on each other: a refused value must read back as whatever the row before it
    // left. The last one, 95536, would be 30000 in 16 bits and inside the band, so the check has
    // to come before the value is narrowed.
    const Filter filters[] = {
        {PARAM_AUTO_MIC_MIXER_HPF_FREQ, 10698, 0x1111}, {PARAM_AUTO_MIC_MIXER_HPF_FREQ, 10699, 10699},
        {PARAM_AUTO_MIC_MIXER_HPF_FREQ, 47407, 10699},  {PARAM_AUTO_MIC_MIXER_HPF_FREQ, 47406, 47406},
        {PARAM_AUTO_MIC_MIXER_LPF_FREQ, 22610, 0x2222}, {PARAM_AUTO_MIC_MIXER_LPF_FREQ, 56622, 56622},
        {PARAM_AUTO_MIC_MIXER_LPF_FREQ, 56623, 56622},  {PARAM_AUTO_MIC_MIXER_LPF_FREQ, 0x10000 + 30000, 56622},
    };
    for (const Filter& f : filters) {
        Send32(f.param, f.value);
        EXPECT_EQ(AMM()->GetNVValueForParam(0, 0, f.param, nullptr), f.stored) << int(f.param) << " " << f.value;
    }
    Send32(PARAM_AUTO_MIC_MIXER_FOLLOW_FADER, 0);
    EXPECT_FALSE(Amm().mFlag);
    Send32(PARAM_AUTO_MIC_MIXER_FOLLOW_FADER, 3);
    EXPECT_TRUE(Amm().mFlag);
}

TEST_F(AMMRecipientTest, UnknownParametersAreRefusedAndUnusedOnesAccepted)
{
    // Parameter 27 is accepted without effect, so its watcher is told; 11 is refused and its
    // watcher is not. On reading, 27 gives 0 silently, while 28 gives 0 with a log line.
    RecordingObject unused, unknown;
    AMM()->AddToAllChannelInformList(&unused, 27);
    AMM()->AddToAllChannelInformList(&unknown, 11);
    LogCapture log;
    const sNVAMM before = Amm();

    Send(27, 1, 5);
    Send(11, 1, 5);

    EXPECT_EQ(unused.mInformed, 1);
    EXPECT_EQ(unknown.mInformed, 0);
    EXPECT_EQ(std::memcmp(&Amm(), &before, sizeof before), 0);
    EXPECT_EQ(AMM()->GetNVValueForParam(1, 0, 27, nullptr), 0u);
    EXPECT_EQ(AMM()->GetNVValueForParam(1, 0, 28, nullptr), 0u);
    EXPECT_EQ(log.Texts(), (QStringList{"cAMMRecipient::SetNVValueForParam Unhandled Param:11",
                                        "cAMMRecipient::GetNVValueForParam Unhandled Param:28"}));
    AMM()->RemoveFromAllChannelInformList(&unused, 27);
    AMM()->RemoveFromAllChannelInformList(&unknown, 11);
}

TEST_F(AMMRecipientTest, DefaultMicMixerHasNothingAssignedAndTwoUnitsIn)
{
    sNVAMM amm;
    // Filling the block with 0x77 first makes a field that the defaults forget show up, for
    // instance a selection of 119 instead of 0.
    std::memset(&amm, 0x77, sizeof amm);
    cAMMRecipient::DefaultNVAmm(amm);
    EXPECT_EQ(amm.mAssignedMask, 0u);
    EXPECT_EQ(amm.mInputFlagMask, 0u);
    for (std::size_t i = 0; i < 48; ++i) {
        EXPECT_EQ(amm.mInputValues[i], 0x8000) << i;
        EXPECT_EQ(amm.mSelections[i], 0) << i;
    }
    // Both defaults lie inside the bands that the filter parameters accept: 27490 for the
    // high-pass and 47406 for the low-pass.
    EXPECT_EQ(amm.mValue112, 0x6B62);
    EXPECT_EQ(amm.mValue114, 0xB92E);
    EXPECT_EQ(amm.mUnitCount, 2);
    EXPECT_FALSE(amm.mUnitBypass[0]);
    EXPECT_FALSE(amm.mUnitBypass[1]);
    EXPECT_TRUE(amm.mFlag);
    EXPECT_EQ(amm.mWord, 0u);
}
