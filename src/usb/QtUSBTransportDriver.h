// The QML face that the stereo and multitrack USB drivers share: the transports' times, names, loads,
// drive state and errors as the GUI thread last received them, and the commands both kinds give.
#pragma once

#include "USBTransportDriverBase.h"

#include <QObject>
#include <QString>

class cQtUSBTransportDriver : public QObject, public virtual cUSBTransportDriverBase
{
    Q_OBJECT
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
    ~cQtUSBTransportDriver() override;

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

    Q_INVOKABLE void setPlaybackPosition(u32 PlaybackPosition);
    // Stores the mode, then always sends it.
    Q_INVOKABLE void sendPlaybackMode(UBYTE playbackMode);

    // Non-signal notifications: the names cross as QStrings, the list notice as a plain signal.
    void NotifyRecordingsCache() override;
    void NotifyCurrentPlayFilename(const char* name) override;
    void NotifyCurrentRecFilename(const char* name) override;

signals:
    // System-call thread: the notifications of the base.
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
    // A new session starts from nothing an earlier console reported: no drive, no playback mode, the
    // transports stopped, no times, names, loads or errors. Every change is announced.
    void ResetSlot();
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

protected:
    // The kind's play transport, and the statistics entry of its play load (the record load follows).
    cQtUSBTransportDriver(QObject* parent, UsbCommand::eTransport playTransport, int playLoadEntry);

    // Queues one plain transport command.
    void SendTransport(UsbCommand::eTransport transport, UsbCommand::eOperation operation);
    // Sends an open of the play transport below the last file index; past it, logs and reports the
    // error with the kind's title and text and sends nothing.
    void SendPlayOpen(UWORD index, UBYTE flag, const char* errorTitle, const char* errorText);
    // Without a drive the lists must show nothing: the kind empties every list it has.
    virtual void EmptyLists();
    // The kind's own part of a reset: its transports stopped, and what else it keeps.
    virtual void ResetTransports() = 0;

    // The transports' states, stored and announced by the kind.
    KXDriveGlobal::eUsbAudioState mPlayState = KXDriveGlobal::UAS_STOPPED;
    KXDriveGlobal::eUsbAudioState mRecordState = KXDriveGlobal::UAS_STOPPED;

private:
    const UsbCommand::eTransport mPlayTransport;
    const int mPlayLoadEntry;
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
