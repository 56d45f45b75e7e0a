// Breakpoint tables: sizes, ends, zero indexes, the fader law's stated entries, and the search.
#include "BreakpointTables.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the constant breakpoint tables by reading them: the size through GetLastIndex, the
// entries through GetBreakpoint and the search through GetIndex. The tests share no changing
// state, so they can run in any order. Values count 256 steps to the dB around this 0 dB word, so
// 35328, the top of the fader law, is +10 dB. Stated entries pin single points, and Ascending
// covers the entries between them in the fader law and the compressor laws.
constexpr UWORD kZeroDB = 0x8000;

// Strictly ascending, but for an allowed equal last pair.
::testing::AssertionResult Ascending(const cNonLinearLookup& table, bool equalTail = false)
{
    // Starts at the second entry because each one is compared with the one before it; a one-entry
    // table passes without a comparison.
    for (unsigned i = 1; i <= table.GetLastIndex(); ++i) {
        const bool tail = equalTail && i == table.GetLastIndex();
        const UWORD previous = table.GetBreakpoint(i - 1);
        const UWORD current = table.GetBreakpoint(i);
        if (tail ? current < previous : current <= previous)
            return ::testing::AssertionFailure() << "entry " << i << " is " << current << " after " << previous;
    }
    return ::testing::AssertionSuccess();
}

} // namespace

TEST(BreakpointTablesTest, FaderLawHasItsStatedEntries)
{
    EXPECT_EQ(gFaderLaw.GetLastIndex(), 255);
    EXPECT_TRUE(Ascending(gFaderLaw));
    struct Entry {
        unsigned index;
        UWORD value;
    };
    const Entry entries[] = {{0, 0},       {1, 7424},    {2, 8856},    {3, 9898},    {8, 15104},
                             {16, 19968},  {31, 22528},  {100, 28226}, {124, 30208}, {157, 31488},
                             {196, 32768}, {231, 34048}, {232, 34167}, {233, 34218}, {255, 35328}};
    for (const Entry& e : entries)
        EXPECT_EQ(gFaderLaw.GetBreakpoint(e.index), e.value) << "index " << e.index;
}

TEST(BreakpointTablesTest, SearchFindsTheExactHitOrTheFirstBreakpointAbove)
{
    struct Case {
        UWORD value;
        UBYTE index;
    };
    // 9897 lies one below entry 3 and 9898 is entry 3, so both give 3, while 7425, one above entry
    // 1, moves on to 2. Past the last entry the search stays at 255.
    const Case cases[] = {{0, 0},    {1, 1},         {7424, 1},    {7425, 2},    {9897, 3},
                          {9898, 3}, {kZeroDB, 196}, {35327, 255}, {35328, 255}, {65535, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(gFaderLaw.GetIndex(c.value), c.index) << "value " << c.value;

    // A one-entry table answers its only index; the cut law ends at 0 dB.
    const UWORD single[] = {500};
    // The second argument is the last index, not the count, so a single entry is passed as 0.
    EXPECT_EQ(cNonLinearLookup(single, 0).GetIndex(7), 0);
    EXPECT_EQ(gFaderLawTo0dB.GetLastIndex(), 196);
    EXPECT_EQ(gFaderLawTo0dB.GetBreakpoint(gFaderLawTo0dB.GetLastIndex()), kZeroDB);
    EXPECT_EQ(gFaderLawTo0dB.GetIndex(40000), 196);
}

TEST(BreakpointTablesTest, CompressorLawsHaveTheirSizesEndsAndZeroIndexes)
{
    struct Law {
        const char* name;
        const cNonLinearLookup& table;
        unsigned entries;
        UWORD first;
        UWORD last;
        int zeroIndex; // -1: 0 dB is not an entry
    };
    const Law laws[] = {
        {"out gain", gCompOutGainLaw, 127, 12288, 37376, 63},
        {"in gain", gCompInGainLaw, 127, 22528, 37376, 63},
        {"A76 release", gCompA76ReleaseLaw, 127, 29661, 38116, -1},
        {"A76 attack", gCompA76AttackLaw, 127, 43497, 50305, -1},
        {"dyna release", gCompDynaReleaseLaw, 127, 22038, 36618, -1},
        {"dyna threshold", gCompDynaThresholdLaw, 121, 23552, 37376, 85},
        {"out gain 2", gCompOutGainLaw2, 101, 13312, 40448, 20},
        {"in gain 2", gCompInGainLaw2, 101, 15872, 36736, 60},
    };
    for (const Law& law : laws) {
        SCOPED_TRACE(law.name);
        EXPECT_EQ(law.table.GetLastIndex() + 1u, law.entries);
        EXPECT_EQ(law.table.GetBreakpoint(0), law.first);
        EXPECT_EQ(law.table.GetBreakpoint(law.entries - 1), law.last);
        // Comparing addresses works because Law holds a reference to the global table; a copy
        // would have its own address and lose the allowance for an equal last pair.
        EXPECT_TRUE(Ascending(law.table, &law.table == &gCompOutGainLaw2));
        // Without a 0 dB entry the search lands on the next one above: the A76 attack law begins
        // at 43497, so it answers index 0, whose breakpoint is not 0x8000.
        const UBYTE zero = law.table.GetIndex(kZeroDB);
        if (law.zeroIndex >= 0) {
            EXPECT_EQ(zero, law.zeroIndex);
            EXPECT_EQ(law.table.GetBreakpoint(zero), kZeroDB);
        } else {
            EXPECT_NE(law.table.GetBreakpoint(zero), kZeroDB);
        }
    }
}

TEST(BreakpointTablesTest, OutputGainLawFollowsItsBreakpointsAndTheSecondModelTiesAtTheTop)
{
    // Corners in dB; entries between them lie on the straight line, rounded down.
    const std::pair<unsigned, double> corners[] = {{0, -80}, {2, -50}, {3, -40},       {23, -20},
                                                   {63, 0},  {95, 12}, {122, 17.0625}, {126, 18}};
    for (const auto& [index, db] : corners)
        EXPECT_EQ(gCompOutGainLaw.GetBreakpoint(index), UWORD(kZeroDB + db * 256)) << "index " << index;
    EXPECT_EQ(gCompOutGainLaw.GetBreakpoint(1), 16128);
    EXPECT_EQ(gCompOutGainLaw.GetBreakpoint(43), 30208);
    // Index 110 is 15 of the 27 steps from corner 95 to corner 122: 1296 * 15 / 27 = 720, giving
    // 36560. Multiplying first matters, as 15 / 27 alone is 0 in integers.
    EXPECT_EQ(gCompOutGainLaw.GetBreakpoint(110), 35840 + (37136 - 35840) * 15 / 27);

    struct Case {
        UWORD value;
        UBYTE index;
    };
    // The step from 98 to 99 right after 40268 fixes entry 98 at that value. The top value must
    // answer the last index, 100, even where entry 99 is equal to it.
    for (const Case& c : {Case{40268, 98}, Case{40269, 99}, Case{40447, 99}, Case{40448, 100}, Case{65535, 100}})
        EXPECT_EQ(gCompOutGainLaw2.GetIndex(c.value), c.index) << "value " << c.value;
}
