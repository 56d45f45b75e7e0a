// The console-layer half that the stereo and multitrack USB drivers share: the transport, drive and
// list reports they both parse (each kind naming its own parameters), the notifications those reports
// give, and the command queue.
#pragma once

#include "DriverMessageQueue.h"
#include "RvDriverBase.h"
#include "UsbCommands.h"

#include <array>
#include <span>

class cUSBTransportDriverBase : public cRvDriverBase
{
public:
    // Where one kind of driver finds its reports: the list destination (29 or 30) and the parameters.
    struct sReportParams {
        UBYTE mListDest;
        UBYTE mModeAndState;       // on the list destination
        UBYTE mRecordingsList;     // on the list destination
        UBYTE mHostRecordingsList; // the rest on the drive host, destination 26
        UBYTE mPlayReport;
        UBYTE mRecordReport;
        std::array<UBYTE, 2> mErrors;
        UBYTE mPlaybackMode;
    };
    struct sEntry {
        eRegistryDest mDest;
        UBYTE mParam;
    };

    // Callers hold the data lock; queued commands are dropped.
    ~cUSBTransportDriverBase() override;

    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

    virtual void NotifyRecordingsCache() = 0;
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
    cUSBTransportDriverBase();
    // The kind's constructor, with the data lock held: subscribes to its reports in the given order.
    void Subscribe(const sReportParams& params, std::span<const sEntry> entries);
    // Any thread: appended with this driver as sender, sent on the next tick.
    void Queue(const cCMNetMessage& message);

    // The kind's own notifications of its transports' states and mode.
    virtual void NotifyTransportPlayState(KXDriveGlobal::eUsbAudioState state) = 0;
    virtual void NotifyTransportRecordState(KXDriveGlobal::eUsbAudioState state) = 0;
    virtual void NotifyTransportPlaybackMode(eKXuDrivePlaybackMode mode) = 0;
    // The play report, which the kinds read differently.
    virtual void HandlePlayReport(const cCMNetMessage& message) = 0;
    // A report only this kind has; true when it was one.
    virtual bool HandleOwnReport(UBYTE dest, UBYTE param);

private:
    void HandleHostReport(const cCMNetMessage& message);
    void HandleRecordReport(const cCMNetMessage& message);
    void HandleModeAndState(const cCMNetMessage& message);

    const sReportParams* mParams = nullptr;
    cDriverMessageQueue mQueue;
};
