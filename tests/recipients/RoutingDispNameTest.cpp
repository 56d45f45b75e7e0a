// Routing-type display names and the source routing types.
#include "RoutingDispName.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Casts a plain number, so that the tests can also ask for types outside the table, such as 51 and
// 255.
eRoutingType T(int type)
{
    return static_cast<eRoutingType>(type);
}

} // namespace

TEST(RoutingDispName, EveryRowHasItsThreeNames)
{
    struct Row {
        // Both ends are included; types that share all three names are kept in one row.
        int first, last;
        const char* longName;
        const char* shortName;
        const char* abbreviation;
    };
    // The rows must follow one another without gaps. Types 38 to 42 and 45 to 50 are in the table
    // with empty names, which is different from having no entry. The abbreviation of 43 and 44 has
    // a space that 22 to 25 lack.
    const Row rows[] = {
        {0, 0, "Unassigned", "Unassigned", "N/A"},
        {1, 1, "Local Socket", "Local", "Local"},
        {2, 2, "Zline Socket", "Zline", "Zline"},
        {3, 3, "USB Port", "USB", "USB"},
        {4, 4, "IO Port", "IO Port", "IOPort"},
        {5, 6, "Insert Send", "InsSend", "InsSnd"},
        {7, 8, "Mix Send One", "MixSnd1", "MixSnd"},
        {9, 10, "Mix Send Two", "MixSnd2", "MixSnd"},
        {11, 12, "Mix Send Three", "MixSnd3", "MixSnd"},
        {13, 14, "Mix Send Four", "MixSnd4", "MixSnd"},
        {15, 16, "Input Direct", "IPDirect", "IPDrct"},
        {17, 17, "Left PAFL", "L.PAFL", "L.PAFL"},
        {18, 18, "Right PAFL", "R.PAFL", "R.PAFL"},
        {19, 19, "Signal Generator", "SigGen", "SigGen"},
        {20, 20, "Talkback", "Talk", "Talk"},
        {21, 21, "Mixer Mix", "M.Mix", "M.Mix"},
        {22, 25, "FX Unit", "FX Unit", "FXUnit"},
        {26, 26, "Local Socket", "Local", "Local"},
        {27, 27, "PQ Socket", "PQ", "PQ"},
        {28, 28, "Zline Socket", "Zline", "Zline"},
        {29, 29, "USB Port", "USB", "USB"},
        {30, 30, "IO Port", "IO Port", "IOPort"},
        {31, 31, "Mix Source", "Mix Src", "MixSrc"},
        {32, 32, "Ch Source", "Ch Src", "ChSrc"},
        {33, 33, "Ch Insert Rtn", "ChInsRtn", "InsRtn"},
        {34, 34, "Gate SC Left", "GateSCL", "GateSC"},
        {35, 35, "Gate SC Right", "GateSCR", "GateSC"},
        {36, 36, "Comp SC Left", "CompSCL", "CompSC"},
        {37, 37, "Comp SC Right", "CompSCR", "CompSC"},
        {38, 42, "", "", ""},
        {43, 44, "FX Unit", "FX Unit", "FX Unit"},
        {45, 50, "", "", ""},
    };
    LogCapture log;
    int covered = 0;
    for (const Row& row : rows) {
        for (int type = row.first; type <= row.last; ++type, ++covered) {
            // Catches a gap or overlap in the rows above: after the row 5 to 6 the count is 7, so
            // the next row has to begin at 7.
            ASSERT_EQ(type, covered);
            const sRoutingDispName* names = RoutingDispName(T(type));
            // Stops the test here on null, as the names are read through the pointer next.
            ASSERT_NE(names, nullptr) << type;
            EXPECT_STREQ(names->mLong, row.longName) << type;
            EXPECT_STREQ(names->mShort, row.shortName) << type;
            EXPECT_STREQ(names->mAbbreviation, row.abbreviation) << type;
            // The two helper functions must agree with the table entry.
            EXPECT_STREQ(RoutingDispLongName(T(type)), row.longName) << type;
            EXPECT_STREQ(RoutingDispShortName(T(type)), row.shortName) << type;
        }
    }
    // Types 0 to 50 make 51; a missing last row would otherwise go unnoticed.
    EXPECT_EQ(covered, 51);
    // Looking up a type with empty names must not log anything either.
    EXPECT_TRUE(log.Texts().isEmpty());
}

// 51 is the first type past the table. The table lookup returns null for it, while the two name
// helpers return an empty string that callers can use directly.
TEST(RoutingDispName, TypesBeyondTheTableAreLoggedAndNameless)
{
    for (int type : {51, 255}) {
        // Created anew for each type, so that the count below starts from nothing.
        LogCapture log;
        EXPECT_EQ(RoutingDispName(T(type)), nullptr);
        EXPECT_STREQ(RoutingDispLongName(T(type)), "");
        EXPECT_STREQ(RoutingDispShortName(T(type)), "");
        // Three entries, one from each of the three calls above.
        EXPECT_EQ(log.Texts(), QStringList(3, "RoutingDispName Unexpected Type")) << type;
    }
}

TEST(RoutingDispName, SourceTypesOfferedAsInputs)
{
    const auto& list = SourceRoutingTypeList();
    // Compared as integers and in order, so a reordered list fails too. Type 19 is the signal
    // generator in the table above.
    EXPECT_EQ(std::vector<int>(list.begin(), list.end()), (std::vector<int>{0, 1, 2, 3, 4, 19}));
}
