// PAFL setup model: the listen bus's drivers and the external input's source menus.
#include "PaflSetupDriverModel.h"

#include "BoxInfo.h"
#include "BreakpointTables.h"
#include "ChannelSourceDriverHolder.h"
#include "ConsoleLog.h"
#include "DelayRecipient.h"
#include "DriverCleaner.h"
#include "MenuModel.h"
#include "MeteringDriver.h"
#include "MixerRecipient.h"
#include "MonitorRecipient.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "RoutingDispName.h"
#include "SocketMapperObject.h"
#include "SystemDataLock.h"

using namespace AppDomain::Metering;

namespace {

// Builds the drivers and menus behind the listen-bus setup page and keeps a pending external-input
// source in step with the menus. A selection runs through the type and source slots into
// mPendingSource, and UpdateChangesPending compares that with the source mPreampControls reports.
// Applying packs the pending source and hands it to that holder; a source update from the holder,
// or a cancel, goes the other way and moves the menus to the routed source. The construction order
// matters, because the slots read menus that must already exist.
constexpr int kZlineSources = 128;
constexpr int kUSBSources = 32;
constexpr int kIOPortSources = 128;

} // namespace

cPaflSetupDriverModel::cPaflSetupDriverModel(QObject* boxInfo, QObject* parent) : QObject(parent), mBoxInfo(boxInfo)
{
    // boxInfo is a plain QObject, so the connection goes by signal name; looking the signal up
    // first skips an object that lacks it, as does the null test.
    if (mBoxInfo && mBoxInfo->metaObject()->indexOfSignal("BoxInfoChanged()") >= 0)
        connect(mBoxInfo, SIGNAL(BoxInfoChanged()), this, SLOT(BoxInfoChangedSlot()));
    mBoxID = ReadBoxID();

    mCleaner = new cDriverCleaner(this);
    mInputMixSendSourceMenu = new cMenuModel(QStringLiteral("InputMixSendSource"),
                                             {{QStringLiteral("Post Preamp"), 0, 0},
                                              {QStringLiteral("Post PEQ"), 0, 1},
                                              {QStringLiteral("Post Compressor"), 0, 2},
                                              {QStringLiteral("Post Delay/AMM"), 0, 3}},
                                             this);
    mExtInSourceTypeMenu = new cMenuModel(QStringLiteral("ExtInSourceType"), this);
    const auto& types = SourceRoutingTypeList();
    // The item type carries the routing type code, so a selection gives its code through type()
    // and a code finds its row through indexForType(), whatever the order of the list.
    for (std::size_t position = 0; position < types.size(); ++position)
        mExtInSourceTypeMenu->AddItem(QString::fromLatin1(RoutingDispLongName(types[position])), types[position],
                                      static_cast<int>(position));
    // Selected before the signal is connected, so the type slot can't run while the source menus
    // are still null.
    mExtInSourceTypeMenu->setCurrentIndex(0);
    const auto numbers = [this](const char* name, int count) {
        auto* menu = new cMenuModel(QString::fromLatin1(name), this);
        // Labels start at 1 but rows at 0, and the row is what gets routed: the entry labelled 5
        // is row 4 and gives source index 4.
        menu->AddNumberItems(1, count);
        menu->setCurrentIndex(0);
        return menu;
    };
    mZlineSourceMenu = numbers("ExtInZlineSource", kZlineSources);
    mUSBSourceMenu = numbers("ExtInUSBSource", kUSBSources);
    mIOPortSourceMenu = numbers("ExtInIOPortSource", kIOPortSources);
    mEmptyMenu = new cMenuModel(QStringLiteral("Empty"), this);

    CreateDrivers();
    // Comes after the number menus because it ends in the source slot, which may read them.
    // mPreampControls is still null here, so the pending flag is left alone.
    BuildLocalSourceModelSlot();

    connect(mExtInSourceTypeMenu, &cMenuModel::currentIndexChanged, this,
            &cPaflSetupDriverModel::ExtInSourceTypeSelectionChangedSlot);
    // The four menus share one slot, which reads only the menu of the pending type; a change in
    // another menu doesn't alter the pending index.
    for (cMenuModel* menu : {mLocalSourceMenu, mZlineSourceMenu, mUSBSourceMenu, mIOPortSourceMenu})
        connect(menu, &cMenuModel::currentIndexChanged, this, &cPaflSetupDriverModel::ExtInSourceSelectionChangedSlot);

    mPreampControls = new cChannelSourceDriverHolder(this);
    mPreampControls->SetDestinationRouting(kExtInLeftSink, kExtInRightSink, nullptr);
    // Connected after the destination is set, so the first reading of the source is the explicit
    // update below.
    connect(mPreampControls, &cChannelSourceDriverHolder::updateSourceSignal, this,
            &cPaflSetupDriverModel::UpdateModelsForCurrentSourceSlot);

    UpdateModelsForCurrentSourceSlot();
    // If the routed type is already the selected row, the update above need not cause a selection
    // change, and mShownSourceMenu could still be null. This call picks the shown menu in that
    // case too.
    ExtInSourceTypeSelectionChangedSlot();
}

cPaflSetupDriverModel::~cPaflSetupDriverModel()
{
    // The source holder goes with the children, after this object's own part.
    disconnect(mPreampControls, nullptr, this, nullptr);
    // The drivers are ticked and informed on the system-call thread.
    sSystemDataLock lock;
    // The cleaner holds the address of each driver member, so one call covers them all while the
    // lock is held. The child objects go later, in the QObject destructor.
    mCleaner->CleanProperties();
}

// Creates the drivers under the data lock and registers each with the cleaner. A driver added here
// must be registered as well, or the destructor's cleanup won't reach it.
void cPaflSetupDriverModel::CreateDrivers()
{
    sSystemDataLock lock;
    mPreExtInMeterDriver = new cMeteringDriver(METER_SOURCE_PAFL_EXT_IN, 0, METER_POINT_PAFL, METERING_SIDE_LEFT);
    mCleaner->AddProperty(&mPreExtInMeterDriver);
    // The member comes in by reference so that &member is the address of the class field; a
    // pointer passed by value would register a local that is gone once the lambda returns.
    const auto make = [this](cParamDriver*& member, eRegistryDest dest, UBYTE param) {
        member = new cParamDriver(param, dest, 0, 0, 255, false, false, CMNET_OBJ_SCAN_ON_REQUEST);
        mCleaner->AddProperty(&member);
    };
    make(mAdditiveDriver, DEST_MONITOR, PARAM_MONITOR_ADDITIVE);
    make(mSelFollowsPaflDriver, DEST_MONITOR, PARAM_MONITOR_SEL_FOLLOWS_PAFL);
    make(mFollowsMixDriver, DEST_MONITOR, PARAM_MONITOR_FOLLOWS_MIX);
    make(mInputOverrideMixDriver, DEST_MONITOR, PARAM_MONITOR_INPUT_OVERRIDE_MIX);
    make(mLrToPaflDriver, DEST_MONITOR, PARAM_MONITOR_LR_TO_PAFL);
    make(mExtInMuteDriver, DEST_MONITOR, PARAM_MONITOR_EXT_IN_MUTE);
    make(mOutputAflDriver, DEST_MONITOR, PARAM_MONITOR_OUTPUT_AFL);
    make(mInputAflDriver, DEST_MONITOR, PARAM_MONITOR_INPUT_AFL);
    make(mPaflTrimDriver, DEST_MONITOR, PARAM_MONITOR_PAFL_TRIM);
    make(mPaflOutTrimDriver, DEST_MONITOR, PARAM_MONITOR_PAFL_OUT_TRIM);
    make(mExtInTrim, DEST_MONITOR, PARAM_MONITOR_EXT_IN_TRIM);
    make(mDelayPaflTime, DEST_DELAY, PARAM_DELAY_GLOBAL);
    // Tied to a channel, unlike the drivers made by the lambda: the bus index 106 stands where
    // those pass 0 and 255.
    mMixerSendSource = new cParamDriver(PARAM_MIXER_SEND_SOURCE, DEST_MIXER, kPaflBusChannel, 0, kPaflBusChannel,
                                        true, false, CMNET_OBJ_SCAN_ON_REQUEST);
    mCleaner->AddProperty(&mMixerSendSource);
    // Works on the same parameter as mPaflOutTrimDriver, but through the fader law, so the page
    // can use either the raw value or a fader position.
    mPaflOutTrimCCDriver = new cNonLinearCCDriver(&gFaderLaw, PARAM_MONITOR_PAFL_OUT_TRIM, DEST_MONITOR, 0, 0, 255,
                                                  false, false, CMNET_OBJ_SCAN_ON_REQUEST);
    mCleaner->AddProperty(&mPaflOutTrimCCDriver);
}

UBYTE cPaflSetupDriverModel::ReadBoxID() const
{
    // The cast yields null both for a null mBoxInfo and for an object of another class; either way
    // the ID reads as 0.
    const auto* info = dynamic_cast<const cBoxInfo*>(mBoxInfo);
    return info ? info->GetBoxID() : 0;
}

void cPaflSetupDriverModel::BoxInfoChangedSlot()
{
    const UBYTE boxID = ReadBoxID();
    // A rebuild puts the local menu back on its first socket, so a signal that leaves the ID
    // unchanged must not cause one.
    if (boxID == mBoxID)
        return;
    mBoxID = boxID;
    BuildLocalSourceModelSlot();
}

void cPaflSetupDriverModel::BuildLocalSourceModelSlot()
{
    // Later calls refill the same menu object, which keeps the pointers held elsewhere and the
    // connection made in the constructor valid.
    if (!mLocalSourceMenu)
        mLocalSourceMenu = new cMenuModel(QStringLiteral("ExtInLocalSource"), this);
    else
        mLocalSourceMenu->items()->clear();
    if (const cSocketMapperObject* mapper = GetSystemSocketMapper()) {
        const cSocketMapperObject::SocketModel& sockets = mapper->SourceModelLocal();
        // The socket number is stored as the item type because it need not equal the row: a socket
        // numbered 12 in third place is row 2 with type 12.
        for (std::size_t position = 0; position < sockets.size(); ++position)
            mLocalSourceMenu->AddItem(QString::fromStdString(sockets[position].mName),
                                      static_cast<int>(sockets[position].mSocket), static_cast<int>(position));
    }
    mLocalSourceMenu->setCurrentIndex(0);
    // The first socket of the new list may differ from the one the pending source named.
    ExtInSourceSelectionChangedSlot();
}

void cPaflSetupDriverModel::ShowSourceMenu(cMenuModel* menu)
{
    if (menu == mShownSourceMenu)
        return;
    // Stored before the signal, so a listener that reads the property in response gets the new
    // menu.
    mShownSourceMenu = menu;
    emit extInSourceMenuModelChanged();
}

// Takes the pending type from the selected row, shows the matching source menu, then lets the
// source slot fill in the index. Picking the Z-line type while its menu stands on row 4 gives that
// type with index 4.
void cPaflSetupDriverModel::ExtInSourceTypeSelectionChangedSlot()
{
    const iQtMenuItemInterface* item = mExtInSourceTypeMenu->itemAtCurrentIndex();
    if (!item) {
        ShowSourceMenu(mEmptyMenu);
        mPendingSource.mIndex = 0;
    } else {
        mPendingSource.mType = static_cast<UBYTE>(item->type());
        switch (mPendingSource.mType) {
        case ROUTING_SRC_LOCAL:
            ShowSourceMenu(mLocalSourceMenu);
            break;
        case ROUTING_SRC_ZLINE:
            ShowSourceMenu(mZlineSourceMenu);
            break;
        case ROUTING_SRC_USB:
            ShowSourceMenu(mUSBSourceMenu);
            break;
        case ROUTING_SRC_IOPORT:
            ShowSourceMenu(mIOPortSourceMenu);
            break;
        default:
            if (mPendingSource.mType != ROUTING_UNASSIGNED && mPendingSource.mType != ROUTING_SIGNAL_GENERATOR) {
                LOG_ERROR("%s Unhandled type:%d", "ExtInSourceTypeSelectionChangedSlot", mPendingSource.mType);
                // Never routed as an unknown type: it stands for no source.
                mPendingSource.mType = ROUTING_UNASSIGNED;
            }
            ShowSourceMenu(mEmptyMenu);
            mPendingSource.mIndex = 0;
            break;
        }
    }
    ExtInSourceSelectionChangedSlot();
}

void cPaflSetupDriverModel::ExtInSourceSelectionChangedSlot()
{
    const auto position = [](const cMenuModel* menu) {
        // A menu without a selection reports a negative row, which the cast to an unsigned type
        // would turn into a large index; it counts as row 0 instead.
        return static_cast<UWORD>(menu->currentIndex() < 0 ? 0 : menu->currentIndex());
    };
    switch (mPendingSource.mType) {
    case ROUTING_UNASSIGNED:
    case ROUTING_SIGNAL_GENERATOR:
        mPendingSource.mIndex = 0;
        break;
    case ROUTING_SRC_LOCAL: {
        const iQtMenuItemInterface* item = mLocalSourceMenu->itemAtCurrentIndex();
        // Local sources are routed by socket number, not by row, so the index comes from the item
        // type; with no item it falls back to 0.
        mPendingSource.mIndex = static_cast<UWORD>(item ? item->type() : 0);
        break;
    }
    case ROUTING_SRC_ZLINE:
        mPendingSource.mIndex = position(mZlineSourceMenu);
        break;
    case ROUTING_SRC_USB:
        mPendingSource.mIndex = position(mUSBSourceMenu);
        break;
    case ROUTING_SRC_IOPORT:
        mPendingSource.mIndex = position(mIOPortSourceMenu);
        break;
    default:
        break;
    }
    UpdateChangesPending();
}

void cPaflSetupDriverModel::UpdateChangesPending()
{
    // Returns early while the constructor has no holder yet, and while the menus are being moved
    // to the routed source, when the pending values are only half updated.
    if (!mPreampControls || mFollowingRoute)
        return;
    // Index and type are compared, flags are not. With index 2 routed, choosing 4 of the same type
    // raises the flag and signals once; going on to 5 changes nothing, and returning to 2 clears
    // it.
    const bool pending = int{mPendingSource.mIndex} != mPreampControls->sourceIndex() ||
                         int{mPendingSource.mType} != mPreampControls->sourceType();
    if (pending == mChangesPending)
        return;
    mChangesPending = pending;
    emit extInSourceChangesPendingChanged();
}

void cPaflSetupDriverModel::UpdateModelsForCurrentSourceSlot()
{
    if (!mPreampControls)
        return;
    mPendingSource.mIndex = static_cast<UWORD>(mPreampControls->sourceIndex());
    mPendingSource.mType = static_cast<UBYTE>(mPreampControls->sourceType());
    // Copies are needed because moving the menus runs their slots, which rewrite mPendingSource:
    // selecting the type row, for instance, replaces the index with the row its source menu still
    // shows.
    const UWORD index = mPendingSource.mIndex;
    const UBYTE type = mPendingSource.mType;

    // The selections below run the menus' slots; the flag is decided once they are all made.
    mFollowingRoute = true;
    const int typeRow = mExtInSourceTypeMenu->indexForType(type);
    // A routed type that has no row leaves the type menu where it was.
    if (typeRow >= 0)
        mExtInSourceTypeMenu->setCurrentIndex(typeRow);

    cMenuModel* const sourceMenus[] = {mLocalSourceMenu, mZlineSourceMenu, mUSBSourceMenu, mIOPortSourceMenu};
    cMenuModel* routedMenu = nullptr;
    int routedRow = 0;
    switch (type) {
    case ROUTING_SRC_LOCAL:
        routedMenu = mLocalSourceMenu;
        // Reverses the step from row to socket: the mapper turns the low byte of the index into a
        // row. Without a mapper the row stays 0.
        if (const cSocketMapperObject* mapper = GetSystemSocketMapper())
            routedRow = mapper->SourceSocketReverseLookUp(ROUTING_SRC_LOCAL, static_cast<UBYTE>(index & 0xFF));
        break;
    case ROUTING_SRC_ZLINE:
        routedMenu = mZlineSourceMenu;
        routedRow = index;
        break;
    case ROUTING_SRC_USB:
        routedMenu = mUSBSourceMenu;
        routedRow = index;
        break;
    case ROUTING_SRC_IOPORT:
        routedMenu = mIOPortSourceMenu;
        routedRow = index;
        break;
    default:
        break;
    }
    if (routedMenu) {
        // The other source menus go back to their first row, so a later change of type starts
        // there. A routed type without a source menu leaves all four as they are.
        for (cMenuModel* menu : sourceMenus)
            menu->setCurrentIndex(menu == routedMenu ? routedRow : 0);
    }
    // Must be cleared before the call below, which returns at once while it is set.
    mFollowingRoute = false;
    UpdateChangesPending();
}

void cPaflSetupDriverModel::applyPendingExtInSource()
{
    // Packs the index into bits 0 to 15, the type into 16 to 23 and the flags from 24 up; type 2
    // with index 4 gives 0x20004. Each field is widened to ULONG first so the shifts are done
    // unsigned.
    const ULONG source = ULONG{mPendingSource.mIndex} | (ULONG{mPendingSource.mType} << 16) |
                         (ULONG{mPendingSource.mFlags} << 24);
    mPreampControls->SetSourceRouting(source);
}

void cPaflSetupDriverModel::cancelPendingExtInSource()
{
    // The holder still reports the routed source, so reading it again overwrites the pending
    // choice, and no copy of the earlier state has to be kept.
    UpdateModelsForCurrentSourceSlot();
}

#include "moc_PaflSetupDriverModel.cpp"
