// The GUI-thread face of the channel configuration: a copy of the stereo links and mix stereo flags
// that the channel manager reads while it rebuilds its channel lists.
#pragma once

#include "ChannelConfigDriverBase.h"

#include <QObject>

class cChannelConfigDriver : public QObject, public cChannelConfigDriverBase
{
    Q_OBJECT

public:
    static constexpr unsigned kNumInputChannels = 256;
    static constexpr unsigned kNumMixes = 128;

    // Callers hold the data lock: the driver subscribes. The copy is filled before this returns.
    explicit cChannelConfigDriver(QObject* parent);

    const char* GetClassName() const override { return "cChannelConfigDriver"; }
    // Runs on the thread of the check; the copy is only ever written on the GUI thread.
    void ConfigUpdated(bool changed, UBYTE nvUpdateType) override;

    // False only for the second channel of a stereo-linked input pair.
    bool IsChannelValid(unsigned channel) const;
    bool IsChannelStereo(unsigned channel) const;
    bool IsMixStereo(unsigned mix) const;
    const sChannelBusConfig& GetBusConfig() const { return mBusConfig; }

public slots:
    // Copies the base's configuration into the GUI-side copy.
    void UpdateConfig(UBYTE NVUpdateType);

signals:
    void NoConfigChange(UBYTE NVUpdateType);
    void ConfigChanged(UBYTE NVUpdateType);
    void DrvConfigChanged(UBYTE NVUpdateType);

private:
    static bool Bit(const tStereoWords& words, unsigned index);

    tStereoWords mChannelPairLinks{};
    tStereoWords mMixStereo{};
    sChannelBusConfig mBusConfig;
};
