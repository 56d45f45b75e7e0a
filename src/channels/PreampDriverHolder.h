// The input stage of one audio channel: delay, polarity, trim, stereo mode and width, the preamp
// meters, and the channel's source with the preamp controls of the socket that feeds it.
#pragma once

#include "DriverHolder.h"

class cChannelSourceDriverHolder;
class cMeteringDriver;
class cParamDriver;

Q_MOC_INCLUDE("ChannelSourceDriverHolder.h")
Q_MOC_INCLUDE("MeteringDriver.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cPreampDriverHolder : public cDriverHolder
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* delayDriver READ delayDriver NOTIFY delayDriverChanged)
    Q_PROPERTY(cParamDriver* delayInDriver READ delayInDriver NOTIFY delayInDriverChanged)
    Q_PROPERTY(cParamDriver* polDriver READ polDriver NOTIFY polDriverChanged)
    Q_PROPERTY(cParamDriver* trimDriver READ trimDriver NOTIFY trimDriverChanged)
    Q_PROPERTY(cParamDriver* stereoModeDriver READ stereoModeDriver NOTIFY stereoModeDriverChanged)
    Q_PROPERTY(cParamDriver* stereoWidthDriver READ stereoWidthDriver NOTIFY stereoWidthDriverChanged)
    Q_PROPERTY(cMeteringDriver* preampLMeterDriver READ preampLMeterDriver NOTIFY preampLMeterDriverChanged)
    Q_PROPERTY(cMeteringDriver* preampRMeterDriver READ preampRMeterDriver NOTIFY preampRMeterDriverChanged)
    Q_PROPERTY(
        cMeteringDriver* preampHighestMeterDriver READ preampHighestMeterDriver NOTIFY preampHighestMeterDriverChanged)
    Q_PROPERTY(cChannelSourceDriverHolder* preampControls READ preampControls CONSTANT)

public:
    // The caller holds the data lock; binds at once.
    cPreampDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent);
    // Takes the data lock while each member is announced empty and deleted.
    ~cPreampDriverHolder() override;

    // Ignores channels without a preamp (FX and DUV returns and sends). The caller holds the data lock.
    void SetChannel(cAudioChannel* Channel) override;
    // New meters replace the old ones; a channel without a meter source keeps them.
    void UpdateMeterDrivers(cAudioChannel* Channel);

    cParamDriver* delayDriver() const { return mDelayDriver; }
    cParamDriver* delayInDriver() const { return mDelayInDriver; }
    cParamDriver* polDriver() const { return mPolDriver; }
    cParamDriver* trimDriver() const { return mTrimDriver; }
    cParamDriver* stereoModeDriver() const { return mStereoModeDriver; }
    cParamDriver* stereoWidthDriver() const { return mStereoWidthDriver; }
    cMeteringDriver* preampLMeterDriver() const { return mPreampLMeterDriver; }
    cMeteringDriver* preampRMeterDriver() const { return mPreampRMeterDriver; }
    cMeteringDriver* preampHighestMeterDriver() const { return mPreampHighestMeterDriver; }
    cChannelSourceDriverHolder* preampControls() const { return mPreampControls; }

signals:
    void delayDriverChanged();
    void delayInDriverChanged();
    void polDriverChanged();
    void trimDriverChanged();
    void stereoModeDriverChanged();
    void stereoWidthDriverChanged();
    void preampLMeterDriverChanged();
    void preampRMeterDriverChanged();
    void preampHighestMeterDriverChanged();

private:
    cParamDriver* mDelayDriver = nullptr;
    cParamDriver* mDelayInDriver = nullptr;
    cParamDriver* mPolDriver = nullptr;
    cParamDriver* mTrimDriver = nullptr;
    cParamDriver* mStereoModeDriver = nullptr;
    cParamDriver* mStereoWidthDriver = nullptr;
    cMeteringDriver* mPreampLMeterDriver = nullptr;
    cMeteringDriver* mPreampRMeterDriver = nullptr;
    cMeteringDriver* mPreampHighestMeterDriver = nullptr;
    cChannelSourceDriverHolder* mPreampControls;
};
