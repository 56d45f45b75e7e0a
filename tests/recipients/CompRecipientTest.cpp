// The compressor recipient in slot 19 of the real system, over the real state record.
#include "CompRecipient.h"
#include "LogCapture.h"
#include "NVData.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <vector>

namespace {

using namespace CompField;

// The whole 60-byte block as it lies in the record, for comparisons with readable failures.
using Block = std::array<UBYTE, sizeof(sNVComp)>;

// Copies the raw bytes, so that one comparison covers the fields a test names and also those it
// does not expect to change.
Block BytesOf(const sNVComp& comp)
{
    Block bytes;
    std::memcpy(bytes.data(), &comp, bytes.size());
    return bytes;
}

// Stores the low byte first, as the record holds its words in memory: 0x9200 at offset 4 becomes
// 0x00 in byte 4 and 0x92 in byte 5.
void SetWordAt(Block& block, std::size_t offset, UWORD value)
{
    block[offset] = UBYTE(value);
    block[offset + 1] = UBYTE(value >> 8);
}

// Named fields from offset 48.
constexpr std::size_t kSCFrequency = 48, kSCType = 50, kSCIn = 51, kWet = 52, kDry = 54, kParallelIn = 56, kType = 57,
                      kIn = 58;

// A distinct byte everywhere, so that any stray write shows.
Block Pattern(UBYTE type)
{
    Block block;
    // The bytes run from 0x41 to 0x7C, so none is 0 and none equals a compressor type. An
    // untouched field can be recognised by its value: the word at offset 8 reads 0x4A49.
    for (std::size_t i = 0; i < block.size(); ++i)
        block[i] = UBYTE(0x41 + i);
    // The type byte is what the recipient goes by when it picks a field or a limit, so it has to
    // hold a real type and not the pattern.
    block[kType] = type;
    block[sizeof(sNVComp) - 1] = 0; // never serialised, never written
    return block;
}

// A block of the given type defaults: the common tail and the listed fields, everything else 0.
Block Defaults(UBYTE type, std::initializer_list<std::pair<std::size_t, UWORD>> words,
               std::initializer_list<std::pair<std::size_t, UBYTE>> bytes)
{
    Block block{};
    // The offsets are not checked against each other, so a byte listed inside a listed word would
    // overwrite half of it.
    for (auto [offset, value] : words)
        SetWordAt(block, offset, value);
    for (auto [offset, value] : bytes)
        block[offset] = value;
    // The tail is written after the lists and wins over them. Its frequency, 16791, lies within
    // the range that filter type 11 allows, so the defaults need no correction.
    SetWordAt(block, kSCFrequency, 0x4197);
    block[kSCType] = 11;
    SetWordAt(block, kWet, 0x8000);
    block[kType] = type;
    return block;
}

} // namespace

// Tests load a channel's block directly, send a message to the recipient and compare the block
// byte for byte. Loading goes around the recipient, so it neither logs nor informs, and whatever a
// watcher or a log capture sees comes from the message under test.
class CompRecipientTest : public SystemFixture
{
protected:
    cRecipientBase* Comp() const { return mSystem->GetRecipient(DEST_COMP); }
    sNVComp& CompBlock(UBYTE channel) const { return mSystem->GetNVData()->mData.mChannels[channel].mComp; }
    void Load(UBYTE channel, const Block& block) const { std::memcpy(&CompBlock(channel), block.data(), block.size()); }

    // From the console: applied and told, not sent back.
    void FromConsole(UBYTE param, UBYTE channel, UWORD value)
    {
        cCMNetMessage message = ParamMessage(DEST_COMP, param, channel, 0, value);
        mSystem->SendLocalMessage(message, nullptr);
    }

    // The recipient packs both limits into one 64-bit value, the minimum in the low half and the
    // maximum in the high half: 0x0000920000005200 becomes the pair 0x5200 and 0x9200.
    std::pair<UWORD, UWORD> Range(UBYTE param, UBYTE channel) const
    {
        const ULONG range = Comp()->GetParamRange(param, 0, channel);
        return {UWORD(range & 0xFFFFFFFFu), UWORD(range >> 32)};
    }
};

// Every parameter whose field, limit or validity depends on the compressor type.
TEST_F(CompRecipientTest, TypedParametersWriteTheFieldOfTheTypeWithinItsLimits)
{
    // NONE marks a write that must leave the whole block alone. The offset and stored value of
    // such a row are not looked at, but its read value still is.
    enum Width { NONE, BYTE, WORD };
    struct Row {
        UBYTE type;
        UBYTE param;
        UWORD value;
        Width width;
        std::size_t offset;
        UWORD stored;
        ULONG read; // through the same parameter afterwards
        QString writeLog;
        QString readLog;
    };
    // The log gives the parameter by number, so the rows below pass 14 for the threshold, 15 for
    // the ratio and 19 for the knee.
    const QString notValid = "cCompRecipient::GetNVValueForParam Param:%1 not valid for this type: %2";
    // Two ways of handling a value beyond the limits appear here. Limited words move to the
    // nearest limit, so 0x9300 becomes 0x9200, while a bus threshold of 121 or a ratio of 41 is
    // dropped and the pattern byte stays. Some values are narrowed to a byte first: an attack of
    // 0x0150 on type 10 is stored as the word 0x0050. The out gain of type 6 has no mapped range,
    // so 0xF000 is kept as sent and a line is logged.
    const Row rows[] = {
        // Threshold: bus byte with its own limit, word for types up to the ducker, nothing beyond.
        {1, PARAM_COMP_THRESHOLD, 0x9300, WORD, W4, 0x9200, 0x9200, {}, {}},
        {0, PARAM_COMP_THRESHOLD, 0x5000, WORD, W4, 0x5200, 0x5200, {}, {}},
        {5, PARAM_COMP_THRESHOLD, 0x7000, WORD, W4, 0x7000, 0x7000, {}, {}},
        {9, PARAM_COMP_THRESHOLD, 120, BYTE, B3, 120, 120, {}, {}},
        {9,
         PARAM_COMP_THRESHOLD,
         121,
         NONE,
         0,
         0,
         0x44,
         "cCompRecipient::SetNVValueForParam Bus Threshold out-of-range:121",
         {}},
        {6, PARAM_COMP_THRESHOLD, 0x7000, NONE, 0, 0, 0, {}, notValid.arg(14).arg(6)},
        // Ratio: only up to 40, in the field of the type.
        {3, PARAM_COMP_RATIO, 25, BYTE, B23, 25, 25, {}, {}},
        {9, PARAM_COMP_RATIO, 3, BYTE, B2, 3, 3, {}, {}},
        {10, PARAM_COMP_RATIO, 40, BYTE, B8, 40, 40, {}, {}},
        {2, PARAM_COMP_RATIO, 41, NONE, 0, 0, 0x41 + B23, {}, {}},
        {5, PARAM_COMP_RATIO, 10, NONE, 0, 0, 0, {}, notValid.arg(15).arg(5)},
        // Gain.
        {9, PARAM_COMP_GAIN, 0x1234, WORD, W0, 0x1234, 0x1234, {}, {}},
        {8, PARAM_COMP_GAIN, 0x1234, BYTE, B0, 0x34, 0x34, {}, {}},
        {0, PARAM_COMP_GAIN, 0x7000, WORD, W6, 0x8000, 0x8000, {}, {}},
        {1, PARAM_COMP_GAIN, 0x9300, WORD, W6, 0x9200, 0x9200, {}, {}},
        {7, PARAM_COMP_GAIN, 0x8100, WORD, W6, 0x8100, 0x8100, {}, {}},
        // Attack and release.
        {2, PARAM_COMP_ATTACK, 0x0102, BYTE, B24, 0x02, 0x02, {}, {}},
        {9, PARAM_COMP_ATTACK, 0x0203, BYTE, B4, 0x03, 0x03, {}, {}},
        {10, PARAM_COMP_ATTACK, 0x0150, WORD, W0, 0x0050, 0x0050, {}, {}},
        {1, PARAM_COMP_ATTACK, 100, WORD, W0, 8801, 8801, {}, {}},
        {1, PARAM_COMP_ATTACK, 40000, WORD, W0, 32633, 32633, {}, {}},
        {10, PARAM_COMP_RELEASE, 0x0160, WORD, W2, 0x0060, 0x0060, {}, {}},
        {9, PARAM_COMP_RELEASE, 0x0104, BYTE, B5, 0x04, 0x04, {}, {}},
        {0, PARAM_COMP_RELEASE, 100, WORD, W2, 27996, 27996, {}, {}},
        // Knee: types 0, 1 and 3 only.
        {3, PARAM_COMP_KNEE, 1, BYTE, B28, 1, 1, {}, {}},
        {2, PARAM_COMP_KNEE, 1, NONE, 0, 0, 0, {}, notValid.arg(19).arg(2)},
        // A/B state, in and out gain, signed gain, side-chain filter parameter.
        {8, PARAM_COMP_AB_STATE, 1, BYTE, B5, 1, 1, {}, {}},
        {6, PARAM_COMP_AB_STATE, 1, BYTE, B22, 1, 1, {}, {}},
        {1, PARAM_COMP_AB_STATE, 1, NONE, 0, 0, 0x4A49, {}, {}},
        {10, PARAM_COMP_AB_STATE, 1, NONE, 0, 0, 0x4645, {}, {}},
        {10, PARAM_COMP_IN_GAIN, 0x1000, WORD, W4, 0x3E00, 0x3E00, {}, {}},
        {6, PARAM_COMP_IN_GAIN, 0xA000, WORD, W8, 0x9200, 0x9200, {}, {}},
        {1,
         PARAM_COMP_IN_GAIN,
         0x8000,
         NONE,
         0,
         0,
         0x4A49,
         "cCompRecipient SetNVValueForParam Unhandled COMP TYPE for IN GAIN:1",
         {}},
        {10, PARAM_COMP_OUT_GAIN, 0xF000, WORD, W6, 0x9E00, 0x9E00, {}, {}},
        {6,
         PARAM_COMP_OUT_GAIN,
         0xF000,
         WORD,
         W10,
         0xF000,
         0xF000,
         "UnitParamFromCompTypeParam: No mapping found for CompType 6, CompParam 34",
         {}},
        {2,
         PARAM_COMP_OUT_GAIN,
         0x8000,
         NONE,
         0,
         0,
         0x4C4B,
         "cCompRecipient SetNVValueForParam Unhandled COMP TYPE for OUT GAIN:2",
         {}},
        {2, PARAM_COMP_SIGNED_GAIN, 0x6000, WORD, W6, 28160, 28160, {}, {}},
        {7, PARAM_COMP_SIGNED_GAIN, 0xA000, WORD, W6, 37376, 37376, {}, {}},
        {0, PARAM_COMP_SIGNED_GAIN, 0x8000, NONE, 0, 0, 0, {}, {}},
        {10, PARAM_COMP_SCF_PARAM, 5, BYTE, B10, 5, 5, {}, {}},
        {8, PARAM_COMP_SCF_PARAM, 5, BYTE, B6, 5, 5, {}, {}},
    };
    constexpr UBYTE kChannel = 121; // the last channel record
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "type " << int(row.type) << " param " << int(row.param) << " value "
                                        << row.value);
        // Each row starts from a fresh pattern; otherwise the field written by one row would count
        // as a stray write in the next.
        Load(kChannel, Pattern(row.type));
        Block expected = Pattern(row.type);
        // Only the one expected field is changed in the copy, so the comparison further down also
        // proves that nothing beside it was written.
        if (row.width == WORD)
            SetWordAt(expected, row.offset, row.stored);
        else if (row.width == BYTE)
            expected[row.offset] = UBYTE(row.stored);
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_COMP, row.param, kChannel);
        LogCapture log;

        FromConsole(row.param, kChannel, row.value);

        EXPECT_EQ(BytesOf(CompBlock(kChannel)), expected);
        EXPECT_EQ(watcher.mInformed, 1) << "a write without a field still counts as accepted";
        EXPECT_EQ(log.Texts(), row.writeLog.isEmpty() ? QStringList{} : QStringList{row.writeLog});
        mSystem->RemoveFromInformList(&watcher, DEST_COMP, row.param, kChannel);

        // The write may have logged a line of its own, which must not count against the read.
        log.Clear();
        const ULONG read = Comp()->GetNVValueForParam(kChannel, 0, row.param, nullptr);
        EXPECT_EQ(read, row.read);
        EXPECT_EQ(log.Texts(), row.readLog.isEmpty() ? QStringList{} : QStringList{row.readLog});
    }
    // Checked once at the end, since the link collects what was sent over all the rows.
    EXPECT_TRUE(mLink->mSent.empty()) << "console messages are not sent back";
}

// Parameters whose field is the same for every type.
TEST_F(CompRecipientTest, FixedParametersWriteTheirFieldWithinItsLimits)
{
    // No type is needed here. The flag tells a word from a byte, because a word write must replace
    // both bytes of its field.
    struct Row {
        UBYTE param;
        UWORD value;
        bool word;
        std::size_t offset;
        UWORD stored;
    };
    // Most values are chosen beyond a limit or wider than the field: the switch turns 7 into 1,
    // the burn keeps only the 9 of 0x0109, and a hold of 0xFFFF comes down to 39912. Where the
    // value fits, it is stored as sent.
    const Row rows[] = {
        {PARAM_COMP_IN, 7, false, kIn, 1},
        {PARAM_COMP_OPTO_ATTACK_STATE, 2, false, B24, 2},
        {PARAM_COMP_OPTO_RECOVERY_STATE, 1, false, B25, 1},
        {PARAM_COMP_OPTO_BURN, 0x0109, false, B27, 9},
        {PARAM_COMP_OPTO_TRANSIENT, 3, false, B26, 3},
        {PARAM_COMP_DUCKER_ATTACK, 100, true, W0, 8801},
        {PARAM_COMP_DUCKER_RELEASE, 0xFFFF, true, W2, 37541},
        {PARAM_COMP_DUCKER_THRESHOLD, 0x9300, true, W4, 0x9200},
        {PARAM_COMP_DUCKER_DEPTH, 0x7000, true, W12, 0x8000},
        {PARAM_COMP_DUCKER_HOLD, 0xFFFF, true, W14, 39912},
        {PARAM_COMP_A76_RATIO_STATE, 4, true, W16, 4},
        {PARAM_COMP_A76_ATTACK, 0, true, W18, 43497},
        {PARAM_COMP_A76_RELEASE, 0xFFFF, true, W20, 38116},
        {PARAM_COMP_DYNA_COMP_DETECTOR, 2, false, B22, 2},
        {PARAM_COMP_DYNA_THRESH_IN_GAIN, 0x5000, true, W4, 0x5C00},
        {PARAM_COMP_DYNA_RELEASE, 0, true, W2, 22038},
        {PARAM_COMP_LEVEL_AMP_LIMIT, 1, false, B4, 1},
        {PARAM_COMP_LEVEL_AMP_PEAK, 77, false, B2, 77},
        {PARAM_COMP_DISTRESSOR_DISTORTION, 2, false, B9, 2},
        {PARAM_COMP_SC_FILTER_FREQ, 0x1234, true, kSCFrequency, 0x1234},
        {PARAM_COMP_SC_FILTER_IN, 1, false, kSCIn, 1},
        {PARAM_COMP_PARALLEL_IN, 1, false, kParallelIn, 1},
        {PARAM_COMP_PARALLEL_DRY, 0x7000, true, kDry, 0x7000},
        {PARAM_COMP_PARALLEL_WET, 0x6000, true, kWet, 0x6000},
    };
    constexpr UBYTE kChannel = 30;
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "param " << int(row.param));
        // The block is a ducker in each row, even for parameters named after other models, which
        // shows that these fields do not depend on the channel's type.
        Load(kChannel, Pattern(COMP_TYPE_DUCKER));
        Block expected = Pattern(COMP_TYPE_DUCKER);
        if (row.word)
            SetWordAt(expected, row.offset, row.stored);
        else
            expected[row.offset] = UBYTE(row.stored);

        FromConsole(row.param, kChannel, row.value);

        EXPECT_EQ(BytesOf(CompBlock(kChannel)), expected);
        EXPECT_EQ(Comp()->GetNVValueForParam(kChannel, 0, row.param, nullptr), row.stored);
    }

    // Conditional writes that fail change nothing; the side-chain source is a routing, never stored.
    for (auto [param, value] :
         {std::pair{PARAM_COMP_OPTO_ATTACK_STATE, 3}, {PARAM_COMP_A76_RATIO_STATE, 5}, {PARAM_COMP_SC_SOURCE, 4}}) {
        // The values 3 and 5 are one above the highest that the rows before stored, 2 and 4. They
        // are dropped without a change, yet the watchers are still told.
        Load(kChannel, Pattern(COMP_TYPE_AMPLIFIER_76));
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_COMP, param, kChannel);
        FromConsole(param, kChannel, UWORD(value));
        EXPECT_EQ(BytesOf(CompBlock(kChannel)), Pattern(COMP_TYPE_AMPLIFIER_76)) << int(param);
        EXPECT_EQ(watcher.mInformed, 1) << int(param);
        mSystem->RemoveFromInformList(&watcher, DEST_COMP, param, kChannel);
    }
}

TEST_F(CompRecipientTest, TypeChangeKeepsThePeakRmsBlockAndOtherwiseLoadsTheNewTypesDefaults)
{
    // Only the fields that differ from 0 are listed. The type byte and the common tail come from
    // the helper, so a changed default usually means a change in one of these lines only.
    const Block rms = Defaults(1, {{W0, 0x553F}, {W2, 0x7A8E}, {W4, 0x7A00}, {W6, 0x8000}}, {{B23, 20}});
    const Block opto = Defaults(2, {{W4, 0x7200}, {W6, 0x8000}}, {{B23, 30}, {B25, 1}, {B26, 1}});
    const Block ducker = Defaults(5, {{W0, 0x6833}, {W2, 0x72D7}, {W4, 0x7900}, {W12, 0x9400}, {W14, 0x7A87}}, {});
    const Block a76 = Defaults(6, {{W8, 0x8000}, {W10, 0x8000}, {W16, 1}, {W18, 0xBC6E}, {W20, 0x825F}}, {{B22, 1}});
    const Block levelAmp = Defaults(8, {{W0, 30}, {W2, 10}, {W6, 22}}, {});
    const Block bus = Defaults(9, {{W0, 0x8000}}, {{B2, 2}, {B3, 86}, {B4, 5}});
    const Block distressor = Defaults(10, {{W0, 50}, {W2, 50}, {W4, 0x7A33}, {W6, 0x8866}}, {});
    // Types 0 and 1 share their block, so a change between them may alter nothing except the type
    // byte. The pattern proves it, since loading defaults would replace it.
    Block keptAsPeak = Pattern(1);
    keptAsPeak[kType] = 0;
    Block keptAsRms = Pattern(0);
    keptAsRms[kType] = 1;

    struct Case {
        UBYTE from;
        UBYTE to;
        Block expected;
        const char* log;
    };
    // The old type matters as much as the new one: 0 to 1 keeps the block, while 9 to 1 loads the
    // defaults of type 1, because a bus block does not fit. With the unknown type 11 even the type
    // byte ends up as 0.
    const Case cases[] = {
        {1, 0, keptAsPeak, nullptr},
        {0, 1, keptAsRms, nullptr},
        {1, 2, opto, nullptr},
        {0, 5, ducker, nullptr},
        {7, 6, a76, nullptr},
        {5, 5, ducker, nullptr}, // the same type (other than 0 and 1) starts again from its defaults
        {2, 8, levelAmp, nullptr},
        {2, 9, bus, nullptr},
        {9, 10, distressor, nullptr},
        {9, 1, rms, nullptr},
        {1, 11, Block{}, "DefaultNVComp Unexpected CompType:11"}, // an unknown type leaves the block cleared
    };
    constexpr UBYTE kChannel = 12;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << int(c.from) << " -> " << int(c.to));
        // The old block is filled with bytes other than 0, so anything left over from it shows
        // against defaults that are mostly 0.
        Load(kChannel, Pattern(c.from));
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, DEST_COMP, PARAM_COMP_TYPE, kChannel);
        LogCapture log;

        FromConsole(PARAM_COMP_TYPE, kChannel, c.to);

        EXPECT_EQ(BytesOf(CompBlock(kChannel)), c.expected);
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{});
        // Watchers are told once for each change of type, also when the type is unknown and the
        // block ends up cleared.
        EXPECT_EQ(watcher.mInformed, 1);
        mSystem->RemoveFromInformList(&watcher, DEST_COMP, PARAM_COMP_TYPE, kChannel);
    }
}

TEST_F(CompRecipientTest, FilterTypeKeepsTheSideChainFrequencyInItsRangeAndTellsTheCorrection)
{
    struct Case {
        UBYTE filterType;
        UWORD frequency;
        UWORD expected;
    };
    // Type 11 keeps the frequency between 10699 and 47406 and the first two rows cross either end.
    // Type 8 is tried at its upper limit and type 10 at its lower one. With 30000 on type 10 and
    // 5000 on type 9 there is nothing to correct.
    const Case cases[] = {
        {11, 50000, 47406}, {11, 5000, 10699},  {8, 60000, 52014},
        {10, 5000, 22611},  {10, 30000, 30000}, {9, 5000, 5000},
    };
    constexpr UBYTE kChannel = 40;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "filter type " << int(c.filterType) << " frequency " << c.frequency);
        // Written straight into the record, so that the frequency watcher hears only of a
        // correction and not of this preparation.
        CompBlock(kChannel).mSCFilterFrequency = c.frequency;
        RecordingObject frequencyWatcher, typeWatcher;
        mSystem->AddToInformList(&frequencyWatcher, DEST_COMP, PARAM_COMP_SC_FILTER_FREQ, kChannel);
        mSystem->AddToInformList(&typeWatcher, DEST_COMP, PARAM_COMP_SC_FILTER_TYPE, kChannel);

        FromConsole(PARAM_COMP_SC_FILTER_TYPE, kChannel, c.filterType);

        EXPECT_EQ(CompBlock(kChannel).mSCFilterType, c.filterType);
        EXPECT_EQ(CompBlock(kChannel).mSCFilterFrequency, c.expected);
        EXPECT_EQ(typeWatcher.mInformed, 1);
        // The frequency watcher is told only if the stored value really changed, whereas the type
        // watcher is told in each case.
        if (c.expected != c.frequency) {
            // Has to stop the test on failure, because the last message means nothing if none has
            // arrived.
            ASSERT_EQ(frequencyWatcher.mInformed, 1);
            const cCMNetMessage& m = frequencyWatcher.mLastMessage;
            // The message carries the corrected value and not the one found in the record, low
            // byte first: 47406 is 0xB92E and ends in 0x2E, 0xB9.
            const UBYTE bytes[7] = {DEST_COMP, DEST_COMP,         PARAM_COMP_SC_FILTER_FREQ, kChannel,
                                    0,         UBYTE(c.expected), UBYTE(c.expected >> 8)};
            EXPECT_EQ(m.mType, MV_MT_PARAM);
            // The length is settled before the comparison, which would otherwise read past the end
            // of a shorter message.
            ASSERT_EQ(m.GetLength(), 7u);
            EXPECT_EQ(std::memcmp(m.GetData(), bytes, sizeof bytes), 0);
        } else {
            EXPECT_EQ(frequencyWatcher.mInformed, 0);
        }
        mSystem->RemoveFromInformList(&frequencyWatcher, DEST_COMP, PARAM_COMP_SC_FILTER_FREQ, kChannel);
        mSystem->RemoveFromInformList(&typeWatcher, DEST_COMP, PARAM_COMP_SC_FILTER_TYPE, kChannel);
    }
    EXPECT_TRUE(mLink->mSent.empty()) << "the correction is not sent to the console";
}

TEST_F(CompRecipientTest, RangesFollowTheChannelsType)
{
    struct Case {
        UBYTE type;
        UBYTE param;
        UWORD min;
        UWORD max;
        const char* log;
    };
    // The limits agree with what the write tests store: a threshold of 0x9300 on type 1 ends at
    // 0x9200, the maximum given here. The same parameter has other limits on another type, such as
    // 0 to 120 for the threshold on type 9.
    const Case cases[] = {
        {1, PARAM_COMP_THRESHOLD, 0x5200, 0x9200, nullptr},
        {1, PARAM_COMP_RATIO, 0, 40, nullptr},
        {9, PARAM_COMP_THRESHOLD, 0, 120, nullptr},
        {9, PARAM_COMP_GAIN, 0x7B00, 0x8F00, nullptr},
        {8, PARAM_COMP_GAIN, 0, 100, nullptr},
        {5, PARAM_COMP_DUCKER_DEPTH, 0x8000, 0xBC00, nullptr},
        {6, PARAM_COMP_IN_GAIN, 0x5800, 0x9200, nullptr},
        {10, PARAM_COMP_IN_GAIN, 0x3E00, 0x8F80, nullptr},
        {2, PARAM_COMP_SIGNED_GAIN, 0x6E00, 0x9200, nullptr},
        // A model without the parameter has the empty range, read without a word: drivers ask for every
        // parameter a screen may show.
        {0, PARAM_COMP_SC_FILTER_FREQ, 0, 65535, nullptr},
        {2, PARAM_COMP_KNEE, 0, 65535, nullptr},
        {10, PARAM_COMP_PARALLEL_WET, 0, 65535, nullptr},
    };
    constexpr UBYTE kChannel = 5;
    for (const Case& c : cases) {
        // Only the type is set and the rest of the block stays as it was, since the range is
        // expected to follow from the type alone.
        CompBlock(kChannel).mType = c.type;
        LogCapture log;
        EXPECT_EQ(Range(c.param, kChannel), std::make_pair(c.min, c.max)) << int(c.type) << "/" << int(c.param);
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{});
    }
    LogCapture log;
    // Channel 122 is one past the last. It gives a plain 0, so minimum and maximum are both 0,
    // which differs from the 0 to 65535 of a parameter that the model does not have.
    EXPECT_EQ(Comp()->GetParamRange(PARAM_COMP_THRESHOLD, 0, 122), 0u);
    EXPECT_EQ(log.Texts(), QStringList{"cCompRecipient::GetParamRange Channel out of range:122"});
}

TEST_F(CompRecipientTest, ResetGivesEveryChannelTheRmsDefaultsWithWord8AtZeroDecibels)
{
    // Starting all channels as bus compressors makes sure that a channel the reset passes over is
    // noticed.
    for (UBYTE channel = 0; channel < 122; ++channel)
        Load(channel, Pattern(COMP_TYPE_BUS));
    // These are the defaults that a change to type 1 loads, plus 0x8000 in W8, which a change of
    // type leaves at 0. The two sets must therefore not be merged.
    Block expected = Defaults(1, {{W0, 0x553F}, {W2, 0x7A8E}, {W4, 0x7A00}, {W6, 0x8000}, {W8, 0x8000}}, {{B23, 20}});

    Comp()->ResetToDefaults();

    for (UBYTE channel = 0; channel < 122; ++channel)
        EXPECT_EQ(BytesOf(CompBlock(channel)), expected) << int(channel);
}

TEST_F(CompRecipientTest, UnknownParametersAreRefusedAndReadAsZero)
{
    // Copies the whole record and not just the compressor block, so that a refused parameter
    // writing into another channel or another recipient's data is caught too.
    const std::vector<UBYTE> before = [&] {
        std::vector<UBYTE> bytes(sizeof(sNVData));
        std::memcpy(bytes.data(), &mSystem->GetNVData()->mData, bytes.size());
        return bytes;
    }();
    RecordingObject watcher;
    // Only 11 gets a watcher, since 50 lies beyond the inform lists and there is no list to join.
    Comp()->AddToAllChannelInformList(&watcher, 11);
    LogCapture log;
    FromConsole(11, 3, 1);
    FromConsole(50, 3, 1); // beyond the inform lists as well
    EXPECT_EQ(log.Texts(), (QStringList{"cCompRecipient SetNVValueForParam Unhandled Param:11",
                                        "cCompRecipient SetNVValueForParam Unhandled Param:50"}));
    EXPECT_EQ(watcher.mInformed, 0);
    EXPECT_EQ(std::memcmp(before.data(), &mSystem->GetNVData()->mData, before.size()), 0);
    Comp()->RemoveFromAllChannelInformList(&watcher, 11);

    // Gives the channel a known type, because the second log line of each read below ends with it.
    CompBlock(3).mType = 4;
    // The side-chain source stands among the unknown parameters here: writing it is accepted, but
    // there is no stored value to read. Each such read logs two lines, first that the parameter is
    // unhandled and then that it does not suit the type.
    for (UBYTE param : {UBYTE(11), UBYTE(PARAM_COMP_SC_SOURCE), UBYTE(50)}) {
        log.Clear();
        EXPECT_EQ(Comp()->GetNVValueForParam(3, 0, param, nullptr), 0u) << int(param);
        EXPECT_EQ(log.Texts(),
                  (QStringList{
                      QString("cCompRecipient::GetNVValueForParam default! Unhandled Param:%1").arg(param),
                      QString("cCompRecipient::GetNVValueForParam Param:%1 not valid for this type: 4").arg(param)}));
    }
}

// Every known parameter on every compressor type: a follower asks whether it has a value exactly where its
// read would complain that the type has none, and then reads 0 without a log line.
TEST_F(CompRecipientTest, AParameterHasAValueExactlyWhereItsReadDoesNotComplain)
{
    LogCapture log;
    // Counts the pairs of type and parameter without a value. The sum at the end keeps the loop
    // honest, as the checks inside would also pass if no read ever complained. The 8 for the knee
    // is the 11 types less the three that have one, so a new type or parameter can change the
    // total.
    int without = 0;
    for (UBYTE type = 0; type < NUMBER_OF_COMP_TYPES; ++type) {
        // The pattern leaves no field at 0, so a followed value of 0 cannot be mistaken for one
        // that was read from the block.
        Load(3, Pattern(type));
        for (UBYTE param = PARAM_COMP_IN; param <= PARAM_COMP_PARALLEL_WET; ++param) {
            if (param == PARAM_COMP_SC_SOURCE)
                continue; // a routing, read by nobody here
            SCOPED_TRACE(testing::Message() << "type " << int(type) << " param " << int(param));
            log.Clear();
            const ULONG read = Comp()->GetNVValueForParam(3, 0, param, nullptr);
            // The log is the only sign of a missing value, because the read returns 0 for it and 0
            // can also be a proper value.
            const bool complains = !log.Texts().isEmpty();
            EXPECT_EQ(Comp()->HasValueForParam(3, 0, param), !complains);
            // Cleared again so that the lines of the read above are not blamed on the followed
            // read, which has to stay silent.
            log.Clear();
            // Where the type has the parameter, the followed value must equal the plain read;
            // where it does not, it must be 0.
            EXPECT_EQ(Comp()->GetFollowedValue(3, 0, param), complains ? 0u : read);
            EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
            without += complains ? 1 : 0;
        }
    }
    // Threshold on 6, 7, 8, 10; ratio on 5, 6, 7, 8; soft knee on all but 0, 1, 3.
    EXPECT_EQ(without, 4 + 4 + 8);
}
