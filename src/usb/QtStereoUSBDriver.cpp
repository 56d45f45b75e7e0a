// Stereo USB driver face: queued delivery of the stereo reports to the GUI thread, and the stereo open.
#include "QtStereoUSBDriver.h"

#include "DummyParent.h"
#include "UsbFaceHelpers.h"

using namespace KXDriveGlobal;

namespace {
// Joins the stereo half of the console layer to the shared QML face. Reports arrive as signals and
// are stored by the slots connected in the constructor, while open requests go through the shared
// range check. Stereo differs from multitrack in having a second list, the playback list, and a
// folder index, so both the emptying of lists and the reset are extended here.
cDummyParent gQtStereoUSBDriverDummyParent(QStringLiteral("QtStereoUSBDriver"));
} // namespace

cQtStereoUSBDriver::cQtStereoUSBDriver()
    : cQtUSBTransportDriver(&gQtStereoUSBDriverDummyParent, UsbCommand::kStereoPlay, 0)
{
    using T = cQtStereoUSBDriver;
    connect(this, &T::NotifyStereoPlayState, this, &T::StereoPlayStateChangedInternalSlot);
    connect(this, &T::NotifyStereoRecordState, this, &T::StereoRecordStateChangedInternalSlot);
    connect(this, &T::NotifyStereoPlaybackMode, this, &T::PlaybackModeChangedInternalSlot);
    connect(this, &T::NotifyFolderIndex, this, &T::NotifyFolderIndexSlot);
}

cQtStereoUSBDriver::~cQtStereoUSBDriver() = default;

void cQtStereoUSBDriver::sendStereoPlayOpenCmd(bool playback, UWORD playBackFileIndex)
{
    SendPlayOpen(playBackFileIndex, playback ? 1 : 0, "StereoRecord Error", "File Index out of range:");
}

void cQtStereoUSBDriver::NotifyPlaybackCache()
{
    emit PlaybackCacheChanged();
}

void cQtStereoUSBDriver::EmptyLists()
{
    // The shared part announces the recordings list; the playback list is known only here and
    // needs its own signal. Leaving out either call would leave one list on screen after the drive
    // is gone.
    cQtUSBTransportDriver::EmptyLists();
    emit PlaybackCacheChanged();
}

void cQtStereoUSBDriver::ResetTransports()
{
    StereoPlayStateChangedInternalSlot(UAS_STOPPED);
    StereoRecordStateChangedInternalSlot(UAS_STOPPED);
    // The signal goes out only if the index was not already 0, whereas the two states above are
    // announced in any case.
    if (UsbFace::Store(mFolderIndex, u16(0)))
        emit folderIndexChanged();
}

void cQtStereoUSBDriver::StereoPlayStateChangedInternalSlot(eUsbAudioState state)
{
    mPlayState = state;
    emit stereoPlayStateChanged();
}

void cQtStereoUSBDriver::StereoRecordStateChangedInternalSlot(eUsbAudioState state)
{
    mRecordState = state;
    emit stereoRecordStateChanged();
}

void cQtStereoUSBDriver::NotifyFolderIndexSlot(u16 index)
{
    mFolderIndex = index;
}

#include "moc_QtStereoUSBDriver.cpp"
