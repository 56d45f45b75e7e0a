// Shared USB transport driver face: queued delivery of the shared reports to the GUI thread, the
// values QML reads, and the shared commands.
#include "QtUSBTransportDriver.h"

#include "ConsoleLog.h"
#include "UsbFaceHelpers.h"

using namespace KXDriveGlobal;
using namespace UsbCommand;

// Holds what the stereo and multitrack faces have in common, told apart by the two constructor
// arguments: the transport that playback commands address and the first load entry in the
// statistics. Reports come in as signals on the system-call thread, and the connections made here
// queue them to slots that store a value and raise a property signal only if it changed. Commands
// are checked, built and queued for sending. The derived faces add their own transport states
// through ResetTransports and their own lists through EmptyLists.
cQtUSBTransportDriver::cQtUSBTransportDriver(QObject* parent, eTransport playTransport, int playLoadEntry)
    : QObject(parent), mPlayTransport(playTransport), mPlayLoadEntry(playLoadEntry)
{
    using T = cQtUSBTransportDriver;
    connect(this, &T::NotifyCurrentPlayTime, this, &T::CurrentPlayTimeInternalSlot);
    connect(this, &T::NotifyTotalPlayTime, this, &T::TotalPlayTimeInternalSlot);
    // The names travel through a separate QString signal because the base passes a plain character
    // pointer, which might no longer be valid when a queued call is delivered.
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

cQtUSBTransportDriver::~cQtUSBTransportDriver() = default;

void cQtUSBTransportDriver::setPlaybackMode(u32 mode)
{
    if (UsbFace::Store(mPlaybackMode, mode))
        emit playbackModeChanged();
}

void cQtUSBTransportDriver::SendTransport(eTransport transport, eOperation operation)
{
    Queue(Transport(transport, operation));
}

void cQtUSBTransportDriver::SendPlayOpen(UWORD index, UBYTE flag, const char* errorTitle, const char* errorText)
{
    // The limit itself is refused, so the highest index that is sent is kMaxFileIndex - 1. A
    // refused index goes to the log and to errorReport, and nothing is queued.
    if (index >= kMaxFileIndex) {
        // The number follows the text directly, which is why the callers' texts end in a colon.
        const QString text = QString::fromLatin1(errorText) + QString::number(index);
        LOG_ERROR("%s: %s", errorTitle, qPrintable(text));
        emit errorReport(QString::fromLatin1(errorTitle), text);
        return;
    }
    Queue(Open(mPlayTransport, index, flag));
}

void cQtUSBTransportDriver::setPlaybackPosition(u32 PlaybackPosition)
{
    // The new position is not stored here; the play time moves when the console reports it.
    Queue(Position(mPlayTransport, PlaybackPosition));
}

void cQtUSBTransportDriver::sendPlaybackMode(UBYTE playbackMode)
{
    // QML sees the chosen mode at once, before the console has answered. A later mode report goes
    // through the same setter and replaces it if the console settled on something else.
    setPlaybackMode(playbackMode);
    Queue(Mode(mPlayTransport, playbackMode));
}

void cQtUSBTransportDriver::NotifyRecordingsCache()
{
    emit RecordingsCacheChanged();
}

void cQtUSBTransportDriver::NotifyCurrentPlayFilename(const char* name)
{
    // The conversion copies the text while the caller's pointer is still valid.
    emit CurrentPlayFilenameChanged(QString::fromUtf8(name));
}

void cQtUSBTransportDriver::NotifyCurrentRecFilename(const char* name)
{
    emit CurrentRecFilenameChanged(QString::fromUtf8(name));
}

void cQtUSBTransportDriver::EmptyLists()
{
    // This base version covers the recordings list alone; a face with more lists overrides it and
    // calls it first.
    emit RecordingsCacheChanged();
}

void cQtUSBTransportDriver::ResetSlot()
{
    // Uses the setter and not sendPlaybackMode, so a reset queues no command to the console.
    setPlaybackMode(KXDUA_MODE_INVALID);
    ResetTransports();
    CurrentPlayTimeInternalSlot(0);
    TotalPlayTimeInternalSlot(0);
    CurrentPlayFilenameInternalSlot(QString());
    CurrentRecTimeInternalSlot(0);
    TotalRecTimeInternalSlot(0);
    CurrentRecFilenameInternalSlot(QString());
    // Both loads are worked out again from empty statistics and so follow the same path as a real
    // report.
    USBStatisticsChangedInternalSlot(sUsbAudioStatistics{});
    KXDriveUSBFullChangedInternalSlot(false);
    NotifyErrorSlot(0);
    NotifyErrorCountSlot(0);
    // Last: without a drive the lists empty themselves.
    KXDriveUSBKeyChangedInternalSlot(false);
}

void cQtUSBTransportDriver::PlaybackModeChangedInternalSlot(eKXuDrivePlaybackMode mode)
{
    setPlaybackMode(u32(mode));
}

void cQtUSBTransportDriver::CurrentPlayTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mCurrentPlayTime, time))
        emit currentPlayTimeChanged();
}

void cQtUSBTransportDriver::TotalPlayTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mTotalPlayTime, time))
        emit totalPlayTimeChanged();
}

void cQtUSBTransportDriver::CurrentPlayFilenameInternalSlot(QString name)
{
    if (UsbFace::Store(mCurrentPlayFilename, name))
        emit currentPlayFilenameChanged();
}

void cQtUSBTransportDriver::CurrentRecTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mCurrentRecTime, time))
        emit currentRecTimeChanged();
}

void cQtUSBTransportDriver::TotalRecTimeInternalSlot(u32 time)
{
    if (UsbFace::Store(mTotalRecTime, time))
        emit totalRecTimeChanged();
}

void cQtUSBTransportDriver::CurrentRecFilenameInternalSlot(QString name)
{
    if (UsbFace::Store(mCurrentRecFilename, name))
        emit currentRecFilenameChanged();
}

void cQtUSBTransportDriver::KXDriveUSBKeyChangedInternalSlot(bool present)
{
    // The signal depends on a change but the emptying does not: two absent reports in a row raise
    // kxDriveUSBKeyChanged at most once and empty the lists twice.
    if (UsbFace::Store(mKXDriveUSBKey, present))
        emit kxDriveUSBKeyChanged();
    // Without a drive the lists must show nothing, even when the flag was already false.
    if (!present)
        EmptyLists();
}

void cQtUSBTransportDriver::USBStatisticsChangedInternalSlot(sUsbAudioStatistics statistics)
{
    mStatistics = statistics;
    // The playback load sits at mPlayLoadEntry and the record load right after it. Stereo passes 0
    // and reads entries 0 and 1; multitrack passes 2 and reads entries 2 and 3. Each load has its
    // own signal, so a change in one does not refresh the other.
    if (UsbFace::StoreLoad(mUsbPlaybackLoad, UsbReport::Load(statistics, mPlayLoadEntry)))
        emit usbPlaybackLoadChanged();
    if (UsbFace::StoreLoad(mUsbRecordLoad, UsbReport::Load(statistics, mPlayLoadEntry + 1)))
        emit usbRecordLoadChanged();
}

void cQtUSBTransportDriver::KXDriveUSBFullChangedInternalSlot(bool full)
{
    if (UsbFace::Store(mKXDriveUSBFull, full))
        emit kxDriveUSBFullChanged();
}

void cQtUSBTransportDriver::NotifyErrorSlot(const UWORD code)
{
    // The text is stored and compared, not the code, so two codes with the same text raise no
    // second signal.
    if (UsbFace::Store(mErrorString, UsbFace::ErrorText(code)))
        emit errorStringChanged();
}

void cQtUSBTransportDriver::NotifyErrorCountSlot(int count)
{
    // The count is kept apart from the error text, so a repeated error can still show as a higher
    // count while the text stays the same.
    if (UsbFace::Store(mErrorCount, count))
        emit errorCountChanged();
}

#include "moc_QtUSBTransportDriver.cpp"
