// The QML face of the stereo USB driver: the stereo transports' states and folder index on top of the
// shared face, and the stereo commands.
#pragma once

#include "QtUSBTransportDriver.h"
#include "StereoUSBDriverBase.h"

class cQtStereoUSBDriver : public cQtUSBTransportDriver, public cStereoUSBDriverBase
{
    Q_OBJECT
    Q_PROPERTY(bool stereoRecordArmed READ stereoRecordArmed NOTIFY stereoRecordStateChanged)
    Q_PROPERTY(bool stereoRecordActive READ stereoRecordActive NOTIFY stereoRecordStateChanged)
    Q_PROPERTY(bool stereoRecordPaused READ stereoRecordPaused NOTIFY stereoRecordStateChanged)
    Q_PROPERTY(bool stereoRecordStopped READ stereoRecordStopped NOTIFY stereoRecordStateChanged)
    Q_PROPERTY(bool stereoPlayArmed READ stereoPlayArmed NOTIFY stereoPlayStateChanged)
    Q_PROPERTY(bool stereoPlayActive READ stereoPlayActive NOTIFY stereoPlayStateChanged)
    Q_PROPERTY(bool stereoPlayPaused READ stereoPlayPaused NOTIFY stereoPlayStateChanged)
    Q_PROPERTY(bool stereoPlayStopped READ stereoPlayStopped NOTIFY stereoPlayStateChanged)
    Q_PROPERTY(u16 folderIndex READ folderIndex NOTIFY folderIndexChanged)

public:
    // Callers hold the data lock: the driver subscribes. Parented to "QtStereoUSBDriver"; the USB
    // configuration manager owns it.
    cQtStereoUSBDriver();
    ~cQtStereoUSBDriver() override;

    const char* GetClassName() const override { return "cQtStereoUSBDriver"; }

    bool stereoRecordArmed() const { return mRecordState == KXDriveGlobal::UAS_ARMED; }
    bool stereoRecordActive() const { return mRecordState == KXDriveGlobal::UAS_ACTIVE; }
    bool stereoRecordPaused() const { return mRecordState == KXDriveGlobal::UAS_PAUSED; }
    bool stereoRecordStopped() const { return mRecordState == KXDriveGlobal::UAS_STOPPED; }
    bool stereoPlayArmed() const { return mPlayState == KXDriveGlobal::UAS_ARMED; }
    bool stereoPlayActive() const { return mPlayState == KXDriveGlobal::UAS_ACTIVE; }
    bool stereoPlayPaused() const { return mPlayState == KXDriveGlobal::UAS_PAUSED; }
    bool stereoPlayStopped() const { return mPlayState == KXDriveGlobal::UAS_STOPPED; }
    u16 folderIndex() const { return mFolderIndex; }

    Q_INVOKABLE void stereoRecordCmdRecord() { SendTransport(UsbCommand::kStereoRecord, UsbCommand::kRecord); }
    Q_INVOKABLE void stereoRecordCmdStop() { SendTransport(UsbCommand::kStereoRecord, UsbCommand::kStop); }
    Q_INVOKABLE void stereoRecordCmdPlay() { SendTransport(UsbCommand::kStereoRecord, UsbCommand::kPlayPause); }
    Q_INVOKABLE void stereoPlayCmdPlayPause() { SendTransport(UsbCommand::kStereoPlay, UsbCommand::kPlayPause); }
    Q_INVOKABLE void stereoPlayCmdStop() { SendTransport(UsbCommand::kStereoPlay, UsbCommand::kStop); }
    Q_INVOKABLE void stereoPlayCmdPrev() { SendTransport(UsbCommand::kStereoPlay, UsbCommand::kPrevious); }
    Q_INVOKABLE void stereoPlayCmdNext() { SendTransport(UsbCommand::kStereoPlay, UsbCommand::kNext); }
    // playback: the index is a play-list entry, else a recordings entry. An index past the lists is
    // reported through errorReport and not sent.
    Q_INVOKABLE void sendStereoPlayOpenCmd(bool playback, UWORD playBackFileIndex);

    void NotifyPlaybackCache() override;

signals:
    // System-call thread: the stereo notifications of the base.
    void NotifyStereoPlayState(KXDriveGlobal::eUsbAudioState state) override;
    void NotifyStereoRecordState(KXDriveGlobal::eUsbAudioState state) override;
    void NotifyStereoPlaybackMode(eKXuDrivePlaybackMode mode) override;
    void NotifyFolderIndex(u16 index);
    void PlaybackCacheChanged();

    void stereoRecordStateChanged();
    void stereoPlayStateChanged();
    void folderIndexChanged();

public slots:
    void StereoPlayStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
    void StereoRecordStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
    void NotifyFolderIndexSlot(u16 index);

protected:
    void EmptyLists() override;
    void ResetTransports() override;

private:
    u16 mFolderIndex = 0;
};
