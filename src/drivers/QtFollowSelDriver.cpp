// Follow-selection driver: strip announcements, the console-mix to channel-index map and the layer request.
#include "QtFollowSelDriver.h"

#include "BoxInfo.h"
#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "LayerRecipient.h"
#include "LiveRecord.h"
#include "MessageTypes.h"
#include "MixerConfigRecipient.h"
#include "NVData.h"

namespace {

// Announcement bytes of a strip selection.
constexpr std::size_t kStripByte = ParamMsg::kChannel;
// The two value bytes of a strip announcement are separate fields here, not the halves of one
// number.
constexpr std::size_t kTypeByte = ParamMsg::kValueLo;
constexpr std::size_t kIndexByte = ParamMsg::kValueHi;

} // namespace

cQtFollowSelDriver::cQtFollowSelDriver(QObject* parent) : QObject(parent), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST)
{
    AddEntrypoint(DEST_LAYER, PARAM_LAYER_EVENT_12, 0);
    AddEntrypoint(DEST_LAYER, PARAM_LAYER_EVENT_15, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    // Prepared once; ActionTick sends this same message each time.
    BuildParamMessage(mMessage, DEST_LAYER, kParamLayerRequest, 0, 0);
}

// Console mixes are numbered auxes first, then groups, then the main mix, then the rest, so the
// ranges depend on the configured counts. With 8 auxes and 4 groups, mix 7 gives kFirstAuxChannel
// + 7, mix 10 gives kFirstGroupChannel + 2, mix 12 is the main mix and mix 13 gives kAfterMainBase
// + 1.
int cQtFollowSelDriver::MixChannelIndex(int consoleMix, int auxes, int groups)
{
    if (consoleMix < auxes)
        return kFirstAuxChannel + consoleMix;
    if (consoleMix < auxes + groups)
        return kFirstGroupChannel + (consoleMix - auxes);
    if (consoleMix == auxes + groups)
        return kMainMixChannel;
    // The offset is at least 1, since 0 was the main mix above.
    return kAfterMainBase + consoleMix - auxes - groups;
}

void cQtFollowSelDriver::ActionTick()
{
    SendLocalMessage(mMessage, this);
}

void cQtFollowSelDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, "cQtFollowSelDriver"))
        return;
    const UBYTE* data = message.BytesAt(0, ParamMsg::kLength);
    if (data == nullptr)
        return;
    const UBYTE dest = data[ParamMsg::kTargetDest];
    const UBYTE param = data[ParamMsg::kParam];
    switch (dest) {
    case DEST_LAYER:
        // A strip selection needs three bytes of the message, a mix selection only the number in
        // its channel byte.
        if (param == PARAM_LAYER_EVENT_12)
            StripSelected(data);
        else if (param == PARAM_LAYER_EVENT_15)
            MixSelected(data[ParamMsg::kChannel]);
        return;
    case DEST_REGISTRY:
        // Nothing is read here after an update or recall; a deferred tick is requested instead.
        if (param == PARAM_BASE_NV_UPDATE)
            RequestDeferredTick();
        return;
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)
            RequestDeferredTick();
        return;
    default:
        LOG_ERROR("Unexpected destination:%d", dest);
        return;
    }
}

void cQtFollowSelDriver::StripSelected(const UBYTE* data)
{
    const UBYTE strip = data[kStripByte];
    if (strip > kMaxSurfaceStrip)
        return;
    cCMNet2SystemBase* system = GetCMNet2System();
    const cBoxInfo* boxInfo = system ? system->GetBoxInfo() : nullptr;
    const sSurfaceLayout* layout = boxInfo ? boxInfo->GetSurfaceLayout() : nullptr;
    // A model without a surface has no strips to select.
    if (!layout)
        return;
    // The layout entry at index STRIPS_PER_LAYER, just past the layer's own strips, holds the
    // master strip's number.
    const bool onMasterStrip = strip == (*layout)[sSurfaceLayout::STRIPS_PER_LAYER];
    emit SelChannelSignal(data[kTypeByte], data[kIndexByte], onMasterStrip);
}

void cQtFollowSelDriver::MixSelected(UBYTE consoleMix)
{
    // A repeated announcement of the same mix sends nothing.
    if (consoleMix == mLastConsoleMix)
        return;
    const cNVData* record = LiveRecord();
    if (!record)
        return;
    const UBYTE* config = record->mData.mConfig.mBytes;
    const int auxes = config[cMixerConfigRecipient::kAuxCountByte];
    const int groups = config[cMixerConfigRecipient::kGroupCountByte];
    // Remembered only once the record was found. Stored earlier, a mix announced while there is no
    // record would count as a repeat next time and never be signalled.
    mLastConsoleMix = consoleMix;
    emit SelMixSignal(UBYTE(MixChannelIndex(consoleMix, auxes, groups) & 0xFF));
}

#include "moc_QtFollowSelDriver.cpp"
