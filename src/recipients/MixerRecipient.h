// Destination 7: mutes, sends, DCA and mute-group memberships and masters, per-channel mixer values and
// the direct-out settings; repairs the sends of an input pair when it is linked or unlinked.
#pragma once

#include "CMNetRecipient.h"
#include "NVImageLayout.h"

#include <cstddef>
#include <cstdint>

class cNVData;
struct sNVMixSend;

enum eMixerParam : UBYTE {
    PARAM_MIXER_MUTE = 12,
    PARAM_MIXER_SEND_ASSIGN = 13,
    PARAM_MIXER_SEND_LEVEL = 14,
    PARAM_MIXER_SEND_PRE = 15,
    PARAM_MIXER_SEND_PAN = 16,
    PARAM_MIXER_OUTPUT_BALANCE = 17,
    PARAM_MIXER_SEND_SOURCE = 18,
    PARAM_MIXER_DIRECT_OUT_SOURCE = 19,
    PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE = 20,
    PARAM_MIXER_DIRECT_OUT_FOLLOW_FADER = 21,
    PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_MUTE = 22,
    PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_FADER = 23,
    PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTEGROUP_MUTE = 24,
    PARAM_MIXER_SOURCE_TRIM = 25,
    PARAM_MIXER_MUTEGROUP_MUTE = 26,
    PARAM_MIXER_MUTEGROUP_ASSIGN = 27,
    PARAM_MIXER_DCA_MUTE = 28,
    PARAM_MIXER_DCA_ASSIGN = 29,
    PARAM_MIXER_DCA_LEVEL = 30,
    PARAM_MIXER_ALL_ASSIGN = 31,
    PARAM_MIXER_ALL_PRE = 32,
};

class cMixerRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 33;
    static constexpr std::size_t kChannels = 256;

    // Bits of the channel flag byte and of a send's flag byte.
    static constexpr UBYTE kMuteBit = 0x02;
    static constexpr UBYTE kSendPreBit = 0x01;
    static constexpr UBYTE kSendAssignBit = 0x02;

    static constexpr UWORD kCentrePan = 37;
    static constexpr UBYTE kMaxSendSource = 3;
    static constexpr unsigned kLastInputPair = 60;

    // Ranges (minimum, maximum).
    static constexpr ULONG kLevelMin = 0x2600;
    static constexpr ULONG kLevelMax = 0x8A00;
    static constexpr ULONG kPanMax = 74;

    // Capability bits of a channel or mix kind that allow parameters 18, 31 and 32.
    static constexpr std::uint32_t kSendSourceCapability = 1u << 13;
    static constexpr std::uint32_t kAllAssignCapability = 1u << 15;
    static constexpr std::uint32_t kAllPreCapability = 1u << 16;
    // The copy kind whose mask an unlinked pair's second channel takes from the first.
    static constexpr unsigned kGangCopyKind = 17;

    explicit cMixerRecipient(cNVData* record);
    ~cMixerRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cMixerRecipient"; }
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    ULONG GetParamRange(UBYTE param, UBYTE mix, UWORD channel) const override;
    bool IsParam32Bit(UBYTE param) const override;
    void NVUpdated(cCMNetMessage& notice) override;

    // Repairs the sends (and, when unlinked, the second channel's settings) of input pair 2p, 2p + 1.
    void FixInputStereo(unsigned pair, bool linked);

private:
    cNVData* Record() const;
    // Which index of a parameter names what; each is checked against the record before it is used.
    bool IndexesInRange(UWORD channel, UBYTE mix, UBYTE param, const char* operation) const;
    sNVMixSend& Send(UWORD channel, UBYTE mix) const;

    std::uint32_t mInputStereoCopy[NVImage::kNumStereoWords] = {};
};
