// The console-layer half of the stereo USB driver: follows the stereo transport reports and the drive
// state, reports them through notifications, and queues the stereo commands.
#pragma once

#include "DriverMessageQueue.h"
#include "RvDriverBase.h"
#include "UsbCommands.h"

class cStereoUSBDriverBase : public cRvDriverBase
{
public:
    // Callers hold the data lock: the driver subscribes.
    cStereoUSBDriverBase();
    // Callers hold the data lock; queued commands are dropped.
    ~cStereoUSBDriverBase() override;

    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;
    const char* GetClassName() const override { return "cStereoUSBDriverBase"; }

    virtual void NotifyStereoPlayState(KXDriveGlobal::eUsbAudioState state) = 0;
    virtual void NotifyStereoRecordState(KXDriveGlobal::eUsbAudioState state) = 0;
    virtual void NotifyStereoPlaybackMode(eKXuDrivePlaybackMode mode) = 0;
    virtual void NotifyRecordingsCache() = 0;
    virtual void NotifyPlaybackCache() = 0;
    virtual void NotifyCurrentPlayTime(u32 time) = 0;
    virtual void NotifyTotalPlayTime(u32 time) = 0;
    virtual void NotifyCurrentPlayFilename(const char* name) = 0;
    virtual void NotifyCurrentRecTime(u32 time) = 0;
    virtual void NotifyTotalRecTime(u32 time) = 0;
    virtual void NotifyCurrentRecFilename(const char* name) = 0;
    virtual void NotifyUSBKey(bool present) = 0;
    virtual void NotifyUSBFull(bool full) = 0;
    virtual void NotifyUSBStatistics(sUsbAudioStatistics statistics) = 0;
    virtual void NotifyError(UWORD code) = 0;
    virtual void NotifyErrorCount(int count) = 0;

protected:
    // Any thread: appended with this driver as sender, sent on the next tick.
    void Queue(const cCMNetMessage& message);

private:
    void HandlePlayReport(const cCMNetMessage& message);
    void HandleRecordReport(const cCMNetMessage& message);

    cDriverMessageQueue mQueue;
};
