// Channel layout table: initial data, the rebuild from configuration counts, its bounds, the send table.
#include "ChannelConfigTable.h"
#include "LogCapture.h"
#include "NVData.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <vector>

namespace {

using Counts = std::array<UBYTE, NVImage::kNumConfigBytes>;

// Configuration counts by name, in their byte order.
Counts MakeCounts(UBYTE groupsMono, UBYTE groupsStereo, UBYTE fxMono, UBYTE fxStereo, UBYTE auxMono, UBYTE auxStereo,
                  UBYTE matrixMono, UBYTE matrixStereo, UBYTE mains, UBYTE pafl)
{
    // The position in this array matters beyond the rebuild:
    // EachCorruptCountStaysInsideItsOwnFamily overwrites single counts by index, 0 for mono groups
    // up to 9 for PAFL.
    return {groupsMono, groupsStereo, fxMono, fxStereo, auxMono, auxStereo, matrixMono, matrixStereo, mains, pafl};
}

// Rebuilds the global table from the counts and the stereo bits of the record, and passes on the
// rebuild's result. The tests check that result for input links only: false with none, true once a
// pair is linked.
bool Build(const Counts& counts, const cNVData& record)
{
    UBYTE bytes[NVImage::kNumConfigBytes];
    std::copy(counts.begin(), counts.end(), bytes);
    return BuildChannelStereoLayout(bytes, record);
}

// One expected table entry. Channel is the index into ChannelConfigTable, number counts within a
// family, and bus is the first bus the entry takes.
struct Expected {
    unsigned channel;
    std::uint32_t kind;
    UBYTE stereo;
    UBYTE number;
    UBYTE bus;
};

void ExpectEntries(const std::vector<Expected>& expected, const char* name)
{
    for (const Expected& e : expected) {
        const sChannelConfigEntry& entry = ChannelConfigTable[e.channel];
        EXPECT_EQ(entry.mKind, e.kind) << name << " channel " << e.channel;
        EXPECT_EQ(entry.mStereo, e.stereo) << name << " channel " << e.channel;
        // Absent channels and inputs are compared by kind and stereo flag only, so the zeros given
        // for number and bus in such rows are not checked.
        if (e.kind == CHANNEL_KIND_NONE || e.kind == CHANNEL_KIND_INPUT)
            continue;
        EXPECT_EQ(entry.mNumber, e.number) << name << " channel " << e.channel;
        EXPECT_EQ(entry.mBus, e.bus) << name << " channel " << e.channel;
        // The second bus field holds the bus plus 80, for example 103 for bus 23. The sum is an
        // int, so both sides are cast to compare the same single byte.
        EXPECT_EQ(static_cast<UBYTE>(entry.mBus80), static_cast<UBYTE>(e.bus + 80)) << name << " channel " << e.channel;
    }
}

class ChannelConfigTableTest : public ::testing::Test
{
protected:
    // The table is global and outlives a test, and some tests write filler into it. Resetting
    // before and after keeps one test's layout from reaching the next, while the record is new for
    // each test.
    void SetUp() override { ResetChannelConfigTable(); }
    void TearDown() override { ResetChannelConfigTable(); }
    cNVData mRecord;
};

} // namespace

TEST_F(ChannelConfigTableTest, InitialDataHoldsInputsAndTheFXAndDUVReturnsWithTheirUnits)
{
    for (unsigned c = 0; c < 48; ++c)
        EXPECT_EQ(ChannelKind(c), CHANNEL_KIND_INPUT) << c;
    // Samples the gaps around the returns (48, 55, 60, 63), places that only a rebuild fills (72,
    // 106, 121) and channels above the last matrix.
    for (unsigned c : {48u, 55u, 60u, 63u, 72u, 106u, 121u, 122u, 255u, 256u, 1000u})
        EXPECT_EQ(ChannelKind(c), CHANNEL_KIND_NONE) << c;
    // The returns lie in two runs with the higher units on the lower channels: channels 64 to 71
    // carry units 0 to 7, channels 56 to 59 carry units 8 to 11. Both ends of each run are
    // checked.
    const std::pair<unsigned, UBYTE> returns[] = {{64, 0}, {67, 3}, {68, 4}, {71, 7}, {56, 8}, {59, 11}};
    for (auto [channel, unit] : returns) {
        EXPECT_EQ(ChannelKind(channel), CHANNEL_KIND_FX_RETURN) << channel;
        EXPECT_EQ(ChannelConfigTable[channel].mNumber, unit) << channel;
        EXPECT_GE(ChannelConfigTable[channel].mBus80, 0) << channel;
    }
    // A rebuild leaves the returns as they are.
    Build(MakeCounts(4, 2, 4, 4, 4, 2, 2, 2, 2, 1), mRecord);
    EXPECT_EQ(ChannelKind(56), CHANNEL_KIND_FX_RETURN);
    EXPECT_EQ(ChannelConfigTable[70].mNumber, 6);
}

TEST_F(ChannelConfigTableTest, InputLinksMakePairsWhoseSecondChannelIsAbsent)
{
    EXPECT_FALSE(Build(Counts{}, mRecord));
    sNVData& data = mRecord.mData;
    cNVData::SetInputStereoPair(0, true, data);
    // The last input pair, 46 and 47. Channel 48 is checked below to show that the pair does not
    // reach past the inputs.
    cNVData::SetInputStereoPair(46, true, data);
    EXPECT_TRUE(Build(Counts{}, mRecord));
    ExpectEntries({{0, CHANNEL_KIND_INPUT, 1, 0, 0},
                   {1, CHANNEL_KIND_NONE, 0, 0, 0},
                   {2, CHANNEL_KIND_INPUT, 0, 0, 0},
                   {3, CHANNEL_KIND_INPUT, 0, 0, 0},
                   {46, CHANNEL_KIND_INPUT, 1, 0, 0},
                   {47, CHANNEL_KIND_NONE, 0, 0, 0},
                   {48, CHANNEL_KIND_NONE, 0, 0, 0}},
                  "linked");
    // Unlinking brings the second channel back.
    cNVData::SetInputStereoPair(0, false, data);
    // The rebuild reads the links afresh, but pair 46 is still linked in the record here.
    EXPECT_FALSE(Build(Counts{}, mRecord));
    ExpectEntries({{0, CHANNEL_KIND_INPUT, 0, 0, 0}, {1, CHANNEL_KIND_INPUT, 0, 0, 0}}, "unlinked");
}

TEST_F(ChannelConfigTableTest, FamiliesArePlacedInOrderWithRunningBusNumbers)
{
    // Stereo bits of the record decide for the stereo groups, auxes and matrices only.
    cNVData::SetMixStereo(74 - 72, true, mRecord.mData);
    // Mix stereo bits are counted from channel 72, so the bit for channel 116 has index 44.
    cNVData::SetMixStereo(116 - 72, true, mRecord.mData);
    // Buses run through groups, auxes, FX sends, mains, PAFL and matrices, which is not channel
    // order: main 104 gets bus 23, after FX send 114 on 21. A place from a stereo count takes two
    // buses even when its stereo bit is off: group 75 has bus 4 and the first aux starts at 6.
    // Stereo FX sends number from 8, and three more matrices of two buses each follow the
    // configured ones, here on 32, 34 and 36.
    Build(MakeCounts(2, 2, 4, 4, 3, 1, 1, 1, 2, 1), mRecord);
    ExpectEntries(
        {
            {72, CHANNEL_KIND_GROUP, 0, 0, 0},      {73, CHANNEL_KIND_GROUP, 0, 1, 1},
            {74, CHANNEL_KIND_GROUP, 1, 2, 2},      {75, CHANNEL_KIND_GROUP, 0, 3, 4},
            {76, CHANNEL_KIND_NONE, 0, 0, 0},       {88, CHANNEL_KIND_AUX, 0, 0, 6},
            {90, CHANNEL_KIND_AUX, 0, 2, 8},        {91, CHANNEL_KIND_AUX, 0, 3, 9},
            {92, CHANNEL_KIND_NONE, 0, 0, 0},       {107, CHANNEL_KIND_FX_SEND, 0, 0, 11},
            {110, CHANNEL_KIND_FX_SEND, 0, 3, 14},  {111, CHANNEL_KIND_FX_SEND, 1, 8, 15},
            {114, CHANNEL_KIND_FX_SEND, 1, 11, 21}, {104, CHANNEL_KIND_MAIN, 1, 0, 23},
            {105, CHANNEL_KIND_MAIN, 1, 1, 25},     {106, CHANNEL_KIND_PAFL, 1, 0, 27},
            {115, CHANNEL_KIND_MATRIX, 0, 0, 29},   {116, CHANNEL_KIND_MATRIX, 1, 1, 30},
            {117, CHANNEL_KIND_MATRIX, 0, 2, 32},   {118, CHANNEL_KIND_MATRIX, 0, 3, 34},
            {119, CHANNEL_KIND_MATRIX, 0, 4, 36},   {120, CHANNEL_KIND_NONE, 0, 0, 0},
        },
        "full");
}

TEST_F(ChannelConfigTableTest, MainsAndPAFLShareEntry106AndEmptyCountsLeaveOnlyThreeMatrices)
{
    struct Case {
        const char* name;
        Counts counts;
        std::vector<Expected> expected;
    };
    // The mains value is a code, not a count: 1 gives one main, 4 gives two, 5 gives three and 6
    // gives none. With 5 the third main would sit on channel 106, but PAFL takes that entry when
    // present. The third main's buses stay reserved even then, so PAFL starts at 6 and the
    // matrices at 8, against 6 without PAFL.
    const Case cases[] = {
        {"mains 5, PAFL 1",
         MakeCounts(0, 0, 0, 0, 0, 0, 0, 0, 5, 1),
         {{104, CHANNEL_KIND_MAIN, 1, 0, 0},
          {105, CHANNEL_KIND_MAIN, 1, 1, 2},
          {106, CHANNEL_KIND_PAFL, 1, 0, 6},
          {115, CHANNEL_KIND_MATRIX, 0, 0, 8}}},
        {"mains 5, no PAFL",
         MakeCounts(0, 0, 0, 0, 0, 0, 0, 0, 5, 0),
         {{106, CHANNEL_KIND_MAIN, 1, 2, 4}, {115, CHANNEL_KIND_MATRIX, 0, 0, 6}}},
        {"mains 1", MakeCounts(0, 0, 0, 0, 0, 0, 0, 0, 1, 0), {{104, CHANNEL_KIND_MAIN, 1, 0, 0}, {105, 0, 0, 0, 0}}},
        {"mains 4", MakeCounts(0, 0, 0, 0, 0, 0, 0, 0, 4, 0), {{105, CHANNEL_KIND_MAIN, 1, 1, 2}, {106, 0, 0, 0, 0}}},
        {"mains 6 is no main", MakeCounts(0, 0, 0, 0, 0, 0, 0, 0, 6, 0), {{104, CHANNEL_KIND_NONE, 0, 0, 0}}},
        {"all zero",
         Counts{},
         {{72, 0, 0, 0, 0},
          {104, 0, 0, 0, 0},
          {114, 0, 0, 0, 0},
          {115, CHANNEL_KIND_MATRIX, 0, 0, 0},
          {116, CHANNEL_KIND_MATRIX, 0, 1, 2},
          {117, CHANNEL_KIND_MATRIX, 0, 2, 4},
          {118, 0, 0, 0, 0}}},
    };
    for (const Case& c : cases) {
        // Start from a full layout so stale entries would show.
        Build(MakeCounts(16, 0, 8, 0, 16, 0, 7, 0, 5, 1), mRecord);
        // Builds over the full layout of the line before, so each family must also clear the
        // places it no longer uses.
        Build(c.counts, mRecord);
        ExpectEntries(c.expected, c.name);
        // No case configures groups or auxes.
        for (unsigned ch = 72; ch < 104; ++ch)
            EXPECT_EQ(ChannelKind(ch), CHANNEL_KIND_NONE) << c.name << " " << ch;
    }
}

TEST_F(ChannelConfigTableTest, CorruptCountsNeverPlaceBeyondAFamilyOrTheTableAndAreLoggedOnce)
{
    cNVData::SetMixStereo(0, true, mRecord.mData);
    // Marks the entries above the last matrix, channel 121, with a filler. Whatever the rebuild
    // writes beyond its families then shows as a changed mark. The index comes from the distance
    // between the entry's address and the start of the table.
    for (sChannelConfigEntry& entry : ChannelConfigTable)
        if (&entry - ChannelConfigTable.data() >= 122)
            entry = {0x5A, 0x5A, 0x5A, 0x5A, 0x5A5A};
    LogCapture log;
    Build(MakeCounts(200, 200, 200, 200, 200, 200, 250, 250, 255, 255), mRecord);
    // Many counts are out of range at once, yet the whole rebuild logs a single line.
    EXPECT_EQ(log.Texts().size(), 1) << log.Texts().join("|").toStdString();

    // Counts of 200 fill a family to its last place and stop there: 16 groups, 16 auxes, 8 FX
    // sends and 7 matrices.
    for (unsigned ch = 72; ch <= 87; ++ch)
        EXPECT_EQ(ChannelKind(ch), CHANNEL_KIND_GROUP) << ch;
    for (unsigned ch = 88; ch <= 103; ++ch)
        EXPECT_EQ(ChannelKind(ch), CHANNEL_KIND_AUX) << ch;
    EXPECT_EQ(ChannelKind(104), CHANNEL_KIND_NONE); // 255 is no main configuration
    EXPECT_EQ(ChannelKind(106), CHANNEL_KIND_PAFL);
    for (unsigned ch = 107; ch <= 114; ++ch)
        EXPECT_EQ(ChannelKind(ch), CHANNEL_KIND_FX_SEND) << ch;
    for (unsigned ch = 115; ch <= 121; ++ch)
        EXPECT_EQ(ChannelKind(ch), CHANNEL_KIND_MATRIX) << ch;
    for (unsigned ch = 122; ch < kChannelConfigEntries; ++ch) {
        const sChannelConfigEntry& entry = ChannelConfigTable[ch];
        // The asserts end the test at the first changed mark, so a long overrun does not print a
        // failure for each entry behind it.
        ASSERT_EQ(entry.mKind, 0x5A5Au) << ch;
        ASSERT_EQ(entry.mStereo, 0x5A) << ch;
        ASSERT_EQ(entry.mBus, 0x5A) << ch;
    }

    // A PAFL count above one alone no longer overwrites the first FX send.
    log.Clear();
    // PAFL has the single place 106, so a count of 3 is over its range and is logged. The one mono
    // FX send must still stand on 107, right behind it.
    Build(MakeCounts(0, 0, 1, 0, 0, 0, 0, 0, 0, 3), mRecord);
    EXPECT_EQ(ChannelKind(106), CHANNEL_KIND_PAFL);
    EXPECT_EQ(ChannelKind(107), CHANNEL_KIND_FX_SEND);
    EXPECT_EQ(log.Texts().size(), 1);
}

TEST_F(ChannelConfigTableTest, EachCorruptCountStaysInsideItsOwnFamily)
{
    // One of every family around the corrupt count, so an overrun into a neighbour shows.
    const Counts sane = MakeCounts(1, 0, 1, 0, 1, 0, 1, 0, 1, 1);
    Build(sane, mRecord);
    // The places the sane counts fill. One configured matrix plus the three that are added gives
    // 115 to 118.
    const unsigned neighbours[] = {72, 88, 104, 106, 107, 115, 116, 117, 118};
    std::uint32_t saneKinds[std::size(neighbours)];
    for (std::size_t i = 0; i < std::size(neighbours); ++i)
        saneKinds[i] = ChannelKind(neighbours[i]);

    struct Case {
        const char* name;
        unsigned count;
        std::uint32_t kind;
        unsigned first;
        unsigned last;
    };
    // Count 8, the mains, has no row because it is a code: the tests above show that 6 and 255
    // there place no main at all.
    const Case cases[] = {
        {"groups mono", 0, CHANNEL_KIND_GROUP, 72, 87},
        {"groups stereo", 1, CHANNEL_KIND_GROUP, 72, 87},
        {"FX sends mono", 2, CHANNEL_KIND_FX_SEND, 107, 114},
        {"FX sends stereo", 3, CHANNEL_KIND_FX_SEND, 107, 114},
        {"auxes mono", 4, CHANNEL_KIND_AUX, 88, 103},
        {"auxes stereo", 5, CHANNEL_KIND_AUX, 88, 103},
        {"matrices mono", 6, CHANNEL_KIND_MATRIX, 115, 121},
        {"matrices stereo", 7, CHANNEL_KIND_MATRIX, 115, 121},
        {"PAFL", 9, CHANNEL_KIND_PAFL, 106, 106},
    };
    for (const Case& c : cases) {
        // The marks are written again for each case, since an overrun in one case would otherwise
        // show up in the next one too.
        for (unsigned ch = 122; ch < kChannelConfigEntries; ++ch)
            ChannelConfigTable[ch] = {0x5A, 0x5A, 0x5A, 0x5A, 0x5A5A};
        Counts counts = sane;
        // 200 is above the size of each family, the largest having 16 places, so the family under
        // test must end up full.
        counts[c.count] = 200;
        LogCapture log;
        Build(counts, mRecord);
        EXPECT_EQ(log.Texts().size(), 1) << c.name;
        for (unsigned ch = c.first; ch <= c.last; ++ch)
            EXPECT_EQ(ChannelKind(ch), c.kind) << c.name << " " << ch;
        // Compares only neighbours outside the corrupt family, since those inside it are covered
        // by the loop above. Kinds are compared and buses are not: bus numbers run on from family
        // to family, so a fuller family moves the ones after it.
        for (std::size_t i = 0; i < std::size(neighbours); ++i) {
            if (neighbours[i] < c.first || neighbours[i] > c.last) {
                EXPECT_EQ(ChannelKind(neighbours[i]), saneKinds[i]) << c.name << " " << neighbours[i];
            }
        }
        for (unsigned ch = 122; ch < kChannelConfigEntries; ++ch)
            ASSERT_EQ(ChannelConfigTable[ch].mKind, 0x5A5Au) << c.name << " " << ch;
    }
}

TEST_F(ChannelConfigTableTest, OptionTestsReadTheSendTableByTheChannelsKind)
{
    struct Case {
        std::uint32_t kind;
        bool rowFlag4;
        bool rowFlag4WithLast;
        bool columnFlag4;
        bool columnFlag2;
        bool columnFlag8;
    };
    // Row tests look at the kind as a sender, column tests at the kind as a receiver. Matrices and
    // FX sends gain the row flag only when the last column is included; PAFL, their one
    // destination in the send table, is that column.
    const Case cases[] = {
        {CHANNEL_KIND_NONE, false, false, false, false, false}, {CHANNEL_KIND_INPUT, true, true, false, false, false},
        {CHANNEL_KIND_GROUP, true, true, false, true, false},   {CHANNEL_KIND_AUX, true, true, true, true, true},
        {CHANNEL_KIND_MAIN, true, true, true, true, false},     {CHANNEL_KIND_MATRIX, false, true, true, true, true},
        {CHANNEL_KIND_FX_SEND, false, true, true, true, true},  {CHANNEL_KIND_PAFL, false, false, true, true, true},
    };
    // A channel no rebuild places, so setting its kind alone is enough to drive the lookups.
    constexpr unsigned kProbe = 200;
    for (const Case& c : cases) {
        ChannelConfigTable[kProbe].mKind = c.kind;
        EXPECT_EQ(ChannelLayoutRowHasFlag4(kProbe, false), c.rowFlag4) << c.kind;
        EXPECT_EQ(ChannelLayoutRowHasFlag4(kProbe, true), c.rowFlag4WithLast) << c.kind;
        EXPECT_EQ(ChannelLayoutColumnHasFlag4(kProbe), c.columnFlag4) << c.kind;
        EXPECT_EQ(ChannelLayoutColumnHasFlag2(kProbe), c.columnFlag2) << c.kind;
        EXPECT_EQ(ChannelLayoutColumnHasFlag8(kProbe), c.columnFlag8) << c.kind;
    }
    EXPECT_FALSE(ChannelLayoutColumnHasFlag2(5000));
}

TEST_F(ChannelConfigTableTest, SendTableHasASendExactlyWhereAChannelKindFeedsAMixKind)
{
    // Which kinds send to which: inputs and returns to groups, auxes, mains, FX sends and PAFL;
    // groups to auxes, mains, matrices, FX sends and PAFL; auxes and mains to matrices and PAFL;
    // matrices and FX sends to PAFL.
    const std::vector<std::pair<unsigned, std::vector<unsigned>>> feeds = {
        {1, {3, 4, 5, 7, 8}}, {2, {3, 4, 5, 7, 8}}, {3, {4, 5, 6, 7, 8}}, {4, {6, 8}}, {5, {6, 8}}, {6, {8}}, {7, {8}},
    };
    // Rows are senders and columns receivers, by kind number: 1 input, 2 return, 3 group, 4 aux, 5
    // main, 6 matrix, 7 FX send, 8 PAFL. Rows 0 and 8 have no entry in feeds, so they must hold no
    // send.
    for (unsigned row = 0; row < kNumChannelKinds; ++row) {
        for (unsigned column = 0; column < kNumChannelKinds; ++column) {
            bool expected = false;
            for (const auto& [from, to] : feeds)
                if (from == row)
                    expected = std::find(to.begin(), to.end(), column) != to.end();
            // Bit 0 marks that a send exists. The other bits are the flags the option tests read.
            EXPECT_EQ((SendKindFlags(row, column) & 1) != 0, expected) << row << "->" << column;
        }
    }
    // 0x03 is the send bit plus flag 2, without flag 4. Group to main below is 0x07, which adds
    // flag 4 but not flag 8.
    EXPECT_EQ(SendKindFlags(1, 3), 0x03);
    EXPECT_EQ(SendKindFlags(3, 5), 0x07);
    // Row 9 lies past the last kind and reads as no flags.
    EXPECT_EQ(SendKindFlags(9, 1), 0);
}
