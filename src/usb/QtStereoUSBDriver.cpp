// Stereo USB driver face: queued delivery of the reports to the GUI thread, and the commands.
#include "QtStereoUSBDriver.h"

#include "ConsoleLog.h"
#include "DummyParent.h"
#include "UsbFaceHelpers.h"

using namespace KXDriveGlobal;
using namespace UsbCommand;

namespace {
cDummyParent gQtStereoUSBDriverDummyParent(QStringLiteral("QtStereoUSBDriver"));
} // namespace

cQtStereoUSBDriver::cQtStereoUSBDriver() : QObject(&gQtStereoUSBDriverDummyParent)
{
    using T = cQtStereoUSBDriver;
    connect(this, &T::NotifyStereoPlayState, this, &T::StereoPlayStateChangedInternalSlot);
    connect(this, &T::NotifyStereoRecordState, this, &T::StereoRecordStateChangedInternalSlot);
    connect(this, &T::NotifyStereoPlaybackMode, this, &T::PlaybackModeChangedInternalSlot);
    connect(this, &T::NotifyCurrentPlayTime, this, &T::CurrentPlayTimeInternalSlot);
    connect(this, &T::NotifyTotalPlayTime, this, &T::TotalPlayTimeInternalSlot);
    connect(this, &T::CurrentPlayFilenameChanged, this, &T::CurrentPlayFilenameInternalSlot);
    connect(this, &T::NotifyCurrentRecTime, this, &T::CurrentRecTimeInternalSlot);
    connect(this, &T::NotifyTotalRecTime, this, &T::TotalRecTimeInternalSlot);
    connect(this, &T::CurrentRecFilenameChanged, this, &T::CurrentRecFilenameInternalSlot);
    connect(this, &T::NotifyUSBKey, this, &T::KXDriveUSBKeyChangedInternalSlot);
    connect(this, &T::NotifyUSBStatistics, this, &T::USBStatisticsChangedInternalSlot);
    connect(this, &T::NotifyUSBFull, this, &T::KXDriveUSBFullChangedInternalSlot);
    connect(this, &T::NotifyError, this, &T::NotifyErrorSlot);
    connect(this, &T::NotifyErrorCount, this, &T::NotifyErrorCountSlot);
    connect(this, &T::NotifyFolderIndex, this, &T::NotifyFolderIndexSlot);
}

cQtStereoUSBDriver::~cQtStereoUSBDriver() = default;

void cQtStereoUSBDriver::setPlaybackMode(u32 mode)
{
    if (UsbFace::Store(mPlaybackMode, mode))
        emit playbackModeChanged();
}

void cQtStereoUSBDriver::stereoRecordCmdRecord()
{
    Queue(Transport(kStereoRecord, kRecord));
}

void cQtStereoUSBDriver::stereoRecordCmdStop()
{
    Queue(Transport(kStereoRecord, kStop));
}

void cQtStereoUSBDriver::stereoRecordCmdPlay()
{
    Queue(Transport(kStereoRecord, kPlayPause));
}

void cQtStereoUSBDriver::stereoPlayCmdPlayPause()
{
    Queue(Transport(kStereoPlay, kPlayPause));
}

void cQtStereoUSBDriver::stereoPlayCmdStop()
{
    Queue(Transport(kStereoPlay, kStop));
}

void cQtStereoUSBDriver::stereoPlayCmdPrev()
{
    Queue(Transport(kStereoPlay, kPrevious));
}

void cQtStereoUSBDriver::stereoPlayCmdNext()
{
    Queue(Transport(kStereoPlay, kNext));
}

void cQtStereoUSBDriver::sendStereoPlayOpenCmd(bool playback, UWORD playBackFileIndex)
{
    if (playBackFileIndex >= kMaxFileIndex) {
        const QString text = QStringLiteral("File Index out of range:%1").arg(playBackFileIndex);
        LOG_ERROR("StereoRecord Error: %s", qPrintable(text));
        emit errorReport(QStringLiteral("StereoRecord Error"), text);
        return;
    }
    Queue(Open(kStereoPlay, playBackFileIndex, playback ? 1 : 0));
}

void cQtStereoUSBDriver::setPlaybackPosition(u32 PlaybackPosition)
{
    Queue(Position(kStereoPlay, PlaybackPosition));
}

void cQtStereoUSBDriver::sendPlaybackMode(UBYTE playbackMode)
{
    setPlaybackMode(playbackMode);
    Queue(Mode(kStereoPlay, playbackMode));
}

void cQtStereoUSBDriver::NotifyRecordingsCache()
{
    emit RecordingsCacheChanged();
}

void cQtStereoUSBDriver::NotifyPlaybackCache()
{
    emit PlaybackCacheChanged();
}

void cQtStereoUSBDriver::NotifyCurrentPlayFilename(const char* name)
{
    emit CurrentPlayFilenameChanged(QString::fromUtf8(name));
}

void cQtStereoUSBDriver::NotifyCurrentRecFilename(const char* name)
{
    emit CurrentRecFilenameChanged(QString::fromUtf8(name));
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

void cQtStereoUSBDriver::PlaybackModeChangedInternalSlot(eKXuDrivePlaybackMode mode)
{
    setPlaybackMode(u32(mode));
}

void cQtStereoUSBDriver::CurrentPlayTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mCurrentPlayTime, time))
        emit currentPlayTimeChanged();
}

void cQtStereoUSBDriver::TotalPlayTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mTotalPlayTime, time))
        emit totalPlayTimeChanged();
}

void cQtStereoUSBDriver::CurrentPlayFilenameInternalSlot(QString name)
{
    if (UsbFace::Store(mCurrentPlayFilename, name))
        emit currentPlayFilenameChanged();
}

void cQtStereoUSBDriver::CurrentRecTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mCurrentRecTime, time))
        emit currentRecTimeChanged();
}

void cQtStereoUSBDriver::TotalRecTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mTotalRecTime, time))
        emit totalRecTimeChanged();
}

void cQtStereoUSBDriver::CurrentRecFilenameInternalSlot(QString name)
{
    if (UsbFace::Store(mCurrentRecFilename, name))
        emit currentRecFilenameChanged();
}

void cQtStereoUSBDriver::KXDriveUSBKeyChangedInternalSlot(bool present)
{
    if (UsbFace::Store(mKXDriveUSBKey, present))
        emit kxDriveUSBKeyChanged();
    // Without a drive the lists must show nothing, even when the flag was already false.
    if (!present) {
        emit RecordingsCacheChanged();
        emit PlaybackCacheChanged();
    }
}

void cQtStereoUSBDriver::USBStatisticsChangedInternalSlot(sUsbAudioStatistics statistics)
{
    mStatistics = statistics;
    if (UsbFace::StoreLoad(mUsbPlaybackLoad, UsbReport::Load(statistics, 0)))
        emit usbPlaybackLoadChanged();
    if (UsbFace::StoreLoad(mUsbRecordLoad, UsbReport::Load(statistics, 1)))
        emit usbRecordLoadChanged();
}

void cQtStereoUSBDriver::KXDriveUSBFullChangedInternalSlot(bool full)
{
    if (UsbFace::Store(mKXDriveUSBFull, full))
        emit kxDriveUSBFullChanged();
}

void cQtStereoUSBDriver::NotifyErrorSlot(const UWORD code)
{
    if (UsbFace::Store(mErrorString, UsbFace::ErrorText(code)))
        emit errorStringChanged();
}

void cQtStereoUSBDriver::NotifyErrorCountSlot(int count)
{
    if (UsbFace::Store(mErrorCount, count))
        emit errorCountChanged();
}

void cQtStereoUSBDriver::NotifyFolderIndexSlot(u16 index)
{
    mFolderIndex = index;
}
