// Selection manager: channel and mix selection, the holder's re-binding, following the console and the
// fallback to main LR.
#include "SelectionManager.h"

#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "ChannelManager.h"
#include "ConsoleLog.h"
#include "FXChannel.h"
#include "MixChannel.h"
#include "QtFollowSelDriver.h"
#include "SelectedAudioChannelDriverHolder.h"

#include <QVariant>

namespace {

// A console strip announcement of this type means the console has nothing selected.
constexpr UBYTE kStripTypeEmpty = 0;
// The strip-entry code of an audio channel by console channel index.
constexpr UBYTE kStripCodeChannel = 1;

// Turns null and non-audio channels alike into null, so callers need one test. The static_cast
// relies on isAudioChannel being true for cAudioChannel objects only.
cAudioChannel* AsAudioChannel(cChannel* channel)
{
    return channel && channel->isAudioChannel() ? static_cast<cAudioChannel*>(channel) : nullptr;
}

} // namespace

cSelectionManager::cSelectionManager(cChannelManager* ChannelManager, QObject* FollowChannelSetting,
                                     QObject* FollowMixSetting, QObject* Parent)
    : QObject(Parent), mChannelManager(ChannelManager), mFollowChannelSetting(FollowChannelSetting),
      mFollowMixSetting(FollowMixSetting)
{
    cChannel* mainLR = mChannelManager ? mChannelManager->mainLRChannel() : nullptr;
    // Starting values for the remembered console selection: if following is switched on before the
    // console has announced anything, main LR is selected.
    mConsoleChannel = mainLR;
    mConsoleMix = mainLR;
    LockSystemData();
    // Made without a parent, so that the destructor can delete it while holding the lock.
    mFollowSelectDriver = new cQtFollowSelDriver(nullptr);
    UnlockSystemData();

    // The driver emits on the system-call thread: these calls arrive queued.
    connect(mFollowSelectDriver, &cQtFollowSelDriver::SelChannelSignal, this, &cSelectionManager::FollowSelChannelSlot);
    connect(mFollowSelectDriver, &cQtFollowSelDriver::SelMixSignal, this, &cSelectionManager::FollowSelMixSlot);
    // The setting is known only as a QObject, so the connection is by name at run time. Renaming
    // the slot would still compile but would break it.
    if (mFollowChannelSetting)
        connect(mFollowChannelSetting, SIGNAL(valueChanged()), this, SLOT(FollowSelectChannelChangedSlot()));
    if (mFollowMixSetting)
        connect(mFollowMixSetting, SIGNAL(valueChanged()), this, SLOT(FollowSelectMixChangedSlot()));
    if (mChannelManager) {
        connect(mChannelManager, &cChannelManager::mixerConfigChanged, this, &cSelectionManager::MixerConfigSlot);
        connect(mChannelManager, &cChannelManager::routingTypeSinkFxLeftFinished, this,
                &cSelectionManager::MixerConfigSlot);
    }
}

cSelectionManager::~cSelectionManager()
{
    LockSystemData();
    cQtFollowSelDriver* driver = mFollowSelectDriver;
    // Cleared before the signal and deleted after it, so a handler reads null instead of a driver
    // about to go.
    mFollowSelectDriver = nullptr;
    emit followSelectDriverChanged();
    delete driver;
    // The holder's destructor takes the lock again, so this relies on LockSystemData allowing
    // nested calls from one thread.
    delete mChannelDrivers;
    mChannelDrivers = nullptr;
    UnlockSystemData();
}

bool cSelectionManager::SettingIsOn(const QObject* setting)
{
    // A null setting counts as off, and so does one without a "value" property, whose invalid
    // QVariant converts to false.
    return setting && setting->property("value").toBool();
}

void cSelectionManager::setChannel(cChannel* Channel)
{
    // Selecting the same channel does no re-binding and sends no signal.
    if (Channel == mChannel)
        return;
    if (mChannel) {
        mChannel->setSelected(false);
        // Without this, the old channel's stereo changes would still reach the slot, and selecting
        // it again would connect it twice.
        if (mChannel->isAudioChannel())
            disconnect(static_cast<cAudioChannel*>(mChannel), &cAudioChannel::isStereoChanged, this,
                       &cSelectionManager::UpdateChannelStereoSlot);
    }
    mChannel = Channel;
    if (mChannel) {
        mChannel->setSelected(true);
        if (cAudioChannel* audio = AsAudioChannel(mChannel))
            connect(audio, &cAudioChannel::isStereoChanged, this, &cSelectionManager::UpdateChannelStereoSlot);
    }
    // Done before the signals, so listeners find the holder already on the new channel.
    BindChannelDrivers();
    emit channelChanged();
    emit targetChanged();
}

void cSelectionManager::BindChannelDrivers()
{
    cAudioChannel* audio = AsAudioChannel(mChannel);
    // For null or a non-audio channel the holder stays bound to the last audio channel.
    if (!audio)
        return;
    LockSystemData();
    if (mChannelDrivers) {
        mChannelDrivers->SetChannel(audio);
        UnlockSystemData();
        return;
    }
    mChannelDrivers = new cSelectedAudioChannelDriverHolder(audio, mChannelManager, nullptr);
    // Released before the signal, so QML handlers do not run inside this lock.
    UnlockSystemData();
    emit channelDriversChanged();
}

void cSelectionManager::setMix(cChannel* Mix)
{
    if (Mix == mMix)
        return;
    cChannel* old = mMix;
    if (old)
        old->setMixSelected(false);
    cAudioChannel* audioMix = AsAudioChannel(Mix);
    // An earlier selection of this mix may still be hooked: hook it exactly once below.
    if (audioMix)
        disconnect(audioMix, &cAudioChannel::isStereoChanged, this, &cSelectionManager::UpdateMixChannelStereoSlot);
    mMix = Mix;
    if (mMix)
        mMix->setMixSelected(true);
    // Receives null when the new mix is not an audio channel.
    if (mChannelManager)
        mChannelManager->UpdateSelectedMix(audioMix);
    emit mixChanged();
    if (!mMix)
        return;
    // On a master strip the selected channel is the mix itself, so it moves along: with A as both,
    // setMix(B) selects B as channel too. A channel other than the old mix stays selected.
    if (old && old == mChannel && mSelOnMasterStrip)
        setChannel(mMix);
    if (audioMix)
        connect(audioMix, &cAudioChannel::isStereoChanged, this, &cSelectionManager::UpdateMixChannelStereoSlot);
}

void cSelectionManager::setChannelWithStrip(cChannel* Channel, bool bSelOnMasterStrip)
{
    setChannel(Channel);
    // Set even when setChannel returned early: tapping the same channel on its other strip changes
    // only this flag.
    mSelOnMasterStrip = bSelOnMasterStrip;
}

void cSelectionManager::SelectMainLR()
{
    if (!mChannelManager)
        return;
    cChannel* mainLR = mChannelManager->mainLRChannel();
    setChannel(mainLR);
    mSelOnMasterStrip = true;
    setMix(mainLR);
}

void cSelectionManager::MixerConfigSlot()
{
    if (!mChannelManager)
        return;
    if (!mChannel || !mMix)
        LOG_ERROR("Unexpected nullptr - mChannel:%p mMix:%p", static_cast<void*>(mChannel), static_cast<void*>(mMix));
    // The channel is checked before the mix, because a mix that is still good ends the method
    // early.
    if (!mChannel || !mChannel->isValid()) {
        setChannel(mChannelManager->mainLRChannel());
        mSelOnMasterStrip = true;
    }
    if (mMix && mMix->isValid()) {
        const auto* fx = qobject_cast<const cFXChannel*>(mMix);
        // A valid mix stays unless it is an FX channel whose strip is hidden.
        if (!mMix->isFXChannel() || (fx && fx->stripIsVisible()))
            return;
    }
    LOG_INFO("setMix(mChannelManager->mainLRChannel())");
    // If a hidden FX mix was also the channel on its master strip, setMix moves the channel to
    // main LR as well.
    setMix(mChannelManager->mainLRChannel());
}

void cSelectionManager::UpdateChannelStereoSlot()
{
    // The same channel again: a stereo input gains its right-hand meters.
    cAudioChannel* audio = AsAudioChannel(mChannel);
    if (!audio || !mChannelDrivers)
        return;
    LockSystemData();
    // Calls the holder directly, as setChannel would return early for an unchanged channel.
    mChannelDrivers->SetChannel(audio);
    UnlockSystemData();
}

void cSelectionManager::UpdateMixChannelStereoSlot()
{
    // A stereo change of the mix changes which strips get a pan.
    if (mChannelManager)
        mChannelManager->UpdateSelectedMix(AsAudioChannel(mMix));
}

void cSelectionManager::FollowSelChannelSlot(UBYTE Type, UBYTE Index, bool bSelOnMasterStrip)
{
    if (!mChannelManager)
        return;
    // An empty selection becomes the unused channel rather than null, while a strip that yields no
    // channel is ignored below.
    cChannel* channel = Type == kStripTypeEmpty ? mChannelManager->unusedChannel()
                                                : mChannelManager->GetChannelForStripEntry(Type, Index);
    if (!channel)
        return;
    // Remembered even with following off, so switching it on later can catch up.
    mConsoleChannel = channel;
    mConsoleSelOnMasterStrip = bSelOnMasterStrip;
    if (SettingIsOn(mFollowChannelSetting)) {
        setChannel(channel);
        mSelOnMasterStrip = bSelOnMasterStrip;
    }
}

void cSelectionManager::FollowSelMixSlot(UBYTE Index)
{
    if (!mChannelManager)
        return;
    // The console sends only an index for a mix, so the audio channel code is supplied here.
    cChannel* mix = mChannelManager->GetChannelForStripEntry(kStripCodeChannel, Index);
    if (!mix)
        return;
    mConsoleMix = mix;
    if (SettingIsOn(mFollowMixSetting))
        setMix(mix);
}

void cSelectionManager::FollowSelectChannelChangedSlot()
{
    if (!SettingIsOn(mFollowChannelSetting))
        return;
    // Catches up with the console's last announcement. Switching following off returns above and
    // leaves the selection as it is.
    setChannel(mConsoleChannel);
    mSelOnMasterStrip = mConsoleSelOnMasterStrip;
}

void cSelectionManager::FollowSelectMixChangedSlot()
{
    if (SettingIsOn(mFollowMixSetting))
        setMix(mConsoleMix);
}

#include "moc_SelectionManager.cpp"
