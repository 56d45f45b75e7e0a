// The console-layer half of the multitrack USB driver: follows the multitrack transport reports and
// the drive state, reports them through notifications, and queues the multitrack commands.
#pragma once

#include "USBTransportDriverBase.h"

class cMultiUSBDriverBase : public virtual cUSBTransportDriverBase
{
public:
    // Callers hold the data lock: the driver subscribes.
    cMultiUSBDriverBase();
    ~cMultiUSBDriverBase() override;

    const char* GetClassName() const override { return "cMultiUSBDriverBase"; }

    virtual void NotifyMultiPlayState(KXDriveGlobal::eUsbAudioState state) = 0;
    virtual void NotifyMultiRecordState(KXDriveGlobal::eUsbAudioState state) = 0;
    virtual void NotifyMultiPlaybackMode(eKXuDrivePlaybackMode mode) = 0;

protected:
    void NotifyTransportPlayState(KXDriveGlobal::eUsbAudioState state) final { NotifyMultiPlayState(state); }
    void NotifyTransportRecordState(KXDriveGlobal::eUsbAudioState state) final { NotifyMultiRecordState(state); }
    void NotifyTransportPlaybackMode(eKXuDrivePlaybackMode mode) final { NotifyMultiPlaybackMode(mode); }
    void HandlePlayReport(const cCMNetMessage& message) final;
};
