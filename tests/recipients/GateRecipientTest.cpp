// The gate recipient in slot 15 of the real system, over the real state record.
#include "GateRecipient.h"
#include "CMNetConnectionBase.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SyscallThread.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QThread>

#include <algorithm>
#include <array>
#include <chrono>
#include <condition_variable>
#include <cstring>
#include <iterator>
#include <mutex>
#include <optional>
#include <vector>

namespace {

// Every field of a gate block, for whole-block comparisons with readable failures.
using GateFields = std::array<int, 12>;

// The order here must match the Field enum, since tests patch an expected block by enum position.
// The five words come first, so A to E are 0 to 4 in both mValues and this array, while mValue
// sits at 7, the position of SC_FREQ.
GateFields FieldsOf(const sNVGate& gate)
{
    return {gate.mValues[0], gate.mValues[1], gate.mValues[2], gate.mValues[3], gate.mValues[4], gate.mByteF,
            gate.mSpareByte, gate.mValue,     gate.mByte118,   gate.mByte119,   gate.mType,      gate.mIn};
}

// Field positions in GateFields.
enum Field { A, B, C, D, E, F, SPARE, SC_FREQ, SC_TYPE, SC_IN, TYPE, IN, NONE, C_LOW };

// True for fields that store or read back only the low byte of a written word. C_LOW belongs here
// although it lives in the word C, because its parameter reads back one byte. NONE and C_LOW lie
// past the twelve entries of GateFields, so they must never be used as an index.
bool IsByteField(Field field)
{
    return field == F || field == SC_TYPE || field == SC_IN || field == TYPE || field == IN || field == C_LOW;
}

// A parameter message reduced to the values the tests compare, so nothing has to hold on to the
// message after the call that delivered it.
struct SentParam {
    UBYTE param;
    UBYTE channel;
    UWORD value;
    cCMNetObject* source;
};

// Offered every locally made message, as the offline responder is; keeps the sources.
struct ResponderProbe : iEntryPointInterface {
    // Records in arrival order, which lets a test match the entries against the corrections it
    // expects.
    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override
    {
        mSeen.push_back({message.At(ParamMsg::kParam), message.At(ParamMsg::kChannel),
                         message.Word16At(ParamMsg::kValueLo), source});
    }
    std::vector<SentParam> mSeen;
};

// Leaves the source null, because a message taken from the link's sent list carries no sender
// object to report.
SentParam Decode(const cCMNetMessage& message)
{
    return {message.At(ParamMsg::kParam), message.At(ParamMsg::kChannel), message.Word16At(ParamMsg::kValueLo),
            nullptr};
}

UWORD ValueOf(const cCMNetMessage& message)
{
    return message.Word16At(ParamMsg::kValueLo);
}

} // namespace

class GateRecipientTest : public SystemFixture
{
protected:
    // The base set-up has to run first, because the responder is installed on the mSystem it
    // provides.
    void SetUp() override
    {
        SystemFixture::SetUp();
        mResponder = new ResponderProbe;
        mSystem->SetMessageResponder(mResponder);
    }

    cRecipientBase* Gate() const { return mSystem->GetRecipient(DEST_GATE); }
    // Returns the live record, so a reference held across a message shows the new values. The
    // channel is not checked here, and callers must stay within 0 to 121, the channels that have a
    // record.
    sNVGate& GateBlock(UBYTE channel) const { return mSystem->GetNVData()->mData.mChannels[channel].mGate; }

    // A distinct value in every field; the thresholds keep the two-threshold gap around kWritten.
    static void Fill(sNVGate& gate, UBYTE type)
    {
        // Each word has its own pattern, so a value that lands in or is read from the wrong field
        // shows up in a comparison. The gap between thresholds is 563, or 0x233. The word at 2 is
        // 0x2ECC above kWritten and the word at 3 is 0x379A below it, so writing either threshold
        // triggers no correction.
        gate.mValues[0] = 0x1111;
        gate.mValues[1] = 0x2222;
        gate.mValues[2] = 0x9999; // above kWritten by more than the gap
        gate.mValues[3] = 0x3333; // below kWritten by more than the gap
        gate.mValues[4] = 0x5555;
        gate.mByteF = 0x66;
        gate.mSpareByte = 0x77;
        gate.mValue = 0x7788;
        gate.mByte118 = 0x03;
        gate.mByte119 = 0x04;
        gate.mType = type;
        gate.mIn = 0x05;
    }

    // From the console: applied and told, not sent back.
    void FromConsole(UBYTE param, UBYTE channel, UWORD value, UBYTE mix = 0)
    {
        // ParamMessage takes the mix before the value, while this helper takes it last so that it
        // can default to 0.
        cCMNetMessage message = ParamMessage(DEST_GATE, param, channel, mix, value);
        mSystem->SendLocalMessage(message, nullptr);
    }

    // The two bytes differ, so a full-word write (0x6ACD) can be told from a low-byte write
    // (0xCD). Neither value occurs in Fill.
    static constexpr UWORD kWritten = 0x6ACD;

    ResponderProbe* mResponder = nullptr; // owned by the system
};

// Sends each parameter to each of the six gate types on a freshly filled block. The table says
// which field the pair must use, and comparing the whole block also catches a stray write to a
// second field. Attack, for example, goes to A on types 0 to 2, to C on type 4 and nowhere on
// types 3 and 5.
TEST_F(GateRecipientTest, EachParameterWritesAndReadsTheFieldOfTheGateType)
{
    // One row per parameter. NONE in byType means that the write stores nothing and the read
    // answers 0; the two log members then say whether the write and the read also leave a line.
    struct Row {
        UBYTE param;
        Field byType[6];      // gate types 0 to 5
        const char* writeLog; // "%d": the type; null: none
        bool readLogs;
    };
    // Shared by the rows whose unhandled types give the general message; the lower threshold and
    // the ratio have longer texts of their own.
    const char* const kTypeLog = "cGateRecipient::SetNVValueForParam Unhandled Gate Type:%d";
    const Row rows[] = {
        {PARAM_GATE_IN, {IN, IN, IN, IN, IN, IN}, nullptr, false},
        {PARAM_GATE_TYPE, {TYPE, TYPE, TYPE, TYPE, TYPE, TYPE}, nullptr, false},
        {PARAM_GATE_THRESHOLD, {D, D, C, A, A, NONE}, kTypeLog, false},
        {PARAM_GATE_LOWER_THRESHOLD,
         {NONE, NONE, D, NONE, NONE, NONE},
         "cGateRecipient::SetNVValueForParam Unhandled Gate Type:%d for PARAM_GATE_LOWER_THRESHOLD",
         false},
        {PARAM_GATE_DEPTH, {E, E, E, B, B, NONE}, kTypeLog, false},
        {PARAM_GATE_ATTACK, {A, A, A, NONE, C, NONE}, kTypeLog, true},
        {PARAM_GATE_RELEASE, {B, B, B, NONE, E, NONE}, kTypeLog, true},
        {PARAM_GATE_EXP_LIN, {F, F, F, F, F, F}, nullptr, false},
        {PARAM_GATE_HOLD, {C, C, NONE, NONE, NONE, NONE}, kTypeLog, true},
        {PARAM_GATE_SPEED_CONTROL, {C_LOW, C_LOW, C_LOW, C_LOW, C_LOW, C_LOW}, nullptr, false},
        {PARAM_GATE_SC_SOURCE, {NONE, NONE, NONE, NONE, NONE, NONE}, nullptr, false},
        {PARAM_GATE_SC_FILTER_FREQ, {SC_FREQ, SC_FREQ, SC_FREQ, SC_FREQ, SC_FREQ, SC_FREQ}, nullptr, false},
        {PARAM_GATE_SC_FILTER_TYPE, {SC_TYPE, SC_TYPE, SC_TYPE, SC_TYPE, SC_TYPE, SC_TYPE}, nullptr, false},
        {PARAM_GATE_SC_FILTER_IN, {SC_IN, SC_IN, SC_IN, SC_IN, SC_IN, SC_IN}, nullptr, false},
        {PARAM_GATE_RATIO,
         {NONE, NONE, NONE, NONE, F, NONE},
         "cGateRecipient::SetNVValueForParam Unhandled Gate Type:%d for PARAM_GATE_RATIO",
         false},
    };
    // Using the highest valid index also checks the upper edge of the channel range.
    constexpr UBYTE kChannel = 121; // the last channel record
    constexpr UBYTE kLow = kWritten & 0xFF;

    for (const Row& row : rows) {
        for (UBYTE type = 0; type < 6; ++type) {
            SCOPED_TRACE(testing::Message() << "param " << int(row.param) << " type " << int(type));
            const Field field = row.byType[type];
            sNVGate& gate = GateBlock(kChannel);
            // Refilled on every pass, because the previous pass changed a field and, in the gate
            // type row, the type itself.
            Fill(gate, type);
            // Taken before the message is sent, so that only the field patched below may differ
            // afterwards.
            GateFields expected = FieldsOf(gate);
            switch (field) {
            case NONE:
                break;
            case A:
            case B:
            case C:
            case D:
            case E:
            case SC_FREQ:
                expected[field] = kWritten;
                break;
            case C_LOW:
                // Only the low byte of C is replaced: 0x9999 becomes 0x99CD.
                expected[C] = (expected[C] & 0xFF00) | kLow;
                break;
            default:
                // Guards the table itself: a field that reaches this branch must be one that holds
                // a single byte.
                EXPECT_TRUE(IsByteField(field));
                expected[field] = kLow;
                break;
            }
            RecordingObject watcher;
            mSystem->AddToInformList(&watcher, DEST_GATE, row.param, kChannel);
            LogCapture log;

            FromConsole(row.param, kChannel, kWritten);

            EXPECT_EQ(FieldsOf(gate), expected);
            // Watchers are told even when the type has no field for the parameter, so acceptance
            // depends on the id and not on whether a value was stored.
            EXPECT_EQ(watcher.mInformed, 1) << "every id 12 to 26 is accepted";
            // The side-chain source row has no field and no write log, so its write is accepted in
            // silence and falls to the else branch.
            if (field == NONE && row.writeLog)
                EXPECT_EQ(log.Texts(), QStringList{QString::asprintf(row.writeLog, type)});
            else
                EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
            // The watcher is local to this pass, so it must leave the list before it goes out of
            // scope.
            mSystem->RemoveFromInformList(&watcher, DEST_GATE, row.param, kChannel);

            // Read back through the same parameter.
            log.Clear();
            // Reading goes through the same type-dependent mapping as writing, so a mismatch
            // between the two directions fails here even if the block itself was right.
            const ULONG read = Gate()->GetNVValueForParam(kChannel, 0, row.param, nullptr);
            if (field == NONE) {
                // Reads without a field are not all logged. Attack, release and hold name the gate
                // type and the side-chain source names the parameter, while thresholds, depth and
                // ratio answer 0 silently.
                EXPECT_EQ(read, 0u);
                QStringList expectedLog;
                if (row.param == PARAM_GATE_SC_SOURCE)
                    expectedLog << "cGateRecipient::GetNVValueForParam Unhandled Param:22";
                else if (row.readLogs)
                    expectedLog << QString::asprintf("cGateRecipient::GetNVValueForParam Unhandled Gate Type:%d", type);
                EXPECT_EQ(log.Texts(), expectedLog);
            } else {
                // After the speed control write C holds 0x99CD, yet the read must give 0xCD alone;
                // word fields return the full 0x6ACD.
                EXPECT_EQ(read, IsByteField(field) ? ULONG(kLow) : ULONG(kWritten));
                EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
            }
        }
    }
    EXPECT_TRUE(mLink->mSent.empty()) << "console messages are not sent back";
}

// A type change converts nothing: the stored words stay put and only the parameter that reaches
// them changes. The word A written as attack on type 0 is the threshold on type 3, and B moves
// from release to depth in the same way.
TEST_F(GateRecipientTest, ChangingTheTypeKeepsTheFieldsAndRereadsThemThroughOtherParameters)
{
    sNVGate& gate = GateBlock(7);
    Fill(gate, 0);
    FromConsole(PARAM_GATE_ATTACK, 7, 0x4242);  // A on a type-0 gate
    FromConsole(PARAM_GATE_RELEASE, 7, 0x4343); // B
    FromConsole(PARAM_GATE_EXP_LIN, 7, 0x21);
    // Captured after the three writes, so the comparison below isolates what the type change does.
    const GateFields before = FieldsOf(gate);

    FromConsole(PARAM_GATE_TYPE, 7, 3);

    GateFields expected = before;
    expected[TYPE] = 3;
    EXPECT_EQ(FieldsOf(gate), expected);
    EXPECT_EQ(Gate()->GetNVValueForParam(7, 0, PARAM_GATE_THRESHOLD, nullptr), 0x4242u);
    EXPECT_EQ(Gate()->GetNVValueForParam(7, 0, PARAM_GATE_DEPTH, nullptr), 0x4343u);
    EXPECT_EQ(Gate()->GetNVValueForParam(7, 0, PARAM_GATE_EXP_LIN, nullptr), 0x21u);
}

// Each case must leave the stored data, the subscribers and the log exactly as stated. The data is
// compared as a whole, because a bad channel index could write outside the gate blocks.
TEST_F(GateRecipientTest, RefusedMessagesChangeNothingAndTellNobody)
{
    struct Case {
        const char* name;
        cCMNetMessage message;
        const char* log; // null: none
    };
    // A parameter message has seven bytes: two destinations, parameter, channel, mix and a
    // two-byte value. This one stops after the first value byte. It serves twice, once with the
    // parameter type and once with type 9, which is dropped before the length is reported.
    const UBYTE sixBytes[6] = {0, DEST_GATE, PARAM_GATE_IN, 3, 0, 1};
    const Case cases[] = {
        {"parameter below 12", ParamMessage(DEST_GATE, 11, 3, 0, 1),
         "cGateRecipient::SetNVValueForParam Unhandled Param:11"},
        {"parameter above 26", ParamMessage(DEST_GATE, 27, 3, 0, 1),
         "cGateRecipient::SetNVValueForParam Unhandled Param:27"},
        {"first channel without a record", ParamMessage(DEST_GATE, PARAM_GATE_THRESHOLD, 122, 0, 1),
         "cGateRecipient::SetNVValueForParam Channel out of range:122"},
        {"last channel of the lists", ParamMessage(DEST_GATE, PARAM_GATE_IN, 255, 0, 1),
         "cGateRecipient::SetNVValueForParam Channel out of range:255"},
        {"type byte of a channel without a record", ParamMessage(DEST_GATE, PARAM_GATE_TYPE, 200, 0, 0xFFFF),
         "cGateRecipient::SetNVValueForParam Channel out of range:200"},
        {"short message", cCMNetMessage(sixBytes, 6, MV_MT_PARAM), "DeserialiseParamChMixVal Unexpected Length:6"},
        {"not a parameter message", cCMNetMessage(sixBytes, 6, 9), nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const UBYTE param = c.message.At(ParamMsg::kParam);
        const UBYTE channel = c.message.At(ParamMsg::kChannel);
        // A byte copy of the complete record, so the check needs no knowledge of which field might
        // have been touched.
        std::vector<UBYTE> before(sizeof(sNVData));
        std::memcpy(before.data(), &mSystem->GetNVData()->mData, before.size());
        RecordingObject onChannel, onAll;
        // Ids from kParams upwards are not subscribed. The same condition guards the removal
        // below, so the two stay paired.
        if (param < cGateRecipient::kParams) {
            Gate()->AddToInformList(&onChannel, param, channel);
            Gate()->AddToAllChannelInformList(&onAll, param);
        }
        LogCapture log;

        // The entry point takes a non-const reference, while the table entry is const.
        cCMNetMessage message = c.message;
        // Hands the message straight to the recipient, so the refusal seen is its own and does not
        // depend on routing in the system.
        Gate()->EntrypointMessage(message, nullptr);

        EXPECT_EQ(std::memcmp(before.data(), &mSystem->GetNVData()->mData, before.size()), 0);
        EXPECT_EQ(onChannel.mInformed + onAll.mInformed, 0);
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{});
        if (param < cGateRecipient::kParams) {
            Gate()->RemoveFromInformList(&onChannel, param, channel);
            Gate()->RemoveFromAllChannelInformList(&onAll, param);
        }
    }
}

TEST_F(GateRecipientTest, ReadsOfUnknownParametersOrChannelsWithoutARecordAnswerZero)
{
    // Every record gets nonzero fields, so an answer of 0 cannot come from reading some channel's
    // stored value by mistake.
    for (UBYTE channel = 0; channel < 122; ++channel)
        Fill(GateBlock(channel), 0);
    struct Case {
        UWORD channel;
        UBYTE param;
        const char* log;
    };
    // Channel 1000 does not fit in a byte. Its log line must show 1000 and not 232, which proves
    // that the number is checked before any narrowing.
    const Case cases[] = {
        {3, 11, "cGateRecipient::GetNVValueForParam Unhandled Param:11"},
        {3, 27, "cGateRecipient::GetNVValueForParam Unhandled Param:27"},
        {122, PARAM_GATE_IN, "cGateRecipient::GetNVValueForParam Channel out of range:122"},
        {255, PARAM_GATE_THRESHOLD, "cGateRecipient::GetNVValueForParam Channel out of range:255"},
        {1000, PARAM_GATE_DEPTH, "cGateRecipient::GetNVValueForParam Channel out of range:1000"},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Gate()->GetNVValueForParam(c.channel, 0, c.param, nullptr), 0u) << c.log;
        EXPECT_EQ(log.Texts(), QStringList{c.log});
    }
}

// On a type-2 gate the upper threshold C must stay at least 563 (0x233) above the lower one D. The
// value just written wins and the other one moves: writing upper 0x7100 over lower 0x7000 pushes
// the lower to 0x7100 - 0x233 = 0x6ECD. A distance of exactly 0x233 is already enough.
TEST_F(GateRecipientTest, TwoThresholdGateKeepsItsThresholdsApart)
{
    // Near an end of the range two corrections occur, and the second is sent before the first.
    // Upper 100 would need a lower of -463, which stops at 0; that in turn raises the upper to
    // 563. The console receives upper 563 first and then lower 0.
    struct Case {
        const char* name;
        UBYTE type;
        UWORD upper; // C before
        UWORD lower; // D before
        UBYTE param;
        UWORD value;
        std::vector<std::pair<UBYTE, UWORD>> sent; // to the console, in order
        UWORD upperAfter;
        UWORD lowerAfter;
    };
    const Case cases[] = {
        {"upper closer than the gap pushes the lower down",
         2,
         0x8000,
         0x7000,
         PARAM_GATE_THRESHOLD,
         0x7100,
         {{PARAM_GATE_LOWER_THRESHOLD, 0x6ECD}},
         0x7100,
         0x6ECD},
        {"upper at least the gap above leaves the lower",
         2,
         0x8000,
         0x7000,
         PARAM_GATE_THRESHOLD,
         0x7300,
         {},
         0x7300,
         0x7000},
        {"upper exactly the gap above leaves the lower",
         2,
         0x8000,
         0x7000,
         PARAM_GATE_THRESHOLD,
         0x7233,
         {},
         0x7233,
         0x7000},
        {"lower closer than the gap pushes the upper up",
         2,
         0x7000,
         0x6000,
         PARAM_GATE_LOWER_THRESHOLD,
         0x6F00,
         {{PARAM_GATE_THRESHOLD, 0x7133}},
         0x7133,
         0x6F00},
        {"lower exactly the gap below leaves the upper",
         2,
         0x7000,
         0x6000,
         PARAM_GATE_LOWER_THRESHOLD,
         0x6DCD,
         {},
         0x7000,
         0x6DCD},
        // Near the ends of the range the correction stops at the end; the opposite correction that
        // follows restores the gap, and the exchange ends there.
        {"upper near the bottom",
         2,
         0x8000,
         0x7000,
         PARAM_GATE_THRESHOLD,
         100,
         {{PARAM_GATE_THRESHOLD, 563}, {PARAM_GATE_LOWER_THRESHOLD, 0}},
         563,
         0},
        {"lower near the top",
         2,
         0x7000,
         0x6000,
         PARAM_GATE_LOWER_THRESHOLD,
         0xFFF0,
         {{PARAM_GATE_LOWER_THRESHOLD, 0xFDCC}, {PARAM_GATE_THRESHOLD, 0xFFFF}},
         0xFFFF,
         0xFDCC},
        {"other types have no second threshold", 0, 0x8000, 0x7000, PARAM_GATE_THRESHOLD, 0x7100, {}, 0x8000, 0x7100},
    };
    constexpr UBYTE kChannel = 9;
    constexpr UBYTE kMix = 4;
    // Both are kept across all cases, so the first correction seen in each direction fixes the
    // source that later ones must repeat.
    cCMNetObject* upperSource = nullptr; // source of every correction made after parameter 14
    cCMNetObject* lowerSource = nullptr; // after parameter 15
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sNVGate& gate = GateBlock(kChannel);
        Fill(gate, c.type);
        // Overrides the thresholds from Fill. The enum positions A to E can index mValues
        // directly, because they match its first five places.
        gate.mValues[C] = c.upper;
        gate.mValues[D] = c.lower;
        // The link and the responder collect across cases, so both are emptied to leave only this
        // case's corrections.
        mLink->mSent.clear();
        mResponder->mSeen.clear();
        RecordingObject upperWatcher, lowerWatcher;
        mSystem->AddToInformList(&upperWatcher, DEST_GATE, PARAM_GATE_THRESHOLD, kChannel);
        mSystem->AddToInformList(&lowerWatcher, DEST_GATE, PARAM_GATE_LOWER_THRESHOLD, kChannel);

        // A nonzero mix is used so that the loop below can show that corrections carry on the mix
        // of the message that caused them.
        FromConsole(c.param, kChannel, c.value, kMix);

        EXPECT_EQ(gate.mValues[C], c.upperAfter);
        EXPECT_EQ(gate.mValues[D], c.lowerAfter);
        std::vector<std::pair<UBYTE, UWORD>> sent;
        // The console's own message is not echoed, so everything found here is a correction.
        for (const cCMNetMessage& m : mLink->mSent) {
            EXPECT_EQ(m.mType, MV_MT_PARAM);
            EXPECT_EQ(m.GetLength(), 7u);
            EXPECT_EQ(m.At(ParamMsg::kSourceDest), DEST_GATE);
            EXPECT_EQ(m.At(ParamMsg::kTargetDest), DEST_GATE);
            EXPECT_EQ(m.At(ParamMsg::kChannel), kChannel);
            EXPECT_EQ(m.At(ParamMsg::kMix), kMix);
            sent.emplace_back(m.At(ParamMsg::kParam), ValueOf(m));
        }
        EXPECT_EQ(sent, c.sent);

        // Each correction is a local change: offered to the responder with its correcting source.
        ASSERT_EQ(mResponder->mSeen.size(), c.sent.size());
        for (const SentParam& seen : mResponder->mSeen) {
            ASSERT_NE(seen.source, nullptr);
            // The source is picked by the threshold that caused the correction, which is the
            // opposite of the one being corrected: a new lower value comes from the handling of
            // the upper one.
            cCMNetObject*& expected = seen.param == PARAM_GATE_LOWER_THRESHOLD ? upperSource : lowerSource;
            if (!expected)
                expected = seen.source;
            EXPECT_EQ(seen.source, expected);
        }

        // Subscribers are told the stored value of every message that reached them, corrections included.
        const int upperMessages =
            int(c.param == PARAM_GATE_THRESHOLD) +
            int(std::count_if(c.sent.begin(), c.sent.end(), [](auto& s) { return s.first == PARAM_GATE_THRESHOLD; }));
        const int lowerMessages = int(c.param == PARAM_GATE_LOWER_THRESHOLD) +
                                  int(std::count_if(c.sent.begin(), c.sent.end(),
                                                    [](auto& s) { return s.first == PARAM_GATE_LOWER_THRESHOLD; }));
        // With the upper near the bottom, the upper watcher is told twice, for 100 and for its
        // correction to 563, and the lower watcher once, for 0.
        EXPECT_EQ(upperWatcher.mInformed, upperMessages);
        EXPECT_EQ(lowerWatcher.mInformed, lowerMessages);
        // The last entry sent is the final word on its threshold, so that threshold's watcher must
        // have it as its latest message.
        if (!c.sent.empty()) {
            const cCMNetMessage& lastCorrection =
                c.sent.back().first == PARAM_GATE_THRESHOLD ? upperWatcher.mLastMessage : lowerWatcher.mLastMessage;
            EXPECT_EQ(ValueOf(lastCorrection), c.sent.back().second);
        }
        mSystem->RemoveFromInformList(&upperWatcher, DEST_GATE, PARAM_GATE_THRESHOLD, kChannel);
        mSystem->RemoveFromInformList(&lowerWatcher, DEST_GATE, PARAM_GATE_LOWER_THRESHOLD, kChannel);
    }
    // Checked after the loop, because no single case is required to show both directions. Distinct
    // sources let a receiver tell which threshold started a correction.
    ASSERT_NE(upperSource, nullptr);
    ASSERT_NE(lowerSource, nullptr);
    EXPECT_NE(upperSource, lowerSource);
}

// Filter types 8, 10 and 11 limit the side-chain frequency, and selecting one moves a stored
// frequency outside its range to the nearer end. Type 11 allows 10699 to 47406, so 5000 becomes
// 10699, 50000 becomes 47406 and 20000 stays. Types 9 and 0 leave the frequency alone.
TEST_F(GateRecipientTest, FilterTypeKeepsTheSideChainFrequencyInItsRange)
{
    struct Case {
        UBYTE filterType;
        UWORD frequency;
        UWORD expected;
    };
    const Case cases[] = {
        {11, 5000, 10699},  {11, 50000, 47406}, {11, 20000, 20000}, {8, 5000, 22611},
        {8, 60000, 52014},  {8, 22611, 22611},  {10, 5000, 22611},  {10, 60000, 56622},
        {10, 56622, 56622}, {9, 5000, 5000},    {0, 65535, 65535},
    };
    constexpr UBYTE kChannel = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter type " << int(c.filterType) << " frequency " << c.frequency);
        sNVGate& gate = GateBlock(kChannel);
        Fill(gate, 1);
        // Set directly in the record, so no message about the frequency exists before the filter
        // type is written.
        gate.mValue = c.frequency;
        GateFields expected = FieldsOf(gate);
        expected[SC_TYPE] = c.filterType;
        expected[SC_FREQ] = c.expected;
        RecordingObject frequencyWatcher, typeWatcher;
        mSystem->AddToInformList(&frequencyWatcher, DEST_GATE, PARAM_GATE_SC_FILTER_FREQ, kChannel);
        mSystem->AddToInformList(&typeWatcher, DEST_GATE, PARAM_GATE_SC_FILTER_TYPE, kChannel);

        FromConsole(PARAM_GATE_SC_FILTER_TYPE, kChannel, c.filterType, 3);

        EXPECT_EQ(FieldsOf(gate), expected);
        EXPECT_EQ(typeWatcher.mInformed, 1);
        // Watchers hear of the frequency only when it really moved. A value exactly on a limit,
        // such as 22611 for type 8, counts as inside and causes no message.
        if (c.expected != c.frequency) {
            ASSERT_EQ(frequencyWatcher.mInformed, 1);
            const cCMNetMessage& m = frequencyWatcher.mLastMessage;
            EXPECT_EQ(m.mType, MV_MT_PARAM);
            // The last byte is the mix. It is 0 although the triggering message used mix 3, so
            // this correction does not inherit the mix as the threshold corrections do.
            const UBYTE head[5] = {DEST_GATE, DEST_GATE, PARAM_GATE_SC_FILTER_FREQ, kChannel, 0};
            EXPECT_EQ(std::memcmp(m.GetData(), head, sizeof head), 0);
            EXPECT_EQ(ValueOf(m), c.expected);
        } else {
            EXPECT_EQ(frequencyWatcher.mInformed, 0);
        }
        EXPECT_TRUE(mLink->mSent.empty()) << "the correction is not sent to the console";
        mSystem->RemoveFromInformList(&frequencyWatcher, DEST_GATE, PARAM_GATE_SC_FILTER_FREQ, kChannel);
        mSystem->RemoveFromInformList(&typeWatcher, DEST_GATE, PARAM_GATE_SC_FILTER_TYPE, kChannel);
    }
}

// Defaults are written by parameter, so the gate type decides where each one lands, and a
// parameter without a field on that type leaves a log line instead of a value.
TEST_F(GateRecipientTest, ResetWritesTheDefaultsIntoTheFieldsOfEachType)
{
    struct Case {
        UBYTE channel;
        UBYTE type;
        std::vector<std::pair<Field, int>> written;
        int typeLogs; // lines "Unhandled Gate Type:<type>"
    };
    // Type 5 has no field for threshold, depth, attack, release or hold, which gives its five
    // lines. Type 3 lacks the last three, and types 2 and 4 lack only hold.
    const Case cases[] = {
        {0, 0, {{IN, 0}, {D, 0x6200}, {E, 0x9400}, {A, 12966}, {B, 31584}, {C, 30840}}, 0},
        {1, 1, {{IN, 0}, {D, 0x6200}, {E, 0x9400}, {A, 12966}, {B, 31584}, {C, 30840}}, 0},
        // The lower threshold was above 0x6200 - 563: corrected through a sent message.
        {2, 2, {{IN, 0}, {C, 0x6200}, {D, 0x6200 - 563}, {E, 0x9400}, {A, 12966}, {B, 31584}}, 1},
        {3, 3, {{IN, 0}, {A, 0x6200}, {B, 0x9400}}, 3},
        {4, 4, {{IN, 0}, {A, 0x6200}, {B, 0x9400}, {C, 12966}, {E, 31584}}, 1},
        {121, 5, {{IN, 0}}, 5},
    };
    std::vector<GateFields> expected;
    for (const Case& c : cases) {
        sNVGate& gate = GateBlock(c.channel);
        Fill(gate, c.type);
        // The default upper threshold 0x6200 requires a lower one of at most 0x5FCD. Starting from
        // 0x6000 therefore forces a correction on the type-2 gate; types 3 to 5 must keep 0x6000,
        // as their defaults do not reach D.
        gate.mValues[D] = 0x6000; // within the gap of the default threshold
        gate.mIn = 1;
        GateFields fields = FieldsOf(gate);
        for (auto [field, value] : c.written)
            fields[field] = value;
        // Expectations for all cases are built before the reset, because one call resets every
        // channel at once.
        expected.push_back(fields);
    }
    mLink->mSent.clear();
    LogCapture log;

    Gate()->ResetToDefaults();

    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(testing::Message() << "type " << int(c.type));
        EXPECT_EQ(FieldsOf(GateBlock(c.channel)), expected[i]);
        const QString line = QString::asprintf("cGateRecipient::SetNVValueForParam Unhandled Gate Type:%d", c.type);
        EXPECT_EQ(log.Count(line), c.typeLogs);
    }
    // A record left at zero resets without a word; only the two-threshold gate's correction is sent.
    EXPECT_EQ(log.Texts().size(), 1 + 3 + 1 + 5);
    // An assertion that stops the test, because the next line reads the first element.
    ASSERT_EQ(mLink->mSent.size(), 1u);
    const SentParam sent = Decode(mLink->mSent[0]);
    EXPECT_EQ(sent.param, PARAM_GATE_LOWER_THRESHOLD);
    EXPECT_EQ(sent.channel, 2);
    EXPECT_EQ(sent.value, 0x6200 - 563);
    // Spot checks on channels that were never filled. Their zeroed type makes them type-0 gates,
    // where hold is C, so the default 30840 shows that the reset reaches them too.
    for (UBYTE channel : {5, 60, 120})
        EXPECT_EQ(Gate()->GetNVValueForParam(channel, 0, PARAM_GATE_HOLD, nullptr), 30840u);
}

namespace {

// A receiver whose complete frames go to the system's ring.
class PostingReceiver : public cCMNetConnectionBase
{
public:
    void MessageReceived(cCMNetMessage& message) override { PostMessageToSystem(message); }
    void SendMessage(cCMNetMessage&) override {}
};

// Told on whatever thread dispatches; the test waits for it.
class InformProbe : public cCMNetObject
{
public:
    InformProbe() : cCMNetObject(CMNET_OBJ_SCAN_NONE) {}

    void EntrypointMessage(cCMNetMessage& message) override
    {
        // The message arrives on the dispatching thread while the test thread reads the result, so
        // both members are written under the mutex.
        std::lock_guard lock(mMutex);
        mThread = QThread::currentThread();
        mValue = ValueOf(message);
        mTold.notify_all();
    }

    // The value told, once told within the time-out.
    std::optional<UWORD> WaitForValue()
    {
        std::unique_lock lock(mMutex);
        // The predicate covers a message that came before the wait began as well as a spurious
        // wake-up. The empty optional is what marks "not told yet", so even a value of 0 would
        // count as told.
        if (!mTold.wait_for(lock, std::chrono::seconds(10), [this] { return mValue.has_value(); }))
            return std::nullopt;
        return mValue;
    }

    QThread* Thread()
    {
        std::lock_guard lock(mMutex);
        return mThread;
    }

private:
    std::mutex mMutex;
    std::condition_variable mTold;
    QThread* mThread = nullptr;
    std::optional<UWORD> mValue;
};

} // namespace

// Follows one frame along the whole path: the receiver assembles it and posts it, the syscall
// thread takes it up, the gate stores the value and the probe is told.
TEST_F(GateRecipientTest, AShortFrameFromTheConsoleReachesTheGateOnTheSyscallThread)
{
    InformProbe probe;
    // The subscription is made under the system data lock and before the thread starts, so the
    // list is ready when the frame is dispatched.
    LockSystemData();
    mSystem->AddToInformList(&probe, DEST_GATE, PARAM_GATE_TYPE, 5);
    UnlockSystemData();
    cSyscallThread syscall;
    syscall.Start();

    PostingReceiver receiver;
    // After the first byte come the seven message bytes: the gate's slot 15 twice, parameter 13,
    // channel 5, mix 0 and the value 2 with its low byte first.
    const UBYTE frame[] = {0xF7, 0x0F, 0x0F, 0x0D, 0x05, 0x00, 0x02, 0x00};
    receiver.DataReceived(frame, sizeof frame);

    const std::optional<UWORD> told = probe.WaitForValue();
    // Stopped before the assertion, which would otherwise leave the test with the thread still
    // running. It also means the record can be read below without the lock.
    syscall.Stop();
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(*told, 2);
    // Proves that the message was not handled directly inside DataReceived, which runs on the
    // test's own thread.
    EXPECT_EQ(probe.Thread(), &syscall);
    EXPECT_STREQ(Gate()->GetClassName(), "cGateRecipient");
    EXPECT_EQ(GateBlock(5).mType, 2);
    EXPECT_EQ(Gate()->GetNVValueForParam(5, 0, PARAM_GATE_TYPE, nullptr), 2u);
    mSystem->RemoveFromInformList(&probe, DEST_GATE, PARAM_GATE_TYPE, 5);
}
