// The QML face of the multitrack USB driver: the multitrack transports' states, times, names, loads and errors
// as the GUI thread last received them, and the multitrack commands.
#pragma once

#include "MultiUSBDriverBase.h"

#include <QObject>
#include <QString>

class cQtMultiUSBDriver : public QObject, public cMultiUSBDriverBase
{
    Q_OBJECT
    Q_PROPERTY(bool multiRecordArmed READ multiRecordArmed NOTIFY multiRecordStateChanged)
    Q_PROPERTY(bool multiRecordActive READ multiRecordActive NOTIFY multiRecordStateChanged)
    Q_PROPERTY(bool multiRecordPaused READ multiRecordPaused NOTIFY multiRecordStateChanged)
    Q_PROPERTY(bool multiRecordStopped READ multiRecordStopped NOTIFY multiRecordStateChanged)
    Q_PROPERTY(bool multiPlayArmed READ multiPlayArmed NOTIFY multiPlayStateChanged)
    Q_PROPERTY(bool multiPlayActive READ multiPlayActive NOTIFY multiPlayStateChanged)
    Q_PROPERTY(bool multiPlayPaused READ multiPlayPaused NOTIFY multiPlayStateChanged)
    Q_PROPERTY(bool multiPlayStopped READ multiPlayStopped NOTIFY multiPlayStateChanged)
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

public:
    // Callers hold the data lock: the driver subscribes. Parented to "QtMultiUSBDriver"; the USB
    // configuration manager owns it.
    cQtMultiUSBDriver();
    ~cQtMultiUSBDriver() override;

    const char* GetClassName() const override { return "cQtMultiUSBDriver"; }

    bool multiRecordArmed() const { return mRecordState == KXDriveGlobal::UAS_ARMED; }
    bool multiRecordActive() const { return mRecordState == KXDriveGlobal::UAS_ACTIVE; }
    bool multiRecordPaused() const { return mRecordState == KXDriveGlobal::UAS_PAUSED; }
    bool multiRecordStopped() const { return mRecordState == KXDriveGlobal::UAS_STOPPED; }
    bool multiPlayArmed() const { return mPlayState == KXDriveGlobal::UAS_ARMED; }
    bool multiPlayActive() const { return mPlayState == KXDriveGlobal::UAS_ACTIVE; }
    bool multiPlayPaused() const { return mPlayState == KXDriveGlobal::UAS_PAUSED; }
    bool multiPlayStopped() const { return mPlayState == KXDriveGlobal::UAS_STOPPED; }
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

    Q_INVOKABLE void multiRecordCmdRecord();
    Q_INVOKABLE void multiRecordCmdStop();
    Q_INVOKABLE void multiRecordCmdPlayPause();
    Q_INVOKABLE void multiPlayCmdPlayPause();
    Q_INVOKABLE void multiPlayCmdStop();
    Q_INVOKABLE void multiPlayCmdPrev();
    Q_INVOKABLE void multiPlayCmdNext();
    // An index past the project list is reported through errorReport and not sent.
    Q_INVOKABLE void sendMultiPlayOpenCmd(UWORD playBackFileIndex);
    Q_INVOKABLE void setPlaybackPosition(u32 PlaybackPosition);
    // Stores the mode, then always sends it.
    Q_INVOKABLE void sendPlaybackMode(UBYTE playbackMode);

    // Non-signal notifications: the names cross as QStrings, the list notices as plain signals.
    void NotifyRecordingsCache() override;
    void NotifyCurrentPlayFilename(const char* name) override;
    void NotifyCurrentRecFilename(const char* name) override;

signals:
    // System-call thread: the notifications of the base.
    void NotifyMultiPlayState(KXDriveGlobal::eUsbAudioState state) override;
    void NotifyMultiRecordState(KXDriveGlobal::eUsbAudioState state) override;
    void NotifyMultiPlaybackMode(eKXuDrivePlaybackMode mode) override;
    void NotifyCurrentPlayTime(u32 time) override;
    void NotifyTotalPlayTime(u32 time) override;
    void NotifyCurrentRecTime(u32 time) override;
    void NotifyTotalRecTime(u32 time) override;
    void NotifyUSBKey(bool present) override;
    void NotifyUSBFull(bool full) override;
    void NotifyUSBStatistics(sUsbAudioStatistics statistics) override;
    void NotifyError(UWORD code) override;
    void NotifyErrorCount(int count) override;
    void CurrentPlayFilenameChanged(QString name);
    void CurrentRecFilenameChanged(QString name);
    void RecordingsCacheChanged();

    // A refused command, for the application's error dialog.
    void errorReport(const QString& title, const QString& text);

    void multiRecordStateChanged();
    void multiPlayStateChanged();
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

public slots:
    void MultiPlayStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
    void MultiRecordStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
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
    sUsbAudioStatistics mStatistics;
};
