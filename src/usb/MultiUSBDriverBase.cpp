// Multitrack USB driver base: the multitrack parameters and the multitrack play report.
#include "MultiUSBDriverBase.h"

#include "MessageTypes.h"
#include "RegistryDest.h"

#include <string>

using namespace KXDriveGlobal;

namespace {

// One error parameter: both entries name it.
const cUSBTransportDriverBase::sReportParams kMultiReports{
    DEST_KXDRIVE_MULTITRACK,
    PARAM_KXD_MULTI_MODE_AND_STATE,
    PARAM_KXD_MULTI_REC_LIST,
    PARAM_KXD_HOST_MULTI_PLAY_LIST,
    PARAM_KXD_HOST_MULTI_PLAY_STATE,
    PARAM_KXD_HOST_MULTI_REC_STATE,
    {PARAM_KXD_HOST_MULTI_ERROR, PARAM_KXD_HOST_MULTI_ERROR},
    PARAM_KXD_HOST_MULTI_PLAY_MODE,
};

// Seven of these ten pairs carry the parameters named in kMultiReports; the statistics and the two
// status parameters appear only here. A parameter changed in one table has to be changed in the
// other too, or the report named there is not the one subscribed to.
constexpr cUSBTransportDriverBase::sEntry kMultiEntries[] = {
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_REC_STATE},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_PLAY_STATE},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_PLAY_LIST},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_USB_STATISTICS},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_ERROR},
    {DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_REC_LIST},
    {DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_MODE_AND_STATE},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_PLAY_MODE},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS},
    {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STATUS_AND_INFO},
};

} // namespace

cMultiUSBDriverBase::cMultiUSBDriverBase()
{
    Subscribe(kMultiReports, kMultiEntries);
}

cMultiUSBDriverBase::~cMultiUSBDriverBase() = default;

// A report that ReadTransport refuses changes nothing: no notification goes out and listeners keep
// the previous state, times and name. For a good report the state goes out first and the name
// last. An armed report with file number 12 ends as state UAS_INVALID and name "File 12".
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
    // File number 0 means the project is known by the name in the record. The string built for a
    // number lives only until the call returns, so a receiver has to copy it, as the Qt face does
    // by converting it to a QString.
    if (record.mFileNumber != 0)
        NotifyCurrentPlayFilename(("File " + std::to_string(record.mFileNumber)).c_str());
    else
        NotifyCurrentPlayFilename(record.mFileName);
}
