// Multitrack USB driver face: queued delivery of the multitrack reports to the GUI thread, and the
// multitrack open.
#include "QtMultiUSBDriver.h"

#include "DummyParent.h"

using namespace KXDriveGlobal;

namespace {
// Joins the multitrack half of the console layer to the shared QML face. The base raises its
// notifications as signals, the constructor connects them to slots, and the slots store the state
// before they tell QML. The named parent object below is defined at file scope because the
// constructor hands its address to the shared face.
cDummyParent gQtMultiUSBDriverDummyParent(QStringLiteral("QtMultiUSBDriver"));
} // namespace

cQtMultiUSBDriver::cQtMultiUSBDriver() : cQtUSBTransportDriver(&gQtMultiUSBDriverDummyParent, UsbCommand::kMultiPlay, 2)
{
    using T = cQtMultiUSBDriver;
    connect(this, &T::NotifyMultiPlayState, this, &T::MultiPlayStateChangedInternalSlot);
    connect(this, &T::NotifyMultiRecordState, this, &T::MultiRecordStateChangedInternalSlot);
    connect(this, &T::NotifyMultiPlaybackMode, this, &T::PlaybackModeChangedInternalSlot);
}

cQtMultiUSBDriver::~cQtMultiUSBDriver() = default;

void cQtMultiUSBDriver::sendMultiPlayOpenCmd(UWORD playBackFileIndex)
{
    // The flag stays 0, as the multitrack open has no second list to choose from. The two texts
    // are used only when the index is refused.
    SendPlayOpen(playBackFileIndex, 0, "MultiRecord Error", "Playback File Index out of range:");
}

void cQtMultiUSBDriver::ResetTransports()
{
    // Called directly, so both property signals go out even if the transports were already
    // stopped.
    MultiPlayStateChangedInternalSlot(UAS_STOPPED);
    MultiRecordStateChangedInternalSlot(UAS_STOPPED);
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

#include "moc_QtMultiUSBDriver.cpp"
