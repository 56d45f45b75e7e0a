// The soft-rotary editor.
#include "SoftRotaryManager.h"

#include "ChannelManager.h"
#include "ConsoleLog.h"
#include "MenuModel.h"
#include "SoftRotaryChannel.h"
#include "SoftRotaryRecipient.h"
#include "StringContainer.h"
#include "SystemDataLock.h"

#include <algorithm>

namespace {
// Edits soft-rotary records in a cache while the buffer keeps what the console last reported. The
// type byte of a record picks up to three parameter menus from one table, and those menus serve
// both ways: they turn a chosen row into a byte, and a byte into the selected row or a strip's
// text. Edits go to the cache and mark the strip; applying them sends the differing records to the
// driver and puts the cache back, so the new values only arrive through the driver's signals. A
// full buffer report also rebuilds the channel menus before the strip texts are looked up in them.
constexpr UBYTE kMainLRChannel = 104;
constexpr UBYTE kFirstAuxMix = 16;
constexpr UBYTE kCurrent = 255; // the selected channel or mix
// Lies outside the MIDI notes 0 to 127, so the "Unassigned" row cannot collide with a note.
constexpr UBYTE kNoNote = 255;
// The type numbers are row positions in the ParamMenus table and the values of the type menu's
// rows, so all three places must change together.
constexpr UBYTE kTypePan = 4;
constexpr UBYTE kTypePEQBand = 9;
constexpr UBYTE kTypeMainLevelFader = 1;
constexpr UBYTE kTypeSendLevelFader = 3;
} // namespace

// Maps a type to its menus as pointers to members, not as menus: the table is constant and shared,
// while the menus belong to an instance and are created later. Type 9, for example, gives the band
// menu, its channel menu and no key-function menu.
const cSoftRotaryManager::tMenuMember* cSoftRotaryManager::ParamMenus(UBYTE type)
{
    using M = cSoftRotaryManager;
    static constexpr tMenuMember kMenus[kNumTypes][kNumParams] = {
        /* Unassigned */ {nullptr, nullptr, nullptr},
        /* Main Level Fader */ {&M::mMainFaderChannelsModel, nullptr, &M::mKeyFunctionMutePafl},
        /* DCA Level Fader */ {&M::mChDCAModel, nullptr, &M::mKeyFunctionMutePafl},
        /* Send Level Fader */ {&M::mSendFaderChannelsModel, &M::mSendLevelParam2Model, &M::mKeyFunctionSendFader},
        /* Pan */ {&M::mSendFaderChannelsModel, &M::mParam2PanChModel, &M::mKeyFunctionPan},
        /* Gate */ {&M::mGateMenuModel, &M::mGateCompParam2Model, &M::mKeyFunctionGateComp},
        /* Compressor */ {&M::mCompMenuModel, &M::mGateCompParam2Model, &M::mKeyFunctionGateComp},
        /* Preamp */ {&M::mPreampMenuModel, &M::mPreampParam2Model, &M::mKeyFunctionPre},
        /* HPF Frequency */ {&M::mHPFChannelsModel, nullptr, &M::mKeyFunctionGateComp},
        /* PEQ Band */ {&M::mPEQBandModel, &M::mPEQBandParam2Model, nullptr},
        /* AMM Priority */ {&M::mAMMPriorityParam1ChannelModel, nullptr, &M::mKeyFunctionAMM},
        /* Preamp Model */ {&M::mPreampModelModel, &M::mPreampModelParam2ChannelModel, &M::mKeyFunctionGateComp},
        /* MIDI CC Absolute */ {&M::mMidiChannelsModel, &M::mMIDIParam2Model, &M::mMIDINotesModel},
        /* MIDI CC Relative */ {&M::mMidiChannelsModel, &M::mMIDIParam2Model, &M::mMIDINotesModel},
        /* FX Param */ {&M::mFXParam1Model, &M::mFXParam2Model, &M::mKeyFunctionFX},
        /* MIDI Program Change */ {&M::mMidiChannelsModel, nullptr, &M::mKeyFunctionProg},
        /* PAFL Listen Level */ {nullptr, nullptr, nullptr},
    };
    static constexpr tMenuMember kNone[kNumParams] = {nullptr, nullptr, nullptr};
    // The type is a raw byte from a record or a caller, so 17 to 255 must not index the table;
    // they get three empty entries, as an unassigned rotary does.
    return type < kNumTypes ? kMenus[type] : kNone;
}

// The order matters: the driver comes first because the last step reads its buffer, and every menu
// must exist before that step, since it refills the channel menus and looks up strip texts in
// them.
cSoftRotaryManager::cSoftRotaryManager(cChannelManager* channelManager, QObject* sceneManager, QObject* parent)
    : QObject(parent), mChannelManager(channelManager), mSceneManager(sceneManager), mBuilder(channelManager)
{
    {
        // The inner block ends the lock as soon as the driver exists, so connecting and the first
        // fill run without this hold on it.
        sSystemDataLock lock;
        mDriver = new cQtSoftRotaryDriver(CMNET_OBJ_SCAN_ON_REQUEST);
    }
    connect(mDriver, &cQtSoftRotaryDriver::SoftRotaryBufferChangedSignal, this,
            &cSoftRotaryManager::UpdateSoftRotaryBufferSlot);
    connect(mDriver, &cQtSoftRotaryDriver::SoftRotaryChangedSignal, this,
            &cSoftRotaryManager::UpdateSoftRotaryValueSlot);
    BuildFixedMenus();
    const auto empty = [this](const char* name) { return new cMenuModel(QString::fromLatin1(name), this); };
    mMainFaderChannelsModel = empty("MainFaderChannelsModel");
    mSendFaderChannelsModel = empty("SendFaderChannelsModel");
    mMidiChannelsModel = empty("MidiChannelsModel");
    mHPFChannelsModel = empty("HPFChannelsModel");
    mAMMPriorityParam1ChannelModel = empty("AMMPriorityParam1ChannelModel");
    mChDCAModel = empty("ChDCAModel");
    mSendLevelParam2Model = empty("SendLevelParam2Model");
    mGateCompParam2Model = empty("GateCompParam2Model");
    mParam2PanChModel = empty("PanParam2Model");
    mPreampParam2Model = empty("PreampParam2Model");
    mPEQBandParam2Model = empty("PEQBandParam2Model");
    mPreampModelParam2ChannelModel = empty("PreampModelParam2ChannelModel");
    UpdateSoftRotaryBufferSlot();
    ClearCacheModifiedQuietly();
}

cSoftRotaryManager::~cSoftRotaryManager()
{
    sSystemDataLock lock;
    delete mDriver;
    mDriver = nullptr;
    // Its rows belong to the send-fader menu, which may go first.
    mGateCompParam2Model->items()->clear();
}

// Creates the menus whose rows do not depend on the configured channels, so they are built once.
// The last number of a row is the byte stored in the record, which need not equal the row's
// position.
void cSoftRotaryManager::BuildFixedMenus()
{
    using B = cSoftMenuBuilder;
    using R = sMenuModelRowNoSubtext;
    mTypeModel = new cMenuModel(QStringLiteral("SoftRotaryTypeModel"), this);
    B::tRows types;
    // The list gives the display order, while the row's value keeps the type number: row 1 is type
    // 10 and row 3 is type 2. Each type from 0 to 16 appears once, so SelectValue finds a row for
    // any of them.
    for (UBYTE type : {0, 10, 6, 2, 14, 5, 8, 1, 12, 13, 15, 16, 4, 9, 11, 7, 3})
        types.append(B::TextRow(mTypeModel,
                                QString::fromLatin1(cSoftRotaryRecipient::SoftRotaryTypeStringFromType(type)), type));
    mTypeModel->AppendItems(types);

    // Hold and Release are shown in the opposite order to their values: row 3 is Hold with value
    // 4, row 4 is Release with value 3.
    mGateMenuModel = new cMenuModel(
        QStringLiteral("GateMenuModel"),
        {R("Threshold", 0, 0), R("Depth", 0, 1), R("Attack", 0, 2), R("Hold", 0, 4), R("Release", 0, 3)}, this);
    mCompMenuModel = new cMenuModel(
        QStringLiteral("CompMenuModel"),
        {R("Threshold", 0, 0), R("Ratio", 0, 1), R("Gain", 0, 2), R("Attack", 0, 3), R("Release", 0, 4)}, this);
    mPreampMenuModel = new cMenuModel(QStringLiteral("PreampMenuModel"), {R("Gain", 0, 0), R("Trim", 0, 1)}, this);
    mPEQBandModel = new cMenuModel(QStringLiteral("PEQBandModel"),
                                   {R("LF", 0, 0), R("LM", 0, 1), R("HM", 0, 2), R("HF", 0, 3)}, this);
    mPreampModelModel = new cMenuModel(QStringLiteral("PEQBandModel"), {R("Fine Adj.", 0, 0), R("Level", 0, 1)}, this);
    mFXParam1Model = new cMenuModel(QStringLiteral("FXParam1Model"), {R("Time", 0, 0), R("Amount", 0, 1)}, this);
    mFXParam2Model = new cMenuModel(QStringLiteral("FXParam2Model"), this);
    B::tRows fx;
    for (unsigned unit = 0; unit < 12; ++unit)
        fx.append(B::TextRow(mFXParam2Model, QString::asprintf("FX%u", unit + 1), int(unit)));
    mFXParam2Model->AppendItems(fx);
    mKeyFunctionMutePafl = new cMenuModel(QStringLiteral("KeyFunctionMutePafl"),
                                          {R("Unassigned", 0, 0), R("Mute", 0, 1), R("PAFL", 0, 2)}, this);
    mKeyFunctionSendFader =
        new cMenuModel(QStringLiteral("KeyFunctionSendFader"), {R("Unassigned", 0, 0), R("Assign", 0, 1)}, this);
    mKeyFunctionPan =
        new cMenuModel(QStringLiteral("KeyFunctionPan"), {R("Unassigned", 0, 0), R("Center", 0, 1)}, this);
    mKeyFunctionGateComp =
        new cMenuModel(QStringLiteral("KeyFunctionGateComp"), {R("Unassigned", 0, 0), R("In", 0, 1)}, this);
    mKeyFunctionPre =
        new cMenuModel(QStringLiteral("KeyFunctionPre"), {R("Unassigned", 0, 0), R("Pad", 0, 1), R("Pol", 0, 2)}, this);
    mKeyFunctionFX = new cMenuModel(QStringLiteral("KeyFunctionFX"),
                                    {R("Unassigned", 0, 0), R("Tap Tempo", 0, 1), R("Mute Send", 0, 2),
                                     R("Mute Return", 0, 3), R("Insert In", 0, 4)},
                                    this);
    mKeyFunctionProg = new cMenuModel(QStringLiteral("KeyFunctionProg"), {R("Sends Midi", 0, 0)}, this);
    mKeyFunctionAMM = new cMenuModel(QStringLiteral("KeyFunctionAMM"), {R("Unassigned", 0, 0), R("On", 0, 1)}, this);
    mMIDINotesModel = new cMenuModel(QStringLiteral("MIDINotesModel"), this);
    // The extra first row shifts the notes by one: row 0 stores 255, and note n sits in row n + 1.
    B::tRows notes{B::TextRow(mMIDINotesModel, QStringLiteral("Unassigned"), kNoNote)};
    B::AppendMidiNoteRows(notes, mMIDINotesModel);
    mMIDINotesModel->AppendItems(notes);
    mMIDIParam2Model = new cMenuModel(QStringLiteral("MIDIParam2Model"), this);
    B::tRows controllers;
    // Six numbers are left out, which leaves 122 rows, and positions drift away from values: CC 7
    // is row 6 and CC 100 is row 94. Code that has a row must therefore read its value.
    for (unsigned cc = 0; cc < 128; ++cc) {
        // Data entry and the (N)RPN numbers cannot be assigned to a rotary.
        if (cc == 6 || cc == 38 || (cc >= 96 && cc <= 99))
            continue;
        controllers.append(B::TextRow(mMIDIParam2Model, QString::asprintf("CC %u", cc), int(cc)));
    }
    mMIDIParam2Model->AppendItems(controllers);
}

// Refills the menus that list channels, and runs on each full buffer report so that they follow
// the current configuration. The menu objects stay the same, so pointers to them in mParamModels
// remain valid; only their rows are replaced.
void cSoftRotaryManager::RebuildChannelMenus()
{
    using B = cSoftMenuBuilder;
    using T = cChannel::eUIChannelType;
    // A leading text row (value 255) when given, then the channels of the types.
    const auto channelRows = [this](cMenuModel* menu, const char* lead, std::initializer_list<T> types,
                                    B::eValueMode mode, bool stereoOnly = false, bool monoOnly = false) {
        B::tRows rows;
        // The DCA menu passes no lead text, so its first row is a real DCA and value 255 has no
        // row there.
        if (lead)
            rows.append(B::TextRow(menu, QString::fromLatin1(lead), kCurrent));
        // The order of the types is the order of the rows. When both filters are set, the stereo
        // one wins.
        for (T type : types) {
            if (stereoOnly)
                mBuilder.AppendStereoChannelItems(rows, menu, type, mode);
            else if (monoOnly)
                mBuilder.AppendMonoChannelItems(rows, menu, type, mode);
            else
                mBuilder.AppendChannelItems(rows, menu, type, mode);
        }
        return rows;
    };
    B::Refill(mMainFaderChannelsModel,
              channelRows(mMainFaderChannelsModel, "Current Sel",
                          {cChannel::INPUT, cChannel::DUV_RETURN, cChannel::FX_RETURN, cChannel::GROUP, cChannel::AUX,
                           cChannel::MAIN_LR, cChannel::FX_SEND, cChannel::DUV_SEND, cChannel::MATRIX},
                          B::CHANNEL_INDEX));
    // The gate and compressor channel menu lists the send-fader menu's rows: let go of them first.
    mGateCompParam2Model->items()->clear();
    // One set of rows goes into two menus. They are parented to the send-fader menu's item list,
    // so the gate and compressor menu only borrows them and has to be filled again whenever this
    // one is.
    const B::tRows sendFader = channelRows(
        mSendFaderChannelsModel, "Current Sel",
        {cChannel::INPUT, cChannel::FX_RETURN, cChannel::GROUP, cChannel::AUX, cChannel::MAIN_LR}, B::CHANNEL_INDEX);
    B::Refill(mSendFaderChannelsModel, sendFader);
    B::Refill(mGateCompParam2Model, sendFader);
    // The mix menus store offsets from the first mix, unlike the channel menus, which store
    // channel indexes; the two kinds of byte are not interchangeable.
    B::Refill(mSendLevelParam2Model,
              channelRows(mSendLevelParam2Model, "Current Mix",
                          {cChannel::AUX, cChannel::MAIN_LR, cChannel::FX_SEND, cChannel::DUV_SEND}, B::MIX_OFFSET));
    // Stereo mixes only. UpdateDefaults takes row 1 as the first real mix, so the lead row has to
    // stay in front.
    B::Refill(mParam2PanChModel,
              channelRows(mParam2PanChModel, "Current Mix", {cChannel::AUX, cChannel::MAIN_LR}, B::MIX_OFFSET, true));
    B::Refill(mPreampParam2Model,
              channelRows(mPreampParam2Model, "Current Sel",
                          {cChannel::INPUT, cChannel::GROUP, cChannel::AUX, cChannel::MAIN_LR, cChannel::MATRIX},
                          B::CHANNEL_INDEX));
    B::Refill(mPreampModelParam2ChannelModel,
              channelRows(mPreampModelParam2ChannelModel, "Current Sel", {cChannel::INPUT}, B::CHANNEL_INDEX));
    B::Refill(mPEQBandParam2Model, channelRows(mPEQBandParam2Model, "Current Sel",
                                               {cChannel::INPUT, cChannel::FX_RETURN, cChannel::GROUP, cChannel::AUX,
                                                cChannel::MAIN_LR, cChannel::MATRIX},
                                               B::CHANNEL_INDEX));
    // Mono inputs only, through the last flag.
    B::Refill(mAMMPriorityParam1ChannelModel, channelRows(mAMMPriorityParam1ChannelModel, "Current Sel",
                                                          {cChannel::INPUT}, B::CHANNEL_INDEX, false, true));
    // The stored byte is one less than the number shown: "MIDI Channel 1" has value 0 and "MIDI
    // Channel 16" has value 15.
    B::FillNumberedMenu(mMidiChannelsModel, QStringLiteral("MIDI Channel "), 16);
    B::Refill(mHPFChannelsModel, channelRows(mHPFChannelsModel, "Current Sel", {cChannel::INPUT}, B::CHANNEL_INDEX));
    // Valued by place in the list, so the default parameter 0 means the first configured DCA.
    B::Refill(mChDCAModel, channelRows(mChDCAModel, nullptr, {cChannel::DCA}, B::POSITION));
}

// The parameter number is not checked, so callers must pass 0 to 2. The table entry is applied to
// this instance, which yields the menu as it is now.
cMenuModel* cSoftRotaryManager::ParamMenu(UBYTE type, int param) const
{
    const tMenuMember member = ParamMenus(type)[param];
    return member ? this->*member : nullptr;
}

// The channel manager is held by a guarded pointer that turns null when it is destroyed, so a
// missing manager, a missing list and an entry of another class all end as null, and callers skip
// the strip.
cSoftRotaryChannel* cSoftRotaryManager::StripAt(int index) const
{
    QQmlObjectListModel<cChannel>* strips = mChannelManager ? mChannelManager->softRotaryChannels() : nullptr;
    return strips ? qobject_cast<cSoftRotaryChannel*>(strips->at(index)) : nullptr;
}

// Takes an int, so a byte passed in keeps its full range: 31 passes, 32 and 255 are logged under
// the caller's name.
bool cSoftRotaryManager::IsValidRotary(int rotary, const char* operation)
{
    if (IsIndex(rotary))
        return true;
    LOG_ERROR("cSoftRotaryManager::%s() - soft rotary %d out of range", operation, rotary);
    return false;
}

// Takes over a full report from the console. Pending edits are dropped, and the menus are rebuilt
// before the strips because their texts come from the new rows.
void cSoftRotaryManager::UpdateSoftRotaryBufferSlot()
{
    if (mDriver)
        mDriver->GetSoftRotaryBuffer(Buffer());
    DiscardEdits();
    RebuildChannelMenus();
    // DiscardEdits has just made cache and buffer equal, so comparing them would find nothing to
    // update; the force flag refreshes every strip regardless.
    for (int i = 0; i < kNumRotaries; ++i)
        UpdateSoftRotaryChannel(UBYTE(i), true);
}

// Takes over the console's report of one record, which is also how an applied edit reaches the
// buffer.
void cSoftRotaryManager::UpdateSoftRotaryValueSlot(UBYTE Index, sNVSoftRotary Rotary)
{
    if (!IsValidRotary(Index, "UpdateSoftRotaryValueSlot"))
        return;
    Buffer(Index) = Rotary;
    // Must run before DiscardEdits: it finds the changed bytes by comparing the new buffer with
    // the cache, which still holds the earlier record. After the copy both would be equal and the
    // strip would keep its old texts.
    UpdateSoftRotaryChannel(Index, false);
    // Copies all the records, so pending edits of other rotaries are dropped as well.
    DiscardEdits();
}

// Brings a strip's texts in line with the buffer, using the cache as the earlier state unless
// forced. Without a strip there is nothing to show and the call does nothing.
void cSoftRotaryManager::UpdateSoftRotaryChannel(UBYTE index, bool force)
{
    cSoftRotaryChannel* strip = StripAt(index);
    if (!strip || !IsIndex(index))
        return;
    const UBYTE* b = Buffer(index).mSettings;
    const UBYTE* c = Cache(index).mSettings;
    // A new type refreshes all three parameter texts, even where the bytes match, because the same
    // byte means something else: parameter 1 of 0 is "Threshold" for a gate but "Time" for an FX
    // parameter.
    const bool typeChanged = force || b[TYPE] != c[TYPE];
    if (typeChanged)
        strip->setTypeString(QString::fromLatin1(cSoftRotaryRecipient::SoftRotaryTypeStringFromType(b[TYPE])));
    for (int param = 0; param < kNumParams; ++param) {
        if (!typeChanged && b[PARAM1 + param] == c[PARAM1 + param])
            continue;
        const cMenuModel* menu = ParamMenu(b[TYPE], param);
        QString text;
        // A channel row gives a fixed copy of its text here, not one that follows renames.
        if (!menu)
            strip->setParamString(param, nullptr);
        else if (cSoftMenuBuilder::TextForValue(menu, b[PARAM1 + param], text))
            strip->setParamString(param, new cStringContainer(text, strip));
    }
    // Ends the mark that stayed on while an applied edit was waiting for the console's report.
    strip->setModified(false);
}

// Makes the menus show one rotary as edited, since it reads the cache and not the buffer. The
// index is not checked here, so callers validate it first.
void cSoftRotaryManager::UpdateMenusForSoftRotary(UBYTE index)
{
    static constexpr void (cSoftRotaryManager::*kChanged[kNumParams])() = {
        &cSoftRotaryManager::softRotarySubtypeModelChanged, &cSoftRotaryManager::softRotaryValueModelChanged,
        &cSoftRotaryManager::softRotaryKeyFuncModelChanged};
    const UBYTE* settings = Cache(index).mSettings;
    cSoftMenuBuilder::SelectValue(mTypeModel, settings[TYPE]);
    for (int param = 0; param < kNumParams; ++param) {
        cMenuModel* menu = ParamMenu(settings[TYPE], param);
        // Types can share menus, and an unchanged one is not announced: going from Gate to
        // Compressor replaces the first menu only, so just softRotarySubtypeModelChanged is
        // emitted.
        if (menu == mParamModels[param])
            continue;
        // Stored before the signal, so that a listener reading the property gets the new menu.
        mParamModels[param] = menu;
        // Taken out of the table before the call: GCC 12's undefined-behaviour checks read the index
        // again after a call through the array element, from a clobbered slot.
        const auto changed = kChanged[param];
        emit(this->*changed)();
    }
    // Rows are selected only after all three menus are in place. A byte that no row carries leaves
    // that menu without a current row.
    for (int param : {1, 0, 2})
        if (mParamModels[param])
            cSoftMenuBuilder::SelectValue(mParamModels[param], settings[PARAM1 + param]);
}

// Prepares the parameter bytes for a freshly chosen type in mDefaultParams, from where changeType
// copies them. Types without a case get zeros; type 1 gives 104, 0, 0, type 3 gives 0, 16, 0 and
// type 9 gives 0, 255, 0.
void cSoftRotaryManager::UpdateDefaults(UBYTE type)
{
    std::fill(std::begin(mDefaultParams), std::end(mDefaultParams), UBYTE(0));
    if (type == kTypeMainLevelFader) {
        mDefaultParams[0] = kMainLRChannel;
    } else if (type == kTypeSendLevelFader) {
        mDefaultParams[1] = kFirstAuxMix;
    } else if (type == kTypePan) {
        // The first stereo mix after "Current Mix".
        if (const iQtMenuItemInterface* first = mParam2PanChModel->ItemAt(1))
            mDefaultParams[1] = UBYTE(first->value());
        else
            LOG_ERROR("Invalid state to UpdateDefaults for mParam2PanChModel");
    } else if (type == kTypePEQBand) {
        mDefaultParams[1] = kCurrent;
    }
}

// Call this before the ByMenuIndex methods for parameters: they look rows up in the menus
// currently shown, whichever rotary number they are given. Until a rotary is selected or its type
// changed, there are no such menus.
void cSoftRotaryManager::selectSoftRotary(UBYTE softRotary)
{
    if (!IsValidRotary(softRotary, "selectSoftRotary"))
        return;
    UpdateMenusForSoftRotary(softRotary);
    mSelectedSoftRotary = softRotary;
}

// Drops all edits at once; cacheReset is emitted even when nothing was edited, while
// cacheModifiedChanged needs a real change of the flag.
void cSoftRotaryManager::resetCache()
{
    DiscardEdits();
}

// TakeEdits restores the cache and clears the flag before the driver gets the batch. The buffer is
// not touched here: it moves on when UpdateSoftRotaryValueSlot receives each record, and until
// then the strips keep their marks.
void cSoftRotaryManager::applyCache()
{
    const std::vector<sSoftRotaryChange> changes = TakeEdits();
    if (mDriver)
        mDriver->ApplySoftRotaryChanges(changes);
}

// Changes the type in the cache and replaces the parameters, whose old bytes belong to the former
// type's menus. Gate to Main Level Fader, for example, leaves the bytes 1, 104, 0, 0.
void cSoftRotaryManager::changeType(UBYTE softRotaryChannel, UBYTE softRotaryType)
{
    if (!IsValidRotary(softRotaryChannel, "changeType"))
        return;
    UBYTE* settings = Cache(softRotaryChannel).mSettings;
    // Choosing the same type again must not reset parameters that were already set.
    if (settings[TYPE] == softRotaryType)
        return;
    settings[TYPE] = softRotaryType;
    UpdateDefaults(softRotaryType);
    for (int param = 0; param < kNumParams; ++param)
        settings[PARAM1 + param] = mDefaultParams[param];
    // Both remaining calls read the cache, so they follow the writes: the menus select the new
    // bytes, and EditDone compares the finished record with the buffer.
    UpdateMenusForSoftRotary(softRotaryChannel);
    EditDone(softRotaryChannel);
}

// Translates a row of the type menu into its type number, as the two differ: row 2 becomes type 6.
void cSoftRotaryManager::changeTypeByMenuIndex(UBYTE softRotaryChannel, UBYTE softKeyTypeMenuIndex)
{
    if (!IsValidRotary(softRotaryChannel, "changeTypeByMenuIndex"))
        return;
    const iQtMenuItemInterface* row = mTypeModel->ItemAt(softKeyTypeMenuIndex);
    if (!row) {
        LOG_ERROR("cSoftRotaryManager::changeTypeByMenuIndex() - row %d out of range", softKeyTypeMenuIndex);
        return;
    }
    changeType(softRotaryChannel, UBYTE(row->value()));
}

// The common path of the parameter setters. The value is stored without checking that the menu has
// a row for it.
void cSoftRotaryManager::ChangeParam(UBYTE rotary, int param, UBYTE value, const char* operation)
{
    if (!IsValidRotary(rotary, operation))
        return;
    Cache(rotary).mSettings[PARAM1 + param] = value;
    if (mParamModels[param])
        cSoftMenuBuilder::SelectValue(mParamModels[param], value);
    // Compares the whole record again, so setting a byte back to the console's value removes the
    // mark if nothing else differs.
    EditDone(rotary);
}

// Turns a row into the byte it stands for and passes that on: with the gate menu shown, row 3
// stores 4. A rotary, menu or row that does not exist is logged and leaves the cache alone.
void cSoftRotaryManager::ChangeParamByMenuIndex(UBYTE rotary, int param, UBYTE row, const char* operation,
                                                const char* nullLog)
{
    if (!IsValidRotary(rotary, operation))
        return;
    if (!mParamModels[param]) {
        LOG_ERROR("%s", nullLog);
        return;
    }
    const iQtMenuItemInterface* item = mParamModels[param]->ItemAt(row);
    if (!item) {
        LOG_ERROR("cSoftRotaryManager::%s() - row %d out of range", operation, row);
        return;
    }
    ChangeParam(rotary, param, UBYTE(item->value()), operation);
}

void cSoftRotaryManager::changeSubtype(UBYTE softRotaryChannel, UBYTE softRotarySubtype)
{
    ChangeParam(softRotaryChannel, 0, softRotarySubtype, "changeSubtype");
}

// Takes the byte to store, despite the parameter's name; changeValueByMenuIndex is the one that
// takes a row.
void cSoftRotaryManager::changeValue(UBYTE softRotaryChannel, UBYTE softKeyTypeMenuIndex)
{
    ChangeParam(softRotaryChannel, 1, softKeyTypeMenuIndex, "changeValue");
}

void cSoftRotaryManager::changeKeyFunc(UBYTE softRotaryChannel, UBYTE softRotaryKeyFunc)
{
    ChangeParam(softRotaryChannel, 2, softRotaryKeyFunc, "changeKeyFunc");
}

// Types 0 and 16 have no first menu, so once one of them is shown the call only logs.
void cSoftRotaryManager::changeSubTypeByMenuIndex(UBYTE softRotaryChannel, UBYTE softKeyTypeMenuIndex)
{
    ChangeParamByMenuIndex(softRotaryChannel, 0, softKeyTypeMenuIndex, "changeSubtypeByMenuIndex",
                           "cSoftRotaryManager::changeSubtypeByMenuIndex() - mSoftRotarySubtypeModel IS NULL");
}

void cSoftRotaryManager::changeValueByMenuIndex(UBYTE softRotaryChannel, UBYTE softKeyTypeMenuIndex)
{
    ChangeParamByMenuIndex(softRotaryChannel, 1, softKeyTypeMenuIndex, "changeValueByMenuIndex",
                           "cSoftRotaryManager::changeValueByMenuIndex() - mSoftRotaryValueModel IS NULL");
}

// Types 0, 9 and 16 have no third menu, so with one of them shown this logs and changes nothing.
void cSoftRotaryManager::changeKeyFuncByMenuIndex(UBYTE softRotaryChannel, UBYTE softKeyTypeMenuIndex)
{
    ChangeParamByMenuIndex(softRotaryChannel, 2, softKeyTypeMenuIndex, "changeKeyFuncByMenuIndex",
                           "cSoftRotaryManager::changeKeyFuncByMenuIndex() - mSoftRotaryKeyFunctionModel IS NULL");
}

#include "moc_SoftRotaryManager.cpp"
