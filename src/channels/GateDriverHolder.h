// The gate of one audio channel: the parameters of every gate model at once, the ducker's own drivers on
// the shared parameters, the four gate meters of an input and the gate's side-chain package.
#pragma once

#include "DriverHolder.h"

// Offers the drivers of one channel's gate to QML as read-only pointer properties, each with its
// own change signal. A screen binds to a driver through its property and works with the value
// inside that driver, while the holder alone decides which object the property points to.
// Construction binds to a channel at once, and SetChannel moves the holder to another one later.
// The meters have a path of their own, UpdateMeterDrivers, because they depend on the kind of
// channel. Binding, meter updates and destruction all rely on the caller already holding the data
// lock.
class cMeteringDriver;
class cParamDriver;
class cSideChainDriverPackage;

// The forward declarations above are enough for pointer members, but the generated meta-object
// code needs the complete classes to register the pointer property types. Q_MOC_INCLUDE puts these
// headers into the moc output only, so files that include this header do not pull them in.
Q_MOC_INCLUDE("MeteringDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("SideChainDriverPackage.h")

class cGateDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cSideChainDriverPackage* gateSideChainDriverPackage READ gateSideChainDriverPackage NOTIFY
                   gateSideChainDriverPackageChanged)
    Q_PROPERTY(cParamDriver* typeDriver READ typeDriver NOTIFY typeDriverChanged)
    Q_PROPERTY(cParamDriver* thresholdDriver READ thresholdDriver NOTIFY thresholdDriverChanged)
    Q_PROPERTY(cParamDriver* lowerThresholdDriver READ lowerThresholdDriver NOTIFY lowerThresholdDriverChanged)
    Q_PROPERTY(cParamDriver* depthDriver READ depthDriver NOTIFY depthDriverChanged)
    Q_PROPERTY(cParamDriver* attackDriver READ attackDriver NOTIFY attackDriverChanged)
    Q_PROPERTY(cParamDriver* holdDriver READ holdDriver NOTIFY holdDriverChanged)
    Q_PROPERTY(cParamDriver* releaseDriver READ releaseDriver NOTIFY releaseDriverChanged)
    Q_PROPERTY(cParamDriver* inDriver READ inDriver NOTIFY inDriverChanged)
    Q_PROPERTY(cParamDriver* speedControlDriver READ speedControlDriver NOTIFY speedControlDriverChanged)
    Q_PROPERTY(cParamDriver* ratioDriver READ ratioDriver NOTIFY ratioDriverChanged)
    Q_PROPERTY(cMeteringDriver* gateSCMeterDriver READ gateSCMeterDriver NOTIFY gateSCMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* gateLMeterDriver READ gateLMeterDriver NOTIFY gateLMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* gateRMeterDriver READ gateRMeterDriver NOTIFY gateRMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* gateHighestMeterDriver READ gateHighestMeterDriver NOTIFY gateHighestMeterDriverChanged)
    Q_PROPERTY(cParamDriver* duckerAttackDriver READ duckerAttackDriver NOTIFY duckerAttackDriverChanged)
    Q_PROPERTY(cParamDriver* duckerReleaseDriver READ duckerReleaseDriver NOTIFY duckerReleaseDriverChanged)
    Q_PROPERTY(cParamDriver* duckerThresholdDriver READ duckerThresholdDriver NOTIFY duckerThresholdDriverChanged)
    Q_PROPERTY(cParamDriver* duckerDepthDriver READ duckerDepthDriver NOTIFY duckerDepthDriverChanged)
    Q_PROPERTY(cParamDriver* duckerHoldDriver READ duckerHoldDriver NOTIFY duckerHoldDriverChanged)
    Q_PROPERTY(cParamDriver* expLinDriver READ expLinDriver NOTIFY expLinDriverChanged)

public:
    // The caller holds the data lock; binds at once.
    cGateDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    // The caller holds the data lock: each member is announced empty, then deleted.
    ~cGateDriverHolder() override;

    // The caller holds the data lock.
    void SetChannel(cAudioChannel* Channel) override;
    // New meters for an input, none for other channels; the old ones go. A channel without a meter
    // source keeps the meters it has. The caller holds the data lock.
    void UpdateMeterDrivers(cAudioChannel* Channel);

    // The getters hand out the holder's own raw pointer, which is null while nothing is bound. The
    // caller does not become the owner and must not delete it. Code that keeps the pointer has to
    // follow the matching changed signal, since the object is deleted after its member has been
    // announced empty.
    cSideChainDriverPackage* gateSideChainDriverPackage() const { return mGateSideChainDriverPackage; }
    cParamDriver* typeDriver() const { return mTypeDriver; }
    cParamDriver* thresholdDriver() const { return mThresholdDriver; }
    cParamDriver* lowerThresholdDriver() const { return mLowerThresholdDriver; }
    cParamDriver* depthDriver() const { return mDepthDriver; }
    cParamDriver* attackDriver() const { return mAttackDriver; }
    cParamDriver* holdDriver() const { return mHoldDriver; }
    cParamDriver* releaseDriver() const { return mReleaseDriver; }
    cParamDriver* inDriver() const { return mInDriver; }
    cParamDriver* speedControlDriver() const { return mSpeedControlDriver; }
    cParamDriver* ratioDriver() const { return mRatioDriver; }
    // The four meter pointers have shorter lives than the holder: an update for an input replaces
    // them and one for another kind of channel leaves them null. Read them again after their
    // signals and test for null.
    cMeteringDriver* gateSCMeterDriver() const { return mGateSCMeterDriver; }
    cMeteringDriver* gateLMeterDriver() const { return mGateLMeterDriver; }
    cMeteringDriver* gateRMeterDriver() const { return mGateRMeterDriver; }
    cMeteringDriver* gateHighestMeterDriver() const { return mGateHighestMeterDriver; }
    // These are separate objects from attackDriver, releaseDriver and the others above. A screen
    // bound to the ducker's set must therefore listen to the ducker's signals, as the gate's
    // signals say nothing about these pointers.
    cParamDriver* duckerAttackDriver() const { return mDuckerAttackDriver; }
    cParamDriver* duckerReleaseDriver() const { return mDuckerReleaseDriver; }
    cParamDriver* duckerThresholdDriver() const { return mDuckerThresholdDriver; }
    cParamDriver* duckerDepthDriver() const { return mDuckerDepthDriver; }
    cParamDriver* duckerHoldDriver() const { return mDuckerHoldDriver; }
    cParamDriver* expLinDriver() const { return mExpLinDriver; }

signals:
    // These signals report that a property's pointer changed, not that a parameter took a new
    // value; the value has its own signal on the driver, such as cParamDriver::valueChanged.
    // Handlers also run while the holder is being destroyed, when the getter returns null, so they
    // must not dereference the result unchecked.
    void gateSideChainDriverPackageChanged();
    void typeDriverChanged();
    void thresholdDriverChanged();
    void lowerThresholdDriverChanged();
    void depthDriverChanged();
    void attackDriverChanged();
    void holdDriverChanged();
    void releaseDriverChanged();
    void inDriverChanged();
    void speedControlDriverChanged();
    void ratioDriverChanged();
    void gateSCMeterDriverChanged();
    void gateLMeterDriverChanged();
    void gateRMeterDriverChanged();
    void gateHighestMeterDriverChanged();
    void duckerAttackDriverChanged();
    void duckerReleaseDriverChanged();
    void duckerThresholdDriverChanged();
    void duckerDepthDriverChanged();
    void duckerHoldDriverChanged();
    void expLinDriverChanged();

private:
    // The null initialisers run before the constructor's body, so the binding done there starts
    // from defined pointers instead of garbage.
    cSideChainDriverPackage* mGateSideChainDriverPackage = nullptr;
    cParamDriver* mTypeDriver = nullptr;
    cParamDriver* mThresholdDriver = nullptr;
    cParamDriver* mLowerThresholdDriver = nullptr;
    cParamDriver* mDepthDriver = nullptr;
    cParamDriver* mAttackDriver = nullptr;
    cParamDriver* mHoldDriver = nullptr;
    cParamDriver* mReleaseDriver = nullptr;
    cParamDriver* mInDriver = nullptr;
    cParamDriver* mSpeedControlDriver = nullptr;
    cParamDriver* mRatioDriver = nullptr;
    // Plain pointers delete nothing when overwritten. Code that replaces a meter must take the old
    // object out of the member, announce the change and then delete it.
    cMeteringDriver* mGateSCMeterDriver = nullptr;
    cMeteringDriver* mGateLMeterDriver = nullptr;
    cMeteringDriver* mGateRMeterDriver = nullptr;
    cMeteringDriver* mGateHighestMeterDriver = nullptr;
    cParamDriver* mDuckerAttackDriver = nullptr;
    cParamDriver* mDuckerReleaseDriver = nullptr;
    cParamDriver* mDuckerThresholdDriver = nullptr;
    cParamDriver* mDuckerDepthDriver = nullptr;
    cParamDriver* mDuckerHoldDriver = nullptr;
    cParamDriver* mExpLinDriver = nullptr;
};
