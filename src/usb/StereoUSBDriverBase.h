// The console-layer half of the stereo USB driver: follows the stereo transport reports and the drive
// state, reports them through notifications, and queues the stereo commands.
#pragma once

#include "USBTransportDriverBase.h"

class cStereoUSBDriverBase : public virtual cUSBTransportDriverBase
{
public:
    // Callers hold the data lock: the driver subscribes.
    cStereoUSBDriverBase();
    ~cStereoUSBDriverBase() override;

    const char* GetClassName() const override { return "cStereoUSBDriverBase"; }

    virtual void NotifyStereoPlayState(KXDriveGlobal::eUsbAudioState state) = 0;
    virtual void NotifyStereoRecordState(KXDriveGlobal::eUsbAudioState state) = 0;
    virtual void NotifyStereoPlaybackMode(eKXuDrivePlaybackMode mode) = 0;
    virtual void NotifyPlaybackCache() = 0;

protected:
    void NotifyTransportPlayState(KXDriveGlobal::eUsbAudioState state) final { NotifyStereoPlayState(state); }
    void NotifyTransportRecordState(KXDriveGlobal::eUsbAudioState state) final { NotifyStereoRecordState(state); }
    void NotifyTransportPlaybackMode(eKXuDrivePlaybackMode mode) final { NotifyStereoPlaybackMode(mode); }
    void HandlePlayReport(const cCMNetMessage& message) final;
    // The play list.
    bool HandleOwnReport(UBYTE dest, UBYTE param) final;
};
