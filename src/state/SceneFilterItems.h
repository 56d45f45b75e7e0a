// The 88 scene-filter items: which bits of a recall filter each item stands for, and the conversions
// between a filter record, a four-word item mask and the plain item bit array of the filter screens.
#pragma once

#include "NVRecallFilter.h"

#include <cstdint>

constexpr unsigned kNumFilterItems = 88;
// The last item stands for every other item at once.
constexpr unsigned kAllFilterItems = 87;

// Four 32-bit words w0 to w3 (little-endian where they travel in a message). Items 0-25 are w0 bits
// 0-25, 26-46 w1 bits 0-20, 47-65 w2 bits 0-18, 66-83 w3 bits 0-17, 84 w3 bit 20, 85 w3 bit 18 and
// 86 w3 bit 19; no other bit is produced or read.
struct sFilterItemMask {
    std::uint32_t mWords[4];
};
constexpr sFilterItemMask kUsedFilterItemBits{{0x3FFFFFF, 0x1FFFFF, 0x7FFFF, 0x1FFFFF}};

// The items as a plain bit array: item k is bit k mod 32 of word k div 32.
struct SceneFilterBFF {
    std::uint32_t mWords[8];
};

// The mask of one item (item 87: all 128 bits); an item above 87 gives an empty mask.
sFilterItemMask FilterItemMask(unsigned item);
// Adds one item (0 to 86) to a mask.
void AddFilterItem(sFilterItemMask& mask, unsigned item);

// The items of which at least one record bit is set.
void PackChannelFilter(const sNVRecallFilter& filter, sFilterItemMask& mask);
// Sets, respectively clears, every record bit of each item whose mask bit is set; nothing else changes.
void SetFilterItems(sNVRecallFilter& filter, const sFilterItemMask& mask);
void ClearFilterItems(sNVRecallFilter& filter, const sFilterItemMask& mask);
// 1 when a record bit of the item is set (item 87: of any item); 0 otherwise and for an item above 87.
int IsFilterItemSet(const sNVRecallFilter& filter, unsigned item);

// Between the mask as two 64-bit values (w0 with w1 above it, w2 with w3 above it) and the bit array.
void PackFilterMask(std::uint64_t low, std::uint64_t high, SceneFilterBFF& items);
void UnpackFilterMask(const SceneFilterBFF& items, std::uint64_t& low, std::uint64_t& high);
std::uint64_t FilterMaskLow(const sFilterItemMask& mask);
std::uint64_t FilterMaskHigh(const sFilterItemMask& mask);
sFilterItemMask FilterMaskFromHalves(std::uint64_t low, std::uint64_t high);

// Bit access on the bit array; a bit number of 256 or more reads 0 and writes nothing.
void SetFilterBit(SceneFilterBFF& items, unsigned bit, bool flag);
int GetFilterBit(const SceneFilterBFF& items, unsigned bit);
