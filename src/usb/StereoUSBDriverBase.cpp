// Stereo USB driver base: subscriptions, report parsing and the command queue.
#include "StereoUSBDriverBase.h"

#include "MessageTypes.h"
#include "RegistryDest.h"

using namespace KXDriveGlobal;

cStereoUSBDriverBase::cStereoUSBDriverBase() : cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST)
{
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_REC_STATE, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_STATE, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_21, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_20, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_USB_STATISTICS, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS, 0);
    AddEntrypoint(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_MODE_AND_STATE, 0);
    AddEntrypoint(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_REC_LIST, 0);
    AddEntrypoint(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_PLAY_LIST, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS_AND_INFO, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_LIST, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_REC_LIST, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_MODE, 0);
}

cStereoUSBDriverBase::~cStereoUSBDriverBase() = default;

void cStereoUSBDriverBase::ActionTick()
{
    mQueue.SendAll();
}

void cStereoUSBDriverBase::Queue(const cCMNetMessage& message)
{
    mQueue.Push(message, this);
    RequestDeferredTick();
}

void cStereoUSBDriverBase::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_PARAM || message.GetLength() < 3)
        return;
    const UBYTE value = UsbReport::ValueByte(message);
    if (message[1] == DEST_KXDRIVE_STEREO) {
        switch (message[2]) {
        case PARAM_KXD_STEREO_PLAY_LIST:
            NotifyPlaybackCache();
            break;
        case PARAM_KXD_STEREO_REC_LIST:
            NotifyRecordingsCache();
            break;
        case PARAM_KXD_STEREO_MODE_AND_STATE: {
            std::uint32_t words[3];
            if (!UsbReport::ReadModeAndState(message, words, GetClassName()))
                return;
            NotifyStereoPlayState(eUsbAudioState(words[1]));
            NotifyStereoRecordState(eUsbAudioState(words[2]));
            NotifyStereoPlaybackMode(eKXuDrivePlaybackMode(words[0]));
            break;
        }
        default:
            break;
        }
        return;
    }
    if (message[1] != DEST_KXUDRIVE_HOST)
        return;
    switch (message[2]) {
    case PARAM_KXD_HOST_STATUS:
    case PARAM_KXD_HOST_STATUS_AND_INFO:
        NotifyUSBKey(UsbReport::DriveHostKey());
        break;
    case PARAM_KXD_HOST_STEREO_PLAY_LIST:
        NotifyPlaybackCache();
        break;
    case PARAM_KXD_HOST_STEREO_REC_LIST:
        NotifyRecordingsCache();
        break;
    case PARAM_KXD_HOST_STEREO_PLAY_STATE:
        HandlePlayReport(message);
        break;
    case PARAM_KXD_HOST_STEREO_REC_STATE:
        HandleRecordReport(message);
        break;
    case PARAM_KXD_HOST_20:
    case PARAM_KXD_HOST_21:
        NotifyError(value);
        break;
    case PARAM_KXD_HOST_STEREO_PLAY_MODE:
        NotifyStereoPlaybackMode(eKXuDrivePlaybackMode(value));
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

void cStereoUSBDriverBase::HandlePlayReport(const cCMNetMessage& message)
{
    sUsbTransportTimeRecord record;
    if (!UsbReport::ReadTransport(message, record, GetClassName()))
        return;
    const UBYTE state = UsbReport::ValueByte(message);
    NotifyStereoPlayState(eUsbAudioState(state));
    if (state != 0) {
        NotifyCurrentPlayTime(record.mCurrentTime);
        NotifyTotalPlayTime(record.mTotalTime);
        NotifyCurrentPlayFilename(record.mFileName);
        NotifyUSBFull(record.mDriveFull != 0);
    } else {
        NotifyCurrentPlayTime(0);
        NotifyTotalPlayTime(0);
        NotifyCurrentPlayFilename("");
    }
}

void cStereoUSBDriverBase::HandleRecordReport(const cCMNetMessage& message)
{
    sUsbTransportTimeRecord record;
    if (!UsbReport::ReadTransport(message, record, GetClassName()))
        return;
    const UBYTE state = UsbReport::ValueByte(message);
    NotifyStereoRecordState(eUsbAudioState(state));
    NotifyCurrentRecTime(record.mCurrentTime);
    NotifyTotalRecTime(record.mTotalTime);
    NotifyCurrentRecFilename(record.mFileName);
    NotifyUSBFull(record.mDriveFull != 0);
    if (state == UAS_ACTIVE)
        NotifyErrorCount(record.mErrorCount);
}
