// The soft-key editor.
#include "SoftKeyManager.h"

#include "ChannelManager.h"
#include "ChannelMenuItem.h"
#include "ChannelStringContainer.h"
#include "ConsoleLog.h"
#include "MenuItemStringContainer.h"
#include "MenuModel.h"
#include "QtLayerManager.h"
#include "SoftKeyChannel.h"
#include "SoftKeyRecipient.h"
#include "SystemDataLock.h"

#include <QVariant>

#include <algorithm>

namespace {
// First channel index a new Mix Select key is given. The mix menu uses channel indexes as values,
// so the default has to be one too, not a row number.
constexpr UBYTE kFirstGroupChannel = 72;
// FX and DUV units share one numbering: 0 to 7 are the FX units and 8 to 11 the DUV units. This
// must therefore stay equal to kNumFxUnits.
constexpr UBYTE kFirstDuvUnit = 8;
constexpr int kNumFxUnits = 8;
constexpr int kNumDuvUnits = 4;
// It shares the value field with the DCA positions, which count up from 0, so it has to stay clear
// of them.
constexpr UWORD kSpillOnSel = 255; // spill the selected DCA
} // namespace

// What a type offers and what choosing it writes.
struct cSoftKeyManager::sTypeInfo {
    // Pointers to members rather than to menus: one static table serves every manager, and a
    // lookup reads the menu as it is at that moment, including the scene menu once it has become
    // null. A null entry means the type has no such menu.
    cMenuModel* cSoftKeyManager::*mSubtype;
    cMenuModel* cSoftKeyManager::*mValue;
    // Written by changeType. Where a type has a menu, the default should be a value that menu
    // lists: Stereo Record starts at 1 because its menu holds 1, 3 and 5 but no 0.
    UBYTE mDefaultSubtype;
    UWORD mDefaultValue;
};

const cSoftKeyManager::sTypeInfo& cSoftKeyManager::TypeInfo(UBYTE type)
{
    using M = cSoftKeyManager;
    // Indexed by the type number itself, so the order of the rows is part of the data: Tap Tempo
    // is type 4 and Mix Select type 19. A new type goes at its own number, with kNumTypes raised
    // to match.
    static constexpr sTypeInfo kTypes[kNumTypes] = {
        /* Unassigned */ {nullptr, nullptr, 0, 0},
        /* Channel Mute */ {nullptr, &M::mChannelsModel, 0, 0},
        /* Mute Group Mute */ {nullptr, &M::mMuteGroupModel, 0, 0},
        /* DCA Mute */ {nullptr, &M::mDCAModel, 0, 0},
        /* Tap Tempo */ {&M::mTapTempoSubtypeModel, &M::mFXRetModel, 3, 0},
        /* Recall Scene */ {nullptr, &M::mStoredSceneValueModel, 0, 0},
        /* Scene Store Current */ {nullptr, nullptr, 0, 0},
        /* Scene Recall Go */ {&M::mSceneRecallSubtypeModel, nullptr, 0, 0},
        /* Scene Next */ {nullptr, nullptr, 0, 0},
        /* Scene Previous */ {nullptr, nullptr, 0, 0},
        /* Channel PAFL */ {nullptr, &M::mChannelsModel, 0, 0},
        /* DCA PAFL */ {nullptr, &M::mDCAModel, 0, 0},
        /* PAFL Clear */ {nullptr, nullptr, 0, 0},
        /* Stereo Play */ {nullptr, &M::mStereoDrivePlayValueModel, 0, 1},
        /* Stereo Record */ {nullptr, &M::mStereoDriveRecValueModel, 0, 1},
        /* Multitrack Play/Rec */ {nullptr, &M::mStereoDriveMultiTrackValueModel, 0, 1},
        /* MMC */ {nullptr, &M::mMMCValueModel, 0, 0},
        /* DAW Control */ {nullptr, &M::mDAWControlValueModel, 0, 0},
        /* Talk */ {nullptr, nullptr, 0, 0},
        /* Mix Select */ {nullptr, &M::mMixSelectModel, 0, kFirstGroupChannel},
        /* Global Tap Tempo */ {nullptr, nullptr, 0, 0},
        /* AMM In/Out */ {nullptr, &M::mAMMModel, 0, 0},
        /* AMM Channel On/Off */ {nullptr, &M::mAMMInputModel, 0, 0},
        /* MIDI note On/Off */ {&M::mMIDIChannelsModel, &M::mMIDINotesModel, 0, 0},
        /* MIDI Program change */ {&M::mMIDIChannelsModel, &M::mMIDIProgramModel, 0, 0},
        /* DCA Spill */ {nullptr, &M::mDCASpillModel, 0, 0},
        /* Strip Select */ {&M::mSelectLayerModel, &M::mSelectStripModel, 0, 0},
        /* Set DUV Bypass */ {nullptr, &M::mDUVModel, 0, kFirstDuvUnit},
        /* GEQ Fader Flip */ {nullptr, nullptr, 0, 0},
    };
    // Types the console does not define offer no menus and write zeros.
    static constexpr sTypeInfo kUnknown{nullptr, nullptr, 0, 0};
    return type < kNumTypes ? kTypes[type] : kUnknown;
}

// Sets up in a fixed order: the driver, its signals, the fixed menus, the empty console menus, and
// last the first full update, which fills those menus and writes the strip texts. A menu created
// after that update would still be null when RebuildChannelMenus fills it.
cSoftKeyManager::cSoftKeyManager(cChannelManager* channelManager, QObject* sceneManager, cQtLayerManager* layerManager,
                                 QObject* parent)
    : QObject(parent), mChannelManager(channelManager), mLayerManager(layerManager), mSceneManager(sceneManager),
      mBuilder(channelManager)
{
    {
        // Held just for this block, so the driver is created under the data lock and the menus are
        // built without it.
        sSystemDataLock lock;
        mDriver = new cQtSoftKeyDriver(CMNET_OBJ_SCAN_ON_REQUEST);
    }
    connect(mDriver, &cQtSoftKeyDriver::SoftKeyBufferChangedSignal, this, &cSoftKeyManager::UpdateSoftKeyBufferSlot);
    connect(mDriver, &cQtSoftKeyDriver::SoftKeyChangedSignal, this, &cSoftKeyManager::UpdateSoftKeyValueSlot);
    // The scene manager is known here as a plain QObject, so the connection is made by name. Qt
    // checks the names at run time, so renaming the signal or the slot still compiles but leaves
    // the scene menu without updates.
    if (sceneManager)
        connect(sceneManager, SIGNAL(sceneMenuModelChanged()), this, SLOT(PopulateValidSceneModelSlot()));

    BuildFixedMenus();
    mChannelsModel = new cMenuModel(QStringLiteral("ChannelsModel"), this);
    mMuteGroupModel = new cMenuModel(QStringLiteral("MuteGroupModel"), this);
    mDCAModel = new cMenuModel(QStringLiteral("DCAModel"), this);
    mDCASpillModel = new cMenuModel(QStringLiteral("DCASpillModel"), this);
    mFXRetModel = new cMenuModel(QStringLiteral("FXRetModel"), this);
    mDUVModel = new cMenuModel(QStringLiteral("DUVModel"), this);
    mMixSelectModel = new cMenuModel(QStringLiteral("MixSelectModel"), this);
    mAMMModel = new cMenuModel(QStringLiteral("AMMModel"), this);
    mAMMInputModel = new cMenuModel(QStringLiteral("AMMInputModel"), this);
    mSelectLayerModel = new cMenuModel(QStringLiteral("SelectLayerModel"), this);
    mSelectStripModel = new cMenuModel(QStringLiteral("SelectStripModel"), this);
    mStoredSceneValueModel = new cMenuModel(QStringLiteral("ScenesModel"), this);

    if (sceneManager)
        connect(sceneManager, SIGNAL(sceneManagerWillDestruct()), this, SLOT(SceneModelDestructionSlot()));
    UpdateSoftKeyBufferSlot();
    ClearCacheModifiedQuietly();
}

// The remaining menus are children of this object and go with the QObject base after this body.
// The two that list rows owned elsewhere are emptied here first, while those rows can still be let
// go in order.
cSoftKeyManager::~cSoftKeyManager()
{
    {
        sSystemDataLock lock;
        delete mDriver;
        mDriver = nullptr;
        // Its channel rows belong to the DCA menu.
        mDCASpillModel->items()->clear();
    }
    // Its rows belong to the scene manager.
    SceneModelDestructionSlot();
}

void cSoftKeyManager::BuildFixedMenus()
{
    using B = cSoftMenuBuilder;
    mTypeModel = new cMenuModel(QStringLiteral("SoftKeyTypeModel"), this);
    {
        // Holds type numbers in menu order. After sorting, a row's position no longer equals its
        // type, so each row carries the type as its value and changeTypeByMenuIndex maps back
        // through it.
        UBYTE order[kNumTypes];
        for (UBYTE type = 0; type < kNumTypes; ++type)
            order[type] = type;
        const auto name = [](UBYTE type) {
            return QString::fromLatin1(cSoftKeyRecipient::SoftKeyTypeStringFromType(type));
        };
        // "Unassigned" leads; the others follow by name, as a person reads them.
        std::stable_sort(order + 1, order + kNumTypes,
                         [&name](UBYTE a, UBYTE b) { return name(a).compare(name(b), Qt::CaseInsensitive) < 0; });
        B::tRows rows;
        for (UBYTE type : order)
            rows.append(B::TextRow(mTypeModel, name(type), type));
        mTypeModel->AppendItems(rows);
        mTypeModel->setCurrentIndex(0);
    }
    // Builds a menu from a text function and the values to offer. The values need not be
    // consecutive: {1, 3, 5} gives three rows, and picking row 2 stores 5.
    const auto menu = [this](const char* modelName, auto text, std::initializer_list<int> values) {
        auto* model = new cMenuModel(QString::fromLatin1(modelName), this);
        B::tRows rows;
        for (int value : values)
            rows.append(B::TextRow(model, QString::fromLatin1(text(UBYTE(value))), value));
        model->AppendItems(rows);
        return model;
    };
    const auto sub = &cSoftKeyRecipient::SoftKeySUBStringFromIndex;
    const auto transport = &cSoftKeyRecipient::SoftKeyTransportStringFromType;
    mTapTempoSubtypeModel = menu("TapTempoSubtypeModel", sub, {1, 2, 3});
    mSceneRecallSubtypeModel = menu("SceneRecallSubtypeModel", sub, {0, 4});
    mStereoDrivePlayValueModel = menu("StereoDrivePlayValueModel", transport, {0, 1, 2, 4});
    mStereoDriveRecValueModel = menu("StereoDriveRecValueModel", transport, {1, 3, 5});
    mStereoDriveMultiTrackValueModel = menu("StereoDriveMultiTrackValueModel", transport, {0, 1, 2, 3, 4, 5});
    mMMCValueModel = menu("MMCValueModel", &cSoftKeyRecipient::SoftKeyMMCStringFromIndex, {0, 1, 2, 3, 4, 5});
    mDAWControlValueModel = menu("DAWControlValueModel", &cSoftKeyRecipient::SoftKeyDAWStringFromIndex, {0, 1});

    mMIDIChannelsModel = new cMenuModel(QStringLiteral("MIDIChannelsModel"), this);
    // Labels count from 1 and values from 0, so "MIDI Channel 1" stores 0 and "MIDI Channel 16"
    // stores 15.
    B::FillNumberedMenu(mMIDIChannelsModel, QStringLiteral("MIDI Channel "), 16);
    mMIDINotesModel = new cMenuModel(QStringLiteral("MIDINotesModel"), this);
    B::tRows notes;
    B::AppendMidiNoteRows(notes, mMIDINotesModel);
    mMIDINotesModel->AppendItems(notes);
    mMIDIProgramModel = new cMenuModel(QStringLiteral("MIDIProgramModel"), this);
    B::tRows programs;
    // Programs are labelled with the stored number, 0 to 127, which is why FillNumberedMenu, whose
    // labels start at 1, is not used here.
    for (int program = 0; program < 128; ++program)
        programs.append(B::TextRow(mMIDIProgramModel, QString::number(program), program));
    mMIDIProgramModel->AppendItems(programs);
}

// Refills every menu that depends on the console's channels, layers or scenes. The menu objects
// stay the same and just their rows are replaced, so pointers to the menus held elsewhere remain
// good.
void cSoftKeyManager::RebuildChannelMenus()
{
    using B = cSoftMenuBuilder;
    // Fills a menu with the channels of the given types, in the order given, and returns the rows
    // so that a second menu can list the same objects.
    const auto channelMenu = [this](cMenuModel* menu, std::initializer_list<cChannel::eUIChannelType> types,
                                    B::eValueMode mode) {
        B::tRows rows;
        for (cChannel::eUIChannelType type : types)
            mBuilder.AppendChannelItems(rows, menu, type, mode);
        B::Refill(menu, rows);
        return rows;
    };
    channelMenu(mChannelsModel,
                {cChannel::INPUT, cChannel::DUV_RETURN, cChannel::FX_RETURN, cChannel::GROUP, cChannel::AUX,
                 cChannel::MAIN_LR, cChannel::FX_SEND, cChannel::DUV_SEND, cChannel::MATRIX},
                B::CHANNEL_INDEX);
    // A position restarts at 0 for each channel type, so this mode suits a menu of a single type.
    // With two types the values would repeat and a lookup by value would be ambiguous.
    channelMenu(mMuteGroupModel, {cChannel::MUTEGROUP}, B::POSITION);
    // The spill menu lets go of the DCA rows before the DCA menu releases them.
    mDCASpillModel->items()->clear();
    // The returned rows are shared, not copied: they stay children of the DCA menu's list while
    // the spill menu shows them after its own first row.
    B::tRows spill = channelMenu(mDCAModel, {cChannel::DCA}, B::POSITION);
    spill.prepend(B::TextRow(mDCASpillModel, QStringLiteral("Spill on Sel"), kSpillOnSel));
    B::Refill(mDCASpillModel, spill);
    channelMenu(mMixSelectModel,
                {cChannel::GROUP, cChannel::AUX, cChannel::MAIN_LR, cChannel::FX_SEND, cChannel::DUV_SEND},
                B::CHANNEL_INDEX);

    B::tRows layers;
    if (mLayerManager) {
        const cQtLayerManager::tStripList* list = mLayerManager->layerStripTypeList();
        for (int layer = 0; layer < list->count(); ++layer)
            if (const cCustomStripType* entry = list->at(layer))
                layers.append(B::TextRow(mSelectLayerModel, entry->buttonText(), layer));
    }
    B::Refill(mSelectLayerModel, layers);
    B::tRows strips;
    // Without a layer manager the count is 0 and the strip menu holds a single row, "Master", with
    // value 0.
    const int stripsPerLayer = mLayerManager ? mLayerManager->StripsPerLayer() : 0;
    for (int strip = 0; strip < stripsPerLayer; ++strip)
        strips.append(B::TextRow(mSelectStripModel, QStringLiteral("Strip ") + QString::number(strip + 1), strip));
    // The master takes the number after the last strip: with 12 strips per layer, "Strip 1" to
    // "Strip 12" store 0 to 11 and "Master" stores 12.
    strips.append(B::TextRow(mSelectStripModel, QStringLiteral("Master"), stripsPerLayer));
    B::Refill(mSelectStripModel, strips);

    B::FillNumberedMenu(mAMMModel, QStringLiteral("AMM"), 2);
    B::FillNumberedMenu(mAMMInputModel, QStringLiteral("Ip Channel "), 48);
    B::tRows units;
    // One run of numbers covers both kinds: unit 7 reads "FX 8", unit 8 reads "DUV 1" and unit 11
    // reads "DUV 4".
    for (int unit = 0; unit < kNumFxUnits + kNumDuvUnits; ++unit)
        units.append(B::TextRow(mFXRetModel,
                                unit < kNumFxUnits ? QStringLiteral("FX ") + QString::number(unit + 1)
                                                   : QStringLiteral("DUV ") + QString::number(unit - kNumFxUnits + 1),
                                unit));
    B::Refill(mFXRetModel, units);
    B::tRows duv;
    // Stores the same unit numbers as the FX menu, so "DUV 1" is 8 here as well.
    for (int unit = 0; unit < kNumDuvUnits; ++unit)
        duv.append(B::TextRow(mDUVModel, QStringLiteral("DUV ") + QString::number(unit + 1), kFirstDuvUnit + unit));
    B::Refill(mDUVModel, duv);

    PopulateValidSceneModelSlot();
}

// Looks up the menu member for the type and reads it from this object. Null means that the type
// offers no sub-type.
cMenuModel* cSoftKeyManager::SubtypeMenu(UBYTE type) const
{
    cMenuModel* cSoftKeyManager::*member = TypeInfo(type).mSubtype;
    return member ? this->*member : nullptr;
}

// Null either because the type takes no value or, for Recall Scene, because the scene menu has
// already been deleted. Callers treat both the same way.
cMenuModel* cSoftKeyManager::ValueMenu(UBYTE type) const
{
    cMenuModel* cSoftKeyManager::*member = TypeInfo(type).mValue;
    return member ? this->*member : nullptr;
}

// The channel manager is held by a QPointer, so once it is destroyed this gives null and the strip
// updates are skipped.
cSoftKeyChannel* cSoftKeyManager::StripAt(int index) const
{
    QQmlObjectListModel<cChannel>* strips = mChannelManager ? mChannelManager->softKeyChannels() : nullptr;
    return strips ? qobject_cast<cSoftKeyChannel*>(strips->at(index)) : nullptr;
}

const iQtMenuItemInterface* cSoftKeyManager::PickedRow(const cMenuModel* menu, int row, const char* operation,
                                                       const char* nullLog)
{
    if (!menu) {
        LOG_ERROR("%s", nullLog);
        return nullptr;
    }
    const iQtMenuItemInterface* item = menu->ItemAt(row);
    if (!item)
        LOG_ERROR("cSoftKeyManager::%s() - row %d out of range", operation, row);
    return item;
}

bool cSoftKeyManager::IsValidKey(int key, const char* operation)
{
    if (IsIndex(key))
        return true;
    LOG_ERROR("cSoftKeyManager::%s() - soft key %d out of range", operation, key);
    return false;
}

// Takes over the console's whole set of records. The menus are rebuilt before the strips because
// the strip texts are looked up in them, and the strips are forced because after DiscardEdits a
// comparison of the two record sets would find nothing to refresh.
void cSoftKeyManager::UpdateSoftKeyBufferSlot()
{
    if (mDriver)
        mDriver->GetSoftKeyBuffer(Buffer());
    DiscardEdits();
    RebuildChannelMenus();
    for (int i = 0; i < kNumKeys; ++i)
        UpdateSoftKeyChannel(UBYTE(i), true);
}

// Takes over one record from the console. DiscardEdits has to come last, since the comparison in
// UpdateSoftKeyChannel relies on the cache not yet matching the new record.
void cSoftKeyManager::UpdateSoftKeyValueSlot(UBYTE Index, sNVSoftKey Key)
{
    if (!IsValidKey(Index, "UpdateSoftKeyValueSlot"))
        return;
    Buffer(Index) = Key;
    // The cache still holds the old state, so only the texts that changed are refreshed.
    UpdateSoftKeyChannel(Index, false);
    DiscardEdits();
}

// Writes a strip's texts from the console's record, not from the edited one, so an edit in
// progress does not show in them. With force, all three texts are redone whatever the cache holds.
void cSoftKeyManager::UpdateSoftKeyChannel(UBYTE index, bool force)
{
    cSoftKeyChannel* strip = StripAt(index);
    if (!strip || !IsIndex(index))
        return;
    const sNVSoftKey& b = Buffer(index);
    const sNVSoftKey& c = Cache(index);
    // A new type also forces the sub-type and the value, because equal numbers mean different
    // things under different types: value 0 is a channel for Channel Mute and a scene for Recall
    // Scene.
    const bool typeChanged = force || b.mType != c.mType;
    if (typeChanged)
        strip->setTypeString(b.mType < kNumTypes
                                 ? QString::fromLatin1(cSoftKeyRecipient::SoftKeyTypeStringFromType(b.mType))
                                 : QString());
    if (typeChanged || b.mSubType != c.mSubType) {
        QString text;
        if (const cMenuModel* menu = SubtypeMenu(b.mType)) {
            if (cSoftMenuBuilder::TextForValue(menu, b.mSubType, text))
                strip->setSubtypeString(text);
        } else {
            strip->setSubtypeString(QString());
        }
    }
    if (typeChanged || b.mValue != c.mValue) {
        cMenuModel* menu = ValueMenu(b.mType);
        iQtMenuItemInterface* row = menu ? menu->ItemAt(menu->indexForValue(b.mValue)) : nullptr;
        if (!menu) {
            strip->setValueString(nullptr);
        } else if (!row) {
            // The scene menu leaves out some rows of the full list, so a scene without a row is an
            // expected case there and is not logged. For other types it is an error.
            if (b.mType != SOFTKEY_RECALL_SCENE)
                LOG_ERROR("UpdateSoftKeyChannel(%d, %d) Failed to get index for type : %d ", index, force ? 1 : 0,
                          b.mValue);
            strip->setModified(false);
            return;
        } else if (row->ItemKind() == iQtMenuItemInterface::MENU_ITEM_KIND_CHANNEL) {
            // Channel and scene texts follow renames.
            strip->setValueString(new cChannelStringContainer(qobject_cast<cChannelMenuItem*>(row)->channel(), strip));
        } else if (b.mType == SOFTKEY_RECALL_SCENE) {
            strip->setValueString(new cMenuItemStringContainer(row, strip));
        } else {
            // The remaining rows have fixed texts, so a copy of the label taken now is enough.
            strip->setValueString(new cStringContainer(row->buttonText(), strip));
        }
    }
    strip->setModified(false);
}

// Refills the scene menu from the scene manager's full list, after taking back edits that depend
// on the old list. Runs when that list changes and at the end of each RebuildChannelMenus.
void cSoftKeyManager::PopulateValidSceneModelSlot()
{
    // Both a scene manager that is gone and a property of another kind end up as null here, so the
    // single test below covers them.
    QObject* fullModel = mSceneManager ? mSceneManager->property("fullSceneMenuModel").value<QObject*>() : nullptr;
    auto* full = qobject_cast<cMenuModel*>(fullModel);
    if (!full) {
        LOG_ERROR("%s Scene Manager is dead!", "PopulateValidSceneModelSlot");
        return;
    }
    if (!mStoredSceneValueModel) {
        LOG_ERROR("%s mStoredSceneValueModel is dead!", "PopulateValidSceneModelSlot");
        return;
    }
    if (CacheModified()) {
        // A scene picked before the list changed may no longer name the same scene.
        for (int i = 0; i < kNumKeys; ++i) {
            // The whole record goes back to the console's, type included. Edits of keys with other
            // types are kept.
            if (Cache(i).mType == SOFTKEY_RECALL_SCENE)
                Cache(i) = Buffer(i);
            if (cSoftKeyChannel* strip = StripAt(i))
                strip->setModified(Edited(i));
        }
        // Taking back edits may have removed the last one, so the overall flag is worked out again
        // from what remains.
        RefreshCacheModified();
    }
    // The row to select comes from the console's record of the selected key, and -1 stands for a
    // key that recalls no scene. Refilling drops the old rows, so the selection has to be found
    // again by value.
    const sNVSoftKey* selected = IsIndex(mSelectedSoftKey) ? &Buffer(mSelectedSoftKey) : nullptr;
    const int wanted = selected && selected->mType == SOFTKEY_RECALL_SCENE ? selected->mValue : -1;
    cSoftMenuBuilder::tRows scenes;
    for (int row = 0; row < full->items()->count(); ++row) {
        iQtMenuItemInterface* item = full->ItemAt(row);
        // Rows of type 0 are left out, so row numbers differ between the two lists. If just the
        // first row is of type 0, row 1 of the full list becomes row 0 here.
        if (item && item->type() != 0)
            scenes.append(item);
    }
    cSoftMenuBuilder::Refill(mStoredSceneValueModel, scenes);
    mStoredSceneValueModel->setCurrentIndex(wanted < 0 ? -1 : mStoredSceneValueModel->indexForValue(wanted));
}

// Drops the scene menu for good. It is reached from the scene manager's signal and again from the
// destructor, and the null test makes the second call do nothing.
void cSoftKeyManager::SceneModelDestructionSlot()
{
    if (!mStoredSceneValueModel)
        return;
    cMenuModel* gone = mStoredSceneValueModel;
    // Cleared before the signal below, so a listener that asks for the value menu can no longer be
    // given the one about to be deleted.
    mStoredSceneValueModel = nullptr;
    gone->items()->clear();
    // The change is announced while the menu still exists, so bound views can let go of it before
    // the delete.
    if (mSoftKeyValueModel == gone) {
        mSoftKeyValueModel = nullptr;
        emit softKeyValueModelChanged();
    }
    delete gone;
}

// Points the sub-type and value menus at those of the key's edited type and selects its current
// rows. A signal goes out just when the menu object changes: from Channel Mute to Channel PAFL the
// value menu is the same one, so its selection moves and nothing is announced.
void cSoftKeyManager::UpdateMenusForSoftKey(UBYTE index)
{
    const sNVSoftKey& key = Cache(index);
    cSoftMenuBuilder::SelectValue(mTypeModel, key.mType);
    if (cMenuModel* subtype = SubtypeMenu(key.mType); subtype != mSoftKeySubtypeModel) {
        mSoftKeySubtypeModel = subtype;
        emit softKeySubtypeModelChanged();
    }
    if (cMenuModel* value = ValueMenu(key.mType); value != mSoftKeyValueModel) {
        mSoftKeyValueModel = value;
        emit softKeyValueModelChanged();
    }
    // Selected after the switch above, since the value has to be looked up in the new type's menu.
    if (mSoftKeyValueModel)
        cSoftMenuBuilder::SelectValue(mSoftKeyValueModel, key.mValue);
    if (mSoftKeySubtypeModel)
        cSoftMenuBuilder::SelectValue(mSoftKeySubtypeModel, key.mSubType);
}

void cSoftKeyManager::selectSoftKey(UBYTE softKey)
{
    if (!IsValidKey(softKey, "selectSoftKey"))
        return;
    UpdateMenusForSoftKey(softKey);
    // Remembered so that a later refill of the scene menu can select this key's scene again.
    mSelectedSoftKey = softKey;
}

// The strip texts come from the console's records, so dropping the edits calls for no text update
// here.
void cSoftKeyManager::resetCache()
{
    DiscardEdits();
}

// Hands the edited records to the driver as one batch. It writes no strip text itself;
// UpdateSoftKeyValueSlot does that when the driver signals a changed key.
void cSoftKeyManager::applyCache()
{
    const std::vector<sSoftKeyChange> changes = TakeEdits();
    if (mDriver)
        mDriver->ApplySoftKeyChanges(changes);
}

void cSoftKeyManager::changeType(UBYTE softKeyChannel, UBYTE softKeyType)
{
    if (!IsValidKey(softKeyChannel, "changeType"))
        return;
    sNVSoftKey& key = Cache(softKeyChannel);
    // Choosing the current type again must not reset the sub-type and value to the defaults.
    if (key.mType == softKeyType)
        return;
    const sTypeInfo& info = TypeInfo(softKeyType);
    // The three fields change together, because the old sub-type and value have no meaning under
    // the new type. Switching to Tap Tempo stores sub-type 3 and value 0.
    key.mType = softKeyType;
    key.mSubType = info.mDefaultSubtype;
    key.mValue = info.mDefaultValue;
    UpdateMenusForSoftKey(softKeyChannel);
    EditDone(softKeyChannel);
}

void cSoftKeyManager::changeTypeByMenuIndex(UBYTE softKeyChannel, UBYTE softKeyTypeMenuIndex)
{
    if (!IsValidKey(softKeyChannel, "changeTypeByMenuIndex"))
        return;
    if (const iQtMenuItemInterface* row =
            PickedRow(mTypeModel, softKeyTypeMenuIndex, "changeTypeByMenuIndex", "no type menu"))
        changeType(softKeyChannel, UBYTE(row->value()));
}

void cSoftKeyManager::changeSubtype(UBYTE softKeyChannel, UBYTE softKeySubtype)
{
    if (!IsValidKey(softKeyChannel, "changeSubtype"))
        return;
    Cache(softKeyChannel).mSubType = softKeySubtype;
    if (mSoftKeySubtypeModel)
        cSoftMenuBuilder::SelectValue(mSoftKeySubtypeModel, softKeySubtype);
    EditDone(softKeyChannel);
}

// Translates a row into the value it stores: in the Scene Recall Go menu row 1 stores 4. The row
// refers to the menu now shown, so selectSoftKey or changeType must have set one up for this key
// first.
void cSoftKeyManager::changeSubtypeByMenuIndex(UBYTE softKeyChannel, UBYTE softKeySubtypeMenuIndex)
{
    if (!IsValidKey(softKeyChannel, "changeSubtypeByMenuIndex"))
        return;
    if (const iQtMenuItemInterface* row =
            PickedRow(mSoftKeySubtypeModel, softKeySubtypeMenuIndex, "changeSubtypeByMenuIndex",
                      "cSoftKeyManager::changeSubtypeByMenuIndex() - mSoftKeySubtypeModel IS NULL"))
        changeSubtype(softKeyChannel, UBYTE(row->value()));
}

void cSoftKeyManager::changeValue(UBYTE softKeyChannel, UWORD softKeyValue)
{
    if (!IsValidKey(softKeyChannel, "changeValue"))
        return;
    Cache(softKeyChannel).mValue = softKeyValue;
    if (mSoftKeyValueModel)
        cSoftMenuBuilder::SelectValue(mSoftKeyValueModel, softKeyValue);
    EditDone(softKeyChannel);
}

// As with the sub-type, the row is read from the menu now shown: for Set DUV Bypass row 1 stores
// unit 9.
void cSoftKeyManager::changeValueByMenuIndex(UBYTE softKeyChannel, UWORD softKeyValueMenuIndex)
{
    if (!IsValidKey(softKeyChannel, "changeValueByMenuIndex"))
        return;
    if (const iQtMenuItemInterface* row =
            PickedRow(mSoftKeyValueModel, softKeyValueMenuIndex, "changeValueByMenuIndex",
                      "cSoftKeyManager::changeValueByMenuIndex() - mSoftKeyValueModel IS NULL"))
        changeValue(softKeyChannel, UWORD(row->value()));
}

#include "moc_SoftKeyManager.cpp"
