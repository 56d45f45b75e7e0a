// Breakpoint tables, built at compile time from their straight-line segments.
#include "BreakpointTables.h"

#include <array>
#include <cstddef>
#include <initializer_list>

namespace {

// Expands short lists of corner points into full arrays while compiling, then wraps them as the
// cNonLinearLookup objects that other code uses. BuildLaw fills the arrays, a static_assert over
// IsAscending checks them, and Whole pairs an array with its last index. A law is changed by
// editing its corners; a slip that makes a value drop stops the build.
struct sCorner {
    unsigned mIndex;
    unsigned mValue;
};

// Each entry lies on the straight line between its two corners, rounded down; the listed indexes
// are one more. Corners must start at index 0 and end at index N - 1.
template <std::size_t N>
constexpr std::array<UWORD, N> BuildLaw(std::initializer_list<sCorner> corners,
                                        std::initializer_list<unsigned> oneMore = {})
{
    std::array<UWORD, N> table{};
    const sCorner* from = corners.begin();
    for (const sCorner* to = from + 1; to != corners.end(); from = to++) {
        for (unsigned i = from->mIndex; i <= to->mIndex; ++i) {
            const unsigned step = i - from->mIndex;
            const unsigned span = to->mIndex - from->mIndex;
            // The division comes last and rounds down. Between fader corners {2, 8856} and {8,
            // 15104}, index 3 gives 8856 + 6248 * 1 / 6 = 9897, and its place in the oneMore list
            // then makes it 9898. The subtraction is unsigned, so corner values must not fall, and
            // two corners at one index would divide by zero.
            table[i] = static_cast<UWORD>(from->mValue + ((to->mValue - from->mValue) * step) / span);
        }
    }
    for (unsigned i : oneMore)
        ++table[i];
    return table;
}

// Ascending throughout; allowEqualTail lets the last pair be equal.
template <std::size_t N> constexpr bool IsAscending(const std::array<UWORD, N>& table, bool allowEqualTail = false)
{
    for (std::size_t i = 1; i < N; ++i) {
        const bool tail = allowEqualTail && i == N - 1;
        // Strict growth means no value occurs at two indexes, so a value found in the table names
        // a single index.
        if (tail ? table[i] < table[i - 1] : table[i] <= table[i - 1])
            return false;
    }
    return true;
}

constexpr unsigned kZeroDB = 0x8000;
constexpr unsigned DB(double db)
{
    // The offset is added before the cast because converting a negative double to unsigned is
    // undefined: DB(-80) is 32768 - 20480 = 12288. Inputs must stay at or above -128.
    return static_cast<unsigned>(kZeroDB + db * 256);
}

// Index 196 holds 32768, which is 0 dB, and index 255 holds 35328, which is 2560 / 256 = 10 dB
// above it.
constexpr auto kFaderLaw = BuildLaw<256>({{0, 0},
                                          {1, 7424},
                                          {2, 8856},
                                          {8, 15104},
                                          {16, 19968},
                                          {31, 22528},
                                          {124, 30208},
                                          {157, 31488},
                                          {196, 32768},
                                          {231, 34048},
                                          {232, 34167},
                                          {255, 35328}},
                                         {3, 4, 233, 234, 235, 236, 237, 238, 240, 242, 244, 246});

constexpr auto kCompOutGainLaw = BuildLaw<127>({{0, DB(-80)},
                                                {2, DB(-50)},
                                                {3, DB(-40)},
                                                {23, DB(-20)},
                                                {63, DB(0)},
                                                {95, DB(12)},
                                                {122, DB(17.0625)},
                                                {126, DB(18)}});
constexpr auto kCompInGainLaw = BuildLaw<127>({{0, DB(-40)}, {63, DB(0)}, {126, DB(18)}});
constexpr auto kCompA76ReleaseLaw = BuildLaw<127>({{0, 29661}, {126, 38116}});
constexpr auto kCompA76AttackLaw = BuildLaw<127>({{0, 43497}, {126, 50305}});
constexpr auto kCompDynaReleaseLaw = BuildLaw<127>({{0, 22038}, {126, 36618}});
constexpr auto kCompDynaThresholdLaw = BuildLaw<121>({{0, DB(-36)}, {85, DB(0)}, {120, DB(18)}});
// Its last two entries are equal: the top of the range is reached one step early.
constexpr auto kCompOutGainLaw2 = BuildLaw<101>({{0, DB(-76)}, {20, DB(0)}, {98, 40268}, {99, DB(30)}, {100, DB(30)}});
constexpr auto kCompInGainLaw2 = BuildLaw<101>({{0, DB(-66)}, {60, DB(0)}, {100, DB(15.5)}});

static_assert(IsAscending(kFaderLaw) && IsAscending(kCompOutGainLaw) && IsAscending(kCompInGainLaw) &&
              IsAscending(kCompA76ReleaseLaw) && IsAscending(kCompA76AttackLaw) && IsAscending(kCompDynaReleaseLaw) &&
              IsAscending(kCompDynaThresholdLaw) && IsAscending(kCompOutGainLaw2, true) &&
              IsAscending(kCompInGainLaw2));

template <std::size_t N> constexpr cNonLinearLookup Whole(const std::array<UWORD, N>& table)
{
    // The second argument is the last index, not the count: 256 entries give 255, the largest a
    // UBYTE holds, so N must not exceed 256.
    return cNonLinearLookup(table.data(), static_cast<UBYTE>(N - 1));
}

} // namespace

constinit const cNonLinearLookup gFaderLaw = Whole(kFaderLaw);
// Uses the same array as gFaderLaw but ends at the entry holding 0x8000, which the corners put at
// index 196.
constinit const cNonLinearLookup gFaderLawTo0dB(kFaderLaw.data(), Whole(kFaderLaw).GetIndex(kZeroDB));

constinit const cNonLinearLookup gCompOutGainLaw = Whole(kCompOutGainLaw);
constinit const cNonLinearLookup gCompInGainLaw = Whole(kCompInGainLaw);
constinit const cNonLinearLookup gCompA76ReleaseLaw = Whole(kCompA76ReleaseLaw);
constinit const cNonLinearLookup gCompA76AttackLaw = Whole(kCompA76AttackLaw);
constinit const cNonLinearLookup gCompDynaReleaseLaw = Whole(kCompDynaReleaseLaw);
constinit const cNonLinearLookup gCompDynaThresholdLaw = Whole(kCompDynaThresholdLaw);
constinit const cNonLinearLookup gCompOutGainLaw2 = Whole(kCompOutGainLaw2);
constinit const cNonLinearLookup gCompInGainLaw2 = Whole(kCompInGainLaw2);
