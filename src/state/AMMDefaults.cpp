// Default automatic-mic-mixer block.
#include "AMMDefaults.h"

#include "NVRackBlocks.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace {

constexpr UWORD kDefaultHPF = 0x6B62;
constexpr UWORD kDefaultLPF = 0xB92E;
constexpr UBYTE kDefaultUnitCount = 2;

} // namespace

void DefaultNVAmm(sNVAMM& amm)
{
    // Zeroes the whole block first, so every field not named below is 0; the assignments must stay
    // after it, or it would wipe them.
    std::memset(&amm, 0, sizeof amm);
    std::fill(std::begin(amm.mInputValues), std::end(amm.mInputValues), kAMMUnassignedValue);
    amm.mValue112 = kDefaultHPF;
    amm.mValue114 = kDefaultLPF;
    amm.mUnitCount = kDefaultUnitCount;
    amm.mFlag = true;
}
