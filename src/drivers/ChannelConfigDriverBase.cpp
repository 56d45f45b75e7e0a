// Channel configuration driver base: what counts as a change of the bus configuration and stereo links.
#include "ChannelConfigDriverBase.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <QMutexLocker>

#include <algorithm>
#include <cstring>

namespace {

// Only these bytes of the bus configuration decide whether it changed.
constexpr std::size_t kComparedBytes[] = {1, 2, 5, 7};
// The 16-bit word follows the eight bytes in the record's configuration bytes.
constexpr std::size_t kWordByte = sChannelBusConfig::kBytes;
static_assert(kWordByte + 2 <= NVImage::kNumConfigBytes);
static_assert(NVImage::kNumStereoWords == std::tuple_size_v<cChannelConfigDriverBase::tStereoWords>);

// Copies the words that differ; true when any did.
bool CopyChangedWords(cChannelConfigDriverBase::tStereoWords& stored, const std::uint32_t* image)
{
    bool copied = false;
    for (std::size_t i = 0; i < stored.size(); ++i) {
        if (stored[i] != image[i]) {
            stored[i] = image[i];
            copied = true;
        }
    }
    return copied;
}

} // namespace

cChannelConfigDriverBase::cChannelConfigDriverBase() : cRvDriverBase(CMNET_OBJ_SCAN_NONE)
{
    for (const sGlobalEntrypoint& entry : GlobalRecallEntrypoints())
        AddEntrypoint(static_cast<eRegistryDest>(entry.mDest), entry.mParam, 0);
}

cChannelConfigDriverBase::~cChannelConfigDriverBase() = default;

bool cChannelConfigDriverBase::UpdateFromImage()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    const cNVData* record = LiveRecord();
    if (!system || !record)
        return false;
    // The data lock is recursive and always taken before the driver's own mutex.
    QMutexLocker dataLock(&system->DataLock());
    const sNVConfig& config = record->mData.mConfig;
    std::lock_guard lock(mMutex);
    bool copied = false;
    const bool busChanged = std::any_of(std::begin(kComparedBytes), std::end(kComparedBytes),
                                        [&](std::size_t i) { return mBusConfig.mBytes[i] != config.mBytes[i]; });
    if (busChanged) {
        std::memcpy(mBusConfig.mBytes, config.mBytes, sChannelBusConfig::kBytes);
        mBusConfig.mWord = static_cast<UWORD>(config.mBytes[kWordByte] | (config.mBytes[kWordByte + 1] << 8));
        copied = true;
    }
    copied |= CopyChangedWords(mInputLinks, config.mInputStereo);
    copied |= CopyChangedWords(mMixStereo, config.mMixStereo);
    return copied;
}

void cChannelConfigDriverBase::Update(bool force, UBYTE nvUpdateType)
{
    bool changed = UpdateFromImage();
    if (const cCMNet2SystemBase* system = GetCMNet2System()) {
        const UBYTE boxID = system->GetBoxID();
        std::lock_guard lock(mMutex);
        if (mBoxID != boxID) {
            mBoxID = boxID;
            changed = true;
        }
    }
    ConfigUpdated(force || changed, nvUpdateType);
}

sChannelBusConfig cChannelConfigDriverBase::GetConfig(tStereoWords& inputLinks, tStereoWords& mixStereo) const
{
    std::lock_guard lock(mMutex);
    inputLinks = mInputLinks;
    mixStereo = mMixStereo;
    return mBusConfig;
}

UBYTE cChannelConfigDriverBase::GetBoxID() const
{
    std::lock_guard lock(mMutex);
    return mBoxID;
}

void cChannelConfigDriverBase::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, GetClassName()))
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    switch (dest) {
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SHOW_RECALL)
            Update(false, NV_UPDATE_SHOW);
        else if (param == PARAM_BASE_SCENE_RECALL)
            Update(false, NV_UPDATE_SCENE);
        return;
    case DEST_REGISTRY:
        // The update notice carries its update type as a 32-bit value; its low byte is the type.
        if (param == PARAM_BASE_NV_UPDATE)
            Update(false, message.At(ParamMsg::kValue32));
        return;
    default:
        LOG_ERROR("Unexpected destination:%d", dest);
        return;
    }
}
