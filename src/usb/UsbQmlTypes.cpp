// USB drive registrations: the drivers and models only arrive from the connection interface, and the
// argument types of their queued signals.
#include "UsbQmlTypes.h"

#include "MeteringDriver.h"
#include "QmlRegistration.h"
#include "QtKXUSBDriveDriver.h"
#include "QtMultiUSBDriver.h"
#include "QtStereoUSBDriver.h"
#include "USBConfigManager.h"
#include "USBMeterModel.h"

#include <QMetaType>

void RegisterUsbQmlTypes()
{
    using namespace QmlRegistration;
    qRegisterMetaType<eKXuDrivePlaybackMode>("eKXuDrivePlaybackMode");
    qRegisterMetaType<sUsbAudioStatistics>("sUsbAudioStatistics");
    qRegisterMetaType<u32>("u32");
    qRegisterMetaType<u16>("u16");
    qRegisterMetaType<KXDriveGlobal::eKXuDriveUsbAudioCommand>("eKXuDriveUsbAudioCommand");
    qRegisterMetaType<QQmlObjectListModel<cMeteringDriver>*>();
    Uncreatable<cQtStereoUSBDriver>("StereoUSBDriver");
    Uncreatable<cQtMultiUSBDriver>("MultiUSBDriver");
    Uncreatable<cQtKXUSBDriveDriver>("QtKXUSBDriveDriver");
    Uncreatable<cUSBConfigManager>("USBConfigManager");
    Uncreatable<cUSBMeterModel>("USBMeterModel");
}
