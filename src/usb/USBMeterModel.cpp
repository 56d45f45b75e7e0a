// USB meter model: builds the meters and name lists once, re-binds the stereo meters on a mixer
// configuration change, and copies the routed names from the drive host.
#include "USBMeterModel.h"

#include "CMNet2SystemBase.h"
#include "KXDriveHost.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "MeteringDriver.h"
#include "QtNotifyDriver.h"
#include "RegistryDest.h"
#include "SystemDataLock.h"
#include "UsbCommands.h"

using namespace AppDomain::Metering;

namespace {

// Creates the USB meters and name lists once and keeps the same objects for its whole life, so the
// pointers given to QML as constants stay valid. A mixer configuration change re-binds the four
// stereo meters in place. Routing names take another path: a notify driver signals, a queued slot
// copies the names from the drive host under the data lock, and the texts are written into the
// existing rows after the lock is released.
cMeteringDriver* MakeMeter(int channel, eMeterPoints point)
{
    return new cMeteringDriver(METER_SOURCE_USB, channel, point, METERING_SIDE_LEFT);
}

cMenuModel* MakeNames(const QString& name, int count, int value, QObject* parent)
{
    auto* model = new cMenuModel(name, parent);
    QList<iQtMenuItemInterface*> items;
    // The rows start with blank text and their number is fixed here; later updates only set texts
    // by index.
    for (int i = 0; i < count; ++i)
        items.append(new cMenuItem(QString(), value, model->items()));
    model->AppendItems(items);
    return model;
}

} // namespace

cUSBMeterModel::cUSBMeterModel(QObject* mixerConfigSource, QObject* parent)
    : QObject(parent),
      mPlaybackMeterNames(MakeNames(QStringLiteral("PlaybackMeterNames"), kMultiTrackChannels, 0, this)),
      mRecordMeterNames(MakeNames(QStringLiteral("RecordMeterNames"), kMultiTrackChannels, 1, this)),
      mRecordMeters(new QQmlObjectListModel<cMeteringDriver>(this)),
      mPlayMeters(new QQmlObjectListModel<cMeteringDriver>(this))
{
    QList<cMeteringDriver*> record;
    QList<cMeteringDriver*> play;
    for (int channel = 0; channel < kMultiTrackChannels; ++channel) {
        record.append(MakeMeter(channel, METER_POINT_USB_RECORD));
        play.append(MakeMeter(channel, METER_POINT_USB_PLAY));
    }
    mRecordMeters->append(record);
    mPlayMeters->append(play);
    // The stereo meters are separate objects on channels 0 and 1, beside the multitrack meters of
    // the same channels, so re-binding them leaves the multitrack lists alone. Left and right are
    // told apart by channel, as every meter uses the left side.
    mStereoPly[0] = MakeMeter(0, METER_POINT_USB_PLAY);
    mStereoPly[1] = MakeMeter(1, METER_POINT_USB_PLAY);
    mStereoRec[0] = MakeMeter(0, METER_POINT_USB_RECORD);
    mStereoRec[1] = MakeMeter(1, METER_POINT_USB_RECORD);
    const int names = int(KXDriveFormat::kNumRoutingNames);
    mInputRoutedNames = MakeNames(QStringLiteral("InputRoutedNames"), names, 0, this);
    mOutputRoutedNames = MakeNames(QStringLiteral("OutputRoutedNames"), names, 0, this);
    mOutputNamesDriver = new cQtNotifyDriver(PARAM_KXD_HOST_OUTPUT_ROUTE_LABELS, DEST_KXUDRIVE_HOST, 0, true);
    mInputNamesDriver = new cQtNotifyDriver(PARAM_KXD_HOST_INPUT_ROUTE_LABELS, DEST_KXUDRIVE_HOST, 0, true);

    // Must come after the four stereo meters exist, since it uses them all. The caller already
    // holds the data lock and the slot takes it again, so the lock has to nest.
    MixerConfigChangedSlot();
    // The source is known only as a QObject, so the connection goes by signature text, and a
    // renamed signal would show up only at run time.
    if (mixerConfigSource)
        connect(mixerConfigSource, SIGNAL(mixerConfigChanged()), this, SLOT(MixerConfigChangedSlot()));
    // The notify drivers emit on the system-call thread; the names are read on the GUI thread.
    connect(mInputNamesDriver, &cQtNotifyDriver::notify, this, &cUSBMeterModel::UpdateInputRoutingNamesSlot,
            Qt::QueuedConnection);
    connect(mOutputNamesDriver, &cQtNotifyDriver::notify, this, &cUSBMeterModel::UpdateOutputRoutingNamesSlot,
            Qt::QueuedConnection);
}

cUSBMeterModel::~cUSBMeterModel()
{
    sSystemDataLock lock;
    // The pointers are copied out before the lists are cleared, because they are still needed for
    // the deletion. Clearing first means that the models no longer hold the meters when they are
    // destroyed.
    const QList<cMeteringDriver*> record = mRecordMeters->items();
    const QList<cMeteringDriver*> play = mPlayMeters->items();
    mRecordMeters->clear();
    mPlayMeters->clear();
    qDeleteAll(record);
    qDeleteAll(play);
    delete mRecordMeters;
    delete mPlayMeters;
    for (cMeteringDriver* meter : {mStereoPly[0], mStereoPly[1], mStereoRec[0], mStereoRec[1]})
        delete meter;
    delete mOutputNamesDriver;
    delete mInputNamesDriver;
}

void cUSBMeterModel::MixerConfigChangedSlot()
{
    sSystemDataLock lock;
    for (int channel = 0; channel < 2; ++channel) {
        mStereoPly[channel]->Reinitialise(METER_SOURCE_USB, channel, METER_POINT_USB_PLAY, METERING_SIDE_LEFT);
        mStereoRec[channel]->Reinitialise(METER_SOURCE_USB, channel, METER_POINT_USB_RECORD, METERING_SIDE_LEFT);
    }
}

void cUSBMeterModel::UpdateInputRoutingNamesSlot()
{
    UpdateRoutingNames(mInputRoutedNames, true);
}

void cUSBMeterModel::UpdateOutputRoutingNamesSlot()
{
    UpdateRoutingNames(mOutputRoutedNames, false);
}

void cUSBMeterModel::UpdateRoutingNames(cMenuModel* names, bool input)
{
    QStringList texts;
    {
        sSystemDataLock lock;
        const cKXDriveHost* host = UsbReport::DriveHost();
        // Without a drive host the names already shown stay as they are.
        if (!host)
            return;
        for (std::size_t j = 0; j < KXDriveFormat::kNumRoutingNames; ++j)
            texts.append(QString::fromUtf8(input ? host->GetInputRoutingName(j) : host->GetOutputRoutingName(j)));
    }
    // Safe to index because the rows were built with the same kNumRoutingNames that bounds the
    // copy; the two counts must stay equal.
    for (int j = 0; j < texts.size(); ++j)
        names->ItemAt(j)->setButtonText(texts[j]);
}

#include "moc_USBMeterModel.cpp"
