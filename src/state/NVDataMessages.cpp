// State record messages: the whole-state image, recall images, library recalls and paste or reset
// blocks applied to the live record.
#include "NVData.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ChannelConfigTable.h"
#include "ChannelImage.h"
#include "ConsoleLog.h"
#include "CopyPasteType.h"
#include "Library.h"
#include "MessageTypes.h"
#include "MixerImage.h"
#include "RackImage.h"

#include <cstring>
#include <stdexcept>
#include <string>

using namespace NVImage;

namespace {

// Length of one entry copied by CopyMidiStripEntry, both read and written, so both buffers need 13
// bytes.
constexpr std::size_t kMidiStripEntrySize = 13;
// Index inside the entry; it must stay below kMidiStripEntrySize.
constexpr std::size_t kMidiStripClearedByte = 6;

// In a paste or reset message this word is the index of the channel, DCA or mix to write.
UWORD Value16(const cCMNetMessage& message)
{
    return message.Word16At(ParamMsg::kValueLo);
}

// Puts the type in the upper half and the index in the lower: type 2 with index 5 gives
// 0x00020005. An index above 16 bits would run into the type.
std::uint32_t PackedSource(const sNVRouting& route)
{
    return std::uint32_t(route.mType) << 16 | route.mIndex;
}

// Tells which paste types carry a complete channel image. DeserialisePasteReset writes the whole
// channel for each of them, even for a single processing type such as PEQ. The range test depends
// on the numeric order of the CPR_TYPE values, so a new value between PEQ and GATE would be taken
// as a channel block too.
bool IsChannelBlock(UBYTE type)
{
    return (type >= CPR_TYPE_PEQ && type <= CPR_TYPE_GATE) || type == CPR_TYPE_IPCHANNEL || type == CPR_TYPE_MIXCHANNEL;
}

// A longer block passes and its extra bytes are ignored; a short one is logged and refused before
// the record is touched.
bool BlockFits(std::size_t length, std::size_t needed, UBYTE type)
{
    if (length >= needed)
        return true;
    LOG_ERROR("cNVData::%s eCPRType:%u block too short:%zu, expected %zu", "DeserialisePasteReset", type, length,
              needed);
    return false;
}

} // namespace

// Sorts a message by what it carries: a sync reply is a bare state image, while a parameter
// message has a header followed by a recall image or a paste block. Other messages are ignored.
void cNVData::EntrypointMessage(cCMNetMessage& message)
{
    const std::size_t length = message.GetLength();
    if (message.mType == MV_MT_SYNC_REPLY) {
        if (length < kImageSize) {
            LOG_ERROR("cNVData::%s whole image too short:%zu, expected %zu", "EntrypointMessage", length, kImageSize);
            mErrorText = "State image too short: " + std::to_string(length) + " bytes";
            return;
        }
        // The stereo layout is derived from the configuration bytes, so it is rebuilt only once a
        // new image has loaded.
        if (DeserialiseSceneAndCatchExceptions(message.BytesAt(0, uint32_t(kImageSize)), false))
            BuildChannelStereoLayout(mData.mConfig.mBytes, *this);
        return;
    }
    if (message.mType != MV_MT_PARAM || length < ParamMsg::kLength)
        return;

    // The length test above keeps this unsigned subtraction from wrapping on a message shorter
    // than its header.
    const std::size_t blockLength = length - ParamMsg::kLength;
    const UBYTE* block = message.BytesAt(ParamMsg::kLength, uint32_t(blockLength));
    if (block == nullptr)
        return;
    switch (message.At(ParamMsg::kParam)) {
    case PARAM_BASE_INIT:
        LOG_ERROR("cNVData::EntrypointMessage - PARAM_BASE_INIT");
        return;
    case PARAM_BASE_SHOW_RECALL:
    case PARAM_BASE_SCENE_RECALL:
        // A header alone is the console's notice that a recall happened, with no image to apply.
        if (blockLength == 0)
            return;
        if (blockLength < kImageSize) {
            LOG_ERROR("cNVData::%s recall image too short:%zu, expected %zu", "EntrypointMessage", blockLength,
                      kImageSize);
            mErrorText = "Recall image too short: " + std::to_string(blockLength) + " bytes";
            return;
        }
        // The result can be dropped because ApplySceneImage logs its own failure.
        ApplySceneImage(block);
        return;
    case PARAM_BASE_PASTE:
        try {
            // For this parameter the header's channel byte holds the block type, and the value
            // word holds the index.
            DeserialisePasteReset(block, blockLength, message.At(ParamMsg::kChannel), Value16(message));
        } catch (const std::exception& e) {
            CopyPasteResetDeserialisationError(e.what());
        }
        return;
    default:
        return;
    }
}

// Applies one library record to a channel, an FX unit or the input patch. False means the request
// was refused before anything was written; LIB_NONE succeeds without doing anything.
bool cNVData::DeserialiseLibrary(const UBYTE* image, std::size_t length, UBYTE channel, std::uint32_t type)
{
    if (type == LIB_NONE)
        return true;
    if (type == LIB_USERPERMISSIONS || type >= NUMBER_OF_LIB_TYPES) {
        LOG_ERROR("Unexpected LibType (%d)", static_cast<int>(type));
        return false;
    }
    // The type has to be range-checked first, since it selects the data size added to the 512
    // header bytes.
    const std::size_t needed = LibImage::kDataOffset + cLibrary::DataSize(type);
    if (image == nullptr || length < needed) {
        LOG_ERROR("cNVData::%s LibType:%u library too short:%zu, expected %zu", "DeserialiseLibrary", type, length,
                  needed);
        return false;
    }
    // The channel argument counts FX units for LIB_FX, so 15 is the last valid value there and 121
    // for channel types. An input patch covers a fixed run of inputs and ignores it.
    const std::size_t targets = type == LIB_FX ? kNumFXUnits : kNumChannels;
    if (type != LIB_INPUTPATCH && channel >= targets) {
        LOG_ERROR("cNVData::%s LibType:%u Index too large (%d)", "DeserialiseLibrary", type, channel);
        return false;
    }

    const UBYTE* data = image + LibImage::kDataOffset;
    try {
        switch (type) {
        case LIB_INPUTCHANNEL:
        case LIB_MIXCHANNEL: {
            sNVChannel& target = mData.mChannels[channel];
            // Must come before the preamp step, which looks up the socket through the source route
            // just recalled, not the one the channel had before.
            DeserialiseChannel(data + LibImage::kChannelOffset, target);
            if (data[LibImage::kPreampFlagOffset] == 0)
                break;
            // The stored preamp belongs to the socket, not the channel; a source without a preamp
            // entry gives null and is passed over.
            if (sNVSocketPreamp* entry = GetPreampEntryForSource(PackedSource(target.mSourceRoutes[0])))
                CopyInputPatchEntry(data + LibImage::kPreampEntryOffset, *entry);
            break;
        }
        case LIB_FX:
            DeserialiseFXPreset(data, mData.mFXUnits[channel]);
            break;
        case LIB_INPUTPATCH:
            // Each route takes four bytes, so input 3 is read from data + 12. Only source route 0
            // changes.
            for (std::size_t i = 0; i < LibImage::kNumPatchRoutes; ++i)
                CopySourceRoute(data + 4 * i, mData.mChannels[i].mSourceRoutes[0]);
            break;
        // Types 3 to 7 arrive here with a whole channel image, from which the type picks the block
        // to take.
        default:
            cLibrary::DeserialiseProcessing(data + LibImage::kChannelOffset, &mData.mChannels[channel],
                                            static_cast<eLibraryType>(type));
            break;
        }
    } catch (const std::exception& e) {
        LibraryDeserialisationError(e.what());
    }
    return true;
}

// Writes a paste or reset block into the record. Index and length are both checked before the
// first write.
void cNVData::DeserialisePasteReset(const UBYTE* block, std::size_t length, UBYTE type, UWORD index)
{
    if (IsChannelBlock(type)) {
        const UBYTE channel = static_cast<UBYTE>(index);
        if (channel >= kNumChannels) {
            LOG_ERROR("eCPRType:%u Index too large (%d)", type, channel);
            return;
        }
        if (BlockFits(length, CopyPasteBlock::kChannelSize, type))
            DeserialiseChannel(block, mData.mChannels[channel]);
        return;
    }
    switch (type) {
    case CPR_TYPE_DCA_ASSIGN: {
        if (index >= kNumDCAs) {
            LOG_ERROR("CPR_TYPE_DCA_ASSIGN Index too large (%d)", index);
            return;
        }
        if (!BlockFits(length, CopyPasteBlock::kDCAAssignSize, type))
            return;
        // The index test above keeps the shift below 32; DCA 3 gives 0x8.
        const std::uint32_t bit = 1u << index;
        for (std::size_t c = 0; c < kNumChannels; ++c) {
            std::uint32_t& mask = mData.mChannels[c].mDCAMask;
            // Only this DCA's bit changes: for DCA 3, a mask of 0x5 becomes 0xD when the channel's
            // byte is nonzero.
            mask = block[c] != 0 ? (mask | bit) : (mask & ~bit);
        }
        return;
    }
    case CPR_TYPE_MIX_SENDS: {
        // Channel 72 becomes mix 0 and channel 121 mix 49. An index below 72 wraps to 184 or more,
        // so the single upper test refuses it as well.
        const UBYTE mix = static_cast<UBYTE>(index - kFirstMixChannel);
        if (mix >= kNumMixes) {
            LOG_ERROR("CPR_TYPE_MIX_SENDS Index too large (%d)", mix);
            return;
        }
        if (!BlockFits(length, CopyPasteBlock::kMixSendsSize, type))
            return;
        // The block holds one send per channel, while the record is indexed by channel first, so
        // this fills one column: channel 10 reads from byte 60.
        for (std::size_t c = 0; c < kNumChannels; ++c)
            DeserialiseMixSend(block + kMixSendSize * c, mData.mMixSends[c][mix]);
        return;
    }
    // Known types that change nothing here; listing them keeps them out of the error log.
    case CPR_TYPE_PREAMP:
    case CPR_TYPE_SCENE:
    case CPR_TYPE_SCENEFILTER:
        return;
    default:
        LOG_ERROR("Unexpected eCPRType:%u", type);
        return;
    }
}

void cNVData::LibraryDeserialisationError(const char* reason)
{
    LOG_ERROR("%s(%s)", "LibraryDeserialisationError", reason);
}

void cNVData::CopyPasteResetDeserialisationError(const char* reason)
{
    LOG_ERROR("%s(%s)", "CopyPasteResetDeserialisationError", reason);
}

// No buffer length is passed, so the caller must provide room for a full channel image.
bool cNVData::SerialiseChannelRecord(unsigned channel, UBYTE* out) const
{
    if (channel >= kNumChannels || out == nullptr)
        return false;
    SerialiseChannel(mData.mChannels[channel], out);
    return true;
}

// There is no try block here, so an exception from DeserialiseChannel reaches the caller.
bool cNVData::DeserialiseChannelRecord(const UBYTE* in, unsigned channel)
{
    if (channel >= kNumChannels || in == nullptr)
        return false;
    DeserialiseChannel(in, mData.mChannels[channel]);
    return true;
}

void cNVData::CopyMidiStripEntry(const UBYTE* entry, UBYTE* out)
{
    std::memcpy(out, entry, kMidiStripEntrySize);
    // Has to follow the copy, which would otherwise overwrite the zero.
    out[kMidiStripClearedByte] = 0;
}

namespace {
constexpr UBYTE kNoAmmChannel = 0xFF;
}

// Loads a recall image, then brings the dependent state into line. The layout is rebuilt before
// the mic mixer check, because that check asks which channels exist and which are stereo.
bool cNVData::ApplySceneImage(const UBYTE* image)
{
    if (!DeserialiseSceneAndCatchExceptions(image, false)) {
        SceneDeserialisationError(mErrorText.c_str());
        return false;
    }
    BuildChannelStereoLayout(mData.mConfig.mBytes, *this);
    ClearInvalidAmmAssignments();
    return true;
}

void cNVData::ClearInvalidAmmAssignments()
{
    // Iterates by reference so the change lands in the record. The range test stands first, so the
    // two queries see only 0 to 121; an entry already 0xFF is simply written again.
    for (UBYTE& channel : mData.mAMM.mSelections) {
        // A byte naming no channel of the table (122 to 254) has no channel either.
        if (channel >= kNumChannels || ChannelIsStereo(channel) || !ChannelExists(channel))
            channel = kNoAmmChannel;
    }
}

void cNVData::SceneDeserialisationError(const char* reason)
{
    LOG_ERROR("%s(%s)", "SceneDeserialisationError", reason);
}
