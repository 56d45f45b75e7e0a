// An input strip: its number text shows both inputs of a stereo pair; source trim and AMM send meter.
#pragma once

#include "AudioChannel.h"

// Adds to the common audio strip what only inputs carry here: a source trim, an AMM send meter,
// and the AMM and gang indexes. The two indexes take different paths: the AMM index is set from
// outside and kept in a member, while the gang index comes from a driver. Both are read-only to
// QML and announce changes by signal.
class cQtChannelGangIndexDriver;

class cInputChannel : public cAudioChannel
{
    Q_OBJECT
    Q_PROPERTY(int ammIndex READ ammIndex NOTIFY ammIndexChanged)
    Q_PROPERTY(int gangIndex READ gangIndex NOTIFY gangIndexChanged)
    Q_PROPERTY(cParamDriver* sourceTrimDriver READ sourceTrimDriver NOTIFY sourceTrimDriverChanged)
    Q_PROPERTY(cNonLinearCCDriver* sourceTrimCCDriver READ sourceTrimCCDriver NOTIFY sourceTrimCCDriverChanged)
    Q_PROPERTY(cMeteringDriver* ammSendMeterDriver READ ammSendMeterDriver NOTIFY ammSendMeterDriverChanged)

public:
    // The caller holds the data lock.
    cInputChannel(QObject* parent, int channelIndex, int channelNumber);
    ~cInputChannel() override;

    QString channelNumberString() const override;
    float delayMax() const override { return 0.3413f; }
    bool canPreampModel() const override { return isValid(); }
    void SetStereo(bool stereo) override;
    sStripConfig StripConfig(cAudioChannel* mix) override;

    int ammIndex() const { return mAmmIndex; }
    void setAmmIndex(int index);
    // 255 while the input is in no gang.
    int gangIndex() const;
    // Both trim drivers act on the same parameter of this input, so they are two views of one
    // value, not two settings.
    cParamDriver* sourceTrimDriver() const { return mSourceTrimDriver; }
    cNonLinearCCDriver* sourceTrimCCDriver() const { return mSourceTrimCCDriver; }
    cMeteringDriver* ammSendMeterDriver() const { return mAmmSendMeterDriver; }

signals:
    void ammIndexChanged();
    void gangIndexChanged();
    void sourceTrimDriverChanged();
    void sourceTrimCCDriverChanged();
    void ammSendMeterDriverChanged();

private:
    // Starting at -1 makes a first setAmmIndex(0) count as a change and be announced.
    int mAmmIndex = -1;
    cQtChannelGangIndexDriver* mGangIndexDriver = nullptr;
    cParamDriver* mSourceTrimDriver = nullptr;
    cNonLinearCCDriver* mSourceTrimCCDriver = nullptr;
    cMeteringDriver* mAmmSendMeterDriver = nullptr;
};
