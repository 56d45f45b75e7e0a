// What feeds a channel: the source patched to its routing destination (or pair), the gain, pad and
// phantom-power drivers of that source's preamp, which move with the patch, and whether the source
// has a preamp or a digital bypass to show.
#pragma once

#include "KXTypes.h"

#include <QObject>
#include <QString>

class cAudioChannel;
class cDriverCleaner;
class cParamDriver;
class cQtParamOnlyDriver;
class cQtRoutedParamDriver;
class cRoutingDriver;
class iQtValueDriverInterface;

Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("QtValueDriverInterface.h")

class cChannelSourceDriverHolder : public QObject
{
    Q_OBJECT
    Q_PROPERTY(iQtValueDriverInterface* phantomPwrDriver READ phantomPwrDriver NOTIFY phantomPwrDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* padDriver READ padDriver NOTIFY padDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* gainDriver READ gainDriver NOTIFY gainDriverChanged)
    Q_PROPERTY(cParamDriver* digitalSrcBypassDriver READ digitalSrcBypassDriver NOTIFY digitalSrcBypassDriverChanged)
    Q_PROPERTY(int sourceIndex READ sourceIndex NOTIFY sourceIndexChanged)
    Q_PROPERTY(int sourceType READ sourceType NOTIFY sourceTypeChanged)
    Q_PROPERTY(bool showPreampControls READ showPreampControls NOTIFY showPreampControlsChanged)
    Q_PROPERTY(bool showSrcBypass READ showSrcBypass NOTIFY showSrcBypassChanged)

public:
    // Makes the drivers that watch the socket configuration of the omni ports and the port-B card.
    explicit cChannelSourceDriverHolder(QObject* Parent);
    // Takes the data lock while every driver goes.
    ~cChannelSourceDriverHolder() override;

    // Follows one routing destination (a packed route end: index in bits 0-15, type in bits 16-23), or a
    // pair; the channel, when given, is the drivers' extra channel.
    void SetDestinationRouting(ULONG Sink, cAudioChannel* Channel);
    void SetDestinationRouting(ULONG Sink, ULONG SecondSink, cAudioChannel* Channel);
    // Patches a packed source to the destination (and to the second one of a pair); true when the
    // (last) destination's source changed. The next tick sends the router message.
    bool SetSourceRouting(ULONG Source);

    iQtValueDriverInterface* phantomPwrDriver() const;
    iQtValueDriverInterface* padDriver() const;
    iQtValueDriverInterface* gainDriver() const;
    cParamDriver* digitalSrcBypassDriver() const { return mDigitalSrcBypassDriver; }
    int sourceIndex() const { return mSourceIndex; }
    int sourceType() const { return mSourceType; }
    bool showPreampControls() const { return mShowPreampControls; }
    bool showSrcBypass() const { return mShowSrcBypass; }

    Q_INVOKABLE QString shortRoutingNameForRoutingType(UBYTE RoutingType) const;
    // True for the socket types whose sockets are numbered: local, Zline, USB and I/O port.
    Q_INVOKABLE bool indexVisibleForRoutingType(UBYTE RoutingType) const;
    Q_INVOKABLE QString stringFromUIChannelType(UBYTE UIChannelType) const;
    Q_INVOKABLE QString stringFromChannelType(UBYTE RoutingType) const;
    // "3" or "3/4" for a numbered socket, a local socket's label, "" for other types.
    Q_INVOKABLE QString stringFromSocketIndex(UWORD SrcIndex, UWORD SrcType, bool bIsStereo) const;

public slots:
    // Reads the source from the gain driver and decides what the preamp screen shows.
    void SourceChangedSlot();

signals:
    void showPreampControlsChanged();
    void showSrcBypassChanged();
    void sourceTypeChanged();
    void sourceIndexChanged();
    void gainDriverChanged();
    void phantomPwrDriverChanged();
    void padDriverChanged();
    void digitalSrcBypassDriverChanged();
    void updateSourceSignal();

private:
    void BindDestinations(ULONG Sink, ULONG SecondSink, bool Stereo, cAudioChannel* Channel);
    void BindBypassDriver();

    cQtParamOnlyDriver* mOmniPortConfigDriver = nullptr;
    cQtParamOnlyDriver* mPortBConfigDriver = nullptr;
    cRoutingDriver* mRoutingDriver = nullptr;
    cRoutingDriver* mSecondRoutingDriver = nullptr;
    cQtRoutedParamDriver* mPhantomPwrDriver = nullptr;
    cQtRoutedParamDriver* mPadDriver = nullptr;
    cQtRoutedParamDriver* mGainDriver = nullptr;
    cParamDriver* mDigitalSrcBypassDriver = nullptr;
    cDriverCleaner* mCleaner;
    ULONG mSink = 0;
    UWORD mSourceIndex = 0;
    UBYTE mSourceType = 0;
    bool mShowPreampControls = false;
    bool mShowSrcBypass = false;
    UBYTE mStereo = 0;
};
