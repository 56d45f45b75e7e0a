// The rule-made fixed tables of the factory default state.
#include "FactoryDefaultTables.h"

namespace FactoryDefaults {

namespace {
constexpr std::size_t kSurfaceLayers = 6;
// Indexed directly by the enumerator, so a new layer table needs an entry here in the same
// position.
constexpr std::size_t kStripsPerLayer[] = {16, 24, 32}; // by eLayerTable: the desk sizes
constexpr UWORD kUnityTrim = 0x8000;                    // 0 dB, offset binary
} // namespace

eLayerTable LayerTableForBoxID(std::uint32_t boxID)
{
    switch (boxID) {
    case 1:
    case 7:
    case 11:
        return LAYER_TABLE_SMALL;
    case 2:
    case 12:
        return LAYER_TABLE_MEDIUM;
    default:
        return LAYER_TABLE_LARGE;
    }
}

// The variant argument is ignored. With 24 strips, layer 1 strip 0 shows channel 24 and layer 5
// strip 23 shows channel 143 if that exists.
void FillLayers(eLayerTable table, std::uint32_t, sNVLayer (&layers)[NVImage::kNumLayers])
{
    const std::size_t strips = kStripsPerLayer[table];
    for (std::size_t k = 0; k < NVImage::kNumLayers; ++k) {
        sNVLayer& layer = layers[k];
        // Cleared before the surface test, so layers 6 and 7 and strips past the last channel come
        // out empty whatever they held.
        layer = sNVLayer{};
        if (k >= kSurfaceLayers)
            continue;
        for (std::size_t s = 0; s < strips; ++s) {
            const std::size_t channel = k * strips + s;
            if (channel >= NVImage::kNumChannels)
                break;
            layer.mStrips[s].mAssignment = kStripKindChannel;
            layer.mStrips[s].mByte = static_cast<UBYTE>(channel);
        }
    }
}

// The trims are written explicitly because a zeroed one would read as minus infinity, not 0 dB.
// Fields not named here stay zero.
sNVMonitor Monitor()
{
    sNVMonitor monitor{};
    monitor.mSigGenMute = 1;
    monitor.mSigGenType = kSigGenSine;
    monitor.mSigGenFrequency = kSigGenFrequency;
    monitor.mSigGenLevel = kSigGenLevel;
    monitor.mExtInTrim = kUnityTrim;
    monitor.mPAFLOutTrim = kUnityTrim;
    monitor.mPAFLTrim = kUnityTrim;
    return monitor;
}

} // namespace FactoryDefaults
