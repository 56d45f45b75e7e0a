// FX back panel: menus of the unit's input source, the router and insert messages that apply it, and
// the routing reports that show what the console holds.
#include "QtFxBackPanelDriver.h"

#include "AudioChannel.h"
#include "BreakpointTables.h"
#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ChannelImage.h"
#include "ChannelManager.h"
#include "ChannelMenuItem.h"
#include "ConsoleLog.h"
#include "CreateOrReassignDriver.h"
#include "DriverCleaner.h"
#include "InsertRecipient.h"
#include "LiveRecord.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"
#include "RoutingRecipient.h"
#include "SystemDataLock.h"

#include <QMutexLocker>

namespace {

// Together with the next constant this splits the units into three groups: 0 to 3 have an FX send
// strip, 4 to 7 have none, and from 8 up they have a DUV send strip.
constexpr UBYTE kFirstDUVUnit = 8;
constexpr UBYTE kFirstUnitWithoutFxSend = 4;
constexpr UBYTE kMainLRChannel = 104;
constexpr UBYTE kFirstFXSendChannel = 107;
constexpr UBYTE kFirstDUVSendChannel = 111;
constexpr UBYTE kLastDUVSendChannel = 114;
constexpr UBYTE kNoChannel = 255;
constexpr UBYTE kSendToMain = 32; // the send mix byte of a strip's send to main LR
constexpr UBYTE kMixerParamSend = 14;
constexpr UBYTE kMixerParamTrim = 25;
constexpr UBYTE kPEQParamIn = 26;
constexpr unsigned kFxRouteChannelSource = 0;

// The console index whose strip type seeds the channel menu for a source type.
UBYTE ChannelOfSourceType(int sourceType)
{
    // Insert and direct-out types of one kind share a strip, since its strip type is what fills
    // the channel menu. Both group types give 72, so the menu lists the groups and starts at that
    // strip.
    switch (sourceType) {
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_INSERT_INPUT:
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_INPUT:
        return 0;
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_INSERT_GROUP:
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_GROUP:
        return 72;
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_INSERT_AUX:
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_AUX:
        return 88;
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_INSERT_MAIN:
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_MAIN:
        return kMainLRChannel;
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_INSERT_MATRIX:
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_MATRIX:
        return 115;
    case cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_FX_SEND:
        return kFirstFXSendChannel;
    default:
        return kNoChannel;
    }
}

bool IsFxStripType(int type)
{
    // This holds only while the strip types from FX_RETURN to DUV_SEND stay next to each other in
    // the channel enumeration.
    return type >= cChannel::FX_RETURN && type <= cChannel::DUV_SEND;
}

int CurrentValue(const cMenuModel* model, int none)
{
    // With no current row, as after setting index -1, the caller's fallback comes back instead of
    // a value.
    const iQtMenuItemInterface* item = model->itemAtCurrentIndex();
    return item ? item->value() : none;
}

QList<sMenuModelRowNoSubtext> DirectOutRows()
{
    // Each row carries two keys. The strip type finds the row when a routing is shown, and the
    // source type is what editing and applying use.
    return {{QStringLiteral("Group"), cChannel::GROUP, cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_GROUP},
            {QStringLiteral("Aux"), cChannel::AUX, cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_AUX},
            {QStringLiteral("Main"), cChannel::MAIN_LR, cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_MAIN},
            {QStringLiteral("Matrix"), cChannel::MATRIX, cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_MATRIX},
            {QStringLiteral("Ip Direct Out"), cChannel::INPUT, cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_INPUT}};
}

cMenuModel* DirectOutMenu(const QString& name, cMenuItem** sendItem, const QString& sendText, int sendType,
                          QObject* parent)
{
    auto* model = new cMenuModel(name, parent);
    // The pointer also decides whether there is a send row at all. Where it is null, Group moves
    // up from row 1 to row 0, so a row index means different things in different menus.
    if (sendItem)
        *sendItem = model->AddItem(sendText, sendType, cQtFxBackPanelDriver::FX_SOURCE_TYPE_DIRECT_OUT_FX_SEND);
    for (const sMenuModelRowNoSubtext& row : DirectOutRows())
        model->AddItem(row.mButtonText, row.mType, row.mValue);
    return model;
}

} // namespace

cQtFxBackPanelDriver::cQtFxBackPanelDriver(UBYTE FxUnit, cChannelManager* ChannelManager)
    : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mCleaner(new cDriverCleaner(this)),
      mChannelManager(ChannelManager)
{
    sSystemDataLock lock;
    SetFxUnit(FxUnit);
    // The unit is set before and the menus are built here because the choice of direct-out menu
    // below needs both.
    BuildMenus();
    mDirectOutModel = DirectOutModelForUnit();
    mDirectOutModel->setCurrentIndex(0);
    emit directOutModelChanged();

    // The applied indexes start equal to the shown ones, so that the first comparison finds no
    // pending edit.
    mAppliedRoutingIndex = mRoutingModeModel->currentIndex();
    mAppliedInsertTypeIndex = mInsertTypeModel->currentIndex();
    mAppliedDirectOutIndex = mDirectOutModel->currentIndex();
    mAppliedChannelModelIndex = mChannelModel->currentIndex();
    mMessage = cCMNetMessage(ParamMsg::kLength, MV_MT_PARAM);
    mInsertMessage = cCMNetMessage(InsertRoutingMsg::kLength + 1, MV_MT_PARAM);
    mInsertMessage.SetLongFrame(true);

    // Router messages carry a single route and are read directly. The scene, show and registry
    // messages lead to a fresh read of the whole routing from the record.
    AddEntrypoint(DEST_ROUTER, PARAM_ROUTER_ROUTE, 0);
    AddEntrypoint(DEST_ROUTER, PARAM_ROUTER_ROUTE_ASSIGN, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0);
    AddEntrypoint(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0);
    AddEntrypoint(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0);

    // Routes found on the system-call thread are shown on the GUI thread.
    connect(this, &cQtFxBackPanelDriver::UpdateFxRoute, this, &cQtFxBackPanelDriver::UpdateFxRouteSlot);
    // This reports through UpdateFxRoute, so it has to follow the connection above, or the first
    // routing would never reach the menus. Force fills the channel menu whatever type it last had.
    UpdateFXRoutingFromState(true);
    emit DrvConfigChanged();
    UpdateShowApplyCancel();
}

cQtFxBackPanelDriver::~cQtFxBackPanelDriver()
{
    sSystemDataLock lock;
    mCleaner->CleanProperties();
}

void cQtFxBackPanelDriver::BuildMenus()
{
    // The row order must follow the routing mode values, because the mode itself is used as the
    // row index when a routing is shown or edited.
    mRoutingModeModel = new cMenuModel(QStringLiteral("RoutingModeModel"),
                                       {sMenuModelRowNoSubtext(QStringLiteral("Unassigned"), 0, 0),
                                        sMenuModelRowNoSubtext(QStringLiteral("Insert"), 0, 1),
                                        sMenuModelRowNoSubtext(QStringLiteral("Mix->Return"), 0, 2)},
                                       this);
    mInsertTypeModel = new cMenuModel(
        QStringLiteral("InsertTypeModel"),
        {sMenuModelRowNoSubtext(QStringLiteral("Input"), cChannel::INPUT, FX_SOURCE_TYPE_INSERT_INPUT),
         sMenuModelRowNoSubtext(QStringLiteral("Group"), cChannel::GROUP, FX_SOURCE_TYPE_INSERT_GROUP),
         sMenuModelRowNoSubtext(QStringLiteral("Aux"), cChannel::AUX, FX_SOURCE_TYPE_INSERT_AUX),
         sMenuModelRowNoSubtext(QStringLiteral("Main"), cChannel::MAIN_LR, FX_SOURCE_TYPE_INSERT_MAIN),
         sMenuModelRowNoSubtext(QStringLiteral("Matrix"), cChannel::MATRIX, FX_SOURCE_TYPE_INSERT_MATRIX)},
        this);
    mDirectOutFxModel = DirectOutMenu(QStringLiteral("DirectOutFxModel"), &mFxSendItem, QStringLiteral("FX Send"),
                                      cChannel::FX_SEND, this);
    mDirectOutDUVModel = DirectOutMenu(QStringLiteral("DirectOutDUvModel"), &mDUVSendItem,
                                       QStringLiteral("DUV Send"), cChannel::DUV_SEND, this);
    mDirectOutNoFxModel = DirectOutMenu(QStringLiteral("DirectOutNoFxModel"), nullptr, QString(), 0, this);
    mChannelModel = new cMenuModel(QStringLiteral("Channels"), this);
}

// ---- the unit and its strips ----

cChannel* cQtFxBackPanelDriver::Strip(int channelIndex) const
{
    // The parameter is an int so that -1, which SendStripIndex gives for a unit without a send,
    // and 255 are caught before the cast to a byte.
    if (!mChannelManager || channelIndex < 0 || channelIndex >= kNoChannel)
        return nullptr;
    return mChannelManager->GetAudioChannelForDeskChannel(UBYTE(channelIndex));
}

UBYTE cQtFxBackPanelDriver::ReturnStripIndex() const
{
    // Units 0 to 7 return on strips 64 to 71, while unit 8 returns on strip 56 and the later ones
    // follow it.
    return UBYTE(mFxUnit < kFirstDUVUnit ? mFxUnit + 64 : mFxUnit + 48);
}

int cQtFxBackPanelDriver::fxReturnChannelIndex() const
{
    return ReturnStripIndex();
}

int cQtFxBackPanelDriver::SendStripIndex() const
{
    // Units 4 to 7 have no FX send strip.
    if (mFxUnit < kFirstUnitWithoutFxSend)
        return kFirstFXSendChannel + mFxUnit;
    if (mFxUnit >= kFirstDUVUnit && mFxUnit < kNumFxUnits)
        return mFxUnit + 103;
    return -1;
}

void cQtFxBackPanelDriver::SetFxUnit(UBYTE FxUnit)
{
    if (FxUnit == mFxUnit)
        return;
    // The unit is stored first because both strip lookups below read it. The channel signals
    // follow only when the looked-up pointer really differs.
    mFxUnit = FxUnit;
    emit fxReturnChannelIndexChanged();
    cChannel* returnChannel = Strip(ReturnStripIndex());
    if (returnChannel != mReturnChannel) {
        mReturnChannel = returnChannel;
        emit returnChannelChanged();
    }
    cChannel* sendChannel = Strip(SendStripIndex());
    if (sendChannel != mSendChannel) {
        mSendChannel = sendChannel;
        emit sendChannelChanged();
    }
}

cMenuModel* cQtFxBackPanelDriver::DirectOutModelForUnit() const
{
    // The same three groups as in SendStripIndex: a menu with a send row is given only to units
    // that have a send strip, so the two must change together.
    if (mFxUnit < kFirstUnitWithoutFxSend)
        return mDirectOutFxModel;
    if (mFxUnit >= kFirstDUVUnit && mFxUnit < kNumFxUnits)
        return mDirectOutDUVModel;
    return mDirectOutNoFxModel;
}

void cQtFxBackPanelDriver::SwitchDirectOutModel()
{
    cMenuModel* model = DirectOutModelForUnit();
    // Returning here keeps the chosen row when the menu stays the same; only a real switch goes
    // back to row 0.
    if (model == mDirectOutModel)
        return;
    mDirectOutModel = model;
    mDirectOutModel->setCurrentIndex(0);
    emit directOutModelChanged();
}

void cQtFxBackPanelDriver::Reassign(UBYTE FxUnit, bool Enable)
{
    // Disabling only records the flag; the unit and the routing shown stay as they were.
    mEnabled = Enable;
    if (!Enable)
        return;
    // The comparison has to come before SetFxUnit overwrites the old unit.
    const bool moved = FxUnit != mFxUnit;
    SetFxUnit(FxUnit);
    UpdateFXRoutingFromState(false);
    emit DrvConfigChanged();
    SwitchDirectOutModel();
    if (moved)
        emit targetChanged();
}

// ---- showing a routing ----

void cQtFxBackPanelDriver::UpdateFXRoutingFromState(bool Force)
{
    // Without a record, or for a unit out of range, index and type stay 0, the same pair that
    // EntrypointMessage passes for an unassigned input.
    sNVRouting input{};
    {
        // This lock covers just the copy of the route and is released before the routing is
        // reported.
        sSystemDataLock lock;
        const cNVData* record = LiveRecord();
        if (record && mFxUnit < kNumFxUnits)
            input = record->mData.mRoutingTables.mFXUnits[mFxUnit].mInput;
    }
    UpdateFXRouting(input.mIndex, input.mType, Force);
}

void cQtFxBackPanelDriver::UpdateFXRouting(UWORD Id, UBYTE Type, bool Force)
{
    // These defaults are also the result for an unknown type or an unmatched mix: the error is
    // logged and the panel is still told, showing the unit as unassigned.
    UBYTE mode = FX_ROUTING_MODE_UNASSIGNED;
    UBYTE channel = 0;
    switch (Type) {
    case ROUTING_UNASSIGNED:
        break;
    // For inserts and direct outs the id is already the console channel index. For a mix it is a
    // bus number, which has to be translated back to a strip.
    case ROUTING_INSERT_SEND_L:
        mode = FX_ROUTING_MODE_INSERT;
        channel = UBYTE(Id);
        break;
    case ROUTING_INPUT_DIRECT_L:
        mode = FX_ROUTING_MODE_MIX_RETURN;
        channel = UBYTE(Id);
        break;
    case ROUTING_MIXER_MIX: {
        // The DUV sends are tried after the FX sends and win.
        int found = -1;
        // The loop does not stop at the first match, so if strips 108 and 112 had the same bus,
        // 112 would be the result.
        for (unsigned c = kFirstFXSendChannel; c <= kLastDUVSendChannel; ++c) {
            if (ChannelKind(c) == CHANNEL_KIND_FX_SEND && ChannelConfigTable[c].mBus == Id)
                found = int(c);
        }
        if (found < 0) {
            LOG_ERROR("%s Invalid Mix ID %d routed to FX Unit %d", "UpdateFXRouting", int(Id), int(mFxUnit));
            break;
        }
        mode = FX_ROUTING_MODE_MIX_RETURN;
        channel = UBYTE(found);
        break;
    }
    default:
        LOG_ERROR("%s Invalid FXRouting Type %d", "UpdateFXRouting", int(Type));
        break;
    }
    // The result leaves as a signal instead of a direct call because messages arrive on another
    // thread than the one that owns the menus.
    emit UpdateFxRoute(mode, channel, Force);
}

int cQtFxBackPanelDriver::UpdateChannelModel(UBYTE ChannelIndex, bool Force)
{
    cChannel* strip = ChannelIndex == kNoChannel ? nullptr : Strip(ChannelIndex);
    // The type is -1 without a strip. It is returned so that UpdateFxRouteSlot can find the
    // matching source row.
    const int type = strip ? int(strip->uiChannelType()) : -1;
    const bool listsChannels = type != -1 && !IsFxStripType(type);
    // Going from one input to another keeps the list and only moves the selection. The list is
    // refilled when the strip type changes or the caller forces it.
    if (type != mChannelModelType || Force) {
        mChannelModelType = type;
        mChannelModel->items()->clear();
        if (listsChannels && mChannelManager) {
            QQmlObjectListModel<cChannel>* channels =
                mChannelManager->configuredChannelsForUIChannelType(static_cast<cChannel::eUIChannelType>(type));
            QList<iQtMenuItemInterface*> items;
            // A missing channel list gives an empty menu, as the loop condition tests the pointer
            // before each use.
            for (int i = 0; channels && i < channels->count(); ++i)
                items.append(new cChannelMenuItem(channels->at(i), mChannelModel->items()));
            mChannelModel->AppendItems(items);
        }
        emit channelModelChanged();
    }
    // FX return and send strips have no list to choose from, so nothing is selected for them.
    mChannelModel->setCurrentIndex(listsChannels ? mChannelModel->IndexForChannel(strip) : -1);
    SwitchDirectOutModel();
    return type;
}

void cQtFxBackPanelDriver::SetInsertInfoText(const QString& text)
{
    if (text == mInsertInfoText)
        return;
    mInsertInfoText = text;
    emit insertInfoTextChanged();
}

void cQtFxBackPanelDriver::UpdateFxRouteSlot(UBYTE RoutingMode, UBYTE Channel, bool bForceModelUpdate)
{
    // An unassigned route carries channel 0, which is a real strip, so it is replaced by "no
    // channel" to keep the inputs out of the menu. This runs first because the type and the
    // current channel are needed below.
    const int type = UpdateChannelModel(RoutingMode != FX_ROUTING_MODE_UNASSIGNED ? Channel : kNoChannel,
                                        bForceModelUpdate);
    mRoutingModeModel->setCurrentIndex(RoutingMode);
    const cChannel* current = mChannelModel->CurrentChannel();
    const cChannel* mainLR = Strip(kMainLRChannel);
    auto designator = [](const cChannel* channel) { return channel ? channel->designator() : QString(); };
    if (RoutingMode == FX_ROUTING_MODE_MIX_RETURN) {
        SwitchDirectOutModel();
        // At most one of the two source menus has a selection; the unused one is set to -1 in each
        // mode.
        mInsertTypeModel->setCurrentIndex(-1);
        mDirectOutModel->setCurrentIndex(mDirectOutModel->indexForType(type));
        switch (CurrentValue(mDirectOutModel, -1)) {
        case FX_SOURCE_TYPE_DIRECT_OUT_INPUT:
            if (current)
                SetInsertInfoText(QStringLiteral("IP Dir Out - ") + current->designator());
            break;
        // Main is named from its fixed strip, so the text does not depend on the channel menu.
        case FX_SOURCE_TYPE_DIRECT_OUT_MAIN:
            SetInsertInfoText(QStringLiteral("Mix - ") + designator(mainLR));
            break;
        case FX_SOURCE_TYPE_DIRECT_OUT_FX_SEND: {
            // The send row fills no channel menu, so the name comes from the unit's own send
            // strip.
            const cChannel* send = Strip(SendStripIndex());
            SetInsertInfoText(send ? QStringLiteral("Mix - ") + send->shortDesignator() : QString());
            break;
        }
        default:
            if (current)
                SetInsertInfoText(QStringLiteral("Mix - ") + current->designator());
            break;
        }
    } else if (RoutingMode == FX_ROUTING_MODE_INSERT) {
        mDirectOutModel->setCurrentIndex(-1);
        mInsertTypeModel->setCurrentIndex(mInsertTypeModel->indexForType(type));
        if (CurrentValue(mInsertTypeModel, -1) == FX_SOURCE_TYPE_INSERT_MAIN)
            SetInsertInfoText(QStringLiteral("Insert - ") + designator(mainLR));
        else if (current)
            SetInsertInfoText(QStringLiteral("Insert - ") + current->designator());
    } else {
        mDirectOutModel->setCurrentIndex(-1);
        mInsertTypeModel->setCurrentIndex(-1);
        SetInsertInfoText(QStringLiteral("Unassigned"));
    }

    // What is shown now becomes the baseline for detecting edits. It must be taken after the last
    // change of a menu index above, or the panel would offer to apply a routing it has just been
    // told about.
    mAppliedRoutingIndex = mRoutingModeModel->currentIndex();
    mAppliedInsertTypeIndex = mInsertTypeModel->currentIndex();
    mAppliedDirectOutIndex = mDirectOutModel->currentIndex();
    mAppliedChannelModelIndex = mChannelModel->currentIndex();
    if (Channel != mAppliedChannelIndex) {
        mAppliedChannelIndex = Channel;
        emit appliedChannelIndexChanged();
    }
    const auto mode = static_cast<eFXRoutingMode>(CurrentValue(mRoutingModeModel, FX_ROUTING_MODE_UNASSIGNED));
    if (mode != mAppliedRoutingMode) {
        mAppliedRoutingMode = mode;
        emit appliedRoutingModeChanged();
    }

    cChannel* source = nullptr;
    // Send strips leave the channel menu empty, so they are looked up by index, as main is.
    // Channel 109 goes through Strip, while channel 5 is taken from the menu's current row.
    if (Channel == kMainLRChannel)
        source = Strip(kMainLRChannel);
    else if (Channel >= kFirstFXSendChannel && Channel <= kLastDUVSendChannel)
        source = Strip(Channel);
    else
        source = mChannelModel->CurrentChannel();
    if (source != mSourceChannel) {
        mSourceChannel = source;
        emit sourceChannelChanged();
    }
    // Both calls read the applied values written above, so they come last.
    UpdateShowApplyCancel();
    UpdateStripDrivers();
}

void cQtFxBackPanelDriver::UpdateShowApplyCancel()
{
    // The indexes are compared rather than a flag being set, so going back to the applied choice
    // by hand hides the buttons again.
    const bool show = mRoutingModeModel->currentIndex() != mAppliedRoutingIndex ||
                      mInsertTypeModel->currentIndex() != mAppliedInsertTypeIndex ||
                      mDirectOutModel->currentIndex() != mAppliedDirectOutIndex ||
                      mChannelModel->currentIndex() != mAppliedChannelModelIndex;
    if (show == mShowApplyCancel)
        return;
    mShowApplyCancel = show;
    emit showApplyCancelChanged();
}

void cQtFxBackPanelDriver::UpdateStripDrivers()
{
    sSystemDataLock lock;
    // The source strip follows the applied routing and the return strip follows the unit, so
    // either can move without the other. A signal goes out only where the helper returns true.
    const UBYTE s = mAppliedChannelIndex;
    const UBYTE r = ReturnStripIndex();
    const auto style = CMNET_OBJ_SCAN_ON_REQUEST;
    if (CreateOrReassignDriver(mCleaner, &mSourceTrimDriver, kMixerParamTrim, DEST_MIXER, s, 0, s, true, false,
                               style))
        emit sourceTrimDriverChanged();
    if (CreateOrReassignDriver(mCleaner, &mSourceTrimCCDriver, &gFaderLaw, kMixerParamTrim, DEST_MIXER, s, 0, s,
                               true, false, style))
        emit sourceTrimCCDriverChanged();
    // Sends are addressed by strip and target mix, here main LR, while the trims above need only
    // the strip. Trim and send each have a second driver that goes through the fader law.
    if (CreateOrReassignDriver(mCleaner, &mSourceSendDriver, kMixerParamSend, DEST_MIXER, s, kSendToMain,
                               kSendToMain, true, true, style))
        emit sourceSendDriverChanged();
    if (CreateOrReassignDriver(mCleaner, &mSourceSendCCDriver, &gFaderLaw, kMixerParamSend, DEST_MIXER, s,
                               kSendToMain, kSendToMain, true, true, style))
        emit sourceSendCCDriverChanged();
    if (CreateOrReassignDriver(mCleaner, &mReturnSendDriver, kMixerParamSend, DEST_MIXER, r, kSendToMain,
                               kSendToMain, true, true, style))
        emit returnSendDriverChanged();
    if (CreateOrReassignDriver(mCleaner, &mReturnSendCCDriver, &gFaderLaw, kMixerParamSend, DEST_MIXER, r,
                               kSendToMain, kSendToMain, true, true, style))
        emit returnSendCCDriverChanged();
    // The EQ switch belongs to the return strip, but the insert switch below belongs to the source
    // strip.
    if (CreateOrReassignDriver(mCleaner, &mReturnPeqInDriver, kPEQParamIn, DEST_PEQ, r, 0, r, true, false, style))
        emit returnPeqInDriverChanged();
    if (CreateOrReassignDriver(mCleaner, &mInsertInDriver, PARAM_INSERT_IN, DEST_INSERT, s, 0, s, true, false, style))
        emit insertInDriverChanged();
}

// ---- editing ----

void cQtFxBackPanelDriver::setRouteMode(UBYTE RoutingMode)
{
    // Choosing the current mode again returns here, otherwise the source already picked would be
    // reset to the default.
    if (RoutingMode >= NUMBER_OF_FX_ROUTING_MODES || RoutingMode == mRoutingModeModel->currentIndex())
        return;
    mRoutingModeModel->setCurrentIndex(RoutingMode);
    UBYTE sourceType = FX_SOURCE_TYPE_UNASSIGNED;
    if (RoutingMode == FX_ROUTING_MODE_INSERT) {
        sourceType = FX_SOURCE_TYPE_INSERT_INPUT;
    } else if (RoutingMode == FX_ROUTING_MODE_MIX_RETURN) {
        // Units 4 to 7 have no send row to start from, so unit 5 begins at Group while unit 2
        // begins at its FX send.
        const bool noFxSend = mFxUnit >= kFirstUnitWithoutFxSend && mFxUnit < kFirstDUVUnit;
        sourceType = noFxSend ? FX_SOURCE_TYPE_DIRECT_OUT_GROUP : FX_SOURCE_TYPE_DIRECT_OUT_FX_SEND;
    }
    setSourceType(sourceType);
    UpdateShowApplyCancel();
}

void cQtFxBackPanelDriver::setSourceType(UBYTE SourceType)
{
    // The channel of a source type is known up to the last type only.
    if (SourceType >= NUMBER_OF_FX_SOURCE_TYPES)
        return;
    // The tests run from the highest values down and rely on the order of the source types: direct
    // outs lie above the inserts, with the FX send as the lowest direct out.
    if (SourceType >= FX_SOURCE_TYPE_DIRECT_OUT_FX_SEND) {
        mInsertTypeModel->setCurrentIndex(-1);
        SwitchDirectOutModel();
        mDirectOutModel->setCurrentIndex(mDirectOutModel->indexForValue(SourceType));
    } else if (SourceType >= FX_SOURCE_TYPE_INSERT_INPUT) {
        mDirectOutModel->setCurrentIndex(-1);
        mInsertTypeModel->setCurrentIndex(mInsertTypeModel->indexForValue(SourceType));
    } else {
        mDirectOutModel->setCurrentIndex(-1);
        mInsertTypeModel->setCurrentIndex(-1);
    }
    // Without Force, the channel list is kept when the new source type has the same strip type, as
    // between an input insert and an input direct out.
    UpdateChannelModel(ChannelOfSourceType(SourceType), false);
    UpdateShowApplyCancel();
}

void cQtFxBackPanelDriver::setInsertSourceTypeIndex(UBYTE Index)
{
    // The bound is the current number of rows, so an index past the end changes nothing.
    if (Index >= mInsertTypeModel->items()->count())
        return;
    mDirectOutModel->setCurrentIndex(-1);
    mInsertTypeModel->setCurrentIndex(Index);
    UpdateChannelModel(ChannelOfSourceType(CurrentValue(mInsertTypeModel, 0)), false);
    UpdateShowApplyCancel();
}

void cQtFxBackPanelDriver::setDirectOutSourceTypeIndex(UBYTE Index)
{
    // The number of rows depends on the unit: a menu without a send row has one less, and index 5
    // is then refused.
    if (Index >= mDirectOutModel->items()->count())
        return;
    mInsertTypeModel->setCurrentIndex(-1);
    mDirectOutModel->setCurrentIndex(Index);
    UpdateChannelModel(ChannelOfSourceType(CurrentValue(mDirectOutModel, 0)), false);
    UpdateShowApplyCancel();
}

void cQtFxBackPanelDriver::setSourceModelIndex(UBYTE SourceIndex)
{
    // Edits only move menu selections; nothing is sent to the console before applyChanges.
    mChannelModel->setCurrentIndex(SourceIndex);
    UpdateShowApplyCancel();
}

void cQtFxBackPanelDriver::cancelChanges()
{
    // The applied routing is shown again through the same slot that handles console reports, which
    // resets all the menus together. The routing index serves as the mode because the rows follow
    // the mode values.
    emit UpdateFxRoute(UBYTE(mAppliedRoutingIndex), mAppliedChannelIndex, false);
}

void cQtFxBackPanelDriver::applyChanges()
{
    int mode = mRoutingModeModel->currentIndex();
    const cChannel* current = mChannelModel->CurrentChannel();
    const int currentIndex = current ? current->channelIndex() : 0;
    int sourceType = FX_SOURCE_TYPE_UNASSIGNED;
    int channel = 0;
    if (mode == FX_ROUTING_MODE_INSERT) {
        // If the source menu has no current row, the type stays unassigned and SendFxRouteMsg
        // refuses the route with a log.
        if (mInsertTypeModel->itemAtCurrentIndex()) {
            sourceType = CurrentValue(mInsertTypeModel, 0);
            // Main always uses its fixed strip; the other insert types use the channel picked in
            // the menu.
            channel = sourceType == FX_SOURCE_TYPE_INSERT_MAIN ? kMainLRChannel : currentIndex;
        }
    } else if (mode == FX_ROUTING_MODE_MIX_RETURN) {
        if (mDirectOutModel->itemAtCurrentIndex()) {
            sourceType = CurrentValue(mDirectOutModel, 0);
            if (sourceType == FX_SOURCE_TYPE_DIRECT_OUT_MAIN)
                channel = kMainLRChannel;
            else if (sourceType == FX_SOURCE_TYPE_DIRECT_OUT_FX_SEND)
                channel = mFxUnit < kFirstDUVUnit ? mFxUnit + kFirstFXSendChannel : mFxUnit + 103;
            else
                channel = currentIndex;
        }
    } else if (mode != FX_ROUTING_MODE_UNASSIGNED) {
        LOG_ERROR("%s Invalid RoutingMode:%d", "applyChanges", mode);
        mode = FX_ROUTING_MODE_UNASSIGNED;
    }
    {
        // The system-call thread empties this queue, hence the mutex. The unit is stored with the
        // route, so a later Reassign does not redirect a route that is still waiting.
        QMutexLocker lock(&mRouteMutex);
        mRoutes.push_back({mFxUnit, mode, sourceType, channel});
        mRoutesPending = true;
    }
    RequestDeferredTick();
    // The new routing is shown as applied at once, without waiting for the console. A later router
    // report for this unit goes through the same slot and replaces it.
    emit UpdateFxRoute(UBYTE(mode), UBYTE(channel), false);
    UpdateShowApplyCancel();
}

// ---- the system-call thread ----

void cQtFxBackPanelDriver::ActionTick()
{
    bool pending;
    {
        QMutexLocker lock(&mRouteMutex);
        // Swapping keeps the time under the mutex short: the messages are sent after it is
        // released, so the panel can queue more routes meanwhile. They go out in the order they
        // were applied.
        mTakenRoutes.swap(mRoutes);
        pending = mRoutesPending;
        mRoutesPending = false;
    }
    if (pending) {
        for (sFxRoute& route : mTakenRoutes)
            SendFxRouteMsg(&route);
    }
    // The list must be empty before the next swap, or routes already sent would return to the
    // queue and go out again.
    mTakenRoutes.clear();
}

void cQtFxBackPanelDriver::SendRouterMessage(UBYTE param, UBYTE source, UBYTE sourceType, UBYTE sink, UBYTE sinkType)
{
    // The message is reused without being cleared, so each call writes every routing field,
    // including zeros for an unassignment.
    mMessage.Put(ParamMsg::kSourceDest, DEST_ROUTER);
    mMessage.Put(ParamMsg::kTargetDest, DEST_ROUTER);
    mMessage.Put(ParamMsg::kParam, param);
    mMessage.Put(RouteMsg::kSourceIndex, source);
    mMessage.Put(RouteMsg::kSourceType, sourceType);
    mMessage.Put(RouteMsg::kSinkIndex, sink);
    mMessage.Put(RouteMsg::kSinkType, sinkType);
    SendMessage(mMessage);
}

void cQtFxBackPanelDriver::SendFxRouteMsg(sFxRoute* Route)
{
    // The unit is tested as an int before it is narrowed to a byte and used to number the return
    // strip.
    if (Route->mFxUnit < 0 || Route->mFxUnit >= kNumFxUnits) {
        LOG_ERROR("FxRoute FxUnit out of range %u", unsigned(Route->mFxUnit));
        return;
    }
    const UBYTE unit = UBYTE(Route->mFxUnit);
    // The same mapping as ReturnStripIndex, but from the unit stored in the route, since the panel
    // may have moved to another unit by now.
    const UBYTE returnStrip = UBYTE(unit < kFirstDUVUnit ? unit + 64 : unit + 48);
    const int type = Route->mSourceType;
    const UBYTE channel = UBYTE(Route->mChannelIndex);
    const cNVData* record = LiveRecord();
    switch (Route->mRoutingMode) {
    case FX_ROUTING_MODE_UNASSIGNED:
        // Unassigning takes two messages, one for the unit's input and one for the source of its
        // return strip. For unit 2 these are input 2 and strip 66.
        SendRouterMessage(PARAM_ROUTER_ROUTE_ASSIGN, 0, 0, unit, ROUTING_FX_INPUT_L);
        SendRouterMessage(PARAM_ROUTER_ROUTE_ASSIGN, 0, 0, returnStrip, ROUTING_CH_SOURCE);
        return;
    case FX_ROUTING_MODE_INSERT: {
        if (type < FX_SOURCE_TYPE_INSERT_INPUT || type > FX_SOURCE_TYPE_INSERT_MATRIX) {
            LOG_ERROR("%s Invalid FX Routing. RoutingMode:%d SourceType:%d", "SendFxRouteMsg", 1, type);
            return;
        }
        // When the channel already has an insert, its present mIn state is sent along, so that a
        // new route does not change it. A channel without an insert, or a missing record, gives 0.
        UBYTE bypass = 0;
        if (cInsertRecipient::ChannelInsertAssigned(channel) && record && channel < NVImage::kNumChannels)
            bypass = record->mData.mChannels[channel].mInsert.mIn ? 1 : 0;
        mInsertMessage.Clear();
        mInsertMessage.Put(ParamMsg::kSourceDest, DEST_INSERT);
        mInsertMessage.Put(ParamMsg::kTargetDest, DEST_INSERT);
        mInsertMessage.Put(ParamMsg::kParam, PARAM_INSERT_ROUTING);
        mInsertMessage.Put(InsertRoutingMsg::kChannel, channel);
        // The strip's insert send goes to the unit's input, and the unit's insert output comes
        // back as the strip's return, so one message sets both directions.
        CopySourceRoute(sNVRouting{unit, ROUTING_FX_INPUT_L, 0}, mInsertMessage.GetData() + InsertRoutingMsg::kSendL);
        CopySourceRoute(sNVRouting{unit, ROUTING_FX_INSERT_L, 0},
                        mInsertMessage.GetData() + InsertRoutingMsg::kReturn);
        mInsertMessage.Put(InsertRoutingMsg::kBlock + 1, bypass);
        SendMessage(mInsertMessage);
        return;
    }
    case FX_ROUTING_MODE_MIX_RETURN: {
        // Direct outs are routed by channel index, whereas a send strip is routed by its mix bus.
        // UpdateFXRouting does the reverse search when the console reports the route.
        if (type >= FX_SOURCE_TYPE_DIRECT_OUT_GROUP && type <= FX_SOURCE_TYPE_DIRECT_OUT_INPUT) {
            SendRouterMessage(PARAM_ROUTER_ROUTE, channel, ROUTING_INPUT_DIRECT_L, unit, ROUTING_FX_INPUT_L);
        } else if (type == FX_SOURCE_TYPE_DIRECT_OUT_FX_SEND) {
            SendRouterMessage(PARAM_ROUTER_ROUTE, ChannelConfigTable[channel].mBus, ROUTING_MIXER_MIX, unit,
                              ROUTING_FX_INPUT_L);
        } else {
            LOG_ERROR("Invalid FX Routing. RoutingMode:%d SourceType:%d", Route->mRoutingMode, type);
            return;
        }
        // The unit's output feeds its return strip unless that strip already has a source.
        if (record && record->mData.mChannels[returnStrip].mSourceRoutes[kFxRouteChannelSource].mType == 0)
            SendRouterMessage(PARAM_ROUTER_ROUTE, unit, ROUTING_FX_RETURN_L, returnStrip, ROUTING_CH_SOURCE);
        return;
    }
    default:
        LOG_ERROR("Invalid FX Routing. RoutingMode %d. \r\n", Route->mRoutingMode);
        return;
    }
}

void cQtFxBackPanelDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The length is tested before the bytes are read, so a message that is too short is dropped.
    if (message.mType != MV_MT_PARAM || message.GetLength() < ParamMsg::kLength)
        return;
    const UBYTE* data = message.BytesAt(0, ParamMsg::kLength);
    if (data == nullptr)
        return;
    // Scene, show and registry messages arrive at the same entry and have no sink fields to
    // compare, so they branch off here.
    if (data[ParamMsg::kTargetDest] != DEST_ROUTER) {
        OtherCMNetMessage(data[ParamMsg::kTargetDest], data);
        return;
    }
    const UBYTE param = data[ParamMsg::kParam];
    if (param != PARAM_ROUTER_ROUTE && param != PARAM_ROUTER_ROUTE_ASSIGN)
        return;
    const UBYTE sinkType = data[RouteMsg::kSinkType];
    // Routes to other sinks or to another unit's input are ignored; the left and right inputs both
    // count for this unit.
    if ((sinkType != ROUTING_FX_INPUT_L && sinkType != ROUTING_FX_INPUT_R) || data[RouteMsg::kSinkIndex] != mFxUnit)
        return;
    // A route message carries its new source. An assign message is taken as an unassignment, so
    // its source fields are not read.
    if (param == PARAM_ROUTER_ROUTE)
        UpdateFXRouting(data[RouteMsg::kSourceIndex], data[RouteMsg::kSourceType], false);
    else
        UpdateFXRouting(0, 0, false);
}

void cQtFxBackPanelDriver::OtherCMNetMessage(UBYTE Dest, const UBYTE* Payload)
{
    const UBYTE param = Payload[ParamMsg::kParam];
    switch (Dest) {
    case DEST_REGISTRY:
        // Each destination is narrowed to the parameters registered in the constructor; other
        // parameters return without a reload.
        if (param != PARAM_BASE_NV_UPDATE)
            return;
        break;
    case DEST_SCENEMANAGER:
        if (param != PARAM_BASE_SHOW_RECALL && param != PARAM_BASE_SCENE_RECALL)
            return;
        break;
    default:
        LOG_ERROR("Unexpected destination:%d", int(Dest));
        return;
    }
    // These messages do not say which route changed, so the routing is read again from the record.
    // Force also refills the channel menu, whose channels may differ even if the strip type is the
    // same.
    UpdateFXRoutingFromState(true);
    emit DrvConfigChanged();
}

#include "moc_QtFxBackPanelDriver.cpp"
