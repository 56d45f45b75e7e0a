// A compact QML view of all four USB transports: their states, the stereo times and names, and the
// plain transport commands.
#pragma once

#include "DriverMessageQueue.h"
#include "RvDriverBase.h"
#include "UsbCommands.h"

#include <QObject>
#include <QString>

// Carries console reports to QML and QML commands to the console, across two threads. A report
// enters through EntrypointMessage on the system-call thread, is raised as a capitalised signal,
// and reaches a slot that stores the value and raises the matching property signal. Commands take
// the other way: a send method fills the shared message, queues it and asks for a tick, and
// ActionTick sends the queue. The object keeps two copies of each state, one for the parser to
// detect changes and one for QML to read. ResetSlot has to clear both, or the first state of a new
// session could be taken for a repeat.
class cQtKXUSBDriveDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(KXDriveGlobal::eUsbAudioState stereoRecordState READ stereoRecordState NOTIFY stereoRecordStateChanged)
    Q_PROPERTY(KXDriveGlobal::eUsbAudioState stereoPlayState READ stereoPlayState NOTIFY stereoPlayStateChanged)
    Q_PROPERTY(KXDriveGlobal::eUsbAudioState multiRecordState READ multiRecordState NOTIFY multiRecordStateChanged)
    Q_PROPERTY(KXDriveGlobal::eUsbAudioState multiPlayState READ multiPlayState NOTIFY multiPlayStateChanged)
    Q_PROPERTY(u32 totalPlayTime READ totalPlayTime NOTIFY totalPlayTimeChanged)
    Q_PROPERTY(u32 currentPlayTime READ currentPlayTime NOTIFY currentPlayTimeChanged)
    Q_PROPERTY(QString currentPlayFilename READ currentPlayFilename NOTIFY currentPlayFilenameChanged)
    Q_PROPERTY(u32 totalRecTime READ totalRecTime NOTIFY totalRecTimeChanged)
    Q_PROPERTY(u32 currentRecTime READ currentRecTime NOTIFY currentRecTimeChanged)
    Q_PROPERTY(QString currentRecFilename READ currentRecFilename NOTIFY currentRecFilenameChanged)

public:
    // Callers hold the data lock: the driver subscribes. Its owner deletes it under the same lock.
    explicit cQtKXUSBDriveDriver(QObject* parent = nullptr);
    ~cQtKXUSBDriveDriver() override;

    const char* GetClassName() const override { return "cQtKXUSBDriveDriver"; }
    // Runs in answer to the deferred tick that SendCommand requests, and empties mQueue.
    void ActionTick() override;
    // Accepts only parameter messages from the USB host destination and ignores the rest without a
    // trace. It must not write the property fields itself, since QML reads them on another thread
    // without a lock.
    void EntrypointMessage(cCMNetMessage& message) override;

    // The getters return the copies that the slots store, without taking the data lock. They are
    // meant for the thread this object lives in.
    KXDriveGlobal::eUsbAudioState stereoRecordState() const { return mStereoRecordState; }
    KXDriveGlobal::eUsbAudioState stereoPlayState() const { return mStereoPlayState; }
    KXDriveGlobal::eUsbAudioState multiRecordState() const { return mMultiRecordState; }
    KXDriveGlobal::eUsbAudioState multiPlayState() const { return mMultiPlayState; }
    u32 totalPlayTime() const { return mTotalPlayTime; }
    u32 currentPlayTime() const { return mCurrentPlayTime; }
    QString currentPlayFilename() const { return mCurrentPlayFilename; }
    u32 totalRecTime() const { return mTotalRecTime; }
    u32 currentRecTime() const { return mCurrentRecTime; }
    QString currentRecFilename() const { return mCurrentRecFilename; }

    // The send methods change no property. A state moves only when the console reports it, so QML
    // should not expect stereoRecordState to differ straight after the call.
    Q_INVOKABLE void sendStereoRecordCmd(KXDriveGlobal::eKXuDriveUsbAudioCommand command);
    Q_INVOKABLE void sendStereoPlayCmd(KXDriveGlobal::eKXuDriveUsbAudioCommand command);
    Q_INVOKABLE void sendMultiRecordCmd(KXDriveGlobal::eKXuDriveUsbAudioCommand command);
    Q_INVOKABLE void sendMultiPlayCmd(KXDriveGlobal::eKXuDriveUsbAudioCommand command);

signals:
    // System-call thread.
    void StereoPlayStateChanged(KXDriveGlobal::eUsbAudioState state);
    void StereoRecordStateChanged(KXDriveGlobal::eUsbAudioState state);
    void MultiPlayStateChanged(KXDriveGlobal::eUsbAudioState state);
    void MultiRecordStateChanged(KXDriveGlobal::eUsbAudioState state);
    // Unlike the state signals above, these are raised for each accepted stereo report, whether or
    // not the value is new. A listener that wants changes only should use the property signals
    // below.
    void NotifyCurrentPlayTime(u32 time);
    void NotifyTotalPlayTime(u32 time);
    void NotifyCurrentRecTime(u32 time);
    void NotifyTotalRecTime(u32 time);
    void NotifyCurrentPlayFilename(QString name);
    void NotifyCurrentRecFilename(QString name);

    // Raised by the slots after the field is stored, so a handler that reads the property gets the
    // new value.
    void stereoPlayStateChanged();
    void stereoRecordStateChanged();
    void multiPlayStateChanged();
    void multiRecordStateChanged();
    void totalPlayTimeChanged();
    void currentPlayTimeChanged();
    void currentPlayFilenameChanged();
    void totalRecTimeChanged();
    void currentRecTimeChanged();
    void currentRecFilenameChanged();

public slots:
    // A new session starts from nothing an earlier console reported: every transport stopped, no times
    // and no names. Takes the data lock.
    void ResetSlot();
    // Reached in two ways: queued from the signal of the same name, or called directly by
    // ResetSlot.
    void StereoPlayStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
    void StereoRecordStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
    void MultiPlayStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
    void MultiRecordStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
    void NotifyCurrentPlayTimeSlot(u32 time);
    void NotifyTotalPlayTimeSlot(u32 time);
    void NotifyCurrentRecTimeSlot(u32 time);
    void NotifyTotalRecTimeSlot(u32 time);
    void NotifyCurrentPlayFilenameSlot(QString name);
    void NotifyCurrentRecFilenameSlot(QString name);

private:
    void SendCommand(UsbCommand::eTransport transport, KXDriveGlobal::eKXuDriveUsbAudioCommand command);
    // Stereo play and record: times and name from the record, or zeros and the empty name at state 0.
    void HandleStereoReport(const cCMNetMessage& message, bool play);

    // One message reused for all commands; each call to SendCommand rewrites its transport and
    // command bytes.
    cCMNetMessage mCommand;
    cDriverMessageQueue mQueue;
    // What the parser last reported, on the system-call thread.
    UBYTE mLastState[4] = {KXDriveGlobal::UAS_STOPPED, KXDriveGlobal::UAS_STOPPED, KXDriveGlobal::UAS_STOPPED,
                           KXDriveGlobal::UAS_STOPPED};

    // The QML side's copies, kept apart from mLastState so that neither thread reads the other's.
    // Both start as stopped, so a first report of a stopped transport raises no state signal, and
    // the property is right without one.
    KXDriveGlobal::eUsbAudioState mStereoRecordState = KXDriveGlobal::UAS_STOPPED;
    KXDriveGlobal::eUsbAudioState mStereoPlayState = KXDriveGlobal::UAS_STOPPED;
    KXDriveGlobal::eUsbAudioState mMultiRecordState = KXDriveGlobal::UAS_STOPPED;
    KXDriveGlobal::eUsbAudioState mMultiPlayState = KXDriveGlobal::UAS_STOPPED;
    // Zero and the empty name are also what ResetSlot restores, so a new object and a reset one
    // look alike to QML.
    u32 mTotalPlayTime = 0;
    u32 mCurrentPlayTime = 0;
    u32 mTotalRecTime = 0;
    u32 mCurrentRecTime = 0;
    QString mCurrentPlayFilename;
    QString mCurrentRecFilename;
};
