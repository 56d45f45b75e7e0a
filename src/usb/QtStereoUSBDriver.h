// The QML face of the stereo USB driver: the stereo transports' states, times, names, loads and errors
// as the GUI thread last received them, and the stereo commands.
#pragma once

#include "StereoUSBDriverBase.h"

#include <QObject>
#include <QString>

class cQtStereoUSBDriver : public QObject, public cStereoUSBDriverBase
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
    Q_PROPERTY(float usbRecordLoad READ usbRecordLoad NOTIFY usbRecordLoadChanged)
    Q_PROPERTY(float usbPlaybackLoad READ usbPlaybackLoad NOTIFY usbPlaybackLoadChanged)
    Q_PROPERTY(u32 totalPlayTime READ totalPlayTime NOTIFY totalPlayTimeChanged)
    Q_PROPERTY(u32 currentPlayTime READ currentPlayTime NOTIFY currentPlayTimeChanged)
    Q_PROPERTY(QString currentPlayFilename READ currentPlayFilename NOTIFY currentPlayFilenameChanged)
    Q_PROPERTY(u32 totalRecTime READ totalRecTime NOTIFY totalRecTimeChanged)
    Q_PROPERTY(u32 currentRecTime READ currentRecTime NOTIFY currentRecTimeChanged)
    Q_PROPERTY(QString currentRecFilename READ currentRecFilename NOTIFY currentRecFilenameChanged)
    Q_PROPERTY(u32 playbackMode READ playbackMode WRITE setPlaybackMode NOTIFY playbackModeChanged)
    Q_PROPERTY(bool kxDriveUSBKey READ kxDriveUSBKey NOTIFY kxDriveUSBKeyChanged)
    Q_PROPERTY(bool kxDriveUSBFull READ kxDriveUSBFull NOTIFY kxDriveUSBFullChanged)
    Q_PROPERTY(QString errorString READ errorString NOTIFY errorStringChanged)
    Q_PROPERTY(int errorCount READ errorCount NOTIFY errorCountChanged)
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
    float usbRecordLoad() const { return mUsbRecordLoad; }
    float usbPlaybackLoad() const { return mUsbPlaybackLoad; }
    u32 totalPlayTime() const { return mTotalPlayTime; }
    u32 currentPlayTime() const { return mCurrentPlayTime; }
    QString currentPlayFilename() const { return mCurrentPlayFilename; }
    u32 totalRecTime() const { return mTotalRecTime; }
    u32 currentRecTime() const { return mCurrentRecTime; }
    QString currentRecFilename() const { return mCurrentRecFilename; }
    u32 playbackMode() const { return mPlaybackMode; }
    // Stores the mode only; nothing is sent.
    void setPlaybackMode(u32 mode);
    bool kxDriveUSBKey() const { return mKXDriveUSBKey; }
    bool kxDriveUSBFull() const { return mKXDriveUSBFull; }
    QString errorString() const { return mErrorString; }
    int errorCount() const { return mErrorCount; }
    u16 folderIndex() const { return mFolderIndex; }

    Q_INVOKABLE void stereoRecordCmdRecord();
    Q_INVOKABLE void stereoRecordCmdStop();
    Q_INVOKABLE void stereoRecordCmdPlay();
    Q_INVOKABLE void stereoPlayCmdPlayPause();
    Q_INVOKABLE void stereoPlayCmdStop();
    Q_INVOKABLE void stereoPlayCmdPrev();
    Q_INVOKABLE void stereoPlayCmdNext();
    // playback: the index is a play-list entry, else a recordings entry. An index past the lists is
    // reported through errorReport and not sent.
    Q_INVOKABLE void sendStereoPlayOpenCmd(bool playback, UWORD playBackFileIndex);
    Q_INVOKABLE void setPlaybackPosition(u32 PlaybackPosition);
    // Stores the mode, then always sends it.
    Q_INVOKABLE void sendPlaybackMode(UBYTE playbackMode);

    // Non-signal notifications: the names cross as QStrings, the list notices as plain signals.
    void NotifyRecordingsCache() override;
    void NotifyPlaybackCache() override;
    void NotifyCurrentPlayFilename(const char* name) override;
    void NotifyCurrentRecFilename(const char* name) override;

signals:
    // System-call thread: the notifications of the base.
    void NotifyStereoPlayState(KXDriveGlobal::eUsbAudioState state) override;
    void NotifyStereoRecordState(KXDriveGlobal::eUsbAudioState state) override;
    void NotifyStereoPlaybackMode(eKXuDrivePlaybackMode mode) override;
    void NotifyCurrentPlayTime(u32 time) override;
    void NotifyTotalPlayTime(u32 time) override;
    void NotifyCurrentRecTime(u32 time) override;
    void NotifyTotalRecTime(u32 time) override;
    void NotifyUSBKey(bool present) override;
    void NotifyUSBFull(bool full) override;
    void NotifyUSBStatistics(sUsbAudioStatistics statistics) override;
    void NotifyError(UWORD code) override;
    void NotifyErrorCount(int count) override;
    void NotifyFolderIndex(u16 index);
    void CurrentPlayFilenameChanged(QString name);
    void CurrentRecFilenameChanged(QString name);
    void RecordingsCacheChanged();
    void PlaybackCacheChanged();

    // A refused command, for the application's error dialog.
    void errorReport(const QString& title, const QString& text);

    void stereoRecordStateChanged();
    void stereoPlayStateChanged();
    void usbRecordLoadChanged();
    void usbPlaybackLoadChanged();
    void totalPlayTimeChanged();
    void currentPlayTimeChanged();
    void currentPlayFilenameChanged();
    void totalRecTimeChanged();
    void currentRecTimeChanged();
    void currentRecFilenameChanged();
    void playbackModeChanged();
    void kxDriveUSBKeyChanged();
    void kxDriveUSBFullChanged();
    void errorStringChanged();
    void errorCountChanged();
    void folderIndexChanged();

public slots:
    void StereoPlayStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
    void StereoRecordStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
    void PlaybackModeChangedInternalSlot(eKXuDrivePlaybackMode mode);
    void CurrentPlayTimeInternalSlot(u32 time);
    void TotalPlayTimeInternalSlot(u32 time);
    void CurrentPlayFilenameInternalSlot(QString name);
    void CurrentRecTimeInternalSlot(u32 time);
    void TotalRecTimeInternalSlot(u32 time);
    void CurrentRecFilenameInternalSlot(QString name);
    void KXDriveUSBKeyChangedInternalSlot(bool present);
    void USBStatisticsChangedInternalSlot(sUsbAudioStatistics statistics);
    void KXDriveUSBFullChangedInternalSlot(bool full);
    void NotifyErrorSlot(const UWORD code);
    void NotifyErrorCountSlot(int count);
    void NotifyFolderIndexSlot(u16 index);

private:
    KXDriveGlobal::eUsbAudioState mPlayState = KXDriveGlobal::UAS_STOPPED;
    KXDriveGlobal::eUsbAudioState mRecordState = KXDriveGlobal::UAS_STOPPED;
    u32 mPlaybackMode = KXDUA_MODE_INVALID;
    float mUsbRecordLoad = 0.0f;
    float mUsbPlaybackLoad = 0.0f;
    u32 mTotalPlayTime = 0;
    u32 mCurrentPlayTime = 0;
    u32 mTotalRecTime = 0;
    u32 mCurrentRecTime = 0;
    QString mCurrentPlayFilename;
    QString mCurrentRecFilename;
    QString mErrorString;
    bool mKXDriveUSBKey = false;
    bool mKXDriveUSBFull = false;
    int mErrorCount = 0;
    u16 mFolderIndex = 0;
    sUsbAudioStatistics mStatistics;
};
