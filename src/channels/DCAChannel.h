// A DCA strip: fader, mute, PAFL, name and colour; its mute is also what the DCA mute bit field reads.
#pragma once

#include "KXuChannel.h"
#include "MuteDriver.h"

// Presents one DCA strip to QML as a set of driver pointers plus a fader text. The pointers are
// CONSTANT properties, so QML reads them once and they must not be replaced after construction;
// the text alone has a notify signal. The mute driver is served to QML and to users of iMuteDriver
// through the same getter.
class cNonLinearCCDriver;
class cParamDriver;
class cQtChannelColorDriver;
class cQtChannelNameDriver;
class iQtValueDriverInterface;

// moc needs the full types behind the pointer properties, while this header gets by with forward
// declarations.
Q_MOC_INCLUDE("NonLinearCCDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("QtChannelNameDriver.h")
Q_MOC_INCLUDE("QtValueDriverInterface.h")

class cDCAChannel : public cKXuChannel, public iMuteDriver
{
    Q_OBJECT
    Q_PROPERTY(cNonLinearCCDriver* faderDriver READ faderDriver CONSTANT)
    Q_PROPERTY(cParamDriver* faderValueDriver READ faderValueDriver CONSTANT)
    Q_PROPERTY(cParamDriver* muteDriver READ muteDriver CONSTANT)
    Q_PROPERTY(iQtValueDriverInterface* paflDriver READ paflDriver CONSTANT)
    Q_PROPERTY(cQtChannelNameDriver* channelNameDriver READ channelNameDriver CONSTANT)
    Q_PROPERTY(QString faderValueString READ faderValueString NOTIFY faderValueStringChanged)

public:
    // The caller holds the data lock.
    cDCAChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cDCAChannel() override;

    cParamDriver* muteDriver() override { return mMuteDriver; }

    QString channelName() const override;
    void setChannelName(const QString& name) override;
    void setChannelColorId(int id) override;
    bool canName() const override { return true; }
    bool canColor() const override { return true; }

    cNonLinearCCDriver* faderDriver() const { return mFaderDriver; }
    cParamDriver* faderValueDriver() const { return mFaderValueDriver; }
    iQtValueDriverInterface* paflDriver() const { return mPaflDriver; }
    cQtChannelNameDriver* channelNameDriver() const { return mNameDriver; }
    QString faderValueString() const;

public slots:
    void UpdateCurrentColorIndex();

signals:
    // Must follow a change of the text, as QML reads faderValueString again only on this signal.
    void faderValueStringChanged();

private:
    cNonLinearCCDriver* mFaderDriver = nullptr;
    cParamDriver* mFaderValueDriver = nullptr;
    cParamDriver* mMuteDriver = nullptr;
    iQtValueDriverInterface* mPaflDriver = nullptr;
    cQtChannelNameDriver* mNameDriver = nullptr;
    // No getter hands this one out, unlike the five drivers above.
    cQtChannelColorDriver* mColourDriver = nullptr;
};
