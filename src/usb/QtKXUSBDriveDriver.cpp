// USB drive state driver: the four transport states, the stereo times and names, and the commands.
#include "QtKXUSBDriveDriver.h"

#include "MessageTypes.h"
#include "RegistryDest.h"
#include "SystemDataLock.h"
#include "UsbFaceHelpers.h"

#include <algorithm>
#include <iterator>

using namespace KXDriveGlobal;
using namespace UsbCommand;

namespace {

// The parser's last state of each transport.
enum eSlot { kStereoPlaySlot, kStereoRecordSlot, kMultiPlaySlot, kMultiRecordSlot };

} // namespace

// The command message is built once as a complete stereo play stop, which gives it its fixed
// bytes. SendCommand overwrites the transport and the command before each push, so these initial
// values are only placeholders.
cQtKXUSBDriveDriver::cQtKXUSBDriveDriver(QObject* parent)
    : QObject(parent), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mCommand(ShortTransport(kStereoPlay, kStop))
{
    // These four parameters match the four cases in EntrypointMessage. A further state needs an
    // entry here, a case there and a slot in mLastState.
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_REC_STATE, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_STATE, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_REC_STATE, 0);
    AddEntrypoint(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_PLAY_STATE, 0);

    using T = cQtKXUSBDriveDriver;
    // The signals are raised on the system-call thread and the slots belong to this object, so
    // Qt's automatic connection queues the call to the object's own thread. That is why the
    // property fields need no lock. The names are easily confused: StereoPlayStateChanged carries
    // the report, stereoPlayStateChanged tells QML that the property has been stored.
    connect(this, &T::StereoPlayStateChanged, this, &T::StereoPlayStateChangedInternalSlot);
    connect(this, &T::StereoRecordStateChanged, this, &T::StereoRecordStateChangedInternalSlot);
    connect(this, &T::MultiPlayStateChanged, this, &T::MultiPlayStateChangedInternalSlot);
    connect(this, &T::MultiRecordStateChanged, this, &T::MultiRecordStateChangedInternalSlot);
    connect(this, &T::NotifyCurrentPlayTime, this, &T::NotifyCurrentPlayTimeSlot);
    connect(this, &T::NotifyTotalPlayTime, this, &T::NotifyTotalPlayTimeSlot);
    connect(this, &T::NotifyCurrentRecTime, this, &T::NotifyCurrentRecTimeSlot);
    connect(this, &T::NotifyTotalRecTime, this, &T::NotifyTotalRecTimeSlot);
    connect(this, &T::NotifyCurrentPlayFilename, this, &T::NotifyCurrentPlayFilenameSlot);
    connect(this, &T::NotifyCurrentRecFilename, this, &T::NotifyCurrentRecFilenameSlot);
}

cQtKXUSBDriveDriver::~cQtKXUSBDriveDriver() = default;

void cQtKXUSBDriveDriver::ActionTick()
{
    // Everything queued since the last tick goes out together here, not from the call that queued
    // it.
    mQueue.SendAll();
}

void cQtKXUSBDriveDriver::SendCommand(eTransport transport, eKXuDriveUsbAudioCommand command)
{
    // Byte 2 selects the transport and byte 3 the command; the rest of the message stays as the
    // constructor built it. sendMultiPlayCmd, for example, puts kMultiPlay in byte 2. Both bytes
    // have to be written before the push, and the tick is requested after it so that there is
    // something to send.
    mCommand.Put(2, transport);
    mCommand.Put(3, static_cast<UBYTE>(command));
    mQueue.Push(mCommand, this);
    RequestDeferredTick();
}

void cQtKXUSBDriveDriver::sendStereoRecordCmd(eKXuDriveUsbAudioCommand command)
{
    SendCommand(kStereoRecord, command);
}

void cQtKXUSBDriveDriver::sendStereoPlayCmd(eKXuDriveUsbAudioCommand command)
{
    SendCommand(kStereoPlay, command);
}

void cQtKXUSBDriveDriver::sendMultiRecordCmd(eKXuDriveUsbAudioCommand command)
{
    SendCommand(kMultiRecord, command);
}

void cQtKXUSBDriveDriver::sendMultiPlayCmd(eKXuDriveUsbAudioCommand command)
{
    SendCommand(kMultiPlay, command);
}

void cQtKXUSBDriveDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The length is tested before bytes 1 and 2 are read: the destination and the parameter need
    // at least three bytes. The order of these conditions therefore matters.
    if (message.mType != MV_MT_PARAM || message.GetLength() < 3 || message.At(1) != DEST_KXUDRIVE_HOST)
        return;
    const UBYTE state = UsbReport::ValueByte(message);
    switch (message.At(2)) {
    case PARAM_KXD_HOST_STEREO_PLAY_STATE:
        HandleStereoReport(message, true);
        break;
    case PARAM_KXD_HOST_STEREO_REC_STATE:
        HandleStereoReport(message, false);
        break;
    case PARAM_KXD_HOST_MULTI_PLAY_STATE:
        // The multitrack cases use only the state byte; the times and the project name in the
        // report are left unread. A repeated state stops here and raises no signal.
        if (UsbFace::Store(mLastState[kMultiPlaySlot], state))
            emit MultiPlayStateChanged(eUsbAudioState(state));
        break;
    case PARAM_KXD_HOST_MULTI_REC_STATE:
        if (UsbFace::Store(mLastState[kMultiRecordSlot], state))
            emit MultiRecordStateChanged(eUsbAudioState(state));
        break;
    default:
        break;
    }
}

void cQtKXUSBDriveDriver::HandleStereoReport(const cCMNetMessage& message, bool play)
{
    const UBYTE state = UsbReport::ValueByte(message);
    sUsbTransportTimeRecord record;
    // State 0 skips the record altogether, so the freshly constructed one supplies the times and
    // the name. With another state, an unreadable record drops the whole report before mLastState
    // is touched, so the next readable report of that state still counts as a change.
    if (state != 0 && !UsbReport::ReadTransport(message, record, GetClassName()))
        return;
    const QString name = QString::fromUtf8(record.mFileName);
    if (play) {
        // Times and name go out with each accepted report, and the receiving slots drop the
        // repeats. The state comes last: queued calls to one object keep their order, so the times
        // and the name are already stored when the state change arrives.
        emit NotifyCurrentPlayTime(record.mCurrentTime);
        emit NotifyTotalPlayTime(record.mTotalTime);
        emit NotifyCurrentPlayFilename(name);
        if (UsbFace::Store(mLastState[kStereoPlaySlot], state))
            emit StereoPlayStateChanged(eUsbAudioState(state));
    } else {
        emit NotifyCurrentRecTime(record.mCurrentTime);
        emit NotifyTotalRecTime(record.mTotalTime);
        emit NotifyCurrentRecFilename(name);
        if (UsbFace::Store(mLastState[kStereoRecordSlot], state))
            emit StereoRecordStateChanged(eUsbAudioState(state));
    }
}

void cQtKXUSBDriveDriver::ResetSlot()
{
    {
        // The parser reports a state only when it changes: the next console's first report must count.
        sSystemDataLock lock;
        // The lock covers only this array, which EntrypointMessage also writes on the system-call
        // thread. It is released before the slots below run, so QML handlers woken by their
        // signals do not run under it.
        std::fill(std::begin(mLastState), std::end(mLastState), UBYTE(UAS_STOPPED));
    }
    // The slots are called directly rather than through the signals, so the properties are already
    // reset when this method returns.
    StereoPlayStateChangedInternalSlot(UAS_STOPPED);
    StereoRecordStateChangedInternalSlot(UAS_STOPPED);
    MultiPlayStateChangedInternalSlot(UAS_STOPPED);
    MultiRecordStateChangedInternalSlot(UAS_STOPPED);
    NotifyCurrentPlayTimeSlot(0);
    NotifyTotalPlayTimeSlot(0);
    NotifyCurrentRecTimeSlot(0);
    NotifyTotalRecTimeSlot(0);
    NotifyCurrentPlayFilenameSlot(QString());
    NotifyCurrentRecFilenameSlot(QString());
}

void cQtKXUSBDriveDriver::StereoPlayStateChangedInternalSlot(eUsbAudioState state)
{
    // There is no comparison here because mLastState has already filtered the repeats. ResetSlot
    // comes past that filter, so a reset announces all four states even if they were stopped
    // before.
    mStereoPlayState = state;
    emit stereoPlayStateChanged();
}

void cQtKXUSBDriveDriver::StereoRecordStateChangedInternalSlot(eUsbAudioState state)
{
    mStereoRecordState = state;
    emit stereoRecordStateChanged();
}

void cQtKXUSBDriveDriver::MultiPlayStateChangedInternalSlot(eUsbAudioState state)
{
    mMultiPlayState = state;
    emit multiPlayStateChanged();
}

void cQtKXUSBDriveDriver::MultiRecordStateChangedInternalSlot(eUsbAudioState state)
{
    mMultiRecordState = state;
    emit multiRecordStateChanged();
}

void cQtKXUSBDriveDriver::NotifyCurrentPlayTimeSlot(u32 time)
{
    // The comparison belongs here because the parser forwards the times unfiltered. Ten reports
    // with the same time wake the QML bindings once at most.
    if (UsbFace::Store(mCurrentPlayTime, time))
        emit currentPlayTimeChanged();
}

void cQtKXUSBDriveDriver::NotifyTotalPlayTimeSlot(u32 time)
{
    if (UsbFace::Store(mTotalPlayTime, time))
        emit totalPlayTimeChanged();
}

void cQtKXUSBDriveDriver::NotifyCurrentRecTimeSlot(u32 time)
{
    if (UsbFace::Store(mCurrentRecTime, time))
        emit currentRecTimeChanged();
}

void cQtKXUSBDriveDriver::NotifyTotalRecTimeSlot(u32 time)
{
    if (UsbFace::Store(mTotalRecTime, time))
        emit totalRecTimeChanged();
}

void cQtKXUSBDriveDriver::NotifyCurrentPlayFilenameSlot(QString name)
{
    // A name is compared like a time, so reports during one file do not refresh the name display
    // again and again.
    if (UsbFace::Store(mCurrentPlayFilename, name))
        emit currentPlayFilenameChanged();
}

void cQtKXUSBDriveDriver::NotifyCurrentRecFilenameSlot(QString name)
{
    if (UsbFace::Store(mCurrentRecFilename, name))
        emit currentRecFilenameChanged();
}

#include "moc_QtKXUSBDriveDriver.cpp"
