// Destination 12: the preamps of the input sockets (gain, phantom power, pad) and each channel's trim,
// polarity, stereo mode and width; evens out the preamps of a socket pair when inputs are linked.
#pragma once

#include "CMNetRecipient.h"
#include "NVImageLayout.h"

#include <cstddef>
#include <cstdint>

class cNVData;

enum ePreampParam : UBYTE {
    PARAM_PREAMP_GAIN = 12,
    PARAM_PREAMP_PP_IN = 13,
    PARAM_PREAMP_PAD = 14,
    PARAM_PREAMP_TRIM = 15,
    PARAM_PREAMP_POLARITY = 16,
    PARAM_PREAMP_STEREO_MODE = 17,
    PARAM_PREAMP_STEREO_WIDTH = 18,
    PARAM_PREAMP_EVENT_19 = 19,
};

class cPreampRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 24;
    static constexpr std::size_t kChannels = 256;

    static constexpr UWORD kMaxStereoWidth = 100;
    static constexpr UBYTE kPolarityBit = 0x01;
    // Inputs whose links are followed: pairs 2p, 2p + 1 with 2p up to this channel.
    static constexpr unsigned kLastLinkedPairChannel = 60;
    // Capability bits of a channel kind: it has a source socket, it has the stereo settings.
    static constexpr std::uint32_t kSourceCapability = 1u << 0;
    static constexpr std::uint32_t kStereoSettingsCapability = 1u << 4;

    explicit cPreampRecipient(cNVData* record);
    ~cPreampRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cPreampRecipient"; }
    // Parameters 12 to 14: channel = socket number, mix = socket type (1, 2 or 4).
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdated(cCMNetMessage& notice) override;

private:
    cNVData* Record() const;
    bool SetSocketPreamp(ULONG value, UWORD socket, UBYTE type, UBYTE param);
    void LinkChanged(unsigned firstChannel, bool linked);
    // The odd socket of a pair takes the even one's gain and pad; phantom stays on only where both had it.
    void PairSocketPreamps(unsigned firstChannel);

    // The configuration words as they were at the last copy: input links and mix stereo bits.
    std::uint32_t mInputStereoCopy[NVImage::kNumStereoWords] = {};
    std::uint32_t mMixStereoCopy[NVImage::kNumStereoWords] = {};
};
