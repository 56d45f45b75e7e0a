// Multitrack USB driver face: queued delivery of the reports to the GUI thread, and the commands.
#include "QtMultiUSBDriver.h"

#include "ConsoleLog.h"
#include "DummyParent.h"
#include "UsbFaceHelpers.h"

using namespace KXDriveGlobal;
using namespace UsbCommand;

namespace {
cDummyParent gQtMultiUSBDriverDummyParent(QStringLiteral("QtMultiUSBDriver"));
} // namespace

cQtMultiUSBDriver::cQtMultiUSBDriver() : QObject(&gQtMultiUSBDriverDummyParent)
{
    using T = cQtMultiUSBDriver;
    connect(this, &T::NotifyMultiPlayState, this, &T::MultiPlayStateChangedInternalSlot);
    connect(this, &T::NotifyMultiRecordState, this, &T::MultiRecordStateChangedInternalSlot);
    connect(this, &T::NotifyMultiPlaybackMode, this, &T::PlaybackModeChangedInternalSlot);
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
}

cQtMultiUSBDriver::~cQtMultiUSBDriver() = default;

void cQtMultiUSBDriver::setPlaybackMode(u32 mode)
{
    if (UsbFace::Store(mPlaybackMode, mode))
        emit playbackModeChanged();
}

void cQtMultiUSBDriver::multiRecordCmdRecord()
{
    Queue(Transport(kMultiRecord, kRecord));
}

void cQtMultiUSBDriver::multiRecordCmdStop()
{
    Queue(Transport(kMultiRecord, kStop));
}

void cQtMultiUSBDriver::multiRecordCmdPlayPause()
{
    Queue(Transport(kMultiRecord, kPlayPause));
}

void cQtMultiUSBDriver::multiPlayCmdPlayPause()
{
    Queue(Transport(kMultiPlay, kPlayPause));
}

void cQtMultiUSBDriver::multiPlayCmdStop()
{
    Queue(Transport(kMultiPlay, kStop));
}

void cQtMultiUSBDriver::multiPlayCmdPrev()
{
    Queue(Transport(kMultiPlay, kPrevious));
}

void cQtMultiUSBDriver::multiPlayCmdNext()
{
    Queue(Transport(kMultiPlay, kNext));
}

void cQtMultiUSBDriver::sendMultiPlayOpenCmd(UWORD playBackFileIndex)
{
    if (playBackFileIndex >= kMaxFileIndex) {
        const QString text = QStringLiteral("Playback File Index out of range:%1").arg(playBackFileIndex);
        LOG_ERROR("MultiRecord Error: %s", qPrintable(text));
        emit errorReport(QStringLiteral("MultiRecord Error"), text);
        return;
    }
    Queue(Open(kMultiPlay, playBackFileIndex, 0));
}

void cQtMultiUSBDriver::setPlaybackPosition(u32 PlaybackPosition)
{
    Queue(Position(kMultiPlay, PlaybackPosition));
}

void cQtMultiUSBDriver::sendPlaybackMode(UBYTE playbackMode)
{
    setPlaybackMode(playbackMode);
    Queue(Mode(kMultiPlay, playbackMode));
}

void cQtMultiUSBDriver::NotifyRecordingsCache()
{
    emit RecordingsCacheChanged();
}

void cQtMultiUSBDriver::NotifyCurrentPlayFilename(const char* name)
{
    emit CurrentPlayFilenameChanged(QString::fromUtf8(name));
}

void cQtMultiUSBDriver::NotifyCurrentRecFilename(const char* name)
{
    emit CurrentRecFilenameChanged(QString::fromUtf8(name));
}

void cQtMultiUSBDriver::MultiPlayStateChangedInternalSlot(eUsbAudioState state)
{
    mPlayState = state;
    emit multiPlayStateChanged();
}

void cQtMultiUSBDriver::MultiRecordStateChangedInternalSlot(eUsbAudioState state)
{
    mRecordState = state;
    emit multiRecordStateChanged();
}

void cQtMultiUSBDriver::PlaybackModeChangedInternalSlot(eKXuDrivePlaybackMode mode)
{
    setPlaybackMode(u32(mode));
}

void cQtMultiUSBDriver::CurrentPlayTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mCurrentPlayTime, time))
        emit currentPlayTimeChanged();
}

void cQtMultiUSBDriver::TotalPlayTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mTotalPlayTime, time))
        emit totalPlayTimeChanged();
}

void cQtMultiUSBDriver::CurrentPlayFilenameInternalSlot(QString name)
{
    if (UsbFace::Store(mCurrentPlayFilename, name))
        emit currentPlayFilenameChanged();
}

void cQtMultiUSBDriver::CurrentRecTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mCurrentRecTime, time))
        emit currentRecTimeChanged();
}

void cQtMultiUSBDriver::TotalRecTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mTotalRecTime, time))
        emit totalRecTimeChanged();
}

void cQtMultiUSBDriver::CurrentRecFilenameInternalSlot(QString name)
{
    if (UsbFace::Store(mCurrentRecFilename, name))
        emit currentRecFilenameChanged();
}

void cQtMultiUSBDriver::KXDriveUSBKeyChangedInternalSlot(bool present)
{
    if (UsbFace::Store(mKXDriveUSBKey, present))
        emit kxDriveUSBKeyChanged();
    // Without a drive the lists must show nothing, even when the flag was already false.
    if (!present)
        emit RecordingsCacheChanged();
}

void cQtMultiUSBDriver::USBStatisticsChangedInternalSlot(sUsbAudioStatistics statistics)
{
    mStatistics = statistics;
    if (UsbFace::StoreLoad(mUsbPlaybackLoad, UsbReport::Load(statistics, 2)))
        emit usbPlaybackLoadChanged();
    if (UsbFace::StoreLoad(mUsbRecordLoad, UsbReport::Load(statistics, 3)))
        emit usbRecordLoadChanged();
}

void cQtMultiUSBDriver::KXDriveUSBFullChangedInternalSlot(bool full)
{
    if (UsbFace::Store(mKXDriveUSBFull, full))
        emit kxDriveUSBFullChanged();
}

void cQtMultiUSBDriver::NotifyErrorSlot(const UWORD code)
{
    if (UsbFace::Store(mErrorString, UsbFace::ErrorText(code)))
        emit errorStringChanged();
}

void cQtMultiUSBDriver::NotifyErrorCountSlot(int count)
{
    if (UsbFace::Store(mErrorCount, count))
        emit errorCountChanged();
}
