// RTA core driver: the analyser's source on the console, and this application's selection as that
// source while the user lets the analyser follow it.
#include "RTACoreDriver.h"

#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "Channel.h"
#include "ChannelManager.h"
#include "ConnectionManager.h"
#include "ConsoleLog.h"
#include "LittleEndian.h"
#include "MessageTypes.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"
#include "QtUser.h"
#include "QtUserPermissionManager.h"
#include "RTARecipient.h"
#include "SelectionManager.h"
#include "SystemDataLock.h"

namespace {

// The analyser messages by what this driver means by them; the recipient names them by the mirror
// fields they write.
constexpr UBYTE kStatusParam = PARAM_RTA_STATUS;
constexpr UBYTE kFollowMeParam = PARAM_RTA_FOLLOW_ME;
constexpr UBYTE kFollowedSelectionParam = PARAM_RTA_FOLLOWED_SELECTION;
constexpr UBYTE kFixedChannelParam = PARAM_RTA_STATUS_MIX;
constexpr UBYTE kFollowModeParam = PARAM_RTA_STATUS_B;
constexpr UBYTE kStatusRequestParam = PARAM_RTA_STATUS_REQUEST;

// Null when there is no settings store, so each caller checks the result before using it.
cPersistentSettingBool* FollowMeSetting()
{
    cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
    return settings ? settings->rtaFollowMe() : nullptr;
}

} // namespace

// The starting mode must agree with the first row of the mode menu that cRTAManager builds: PAFL
// for analyser 0, the selected channel for any other.
cRTACoreDriver::cRTACoreDriver(UBYTE RtaNumber, cConnectionManager* Connection, cChannelManager* Channels,
                               cQtUserPermissionManager* Permissions)
    : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mRtaNumber(RtaNumber), mConnection(Connection),
      mChannels(Channels), mPermissions(Permissions), mFollowMode(RtaNumber != 0 ? FOLLOW_SELECTED : FOLLOW_PAFL)
{
    {
        // The lock covers only the subscriptions and is released before the selection is read and
        // the signals are connected.
        sSystemDataLock lock;
        AddEntrypoint(DEST_RTA, kFollowModeParam, RtaNumber);
        AddEntrypoint(DEST_RTA, kStatusParam, RtaNumber);
        AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
        AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
        AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    }
    // Both channels start equal, which is what the initial true of mSelectedIsCurrent relies on.
    mSelectedChannel = SelectionIndex();
    mCurrentChannel = mSelectedChannel;

    if (mChannels && mChannels->selected())
        connect(mChannels->selected(), &cSelectionManager::channelChanged, this,
                &cRTACoreDriver::SelectedChannelChangedSlot);
    // EntrypointMessage emits this on the system-call thread. The automatic connection queues the
    // slot to the GUI thread, so the mode and channel fields are changed there and not under the
    // console's message handling.
    connect(this, &cRTACoreDriver::UpdateRTAStatus, this, &cRTACoreDriver::UpdateRTAStatusSlot);
    if (cPersistentSettingBool* setting = FollowMeSetting()) {
        connect(setting, &cPersistentSetting::valueChanged, this, &cRTACoreDriver::RtaFollowSettingsChangedSlot);
        mRtaFollowingMe = setting->value();
        if (mRtaFollowingMe)
            emit rtaFollowingMeChanged();
    }
}

cRTACoreDriver::~cRTACoreDriver()
{
    // Messages are delivered under the data lock, so holding it here keeps one from arriving while
    // the entrypoints are being removed.
    sSystemDataLock lock;
    ClearEntrypoints();
}

// Falls back in two steps: with no selection it gives the index of the unused channel, and without
// that channel 0. SelectedChannelChangedSlot recognises the first fallback and ignores it.
UBYTE cRTACoreDriver::SelectionIndex() const
{
    const cSelectionManager* selection = mChannels ? mChannels->selected() : nullptr;
    const cChannel* channel = selection ? selection->channel() : nullptr;
    if (channel)
        return static_cast<UBYTE>(channel->channelIndex());
    const cAudioChannel* none = mChannels ? mChannels->unusedChannel() : nullptr;
    return none ? static_cast<UBYTE>(none->channelIndex()) : 0;
}

// Nothing is sent here; ActionTick empties the queue. For analyser 1 and channel 12,
// SetFixedChannel yields the bytes 50, 50, kFixedChannelParam, 1, 12, 0, 0.
void cRTACoreDriver::Queue(UBYTE Param, UBYTE Byte3, UBYTE Byte4, UBYTE Byte5, UBYTE Byte6)
{
    const UBYTE bytes[ParamMsg::kLength] = {DEST_RTA, DEST_RTA, Param, Byte3, Byte4, Byte5, Byte6};
    mQueue.Push(bytes, ParamMsg::kLength, MV_MT_PARAM, this);
    RequestDeferredTick();
}

// Has to run after every change to mSelectedChannel or mCurrentChannel, since the property is
// stored and not computed when read.
void cRTACoreDriver::UpdateSelectedIsCurrent()
{
    const bool same = mSelectedChannel == mCurrentChannel;
    if (same == mSelectedIsCurrent)
        return;
    mSelectedIsCurrent = same;
    emit selectedIsCurrentChanged();
}

// Following this application's selection is asked of the console only while connected to one, and
// only for a logged-in user who holds the right.
bool cRTACoreDriver::FollowAllowed() const
{
    if (!mConnection || mConnection->offlineMode() || !mPermissions)
        return false;
    const cQtUser* user = mPermissions->currentUser();
    return user && mPermissions->isAllowed(user->userId(), {cQtUserPermissionManager::USER_PERMISSION_RTA_FOLLOW});
}

void cRTACoreDriver::SetFollowMode(UBYTE Mode, UBYTE FixedChannel)
{
    // The check comes before any field is touched, so a refused mode leaves the driver, the
    // console and the menus as they were.
    if (Mode > FOLLOW_FIXED) {
        LOG_ERROR("cRTACoreDriver::%s() Invalid Mode: %d", "SetFollowMode", Mode);
        return;
    }
    mFollowMode = Mode;
    if (Mode == FOLLOW_SELECTED) {
        // FixedChannel is ignored in this mode. The channel is switched even when the user may not
        // follow; only the setting and the follow message depend on the right.
        mCurrentChannel = mSelectedChannel;
        if (FollowAllowed()) {
            // mRtaFollowingMe is not set here: the setting's valueChanged reaches
            // RtaFollowSettingsChangedSlot, which updates it and notifies.
            if (cPersistentSettingBool* setting = FollowMeSetting())
                setting->setValue(true);
            Queue(kFollowMeParam, mRtaNumber, mSelectedChannel, 1, 0);
        }
    } else if (Mode == FOLLOW_FIXED) {
        mCurrentChannel = FixedChannel;
    }
    // In PAFL mode mCurrentChannel is sent as it stood. Fixed mode with channel 7 on analyser 1
    // sends 1, 7, 2, 0 after the parameter byte.
    Queue(kFollowModeParam, mRtaNumber, mCurrentChannel, mFollowMode, 0);
    UpdateSelectedIsCurrent();
    emit UpdateModels(mFollowMode, mCurrentChannel);
}

void cRTACoreDriver::SetFixedChannel(UBYTE Channel)
{
    Queue(kFixedChannelParam, mRtaNumber, Channel, 0, 0);
    mCurrentChannel = Channel;
    UpdateSelectedIsCurrent();
    emit UpdateModels(mFollowMode, mCurrentChannel);
}

// Turning following off sends no message. It clears the setting, and through it mRtaFollowingMe,
// after which selection changes are no longer passed on to the console.
void cRTACoreDriver::setRtaFollowingMe(bool Following)
{
    if (cPersistentSettingBool* setting = FollowMeSetting())
        setting->setValue(Following);
    if (Following)
        Queue(kFollowMeParam, mRtaNumber, mSelectedChannel, 1, 0);
}

// The one place after construction where mRtaFollowingMe changes, so the property follows the
// stored setting whoever changed it.
void cRTACoreDriver::RtaFollowSettingsChangedSlot()
{
    const cPersistentSettingBool* setting = FollowMeSetting();
    const bool following = setting && setting->value();
    if (following == mRtaFollowingMe)
        return;
    mRtaFollowingMe = following;
    emit rtaFollowingMeChanged();
}

void cRTACoreDriver::SelectedChannelChangedSlot()
{
    const UBYTE selected = SelectionIndex();
    const cAudioChannel* none = mChannels ? mChannels->unusedChannel() : nullptr;
    // An empty selection keeps the last real channel: if channel 5 was selected and the selection
    // is cleared, mSelectedChannel stays 5 and the analyser stays on it.
    if (none && selected == none->channelIndex())
        return;
    mSelectedChannel = selected;
    // Both conditions are needed: in PAFL or fixed mode a new selection must not move the source.
    // This message carries the channel in its last byte, unlike the others.
    if (mRtaFollowingMe && mFollowMode == FOLLOW_SELECTED) {
        mCurrentChannel = mSelectedChannel;
        Queue(kFollowedSelectionParam, 0, 0, 1, mCurrentChannel);
    }
    UpdateSelectedIsCurrent();
    emit UpdateModels(mFollowMode, mCurrentChannel);
}

// Takes the console's report as it is and queues nothing, so a status does not go back to the
// console as a new command.
void cRTACoreDriver::UpdateRTAStatusSlot(UBYTE FollowMode, UBYTE Channel)
{
    mFollowMode = FollowMode;
    mCurrentChannel = Channel;
    UpdateSelectedIsCurrent();
    emit UpdateModels(mFollowMode, Channel);
}

void cRTACoreDriver::ActionTick()
{
    mQueue.SendAll();
}

void cRTACoreDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    switch (dest) {
    case DEST_RTA:
        // Both analysers share the destination, so a status for the other one is dropped here. The
        // mode is in the low value byte and the channel in the mix byte.
        if (param == kStatusParam && message.At(ParamMsg::kChannel) == mRtaNumber)
            emit UpdateRTAStatus(message.At(ParamMsg::kValueLo), message.At(ParamMsg::kMix));
        return;
    case DEST_SCENEMANAGER:
        if (param == PARAM_BASE_SHOW_RECALL) {
            emit InvalidateChannelModel();
            // A show recall also asks for the analyser's status afresh; a scene recall below only
            // has the channel list rebuilt.
            Queue(kStatusRequestParam, mRtaNumber, 0, 0, 0);
        } else if (param == PARAM_BASE_SCENE_RECALL) {
            emit InvalidateChannelModel();
        }
        return;
    case DEST_REGISTRY:
        if (param == PARAM_BASE_NV_UPDATE) {
            emit InvalidateChannelModel();
            // Any registry update rebuilds the channel list, but only one marked as a show asks
            // for the status again.
            if (message.Word32At(ParamMsg::kValue32) == NV_UPDATE_SHOW)
                Queue(kStatusRequestParam, mRtaNumber, 0, 0, 0);
        }
        return;
    default:
        LOG_ERROR("Unexpected destination:%d", dest);
        return;
    }
}

#include "moc_RTACoreDriver.cpp"
