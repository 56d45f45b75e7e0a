// Scene filter recipient: the scene-safe flags, the live filter's items and the stored scenes' filters.
#include "SceneFilterRecipient.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "LittleEndian.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "SceneManagerRecipient.h"

#include <cstring>

namespace {

constexpr UBYTE kSceneSafeFlag = 0x04;
// Shortest message that holds both bytes of the scene number. EntrypointMessage tests against it
// before SceneNumberOf reads the word.
constexpr std::size_t kSceneNumberLength = ParamMsg::kMix + 1; // bytes 3-4

UWORD SceneNumberOf(const cCMNetMessage& message)
{
    return message.Word16At(ParamMsg::kChannel);
}

} // namespace

cSceneFilterRecipient::cSceneFilterRecipient(cNVData* record) : cCMNetRecipient(record, kParams, kChannels)
{
    // The masks are worked out once here, so switching an item later is just a lookup by item
    // number in SetNVValueForParam.
    for (unsigned item = 0; item < kNumFilterItems; ++item)
        mFilterItemMasks[item] = FilterItemMask(item);
}

cSceneFilterRecipient::~cSceneFilterRecipient() = default;

cNVData* cSceneFilterRecipient::Record() const
{
    return static_cast<cNVData*>(mNVData);
}

// Gives null when there is no system, or when the scene manager's destination holds nothing or
// another type of recipient. Callers test for null and then IsValid before using the scene. The
// pointer is writable although the method is const, and SceneFilterUpdate changes the scene
// through it.
cNVData* cSceneFilterRecipient::StoredScene(UWORD number) const
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    const auto* scenes =
        system ? dynamic_cast<const cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER)) : nullptr;
    return scenes ? scenes->GetScene(number) : nullptr;
}

// Channel flags and live filter items are parsed, stored through SetNVValueForParam and then
// passed to subscribers. A stored scene's filter does not fit in one parameter value, so that
// message goes whole to SceneFilterUpdate.
void cSceneFilterRecipient::EntrypointMessage(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() <= ParamMsg::kParam)
        return;
    switch (message.At(ParamMsg::kParam)) {
    case PARAM_SCENEFILTER_CHANNEL_SAFE:
    case PARAM_SCENEFILTER_GLOBAL_ITEM: {
        sParamChMixVal parsed;
        if (DeserialiseParamChMixVal(parsed, message) &&
            SetNVValueForParam(parsed.mValue, parsed.mChannel, parsed.mMix, parsed.mParam, nullptr))
            Inform(message, source);
        return;
    }
    case PARAM_SCENEFILTER_UPDATE:
        if (message.GetLength() < kSceneNumberLength) {
            LOG_ERROR("cSceneFilterRecipient::%s PARAM_SCENEFILTER_UPDATE without a scene number: %u bytes",
                      "EntrypointMessage", message.GetLength());
            return;
        }
        SceneFilterUpdate(SceneNumberOf(message), message);
        Inform(message, source);
        return;
    default:
        return;
    }
}

// The result tells whether the parameter is known, not whether anything changed: an item number
// past the end returns true with the live filter untouched.
bool cSceneFilterRecipient::SetNVValueForParam(ULONG value, UWORD channel, UBYTE, UBYTE param, const void*)
{
    sNVData& data = Record()->mData;
    switch (param) {
    case PARAM_SCENEFILTER_CHANNEL_SAFE:
        if (channel >= NVImage::kNumChannels) {
            LOG_ERROR("cSceneFilterRecipient::%s Channel out of range:%d", "SetNVValueForParam", channel);
            return true;
        }
        // Only bit 0 of the value counts, and the channel's other flag bits are kept.
        if (value & 0x01)
            data.mChannels[channel].mFlags |= kSceneSafeFlag;
        else
            data.mChannels[channel].mFlags &= static_cast<UBYTE>(~kSceneSafeFlag);
        return true;
    case PARAM_SCENEFILTER_GLOBAL_ITEM: {
        // The value packs two bytes: the item number in the low one, on or off in the next. With
        // item 3 in range, 0x0103 sets that item's mask and 0x0003 clears it.
        const unsigned item = value & 0xFF;
        if (item >= kNumFilterItems)
            return true;
        if ((value >> 8) & 0xFF)
            SetFilterItems(data.mSceneFilter, mFilterItemMasks[item]);
        else
            ClearFilterItems(data.mSceneFilter, mFilterItemMasks[item]);
        return true;
    }
    case PARAM_SCENEFILTER_UPDATE:
        return true; // carried by the message itself (SceneFilterUpdate)
    default:
        LOG_ERROR("cSceneFilterRecipient::%s Unhandled Param:%d", "SetNVValueForParam", param);
        return false;
    }
}

// The channel argument changes meaning with the parameter: a channel, a filter item or a scene
// number.
ULONG cSceneFilterRecipient::GetNVValueForParam(UWORD channel, UBYTE, UBYTE param, const void** data) const
{
    const sNVData& live = Record()->mData;
    switch (param) {
    case PARAM_SCENEFILTER_CHANNEL_SAFE:
        return channel < NVImage::kNumChannels && (live.mChannels[channel].mFlags & kSceneSafeFlag) ? 1 : 0;
    case PARAM_SCENEFILTER_GLOBAL_ITEM:
        return static_cast<ULONG>(IsFilterItemSet(live.mSceneFilter, channel));
    case PARAM_SCENEFILTER_UPDATE: {
        const cNVData* scene = StoredScene(channel);
        if (scene == nullptr || !scene->IsValid())
            return kAllBits;
        // The caller gets a pointer into the stored scene itself, not a copy, so it must not
        // outlive that scene.
        if (data)
            *data = &scene->mData.mRecallFilter;
        return 0;
    }
    default:
        LOG_ERROR("cSceneFilterRecipient::%s Unhandled Param:%d", "GetNVValueForParam", param);
        return kAllBits;
    }
}

void cSceneFilterRecipient::Inform(cCMNetMessage& message, cCMNetObject* source)
{
    if (message.GetLength() <= ParamMsg::kParam)
        return;
    const UBYTE param = message.At(ParamMsg::kParam);
    UWORD channel = 0;
    switch (param) {
    case PARAM_SCENEFILTER_CHANNEL_SAFE:
        channel = message.At(ParamMsg::kChannel);
        break;
    case PARAM_SCENEFILTER_GLOBAL_ITEM:
        // A live item is identified by the low value byte, so subscribers are keyed by item here,
        // matching how GetNVValueForParam reads its channel argument.
        channel = message.At(ParamMsg::kValueLo);
        break;
    case PARAM_SCENEFILTER_UPDATE:
        channel = SceneNumberOf(message);
        break;
    default:
        break;
    }
    // A scene number comes from a 16-bit word, so it is bounded before it selects subscribers.
    if (channel < kChannels)
        InformSubscribers(param, channel, message, source);
}

void cSceneFilterRecipient::SceneFilterUpdate(UWORD scene, const cCMNetMessage& message)
{
    LOG_INFO("sizeof(Message) == %d", static_cast<int>(message.GetLength()));
    if (message.GetLength() < kUpdateLength) {
        LOG_ERROR("cSceneFilterRecipient::%s Scene:%d filter update too short: %u bytes, expected %zu",
                  "SceneFilterUpdate", scene, message.GetLength(), kUpdateLength);
        return;
    }
    cNVData* stored = StoredScene(scene);
    if (stored == nullptr || !stored->IsValid())
        return;
    // The mask is gathered in a local from four words, at 0, 4, 8 and 12 bytes past the offset.
    // The scene is first written after the refusal check, so a refused message leaves its old
    // filter whole.
    sFilterItemMask mask;
    for (std::size_t w = 0; w < 4; ++w)
        mask.mWords[w] = message.Word32At(uint32_t(kUpdateMaskOffset + 4 * w));
    if (message.IsRefused())
        return;
    // SetFilterItems only adds items, so without this clearing, items absent from the new mask
    // would stay selected.
    std::memset(&stored->mData.mRecallFilter, 0, sizeof stored->mData.mRecallFilter);
    SetFilterItems(stored->mData.mRecallFilter, mask);
    // Derived from the new filter, hence after SetFilterItems, and before SerialiseScene so that
    // the header and filter agree when the scene is serialised.
    stored->mData.mHeader.mFields.mHasFilter = stored->IsRecallFilterActive() ? 1 : 0;
    const cCMNet2SystemBase* system = GetCMNet2System();
    if (system && system->GetLocalResponder())
        stored->SerialiseScene();
    stored->UpdateRecallFilterFlag();
}
