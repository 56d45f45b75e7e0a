// Insert patch editor: menus, FX-unit coupling, the insert routing message and the texts of the picks.
#include "QtInsertDriver.h"

#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ChannelImage.h"
#include "ChannelManager.h"
#include "ConsoleLog.h"
#include "FXDriverHolder.h"
#include "InsertRecipient.h"
#include "LiveRecord.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "RoutingDispName.h"
#include "SocketMapperObject.h"
#include "SystemDataLock.h"

#include <QMutexLocker>

namespace {

// Units 0 to 7 are labelled FX and 8 to 11 DUV in the unit menu. The same count sets the library
// recall subscriptions and bounds the FX input lookup.
constexpr UBYTE kFxUnits = 12;
// Record routes of a channel.
constexpr unsigned kRouteChannelSource = 0;
// These are positions in a channel's mSourceRoutes. TakeSnapshot reads the return and the two
// sends, while SourceAssignment searches the channel source, the return and the side chain.
constexpr unsigned kRouteInsertReturn = 1;
constexpr unsigned kRouteCompSideChain = 3;
constexpr unsigned kRouteSendL = 4;
constexpr unsigned kRouteSendR = 5;
constexpr int kNumberedSockets = 128;
constexpr int kUSBSockets = 32;

// Returns the value of the current row, or none if there is no menu or no current item. Socket
// lookups pass -1 for none, because 0 is a real socket there.
int ItemValue(const cMenuModel* model, int none = 0)
{
    const iQtMenuItemInterface* item = model ? model->itemAtCurrentIndex() : nullptr;
    return item ? item->value() : none;
}

QString ShortName(int type)
{
    return QString::fromLatin1(RoutingDispShortName(static_cast<eRoutingType>(type)));
}

QString SocketName(int type, int socket)
{
    const cSocketMapperObject* mapper = GetSystemSocketMapper();
    if (!mapper)
        return {};
    return QString::fromStdString(mapper->GetDisplayName(static_cast<eRoutingType>(type), UWORD(socket)).mName);
}

// Labels count from 1 but item values from 0. With pairs, 32 sockets give 16 items from "1/2" with
// value 0 to "31/32" with value 30, so the value is the first socket of the pair.
QList<iQtMenuItemInterface*> NumberedItems(QObject* parent, int count, bool pairs)
{
    QList<iQtMenuItemInterface*> items;
    if (pairs) {
        for (int k = 0; k < count / 2; ++k)
            items.append(new cMenuItem(QStringLiteral("%1/%2").arg(2 * k + 1).arg(2 * k + 2), QString(), 0, 2 * k, parent));
    } else {
        for (int k = 0; k < count; ++k)
            items.append(new cMenuItem(QString::number(k + 1), QString(), 0, k, parent));
    }
    return items;
}

QList<iQtMenuItemInterface*> SocketItems(QObject* parent, const cSocketMapperObject::SocketModel* model,
                                         bool pairs)
{
    QList<iQtMenuItemInterface*> items;
    if (!model)
        return items;
    // In pairs the loop visits every second element and takes its pair name. The item value is the
    // element's own socket number, not its position in the list, so indexForValue can find a
    // stored route.
    for (std::size_t k = 0; k < model->size(); k += pairs ? 2 : 1) {
        const sSocketModelElement& element = (*model)[k];
        const std::string& name = pairs ? element.mPairName : element.mName;
        items.append(new cMenuItem(QString::fromStdString(name), QString(), 0, int(element.mSocket), parent));
    }
    return items;
}

// Refilling puts the menu back on its first row, so the earlier pick is lost. Code that rebuilds
// menus must load the routes again afterwards, as Reassign and EntrypointMessage do through
// InsertNVDataChangedSignal.
void Refill(cMenuModel* model, const QList<iQtMenuItemInterface*>& items)
{
    model->items()->clear();
    model->AppendItems(items);
    model->setCurrentIndex(0);
}

std::uint32_t Pack(const sNVRouting& route)
{
    return cInsertRecipient::PackRoute(route);
}

} // namespace

cQtInsertDriver::cQtInsertDriver(cChannelManager* ChannelManager, UBYTE Channel, QObject* Parent)
    : QObject(Parent), cRvDriverBase(CMNET_OBJ_SCAN_NONE), mChannelManager(ChannelManager)
{
    mMessage = cCMNetMessage(kMessageLength, MV_MT_PARAM);
    mMessage.SetLongFrame(true);
    mMessage.Clear();
    mMessage.Put(ParamMsg::kSourceDest, DEST_INSERT);
    mMessage.Put(ParamMsg::kTargetDest, DEST_INSERT);
    mMessage.Put(ParamMsg::kParam, PARAM_INSERT_ROUTING);

    // The menus are built and set to their first rows before the slots are connected. The type
    // slots use index menu pointers that are not assigned until further down.
    BuildMenus();
    connect(mReturnTypeModel, &cMenuModel::currentIndexChanged, this, &cQtInsertDriver::ReturnTypeChangedSlot);
    connect(mSendLTypeModel, &cMenuModel::currentIndexChanged, this, &cQtInsertDriver::SendLTypeChangedSlot);
    connect(mSendRTypeModel, &cMenuModel::currentIndexChanged, this, &cQtInsertDriver::SendRTypeChangedSlot);
    // A change of socket, unit or level needs no menu switch, so these go to the slot that just
    // refreshes the texts and the dirty state.
    for (cMenuModel* model : {mInsertLevelModel, mReturnLocalModel, mReturnZlineModel, mReturnIOPortModel,
                              mReturnUSBModel, mSendLLocalModel, mSendLZlineModel, mSendLIOPortModel, mSendLUSBModel,
                              mFxUnitModel, mSendRLocalModel, mSendRZlineModel, mSendRIOPortModel, mSendRUSBModel})
        connect(model, &cMenuModel::currentIndexChanged, this, &cQtInsertDriver::dirtyStateInvalidSlot);
    // applyEnabled is worked out from the same picks as isDirty, so it is announced again with
    // each dirty signal.
    connect(this, &cQtInsertDriver::isDirtyChanged, this, &cQtInsertDriver::applyEnabledChanged);
    // Informs arrive on the system-call thread; these carry them to the GUI thread.
    connect(this, &cQtInsertDriver::InsertNVDataChangedSignal, this, &cQtInsertDriver::InsertNVDataChangedSlot);
    connect(this, &cQtInsertDriver::InvalidateMenuSignal, this, &cQtInsertDriver::InvalidateMenuSlot);
    connect(this, &cQtInsertDriver::InsertedFxTypeChangedSignal, this, &cQtInsertDriver::UpdateInsertedFXProgType);

    // The three pointers must name a real menu before the first load, since the type slots and
    // isDirty use them without a null test.
    mReturnIndexModel = mSendLIndexModel = mSendRIndexModel = mEmptyModel;
    mNotify = true;
    mLink = true;
    // Forced, because the socket menus are still empty and have to be filled whatever the stereo
    // state is.
    Reassign(Channel, true);
}

cQtInsertDriver::~cQtInsertDriver() = default;

void cQtInsertDriver::BuildMenus()
{
    auto typeRow = [](int type) {
        return sMenuModelRowNoSubtext(QString::fromLatin1(RoutingDispLongName(static_cast<eRoutingType>(type))), 0,
                                      type);
    };
    // Each row's value is its routing type, which is how LoadRoute finds the row for a stored
    // route. Unassigned is row 0 in the three type menus, and the rest of the code relies on that
    // when it clears a type with setCurrentIndex(0).
    mReturnTypeModel = new cMenuModel(QStringLiteral("ReturnTypeModel"),
                                      {typeRow(ROUTING_UNASSIGNED), typeRow(ROUTING_SRC_LOCAL), typeRow(ROUTING_SRC_ZLINE),
                                       typeRow(ROUTING_SRC_USB), typeRow(ROUTING_SRC_IOPORT),
                                       typeRow(ROUTING_FX_INSERT_L)},
                                      this);
    mSendLTypeModel = new cMenuModel(QStringLiteral("SendLTypeModel"),
                                     {typeRow(ROUTING_UNASSIGNED), typeRow(ROUTING_SINK_LOCAL),
                                      typeRow(ROUTING_SINK_ZLINE), typeRow(ROUTING_SINK_USB),
                                      typeRow(ROUTING_SINK_IOPORT), typeRow(ROUTING_FX_INPUT_L)},
                                     this);
    // There is no FX row here: an FX unit is picked through send L and the return, and both of
    // their slots set send R to Unassigned.
    mSendRTypeModel = new cMenuModel(QStringLiteral("SendRTypeModel"),
                                     {typeRow(ROUTING_UNASSIGNED), typeRow(ROUTING_SINK_LOCAL),
                                      typeRow(ROUTING_SINK_ZLINE), typeRow(ROUTING_SINK_USB),
                                      typeRow(ROUTING_SINK_IOPORT)},
                                     this);
    // The row value, 0 to 2, is the level byte that apply puts in the message and that the record
    // is compared with.
    mInsertLevelModel = new cMenuModel(QStringLiteral("InsertLevelModel"),
                                       {sMenuModelRowNoSubtext(QStringLiteral("Digital"), 0, 0),
                                        sMenuModelRowNoSubtext(QStringLiteral("Analogue"), 0, 1),
                                        sMenuModelRowNoSubtext(QStringLiteral("-10 dBV"), 0, 2)},
                                       this);
    for (cMenuModel* model : {mReturnTypeModel, mSendLTypeModel, mSendRTypeModel, mInsertLevelModel})
        model->setCurrentIndex(0);
    // Serves as the index menu while a type has no sockets to choose, so the index pointers stay
    // valid for Unassigned.
    mEmptyModel = new cMenuModel(QStringLiteral("EmptyModel"), this);
    mReturnLocalModel = new cMenuModel(QStringLiteral("ReturnLocalIndexModal"), this);
    mReturnZlineModel = new cMenuModel(QStringLiteral("ReturnZlineIndexModel"), this);
    mReturnIOPortModel = new cMenuModel(QStringLiteral("ReturnIOPortIndexModel"), this);
    mReturnUSBModel = new cMenuModel(QStringLiteral("ReturnUSBPortIndexModel"), this);
    mSendLLocalModel = new cMenuModel(QStringLiteral("SendLLocalSocketsIndexModel"), this);
    mSendLZlineModel = new cMenuModel(QStringLiteral("SendLZlineIndexModel"), this);
    mSendLIOPortModel = new cMenuModel(QStringLiteral("SendLIOPortIndexModel"), this);
    mSendLUSBModel = new cMenuModel(QStringLiteral("SendLUSBPortIndexModel"), this);
    // Shared by the return and send L: with an FX unit on both, one pick sets the unit for the two
    // of them.
    mFxUnitModel = new cMenuModel(QStringLiteral("SendLFXUnitIndexModel"), this);
    mSendRLocalModel = new cMenuModel(QStringLiteral("SendRLocalSocketsIndexModel"), this);
    mSendRZlineModel = new cMenuModel(QStringLiteral("SendRZlineIndexModel"), this);
    mSendRIOPortModel = new cMenuModel(QStringLiteral("SendRIOPortIndexModel"), this);
    mSendRUSBModel = new cMenuModel(QStringLiteral("SendRUSBPortIndexModel"), this);
}

// Stereo changes the return menus alone, which then list socket pairs. The sends stay single
// because left and right have menus of their own: a stereo strip sees 16 USB returns but 32 USB
// outputs for each send.
void cQtInsertDriver::RebuildIndexModels(bool stereo)
{
    // Without a mapper the lists are null and the local menus end up empty, while the numbered
    // menus are still filled.
    const cSocketMapperObject* mapper = GetSystemSocketMapper();
    const cSocketMapperObject::SocketModel* sources = mapper ? &mapper->SourceModelLocal() : nullptr;
    const cSocketMapperObject::SocketModel* sinks = mapper ? &mapper->SinkModelLocal() : nullptr;
    // Items are parented by their model's list, which deletes them when it is refilled.
    auto numbered = [](cMenuModel* model, int count, bool pairs) {
        Refill(model, NumberedItems(model->items(), count, pairs));
    };
    auto sockets = [](cMenuModel* model, const cSocketMapperObject::SocketModel* list, bool pairs) {
        Refill(model, SocketItems(model->items(), list, pairs));
    };
    sockets(mReturnLocalModel, sources, stereo);
    numbered(mReturnZlineModel, kNumberedSockets, stereo);
    numbered(mReturnIOPortModel, kNumberedSockets, stereo);
    numbered(mReturnUSBModel, kUSBSockets, stereo);
    sockets(mSendLLocalModel, sinks, false);
    numbered(mSendLZlineModel, kNumberedSockets, false);
    numbered(mSendLIOPortModel, kNumberedSockets, false);
    numbered(mSendLUSBModel, kUSBSockets, false);
    QList<iQtMenuItemInterface*> units;
    for (int u = 0; u < 8; ++u)
        units.append(new cMenuItem(QStringLiteral("FX %1").arg(u + 1), QString(), 0, u, mFxUnitModel->items()));
    // The label restarts at 1 while the value runs on: unit 8 becomes "DUV 1" and unit 11 "DUV 4".
    for (int u = 8; u < kFxUnits; ++u)
        units.append(new cMenuItem(QStringLiteral("DUV %1").arg(u - 7), QString(), 0, u, mFxUnitModel->items()));
    Refill(mFxUnitModel, units);
    sockets(mSendRLocalModel, sinks, false);
    numbered(mSendRZlineModel, kNumberedSockets, false);
    numbered(mSendRIOPortModel, kNumberedSockets, false);
    numbered(mSendRUSBModel, kUSBSockets, false);
    // Remembered so that Reassign can skip the rebuild when the next strip has the same width.
    mBuiltStereo = stereo ? 1 : 0;
}

void cQtInsertDriver::Reassign(UBYTE Channel, bool Force)
{
    sSystemDataLock lock;
    // Held low during the rebuild, because each refilled menu jumps to row 0 and would otherwise
    // report a dirty state for picks nobody made.
    mNotify = false;
    // Has to be worked out before the two members are overwritten, as it compares the new channel
    // and its width with the old ones.
    const bool moved = Channel != mChannel || ChannelIsStereo(Channel) != mStereo;
    mChannel = Channel;
    mStereo = ChannelIsStereo(Channel);
    // The insert subscriptions are bound to one channel, so the old ones are dropped first;
    // otherwise messages for the previous channel would still reload this editor.
    ClearEntrypoints();
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);
    // One subscription for each FX unit, because a library recall can change the program type
    // shown for an inserted unit.
    for (UBYTE unit = 0; unit < kFxUnits; ++unit)
        AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, unit);
    AddEntrypoint(DEST_INSERT, PARAM_INSERT_ROUTING, Channel);
    AddEntrypoint(DEST_INSERT, PARAM_INSERT_ROUTE_REPLACED, Channel);

    const cAudioChannel* strip = mChannelManager ? mChannelManager->GetAudioChannelForDeskChannel(Channel) : nullptr;
    const bool stripStereo = strip && strip->isStereo();
    if (Force || mBuiltStereo != (stripStereo ? 1 : 0))
        RebuildIndexModels(stripStereo);
    mNotify = true;
    // The snapshot must hold the new channel's values before the signal goes out, since the slot
    // loads from the snapshot and not from the record.
    TakeSnapshot();
    emit InsertNVDataChangedSignal();
    if (moved)
        emit targetChanged();
}

// Copies the channel's routes and level out of the record, so that InsertNVDataChangedSlot can
// load them later without touching the record. With no record, or a channel beyond the image, the
// previous snapshot stays in place.
void cQtInsertDriver::TakeSnapshot()
{
    QMutexLocker lock(&mSnapshotMutex);
    const cNVData* record = LiveRecord();
    if (!record || mChannel >= NVImage::kNumChannels)
        return;
    const sNVChannel& channel = record->mData.mChannels[mChannel];
    mSnapshotSendL = Pack(channel.mSourceRoutes[kRouteSendL]);
    mSnapshotSendR = Pack(channel.mSourceRoutes[kRouteSendR]);
    mSnapshotReturn = Pack(channel.mSourceRoutes[kRouteInsertReturn]);
    mSnapshotLevel = UBYTE(channel.mInsert.mValue);
}

// ---- picks ----

void cQtInsertDriver::ReturnTypeChangedSlot()
{
    // Switches the index menu to suit the new type, puts it on its first row, then lets
    // FxUnitCoupling bring send L into line. LoadRoute depends on this slot having run before it
    // looks up a socket.
    const int type = ItemValue(mReturnTypeModel);
    switch (type) {
    case ROUTING_SRC_LOCAL:
        mReturnIndexModel = mReturnLocalModel;
        break;
    case ROUTING_SRC_ZLINE:
        mReturnIndexModel = mReturnZlineModel;
        break;
    case ROUTING_SRC_USB:
        mReturnIndexModel = mReturnUSBModel;
        break;
    case ROUTING_SRC_IOPORT:
        mReturnIndexModel = mReturnIOPortModel;
        break;
    case ROUTING_FX_INSERT_L: {
        mReturnIndexModel = mFxUnitModel;
        mSendRTypeModel->setCurrentIndex(0);
        // Moving send L to its FX row runs SendLTypeChangedSlot, which in turn sets the return to
        // its FX row. The return already stands there, so the exchange ends as long as
        // setCurrentIndex signals real changes alone.
        const int fxSend = mSendLTypeModel->indexForValue(ROUTING_FX_INPUT_L);
        if (fxSend >= 0)
            mSendLTypeModel->setCurrentIndex(fxSend);
        break;
    }
    default:
        mReturnIndexModel = mEmptyModel;
        break;
    }
    emit returnIndexModelChanged();
    mReturnIndexModel->setCurrentIndex(0);
    // Skipped while stored routes are being loaded, so that loading one side does not clear the
    // other or reset the level.
    if (mLink)
        FxUnitCoupling(type == ROUTING_FX_INSERT_L, mSendLTypeModel, ROUTING_FX_INPUT_L);
    EndOfPick();
}

void cQtInsertDriver::SendLTypeChangedSlot()
{
    const cAudioChannel* strip = mChannelManager ? mChannelManager->GetAudioChannelForDeskChannel(mChannel) : nullptr;
    // The strip is needed for the stereo test below. Without one the slot leaves before the menu,
    // send R or the texts are touched.
    if (!strip) {
        LOG_ERROR("cQtInsertDriver::%s() - INVALID CHANNEL:%d", "SendLTypeChangedSlot", int(mChannel));
        return;
    }
    const int type = ItemValue(mSendLTypeModel);
    // Stays null for Unassigned and for an FX unit, so the step that moves send R applies to
    // socket types alone.
    cMenuModel* sendRModel = nullptr;
    switch (type) {
    case ROUTING_SINK_LOCAL:
        mSendLIndexModel = mSendLLocalModel;
        sendRModel = mSendRLocalModel;
        break;
    case ROUTING_SINK_ZLINE:
        mSendLIndexModel = mSendLZlineModel;
        sendRModel = mSendRZlineModel;
        break;
    case ROUTING_SINK_USB:
        mSendLIndexModel = mSendLUSBModel;
        sendRModel = mSendRUSBModel;
        break;
    case ROUTING_SINK_IOPORT:
        mSendLIndexModel = mSendLIOPortModel;
        sendRModel = mSendRIOPortModel;
        break;
    case ROUTING_FX_INPUT_L: {
        mSendLIndexModel = mFxUnitModel;
        mSendRTypeModel->setCurrentIndex(0);
        const int fxReturn = mReturnTypeModel->indexForValue(ROUTING_FX_INSERT_L);
        if (fxReturn >= 0)
            mReturnTypeModel->setCurrentIndex(fxReturn);
        break;
    }
    default:
        mSendLIndexModel = mEmptyModel;
        break;
    }
    // The type goes first, because a type change makes SendRTypeChangedSlot put the socket back on
    // row 0. Picking USB on a stereo strip thus gives output 1 (value 0) on the left and output 2
    // (value 1) on the right. If send R already had the type, its socket is still set to row 1.
    if (sendRModel && strip->isStereo()) {
        // Send R takes the socket after send L's.
        const int sameType = mSendRTypeModel->indexForValue(type);
        if (sameType >= 0)
            mSendRTypeModel->setCurrentIndex(sameType);
        sendRModel->setCurrentIndex(1);
    }
    emit sendLIndexModelChanged();
    mSendLIndexModel->setCurrentIndex(0);
    if (mLink)
        FxUnitCoupling(type == ROUTING_FX_INPUT_L, mReturnTypeModel, ROUTING_FX_INSERT_L);
    EndOfPick();
}

void cQtInsertDriver::SendRTypeChangedSlot()
{
    // Send R has no part in the FX coupling, so this slot just switches its menu and starts it at
    // the first socket. Types without a case, Unassigned among them, get the empty menu.
    switch (ItemValue(mSendRTypeModel)) {
    case ROUTING_SINK_LOCAL:
        mSendRIndexModel = mSendRLocalModel;
        break;
    case ROUTING_SINK_ZLINE:
        mSendRIndexModel = mSendRZlineModel;
        break;
    case ROUTING_SINK_USB:
        mSendRIndexModel = mSendRUSBModel;
        break;
    case ROUTING_SINK_IOPORT:
        mSendRIndexModel = mSendRIOPortModel;
        break;
    default:
        mSendRIndexModel = mEmptyModel;
        break;
    }
    emit sendRIndexModelChanged();
    mSendRIndexModel->setCurrentIndex(0);
    EndOfPick();
}

// When the return goes from an FX unit to a local socket while send L is still on FX, send L is
// set to Unassigned. That runs send L's slot, whose own coupling call finds the return no longer
// on FX and leaves it alone. An FX unit also puts the level back to row 0, Digital.
void cQtInsertDriver::FxUnitCoupling(bool fxUnit, cMenuModel* otherTypeModel, int otherFxType)
{
    // An FX unit is always send L and return together: leaving it on one side clears the other.
    if (!fxUnit && ItemValue(otherTypeModel) == otherFxType)
        otherTypeModel->setCurrentIndex(0);
    SetIsFxUnit(fxUnit);
    if (mIsFxUnit)
        mInsertLevelModel->setCurrentIndex(0);
}

void cQtInsertDriver::SetIsFxUnit(bool fxUnit)
{
    if (mIsFxUnit == fxUnit)
        return;
    mIsFxUnit = fxUnit;
    emit isFxUnitChanged();
}

void cQtInsertDriver::dirtyStateInvalidSlot()
{
    EndOfPick();
}

void cQtInsertDriver::EndOfPick()
{
    // The texts follow each pick even while mNotify is low; the dirty signal alone is held back.
    // Code that lowers mNotify must therefore see to it that isDirtyChanged is emitted once at the
    // end.
    UpdateAssignmentTexts();
    if (mNotify)
        emit isDirtyChanged();
}

// ---- pending and applied state ----

cQtInsertDriver::sPick cQtInsertDriver::Pending(cMenuModel* typeModel, cMenuModel* indexModel) const
{
    // A socket of -1 means that the index menu has no current item; the assignment texts then read
    // "Unassigned".
    return {ItemValue(typeModel), ItemValue(indexModel, -1)};
}

bool cQtInsertDriver::isDirty() const
{
    // A menu without a current item counts as unchanged, so the empty index menu of an unassigned
    // type does not make the editor dirty.
    auto differs = [](const cMenuModel* model, int applied) {
        const iQtMenuItemInterface* item = model->itemAtCurrentIndex();
        return item && item->value() != applied;
    };
    // The item value is narrowed to the width of the stored index so that both sides compare
    // alike.
    auto socketDiffers = [](const cMenuModel* model, UWORD applied) {
        const iQtMenuItemInterface* item = model->itemAtCurrentIndex();
        return item && UWORD(item->value()) != applied;
    };
    return differs(mReturnTypeModel, mAppliedReturn.mType) || differs(mSendLTypeModel, mAppliedSendL.mType) ||
           differs(mSendRTypeModel, mAppliedSendR.mType) || socketDiffers(mReturnIndexModel, mAppliedReturn.mIndex) ||
           socketDiffers(mSendLIndexModel, mAppliedSendL.mIndex) ||
           socketDiffers(mSendRIndexModel, mAppliedSendR.mIndex) || differs(mInsertLevelModel, mAppliedLevel);
}

bool cQtInsertDriver::applyEnabled() const
{
    if (!isDirty())
        return false;
    const sPick left = Pending(mSendLTypeModel, mSendLIndexModel);
    const sPick right = Pending(mSendRTypeModel, mSendRIndexModel);
    const int ret = ItemValue(mReturnTypeModel);
    // With no send L, the one thing that may be applied is the complete removal of the insert. A
    // return or a send R on its own is refused.
    if (left.mType == ROUTING_UNASSIGNED)
        return right.mType == ROUTING_UNASSIGNED && ret == ROUTING_UNASSIGNED;
    const bool keepsAppliedSendL = left.mType == mAppliedSendL.mType && UWORD(left.mSocket) == mAppliedSendL.mIndex;
    if (mStereo && (left.mType != ROUTING_FX_INPUT_L || keepsAppliedSendL)) {
        // Left and right may not share an output. USB value 4 on both sides is refused, while 4
        // and 5 pass. The low 8 bits are compared because apply sends no more than those.
        const bool sameAsLeft = right.mType == left.mType && (right.mSocket & 0xFF) == (left.mSocket & 0xFF);
        return ret != ROUTING_UNASSIGNED && right.mType != ROUTING_UNASSIGNED && !sameAsLeft;
    }
    return ret != ROUTING_UNASSIGNED;
}

// Works from the three route types alone, without the sockets. A mono strip ignores sendR, and a
// signal goes out just for a flag that has changed.
void cQtInsertDriver::UpdateInsertStateFlags(int sendL, int sendR, int ret)
{
    const bool bypass = mStereo ? cInsertRecipient::InsertBypassEnabledDual(UBYTE(sendL), UBYTE(sendR), UBYTE(ret))
                                : cInsertRecipient::InsertBypassEnabled(UBYTE(sendL), UBYTE(ret));
    const bool broken = mStereo ? cInsertRecipient::InsertIsBrokenDual(UBYTE(sendL), UBYTE(sendR), UBYTE(ret))
                                : cInsertRecipient::InsertIsBroken(UBYTE(sendL), UBYTE(ret));
    if (bypass != mBypassEnabled) {
        mBypassEnabled = bypass;
        emit bypassEnabledChanged();
    }
    if (broken != mInsertBroken) {
        mInsertBroken = broken;
        emit insertBrokenChanged();
    }
}

void cQtInsertDriver::apply()
{
    const sPick left = Pending(mSendLTypeModel, mSendLIndexModel);
    // A mono strip sends an empty route here, whatever the send R menus still show.
    const sPick right = mStereo ? Pending(mSendRTypeModel, mSendRIndexModel) : sPick{};
    const sPick ret = Pending(mReturnTypeModel, mReturnIndexModel);
    // An unassigned pick has socket -1, which the mask alone would turn into 255; the type test
    // stores 0 instead.
    auto route = [](const sPick& pick) {
        return sNVRouting{UWORD(pick.mType ? pick.mSocket & 0xFF : 0), UBYTE(pick.mType), 0};
    };
    const bool bypassPossible = mStereo ? cInsertRecipient::InsertBypassEnabledDual(UBYTE(left.mType),
                                                                                    UBYTE(right.mType), UBYTE(ret.mType))
                                        : cInsertRecipient::InsertBypassEnabled(UBYTE(left.mType), UBYTE(ret.mType));
    // The picks become the applied state at once, without waiting for the message to come back, so
    // isDirty is already false when it is announced below.
    mAppliedReturn = route(ret);
    mAppliedSendL = route(left);
    mAppliedSendR = route(right);
    mAppliedLevel = UBYTE(ItemValue(mInsertLevelModel));
    {
        sSystemDataLock lock;
        const bool assigned = cInsertRecipient::ChannelInsertAssigned(mChannel);
        const cNVData* record = LiveRecord();
        // A newly completed insert starts switched in; an incomplete one is always sent switched out.
        UBYTE bypass = 1;
        // An insert that was already assigned carries over the stored mIn as 0 or 1. One that was
        // not assigned, or whose record cannot be read, gets 0, and an incomplete one keeps the 1
        // set above.
        if (bypassPossible)
            bypass = assigned && record && mChannel < NVImage::kNumChannels
                         ? UBYTE(record->mData.mChannels[mChannel].mInsert.mIn ? 1 : 0)
                         : 0;
        // Clearing wipes the address bytes written by the constructor as well, so they are put in
        // again before the routes.
        mMessage.Clear();
        mMessage.Put(ParamMsg::kSourceDest, DEST_INSERT);
        mMessage.Put(ParamMsg::kTargetDest, DEST_INSERT);
        mMessage.Put(ParamMsg::kParam, PARAM_INSERT_ROUTING);
        mMessage.Put(InsertRoutingMsg::kChannel, mChannel);
        CopySourceRoute(mAppliedSendL, mMessage.GetData() + InsertRoutingMsg::kSendL);
        CopySourceRoute(mAppliedSendR, mMessage.GetData() + InsertRoutingMsg::kSendR);
        CopySourceRoute(mAppliedReturn, mMessage.GetData() + InsertRoutingMsg::kReturn);
        mMessage.Put(InsertRoutingMsg::kBlock + 1, bypass);
        mMessage.Put(InsertRoutingMsg::kBlock + 2, mAppliedLevel);
        // Marks the message as filled; ActionTick sends it. Applying twice before the tick
        // overwrites the message, and the last picks go out once.
        mSendPending = true;
    }
    RequestDeferredTick();
    UpdateCurrentTexts();
    emit isDirtyChanged();
    emit unassignedChanged();
    UpdateInsertStateFlags(left.mType, right.mType, ret.mType);
}

void cQtInsertDriver::cancel()
{
    // Reloads the menus from the last snapshot through the same slot that handles messages, so
    // unapplied picks are replaced by the stored routes.
    emit InsertNVDataChangedSignal();
}

void cQtInsertDriver::unassign()
{
    // Keeps the three type changes from announcing intermediate dirty states. apply then sends the
    // result straight away and emits the signal once; the level goes out as it is currently
    // picked.
    mNotify = false;
    mReturnTypeModel->setCurrentIndex(0);
    mSendLTypeModel->setCurrentIndex(0);
    mSendRTypeModel->setCurrentIndex(0);
    mNotify = true;
    apply();
}

void cQtInsertDriver::ActionTick()
{
    // A tick with nothing pending sends nothing. The flag is lowered before the send, so an apply
    // made during the send is kept for the next tick.
    if (!mSendPending)
        return;
    mSendPending = false;
    SendLocalMessage(mMessage, this);
}

// ---- informs and loading ----

void cQtInsertDriver::EntrypointMessage(cCMNetMessage& message)
{
    // Makes sure the parameter header is complete before its bytes are read.
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE dest = message.At(ParamMsg::kTargetDest);
    const UBYTE param = message.At(ParamMsg::kParam);
    // Here the channel byte carries the FX unit, matching the subscriptions made in Reassign. A
    // library recall changes the unit's program and not the routes, so there is nothing to reload.
    if (dest == DEST_REGISTRY && param == PARAM_BASE_LIB_RECALL) {
        emit InsertedFxTypeChangedSignal(message.At(ParamMsg::kChannel));
        return;
    }
    if (dest == DEST_REGISTRY && param == PARAM_BASE_NV_UPDATE) {
        // Must be emitted before the data signal below: the menus are refilled first, and the load
        // then selects rows in the new ones. The other way round, the refill would wipe the loaded
        // sockets.
        emit InvalidateMenuSignal();
    } else if (!(dest == DEST_INSERT && (param == PARAM_INSERT_ROUTING || param == PARAM_INSERT_ROUTE_REPLACED)) &&
               !(dest == DEST_SCENEMANAGER && (param == PARAM_BASE_SHOW_RECALL || param == PARAM_BASE_SCENE_RECALL))) {
        return;
    }
    TakeSnapshot();
    emit InsertNVDataChangedSignal();
}

// indexModel is a reference to the member pointer, because setting the type makes the slot point
// that member at another menu. A pointer passed by value would still name the old menu, and the
// socket would be looked up there.
bool cQtInsertDriver::LoadRoute(cMenuModel* typeModel, cMenuModel* const& indexModel, const sNVRouting& route,
                                const char* who)
{
    const int typeIndex = typeModel->indexForValue(route.mType);
    // A type the menu does not offer, such as an FX input stored for send R, is logged and shown
    // as Unassigned.
    if (typeIndex < 0) {
        LOG_ERROR("%s - Invalid Type: %d", who, int(route.mType));
        typeModel->setCurrentIndex(0);
        return false;
    }
    typeModel->setCurrentIndex(typeIndex); // the type slot switches the index menu
    // A socket that is not listed leaves the menu on its row. This can happen with pairs: a stereo
    // numbered return menu holds even values, so a stored socket 5 is not found.
    const int socketIndex = indexModel->indexForValue(route.mIndex);
    if (socketIndex >= 0)
        indexModel->setCurrentIndex(socketIndex);
    return true;
}

void cQtInsertDriver::InsertNVDataChangedSlot()
{
    mNotify = false;
    std::uint32_t sendL, sendR, ret;
    UBYTE level;
    {
        // The values are copied out and the mutex is released before the menus are touched. Their
        // slots take the data lock, and Reassign takes the snapshot mutex while holding that lock,
        // so keeping the mutex here could deadlock.
        QMutexLocker lock(&mSnapshotMutex);
        sendL = mSnapshotSendL;
        sendR = mSnapshotSendR;
        ret = mSnapshotReturn;
        level = mSnapshotLevel;
    }
    // Coupling is off while the stored routes are half loaded; otherwise a return without FX could
    // clear a send L that has not been loaded yet.
    mLink = false;
    mAppliedReturn = cInsertRecipient::UnpackRoute(ret);
    LoadRoute(mReturnTypeModel, mReturnIndexModel, mAppliedReturn, "UpdateReturnSourceInternal");
    mAppliedSendL = cInsertRecipient::UnpackRoute(sendL);
    LoadRoute(mSendLTypeModel, mSendLIndexModel, mAppliedSendL, "UpdateSendLSinkInternal");
    mLink = true;
    // The coupling that normally sets this flag was off during the load, so it is derived here
    // from the applied send L.
    SetIsFxUnit(mAppliedSendL.mType == ROUTING_FX_INPUT_L);
    if (mIsFxUnit)
        SetInsertedFxUnitType(FxTypeOfPickedUnit());
    mLink = false;
    mAppliedSendR = cInsertRecipient::UnpackRoute(sendR);
    // Send R is loaded last, since loading send L on a stereo strip moves send R to the same type
    // and the second socket, which would overwrite its stored route.
    LoadRoute(mSendRTypeModel, mSendRIndexModel, mAppliedSendR, "UpdateSendRSinkInternal");
    mLink = true;

    mAppliedLevel = level;
    const int levelIndex = mInsertLevelModel->indexForValue(level);
    if (levelIndex < 0) {
        LOG_ERROR("%s - Invalid Level: %d", "UpdateInsertLevelInternal", int(level));
        mInsertLevelModel->setCurrentIndex(0);
    } else {
        mInsertLevelModel->setCurrentIndex(levelIndex);
    }
    UpdateCurrentTexts();
    // From here on picks are reported again, and the whole load is announced as one change.
    mNotify = true;
    emit isDirtyChanged();
    emit unassignedChanged();
    // For a mono strip send R counts as unassigned, the same as in apply.
    UpdateInsertStateFlags(mAppliedSendL.mType, mStereo ? mAppliedSendR.mType : 0, mAppliedReturn.mType);
}

void cQtInsertDriver::InvalidateMenuSlot()
{
    // The refill puts the socket picks back on their first rows; the data signal emitted right
    // after the one for this slot restores them. Without a strip the menus are built as mono.
    const cAudioChannel* strip = mChannelManager ? mChannelManager->GetAudioChannelForDeskChannel(mChannel) : nullptr;
    RebuildIndexModels(strip && strip->isStereo());
}

int cQtInsertDriver::PickedFxUnit() const
{
    // The value is a unit number just while send L is on an FX unit; with another type the same
    // menu lists sockets. Callers check mIsFxUnit first.
    return ItemValue(mSendLIndexModel, -1);
}

UBYTE cQtInsertDriver::FxTypeOfPickedUnit() const
{
    const int unit = PickedFxUnit();
    // Covers both the -1 of an empty menu and a number beyond the record's unit array.
    if (unit < 0 || unit >= int(NVImage::kNumFXUnits))
        return cFXDriverHolder::NONE;
    UBYTE progType = 0;
    {
        sSystemDataLock lock;
        const cNVData* record = LiveRecord();
        if (!record)
            return cFXDriverHolder::NONE;
        progType = record->mData.mFXUnits[unit].mProgType;
    }
    return UBYTE(cFXDriverHolder::uiFxTypeFromDSPProgType(progType));
}

void cQtInsertDriver::SetInsertedFxUnitType(int type)
{
    if (mInsertedFxUnitType == type)
        return;
    mInsertedFxUnitType = UBYTE(type);
    emit insertedFxUnitTypeChanged();
}

void cQtInsertDriver::UpdateInsertedFXProgType(UBYTE FxUnit)
{
    // Recalls arrive for all twelve units, so one for another unit is passed over: with unit 3
    // inserted, a recall on unit 5 changes nothing. With no FX unit inserted the type is set to 0.
    if (!mIsFxUnit)
        SetInsertedFxUnitType(0);
    else if (PickedFxUnit() == FxUnit)
        SetInsertedFxUnitType(FxTypeOfPickedUnit());
}

// ---- texts ----

void cQtInsertDriver::UpdateCurrentTexts()
{
    auto text = [](const sNVRouting& route, const char* format) {
        if (route.mType == ROUTING_UNASSIGNED)
            return QStringLiteral("Unassigned");
        const bool fxUnit = route.mType == ROUTING_FX_INSERT_L || route.mType == ROUTING_FX_INPUT_L;
        // FX routes store a unit number, and the name is looked up at twice that number: unit 3 at
        // 6. Other types use the stored index directly.
        const int socket = fxUnit ? route.mIndex * 2 : route.mIndex;
        // Passing both names in one arg call fills the two places together, so a percent sign and
        // digit in the first name are not taken for a placeholder.
        return QString::fromLatin1(format).arg(ShortName(route.mType), SocketName(route.mType, socket));
    };
    // Each text has its own signal, passed in as a member pointer and emitted just when the text
    // differs.
    auto set = [this](QString& member, const QString& value, void (cQtInsertDriver::*notify)()) {
        if (member == value)
            return;
        member = value;
        emit(this->*notify)();
    };
    set(mCurrentLeftSend, text(mAppliedSendL, "%1, Output %2"), &cQtInsertDriver::currentLeftSendChanged);
    set(mCurrentRightSend, text(mAppliedSendR, "%1, Output %2"), &cQtInsertDriver::currentRightSendChanged);
    set(mCurrentReturn, text(mAppliedReturn, "%1, Input %2"), &cQtInsertDriver::currentReturnChanged);
}

// Tells what currently feeds the picked output, so the user sees what the pick would replace. It
// finds the output's entry in the record's routing tables and words the source found there. The
// caller must hold the data lock, as UpdateAssignmentTexts does.
QString cQtInsertDriver::SinkAssignment(const sPick& sink) const
{
    const cNVData* record = LiveRecord();
    if (!record || sink.mSocket < 0)
        return QStringLiteral("Unassigned");
    const sNVRoutingTables& tables = record->mData.mRoutingTables;
    const unsigned index = unsigned(sink.mSocket);
    const sNVRouting* feed = nullptr;
    // Returns null for a socket beyond the table, which ends as "Unassigned" instead of a read
    // past the array.
    auto in = [&](const sNVRouting* table, std::size_t size) { return index < size ? &table[index] : nullptr; };
    switch (sink.mType) {
    case ROUTING_SINK_LOCAL:
        feed = in(tables.mLocal, std::size(tables.mLocal));
        break;
    case ROUTING_SINK_PQ:
        feed = in(tables.mPQ, std::size(tables.mPQ));
        break;
    case ROUTING_SINK_ZLINE:
        feed = in(tables.mZline, std::size(tables.mZline));
        break;
    case ROUTING_SINK_USB:
        feed = in(tables.mUSB, std::size(tables.mUSB));
        break;
    case ROUTING_SINK_IOPORT:
        feed = in(tables.mIOPort, std::size(tables.mIOPort));
        break;
    case ROUTING_FX_INPUT_L:
        feed = index < kFxUnits ? &tables.mFXUnits[index].mInput : nullptr;
        break;
    default:
        break;
    }
    if (!feed)
        return QStringLiteral("Unassigned");
    const int type = feed->mType;
    const unsigned source = feed->mIndex;
    // The index is a channel number for direct outs and insert sends but a socket for the tie-line
    // types. The strip and the stereo flag are looked up regardless, and the tie-line cases do not
    // use them.
    const cAudioChannel* strip =
        mChannelManager && source < NVImage::kNumChannels ? mChannelManager->GetAudioChannelForDeskChannel(UBYTE(source))
                                                          : nullptr;
    const bool stereo = ChannelIsStereo(source);
    switch (type) {
    case ROUTING_SRC_LOCAL:
    case ROUTING_SRC_ZLINE:
    case ROUTING_SRC_USB:
    case ROUTING_SRC_IOPORT:
    case ROUTING_FX_INSERT_L:
        return QStringLiteral("Tie Line %1, %2").arg(ShortName(type), SocketName(type, int(source)));
    case ROUTING_INPUT_DIRECT_L:
    case ROUTING_INPUT_DIRECT_R: {
        if (!strip)
            return QStringLiteral("Unassigned");
        const bool input = strip->uiChannelType() == cChannel::INPUT;
        QString text = (input ? QStringLiteral("Direct Out for %1 %2") : QStringLiteral("Mix Out for %1 %2"))
                           .arg(strip->channelTypeName(), strip->channelNumberString());
        // A stereo channel feeds left and right separately, so the side is added to the text; a
        // mono channel has no suffix.
        if (stereo)
            text += type == ROUTING_INPUT_DIRECT_L ? QStringLiteral(" L") : QStringLiteral(" R");
        return text;
    }
    case ROUTING_INSERT_SEND_L:
    case ROUTING_INSERT_SEND_R: {
        if (!strip)
            return QStringLiteral("Unassigned");
        QString text =
            QStringLiteral("%1 Insert Send, %2").arg(strip->channelTypeName(), strip->channelNumberString());
        if (stereo)
            text += type == ROUTING_INSERT_SEND_L ? QStringLiteral(" Left") : QStringLiteral(" Right");
        return text;
    }
    default:
        return QStringLiteral("Unassigned");
    }
}

// Finds who already uses the picked input. Channels are searched in rising order, and within a
// channel the source, the insert return and the side chain in turn; talkback and PAFL follow. The
// first match ends the search, so one user is named even if several share the socket. The caller
// holds the data lock.
QString cQtInsertDriver::SourceAssignment(const sPick& source) const
{
    const cNVData* record = LiveRecord();
    if (!record || source.mType == ROUTING_UNASSIGNED || source.mSocket < 0)
        return QStringLiteral("Unassigned");
    const unsigned socket = unsigned(source.mSocket);
    auto uses = [&](const sNVRouting& route, bool stereo) {
        if (route.mType != source.mType)
            return false;
        // A stereo route on socket c also takes the odd socket c + 1.
        return route.mIndex == socket || (stereo && route.mIndex + 1u == socket && socket % 2 == 1);
    };
    for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
        if (!ChannelExists(channel))
            continue;
        const cAudioChannel* strip = mChannelManager ? mChannelManager->GetAudioChannelForDeskChannel(UBYTE(channel))
                                                     : nullptr;
        if (!strip)
            continue;
        const bool stereo = ChannelIsStereo(channel);
        const sNVRouting* routes = record->mData.mChannels[channel].mSourceRoutes;
        const QString prefix = strip->channelTypeName();
        const QString number = strip->channelNumberString();
        if (uses(routes[kRouteChannelSource], stereo)) {
            const bool input = strip->uiChannelType() == cChannel::INPUT;
            return (input ? QStringLiteral("Input for %1 %2") : QStringLiteral("Ext-in for %1 %2")).arg(prefix, number);
        }
        if (uses(routes[kRouteInsertReturn], stereo))
            return QStringLiteral("Insert RTN for %1 %2").arg(prefix, number);
        if (uses(routes[kRouteCompSideChain], stereo))
            return QStringLiteral("Comp SC Source for %1 %2").arg(prefix, number);
    }
    // The talkback and PAFL routes take a single socket, so they are matched without the pair
    // rule.
    if (uses(record->mData.mMixerRoutes[NVImage::kMixerRouteTalkback], false))
        return QStringLiteral("Talkback");
    if (uses(record->mData.mMixerRoutes[NVImage::kMixerRoutePaflExtIn], false))
        return QStringLiteral("PAFL Ext-in");
    return QStringLiteral("Unassigned");
}

void cQtInsertDriver::UpdateAssignmentTexts()
{
    QString left, right, ret;
    {
        // One lock covers the three lookups, so the texts describe the same state of the record.
        // This lock is released before the signals below go out.
        sSystemDataLock lock;
        left = SinkAssignment(Pending(mSendLTypeModel, mSendLIndexModel));
        right = SinkAssignment(Pending(mSendRTypeModel, mSendRIndexModel));
        ret = SourceAssignment(Pending(mReturnTypeModel, mReturnIndexModel));
    }
    // Runs after each pick and each load, so the comparison keeps unchanged texts from being
    // signalled again.
    if (left != mLeftSendAssignment) {
        mLeftSendAssignment = left;
        emit leftSendAssignmentChanged();
    }
    if (right != mRightSendAssignment) {
        mRightSendAssignment = right;
        emit rightSendAssignmentChanged();
    }
    if (ret != mReturnAssignment) {
        mReturnAssignment = ret;
        emit returnAssignmentChanged();
    }
}

#include "moc_QtInsertDriver.cpp"
