// Connection interface base.
#include "ConnectionInterfaceBase.h"

#include "Application.h"
#include "CMNet2SystemBase.h"
#include "ChannelManager.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "ConsoleLog.h"
#include "MixChannel.h"
#include "PersistentLocalSettings.h"
#include "QtBoxInfo.h"
#include "QtUser.h"
#include "QtUserPermissionManager.h"
#include "RTAManager.h"
#include "SelectionManager.h"
#include "UnitsHelper.h"

#include <QMutexLocker>
#include <QSysInfo>

#include <random>
#include <utility>

namespace {
// The process-wide instance, guarded by InstanceMutex(). It does not own the object: the
// destructor clears it, so it does not outlive the interface it points to.
cConnectionInterfaceBase* gConnectionInterface = nullptr;
} // namespace

// The order matters: the connection manager takes the box information found first, and the
// analysers take the connection, channel and permission managers built before them. Without a
// console system the channel manager and both analysers stay null, while the other managers are
// still created.
cConnectionInterfaceBase::cConnectionInterfaceBase(cNetworkConnection* network) : QObject(nullptr)
{
    cCMNet2SystemBase* system = GetCMNet2System();
    // Only the Qt flavour of the box information has signals. If the cast fails, the box
    // properties still answer through SystemBoxInfo(), but nothing here triggers boxInfoChanged.
    auto* boxInfo = system ? dynamic_cast<cQtBoxInfo*>(system->GetBoxInfo()) : nullptr;
    if (boxInfo) {
        connect(boxInfo, &cQtBoxInfo::BoxInfoChanged, this, &cConnectionInterfaceBase::boxInfoChanged);
        connect(boxInfo, &cQtBoxInfo::PendingBoxInfoChanged, this, &cConnectionInterfaceBase::boxInfoChanged);
    }
    mGuiResizing = false;
    mUserPermissionManager = new cQtUserPermissionManager(this);
    mUnitsHelper = new cUnitsHelper(this);
    if (system) {
        cPersistentLocalSettings* settings = cPersistentLocalSettings::Instance();
        mChannelManager = new cChannelManager(system->GetBoxInfo(), this, settings->followSelectChannel(),
                                              settings->followSelectMix());
        // The slot is virtual, so once a derived class is built, its override receives the report.
        connect(mChannelManager, &cChannelManager::recalledSignal, this,
                &cConnectionInterfaceBase::ChannelManagerReadySlot);
    }
    mConnectionManager = new cConnectionManager(network, boxInfo, this);
    // The writes are tested against the user's rights as the permission items test the controls: once
    // the session with a console is complete, never offline.
    const auto checkWrites = [this] {
        // Both conditions are read afresh at each call, which is why one lambda can serve both
        // change signals.
        mUserPermissionManager->SetWritesChecked(!mConnectionManager->offlineMode() &&
                                                 mConnectionManager->primaryConnectionComplete());
    };
    connect(mConnectionManager, &cConnectionManager::offlineModeChanged, this, checkWrites);
    connect(mConnectionManager, &cConnectionManager::primaryConnectionCompleteChanged, this, checkWrites);
    // The signals report changes only, so the starting state has to be applied by hand.
    checkWrites();
    if (mChannelManager) {
        mRtaManager = new cRTAManager(0, mConnectionManager, mChannelManager, mUserPermissionManager);
        mRtaPEQManager = new cRTAManager(1, mConnectionManager, mChannelManager, mUserPermissionManager);
    }
}

// A new show or mixer configuration resets the selection to the main LR channel. Other reports
// keep the selection, except offline with a soft key array selected, where the main LR channel and
// its strip are selected instead.
void cConnectionInterfaceBase::ChannelManagerReadySlot(UBYTE NVUpdateType)
{
    cSelectionManager* selection = mChannelManager ? mChannelManager->selected() : nullptr;
    if (!selection)
        return;
    if (NVUpdateType == NV_UPDATE_SHOW || NVUpdateType == NV_UPDATE_MIXERCONFIG) {
        selection->SelectMainLR();
        return;
    }
    const cChannel* channel = selection->channel();
    // The channel manager is connected before the connection manager exists, so a report arriving
    // in between finds this pointer still null.
    if (mConnectionManager && mConnectionManager->offlineMode() && channel &&
        channel->uiChannelType() == cChannel::SOFTKEY_ARRAY)
        selection->setChannelWithStrip(mChannelManager->mainLRChannel(), true);
}

cConnectionInterfaceBase::~cConnectionInterfaceBase()
{
    // Before the managers they use, which go with the children.
    delete std::exchange(mRtaManager, nullptr);
    // The exchange sets the member to null before the delete starts, so the getter no longer hands
    // out the dying analyser.
    delete std::exchange(mRtaPEQManager, nullptr);
    QMutexLocker lock(&InstanceMutex());
    // Only the registered instance clears the pointer; destroying another one leaves it alone.
    if (gConnectionInterface == this)
        gConnectionInterface = nullptr;
}

QRecursiveMutex& cConnectionInterfaceBase::InstanceMutex()
{
    // Built on first use, so it does not depend on the initialisation order of other files. It is
    // recursive because the interface is created under this lock, and a call to Instance() on the
    // same thread during that time locks it again.
    static QRecursiveMutex mutex;
    return mutex;
}

cConnectionInterfaceBase* cConnectionInterfaceBase::ExistingInstance()
{
    return gConnectionInterface;
}

void cConnectionInterfaceBase::SetInstance(cConnectionInterfaceBase* instance)
{
    // Takes no lock itself: the caller must hold InstanceMutex() from its check for an existing
    // instance up to this store, or two threads could each create one.
    gConnectionInterface = instance;
}

cConnectionInterfaceBase* cConnectionInterfaceBase::Instance()
{
    QMutexLocker lock(&InstanceMutex());
    if (!gConnectionInterface)
        LOG_ERROR("%s No Instance available", "Instance");
    return gConnectionInterface;
}

const cBoxInfo* cConnectionInterfaceBase::SystemBoxInfo()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? system->GetBoxInfo() : nullptr;
}

void cConnectionInterfaceBase::setGuiResizing(bool resizing)
{
    mGuiResizing = resizing;
    emit guiResizingChanged();
}

bool cConnectionInterfaceBase::kxPlus() const
{
    const cBoxInfo* boxInfo = SystemBoxInfo();
    return boxInfo && boxInfo->GetMajorVersion() == kPlusHardwareVersion;
}

QString cConnectionInterfaceBase::boxVersionAndRevision() const
{
    const cBoxInfo* boxInfo = SystemBoxInfo();
    if (!boxInfo)
        return {};
    // With revision 7040 the result is the version text followed by " r7040". The cast settles
    // which overload of arg is used, whatever integer type GetRevision returns.
    return QStringLiteral("%1 r%2")
        .arg(QString::fromStdString(boxInfo->GetVersionText()))
        .arg(static_cast<qulonglong>(boxInfo->GetRevision()));
}

UBYTE cConnectionInterfaceBase::boxID() const
{
    const cBoxInfo* boxInfo = SystemBoxInfo();
    // Without a system the answer is BOXID_INVALID, so callers must expect an id that stands for
    // no console.
    return boxInfo ? boxInfo->GetBoxID() : UBYTE(BOXID_INVALID);
}

QString cConnectionInterfaceBase::boxModelName() const
{
    const cBoxInfo* boxInfo = SystemBoxInfo();
    return boxInfo ? QString::fromLatin1(GetBoxModelName(boxInfo->GetBoxID())) : QString();
}

QString cConnectionInterfaceBase::sysInfoProductVersion() const
{
    return QSysInfo::productVersion();
}

QString cConnectionInterfaceBase::sysInfoProductType() const
{
    return QSysInfo::productType();
}

QString cConnectionInterfaceBase::sysInfoPrettyProductName() const
{
    return QSysInfo::prettyProductName();
}

void cConnectionInterfaceBase::refreshUnitFinder()
{
    cApplication::Instance()->RefreshUnitFinder();
}

bool cConnectionInterfaceBase::IsConnectedOnline() const
{
    const cConnectionStatus* normal = mConnectionManager->normalConnection();
    // The state alone is not enough: an offline session also ends in ConnectedState. While a
    // connection is still being made, this method and IsOfflineWithoutSync are both false.
    return normal->currentState() == cConnectionInterfaceStateMachine::ConnectedState && !normal->isOffline();
}

bool cConnectionInterfaceBase::IsOfflineWithoutSync() const
{
    const cConnectionStatus* normal = mConnectionManager->normalConnection();
    return normal->currentState() == cConnectionInterfaceStateMachine::ConnectedState && normal->isOffline() &&
           mConnectionManager->syncConnection()->currentState() == cConnectionInterfaceStateMachine::DisconnectedState;
}

bool cConnectionInterfaceBase::StoredPasswordHash(int UserId, std::uint32_t& hash) const
{
    const cQtUser* user = mUserPermissionManager ? mUserPermissionManager->User(UserId) : nullptr;
    if (!user)
        return false;
    hash = user->PasswordHash();
    return true;
}

int cConnectionInterfaceBase::RandomBandState()
{
    std::random_device device("/dev/urandom");
    std::mt19937 generator(device());
    // The same range as one 16-bit half of a hash, so the result looks like the halves returned
    // below.
    std::uniform_int_distribution<int> distribution(0, 0xFFFF);
    return distribution(generator);
}

int cConnectionInterfaceBase::getGEQBandState(int UserId)
{
    std::uint32_t hash = 0;
    if (!StoredPasswordHash(UserId, hash))
        return RandomBandState();
    // A hash of 0x12345678 gives 0x5678 here, 22136, and getPEQBandState gives 0x1234, 4660.
    return static_cast<int>(hash & 0xFFFFu);
}

int cConnectionInterfaceBase::getPEQBandState(int UserId)
{
    std::uint32_t hash = 0;
    if (!StoredPasswordHash(UserId, hash))
        return RandomBandState();
    // The hash is unsigned, so the shift fills with zeros and the result stays within 0 to 65535.
    return static_cast<int>(hash >> 16);
}

#include "moc_ConnectionInterfaceBase.cpp"
