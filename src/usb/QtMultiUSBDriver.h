// The QML face of the multitrack USB driver: the multitrack transports' states on top of the shared
// face, and the multitrack commands.
#pragma once

#include "MultiUSBDriverBase.h"
#include "QtUSBTransportDriver.h"

// Combines the shared QML face with the multitrack half of the console layer. The pure
// notifications of cMultiUSBDriverBase are overridden as signals, so a call made by the base while
// it handles a report becomes a Qt emission, which the connected slots turn into property changes.
// The QObject side has to stay the first base class, as moc requires. States are kept in the
// shared face's mPlayState and mRecordState, and QML sees them only as the yes-or-no properties
// below.
class cQtMultiUSBDriver : public cQtUSBTransportDriver, public cMultiUSBDriverBase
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

public:
    // Callers hold the data lock: the driver subscribes. Parented to "QtMultiUSBDriver"; the USB
    // configuration manager owns it.
    cQtMultiUSBDriver();
    ~cQtMultiUSBDriver() override;

    const char* GetClassName() const override { return "cQtMultiUSBDriver"; }

    // Each of these compares the one stored record state, so no two of them are true together.
    bool multiRecordArmed() const { return mRecordState == KXDriveGlobal::UAS_ARMED; }
    bool multiRecordActive() const { return mRecordState == KXDriveGlobal::UAS_ACTIVE; }
    bool multiRecordPaused() const { return mRecordState == KXDriveGlobal::UAS_PAUSED; }
    bool multiRecordStopped() const { return mRecordState == KXDriveGlobal::UAS_STOPPED; }
    // All four can be false: a project opened by number arrives as UAS_INVALID instead of armed,
    // and then no play property is set.
    bool multiPlayArmed() const { return mPlayState == KXDriveGlobal::UAS_ARMED; }
    bool multiPlayActive() const { return mPlayState == KXDriveGlobal::UAS_ACTIVE; }
    bool multiPlayPaused() const { return mPlayState == KXDriveGlobal::UAS_PAUSED; }
    bool multiPlayStopped() const { return mPlayState == KXDriveGlobal::UAS_STOPPED; }

    // The commands only queue a message. The properties follow later, when the console reports the
    // new state.
    Q_INVOKABLE void multiRecordCmdRecord() { SendTransport(UsbCommand::kMultiRecord, UsbCommand::kRecord); }
    Q_INVOKABLE void multiRecordCmdStop() { SendTransport(UsbCommand::kMultiRecord, UsbCommand::kStop); }
    Q_INVOKABLE void multiRecordCmdPlayPause() { SendTransport(UsbCommand::kMultiRecord, UsbCommand::kPlayPause); }
    Q_INVOKABLE void multiPlayCmdPlayPause() { SendTransport(UsbCommand::kMultiPlay, UsbCommand::kPlayPause); }
    Q_INVOKABLE void multiPlayCmdStop() { SendTransport(UsbCommand::kMultiPlay, UsbCommand::kStop); }
    Q_INVOKABLE void multiPlayCmdPrev() { SendTransport(UsbCommand::kMultiPlay, UsbCommand::kPrevious); }
    Q_INVOKABLE void multiPlayCmdNext() { SendTransport(UsbCommand::kMultiPlay, UsbCommand::kNext); }
    // An index past the project list is reported through errorReport and not sent.
    Q_INVOKABLE void sendMultiPlayOpenCmd(UWORD playBackFileIndex);

signals:
    // System-call thread: the multitrack notifications of the base.
    void NotifyMultiPlayState(KXDriveGlobal::eUsbAudioState state) override;
    // moc writes the bodies of these overrides, so they must not be defined in the source file.
    void NotifyMultiRecordState(KXDriveGlobal::eUsbAudioState state) override;
    void NotifyMultiPlaybackMode(eKXuDrivePlaybackMode mode) override;

    // Four properties share each of these signals, so one state change makes QML read all four
    // again, both the one that ended and the one that began.
    void multiRecordStateChanged();
    void multiPlayStateChanged();

public slots:
    // Also called directly by ResetTransports, without a signal from the base.
    void MultiPlayStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);
    void MultiRecordStateChangedInternalSlot(KXDriveGlobal::eUsbAudioState state);

protected:
    // The shared ResetSlot calls this after it has cleared the playback mode and before it clears
    // the times and names.
    void ResetTransports() override;
};
