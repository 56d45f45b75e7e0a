// Stereo USB driver base: the stereo parameters, the play list and the stereo play report.
#include "StereoUSBDriverBase.h"

#include "MessageTypes.h"
#include "RegistryDest.h"

using namespace KXDriveGlobal;

namespace {

// Connects the shared USB transport base to the stereo transport. The constructor hands the base
// two tables: the parameters that make up the stereo reports and the destination and parameter
// pairs to subscribe to. Play-list reports and play reports are then handled here, and both leave
// as Notify calls that a derived class implements.
const cUSBTransportDriverBase::sReportParams kStereoReports{
    DEST_KXDRIVE_STEREO,
    PARAM_KXD_STEREO_MODE_AND_STATE,
    PARAM_KXD_STEREO_REC_LIST,
    PARAM_KXD_HOST_STEREO_REC_LIST,
    PARAM_KXD_HOST_STEREO_PLAY_STATE,
    PARAM_KXD_HOST_STEREO_REC_STATE,
    {PARAM_KXD_HOST_20, PARAM_KXD_HOST_21},
    PARAM_KXD_HOST_STEREO_PLAY_MODE,
};

constexpr cUSBTransportDriverBase::sEntry kStereoEntries[] = {
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_REC_STATE},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_STATE},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_21},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_20},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_USB_STATISTICS},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS},
    {DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_MODE_AND_STATE},
    {DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_REC_LIST},
    {DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_PLAY_LIST},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS_AND_INFO},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_LIST},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_REC_LIST},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_MODE},
};

} // namespace

cStereoUSBDriverBase::cStereoUSBDriverBase()
{
    Subscribe(kStereoReports, kStereoEntries);
}

cStereoUSBDriverBase::~cStereoUSBDriverBase() = default;

bool cStereoUSBDriverBase::HandleOwnReport(UBYTE dest, UBYTE param)
{
    // The play list can come from the stereo destination or from the host, and each parameter
    // counts only together with its own destination.
    const bool playList = (dest == DEST_KXDRIVE_STEREO && param == PARAM_KXD_STEREO_PLAY_LIST) ||
                          (dest == DEST_KXUDRIVE_HOST && param == PARAM_KXD_HOST_STEREO_PLAY_LIST);
    if (playList)
        NotifyPlaybackCache();
    return playList;
}

void cStereoUSBDriverBase::HandlePlayReport(const cCMNetMessage& message)
{
    sUsbTransportTimeRecord record;
    // A message that cannot be read sends no notification, so the values last reported stand.
    if (!UsbReport::ReadTransport(message, record, GetClassName()))
        return;
    const UBYTE state = UsbReport::ValueByte(message);
    NotifyStereoPlayState(eUsbAudioState(state));
    // State 0 clears both times and the name instead of passing on the record's. The drive-full
    // flag goes out only for a nonzero state, so a stop leaves it as last reported.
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
