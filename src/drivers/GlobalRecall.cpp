// Global recall entry points and the refresh rule shared by the driver bases.
#include "GlobalRecall.h"

#include "CMNet2SystemBase.h"
#include "CMNetMessage.h"
#include "ConsoleLog.h"
#include "MessageTypes.h"

namespace {
// One table feeds both the accessor and the subscription loop, so adding and removing always walk
// the same pairs. The refresh rule does not read that table: it also accepts registry parameters,
// such as library recall, that an object has to subscribe to by itself. The last two functions
// build the parameter message and check one that was heard, using the same offsets and length.
constexpr sGlobalEntrypoint kGlobalRecallEntrypoints[] = {
    {DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL},
    {DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL},
    {DEST_REGISTRY, PARAM_BASE_NV_UPDATE},
};
} // namespace

std::span<const sGlobalEntrypoint> GlobalRecallEntrypoints()
{
    return kGlobalRecallEntrypoints;
}

void SubscribeGlobalRecall(cCMNetObject* object, bool add)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    // Without a published system there is no inform list to change; the call does nothing and is
    // not repeated later.
    if (!system)
        return;
    for (const sGlobalEntrypoint& entry : kGlobalRecallEntrypoints) {
        if (add)
            system->AddToInformList(object, entry.mDest, entry.mParam, 0);
        else
            system->RemoveFromInformList(object, entry.mDest, entry.mParam, 0);
    }
}

bool IsGlobalRefresh(UBYTE dest, UBYTE param, bool channelRecalls)
{
    switch (dest) {
    case DEST_REGISTRY:
        // A paste with channelRecalls false ends here as a plain false, without the log line of an
        // unexpected destination.
        return param == PARAM_BASE_LIB_RECALL || param == PARAM_BASE_NV_UPDATE ||
               (channelRecalls && (param == PARAM_BASE_PASTE || param == PARAM_BASE_GANG));
    case DEST_SCENEMANAGER:
        return param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL;
    default:
        LOG_ERROR("Unexpected destination:%d", dest);
        return false;
    }
}

void BuildParamMessage(cCMNetMessage& message, UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix)
{
    message.mType = MV_MT_PARAM;
    message.SetLength(ParamMsg::kLength);
    message.Put(ParamMsg::kSourceDest, dest);
    message.Put(ParamMsg::kTargetDest, dest);
    message.Put(ParamMsg::kParam, param);
    message.Put(ParamMsg::kChannel, channel);
    message.Put(ParamMsg::kMix, mix);
    // The value bytes start at 0; cParamDriverBase writes its value over them before it sends.
    message.Put(ParamMsg::kValueLo, 0);
    message.Put(ParamMsg::kValueHi, 0);
}

bool IsWholeParamMessage(const cCMNetMessage& message, const char* who)
{
    if (message.mType != MV_MT_PARAM)
        return false;
    // This is a minimum, so a longer message passes. Other message types were already turned away
    // without a log line.
    if (message.GetLength() < ParamMsg::kLength) {
        LOG_ERROR("%s Unexpected Length:%u", who, message.GetLength());
        return false;
    }
    return true;
}
