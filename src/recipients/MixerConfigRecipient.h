// Destination 1: how the twelve configurable mixes are split between groups and auxes, which input
// pairs are linked and which mixes are stereo; resets the mixes a new split takes away.
#pragma once

#include "CMNetRecipient.h"
#include "NVImageLayout.h"

#include <cstddef>

class cNVData;

enum eMixerConfigParam : UBYTE {
    PARAM_MIXER_CONFIG_GROUP_COUNT = 12,
    PARAM_MIXER_CONFIG_INPUT_STEREO = 13,
    PARAM_MIXER_CONFIG_MIX_STEREO = 14,
};

class cMixerConfigRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kChannels = 256;

    // Configuration bytes this destination writes.
    static constexpr std::size_t kGroupCountByte = 1;
    static constexpr std::size_t kAuxCountByte = 5;
    static constexpr UBYTE kConfigurableMixes = 12;

    // The mix walk of parameter 14: groups, auxes, then matrices, each with the running bit limit.
    static constexpr unsigned kLastGroupMix = 15;
    static constexpr unsigned kLastAuxMix = 31;
    static constexpr unsigned kFirstMatrixMix = 43;
    static constexpr unsigned kLastMatrixMix = NVImage::kNumMixes - 1;
    static constexpr unsigned kGroupAuxBitLimit = 12;
    static constexpr unsigned kMatrixBitLimit = 18;

    static constexpr UWORD kCentrePan = 37;

    explicit cMixerConfigRecipient(cNVData* record);
    ~cMixerConfigRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cMixerConfigRecipient"; }
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdated(cCMNetMessage& notice) override;
    bool IsParam32Bit(UBYTE) const override { return true; }

    // One bit per valid mix, in the order of the parameter-14 walk: the mix's stereo bit in the record.
    ULONG CompactMixStereoMask() const;

private:
    cNVData* Record() const;
    void SetupMixStereo(ULONG bits);
    // Resets a group or aux that the new split took away, its sends and the sends into it.
    void ResetDisappearedMix(unsigned channel, std::uint32_t kind);
    void ResetDisappearedMixes();

    UBYTE mConfigCopy[NVImage::kNumConfigBytes] = {};
};
