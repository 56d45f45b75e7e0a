// Earlier FX units: program renumbering, which parameters each program keeps and where, the
// de-esser value conversion, and programs without a current counterpart.
#include "KXV1FXConversion.h"

#include "KXV1Fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

using namespace V1Fixtures;

namespace {

// Differs from zero and from the 0x1000 + i values of the source unit, so a parameter shows
// whether it was kept, cleared or moved.
constexpr UWORD kPrior = 0xAAAA;
constexpr UWORD kPriorUnitWord = 0x5151;

// A target unit with known old contents. The memset covers the whole struct, padding included,
// which the memcmp of two such units below relies on.
sNVFXPreset PriorUnit()
{
    sNVFXPreset unit;
    std::memset(&unit, 0x77, sizeof unit);
    for (auto& value : unit.mParams)
        value = kPrior;
    unit.mUnitWord = kPriorUnitWord;
    return unit;
}

// "0-5,11": the earlier indices a program keeps at the same current index.
std::map<unsigned, unsigned> Same(const std::string& ranges)
{
    std::map<unsigned, unsigned> moves;
    std::stringstream in(ranges);
    std::string part;
    // Both ends of a range count, and a part without a dash is a range of one: "0-5,11" gives the
    // seven indices 0 to 5 and 11.
    while (std::getline(in, part, ',')) {
        const auto dash = part.find('-');
        const unsigned first = std::stoul(part.substr(0, dash));
        const unsigned last = dash == std::string::npos ? first : std::stoul(part.substr(dash + 1));
        for (unsigned i = first; i <= last; ++i)
            moves[i] = i;
    }
    return moves;
}

// Earlier parameter i holds 0x1000 + i, so every value tells where it came from.
sV1Unit Numbered(UBYTE type)
{
    // After the parameters come the two trailing words, 0x1234 at byte 150 and 0x5678 at byte 152.
    sV1Unit unit{0x42, type, "Numbered", {}, 0x1234, 0x5678};
    for (unsigned i = 0; i < NVImageV1::kNumFXParams; ++i)
        unit.mParams.push_back({i, static_cast<UWORD>(0x1000 + i)});
    return unit;
}

} // namespace

TEST(KXV1FXConversionTest, EveryProgramWithACounterpartIsRenumberedAndKeepsItsMappedParameters)
{
    struct Case {
        UBYTE earlier;
        UBYTE current;
        std::map<unsigned, unsigned> moves; // earlier index -> current index
        std::map<unsigned, UWORD> converted = {};
    };
    // Inserting into a map leaves existing keys alone, so the additions must use indices the
    // ranges leave out. Program 2 omits 14 and 15 from its ranges and adds them back swapped.
    auto with = [](std::map<unsigned, unsigned> moves, std::map<unsigned, unsigned> more) {
        moves.insert(more.begin(), more.end());
        return moves;
    };
    // Programs 0 and 1 move nothing, so their current parameters must all be zero afterwards. The
    // current numbers close gaps in the earlier ones, as with 7 becoming 6 and 28 becoming 17.
    const Case cases[] = {
        {0, 0, {}},
        {1, 1, {}},
        {2, 2, with(Same("0-13,16-23"), {{14, 15}, {15, 14}})},
        {3, 3, Same("0-23")},
        {4, 4, Same("0-23")},
        {5, 5, Same("0-23")},
        {7, 6, Same("0-5,11,12")},
        {8, 7, Same("0-5,8,9,11")},
        {9, 8, Same("2-8")},
        {12, 9, Same("2-5,8,9,11")},
        {13, 10, Same("0-4")},
        {14, 11, Same("0-8")},
        {16, 12, Same("0-2,7-9,12-19")},
        // Earlier 0x1007 is offset binary: (0x1007 - 0x8000) / 16 = -1791 = 0xF901.
        {21, 13, with(Same("0-6"), {{7, 9}}), {{9, 0xF901}}},
        {28, 17, Same("0-34")},
        {29, 18, Same("0-35")},
        {30, 19, Same("0-35")},
        {34, 21, Same("0-17")},
        {35, 22, Same("0-14")},
        {36, 23, Same("0-7")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.earlier));
        const auto earlier = UnitBytes(Numbered(c.earlier));
        sNVFXPreset unit = PriorUnit();
        DeserialiseV1FXUnit(earlier.data(), unit);

        EXPECT_EQ(unit.mHead[0], 0x42);
        EXPECT_EQ(unit.mHead[1], 0);
        EXPECT_EQ(unit.mProgType, c.current);
        std::map<unsigned, UWORD> expected;
        for (auto [from, to] : c.moves)
            expected[to] = static_cast<UWORD>(0x1000 + from);
        // Runs after the moves because it replaces one of them: for program 21 the move puts
        // 0x1007 at index 9 and this step turns the expectation into 0xF901.
        for (auto [index, value] : c.converted)
            expected[index] = value;
        // A current parameter without a source must be zero, not the 0xAAAA it held before.
        for (unsigned i = 0; i < NVImage::kNumFXParams; ++i) {
            const auto it = expected.find(i);
            EXPECT_EQ(unit.mParams[i], it == expected.end() ? 0 : it->second) << "current parameter " << i;
        }
        // The trailing words are stored with 14 first: byte 150 feeds parameter 14 and byte 152
        // feeds parameter 13.
        EXPECT_EQ(unit.mGainRangeParam14, 0x1234);
        EXPECT_EQ(unit.mGainRangeParam13, 0x5678);
        // The unit word is not taken from the earlier unit, so the target keeps its own.
        EXPECT_EQ(unit.mUnitWord, kPriorUnitWord);
    }
}

TEST(KXV1FXConversionTest, DeEsserParameterBecomesASignedSixteenthOfItsOffsetBinaryValue)
{
    // The value minus 0x8000 is divided by 16: 0x7FF0 gives -16 / 16 = -1, stored as 0xFFFF.
    // 0x7FF1 gives -15 / 16, which division cuts to 0 where an arithmetic shift would give -1.
    const std::pair<UWORD, UWORD> cases[] = {
        {0x8000, 0x0000}, {0x8010, 0x0001}, {0x7FF0, 0xFFFF}, {0x0000, 0xF800},
        {0xFFFF, 0x07FF}, {0x8100, 0x0010}, {0x800F, 0x0000}, {0x7FF1, 0x0000}, // rounded toward zero both ways
    };
    for (auto [earlierValue, current] : cases) {
        // Parameter 6 is set as well to show that it passes through unconverted, while 7 moves to
        // index 9 and leaves zero behind.
        const auto earlier = UnitBytes({0, 21, "De-ess", {{7, earlierValue}, {6, 0x0606}}});
        sNVFXPreset unit = PriorUnit();
        DeserialiseV1FXUnit(earlier.data(), unit);
        EXPECT_EQ(unit.mProgType, 13);
        EXPECT_EQ(unit.mParams[9], current) << std::hex << earlierValue;
        EXPECT_EQ(unit.mParams[6], 0x0606);
        EXPECT_EQ(unit.mParams[7], 0);
        EXPECT_EQ(unit.mParams[8], 0);
    }
}

TEST(KXV1FXConversionTest, ProgramWithoutCounterpartKeepsItsNumberAndThePreviousValues)
{
    for (UBYTE type : {6, 10, 11, 15, 17, 20, 22, 27, 31, 33, 37, 255}) {
        SCOPED_TRACE(int(type));
        const auto earlier = UnitBytes(Numbered(type));

        sNVFXPreset converted = PriorUnit();
        // The conversion alone leaves the program number and name as they were. The import below
        // also writes the earlier number, the name and the trailing words, but not the parameters.
        ConvertFXPresetFromV1(converted, earlier.data());
        sNVFXPreset expected = PriorUnit();
        expected.mHead[0] = 0x42;
        expected.mHead[1] = 0;
        EXPECT_EQ(std::memcmp(&converted, &expected, sizeof expected), 0) << "only bytes 0 and 1 change";

        sNVFXPreset unit = PriorUnit();
        DeserialiseV1FXUnit(earlier.data(), unit);
        EXPECT_EQ(unit.mProgType, type);
        EXPECT_STREQ(reinterpret_cast<const char*>(unit.mName), "Numbered");
        for (unsigned i = 0; i < NVImage::kNumFXParams; ++i)
            ASSERT_EQ(unit.mParams[i], kPrior) << i;
        EXPECT_EQ(unit.mGainRangeParam14, 0x1234);
        EXPECT_EQ(unit.mUnitWord, kPriorUnitWord);
    }
}

TEST(KXV1FXConversionTest, NameIsCutAtItsEndByTheConversionAndCopiedRawByTheImport)
{
    // The explicit length of 19 keeps the zero after "Hall" and the text behind it in the string;
    // without it the literal would end at that zero.
    sV1Unit source{1, 3, std::string("Hall\0tail-of-name!!", 19), {}};
    const auto earlier = UnitBytes(source);

    sNVFXPreset converted = PriorUnit();
    ConvertFXPresetFromV1(converted, earlier.data());
    // The 15 bytes not listed are zero, so the conversion must clear the rest of the name and not
    // just end it.
    const UBYTE cut[19] = {'H', 'a', 'l', 'l'};
    EXPECT_EQ(std::memcmp(converted.mName, cut, sizeof cut), 0);

    sNVFXPreset unit = PriorUnit();
    DeserialiseV1FXUnit(earlier.data(), unit);
    EXPECT_EQ(std::memcmp(unit.mName, source.mName.data(), 19), 0); // unit byte 21 holds the name's 19th byte
}
