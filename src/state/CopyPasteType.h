// Kinds of copy, paste and reset block, and the sizes of the blocks that the record applies.
#pragma once

#include "NVImageLayout.h"

#include <cstddef>
#include <cstdint>

enum eCPRType : std::uint32_t {
    CPR_TYPE_NULL = 0,
    CPR_TYPE_PEQ = 1,
    CPR_TYPE_PEQ_LF = 2,
    CPR_TYPE_PEQ_LM = 3,
    CPR_TYPE_PEQ_HM = 4,
    CPR_TYPE_PEQ_HF = 5,
    CPR_TYPE_GEQ = 6,
    CPR_TYPE_HPF = 7,
    CPR_TYPE_COMP = 8,
    CPR_TYPE_GATE = 9,
    CPR_TYPE_PREAMP = 10,
    CPR_TYPE_IPCHANNEL = 11,
    CPR_TYPE_MIXCHANNEL = 12,
    CPR_TYPE_DCA_ASSIGN = 13,
    CPR_TYPE_MIX_SENDS = 14,
    CPR_TYPE_SCENE = 15,
    CPR_TYPE_SCENEFILTER = 16,
    NUMBER_OF_CPR_TYPES = 17,
};

namespace CopyPasteBlock {
constexpr std::size_t kChannelSize = NVImage::kChannelSize;                          // one channel record
constexpr std::size_t kDCAAssignSize = NVImage::kNumChannels;                        // one byte per channel
constexpr std::size_t kMixSendsSize = NVImage::kNumChannels * NVImage::kMixSendSize; // one send per channel
} // namespace CopyPasteBlock
