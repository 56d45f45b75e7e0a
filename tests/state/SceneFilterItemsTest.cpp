// Scene-filter items: each item's exact record bits, the item mask of a record, and the two mask forms.
#include "SceneFilterItems.h"

#include <gtest/gtest.h>

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

// Channel families by channel number.
enum eFamily : unsigned {
    // Each family is one bit, so a table row can name several at once, such as FXR | FXS, and
    // ExpectedFilter tests a channel with a single AND.
    IN = 1u << 0,   // inputs 0-55
    DUVR = 1u << 1, // DUV returns 56-63
    FXR = 1u << 2,  // FX returns 64-71
    GRP = 1u << 3,  // groups 72-87
    AUX = 1u << 4,  // auxes 88-103
    MAIN = 1u << 5, // main LR 104-105
    PAFL = 1u << 6, // 106
    FXS = 1u << 7,  // FX sends 107-110
    DUVS = 1u << 8, // DUV sends 111-114
    MTX = 1u << 9,  // matrices 115-121
    ALL = (1u << 10) - 1,
};

unsigned FamilyOf(unsigned channel)
{
    // The first range whose last channel is not below the given one wins, so the entries must stay
    // in ascending order. Channel 100 passes 55, 63, 71 and 87 and stops at 103, which is AUX.
    // Channels above 121 return 0 and match no family mask.
    const struct {
        unsigned mLast;
        eFamily mFamily;
    } ranges[] = {{55, IN},    {63, DUVR},  {71, FXR},  {87, GRP},   {103, AUX},
                  {105, MAIN}, {106, PAFL}, {110, FXS}, {114, DUVS}, {121, MTX}};
    for (const auto& range : ranges)
        if (channel <= range.mLast)
            return range.mFamily;
    return 0;
}

// The shift is done on a 64-bit value because items use bits up to 54, which a plain int shift
// could not reach.
std::uint64_t Bits(std::initializer_list<unsigned> bits)
{
    std::uint64_t word = 0;
    for (unsigned bit : bits)
        word |= std::uint64_t{1} << bit;
    return word;
}

// A channel word of the packed record, copied out: gtest takes its arguments by reference, and a
// reference to a word on a 4-byte boundary is misaligned.
std::uint64_t ChannelWord(const sNVRecallFilter& filter, unsigned channel)
{
    std::uint64_t word;
    // The offset counts from the start of the record, so this holds only while the channel words
    // come first. With 122 channels of 8 bytes they end at byte 976, where the output-socket word
    // begins.
    std::memcpy(&word, reinterpret_cast<const UBYTE*>(&filter) + channel * sizeof word, sizeof word);
    return word;
}

// Both ends are included: Range(15, 18) gives bits 15, 16, 17 and 18, or 0x78000.
std::uint64_t Range(unsigned first, unsigned last)
{
    std::uint64_t word = 0;
    for (unsigned bit = first; bit <= last; ++bit)
        word |= std::uint64_t{1} << bit;
    return word;
}

// EQ and dynamics each own two separate runs that interleave. Together with the insert bits 6 to 9
// and kOther they fill 6 to 34 without a gap, which is why the FX and DUV return items can be
// written as Range(6, 34).
const std::uint64_t kEQ = Range(15, 18) | Range(24, 27);
const std::uint64_t kDyn = Range(19, 23) | Range(28, 32);
const std::uint64_t kOther = Range(10, 14) | Bits({33, 34});
// Compared with the input fader item 7, the mix families also own bit 52. For inputs that bit
// belongs to no item.
const std::uint64_t kMixFader = Bits({35, 40, 42, 52});

// The bits apply to every channel whose family is in the mask; an item with different bits per
// family, such as 14, lists several parts.
struct sChannelPart {
    unsigned mFamilies;
    std::uint64_t mBits;
};

// One row of the item table: the record bits the item stands for.
struct sItemRow {
    unsigned mItem;
    std::vector<sChannelPart> mChannels = {};
    UBYTE mFlagBits = 0;           // global flag byte (1392)
    std::uint32_t mSocketWord = 0; // output-socket word (976)
    UBYTE mFXBits = 0;             // FX-unit fields 0-7
    UBYTE mDUVBits = 0;            // FX-unit fields 8-11
    UBYTE mDCABits = 0;
    UBYTE mMuteGroupBits = 0;
    UBYTE mSoftKeyBits = 0;
    UBYTE mRotaryBits = 0;
    UBYTE mFootswitchBits = 0;
    UBYTE mPatchBits = 0;
};

// The item table as the user-facing items describe it, item by item.
std::vector<sItemRow> ItemTable()
{
    // Items 0 to 25 and 66 to 86 are spelled out here, 47 rows in all; the loop at the end adds
    // the 40 mix items 26 to 65.
    std::vector<sItemRow> rows = {
        {.mItem = 0, .mChannels = {{IN, Bits({2, 36})}}, .mPatchBits = 0x3F},
        {.mItem = 1, .mChannels = {{IN, Bits({3})}}},
        {.mItem = 2, .mChannels = {{IN, Range(6, 9)}}},
        {.mItem = 3, .mChannels = {{IN, kEQ}}},
        {.mItem = 4, .mChannels = {{IN, kDyn}}},
        {.mItem = 5, .mChannels = {{IN, kOther}}},
        {.mItem = 6, .mChannels = {{IN, Bits({0, 1})}}},
        {.mItem = 7, .mChannels = {{IN, Bits({35, 40, 42})}}},
        {.mItem = 8, .mChannels = {{IN, Bits({41})}}},
        {.mItem = 9, .mChannels = {{IN, Bits({39})}}},
        {.mItem = 10, .mFlagBits = 0x04},
        {.mItem = 11, .mChannels = {{FXS, Bits({36})}}, .mFXBits = 0x08},
        {.mItem = 12, .mChannels = {{FXR, Range(6, 34)}}, .mFXBits = 0x07},
        {.mItem = 13, .mChannels = {{FXR | FXS, Bits({0, 1})}}},
        {.mItem = 14, .mChannels = {{FXS, Bits({35})}, {FXR | FXS, Bits({40, 42})}}},
        {.mItem = 15, .mChannels = {{FXR | FXS, Bits({41})}}},
        {.mItem = 16, .mChannels = {{FXR | FXS, Bits({39})}}},
        {.mItem = 17, .mChannels = {{FXS, Range(47, 51)}}},
        {.mItem = 18, .mChannels = {{DUVS, Bits({36})}}, .mDUVBits = 0x08},
        {.mItem = 19, .mChannels = {{DUVR, Range(6, 34)}}, .mDUVBits = 0x07},
        {.mItem = 20, .mChannels = {{DUVR | DUVS, Bits({0, 1})}}},
        {.mItem = 21, .mChannels = {{DUVS, Bits({35})}, {DUVR | DUVS, Bits({40, 42})}}},
        {.mItem = 22, .mChannels = {{DUVR | DUVS, Bits({41})}}},
        {.mItem = 23, .mChannels = {{DUVR | DUVS, Bits({39})}}},
        {.mItem = 24, .mChannels = {{DUVS, Range(47, 51)}}},
        {.mItem = 25, .mFlagBits = 0x02},
        {.mItem = 66, .mDCABits = 0x18},
        {.mItem = 67, .mDCABits = 0x04},
        {.mItem = 68, .mDCABits = 0x02},
        {.mItem = 69, .mChannels = {{IN, Bits({4})}}, .mDCABits = 0x01},
        {.mItem = 70, .mMuteGroupBits = 0x0C},
        {.mItem = 71, .mMuteGroupBits = 0x02},
        {.mItem = 72, .mChannels = {{IN, Bits({5})}}, .mMuteGroupBits = 0x01},
        {.mItem = 73, .mFlagBits = 0x10},
        {.mItem = 74, .mSocketWord = 1u << 14},
        {.mItem = 75, .mSocketWord = 1u << 16},
        {.mItem = 76, .mSocketWord = 1u << 15},
        {.mItem = 77, .mSocketWord = 1u << 17},
        {.mItem = 78, .mSocketWord = 1u << 18},
        {.mItem = 79, .mSoftKeyBits = 0x01},
        {.mItem = 80, .mFlagBits = 0x01},
        {.mItem = 81, .mRotaryBits = 0x07},
        {.mItem = 82, .mChannels = {{ALL, Bits({53})}}, .mFlagBits = 0x08},
        {.mItem = 83, .mFootswitchBits = 0x01},
        {.mItem = 84, .mFlagBits = 0x80},
        {.mItem = 85, .mChannels = {{IN, Bits({54})}}, .mFlagBits = 0x20},
        {.mItem = 86, .mChannels = {{GRP | AUX | MTX, Bits({54})}}, .mFlagBits = 0x40},
    };
    // The four mix families share one shape: patch, preamp, insert, EQ, dynamics, other, names,
    // faders, pan, mutes, sends (a dash where the family has no such item).
    const struct {
        unsigned mFamily;
        int mItems[11];
    } mixes[] = {
        {GRP, {26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36}},
        {AUX, {37, 38, 39, 40, 41, 42, 43, 44, -1, 45, 46}},
        {MAIN, {47, 48, 49, 50, 51, 52, 53, 54, -1, 55, -1}},
        {MTX, {56, 57, 58, 59, 60, 61, 62, 63, -1, 64, 65}},
    };
    // This array runs parallel to mItems, so both must keep the same order. Item 50 is entry 3 of
    // MAIN and therefore gets kEQ on channels 104 and 105. Entries of -1 add no row: pan for AUX
    // and MTX, pan and sends for MAIN.
    const std::uint64_t shapes[11] = {Bits({2, 36}), Bits({3}), Range(6, 9), kEQ,        kDyn,         kOther,
                                      Bits({0, 1}),  kMixFader, Bits({41}),  Bits({39}), Range(47, 51)};
    for (const auto& mix : mixes)
        for (unsigned i = 0; i < 11; ++i)
            if (mix.mItems[i] >= 0)
                rows.push_back({.mItem = unsigned(mix.mItems[i]), .mChannels = {{mix.mFamily, shapes[i]}}});
    return rows;
}

// Filling through memset covers any padding as well, so whole records can be compared with memcmp.
std::unique_ptr<sNVRecallFilter> Filled(UBYTE byte)
{
    auto filter = std::make_unique<sNVRecallFilter>();
    std::memset(filter.get(), byte, sizeof *filter);
    return filter;
}

// The record with exactly the row's bits set.
std::unique_ptr<sNVRecallFilter> ExpectedFilter(const sItemRow& row)
{
    // The expected record is built from the table alone, without calling SetFilterItems, so the
    // two can disagree.
    auto filter = Filled(0);
    for (const sChannelPart& part : row.mChannels)
        for (unsigned c = 0; c < NVImage::kNumChannels; ++c)
            if (FamilyOf(c) & part.mFamilies)
                filter->mChannelWords[c] |= part.mBits;
    filter->mGlobalFlagBytes[0] |= row.mFlagBits;
    filter->mGlobalWord |= row.mSocketWord;
    // FX and DUV units share one array: units 0 to 7 take the FX bits, 8 to 11 the DUV bits, and
    // 12 to 15 belong to no item.
    for (unsigned u = 0; u < 16; ++u)
        filter->mFXUnitFields[u] |= u < 8 ? row.mFXBits : u < 12 ? row.mDUVBits : 0;
    for (unsigned i = 0; i < 32; ++i) {
        filter->mDCAFields[i] |= row.mDCABits;
        filter->mMuteGroupFields[i] |= row.mMuteGroupBits;
        filter->mSoftKeyFlags[i] |= row.mSoftKeyBits;
        filter->mSoftRotaryFields[i] |= row.mRotaryBits;
    }
    for (unsigned i = 0; i < 16; ++i)
        filter->mFootswitchFields[i] |= row.mFootswitchBits;
    filter->mInputPatchField |= row.mPatchBits;
    return filter;
}

void ExpectSameFilter(const sNVRecallFilter& actual, const sNVRecallFilter& expected)
{
    // Comparing word by word first lets a failure name its channel. The memcmp after it spans the
    // whole record, channel words included, so its message points elsewhere only when no channel
    // has failed.
    for (unsigned c = 0; c < NVImage::kNumChannels; ++c)
        EXPECT_EQ(ChannelWord(actual, c), ChannelWord(expected, c)) << "channel " << c;
    EXPECT_EQ(0, std::memcmp(&actual, &expected, sizeof actual)) << "outside the channel words";
}

bool SameMask(const sFilterItemMask& a, const sFilterItemMask& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(SceneFilterItemsTest, EveryItemSetsAndClearsExactlyItsRecordBits)
{
    const std::vector<sItemRow> rows = ItemTable();
    // The count has to be right before the loop, because the union built there is later compared
    // with item 87 and a lacking row would make it too small.
    ASSERT_EQ(rows.size(), 87u);
    auto everything = Filled(0);
    for (const sItemRow& row : rows) {
        SCOPED_TRACE(testing::Message() << "item " << row.mItem);
        const auto expected = ExpectedFilter(row);

        // From an empty record, setting the item must give exactly the row's bits and nothing
        // beside them.
        auto set = Filled(0);
        SetFilterItems(*set, FilterItemMask(row.mItem));
        ExpectSameFilter(*set, *expected);

        // Packing the record just made must lead back to the one item, which also shows that no
        // other item answers to its bits.
        sFilterItemMask packed;
        PackChannelFilter(*set, packed);
        EXPECT_TRUE(SameMask(packed, FilterItemMask(row.mItem)));
        // Item 87 answers 1 as soon as any single item is set, so it is expected beside the item
        // under test.
        for (unsigned other = 0; other < kNumFilterItems; ++other)
            EXPECT_EQ(IsFilterItemSet(*set, other), other == row.mItem || other == kAllFilterItems ? 1 : 0)
                << "other " << other;

        // The opposite direction starts from all ones, where clearing must leave the exact
        // complement of the row's bits.
        auto cleared = Filled(0xFF);
        ClearFilterItems(*cleared, FilterItemMask(row.mItem));
        auto* bytes = reinterpret_cast<UBYTE*>(cleared.get());
        const auto* own = reinterpret_cast<const UBYTE*>(expected.get());
        // The cast is needed because ~ works on a promoted int: for 0x0F it yields 0xFFFFFFF0,
        // which would never equal the byte 0xF0.
        for (std::size_t i = 0; i < sizeof *cleared; ++i)
            ASSERT_EQ(bytes[i], UBYTE(~own[i])) << "byte " << i;

        // Each row's bits are merged into the union only after checking that none is there
        // already, so no record bit may belong to two items. If it did, clearing one item would
        // damage the other.
        auto* all = reinterpret_cast<UBYTE*>(everything.get());
        for (std::size_t i = 0; i < sizeof *everything; ++i) {
            ASSERT_EQ(all[i] & own[i], 0) << "byte " << i << " owned twice";
            all[i] |= own[i];
        }
    }

    // Item 87 is the union of all the others.
    auto set = Filled(0);
    SetFilterItems(*set, FilterItemMask(kAllFilterItems));
    ExpectSameFilter(*set, *everything);
}

TEST(SceneFilterItemsTest, ClearingEverythingLeavesTheBitsNoItemOwns)
{
    auto filter = Filled(0xFF);
    ClearFilterItems(*filter, FilterItemMask(kAllFilterItems));
    // These bits are left over in the input, FX send and main channels checked below; each line
    // adds what its own family leaves unowned. Inputs, for example, also keep 47 to 52, since they
    // have neither the sends item nor fader bit 52.
    const std::uint64_t common = Bits({37, 38}) | Range(43, 46) | Range(55, 63);
    EXPECT_EQ(ChannelWord(*filter, 0), common | Range(47, 52));
    // Channel 106 is touched by item 82 alone, so it loses just bit 53.
    EXPECT_EQ(ChannelWord(*filter, 106), ~Bits({53}));
    EXPECT_EQ(ChannelWord(*filter, 107), common | Range(2, 34) | Bits({52, 54}));
    EXPECT_EQ(ChannelWord(*filter, 104), common | Bits({4, 5, 41, 54}) | Range(47, 51));
    // 0x7C000 is bits 14 to 18, the five output-socket items 74 to 78.
    EXPECT_EQ(filter->mGlobalWord, ~0x7C000u);
    // Eight items own one bit each of this byte, so nothing remains, while the next byte has no
    // owner and stays full.
    EXPECT_EQ(filter->mGlobalFlagBytes[0], 0);
    EXPECT_EQ(filter->mGlobalFlagBytes[1], 0xFF);
    EXPECT_EQ(filter->mFXUnitFields[12], 0xFFFFFFFFu);
    // The DCA items own 0x18, 0x04, 0x02 and 0x01, together the low five bits; the input patch
    // item owns the low six bits of its field and so leaves 0xC0.
    EXPECT_EQ(filter->mDCAFields[0], 0xFFFFFFE0u);
    EXPECT_EQ(filter->mInputPatchField, 0xC0);
}

TEST(SceneFilterItemsTest, PacksZeroAndFullRecords)
{
    sFilterItemMask mask;
    PackChannelFilter(*Filled(0), mask);
    EXPECT_TRUE(SameMask(mask, sFilterItemMask{}));
    PackChannelFilter(*Filled(0xFF), mask);
    // The used bits per word are 26, 21, 19 and 21, which add up to the 87 real items. A full
    // record must leave the unused upper bits at zero.
    EXPECT_TRUE(SameMask(mask, sFilterItemMask{{0x3FFFFFF, 0x1FFFFF, 0x7FFFF, 0x1FFFFF}}));

    // A set of a mask with stray bits packs back to the mask's used bits.
    const sFilterItemMask stray{{0xFFFFFFFF, 0xF0F0F0F0, 0x12345678, 0xFFFFFFFF}};
    auto filter = Filled(0);
    SetFilterItems(*filter, stray);
    PackChannelFilter(*filter, mask);
    // The two middle words come back as 0x10F0F0 and 0x45678, cut to 21 and 19 bits.
    EXPECT_TRUE(SameMask(mask, sFilterItemMask{{0x3FFFFFF, 0xF0F0F0F0 & 0x1FFFFF, 0x12345678 & 0x7FFFF, 0x1FFFFF}}));
}

TEST(SceneFilterItemsTest, ItemKLandsOnBitKOfTheBitArrayAndBack)
{
    for (unsigned item = 0; item < kAllFilterItems; ++item) {
        const sFilterItemMask mask = FilterItemMask(item);
        SceneFilterBFF items;
        // Starting from a non-zero pattern shows that PackFilterMask writes the whole array: any
        // bit it skipped could keep its old value and fail the check of all 256 bits.
        std::memset(&items, 0xA5, sizeof items);
        PackFilterMask(FilterMaskLow(mask), FilterMaskHigh(mask), items);
        for (unsigned bit = 0; bit < 256; ++bit)
            ASSERT_EQ(GetFilterBit(items, bit), bit == item ? 1 : 0) << "item " << item << " bit " << bit;
        // The way back must rebuild the same mask from the two 64-bit halves.
        std::uint64_t low = 0, high = 0;
        UnpackFilterMask(items, low, high);
        EXPECT_TRUE(SameMask(FilterMaskFromHalves(low, high), mask)) << "item " << item;
    }

    // The last three items are not in item order inside the mask's fourth word. Bit 18 there is
    // item 85, bit 19 is item 86 and bit 20 is item 84, while the bit array has them in order at
    // bits 20 to 22 of its third word, since 64 + 20 is 84.
    struct {
        unsigned mW3Bit;
        unsigned mT2Bit;
    } const lastItems[] = {{20, 20}, {18, 21}, {19, 22}};
    for (const auto& c : lastItems) {
        SceneFilterBFF items;
        // The fourth mask word is the upper part of the high half, hence the shift by 32 plus the
        // bit.
        PackFilterMask(0, std::uint64_t{1} << (32 + c.mW3Bit), items);
        EXPECT_EQ(items.mWords[2], 1u << c.mT2Bit) << "w3 bit " << c.mW3Bit;
    }

    // Beyond item 86 the bit array carries nothing back.
    SceneFilterBFF extra{};
    for (unsigned bit = 87; bit < 256; ++bit)
        SetFilterBit(extra, bit, true);
    // Bit 256 is one past the end of the array; setting it must have no effect that a read can
    // see, and reading it gives 0.
    SetFilterBit(extra, 256, true);
    // Both halves start at 1 so that the zeros below prove they were written.
    std::uint64_t low = 1, high = 1;
    UnpackFilterMask(extra, low, high);
    EXPECT_EQ(low, 0u);
    EXPECT_EQ(high, 0u);
    EXPECT_EQ(GetFilterBit(extra, 256), 0);
    // Bit 100 was set by the loop above, so reading 0 now shows that passing false clears a bit.
    SetFilterBit(extra, 100, false);
    EXPECT_EQ(GetFilterBit(extra, 100), 0);
}

TEST(SceneFilterItemsTest, ItemQueriesBeyondTheTableAnswerZero)
{
    const auto full = Filled(0xFF);
    const auto empty = Filled(0);
    // Number 88 is the first one past item 87; even with every record bit set, such numbers count
    // as not set.
    for (unsigned item : {88u, 255u, 1000u})
        EXPECT_EQ(IsFilterItemSet(*full, item), 0) << item;
    // Item 87 is still a valid query and follows the record: 1 when it is full, 0 when it is
    // empty.
    EXPECT_EQ(IsFilterItemSet(*full, kAllFilterItems), 1);
    EXPECT_EQ(IsFilterItemSet(*empty, kAllFilterItems), 0);
    // An item number past the table yields an empty mask instead of wrapping onto a real item.
    EXPECT_TRUE(SameMask(FilterItemMask(88), sFilterItemMask{}));
}

} // namespace
