// The user interface's two selections: the selected channel, whose processing the processing screens
// edit, and the selected mix, whose sends every strip shows. Optionally follows the console's own
// selection and falls back to main LR when a configuration change removes either.
#pragma once

#include "KXTypes.h"

#include <QObject>
#include <QPointer>

class cAudioChannel;
class cChannel;
class cChannelManager;
class cQtFollowSelDriver;
class cSelectedAudioChannelDriverHolder;

Q_MOC_INCLUDE("Channel.h")
Q_MOC_INCLUDE("QtFollowSelDriver.h")
Q_MOC_INCLUDE("SelectedAudioChannelDriverHolder.h")

class cSelectionManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cChannel* channel READ channel WRITE setChannel NOTIFY channelChanged)
    Q_PROPERTY(cChannel* mix READ mix WRITE setMix NOTIFY mixChanged)
    Q_PROPERTY(cSelectedAudioChannelDriverHolder* channelDrivers READ channelDrivers NOTIFY channelDriversChanged)
    Q_PROPERTY(cQtFollowSelDriver* followSelectDriver READ followSelectDriver NOTIFY followSelectDriverChanged)

public:
    // The two follow settings are the application's bool settings (a `value` property and a
    // `valueChanged()` signal) for following the console's channel and mix selection; without one,
    // that selection is only remembered. Neither is owned. Nothing is selected until SelectMainLR.
    cSelectionManager(cChannelManager* ChannelManager, QObject* FollowChannelSetting, QObject* FollowMixSetting,
                      QObject* Parent);
    // Deletes the follow-selection driver and the channel driver holder, under the data lock.
    ~cSelectionManager() override;

    cChannel* channel() const { return mChannel; }
    void setChannel(cChannel* Channel);
    cChannel* mix() const { return mMix; }
    void setMix(cChannel* Mix);
    cSelectedAudioChannelDriverHolder* channelDrivers() const { return mChannelDrivers; }
    cQtFollowSelDriver* followSelectDriver() const { return mFollowSelectDriver; }
    bool selOnMasterStrip() const { return mSelOnMasterStrip; }

    // A strip tap: the flag says whether it was the master strip of the selected mix.
    Q_INVOKABLE void setChannelWithStrip(cChannel* Channel, bool bSelOnMasterStrip);
    // Main LR as channel (on its master strip) and as mix.
    void SelectMainLR();

public slots:
    void MixerConfigSlot();
    void UpdateChannelStereoSlot();
    void UpdateMixChannelStereoSlot();
    void FollowSelChannelSlot(UBYTE Type, UBYTE Index, bool bSelOnMasterStrip);
    void FollowSelMixSlot(UBYTE Index);
    void FollowSelectChannelChangedSlot();
    void FollowSelectMixChangedSlot();

signals:
    // The selected channel changed: the processing screens and the menu tabs follow it.
    void channelChanged();
    // Another channel is selected: what was opened on the selected channel (a popup, a menu) no longer
    // writes the channel shown. The selected channel's own moves (paired, split, gone) are its own.
    void targetChanged();
    void mixChanged();
    void channelDriversChanged();
    void followSelectDriverChanged();

private:
    // Binds the holder to the selected channel when it is an audio channel; makes it the first time.
    void BindChannelDrivers();
    static bool SettingIsOn(const QObject* setting);

    cChannel* mChannel = nullptr;
    cChannel* mMix = nullptr;
    cChannel* mConsoleChannel = nullptr;
    cChannel* mConsoleMix = nullptr;
    cChannelManager* const mChannelManager;
    cSelectedAudioChannelDriverHolder* mChannelDrivers = nullptr;
    cQtFollowSelDriver* mFollowSelectDriver = nullptr;
    // The settings may go before the manager (the QML engine deletes them at shutdown).
    const QPointer<QObject> mFollowChannelSetting;
    const QPointer<QObject> mFollowMixSetting;
    bool mConsoleSelOnMasterStrip = true;
    bool mSelOnMasterStrip = true;
};
