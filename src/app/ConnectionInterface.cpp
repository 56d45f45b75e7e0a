// The connection interface.
#include "ConnectionInterface.h"

#include "Application.h"
#include "CMNet2SystemBase.h"
#include "ConnectionManager.h"
#include "ConnectionInterfaceStateMachine.h"
#include "ConnectionStatus.h"
#include "CopyPasteResetDriver.h"
#include "EditorSettings.h"
#include "FileErrorMessage.h"
#include "FileIO.h"
#include "IOPatchManager.h"
#include "IndicatorManager.h"
#include "RTAGraphItem.h"
#include "RtaMeterDriver.h"
#include "KXLibraryQmlHelper.h"
#include "LibraryManager.h"
#include "LocalCustomStripStore.h"
#include "MenuManager.h"
#include "MixerConfigManager.h"
#include "MixChannel.h"
#include "NetworkConnection.h"
#include "OTAImageFolder.h"
#include "OTAUpdateDriver.h"
#include "BoxInfo.h"
#include "ChannelManager.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingString.h"
#include "QtCMNet2OfflineDiscoveryObject.h"
#include "QtDiagnosticsDriver.h"
#include "QtBoxInfo.h"
#include "QtGangManager.h"
#include "QtGlobalFlashTimer.h"
#include "QtKXUSBDriveDriver.h"
#include "QtAmmManager.h"
#include "QtLayerManager.h"
#include "QtMidiManager.h"
#include "QtSceneFilterManager.h"
#include "QtMonitorFaderModeDriver.h"
#include "QtResetMixSettingsDriver.h"
#include "QtUTCDriver.h"
#include "QtWorkingFSManager.h"
#include "SceneManager.h"
#include "SelectionManager.h"
#include "SetupDriverModels.h"
#include "ShowManager.h"
#include "SoftKeyManager.h"
#include "SoftRotaryManager.h"
#include "SurfaceOptionsDriverHolder.h"
#include "USBConfigManager.h"

#include <QHostInfo>
#include <QMutexLocker>

namespace {
// Holds the global data lock for a scope; nothing when no console system exists.
struct sSystemDataLock {
    sSystemDataLock() { LockSystemData(); }
    ~sSystemDataLock() { UnlockSystemData(); }
    // Copying is deleted because a second copy would unlock again in its destructor, giving back a
    // lock that was taken once.
    sSystemDataLock(const sSystemDataLock&) = delete;
    sSystemDataLock& operator=(const sSystemDataLock&) = delete;
};

template <class T> void DeleteAndNull(T*& member)
{
    // The reference lets the function clear the member itself, and it does so before the delete.
    // Code that the object's destructor reaches through this member then finds null, not a
    // half-destroyed object. A member that was never set passes through without effect, as
    // deleting null is allowed.
    T* object = member;
    member = nullptr;
    delete object;
}
} // namespace

cConnectionInterface* cConnectionInterface::QmlInstance(QQmlEngine*, QJSEngine*)
{
    // The mutex covers the check, the construction and the registration together, so two callers
    // cannot both find no instance and build one each.
    QMutexLocker lock(&InstanceMutex());
    // The cast gives null both when there is no instance yet and when the registered one is of
    // another type; either way a new one is built below.
    if (auto* existing = qobject_cast<cConnectionInterface*>(ExistingInstance()))
        return existing;
    auto* created = new cConnectionInterface(cNetworkConnection::Instance());
    SetInstance(created);
    return created;
}

cConnectionInterface::cConnectionInterface(cNetworkConnection* network)
    : cConnectionInterfaceBase(network), mFileIO(new cFileIO(this))
{
    // The sink is installed before the file, scene and show managers are built, so it is already
    // in place for errors they report while starting up.
    FileErrorMessage::SetSink(&cApplication::ErrorMessage);
    cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
    cQtWorkingFSManager::sSettingAccess workingShowDir{
        [settings] { return settings->workingShowDir()->value(); },
        [settings](const QString& path) { settings->workingShowDir()->setValue(path); }};
    mWorkingFSManager = new cQtWorkingFSManager(mFileIO, std::move(workingShowDir), this);
    connect(settings, &cPersistentLocalSettings::settingsReset, mWorkingFSManager,
            &cQtWorkingFSManager::PersistentSettingsChangedSlot);
    mSceneManager = new cSceneManager(mWorkingFSManager, userPermissionManager(), this);
    // The lambda is evaluated at each query, so the scene manager gets the connection state of
    // that moment and not the one at construction.
    mSceneManager->SetConnectedOnlineQuery([this] { return IsConnectedOnline(); });
    mLibraryManager = new cLibraryManager(mWorkingFSManager, this);
    // The helper needs the manager's pointer and the manager needs the helper's, so the manager is
    // built first and the link back is made in a second step.
    auto* libraryHelper = new cKXLibraryQmlHelper(mLibraryManager);
    mLibraryManager->SetQmlHelper(libraryHelper);
    connect(connectionManager(), &cConnectionManager::cleanupSignal, libraryHelper, &cKXLibraryQmlHelper::ResetSlot);
    // The hooks are filled by position: read the offline box ID, store it, start the offline
    // console, share a folder. The order must match the member order of sShellHooks; the two
    // settings hooks also rely on the settings object staying alive.
    cShowManager::sShellHooks shell{
        [settings] { return settings->offlineBoxID(); },
        [settings](int boxId) { settings->setOfflineBoxID(boxId); },
        [this](UBYTE boxId) {
            // The offline console runs as the discovery object of the console connection.
            cConnectionInterfaceStateMachine* machine = connectionManager()->normalConnection()->StateMachine();
            // The discovery object is looked up at the time of the call. With no state machine, or
            // with a discovery object of another kind, the cast gives null and the start request
            // is dropped silently.
            if (auto* offline = qobject_cast<cQtCMNet2OfflineDiscoveryObject*>(machine ? machine->DiscoveryObject()
                                                                                       : nullptr))
                offline->Start(boxId);
        },
        [](const QString& folder, const QString& name, QQuickItem* anchor) {
            cApplication::Instance()->ShareFolderAsZip(folder, name, anchor);
        }};
    mShowManager = new cShowManager(mSceneManager, mLibraryManager, mWorkingFSManager, std::move(shell), this);
    connect(settings, &cPersistentLocalSettings::settingsReset, mShowManager,
            &cShowManager::PersistentSettingsChangedSlot);
    connect(settings, &cPersistentLocalSettings::offlineBoxIDChanged, mShowManager,
            &cShowManager::UpdatePickerIndexForOfflineBoxIdSlot);
    connect(connectionManager(), &cConnectionManager::cleanupSignal, mShowManager, &cShowManager::ResetBusySlot);

    mIOPatchManager = new cIOPatchManager(channelManager(), SystemBoxInfo(), this);

    mMenu = new cMenuManager(new cEditorSettings, this);
    // The signal connected below reports later selection changes only, so the menus need this
    // first update for the channel that is already selected, which may be null.
    mMenu->UpdateForSelectedChannel(SelectedChannel(), connectionManager()->offlineMode());
    if (cSelectionManager* selection = channelManager() ? channelManager()->selected() : nullptr)
        connect(selection, &cSelectionManager::channelChanged, this, &cConnectionInterface::ChannelChangeSlot);
    mLayerManager = new cQtLayerManager(channelManager(), SystemBoxInfo(), new cLocalCustomStripStore(this), this);
    mAmmManager = new cQtAmmManager(channelManager(), this);
    // Takes the layer manager's pointer, so it has to be built after it.
    mSoftKeyManager = new cSoftKeyManager(channelManager(), mSceneManager, mLayerManager, this);
    mSoftRotaryManager = new cSoftRotaryManager(channelManager(), mSceneManager, this);
    mMixerConfigManager = new cMixerConfigManager(channelManager(), this);
    mSceneFilterManager = new cQtSceneFilterManager(this);
    mMidiManager = new cQtMidiManager(this);
    cCMNet2SystemBase* system = GetCMNet2System();
    // The box info may end up null here, either because there is no console system or because its
    // box info is not a cQtBoxInfo.
    mSetupDriverModels =
        new cSetupDriverModels(system ? dynamic_cast<cQtBoxInfo*>(system->GetBoxInfo()) : nullptr, this);
    mIndicators = new cIndicatorManager(new cQtGlobalFlashTimer, this);
    // The three drivers belong to the indicator manager, so this has to follow its construction.
    cRTAGraphItem::SetDefaultDrivers(mIndicators->rtaSTDMeterDriver(), mIndicators->rtaGEQMeterDriver(),
                                     mIndicators->rtaPEQMeterDriver());

    // Qt calls directly connected slots in the order of connection. On cleanup the library helper
    // and the show manager are therefore reset before this slot, and the USB objects connected
    // further down after it.
    connect(connectionManager(), &cConnectionManager::cleanupSignal, this, &cConnectionInterface::CleanupSlot);
    connect(connectionManager(), &cConnectionManager::offlineModeConnectedSignal, mShowManager,
            &cShowManager::offlineModeConnectedSlot);
    connect(connectionManager(), &cConnectionManager::offlineModeDisconnectSignal, mShowManager,
            &cShowManager::offlineModeDisconnectSlot);
    // Queued, so the slot runs from the event loop once the code that changed the state has
    // returned. The state may have moved on by then, which is why the slot reads it afresh.
    connect(connectionManager()->normalConnection(), &cConnectionStatus::currentStateChanged, this,
            &cConnectionInterface::ConnectionStateChanged, Qt::QueuedConnection);
    connect(connectionManager(), &cConnectionManager::offlineModeChanged, this,
            &cConnectionInterface::OfflineChangeSlot);

    // Held until the constructor returns, so the drivers below are built under the data lock, just
    // as the destructor deletes them under it.
    sSystemDataLock lock;
    mUTCDriver = new cQtUTCDriver();
    mSurfaceOptionsDriver = new cSurfaceOptionsDriverHolder();
    mDiagnostics = new cQtDiagnosticsDriver();
    mCopyPasteResetDriver = new cCopyPasteResetDriver();
    mOTAUpdateDriver = new cOTAUpdateDriver(SystemBoxInfo());
    mMonitorFaderModeDriver = new cQtMonitorFaderModeDriver(connectionManager());
    mResetMixSettingsDriver = new cQtResetMixSettingsDriver();
    // Without a channel manager the gang manager keeps its initial value, so users of the member
    // must allow for its absence.
    if (channelManager())
        mGangManager = new cQtGangManager(channelManager(), CMNET_OBJ_SCAN_ON_REQUEST);
    // The channel manager announces mixer configuration changes, which re-bind the USB meters.
    mUSBConfigManager = new cUSBConfigManager(channelManager(), this);
    // No receiver object is given, so the static function runs directly in the emitting thread and
    // the connection lasts as long as the USB manager.
    connect(mUSBConfigManager, &cUSBConfigManager::errorMessage, this, &cApplication::ErrorMessage);
    mKXDriveDriver = new cQtKXUSBDriveDriver();
    // What the last console's USB drive reported belongs to its session only.
    connect(connectionManager(), &cConnectionManager::cleanupSignal, mUSBConfigManager, &cUSBConfigManager::ResetSlot);
    connect(connectionManager(), &cConnectionManager::cleanupSignal, mKXDriveDriver, &cQtKXUSBDriveDriver::ResetSlot);
}

cConnectionInterface::~cConnectionInterface()
{
    // Covers the whole destructor body. It is released before the base class destructors run, so
    // whatever they delete goes without this lock.
    sSystemDataLock lock;
    cCopyPasteResetDriver* copyPasteReset = mCopyPasteResetDriver;
    // The member is cleared before the signal and the object deleted after it. Directly connected
    // receivers can thus let go of the driver while it still exists, and find null if they read
    // the member again. The next two blocks keep the same order.
    mCopyPasteResetDriver = nullptr;
    emit copyPasteResetDriverChanged();
    delete copyPasteReset;

    cQtMonitorFaderModeDriver* monitorFaderMode = mMonitorFaderModeDriver;
    mMonitorFaderModeDriver = nullptr;
    emit monitorFaderModeDriverChanged();
    delete monitorFaderMode;

    cQtGangManager* gangManager = mGangManager;
    mGangManager = nullptr;
    emit gangManagerChanged();
    delete gangManager;

    DeleteAndNull(mKXDriveDriver);
    DeleteAndNull(mSurfaceOptionsDriver);
    DeleteAndNull(mUSBConfigManager);
    DeleteAndNull(mResetMixSettingsDriver);
    DeleteAndNull(mDiagnostics);
    DeleteAndNull(mUTCDriver);
    DeleteAndNull(mOTAUpdateDriver);
    // Deleted here and not left to the QObject base, which would delete its children only after
    // the data lock has been released.
    DeleteAndNull(mMidiManager);
    DeleteAndNull(mSceneFilterManager);
}

cApplication* cConnectionInterface::application() const
{
    return cApplication::Instance();
}

bool cConnectionInterface::BundledVersionNewer(std::uint64_t H, UBYTE F, UBYTE M, std::uint64_t R)
{
    // A lower H decides alone: the bundle counts as newer whatever the other three values are.
    if (H < kBundleHardwareVersion)
        return true;
    if (H > kBundleHardwareVersion || F > kBundleFeatureVersion || M > kBundleMaintenanceVersion)
        return false;
    if (M < kBundleMaintenanceVersion)
        return true;
    return R < kBundleRevision;
}

bool cConnectionInterface::bundledVersionNewer() const
{
    // Without an image for the console's model there is nothing newer to install.
    const cBoxInfo* boxInfo = SystemBoxInfo();
    if (!boxInfo || !cOTAImageFolder::HasImageFor(boxInfo->GetBoxID()))
        return false;
    // Major, minor, patch and revision become H, F, M and R in that order; the middle two are both
    // UBYTE, so swapping them would compile unnoticed.
    return BundledVersionNewer(boxInfo->GetMajorVersion(), boxInfo->GetMinorVersion(), boxInfo->GetPatchVersion(),
                               boxInfo->GetRevision());
}

QString cConnectionInterface::deviceName()
{
    // This is the name of the machine the application runs on, not the console's.
    return QHostInfo::localHostName();
}

void cConnectionInterface::resetMixSettings(UBYTE Type, UBYTE BoxId)
{
    mResetMixSettingsDriver->Reset(Type, BoxId);
}

void cConnectionInterface::ConnectionStateChanged()
{
    // Only arrival in the connected state drops a pending copy, paste or reset request; other
    // state changes leave it alone. The null test comes first because the destructor clears this
    // member.
    if (mCopyPasteResetDriver &&
        connectionManager()->normalConnection()->currentState() == cConnectionInterfaceStateMachine::ConnectedState)
        mCopyPasteResetDriver->ClearPendingRequest();
}

cChannel* cConnectionInterface::SelectedChannel() const
{
    // Null when there is no channel manager, when it has no selection manager, or when nothing is
    // selected; callers pass the result on without checking it.
    cSelectionManager* selection = channelManager() ? channelManager()->selected() : nullptr;
    return selection ? selection->channel() : nullptr;
}

void cConnectionInterface::ChannelChangeSlot()
{
    mMenu->UpdateForSelectedChannel(SelectedChannel(), connectionManager()->offlineMode());
}

void cConnectionInterface::OfflineChangeSlot()
{
    // The menu update takes both the channel and the offline flag, so the same refresh serves a
    // change of either.
    ChannelChangeSlot();
}

void cConnectionInterface::CleanupSlot()
{
    // The menus start over on the main LR channel, as after a fresh start.
    if (cSelectionManager* selection = channelManager() ? channelManager()->selected() : nullptr)
        selection->SelectMainLR();
    // Comes after the selection, because a changed selection can run ChannelChangeSlot and update
    // the menus; the reset must have the last word.
    mMenu->Reset();
}

#include "moc_ConnectionInterface.cpp"
