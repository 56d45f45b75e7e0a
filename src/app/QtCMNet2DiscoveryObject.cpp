// LAN discovery object: handshake callbacks to Qt signals, error codes to texts.
#include "QtCMNet2DiscoveryObject.h"

#include "Application.h"
#include "CMNet2SystemBase.h"
#include "HandshakeFormat.h"

// Runs the handshake of the base class and passes its callbacks on as Qt signals. Start hands
// control to the base; completion, scene sync and OTA mode then go out directly. An error takes a
// longer path: its code becomes text here, and the inherited slot stores that text before it emits
// the public error signal. The product name is copied at construction, so building a text later
// does not touch the application object.
cQtCMNet2DiscoveryObject::cQtCMNet2DiscoveryObject(int sessionKind)
    : cQtCMNet2DiscoveryInterface(nullptr), cCMNet2RvDiscoveryObjectBase(sessionKind),
      mProductName(cApplication::Instance()->mApplicationName)
{
}

cQtCMNet2DiscoveryObject::~cQtCMNet2DiscoveryObject() = default;

void cQtCMNet2DiscoveryObject::Start(UBYTE)
{
    BeginDiscovery();
}

void cQtCMNet2DiscoveryObject::DiscoveryComplete(UBYTE BoxID, ULONG HWVersion, UBYTE FeatureVersion,
                                                 UBYTE MaintenanceVersion, ULONG SvnVersion)
{
    emit DiscoveryCompleteSignal(BoxID, HWVersion, FeatureVersion, MaintenanceVersion, SvnVersion);
}

void cQtCMNet2DiscoveryObject::SceneSyncComplete()
{
    emit SceneSyncCompleteSignal();
}

void cQtCMNet2DiscoveryObject::DiscoveryError(int Code)
{
    emit DiscoveryErrorInternalSignal(ErrorTextForCode(Code));
}

void cQtCMNet2DiscoveryObject::EnableOTAMode()
{
    // Message acceptance is switched off before the signal goes out, so a listener that reacts at
    // once already finds it off. Without a protocol system there is nothing to switch, and the
    // signal is still sent.
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->SetAcceptMessages(false);
    emit EnableOTAModeSignal();
}

QString cQtCMNet2DiscoveryObject::PendingStepErrorText() const
{
    const int code = WaitingErrorCode();
    // A negative code means that no step is waiting. Otherwise the text is the same one that a
    // failure with this code would show.
    return code < 0 ? QString() : ErrorTextForCode(code);
}

QString cQtCMNet2DiscoveryObject::ErrorTextForCode(int Code) const
{
    switch (Code) {
    case DISCOVERY_ERROR_BOX_ID:
        return QStringLiteral("Unknown unit ID");
    case DISCOVERY_ERROR_VERSION:
        return QStringLiteral("This app version does not match the KX firmware you are running");
    case DISCOVERY_ERROR_BUSY:
        return QStringLiteral("The unit is currently busy and cannot accept connections");
    case DISCOVERY_ERROR_ADMISSION:
        // One code has two texts: a sync session is told about the other connected apps, a console
        // session about the connection limit.
        if (IsSyncSession())
            return QStringLiteral("Cannot sync while other apps are connected to KX");
        // The number comes from the handshake constant, so the text follows the limit; a limit of
        // 4 would read "A maximum of 4", then the product name.
        return QStringLiteral("A maximum of ") + QString::number(HandshakeFormat::kMaximumConsoleSessions) +
               QStringLiteral(" ") + mProductName +
               QStringLiteral(" connections, or a single editor sync session are allowed.");
    case DISCOVERY_ERROR_DISCOVERY_TIMEOUT:
        return QStringLiteral("Unit discovery timed out");
    case DISCOVERY_ERROR_USERS_TIMEOUT:
        return QStringLiteral("Connection timed out");
    case DISCOVERY_ERROR_ADMISSION_TIMEOUT:
        return QStringLiteral("Feature request timed out");
    case DISCOVERY_ERROR_SOCKET_MAPS_TIMEOUT:
        return QStringLiteral("Socket sync timed out");
    case DISCOVERY_ERROR_MIDI_STRIPS_TIMEOUT:
        return QStringLiteral("MIDI sync timed out");
    case DISCOVERY_ERROR_SCENE_CACHE_TIMEOUT:
        return QStringLiteral("Scene cache pull timed out");
    case DISCOVERY_ERROR_LIBRARY_CACHE_TIMEOUT:
        return QStringLiteral("Library cache pull timed out");
    case DISCOVERY_ERROR_PROCESSING_LIBRARY_TIMEOUT:
        return QStringLiteral("Processing library cache pull timed out");
    case DISCOVERY_ERROR_FX_LIBRARY_TIMEOUT:
        return QStringLiteral("Fx library cache pull timed out");
    case DISCOVERY_ERROR_STEREO_LIST_TIMEOUT:
        return QStringLiteral("Stereo Record list pull timed out");
    case DISCOVERY_ERROR_MULTITRACK_LIST_TIMEOUT:
        return QStringLiteral("Multi Record list pull timed out");
    case DISCOVERY_ERROR_DRIVE_INFO_TIMEOUT:
        return QStringLiteral("KXDriveInfo pull timed out");
    case DISCOVERY_ERROR_USB_HOST_TIMEOUT:
        return QStringLiteral("USB Host Sync timed out");
    case DISCOVERY_ERROR_STATUS_TIMEOUT:
        return QStringLiteral("Scene Manager status pull timed out");
    case DISCOVERY_ERROR_SCENE_SYNC_TIMEOUT:
        return QStringLiteral("Scene sync timed out");
    case DISCOVERY_ERROR_STATE_REFUSED:
        // Appends the reason kept by the handshake, so this text can differ between failures.
        return QStringLiteral("The console's state could not be read: ") + QString::fromStdString(StateRefusal());
    // A code without a text of its own still gives a non-empty message.
    default:
        return QStringLiteral("Unknown Error");
    }
}

#include "moc_QtCMNet2DiscoveryObject.cpp"
