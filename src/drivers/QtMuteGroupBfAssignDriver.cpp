// DCA and mute-group bit-field driver: the two copies of the field and the bit-by-bit send.
#include "QtMuteGroupBfAssignDriver.h"

#include "BoxInfo.h"
#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GlobalRecall.h"
#include "MessageTypes.h"
#include "RecipientBase.h"

#include <QMutexLocker>

#include <cstdint>

// Keeps one channel's group memberships as a bit field in two copies, one for the GUI thread and
// one under a mutex for the tick. A change from the screens updates both and requests a tick, in
// which ActionTick compares the shared copy with the recipient's word and sends one message per
// differing group bit. Console messages go the other way: the word is read again and a signal
// carries it to setInternalBfAssign, which replaces both copies. The constructor loads the first
// value with firstTime set, so it is stored and signalled even when it is 0.
cQtMuteGroupBfAssignDriver::cQtMuteGroupBfAssignDriver(UBYTE Param, eRegistryDest Dest, UBYTE Channel,
                                                       bool ExtraSubscriptions)
    : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mParam(Param), mDest(Dest), mChannel(Channel),
      mRecipient(nullptr)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    if (system)
        mRecipient = system->GetRecipient(Dest);
    connect(this, &cQtMuteGroupBfAssignDriver::internalBfAssignChanged, this,
            &cQtMuteGroupBfAssignDriver::setInternalBfAssign);
    AddEntrypoint(Dest, Param, Channel);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, Channel);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    if (ExtraSubscriptions) {
        const int dcas = GroupCount(sSurfaceLayout::DCA_COUNT);
        for (int i = 0; i < dcas; ++i)
            AddEntrypoint(DEST_REGISTRY, PARAM_BASE_PASTE, UWORD(i));
    }
    BuildParamMessage(mMessage, Dest, Param, Channel, 0);

    QMutexLocker lock(system ? &system->DataLock() : nullptr);
    setInternalBfAssign(MirrorValue(), true);
}

cQtMuteGroupBfAssignDriver::~cQtMuteGroupBfAssignDriver() = default;

// layoutByte selects the count within the surface layout; if the system, its box information or
// the layout is missing, the count is 8.
int cQtMuteGroupBfAssignDriver::GroupCount(int layoutByte)
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    const cBoxInfo* boxInfo = system ? system->GetBoxInfo() : nullptr;
    const sSurfaceLayout* layout = boxInfo ? boxInfo->GetSurfaceLayout() : nullptr;
    return layout ? (*layout)[layoutByte] : kDefaultGroupCount;
}

ULONG cQtMuteGroupBfAssignDriver::MirrorValue() const
{
    if (!mRecipient)
        return 0;
    // The recipient answers the whole membership word through the out pointer.
    const void* word = nullptr;
    const ULONG value = mRecipient->GetNVValueForParam(mChannel, 0, mParam, &word);
    return word ? ULONG(*static_cast<const std::uint32_t*>(word)) : value;
}

void cQtMuteGroupBfAssignDriver::StoreShared(ULONG value)
{
    QMutexLocker lock(&mMutex);
    mSharedValue = value;
}

// The shared copy has to be replaced along with the GUI copy: otherwise a later tick would take
// the old field for a difference and send it back to the console.
bool cQtMuteGroupBfAssignDriver::setInternalBfAssign(ULONG BfAssign, bool firstTime)
{
    if (!firstTime && BfAssign == mGuiValue)
        return false;
    mGuiValue = BfAssign;
    emit valueChanged();
    StoreShared(BfAssign);
    return true;
}

void cQtMuteGroupBfAssignDriver::setAssignState(bool State, UBYTE GroupIndex)
{
    if (GroupIndex >= kFieldBits) {
        LOG_ERROR("cQtMuteGroupBfAssignDriver::setAssignState GroupIndex:%d out of range", GroupIndex);
        return;
    }
    // With the field at 0x05, setting group 1 gives 0x07 and clearing group 0 gives 0x04.
    const ULONG bit = ULONG(1) << GroupIndex;
    const ULONG field = State ? (mGuiValue | bit) : (mGuiValue & ~bit);
    if (field == mGuiValue)
        return;
    mGuiValue = field;
    emit valueChanged();
    StoreShared(field);
    RequestDeferredTick();
}

void cQtMuteGroupBfAssignDriver::ActionTick()
{
    const ULONG mirror = MirrorValue();
    ULONG shared;
    {
        // The lock covers just the copy, so it is not held while messages are sent.
        QMutexLocker lock(&mMutex);
        shared = mSharedValue;
    }
    const int groups = GroupCount(sSurfaceLayout::MUTE_GROUP_COUNT);
    // Set bits mark memberships still to be sent. A mirror of 0101 and a shared copy of 0110 give
    // 0011: group 0 is sent as 0 and group 1 as 1. The loop ends early once no difference is left.
    ULONG diff = mirror ^ shared;
    for (int i = 0; i < groups && diff != 0; ++i) {
        const ULONG bit = ULONG(1) << i;
        if ((diff & bit) == 0)
            continue;
        mMessage.Put(kGroupByte, static_cast<UBYTE>(i));
        mMessage.Put(kMemberByte, (shared & bit) != 0 ? 1 : 0);
        mMessage.Put(ParamMsg::kValueHi, 0);
        SendLocalMessage(mMessage, this);
        diff &= ~bit;
    }
}

void cQtMuteGroupBfAssignDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (!IsWholeParamMessage(message, "cQtMuteGroupBfAssignDriver"))
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    bool reread = false;
    // The driver's own destination is tested first, so if that is itself the scene manager or the
    // registry, any parameter from it triggers a reread.
    if (dest == mDest) {
        reread = true;
    } else if (dest == DEST_SCENEMANAGER) {
        reread = param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL;
    } else if (dest == DEST_REGISTRY) {
        reread = param == PARAM_BASE_LIB_RECALL || param == PARAM_BASE_PASTE || param == PARAM_BASE_NV_UPDATE;
    } else {
        LOG_ERROR("Unexpected destination:%d", dest);
    }
    if (reread)
        emit internalBfAssignChanged(MirrorValue(), false);
}

#include "moc_QtMuteGroupBfAssignDriver.cpp"
