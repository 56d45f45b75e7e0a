// A strip with an audio path on the console: its mix-dependent fader, pan, assign and pre drivers,
// its mute, name, colour and assignment drivers, and its meters.
#pragma once

#include "KXuChannel.h"
#include "MeteringTypes.h"

#include <QList>

// Gives QML one object per audio strip: the strip owns its parameter and meter drivers and
// publishes them through read-only properties with change signals. Control comes from the channel
// manager, which sets validity and stereo, has the sends holder made and passes in the selected
// mix. For that mix StripConfig() tells where level and pan sit and which of assign, pan and pre
// exist. Construction, a change of mix and the making of the sends holder need the data lock held
// by the caller, while the destructor takes it itself.
class cCCDriver;
class cMeteringDriver;
class cNonLinearCCDriver;
class cParamDriver;
class cQtChannelColorDriver;
class cQtChannelNameDriver;
class cQtMuteGroupBfAssignDriver;
class cRoutingChannelSendDriverHolder;
class cChannelManager;
class iQtValueDriverInterface;

// The generated meta-object code needs the full type behind a pointer property, while this header
// gets by with forward declarations. A new property with another driver type needs its own entry
// here; the colour driver and the channel manager have none because no property uses them.
Q_MOC_INCLUDE("CCDriver.h")
Q_MOC_INCLUDE("MeteringDriver.h")
Q_MOC_INCLUDE("NonLinearCCDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("QtChannelNameDriver.h")
Q_MOC_INCLUDE("QtMuteGroupBfAssignDriver.h")
Q_MOC_INCLUDE("QtValueDriverInterface.h")
Q_MOC_INCLUDE("RoutingChannelSendDriverHolder.h")

class cAudioChannel : public cKXuChannel
{
    Q_OBJECT
    Q_PROPERTY(cNonLinearCCDriver* faderDriver READ faderDriver NOTIFY faderDriverChanged)
    Q_PROPERTY(cParamDriver* faderValueDriver READ faderValueDriver NOTIFY faderValueDriverChanged)
    Q_PROPERTY(cCCDriver* panDriver READ panDriver NOTIFY panDriverChanged)
    Q_PROPERTY(cParamDriver* muteDriver READ muteDriver NOTIFY muteDriverChanged)
    Q_PROPERTY(iQtValueDriverInterface* paflDriver READ paflDriver NOTIFY paflDriverChanged)
    Q_PROPERTY(cParamDriver* assignDriver READ assignDriver NOTIFY assignDriverChanged)
    Q_PROPERTY(cParamDriver* preDriver READ preDriver NOTIFY preDriverChanged)
    Q_PROPERTY(cMeteringDriver* meterDriver READ meterDriver NOTIFY meterDriverChanged)
    Q_PROPERTY(cMeteringDriver* leftMeterDriver READ leftMeterDriver NOTIFY leftMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* rightMeterDriver READ rightMeterDriver NOTIFY rightMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* gateGRMeterDriver READ gateGRMeterDriver NOTIFY gateGRMeterDriverChanged)
    Q_PROPERTY(cParamDriver* gateInDriver READ gateInDriver NOTIFY gateInDriverChanged)
    Q_PROPERTY(cMeteringDriver* compGRMeterDriver READ compGRMeterDriver NOTIFY compGRMeterDriverChanged)
    Q_PROPERTY(cParamDriver* compInDriver READ compInDriver NOTIFY compInDriverChanged)
    Q_PROPERTY(cQtChannelNameDriver* channelNameDriver READ channelNameDriver NOTIFY channelNameDriverChanged)
    Q_PROPERTY(cQtMuteGroupBfAssignDriver* dcaBfAssignDriver READ dcaBfAssignDriver NOTIFY dcaBfAssignDriverChanged)
    Q_PROPERTY(cQtMuteGroupBfAssignDriver* muteGroupBfAssignDriver READ muteGroupBfAssignDriver NOTIFY
                   muteGroupBfAssignDriverChanged)
    Q_PROPERTY(cParamDriver* safeDriver READ safeDriver NOTIFY safeDriverChanged)
    Q_PROPERTY(QString faderValueString READ faderValueString NOTIFY faderValueStringChanged)
    Q_PROPERTY(QString panValueString READ panValueString NOTIFY panValueStringChanged)
    Q_PROPERTY(int mixNumber READ mixNumber NOTIFY mixNumberChanged)
    Q_PROPERTY(bool isStereo READ isStereo NOTIFY isStereoChanged)
    Q_PROPERTY(bool preampEnabled READ preampEnabled CONSTANT)
    Q_PROPERTY(cRoutingChannelSendDriverHolder* sends READ sends NOTIFY sendsChanged)

public:
    using eMeterSource = AppDomain::Metering::eMeterSource;

    // Where a strip's level and pan sit in one selected mix; 255 means none.
    struct sStripConfig {
        // A row left at its defaults offers no level, pan, assign or pre, so a strip type sets
        // just what the selected mix gives it.
        int faderMix = 255;
        int panMix = 255;
        bool hasAssign = false;
        bool hasPan = false;
        bool hasPre = false;
    };

    // The caller holds the data lock: the strip's drivers subscribe here.
    cAudioChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& typeName,
                  int defaultColourId);
    // Takes the data lock around the deletion of its drivers.
    ~cAudioChannel() override;

    // True for INPUT, AUX, GROUP, MATRIX and MAIN_LR; false for the FX and DUV returns and sends,
    // types 3 to 6.
    bool hasPreamp() const override { return !isFXChannel(); }
    QString channelName() const override;
    void setChannelName(const QString& name) override;
    void setChannelColorId(int id) override;
    // The base strip answers false here and to canColor(); an audio strip can be named and
    // coloured unless its class overrides this.
    bool canName() const override { return true; }
    bool canColor() const override { return true; }

    // The channel manager uses this number to look up the stereo state of auxes, groups and
    // matrices, so those classes have to override it; 0 serves strips for which the number is not
    // read.
    virtual int mixNumber() const { return 0; }
    // Called for each strip on a new mixer configuration. isStereo() must give the new state as
    // soon as this returns, because the manager reads it at once to count matrix slots.
    virtual void SetStereo(bool stereo);
    // Virtual because the answer depends on both the type of this strip and the mix passed in; the
    // protected helpers below build rows that several types share.
    virtual sStripConfig StripConfig(cAudioChannel* mix);

    // The meter source and index of this strip; false, logged, for a type without meters.
    bool GetMeterSourceParameters(eMeterSource& source, int& index) const;
    // The caller holds the data lock. Null (or a non-audio mix) means no mix selected.
    void UpdateSelectedMix(cAudioChannel* mix);
    void UpdateLeftRightMeters();
    // The caller holds the data lock. Replaces any sends holder with one made for this channel.
    void CreateSendsHolder(cChannelManager* manager);

    // The driver getters hand out pointers that start as null and stay owned by the strip. Callers
    // must allow for null, must not delete them and must not keep them beyond the strip or a
    // change signal.
    cNonLinearCCDriver* faderDriver() const { return mFaderDriver; }
    cParamDriver* faderValueDriver() const { return mFaderValueDriver; }
    cCCDriver* panDriver() const { return mPanDriver; }
    cParamDriver* muteDriver() const { return mMuteDriver; }
    // Typed as the value driver interface rather than as a parameter driver, so callers can use
    // just what that interface offers.
    iQtValueDriverInterface* paflDriver() const { return mPaflDriver; }
    cParamDriver* assignDriver() const { return mAssignDriver; }
    cParamDriver* preDriver() const { return mPreDriver; }
    cMeteringDriver* meterDriver() const { return mMeterDriver; }
    cMeteringDriver* leftMeterDriver() const { return mLeftMeterDriver; }
    cMeteringDriver* rightMeterDriver() const { return mRightMeterDriver; }
    cMeteringDriver* gateGRMeterDriver() const { return mGateGRMeterDriver; }
    cParamDriver* gateInDriver() const { return mGateInDriver; }
    cMeteringDriver* compGRMeterDriver() const { return mCompGRMeterDriver; }
    cParamDriver* compInDriver() const { return mCompInDriver; }
    cQtChannelNameDriver* channelNameDriver() const { return mNameDriver; }
    cQtMuteGroupBfAssignDriver* dcaBfAssignDriver() const { return mDCABfAssignDriver; }
    cQtMuteGroupBfAssignDriver* muteGroupBfAssignDriver() const { return mMuteGroupBfAssignDriver; }
    cParamDriver* safeDriver() const { return mSafeDriver; }
    // Has no property, so this driver is reachable from C++ but not from QML.
    cParamDriver* panValueDriver() const { return mPanValueDriver; }
    QString faderValueString() const;
    QString panValueString() const;
    // Mono until SetStereo() says otherwise.
    bool isStereo() const { return mIsStereo; }
    bool preampEnabled() const { return true; }
    // Null until CreateSendsHolder() has run. The manager calls it for inputs, auxes, groups, FX
    // and DUV returns and the main LR once the first configuration is in place.
    cRoutingChannelSendDriverHolder* sends() const { return mSends; }

public slots:
    void UpdateCurrentColorIndex();

signals:
    // A driver that is replaced must be announced with its signal: QML bindings read the pointer
    // again on that signal alone and would otherwise go on using the old object.
    void faderDriverChanged();
    void faderValueDriverChanged();
    void panDriverChanged();
    void muteDriverChanged();
    void paflDriverChanged();
    void assignDriverChanged();
    void preDriverChanged();
    void meterDriverChanged();
    void leftMeterDriverChanged();
    void rightMeterDriverChanged();
    void gateGRMeterDriverChanged();
    void gateInDriverChanged();
    void compGRMeterDriverChanged();
    void compInDriverChanged();
    void channelNameDriverChanged();
    void dcaBfAssignDriverChanged();
    void muteGroupBfAssignDriverChanged();
    void safeDriverChanged();
    // The value strings are computed by their getters, so a change in what they are built from has
    // to be announced here for QML to fetch the text again.
    void faderValueStringChanged();
    void panValueStringChanged();
    void mixNumberChanged();
    void isStereoChanged();
    void sendsChanged();

protected:
    // The row shared by the strips that send to mixes (inputs, groups, returns). groupRow and
    // mainRow are what a group and the main LR selected as mix give this class.
    static sStripConfig SendingStripConfig(const cAudioChannel* mix, const sStripConfig& groupRow,
                                           const sStripConfig& mainRow, const char* unhandledText);
    static sStripConfig MainLevelOnly();

private:
    cNonLinearCCDriver* mFaderDriver = nullptr;
    bool mIsStereo = false;
    cCCDriver* mPanDriver = nullptr;
    cParamDriver* mMuteDriver = nullptr;
    iQtValueDriverInterface* mPaflDriver = nullptr;
    cParamDriver* mAssignDriver = nullptr;
    cParamDriver* mPreDriver = nullptr;
    cMeteringDriver* mMeterDriver = nullptr;
    cMeteringDriver* mLeftMeterDriver = nullptr;
    cMeteringDriver* mRightMeterDriver = nullptr;
    cMeteringDriver* mGateGRMeterDriver = nullptr;
    cParamDriver* mGateInDriver = nullptr;
    cMeteringDriver* mCompGRMeterDriver = nullptr;
    cParamDriver* mCompInDriver = nullptr;
    QList<cMeteringDriver*> mMeters;
    cQtChannelNameDriver* mNameDriver = nullptr;
    // Kept internal: there is no getter, and the colour reaches users through the channel colour
    // id of the base class.
    cQtChannelColorDriver* mColourDriver = nullptr;
    cQtMuteGroupBfAssignDriver* mDCABfAssignDriver = nullptr;
    cQtMuteGroupBfAssignDriver* mMuteGroupBfAssignDriver = nullptr;
    cParamDriver* mFaderValueDriver = nullptr;
    cParamDriver* mPanValueDriver = nullptr;
    cParamDriver* mSafeDriver = nullptr;
    cRoutingChannelSendDriverHolder* mSends = nullptr;
};
