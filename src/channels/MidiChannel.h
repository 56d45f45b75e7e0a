// A MIDI strip: fader, mute, select and PAFL keys with their LEDs, and a name.
#pragma once

#include "KXuChannel.h"

// Declares a strip that offers its drivers to QML and turns the fader value into text. The driver
// pointers are set in the constructor and stay the same until destruction, which is why their
// properties can be CONSTANT, while the fader text needs a change signal.
class cCCDriver;
class cParamDriver;
class cQtChannelNameDriver;

// The pointer properties need the full driver types in the moc output, not in every file that
// includes this header.
Q_MOC_INCLUDE("CCDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cMidiChannel : public cKXuChannel
{
    Q_OBJECT
    Q_PROPERTY(cCCDriver* faderDriver READ faderDriver CONSTANT)
    Q_PROPERTY(cParamDriver* muteDriver READ muteDriver CONSTANT)
    Q_PROPERTY(cParamDriver* muteLedDriver READ muteLedDriver CONSTANT)
    Q_PROPERTY(cParamDriver* selDriver READ selDriver CONSTANT)
    Q_PROPERTY(cParamDriver* selLedDriver READ selLedDriver CONSTANT)
    Q_PROPERTY(cParamDriver* paflDriver READ paflDriver CONSTANT)
    Q_PROPERTY(cParamDriver* paflLedDriver READ paflLedDriver CONSTANT)
    Q_PROPERTY(QString faderValueString READ faderValueString NOTIFY faderValueStringChanged)

public:
    // The caller holds the data lock.
    cMidiChannel(QObject* parent, int channelIndex, int channelNumber);
    // Takes the data lock itself, unlike the constructor.
    ~cMidiChannel() override;

    // The name driver's text without surrounding white space.
    QString channelName() const override;

    // The strip keeps ownership of the drivers, so these pointers must not outlive it.
    cCCDriver* faderDriver() const { return mFaderDriver; }
    cParamDriver* muteDriver() const { return mMuteDriver; }
    cParamDriver* muteLedDriver() const { return mMuteLedDriver; }
    cParamDriver* selDriver() const { return mSelDriver; }
    cParamDriver* selLedDriver() const { return mSelLedDriver; }
    cParamDriver* paflDriver() const { return mPaflDriver; }
    cParamDriver* paflLedDriver() const { return mPaflLedDriver; }
    // The MIDI value, 0 to 127.
    QString faderValueString() const;

signals:
    // Follows mFaderValueDriver, not mFaderDriver.
    void faderValueStringChanged();

private:
    // The destructor deletes these by hand while it holds the lock, so a new driver field must be
    // added there as well.
    cCCDriver* mFaderDriver = nullptr;
    cParamDriver* mMuteDriver = nullptr;
    cParamDriver* mMuteLedDriver = nullptr;
    cParamDriver* mSelDriver = nullptr;
    cParamDriver* mSelLedDriver = nullptr;
    cParamDriver* mPaflDriver = nullptr;
    cParamDriver* mPaflLedDriver = nullptr;
    cParamDriver* mFaderValueDriver = nullptr;
    cQtChannelNameDriver* mNameDriver = nullptr;
};
