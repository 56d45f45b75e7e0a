// Copy masks: which field groups of a channel record or a mix send a copy, reset, library recall or
// gang follow moves, and the copy and comparison of records under such a mask.
#pragma once

#include "NVChannel.h"
#include "NVMixerBlocks.h"

#include <cstdint>

// Bits of a copy mask.
enum eCopyMaskBit : unsigned {
    COPY_PREAMP_ENTRY = 0, // the source socket's preamp entry, copied by CopyWord
    COPY_NAME = 1,
    COPY_COLOUR = 2,
    COPY_DCA_MASK = 3,
    COPY_MUTE_GROUP_MASK = 4,
    COPY_SOURCE_ROUTE_0 = 5,
    COPY_SOURCE_ROUTE_1 = 6,
    COPY_SOURCE_ROUTE_2 = 8,
    COPY_SOURCE_ROUTE_3 = 9,
    COPY_PREAMP = 10,
    COPY_PREAMP_MODEL = 11,
    COPY_HIGH_PASS = 12,
    COPY_LOW_PASS = 13,
    COPY_GATE_SIDE = 14, // the gate's value and two bytes at 116 to 119
    COPY_GATE = 15,
    COPY_PEQ = 16,
    COPY_PEQ_BAND_1 = 17, // to 20 for band 4
    COPY_GEQ = 21,
    COPY_COMP_SIDE_CHAIN = 22, // bytes 48 to 51 of the compressor
    COPY_COMP = 23,
    COPY_DELAY = 24,
    COPY_TRIM = 25,
    COPY_MIXER_VALUE = 26,
    COPY_SIGGEN_IN = 27,
    COPY_ROUTING_BYTE = 28,
    COPY_FLAG_0 = 29,
    COPY_FLAG_1 = 30,
    COPY_MIXER_BYTE_328 = 31,
    COPY_MIXER_BYTE_329 = 32,
    COPY_FLAG_2 = 33,
    COPY_SEND_LEVEL = 34,
    COPY_SEND_PAN = 35,
    COPY_SEND_FLAG_0 = 36,
    COPY_SEND_FLAG_1 = 37,
};

constexpr std::uint64_t CopyBit(unsigned bit)
{
    return std::uint64_t{1} << bit;
}

// Three copy masks: the channel word and the send words for mixes of type 5 and for the others.
union uControlSelection {
    std::uint64_t mWords[3];
};
constexpr unsigned kSelectionChannelWord = 0;
constexpr unsigned kSelectionSendType5Word = 1;
constexpr unsigned kSelectionSendOtherWord = 2;

class cNVCopyHelper
{
public:
    static constexpr std::uint64_t kBaseMask = 0;
    static constexpr std::uint64_t kChannelMask = 0x23FFFC00; // bits 10 to 25 and 29
    static constexpr std::uint64_t kGangMask = 0x227FFFC00;   // bits 10 to 26, 29 and 33
    static constexpr std::uint64_t kSpareMask = 0x3FFF401;    // read by nothing

    // Process-wide; created on first use, deleted by Release.
    static cNVCopyHelper* Instance();
    static void Release();

    std::uint64_t MaskForCopyType(unsigned kind, bool includePreamp, bool includeName, bool includeColour,
                                  bool peqWithHighPass) const;
    // The field groups the kind of the channel has (channel layout table).
    std::uint64_t MaskForChannel(unsigned channel) const;

    void CopyWord(const sNVSocketPreamp& source, sNVSocketPreamp& dest, std::uint64_t mask) const;
    void CopyChannel(const sNVChannel& source, sNVChannel& dest, std::uint64_t mask) const;
    void CopyMixSend(const sNVMixSend& source, sNVMixSend& dest, std::uint64_t mask) const;
    bool ChannelsEqualUnderMask(const sNVChannel& a, const sNVChannel& b, std::uint64_t mask) const;
    bool MixSendsEqualUnderMask(const sNVMixSend& a, const sNVMixSend& b, std::uint64_t mask) const;
    static void ClearMask(std::uint64_t& mask) { mask = 0; }

private:
    cNVCopyHelper() = default;
};
