// The PAFL setup page's model: the listen bus's modes, trims and delay, the tap point of input sends
// into it, and the external input that can be routed into it, chosen as a pending source type and
// socket that apply routes and cancel drops.
#pragma once

#include "KXTypes.h"
#include "NVCommon.h"

#include <QObject>

class cChannelSourceDriverHolder;
class cDriverCleaner;
class cMenuModel;
class cMeteringDriver;
class cNonLinearCCDriver;
class cParamDriver;

Q_MOC_INCLUDE("ChannelSourceDriverHolder.h")
Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("MeteringDriver.h")
Q_MOC_INCLUDE("NonLinearCCDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cPaflSetupDriverModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* additiveDriver READ additiveDriver NOTIFY additiveDriverChanged)
    Q_PROPERTY(cParamDriver* selFollowsPaflDriver READ selFollowsPaflDriver NOTIFY selFollowsPaflDriverChanged)
    Q_PROPERTY(cParamDriver* followsMixDriver READ followsMixDriver NOTIFY followsMixDriverChanged)
    Q_PROPERTY(cParamDriver* inputOverrideMixDriver READ inputOverrideMixDriver NOTIFY inputOverrideMixDriverChanged)
    Q_PROPERTY(cParamDriver* lrToPaflDriver READ lrToPaflDriver NOTIFY lrToPaflDriverChanged)
    Q_PROPERTY(cParamDriver* extInMuteDriver READ extInMuteDriver NOTIFY extInMuteDriverChanged)
    Q_PROPERTY(cParamDriver* outputAflDriver READ outputAflDriver NOTIFY outputAflDriverChanged)
    Q_PROPERTY(cParamDriver* inputAflDriver READ inputAflDriver NOTIFY inputAflDriverChanged)
    Q_PROPERTY(cParamDriver* paflTrimDriver READ paflTrimDriver NOTIFY paflTrimDriverChanged)
    Q_PROPERTY(cParamDriver* paflOutTrimDriver READ paflOutTrimDriver NOTIFY paflOutTrimDriverChanged)
    Q_PROPERTY(cParamDriver* delayPaflTime READ delayPaflTime NOTIFY delayPaflTimeChanged)
    Q_PROPERTY(cParamDriver* mixerSendSource READ mixerSendSource NOTIFY mixerSendSourceChanged)
    Q_PROPERTY(cParamDriver* extInTrim READ extInTrim NOTIFY extInTrimChanged)
    Q_PROPERTY(cNonLinearCCDriver* paflOutTrimCCDriver READ paflOutTrimCCDriver NOTIFY paflOutTrimCCDriverChanged)
    Q_PROPERTY(cMeteringDriver* preExtInMeterDriver READ preExtInMeterDriver NOTIFY preExtInMeterDriverChanged)
    Q_PROPERTY(cMenuModel* inputMixSendSourceMenuModel READ inputMixSendSourceMenuModel CONSTANT)
    Q_PROPERTY(cMenuModel* extInSourceTypeMenuModel READ extInSourceTypeMenuModel CONSTANT)
    Q_PROPERTY(cMenuModel* extInSourceMenuModel READ extInSourceMenuModel NOTIFY extInSourceMenuModelChanged)
    Q_PROPERTY(cChannelSourceDriverHolder* preampControls READ preampControls CONSTANT)
    Q_PROPERTY(bool extInSourceChangesPending READ extInSourceChangesPending NOTIFY extInSourceChangesPendingChanged)

public:
    // The PAFL bus's channel index, whose send-source parameter is the tap point of input sends.
    static constexpr UBYTE kPaflBusChannel = 106;
    // The left and right external-input sinks of the listen bus (routing types 40 and 41, index 0).
    static constexpr ULONG kExtInLeftSink = 0x280000;
    static constexpr ULONG kExtInRightSink = 0x290000;

    // boxInfo is the box-information object (not owned); its BoxInfoChanged() signal rebuilds the
    // local socket menu when the console model changes.
    explicit cPaflSetupDriverModel(QObject* boxInfo, QObject* parent = nullptr);
    ~cPaflSetupDriverModel() override;

    cParamDriver* additiveDriver() const { return mAdditiveDriver; }
    cParamDriver* selFollowsPaflDriver() const { return mSelFollowsPaflDriver; }
    cParamDriver* followsMixDriver() const { return mFollowsMixDriver; }
    cParamDriver* inputOverrideMixDriver() const { return mInputOverrideMixDriver; }
    cParamDriver* lrToPaflDriver() const { return mLrToPaflDriver; }
    cParamDriver* extInMuteDriver() const { return mExtInMuteDriver; }
    cParamDriver* outputAflDriver() const { return mOutputAflDriver; }
    cParamDriver* inputAflDriver() const { return mInputAflDriver; }
    cParamDriver* paflTrimDriver() const { return mPaflTrimDriver; }
    cParamDriver* paflOutTrimDriver() const { return mPaflOutTrimDriver; }
    cParamDriver* delayPaflTime() const { return mDelayPaflTime; }
    cParamDriver* mixerSendSource() const { return mMixerSendSource; }
    cParamDriver* extInTrim() const { return mExtInTrim; }
    cNonLinearCCDriver* paflOutTrimCCDriver() const { return mPaflOutTrimCCDriver; }
    cMeteringDriver* preExtInMeterDriver() const { return mPreExtInMeterDriver; }
    cMenuModel* inputMixSendSourceMenuModel() const { return mInputMixSendSourceMenu; }
    cMenuModel* extInSourceTypeMenuModel() const { return mExtInSourceTypeMenu; }
    cMenuModel* extInSourceMenuModel() const { return mShownSourceMenu; }
    cChannelSourceDriverHolder* preampControls() const { return mPreampControls; }
    // The chosen source differs from the one routed to the external input.
    bool extInSourceChangesPending() const { return mChangesPending; }

    // Routes the pending source to both external-input sinks; the console's answer clears the flag.
    Q_INVOKABLE void applyPendingExtInSource();
    // The menus show the routed source again.
    Q_INVOKABLE void cancelPendingExtInSource();

    // The external-input source the menus describe (routing type and socket index).
    sNVRouting PendingSource() const { return mPendingSource; }
    cMenuModel* LocalSourceMenu() const { return mLocalSourceMenu; }
    cMenuModel* ZlineSourceMenu() const { return mZlineSourceMenu; }
    cMenuModel* USBSourceMenu() const { return mUSBSourceMenu; }
    cMenuModel* IOPortSourceMenu() const { return mIOPortSourceMenu; }

public slots:
    void ExtInSourceTypeSelectionChangedSlot();
    void ExtInSourceSelectionChangedSlot();
    void UpdateModelsForCurrentSourceSlot();
    void BoxInfoChangedSlot();
    void BuildLocalSourceModelSlot();

signals:
    void additiveDriverChanged();
    void selFollowsPaflDriverChanged();
    void followsMixDriverChanged();
    void inputOverrideMixDriverChanged();
    void lrToPaflDriverChanged();
    void extInMuteDriverChanged();
    void outputAflDriverChanged();
    void inputAflDriverChanged();
    void paflTrimDriverChanged();
    void paflOutTrimDriverChanged();
    void delayPaflTimeChanged();
    void mixerSendSourceChanged();
    void extInTrimChanged();
    void paflOutTrimCCDriverChanged();
    void preExtInMeterDriverChanged();
    void extInSourceMenuModelChanged();
    void extInSourceChangesPendingChanged();

private:
    void CreateDrivers();
    void ShowSourceMenu(cMenuModel* menu);
    UBYTE ReadBoxID() const;
    void UpdateChangesPending();

    QObject* mBoxInfo;
    UBYTE mBoxID = 0;
    cDriverCleaner* mCleaner = nullptr;
    cParamDriver* mAdditiveDriver = nullptr;
    cParamDriver* mSelFollowsPaflDriver = nullptr;
    cParamDriver* mFollowsMixDriver = nullptr;
    cParamDriver* mInputOverrideMixDriver = nullptr;
    cParamDriver* mLrToPaflDriver = nullptr;
    cParamDriver* mExtInMuteDriver = nullptr;
    cParamDriver* mOutputAflDriver = nullptr;
    cParamDriver* mInputAflDriver = nullptr;
    cParamDriver* mPaflTrimDriver = nullptr;
    cParamDriver* mPaflOutTrimDriver = nullptr;
    cParamDriver* mDelayPaflTime = nullptr;
    cParamDriver* mMixerSendSource = nullptr;
    cParamDriver* mExtInTrim = nullptr;
    cNonLinearCCDriver* mPaflOutTrimCCDriver = nullptr;
    cMeteringDriver* mPreExtInMeterDriver = nullptr;
    cMenuModel* mInputMixSendSourceMenu = nullptr;
    cMenuModel* mExtInSourceTypeMenu = nullptr;
    cMenuModel* mLocalSourceMenu = nullptr;
    cMenuModel* mZlineSourceMenu = nullptr;
    cMenuModel* mUSBSourceMenu = nullptr;
    cMenuModel* mIOPortSourceMenu = nullptr;
    cMenuModel* mEmptyMenu = nullptr;
    cMenuModel* mShownSourceMenu = nullptr;
    cChannelSourceDriverHolder* mPreampControls = nullptr;
    sNVRouting mPendingSource{0, 0, 0};
    bool mChangesPending = false;
    bool mFollowingRoute = false; // the menus are being set to the routed source
};
