// Channel colour driver: the colour read, the refresh rule and send-on-difference.
#include "ChannelColorDriver.h"

#include "CMNet2SystemBase.h"
#include "ColourMessageFormat.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"
#include "NVCommon.h"
#include "NameAndColorHelper.h"

// Keeps a stored colour index beside the console's mirror and reconciles the two. Refresh copies
// mirror to store when a relevant message arrives or a write is refused; SetColourIndex changes
// only the store, and ActionTick sends the difference. The mutex guards the stored index alone.
// Without a system at construction the recipient stays null, so mirror reads fail and both Refresh
// and ActionTick do nothing.
cChannelColorDriver::cChannelColorDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix,
                                         eCMNetObjectScanStyle style)
    : cRvDriverBase(style), mParam(param), mDest(dest), mChannel(channel), mMix(mix)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRecipient = system->GetRecipient(dest);
    AddEntrypoint(dest, param, channel);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, channel);

    // Built once: sending rewrites only the colour bytes.
    mMessage.mType = MV_MT_PARAM;
    mMessage.SetLongFrame(true);
    mMessage.SetLength(ColourMsg::kLength);
    mMessage.Clear();
    mMessage.Put(ColourMsg::kSourceDest, dest);
    mMessage.Put(ColourMsg::kTargetDest, dest);
    mMessage.Put(ColourMsg::kParam, param);
    mMessage.Put(ColourMsg::kMix, mix);
    mMessage.Put(ColourMsg::kChannel, channel);
}

bool cChannelColorDriver::ReadMirror(int& colourIndex) const
{
    const void* data = nullptr;
    if (mRecipient)
        mRecipient->GetNVValueForParam(mChannel, mMix, mParam, &data);
    // The pointer itself is the test: it is still null when there is no recipient to ask.
    if (!data)
        return false;
    const auto& colour = *static_cast<const sNVColour*>(data);
    // A cleared flag means no colour, whatever RGB value is stored beside it.
    colourIndex =
        colour.mFlags != 0 ? cNameAndColorHelper::GetColourIndex(colour.mValue) : cNameAndColorHelper::kNoColour;
    return true;
}

void cChannelColorDriver::Refresh()
{
    int index = 0;
    // A failed read keeps the stored index and skips ColourChanged.
    if (!ReadMirror(index))
        return;
    {
        // The lock ends before ColourChanged, since std::mutex is not recursive and an override
        // that calls GetColourIndex would deadlock.
        std::lock_guard lock(mMutex);
        mColourIndex = index;
    }
    ColourChanged(index);
}

void cChannelColorDriver::ColourChanged(int) {}

int cChannelColorDriver::GetColourIndex() const
{
    std::lock_guard lock(mMutex);
    return mColourIndex;
}

bool cChannelColorDriver::SetColourIndex(int colourIndex)
{
    std::lock_guard lock(mMutex);
    if (mColourIndex == colourIndex)
        return false;
    // A Refresh that comes before the next tick replaces this index with the mirror's.
    mColourIndex = colourIndex;
    return true;
}

void cChannelColorDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, GetClassName()))
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    if (dest == mDest) {
        // Any parameter of the colour's own kind re-reads it.
        if (message.At(ColourMsg::kMix) == mMix)
            Refresh();
        return;
    }
    switch (dest) {
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL)
            Refresh();
        return;
    case DEST_REGISTRY:
        if (param == PARAM_BASE_NV_UPDATE || param == PARAM_BASE_LIB_RECALL)
            Refresh();
        return;
    default:
        LOG_ERROR("Unexpected destination:%d", dest);
        return;
    }
}

void cChannelColorDriver::ActionTick()
{
    int mirror = 0;
    if (!ReadMirror(mirror))
        return;
    const int stored = GetColourIndex();
    // Nothing here records that a send took place, so each tick sends again until the mirror and
    // the stored index agree.
    if (stored == mirror)
        return;
    const ULONG rgb = cNameAndColorHelper::GetRGB(stored);
    // Lowest byte first: 0x00112233 goes out as 33, 22, 11, 00 in hex.
    for (std::size_t i = 0; i < 4; ++i)
        mMessage.Put(ColourMsg::kRGB + i, static_cast<UBYTE>(rgb >> (8 * i)));
    mMessage.Put(ColourMsg::kOnFlag, stored != cNameAndColorHelper::kNoColour ? 1 : 0);
    SendMessage(mMessage);
}
