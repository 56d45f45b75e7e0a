// A mute-group strip: its mute and its name.
#pragma once

#include "Channel.h"
#include "MuteDriver.h"

// Declares a strip that is both a channel and an iMuteDriver, so its mute can be reached through
// that interface without knowing the strip's type.
class cParamDriver;
class cQtChannelNameDriver;

// The driver classes are only forward declared above; moc needs their full types for the pointer
// properties.
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("QtChannelNameDriver.h")

class cMuteGroupChannel : public cChannel, public iMuteDriver
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* muteDriver READ muteDriver CONSTANT)
    Q_PROPERTY(cQtChannelNameDriver* channelNameDriver READ channelNameDriver CONSTANT)

public:
    // The caller holds the data lock, for construction and destruction alike.
    cMuteGroupChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cMuteGroupChannel() override;

    cParamDriver* muteDriver() override { return mMuteDriver; }

    QString channelName() const override;
    void setChannelName(const QString& name) override;
    QString shortDesignator() const override { return QStringLiteral("MGrp") + channelNumberString(); }
    bool canName() const override { return true; }

    cQtChannelNameDriver* channelNameDriver() const { return mNameDriver; }

private:
    // Set once in the constructor and then kept, which lets the property be CONSTANT.
    cParamDriver* mMuteDriver = nullptr;
    cQtChannelNameDriver* mNameDriver = nullptr;
};
