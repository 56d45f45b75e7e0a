// Shared USB transport driver base: subscriptions, the reports both kinds parse and the command queue.
#include "USBTransportDriverBase.h"

#include "MessageTypes.h"
#include "RegistryDest.h"

using namespace KXDriveGlobal;

namespace {
// Turns drive reports into typed notifications and holds outgoing commands until the next tick.
// Subscribe stores the kind's table of parameter numbers and registers its entry points; until it
// has run, incoming messages are ignored. EntrypointMessage then offers each report to the kind's
// own hook, next to the list destination and last to the drive host. Queue and ActionTick form the
// opposite path, from a caller to the drive.
constexpr uint32_t kHeaderBytes = 3; // source, destination, parameter
}

cUSBTransportDriverBase::cUSBTransportDriverBase() : cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST) {}

cUSBTransportDriverBase::~cUSBTransportDriverBase() = default;

void cUSBTransportDriverBase::Subscribe(const sReportParams& params, std::span<const sEntry> entries)
{
    // The table is kept by pointer, so it must outlive the driver; the entries are read during
    // this call alone.
    mParams = &params;
    for (const sEntry& entry : entries)
        AddEntrypoint(entry.mDest, entry.mParam, 0);
}

void cUSBTransportDriverBase::ActionTick()
{
    mQueue.SendAll();
}

void cUSBTransportDriverBase::Queue(const cCMNetMessage& message)
{
    // The push comes before the request, so the tick asked for finds the message in the queue.
    mQueue.Push(message, this);
    RequestDeferredTick();
}

bool cUSBTransportDriverBase::HandleOwnReport(UBYTE, UBYTE)
{
    return false;
}

void cUSBTransportDriverBase::EntrypointMessage(cCMNetMessage& message)
{
    // The length test covers the reads of bytes 1 and 2 below. A message of exactly 3 bytes passes
    // and has no value byte.
    if (message.mType != MV_MT_PARAM || message.GetLength() < kHeaderBytes || !mParams)
        return;
    const UBYTE dest = message.At(1);
    const UBYTE param = message.At(2);
    // The kind's hook runs first, so it can claim a parameter even on the two shared destinations.
    if (HandleOwnReport(dest, param))
        return;
    if (dest == mParams->mListDest) {
        if (param == mParams->mRecordingsList)
            NotifyRecordingsCache();
        else if (param == mParams->mModeAndState)
            HandleModeAndState(message);
        return;
    }
    if (dest == DEST_KXUDRIVE_HOST)
        HandleHostReport(message);
}

void cUSBTransportDriverBase::HandleHostReport(const cCMNetMessage& message)
{
    const UBYTE param = message.At(2);
    const UBYTE value = UsbReport::ValueByte(message);
    if (param == PARAM_KXD_HOST_STATUS || param == PARAM_KXD_HOST_STATUS_AND_INFO) {
        // The report serves as a trigger: the key state comes from the drive host's mirror, not
        // from this message's bytes.
        NotifyUSBKey(UsbReport::DriveHostKey());
    } else if (param == mParams->mHostRecordingsList) {
        NotifyRecordingsCache();
    } else if (param == mParams->mPlayReport) {
        HandlePlayReport(message);
    } else if (param == mParams->mRecordReport) {
        HandleRecordReport(message);
    } else if (param == mParams->mErrors[0] || param == mParams->mErrors[1]) {
        // Either error parameter leads here. The code is one byte, so it lies between 0 and 255,
        // and is 0 when the message ends after its header.
        NotifyError(value);
    } else if (param == mParams->mPlaybackMode) {
        NotifyTransportPlaybackMode(eKXuDrivePlaybackMode(value));
    } else if (param == PARAM_KXD_HOST_USB_STATISTICS) {
        sUsbAudioStatistics statistics;
        if (UsbReport::ReadStatistics(message, statistics, GetClassName()))
            NotifyUSBStatistics(statistics);
    }
}

void cUSBTransportDriverBase::HandleModeAndState(const cCMNetMessage& message)
{
    std::uint32_t words[3];
    // A short message announces nothing, so the two states and the mode never change in part.
    if (!UsbReport::ReadModeAndState(message, words, GetClassName()))
        return;
    NotifyTransportPlayState(eUsbAudioState(words[1]));
    NotifyTransportRecordState(eUsbAudioState(words[2]));
    NotifyTransportPlaybackMode(eKXuDrivePlaybackMode(words[0]));
}

void cUSBTransportDriverBase::HandleRecordReport(const cCMNetMessage& message)
{
    sUsbTransportTimeRecord record;
    if (!UsbReport::ReadTransport(message, record, GetClassName()))
        return;
    const UBYTE state = UsbReport::ValueByte(message);
    NotifyTransportRecordState(eUsbAudioState(state));
    NotifyCurrentRecTime(record.mCurrentTime);
    NotifyTotalRecTime(record.mTotalTime);
    NotifyCurrentRecFilename(record.mFileName);
    NotifyUSBFull(record.mDriveFull != 0);
    // In any other state the count is not announced, and listeners keep the one they had.
    if (state == UAS_ACTIVE)
        NotifyErrorCount(record.mErrorCount);
}
