// Copy/paste/reset recipient: the paste buffer, the validity rules and the paste and reset blocks.
#include "CopyPasteResetRecipient.h"

#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ChannelImage.h"
#include "ConsoleLog.h"
#include "DynamicsReset.h"
#include "GangManagerRecipient.h"
#include "MessageTypes.h"
#include "MixerImage.h"
#include "NVCopyHelper.h"
#include "RegistryDest.h"
#include "SceneManagerRecipient.h"

#include <cstring>

namespace {

// Keeps one paste buffer and turns it, or the reference defaults, into byte blocks written to the
// caller's memory. CopyToBuffer takes a snapshot together with its type and index; PasteBlock
// later reads these, while PasteValid takes types and indices as arguments but still uses the
// buffered send data for mix sends. Channel and send pastes are worked out in a scratch record
// loaded from the live one, so the live record is only read here. Bit masks from the copy helper
// decide which fields of a channel or send move.
constexpr unsigned kFirstMixChannel = NVImage::kFirstMixChannel;
// A DCA index is a bit position in mDCAMask, so 0 to 7 are accepted.
constexpr UWORD kNumDCACopies = 8;
// The main mix takes no pasted sends.
constexpr unsigned kMainMix = 32;

// Capability bits of the channel kind that a channel block of each type needs (ChannelKindFlags).
constexpr std::uint32_t kCapGEQ = 0x2;
constexpr std::uint32_t kCapPEQ = 0x4;
constexpr std::uint32_t kCapHighPass = 0x80;
constexpr std::uint32_t kCapGate = 0x100;
constexpr std::uint32_t kCapComp = 0x200;

// Copy-mask kind of each type (cNVCopyHelper::MaskForCopyType), by eCPRType.
constexpr unsigned kCopyMaskKind[NUMBER_OF_CPR_TYPES] = {0, 8, 9, 10, 11, 12, 13, 4, 16, 7, 1, 2, 2, 0, 0, 0, 0};

// Which copied type (row) may be pasted as which target type (column).
constexpr bool PasteAllowed(std::uint32_t copied, std::uint32_t target)
{
    // Tested before equality, so an empty buffer is refused even when the target type is null too.
    if (copied == CPR_TYPE_NULL || target == CPR_TYPE_NULL || copied >= NUMBER_OF_CPR_TYPES ||
        target >= NUMBER_OF_CPR_TYPES)
        return false;
    // DCA assignments, mix sends and scenes pass only here, as the switch has no case for them.
    if (copied == target)
        return true;
    // The relation is not symmetric: a single PEQ band may go onto a whole channel, but a whole
    // channel goes onto the full PEQ and not onto one band.
    switch (copied) {
    case CPR_TYPE_PEQ:
    case CPR_TYPE_PEQ_LF:
    case CPR_TYPE_PEQ_LM:
    case CPR_TYPE_PEQ_HM:
    case CPR_TYPE_PEQ_HF:
    case CPR_TYPE_COMP:
        return target == CPR_TYPE_IPCHANNEL || target == CPR_TYPE_MIXCHANNEL;
    case CPR_TYPE_GEQ:
        return target == CPR_TYPE_MIXCHANNEL;
    case CPR_TYPE_HPF:
    case CPR_TYPE_GATE:
    case CPR_TYPE_PREAMP:
        return target == CPR_TYPE_IPCHANNEL;
    case CPR_TYPE_IPCHANNEL:
        return target == CPR_TYPE_PEQ || target == CPR_TYPE_HPF || target == CPR_TYPE_COMP || target == CPR_TYPE_GATE;
    case CPR_TYPE_MIXCHANNEL:
        return target == CPR_TYPE_PEQ || target == CPR_TYPE_GEQ || target == CPR_TYPE_COMP;
    default:
        return false;
    }
}

bool IsChannelBlockType(std::uint32_t type)
{
    // Relies on the enum order: any type placed between PEQ and GATE counts as a channel block.
    return (type >= CPR_TYPE_PEQ && type <= CPR_TYPE_GATE) || type == CPR_TYPE_IPCHANNEL || type == CPR_TYPE_MIXCHANNEL;
}

// The kind capability a channel block of the type needs; 0 for one that needs only an existing channel.
std::uint32_t RequiredCapability(std::uint32_t type)
{
    if (type >= CPR_TYPE_PEQ && type <= CPR_TYPE_PEQ_HF)
        return kCapPEQ;
    switch (type) {
    case CPR_TYPE_GEQ:
        return kCapGEQ;
    case CPR_TYPE_HPF:
        return kCapHighPass;
    case CPR_TYPE_COMP:
        return kCapComp;
    case CPR_TYPE_GATE:
        return kCapGate;
    default:
        return 0;
    }
}

bool ChannelHasCapability(UWORD channel, std::uint32_t capability)
{
    // The range test comes first so that the channel look-ups are not called with an index past
    // the last channel.
    if (channel >= NVImage::kNumChannels || !ChannelExists(channel))
        return false;
    const std::uint32_t kind = ChannelKind(channel);
    // A capability of 0 asks only that the channel exists; otherwise one shared bit is enough.
    return capability == 0 || (ChannelKindCapabilities(kind) & capability) != 0;
}

std::uint64_t MaskForType(std::uint32_t type)
{
    // A type beyond the table takes kind 0, the same as the null type, instead of reading past its
    // end.
    const unsigned kind = type < NUMBER_OF_CPR_TYPES ? kCopyMaskKind[type] : 0;
    return cNVCopyHelper::Instance()->MaskForCopyType(kind, false, false, false, false);
}

bool IsMixIndex(UWORD channel)
{
    // Tests the range alone; IsMixChannel also asks that the channel exists.
    return channel >= kFirstMixChannel && channel < kFirstMixChannel + NVImage::kNumMixes;
}

bool IsMixChannel(UWORD channel)
{
    return IsMixIndex(channel) && ChannelExists(channel);
}

// A mix that may take pasted sends.
bool IsPasteMix(UWORD channel)
{
    // The range test guards the subtraction. Mix 32 is refused as a paste target, though
    // CopyMixSends accepts it as a source.
    return IsMixIndex(channel) && channel - kFirstMixChannel != kMainMix;
}

// Bits of the send-kind byte: a send that takes mixer parameter 13, and one with a level.
constexpr UBYTE kSendAssign = 0x2;
constexpr UBYTE kSendLevel = 0x4;

cSceneManagerRecipient* SceneManager()
{
    // Null when there is no system or when the destination holds no recipient of this class, so
    // callers must test the result.
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER)) : nullptr;
}

cGangManagerRecipient* GangManager()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<cGangManagerRecipient*>(system->GetRecipient(DEST_GANG_MANAGER)) : nullptr;
}

const cNVData* ReferenceRecord()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<const cNVData*>(system->GetReferenceRecord()) : nullptr;
}

} // namespace

cCopyPasteResetRecipient::cCopyPasteResetRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels) {}

cNVData& cCopyPasteResetRecipient::SceneBuffer() const
{
    if (!mSceneBuffer)
        mSceneBuffer = std::make_unique<cNVData>();
    return *mSceneBuffer;
}

// The contents survive from one call to the next, so each user must first load from the live
// record whatever it will serialise.
sNVData& cCopyPasteResetRecipient::Scratch()
{
    if (!mScratch)
        mScratch = std::make_unique<sNVData>();
    return *mScratch;
}

cCopyPasteResetRecipient::~cCopyPasteResetRecipient() = default;

void cCopyPasteResetRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM)
        return;
    // The length test keeps At inside the message. A paste message goes to Inform and returns, so
    // it does not reach ApplyParamMessage.
    if (message.GetLength() > ParamMsg::kParam && message.At(ParamMsg::kParam) == PARAM_BASE_PASTE) {
        Inform(message, source);
        return;
    }
    ApplyParamMessage(message, source);
}

bool cCopyPasteResetRecipient::SetNVValueForParam(ULONG, UWORD, UBYTE, UBYTE param, const void*)
{
    // Accepts 12 to 21 except 18; the value itself is dropped.
    if (param >= PARAM_CPR_FIRST && param <= PARAM_CPR_RESET_RESULT && param != PARAM_CPR_UNUSED)
        return true;
    LOG_ERROR("cCopyPasteResetRecipient %s Unhandled Param:%d", "SetNVValueForParam", param);
    return false;
}

ULONG cCopyPasteResetRecipient::GetNVValueForParam(UWORD, UBYTE, UBYTE param, const void**) const
{
    // The result is 0 either way and data is left unset; only params outside 12 to 17 are logged.
    if (param < PARAM_CPR_FIRST || param > PARAM_CPR_RESET)
        LOG_ERROR("cCopyPasteResetRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
    return 0;
}

std::size_t cCopyPasteResetRecipient::BlockSize(std::uint32_t type)
{
    if (IsChannelBlockType(type))
        return CopyPasteBlock::kChannelSize;
    if (type == CPR_TYPE_DCA_ASSIGN)
        return CopyPasteBlock::kDCAAssignSize;
    if (type == CPR_TYPE_MIX_SENDS)
        return CopyPasteBlock::kMixSendsSize;
    // Scenes end here: they have no byte block and travel through the scene buffer.
    return 0;
}

// ---- Copy ----

bool cCopyPasteResetRecipient::CopyToBuffer(std::uint32_t type, UWORD index)
{
    // Cleared before the attempt because the copy helpers may overwrite buffer data; PasteAllowed
    // then refuses the null type if the copy fails.
    mCopiedType = CPR_TYPE_NULL;
    bool stored = false;
    if (IsChannelBlockType(type))
        stored = CopyChannel(type, index);
    else if (type == CPR_TYPE_DCA_ASSIGN)
        stored = CopyDCA(index);
    else if (type == CPR_TYPE_MIX_SENDS)
        stored = CopyMixSends(index);
    else if (type == CPR_TYPE_SCENE)
        stored = CopyScene(index);
    if (!stored)
        return false;
    // Set only after success, so after a failure the index still holds its earlier value and the
    // null type alone marks the buffer as empty.
    mCopiedIndex = index;
    mCopiedType = type;
    return true;
}

bool cCopyPasteResetRecipient::CopyChannel(std::uint32_t type, UWORD index)
{
    if (!ChannelHasCapability(index, RequiredCapability(type)))
        return false;
    // The whole channel is taken whatever the type; the mask built at paste time picks the fields
    // that move.
    mCopiedChannel = Live().mData.mChannels[index];
    return true;
}

bool cCopyPasteResetRecipient::CopyDCA(UWORD index)
{
    if (index >= kNumDCACopies)
        return false;
    const sNVData& live = Live().mData;
    // One byte per channel, 0 or 1. With index 3 and a mask of 0x08, 0x08 >> 3 is 1, so the byte
    // is 1; a channel that does not exist gives 0.
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel)
        mCopiedDCA[channel] = ChannelExists(channel) && ((live.mChannels[channel].mDCAMask >> index) & 1u) != 0 ? 1 : 0;
    return true;
}

bool cCopyPasteResetRecipient::CopyMixSends(UWORD index)
{
    if (!IsMixChannel(index))
        return false;
    const sNVData& live = Live().mData;
    const std::uint32_t mixKind = ChannelKind(index);
    mCopiedMixStereo = ChannelIsStereo(index) ? 1 : 0;
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
        // The flags towards the source mix are kept with the sends, so that a paste can compare
        // them with those towards the target mix.
        mSendEligibility[channel] = SendKindFlags(ChannelKind(channel), mixKind);
        mCopiedSends[channel] = live.mMixSends[channel][index - kFirstMixChannel];
    }
    return true;
}

bool cCopyPasteResetRecipient::CopyScene(UWORD index)
{
    cSceneManagerRecipient* scenes = SceneManager();
    cNVData* scene = scenes ? scenes->GetScene(index) : nullptr;
    if (!scene) {
        LOG_ERROR("CPR_TYPE_SCENE CopyIndex out of range %d", index);
        return false;
    }
    // Checked before the assignment, so a corrupt scene does not replace the buffered one.
    if (!scene->IsValid()) {
        LOG_ERROR("CPR_TYPE_SCENE Attempt to copy a corrupt scene %d", index);
        return false;
    }
    SceneBuffer() = *scene;
    return true;
}

// ---- Validity ----

std::uint64_t cCopyPasteResetRecipient::ChannelPasteMask(std::uint32_t copiedType, std::uint32_t targetType,
                                                         UWORD copiedIndex, UWORD targetIndex) const
{
    if (targetIndex >= NVImage::kNumChannels || copiedIndex >= NVImage::kNumChannels)
        return 0;
    const cNVCopyHelper* helper = cNVCopyHelper::Instance();
    // A field moves only if it belongs to the copied type, the target type and both channels; an
    // empty intersection means there is nothing to paste.
    return MaskForType(copiedType) & MaskForType(targetType) & helper->MaskForChannel(copiedIndex) &
           helper->MaskForChannel(targetIndex);
}

std::uint64_t cCopyPasteResetRecipient::SendPasteMask(unsigned channel, UWORD targetMixChannel) const
{
    const UBYTE copied = mSendEligibility[channel];
    const UBYTE target = SendKindFlags(ChannelKind(channel), ChannelKind(targetMixChannel));
    std::uint64_t mask = 0;
    // Level and assign each need their bit on both sides: copied flags 0x6 against target flags
    // 0x4 give the level but not the assign flag.
    if ((copied & target & kSendLevel) != 0)
        mask |= CopyBit(COPY_SEND_LEVEL);
    if ((copied & target & kSendAssign) != 0)
        mask |= CopyBit(COPY_SEND_FLAG_1);
    // Pan depends on both mixes being stereo and on the copied send having a level; the target's
    // send flags are not consulted.
    if (mCopiedMixStereo && ChannelIsStereo(targetMixChannel) && (copied & kSendLevel) != 0)
        mask |= CopyBit(COPY_SEND_PAN);
    return mask;
}

bool cCopyPasteResetRecipient::PasteValid(std::uint32_t copiedType, std::uint32_t targetType, UWORD copiedIndex,
                                          UWORD targetIndex) const
{
    if (!PasteAllowed(copiedType, targetType))
        return false;
    if (targetType >= CPR_TYPE_PEQ && targetType <= CPR_TYPE_MIXCHANNEL)
        return ChannelPasteMask(copiedType, targetType, copiedIndex, targetIndex) != 0;
    if (targetType == CPR_TYPE_DCA_ASSIGN)
        return targetIndex < kNumDCACopies;
    // The target slot is not range-checked here.
    if (targetType == CPR_TYPE_SCENE)
        return true;
    if (targetType == CPR_TYPE_MIX_SENDS) {
        if (!IsPasteMix(targetIndex))
            return false;
        // One channel with a movable field is enough. The condition matches a non-zero
        // SendPasteMask, so the two must change together or this answer will differ from what
        // PasteMixSends does.
        for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
            const UBYTE copied = mSendEligibility[channel];
            const UBYTE target = SendKindFlags(ChannelKind(channel), ChannelKind(targetIndex));
            const bool bothStereo = mCopiedMixStereo && ChannelIsStereo(targetIndex);
            if ((copied & target & (kSendAssign | kSendLevel)) != 0 || (bothStereo && (copied & kSendLevel) != 0))
                return true;
        }
    }
    return false;
}

// ---- Blocks ----

bool cCopyPasteResetRecipient::FinishChannelBlock(UWORD channel, std::uint64_t mask, UBYTE* out)
{
    // Serialised before the gang copy, so out holds the target channel alone; the gang copy then
    // works on the scratch record.
    SerialiseChannel(Scratch().mChannels[channel], out);
    if (cGangManagerRecipient* gangs = GangManager()) {
        uControlSelection selection{};
        // The same mask that limited the paste or reset is handed on as the channel selection for
        // the gang. Without a gang manager the block still succeeds.
        selection.mWords[kSelectionChannelWord] = mask;
        gangs->GangCopy(Scratch(), gangs->GetGangs(), channel, &selection, true);
    }
    return true;
}

bool cCopyPasteResetRecipient::PasteMixSends(UWORD mixChannel, UBYTE* out)
{
    const unsigned mix = mixChannel - kFirstMixChannel;
    const cNVCopyHelper* helper = cNVCopyHelper::Instance();
    bool any = false;
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
        sNVMixSend& send = Scratch().mMixSends[channel][mix];
        // Loaded for every channel, even one with an empty mask, because the block carries all
        // sends and the untouched ones must keep their live values.
        send = Live().mData.mMixSends[channel][mix];
        const std::uint64_t mask = SendPasteMask(channel, mixChannel);
        if (mask == 0)
            continue;
        helper->CopyMixSend(mCopiedSends[channel], send, mask);
        any = true;
    }
    // With no movable field in any channel the paste fails and out is not written.
    if (!any)
        return false;
    // Takes the mix number counted from 0, not the channel index.
    return SerialiseBlock(Scratch(), CPR_TYPE_MIX_SENDS, static_cast<UWORD>(mix), out);
}

bool cCopyPasteResetRecipient::PasteBlock(std::uint32_t targetType, UWORD targetIndex, UBYTE* out)
{
    // Uses the buffered type, so a paste after a failed copy stops here.
    if (!PasteAllowed(mCopiedType, targetType))
        return false;
    if (targetType >= CPR_TYPE_PEQ && targetType <= CPR_TYPE_MIXCHANNEL) {
        const std::uint64_t mask = ChannelPasteMask(mCopiedType, targetType, mCopiedIndex, targetIndex);
        if (mask == 0)
            return false;
        // The full live record is loaded so that fields outside the mask keep their current values
        // and the gang copy finds the other channels up to date.
        Scratch() = Live().mData;
        cNVCopyHelper::Instance()->CopyChannel(mCopiedChannel, Scratch().mChannels[targetIndex], mask);
        return FinishChannelBlock(targetIndex, mask, out);
    }
    if (targetType == CPR_TYPE_DCA_ASSIGN) {
        if (targetIndex >= kNumDCACopies)
            return false;
        // Writes one byte per channel, so out must have room for all channels.
        std::memcpy(out, mCopiedDCA.data(), mCopiedDCA.size());
        return true;
    }
    if (targetType == CPR_TYPE_MIX_SENDS) {
        if (!IsPasteMix(targetIndex))
            return false;
        return PasteMixSends(targetIndex, out);
    }
    // A scene paste succeeds without writing to out; the caller takes the data from
    // GetSceneBuffer.
    return targetType == CPR_TYPE_SCENE;
}

bool cCopyPasteResetRecipient::ResetBlock(std::uint32_t type, UWORD index, UBYTE* out)
{
    // Needed before any type is looked at, so without a reference record every reset fails, even
    // those that do not read it.
    const cNVData* defaults = ReferenceRecord();
    if (!defaults)
        return false;
    const std::uint64_t mask = MaskForType(type);
    switch (type) {
    case CPR_TYPE_PEQ:
    case CPR_TYPE_PEQ_LF:
    case CPR_TYPE_PEQ_LM:
    case CPR_TYPE_PEQ_HM:
    case CPR_TYPE_PEQ_HF:
    case CPR_TYPE_HPF:
    case CPR_TYPE_IPCHANNEL:
    case CPR_TYPE_MIXCHANNEL:
        if (index >= NVImage::kNumChannels)
            return false;
        Scratch() = Live().mData;
        // Defaults come from the same channel index in the reference record, and only masked
        // fields replace the live ones.
        cNVCopyHelper::Instance()->CopyChannel(defaults->mData.mChannels[index], Scratch().mChannels[index], mask);
        return FinishChannelBlock(index, mask, out);
    case CPR_TYPE_GEQ:
    case CPR_TYPE_COMP:
    case CPR_TYPE_GATE:
        // These three blocks are reset by their own functions instead of a masked copy from the
        // reference record, so the channel must have the block; the mask serves only the gang
        // copy.
        if (!ChannelHasCapability(index, RequiredCapability(type)))
            return false;
        Scratch() = Live().mData;
        if (type == CPR_TYPE_GEQ)
            ResetGEQ(Scratch().mChannels[index].mGEQ);
        else if (type == CPR_TYPE_COMP)
            ResetComp(Scratch().mChannels[index].mComp);
        else
            ResetGate(Scratch().mChannels[index].mGate);
        return FinishChannelBlock(index, mask, out);
    case CPR_TYPE_DCA_ASSIGN:
        if (index >= kNumDCACopies)
            return false;
        // Same byte layout as CopyDCA, read from the reference record's masks.
        for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel)
            out[channel] =
                ChannelExists(channel) && ((defaults->mData.mChannels[channel].mDCAMask >> index) & 1u) != 0 ? 1 : 0;
        return true;
    case CPR_TYPE_MIX_SENDS:
        // Unlike a paste, a reset accepts the main mix.
        if (!IsMixChannel(index))
            return false;
        return SerialiseBlock(defaults->mData, type, static_cast<UWORD>(index - kFirstMixChannel), out);
    case CPR_TYPE_SCENE:
    case CPR_TYPE_SCENEFILTER:
        // Nothing is written to out for these types; true only says that the reset is allowed.
        return true;
    default:
        return false;
    }
}

bool cCopyPasteResetRecipient::SerialiseBlock(const sNVData& record, std::uint32_t type, UWORD index, UBYTE* out)
{
    if (IsChannelBlockType(type)) {
        if (index >= NVImage::kNumChannels)
            return false;
        SerialiseChannel(record.mChannels[index], out);
        return true;
    }
    if (type == CPR_TYPE_MIX_SENDS) {
        if (index >= NVImage::kNumMixes)
            return false;
        // Sends lie in channel order at a fixed stride: channel 3 starts at 3 * kMixSendSize.
        for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel)
            SerialiseMixSend(record.mMixSends[channel][index], out + channel * NVImage::kMixSendSize);
        return true;
    }
    // Scene types have no bytes here yet count as success; other types, DCA assignments included,
    // return false.
    return type == CPR_TYPE_SCENE || type == CPR_TYPE_SCENEFILTER;
}
