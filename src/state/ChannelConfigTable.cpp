// Channel layout table: its initial data, the rebuild from the mixer configuration and the send tests.
#include "ChannelConfigTable.h"

#include "ConsoleLog.h"
#include "NVData.h"

#include <iterator>

// Indexed by channel kind; ChannelKindCapabilities reads it with a range check.
const std::uint32_t ChannelKindFlags[kNumChannelKinds] = {
    0x0000, 0x1FFD, 0x0004, 0xCE2F, 0x1E62F, 0x462F, 0x462F, 0x1A000, 0x2000,
};

// clang-format off
const UBYTE SendKindTable[kNumChannelKinds * kNumChannelKinds] = {
    // mix kind:  0     1     2     3     4     5     6     7     8
    /* 0 */     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
    /* 1 */     0x00, 0x00, 0x00, 0x03, 0x0F, 0x07, 0x00, 0x0F, 0x0F,
    /* 2 */     0x00, 0x00, 0x00, 0x03, 0x0F, 0x07, 0x00, 0x0F, 0x0F,
    /* 3 */     0x00, 0x00, 0x00, 0x00, 0x0F, 0x07, 0x0F, 0x0F, 0x0F,
    /* 4 */     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x0F,
    /* 5 */     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F, 0x00, 0x0F,
    /* 6 */     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F,
    /* 7 */     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x0F,
    /* 8 */     0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00,
};
// clang-format on

namespace {

constexpr unsigned kNumInputs = 48;
constexpr unsigned kLastChannel = NVImage::kNumChannels - 1;
constexpr UBYTE kBusOffset = 80;

// Each family's channel range.
struct sFamilyRange {
    // Both ends are inclusive: groups from 72 to 87 are 16 entries.
    unsigned mFirst;
    unsigned mLast;
};
constexpr sFamilyRange kGroups{72, 87};
constexpr sFamilyRange kAuxes{88, 103};
constexpr sFamilyRange kMains{104, 106};
// Shares entry 106 with the third main. It is placed after the mains, so it takes the entry when
// both are configured.
constexpr sFamilyRange kPAFL{106, 106};
constexpr sFamilyRange kFXSends{107, 114};
constexpr sFamilyRange kMatrices{115, 121};
static_assert(kMatrices.mLast == kLastChannel);

// The sends from 111 feed the DUV units 8 to 11; those before them the classic units from 0.
constexpr unsigned kFirstDUVSend = 111;
constexpr unsigned kFirstDUVUnit = 8;

// FX returns 64 to 71 belong to units 0 to 7, DUV returns 56 to 59 to units 8 to 11.
constexpr unsigned kFirstFXReturn = 64;
constexpr unsigned kNumFXReturns = 8;
constexpr unsigned kFirstDUVReturn = 56;
constexpr unsigned kNumDUVReturns = 4;

// Entries placed from the main family's start, by the main configuration count 1 to 5.
constexpr unsigned kMainEntries[] = {0, 1, 2, 2, 2, 3};
constexpr unsigned kExtraMatrices = 3;

// Counts of the configuration, by family.
enum eConfigCount : unsigned {
    // These are positions in the configuration bytes, not the order of placement: FX sends are
    // stored before the auxes but placed after them.
    COUNT_GROUPS_MONO = 0,
    COUNT_GROUPS_STEREO = 1,
    COUNT_FXSENDS_MONO = 2,
    COUNT_FXSENDS_STEREO = 3,
    COUNT_AUXES_MONO = 4,
    COUNT_AUXES_STEREO = 5,
    COUNT_MATRICES_MONO = 6,
    COUNT_MATRICES_STEREO = 7,
    COUNT_MAINS = 8,
    COUNT_PAFL = 9,
};

// Inputs fill 0 to 47, and the two groups of returns carry their unit numbers. It is constexpr so
// that the table can be constant-initialised, and ResetChannelConfigTable uses it again.
constexpr std::array<sChannelConfigEntry, kChannelConfigEntries> InitialChannelConfigTable()
{
    std::array<sChannelConfigEntry, kChannelConfigEntries> table{};
    for (unsigned i = 0; i < kNumInputs; ++i)
        table[i] = {0, static_cast<UBYTE>(i), 0, 0, CHANNEL_KIND_INPUT};
    for (unsigned i = 0; i < kNumFXReturns; ++i)
        table[kFirstFXReturn + i] = {0, static_cast<UBYTE>(i), 0, 0, CHANNEL_KIND_FX_RETURN};
    for (unsigned i = 0; i < kNumDUVReturns; ++i)
        table[kFirstDUVReturn + i] = {0, static_cast<UBYTE>(kFirstDUVUnit + i), 0, 0, CHANNEL_KIND_FX_RETURN};
    return table;
}

enum class eStereoRule { Mono, FromRecord, Always };

// Writes directly into ChannelConfigTable. The bus counter runs on from one family to the next, so
// the order of the Place calls decides the bus numbers, and a rebuild needs a fresh builder that
// starts at bus 0.
class cLayoutBuilder
{
public:
    explicit cLayoutBuilder(const cNVData& record) : mRecord(record) {}

    // Places count entries of one kind from index on; answers the next index. Entries beyond the
    // family's range are not placed.
    unsigned Place(const sFamilyRange& range, unsigned index, unsigned count, std::uint32_t kind, eStereoRule rule,
                   UBYTE busStep)
    {
        for (unsigned i = 0; i < count; ++i, ++index) {
            // Entries cut off here use up no bus numbers, so the next family continues right after
            // the last one placed.
            if (index > range.mLast) {
                ReportCut(kind, index);
                return index;
            }
            sChannelConfigEntry& entry = ChannelConfigTable[index];
            entry.mStereo = Stereo(rule, index) ? 1 : 0;
            entry.mNumber = Number(kind, range, index);
            entry.mBus = mBus;
            // The sum is kept as a signed byte: bus 10 gives 90, while bus 48 gives 128, which is
            // stored as -128.
            entry.mBus80 = static_cast<signed char>(static_cast<UBYTE>(mBus + kBusOffset));
            entry.mKind = kind;
            // The step depends on the call, not on the stereo flag: a FromRecord entry that turns
            // out mono still takes two buses.
            mBus = static_cast<UBYTE>(mBus + busStep);
        }
        return index;
    }

    // The extra matrices take the bus numbers counter, counter + 2 and counter + 4.
    void PlaceExtraMatrices(unsigned index)
    {
        // Saved because mBus is set anew for each matrix. Place gets a step of 0 and leaves it
        // alone, and afterwards the counter stands 6 above this value.
        const UBYTE first = mBus;
        for (unsigned i = 0; i < kExtraMatrices; ++i, ++index) {
            if (index > kMatrices.mLast) {
                ReportCut(CHANNEL_KIND_MATRIX, index);
                break;
            }
            mBus = static_cast<UBYTE>(first + 2 * i);
            Place(kMatrices, index, 1, CHANNEL_KIND_MATRIX, eStereoRule::Mono, 0);
        }
        mBus = static_cast<UBYTE>(first + 2 * kExtraMatrices);
    }

private:
    bool Stereo(eStereoRule rule, unsigned index) const
    {
        switch (rule) {
        case eStereoRule::FromRecord:
            return mRecord.IsMixStereo(index);
        case eStereoRule::Always:
            return true;
        default:
            return false;
        }
    }

    static UBYTE Number(std::uint32_t kind, const sFamilyRange& range, unsigned index)
    {
        // FX sends are numbered by the unit they feed, not by their place in the range: 107 to 110
        // give 0 to 3, and 111 to 114 give 8 to 11.
        if (kind == CHANNEL_KIND_FX_SEND)
            return static_cast<UBYTE>(index < kFirstDUVSend ? index - kFXSends.mFirst
                                                            : index - kFirstDUVSend + kFirstDUVUnit);
        return static_cast<UBYTE>(index - range.mFirst);
    }

    void ReportCut(std::uint32_t kind, unsigned index)
    {
        // One message per rebuild is enough; it names the first kind and entry that did not fit.
        if (mCutReported)
            return;
        mCutReported = true;
        LOG_ERROR("%s - Configuration counts exceed the channels of kind %u; nothing placed from entry %u",
                  "BuildChannelStereoLayout", kind, index);
    }

    const cNVData& mRecord;
    UBYTE mBus = 0;
    bool mCutReported = false;
};

// An unknown kind becomes 0, whose row and column in SendKindTable are all zero, so the flag tests
// below answer false for it.
UBYTE KindOf(unsigned channel)
{
    const std::uint32_t kind = ChannelKind(channel);
    return kind < kNumChannelKinds ? static_cast<UBYTE>(kind) : 0;
}

// lastColumn is itself included in the search.
bool RowHasBit(std::uint32_t row, unsigned lastColumn, UBYTE bit)
{
    for (unsigned column = 0; column <= lastColumn; ++column)
        if (SendKindFlags(row, column) & bit)
            return true;
    return false;
}

bool ColumnHasBit(std::uint32_t column, UBYTE bit)
{
    for (unsigned row = 0; row < kNumChannelKinds; ++row)
        if (SendKindFlags(row, column) & bit)
            return true;
    return false;
}

} // namespace

// Constant-initialised: it holds its initial data before any code runs.
constinit std::array<sChannelConfigEntry, kChannelConfigEntries> ChannelConfigTable = InitialChannelConfigTable();

void ResetChannelConfigTable()
{
    ChannelConfigTable = InitialChannelConfigTable();
}

// Rewrites the inputs and everything from the groups up; the returns below 72 keep their entries.
// The result tells whether the first two inputs form a stereo pair.
bool BuildChannelStereoLayout(const UBYTE (&counts)[NVImage::kNumConfigBytes], const cNVData& record)
{
    for (unsigned i = 0; i < kNumInputs;) {
        sChannelConfigEntry& entry = ChannelConfigTable[i];
        entry.mNumber = static_cast<UBYTE>(i);
        // Written each time because an earlier layout may have marked this input as the hidden
        // half of a pair.
        entry.mKind = CHANNEL_KIND_INPUT;
        if (record.IsInputStereoPair(i)) {
            entry.mStereo = 1;
            // The second half disappears as a channel of its own: with inputs 0 and 1 paired,
            // entry 0 is stereo, entry 1 has no kind, and the loop goes on at 2.
            ChannelConfigTable[i + 1].mStereo = 0;
            ChannelConfigTable[i + 1].mKind = CHANNEL_KIND_NONE;
            i += 2;
        } else {
            entry.mStereo = 0;
            i += 1;
        }
    }
    // Clears what the previous configuration placed; otherwise entries beyond the new, smaller
    // counts would remain.
    for (unsigned i = kGroups.mFirst; i <= kLastChannel; ++i)
        ChannelConfigTable[i] = sChannelConfigEntry{};

    cLayoutBuilder builder(record);
    // With two mono groups and one stereo, entries 72 and 73 take buses 0 and 1, entry 74 takes
    // bus 2, and the auxes start at bus 4.
    unsigned next =
        builder.Place(kGroups, kGroups.mFirst, counts[COUNT_GROUPS_MONO], CHANNEL_KIND_GROUP, eStereoRule::Mono, 1);
    builder.Place(kGroups, next, counts[COUNT_GROUPS_STEREO], CHANNEL_KIND_GROUP, eStereoRule::FromRecord, 2);

    next = builder.Place(kAuxes, kAuxes.mFirst, counts[COUNT_AUXES_MONO], CHANNEL_KIND_AUX, eStereoRule::Mono, 1);
    builder.Place(kAuxes, next, counts[COUNT_AUXES_STEREO], CHANNEL_KIND_AUX, eStereoRule::FromRecord, 2);

    next = builder.Place(kFXSends, kFXSends.mFirst, counts[COUNT_FXSENDS_MONO], CHANNEL_KIND_FX_SEND, eStereoRule::Mono,
                         1);
    builder.Place(kFXSends, next, counts[COUNT_FXSENDS_STEREO], CHANNEL_KIND_FX_SEND, eStereoRule::Always, 2);

    const UBYTE mains = counts[COUNT_MAINS];
    // The value selects a layout and is not a number of entries: 4 places two entries, at 104 and
    // 105. Zero and values above 5 place none.
    if (mains >= 1 && mains < std::size(kMainEntries))
        builder.Place(kMains, kMains.mFirst, kMainEntries[mains], CHANNEL_KIND_MAIN, eStereoRule::Always, 2);

    builder.Place(kPAFL, kPAFL.mFirst, counts[COUNT_PAFL], CHANNEL_KIND_PAFL, eStereoRule::Always, 2);

    next = builder.Place(kMatrices, kMatrices.mFirst, counts[COUNT_MATRICES_MONO], CHANNEL_KIND_MATRIX,
                         eStereoRule::Mono, 1);
    next =
        builder.Place(kMatrices, next, counts[COUNT_MATRICES_STEREO], CHANNEL_KIND_MATRIX, eStereoRule::FromRecord, 2);
    // These follow the configured matrices. With four mono and none stereo they fill 119 to 121;
    // one stereo more moves them to 120, and the third is cut.
    builder.PlaceExtraMatrices(next);

    return record.IsInputStereoPair(0);
}

// A channel outside the table has no kind, so ChannelExists answers false for it.
std::uint32_t ChannelKind(unsigned channel)
{
    return channel < kChannelConfigEntries ? ChannelConfigTable[channel].mKind : CHANNEL_KIND_NONE;
}

std::uint32_t ChannelKindCapabilities(std::uint32_t kind)
{
    return kind < kNumChannelKinds ? ChannelKindFlags[kind] : 0;
}

bool ChannelExists(unsigned channel)
{
    return ChannelKind(channel) != CHANNEL_KIND_NONE;
}

bool ChannelIsStereo(unsigned channel)
{
    // Only the lowest bit of the field counts.
    return channel < kChannelConfigEntries && (ChannelConfigTable[channel].mStereo & 1) != 0;
}

// The row is the sending channel's kind, the column the mix's: kind 1 into mix 3 reads entry 1 * 9
// + 3 = 12, which is 0x03. Both are checked, since a column of 9 would land in the next row.
UBYTE SendKindFlags(std::uint32_t channelKind, std::uint32_t mixKind)
{
    if (channelKind >= kNumChannelKinds || mixKind >= kNumChannelKinds)
        return 0;
    return SendKindTable[channelKind * kNumChannelKinds + mixKind];
}

// Without withLast the final column, mix kind 8, is left out. This matters for kinds 6 and 7,
// whose rows have flags in that column alone.
bool ChannelLayoutRowHasFlag4(unsigned channel, bool withLast)
{
    return RowHasBit(KindOf(channel), withLast ? kNumChannelKinds - 1 : kNumChannelKinds - 2, 0x4);
}

// Here the channel is the mix, and any sending kind will do. Kind 5 passes through its 0x07
// entries; kind 3 has at most 0x03 and does not.
bool ChannelLayoutColumnHasFlag4(unsigned channel)
{
    return ColumnHasBit(KindOf(channel), 0x4);
}

// Kind 3 passes this test, since 0x03 contains the bit.
bool ChannelLayoutColumnHasFlag2(unsigned channel)
{
    return ColumnHasBit(KindOf(channel), 0x2);
}

// Kind 5 fails this test although it passes the other two, since 0x07 lacks the bit; kind 4 passes
// all three with 0x0F.
bool ChannelLayoutColumnHasFlag8(unsigned channel)
{
    return ColumnHasBit(KindOf(channel), 0x8);
}
