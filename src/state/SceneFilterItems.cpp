// Scene-filter items: the owning item of every used bit of a recall filter, and the mask conversions.
#include "SceneFilterItems.h"

#include <bit>
#include <cstddef>
#include <span>

namespace {

// Translates between numbered filter items and the bits they own inside a recall filter. Two
// tables hold that ownership: one by channel family for the 64-bit channel words, one by byte
// offset for the remaining fields. Setting, clearing and packing all walk the same tables, so a
// changed row takes effect in every direction. The relation is uneven: setting an item writes all
// its bits on all its channels, while packing reports it when a single one is set. The remaining
// functions only rearrange the item mask into two 64-bit halves or a dense bit array.
static_assert(std::endian::native == std::endian::little, "the filter fields are addressed by their low bytes");

constexpr std::uint64_t Bit(unsigned bit)
{
    return std::uint64_t{1} << bit;
}

// Both ends are included: Bits(6, 9) gives 0x3C0.
constexpr std::uint64_t Bits(unsigned first, unsigned last)
{
    std::uint64_t bits = 0;
    for (unsigned bit = first; bit <= last; ++bit)
        bits |= Bit(bit);
    return bits;
}

// Channel-word bit groups shared by several channel families.
constexpr std::uint64_t kNameColour = Bit(0) | Bit(1);
constexpr std::uint64_t kPatch = Bit(2) | Bit(36);
constexpr std::uint64_t kPreamp = Bit(3);
constexpr std::uint64_t kInsert = Bits(6, 9);
constexpr std::uint64_t kOther = Bits(10, 14) | Bit(33) | Bit(34);
// EQ and dynamics bits alternate in the word, so each group consists of two separate runs.
constexpr std::uint64_t kEQ = Bits(15, 18) | Bits(24, 27);
constexpr std::uint64_t kDynamics = Bits(19, 23) | Bits(28, 32);
// The same bits as kInsert, kOther, kEQ and kDynamics together, because return channels have one
// item for all of them.
constexpr std::uint64_t kReturnParams = Bits(6, 34);
// The three fader groups share bits 40 and 42; inputs and mixes add bit 35, and mixes also bit 52.
constexpr std::uint64_t kInputFader = Bit(35) | Bit(40) | Bit(42);
constexpr std::uint64_t kReturnFader = Bit(40) | Bit(42);
constexpr std::uint64_t kMixFader = Bit(35) | Bit(40) | Bit(42) | Bit(52);
constexpr std::uint64_t kMute = Bit(39);
constexpr std::uint64_t kPan = Bit(41);
constexpr std::uint64_t kSends = Bits(47, 51);
constexpr std::uint64_t kGang = Bit(53);
constexpr std::uint64_t kStereo = Bit(54);

// Listed in every channel family and in the field table, so this item reaches all channel words as
// well as a global flag.
constexpr UBYTE kGangItem = 82;

struct sItemBits {
    UBYTE mItem;
    std::uint64_t mBits;
};

// clang-format off
constexpr sItemBits kInputs[] = {
    {6, kNameColour}, {0, kPatch}, {1, kPreamp}, {69, Bit(4)}, {72, Bit(5)}, {2, kInsert}, {5, kOther}, {3, kEQ},
    {4, kDynamics}, {7, kInputFader}, {9, kMute}, {8, kPan}, {kGangItem, kGang}, {85, kStereo},
};
constexpr sItemBits kDUVReturns[] = {
    {20, kNameColour}, {19, kReturnParams}, {23, kMute}, {21, kReturnFader}, {22, kPan}, {kGangItem, kGang},
};
constexpr sItemBits kFXReturns[] = {
    {13, kNameColour}, {12, kReturnParams}, {16, kMute}, {14, kReturnFader}, {15, kPan}, {kGangItem, kGang},
};
constexpr sItemBits kGroupItems[] = {
    {32, kNameColour}, {26, kPatch}, {27, kPreamp}, {28, kInsert}, {31, kOther}, {29, kEQ}, {30, kDynamics},
    {33, kMixFader}, {35, kMute}, {34, kPan}, {36, kSends}, {kGangItem, kGang}, {86, kStereo},
};
constexpr sItemBits kAuxItems[] = {
    {43, kNameColour}, {37, kPatch}, {38, kPreamp}, {39, kInsert}, {42, kOther}, {40, kEQ}, {41, kDynamics},
    {44, kMixFader}, {45, kMute}, {46, kSends}, {kGangItem, kGang}, {86, kStereo},
};
constexpr sItemBits kMainItems[] = {
    {53, kNameColour}, {47, kPatch}, {48, kPreamp}, {49, kInsert}, {52, kOther}, {50, kEQ}, {51, kDynamics},
    {54, kMixFader}, {55, kMute}, {kGangItem, kGang},
};
// The gang item is the only one with bits on channel 106.
constexpr sItemBits kPAFLItems[] = {
    {kGangItem, kGang},
};
// Items 13 to 16 are shared with the FX returns, so setting item 13 changes channels 64 to 71 as
// well as 107 to 110. Bit 36 has its own item here instead of belonging to the patch group.
constexpr sItemBits kFXSendItems[] = {
    {13, kNameColour}, {14, kInputFader}, {11, Bit(36)}, {16, kMute}, {15, kPan}, {17, kSends}, {kGangItem, kGang},
};
// Shares items 20 to 23 with the DUV returns in the same way.
constexpr sItemBits kDUVSends[] = {
    {20, kNameColour}, {21, kInputFader}, {18, Bit(36)}, {23, kMute}, {22, kPan}, {24, kSends}, {kGangItem, kGang},
};
constexpr sItemBits kMatrixItems[] = {
    {62, kNameColour}, {56, kPatch}, {57, kPreamp}, {58, kInsert}, {61, kOther}, {59, kEQ}, {60, kDynamics},
    {63, kMixFader}, {64, kMute}, {65, kSends}, {kGangItem, kGang}, {86, kStereo},
};
// clang-format on

struct sFamily {
    unsigned mFirst;
    // Inclusive, as the loops over a family run up to and including it.
    unsigned mLast;
    std::span<const sItemBits> mItems;
};

// The ranges follow one another without gap or overlap from 0 to 121. A channel outside them would
// be neither set, cleared nor packed.
constexpr sFamily kFamilies[] = {
    {0, 55, kInputs},      {56, 63, kDUVReturns},    {64, 71, kFXReturns},   {72, 87, kGroupItems},
    {88, 103, kAuxItems},  {104, 105, kMainItems},   {106, 106, kPAFLItems}, {107, 110, kFXSendItems},
    {111, 114, kDUVSends}, {115, 121, kMatrixItems},
};
// Checks only where the last family ends; the joins between families have to be kept by hand.
static_assert(kFamilies[std::size(kFamilies) - 1].mLast == NVImage::kNumChannels - 1);

// Bits of the filter's other fields that an item owns: count fields of stride bytes from offset, the
// item's bits in the low byte of each.
struct sFieldBits {
    UBYTE mItem;
    UWORD mOffset;
    // 4 for 32-bit fields, whose item bits lie in the low byte, and 1 for byte arrays.
    UBYTE mStride;
    UBYTE mCount;
    UBYTE mBits;
};

constexpr UWORD kFXUnits = offsetof(sNVRecallFilter, mFXUnitFields);
// The DUV units are fields 8 to 11 of the FX unit array, starting 32 bytes into it.
constexpr UWORD kDUVUnits = kFXUnits + 8 * sizeof(std::uint32_t);
constexpr UWORD kMuteGroups = offsetof(sNVRecallFilter, mMuteGroupFields);
constexpr UWORD kDCAs = offsetof(sNVRecallFilter, mDCAFields);
constexpr UWORD kSoftKeys = offsetof(sNVRecallFilter, mSoftKeyFlags);
constexpr UWORD kSoftRotaries = offsetof(sNVRecallFilter, mSoftRotaryFields);
constexpr UWORD kFootswitches = offsetof(sNVRecallFilter, mFootswitchFields);
constexpr UWORD kInputPatch = offsetof(sNVRecallFilter, mInputPatchField);
constexpr UWORD kGlobalFlags = offsetof(sNVRecallFilter, mGlobalFlagBytes);
// Bits 14 and 15 of the output-socket word lie in its second byte, bits 16 to 18 in its third.
constexpr UWORD kSocketWord14 = offsetof(sNVRecallFilter, mGlobalWord) + 1;
constexpr UWORD kSocketWord16 = offsetof(sNVRecallFilter, mGlobalWord) + 2;

// clang-format off
constexpr sFieldBits kFieldBits[] = {
    {0, kInputPatch, 1, 1, 0x3F},
    {10, kGlobalFlags, 1, 1, 0x04},
    {11, kFXUnits, 4, 8, 0x08},
    {12, kFXUnits, 4, 8, 0x07},
    {18, kDUVUnits, 4, 4, 0x08},
    {19, kDUVUnits, 4, 4, 0x07},
    {25, kGlobalFlags, 1, 1, 0x02},
    {66, kDCAs, 4, 32, 0x18},
    {67, kDCAs, 4, 32, 0x04},
    {68, kDCAs, 4, 32, 0x02},
    {69, kDCAs, 4, 32, 0x01},
    {70, kMuteGroups, 4, 32, 0x0C},
    {71, kMuteGroups, 4, 32, 0x02},
    {72, kMuteGroups, 4, 32, 0x01},
    {73, kGlobalFlags, 1, 1, 0x10},
    {74, kSocketWord14, 1, 1, 0x40},
    {75, kSocketWord16, 1, 1, 0x01},
    {76, kSocketWord14, 1, 1, 0x80},
    {77, kSocketWord16, 1, 1, 0x02},
    {78, kSocketWord16, 1, 1, 0x04},
    {79, kSoftKeys, 1, 32, 0x01},
    {80, kGlobalFlags, 1, 1, 0x01},
    {81, kSoftRotaries, 1, 32, 0x07},
    {kGangItem, kGlobalFlags, 1, 1, 0x08},
    {83, kFootswitches, 1, 16, 0x01},
    {84, kGlobalFlags, 1, 1, 0x80},
    {85, kGlobalFlags, 1, 1, 0x20},
    {86, kGlobalFlags, 1, 1, 0x40},
};
// clang-format on

// Where item k sits in the four-word mask.
struct sMaskBit {
    UBYTE mWord;
    UBYTE mBit;
};

// Each mask word starts with a new group of items: 0, 26, 47 and 66. Item 30 is therefore word 1,
// bit 4. Items above 86 must not get here, since the last lookup has only three entries.
constexpr sMaskBit MaskBitOf(unsigned item)
{
    if (item < 26)
        return {0, static_cast<UBYTE>(item)};
    if (item < 47)
        return {1, static_cast<UBYTE>(item - 26)};
    if (item < 66)
        return {2, static_cast<UBYTE>(item - 47)};
    if (item < 84)
        return {3, static_cast<UBYTE>(item - 66)};
    // The last three are not in item order: 84 is bit 20, 85 is bit 18 and 86 is bit 19.
    constexpr UBYTE kLastThree[] = {20, 18, 19}; // items 84, 85, 86
    return {3, kLastThree[item - 84]};
}

bool HasItem(const sFilterItemMask& mask, unsigned item)
{
    const sMaskBit at = MaskBitOf(item);
    return (mask.mWords[at.mWord] >> at.mBit) & 1u;
}

// Gives byte access at any offset, so one loop can serve fields of different widths.
UBYTE* FieldByte(sNVRecallFilter& filter, std::size_t offset)
{
    return reinterpret_cast<UBYTE*>(&filter) + offset;
}

const UBYTE* FieldByte(const sNVRecallFilter& filter, std::size_t offset)
{
    return reinterpret_cast<const UBYTE*>(&filter) + offset;
}

// Sets or clears every record bit of the items of the mask.
void ApplyItems(sNVRecallFilter& filter, const sFilterItemMask& mask, bool set)
{
    // The bits of all chosen items are merged per family first, so each channel word is written
    // once. Bits that belong to no chosen item keep their value.
    for (const sFamily& family : kFamilies) {
        std::uint64_t bits = 0;
        for (const sItemBits& entry : family.mItems)
            if (HasItem(mask, entry.mItem))
                bits |= entry.mBits;
        if (bits == 0)
            continue;
        // The channel words sit on 4-byte boundaries of the packed record: read and written by value,
        // never through a reference.
        for (unsigned channel = family.mFirst; channel <= family.mLast; ++channel) {
            const std::uint64_t word = filter.mChannelWords[channel];
            filter.mChannelWords[channel] = set ? (word | bits) : (word & ~bits);
        }
    }
    for (const sFieldBits& field : kFieldBits) {
        if (!HasItem(mask, field.mItem))
            continue;
        // For item 18 this visits four bytes, 32, 36, 40 and 44 bytes into the FX unit fields, and
        // changes only bit 3 of each.
        for (unsigned i = 0; i < field.mCount; ++i) {
            UBYTE* byte = FieldByte(filter, field.mOffset + i * field.mStride);
            *byte = static_cast<UBYTE>(set ? (*byte | field.mBits) : (*byte & ~field.mBits));
        }
    }
}

} // namespace

sFilterItemMask FilterItemMask(unsigned item)
{
    sFilterItemMask mask{};
    // The all-items number fills the mask completely, including positions that no item uses; the
    // table walks never look at those. Any larger number yields an empty mask.
    if (item == kAllFilterItems) {
        for (std::uint32_t& word : mask.mWords)
            word = 0xFFFFFFFFu;
    } else {
        AddFilterItem(mask, item);
    }
    return mask;
}

void AddFilterItem(sFilterItemMask& mask, unsigned item)
{
    // Numbers that name no single item are ignored, which also keeps MaskBitOf within its lookup
    // table.
    if (item >= kAllFilterItems)
        return;
    const sMaskBit at = MaskBitOf(item);
    mask.mWords[at.mWord] |= 1u << at.mBit;
}

void PackChannelFilter(const sNVRecallFilter& filter, sFilterItemMask& mask)
{
    // The old content is discarded, so callers may pass a mask they have not initialised.
    mask = {};
    for (const sFamily& family : kFamilies) {
        std::uint64_t any = 0;
        for (unsigned channel = family.mFirst; channel <= family.mLast; ++channel)
            any |= filter.mChannelWords[channel];
        for (const sItemBits& entry : family.mItems)
            if (any & entry.mBits)
                AddFilterItem(mask, entry.mItem);
    }
    for (const sFieldBits& field : kFieldBits) {
        UBYTE any = 0;
        for (unsigned i = 0; i < field.mCount; ++i)
            any |= *FieldByte(filter, field.mOffset + i * field.mStride);
        // The byte may also hold bits of other items, so only this row's bits decide.
        if (any & field.mBits)
            AddFilterItem(mask, field.mItem);
    }
}

// Items missing from the mask are not cleared; to replace a selection, clear it first as the gang
// upgrade does.
void SetFilterItems(sNVRecallFilter& filter, const sFilterItemMask& mask)
{
    ApplyItems(filter, mask, true);
}

void ClearFilterItems(sNVRecallFilter& filter, const sFilterItemMask& mask)
{
    ApplyItems(filter, mask, false);
}

int IsFilterItemSet(const sNVRecallFilter& filter, unsigned item)
{
    if (item >= kNumFilterItems)
        return 0;
    sFilterItemMask packed;
    // The whole filter is packed on every call, so code that asks about many items does better to
    // pack once and test the mask.
    PackChannelFilter(filter, packed);
    const sFilterItemMask wanted = FilterItemMask(item);
    // Positions that no item uses are masked out and cannot produce a match.
    for (unsigned w = 0; w < 4; ++w)
        if (packed.mWords[w] & wanted.mWords[w] & kUsedFilterItemBits.mWords[w])
            return 1;
    return 0;
}

// Word 0 fills bits 0 to 31 and word 1 bits 32 to 63, so item 26, the first of word 1, is bit 32.
std::uint64_t FilterMaskLow(const sFilterItemMask& mask)
{
    return mask.mWords[0] | std::uint64_t{mask.mWords[1]} << 32;
}

std::uint64_t FilterMaskHigh(const sFilterItemMask& mask)
{
    return mask.mWords[2] | std::uint64_t{mask.mWords[3]} << 32;
}

// Exact inverse of FilterMaskLow and FilterMaskHigh.
sFilterItemMask FilterMaskFromHalves(std::uint64_t low, std::uint64_t high)
{
    return {{static_cast<std::uint32_t>(low), static_cast<std::uint32_t>(low >> 32), static_cast<std::uint32_t>(high),
             static_cast<std::uint32_t>(high >> 32)}};
}

// Closes the gaps between the mask words so that item k becomes bit k of the array.
void PackFilterMask(std::uint64_t low, std::uint64_t high, SceneFilterBFF& items)
{
    const sFilterItemMask m = FilterMaskFromHalves(low, high);
    items = {};
    // Items 0 to 25 stay in place and items 26 to 31 fill the top six bits: item 30 moves from
    // word 1, bit 4 to bit 30.
    items.mWords[0] = (m.mWords[0] & 0x3FFFFFF) | (m.mWords[1] & 0x3F) << 26;
    // Items 32 to 46, then 47 to 63: item 47 lands on bit 15, which is 32 + 15 in the whole array.
    items.mWords[1] = (m.mWords[1] >> 6 & 0x7FFF) | (m.mWords[2] & 0x1FFFF) << 15;
    // Items 64 to 83 come first. The last three are moved one by one to restore item order, so 84,
    // 85 and 86 become bits 20, 21 and 22.
    items.mWords[2] = (m.mWords[2] >> 17 & 0x3) | (m.mWords[3] & 0x3FFFF) << 2 | (m.mWords[3] >> 20 & 1) << 20 |
                      (m.mWords[3] >> 18 & 1) << 21 | (m.mWords[3] >> 19 & 1) << 22;
}

void UnpackFilterMask(const SceneFilterBFF& items, std::uint64_t& low, std::uint64_t& high)
{
    const std::uint32_t* t = items.mWords;
    // Reverses each shift of PackFilterMask, including the swapped order of the last three items.
    // Array bits from 87 up are dropped, and unused mask positions come out as 0.
    const sFilterItemMask m{
        {t[0] & 0x3FFFFFF, (t[0] >> 26 & 0x3F) | (t[1] & 0x7FFF) << 6, (t[1] >> 15 & 0x1FFFF) | (t[2] & 0x3) << 17,
         (t[2] >> 2 & 0x3FFFF) | (t[2] >> 20 & 1) << 20 | (t[2] >> 21 & 1) << 18 | (t[2] >> 22 & 1) << 19}};
    low = FilterMaskLow(m);
    high = FilterMaskHigh(m);
}

// The bit number equals the item number, as the array is dense. Numbers beyond the array change
// nothing.
void SetFilterBit(SceneFilterBFF& items, unsigned bit, bool flag)
{
    if (bit >= 32 * std::size(items.mWords))
        return;
    const std::uint32_t one = 1u << (bit % 32);
    items.mWords[bit / 32] = flag ? (items.mWords[bit / 32] | one) : (items.mWords[bit / 32] & ~one);
}

int GetFilterBit(const SceneFilterBFF& items, unsigned bit)
{
    if (bit >= 32 * std::size(items.mWords))
        return 0;
    return (items.mWords[bit / 32] >> (bit % 32)) & 1u;
}
