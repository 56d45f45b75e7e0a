// Graph scales of the EQ-like blocks and the shared driver binding.
#include "EQBandTables.h"

#include "AudioChannel.h"
#include "ConsoleLog.h"
#include "CreateOrReassignDriver.h"
#include "MeteringDriver.h"

#include <iterator>

namespace EQBand {

namespace {

constexpr sScaleLabel kPEQLabels[] = {{50, "50"},   {100, "100"}, {200, "200"}, {500, "500"},
                                      {1000, "1k"}, {2000, "2k"}, {5000, "5k"}, {10000, "10k"}};
constexpr int kPEQLines[] = {20, 12, 6, 0, -6, -12, -20};

// Used by both kHPFScale and kAMMSideChainScale, so a change here alters two graphs.
constexpr sScaleLabel kFullLabels[] = {{20, "20"},   {50, "50"},   {100, "100"}, {200, "200"},   {500, "500"},
                                       {1000, "1k"}, {2000, "2k"}, {5000, "5k"}, {10000, "10k"}, {20000, "20k"}};
// Shared by kHPFScale and kSideChainScale, whose lower gain edges differ.
constexpr int kFilterLines[] = {12, 6, 0, -6, -12, -20, -40};

constexpr sScaleLabel kDecadeLabels[] = {{100, "100"}, {1000, "1k"}, {10000, "10k"}};

constexpr int kAMMLines[] = {6, 0, -6, -12, -20, -26};

// The table is taken by reference, so its size is known at compile time; a plain pointer would not
// compile.
template <class T> constexpr int Count(const T& table)
{
    return static_cast<int>(std::size(table));
}

} // namespace

// The header's extern declarations give these constants external linkage; without that include
// they would be local to this file.
const sScale kPEQScale{kPEQLabels, Count(kPEQLabels), kPEQLines, Count(kPEQLines), -20, 20, 20.0, 20000.0};
// The frequency edges, 10 Hz to 50 kHz, lie outside the labelled 20 Hz to 20 kHz.
const sScale kHPFScale{kFullLabels, Count(kFullLabels), kFilterLines, Count(kFilterLines), -26, 6, 10.0, 50000.0};
const sScale kSideChainScale{kDecadeLabels, Count(kDecadeLabels), kFilterLines, Count(kFilterLines), -20, 6, 10.0,
                             50000.0};
const sScale kAMMSideChainScale{kFullLabels, Count(kFullLabels), kAMMLines, Count(kAMMLines), -26, 6, 10.0, 50000.0};

bool BindParamDriver(cParamDriver*& member, UBYTE param, eRegistryDest dest, UBYTE index, bool channelSpecific)
{
    return CreateOrReassignDriver(nullptr, &member, param, dest, index, 0, index, channelSpecific, false,
                                  CMNET_OBJ_SCAN_ON_REQUEST);
}

// A stereo channel with the block gets left, right and highest; a mono one gets left, null and
// left, as two separate meters; no block gives three nulls and still true. The new meters are left
// to the caller, and old pointers in the array are overwritten, not deleted.
bool MakeBlockMeters(const cAudioChannel* channel, bool hasBlock, int point, cMeteringDriver* (&meters)[3])
{
    using namespace AppDomain::Metering;
    cMeteringDriver::eMeterSource source;
    int index = 0;
    // source has no value until this succeeds, so a failure must return before a meter is made;
    // meters is then left untouched.
    if (!channel->GetMeterSourceParameters(source, index)) {
        LOG_ERROR("Unable to get meter source parameters");
        return false;
    }
    const bool stereo = channel->isStereo();
    const auto at = static_cast<eMeterPoints>(point);
    auto make = [&](bool wanted, eMeteringSide side) {
        return wanted ? new cMeteringDriver(source, index, at, side) : nullptr;
    };
    meters[0] = make(hasBlock, METERING_SIDE_LEFT);
    meters[1] = make(hasBlock && stereo, METERING_SIDE_RIGHT);
    meters[2] = make(hasBlock, stereo ? METERING_SIDE_HIGHEST : METERING_SIDE_LEFT);
    return true;
}

} // namespace EQBand
