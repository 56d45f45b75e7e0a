// Multitrack USB driver base: subscriptions, report parsing and the command queue.
#include "MultiUSBDriverBase.h"

#include "MessageTypes.h"
#include "RegistryDest.h"

#include <string>

using namespace KXDriveGlobal;

cMultiUSBDriverBase::cMultiUSBDriverBase() : cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST)
{
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_REC_STATE, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_PLAY_STATE, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_PLAY_LIST, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_USB_STATISTICS, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_ERROR, 0);
    AddEntrypoint(DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_REC_LIST, 0);
    AddEntrypoint(DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_MODE_AND_STATE, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_PLAY_MODE, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS_AND_INFO, 0);
}

cMultiUSBDriverBase::~cMultiUSBDriverBase() = default;

void cMultiUSBDriverBase::ActionTick()
{
    mQueue.SendAll();
}

void cMultiUSBDriverBase::Queue(const cCMNetMessage& message)
{
    mQueue.Push(message, this);
    RequestDeferredTick();
}

void cMultiUSBDriverBase::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < 3)
        return;
    if (message[1] == DEST_KXDRIVE_MULTITRACK) {
        if (message[2] == PARAM_KXD_MULTI_REC_LIST) {
            NotifyRecordingsCache();
        } else if (message[2] == PARAM_KXD_MULTI_MODE_AND_STATE) {
            std::uint32_t words[3];
            if (!UsbReport::ReadModeAndState(message, words, GetClassName()))
                return;
            NotifyMultiPlayState(eUsbAudioState(words[1]));
            NotifyMultiRecordState(eUsbAudioState(words[2]));
            NotifyMultiPlaybackMode(eKXuDrivePlaybackMode(words[0]));
        }
        return;
    }
    if (message[1] != DEST_KXUDRIVE_HOST)
        return;
    const UBYTE value = UsbReport::ValueByte(message);
    switch (message[2]) {
    case PARAM_KXD_HOST_STATUS:
    case PARAM_KXD_HOST_STATUS_AND_INFO:
        NotifyUSBKey(UsbReport::DriveHostKey());
        break;
    case PARAM_KXD_HOST_MULTI_PLAY_LIST:
        NotifyRecordingsCache();
        break;
    case PARAM_KXD_HOST_MULTI_PLAY_STATE:
        HandlePlayReport(message);
        break;
    case PARAM_KXD_HOST_MULTI_REC_STATE:
        HandleRecordReport(message);
        break;
    case PARAM_KXD_HOST_MULTI_ERROR:
        NotifyError(value);
        break;
    case PARAM_KXD_HOST_MULTI_PLAY_MODE:
        NotifyMultiPlaybackMode(eKXuDrivePlaybackMode(value));
        break;
    case PARAM_KXD_HOST_USB_STATISTICS: {
        sUsbAudioStatistics statistics;
        if (UsbReport::ReadStatistics(message, statistics, GetClassName()))
            NotifyUSBStatistics(statistics);
        break;
    }
    default:
        break;
    }
}

void cMultiUSBDriverBase::HandlePlayReport(const cCMNetMessage& message)
{
    sUsbTransportTimeRecord record;
    if (!UsbReport::ReadTransport(message, record, GetClassName()))
        return;
    UBYTE state = UsbReport::ValueByte(message);
    // The console reports a project opened by number as armed; the screens show it as no state.
    if (state == UAS_ARMED && record.mFileNumber != 0)
        state = UAS_INVALID;
    NotifyMultiPlayState(eUsbAudioState(state));
    NotifyUSBFull(record.mDriveFull != 0);
    NotifyCurrentPlayTime(record.mCurrentTime);
    NotifyTotalPlayTime(record.mTotalTime);
    if (record.mFileNumber != 0)
        NotifyCurrentPlayFilename(("File " + std::to_string(record.mFileNumber)).c_str());
    else
        NotifyCurrentPlayFilename(record.mFileName);
}

void cMultiUSBDriverBase::HandleRecordReport(const cCMNetMessage& message)
{
    sUsbTransportTimeRecord record;
    if (!UsbReport::ReadTransport(message, record, GetClassName()))
        return;
    const UBYTE state = UsbReport::ValueByte(message);
    NotifyMultiRecordState(eUsbAudioState(state));
    NotifyCurrentRecTime(record.mCurrentTime);
    NotifyTotalRecTime(record.mTotalTime);
    NotifyCurrentRecFilename(record.mFileName);
    NotifyUSBFull(record.mDriveFull != 0);
    if (state == UAS_ACTIVE)
        NotifyErrorCount(record.mErrorCount);
}
