// The layer manager: desk layers, custom strips, fixed banks and the routing view's list.
#include "QtLayerManager.h"

#include "BoxInfo.h"
#include "ChannelManager.h"
#include "ConsoleLog.h"
#include "CustomStripStore.h"
#include "QtLayerConfigDriver.h"
#include "SelectionManager.h"
#include "SystemDataLock.h"

namespace {
// Bounds the constructor's loop and ConfigureLayers, and ConfigureLayer refuses a layer at or
// above it, so the fixed set of layer strips is never indexed past its end even if the surface
// reports more layers.
constexpr int kLayerStrips = 6;
constexpr int kCustomStrips = 6;
constexpr const char* kOutOfRange = "LayerIndex out of range %d";
} // namespace

// Builds the banks first, then the custom and layer strips, then the driver, because
// ConfigureLayers fills the layer strips through mDriver. Edits later change a strip's channel
// list and go out through WriteBack, while the driver's signals bring console changes back into
// the same lists. A null channel manager gives empty banks, and a null store leaves the custom
// strips unsaved.
cQtLayerManager::cQtLayerManager(cChannelManager* channelManager, const cBoxInfo* boxInfo, cCustomStripStore* store,
                                 QObject* parent)
    : cLayerManagerBase(channelManager, boxInfo, parent), mStore(store), mRoutingList(new tChannelList(this)),
      mLayerStrips(new tStripList(this)), mCustomStrips(new tStripList(this)), mChannelBanks(new tStripList(this)),
      mOfflineBanks(new tStripList(this)), mStdBanks(new tStripList(this)), mMeterBanks(new tStripList(this))
{
    // Each bank starts with the channels its source list holds at this moment. MixerConfigSlot
    // later gives new lists only to the inputs, mix and soft key banks, which is why just those
    // three are kept as members.
    const auto bank = [this](int number, const char* text, tChannelList* channels) {
        return new cCustomStripType(this, cCustomStripType::CHANNEL_BANK, number, QString::fromLatin1(text),
                                    channels ? channels->items() : QList<cChannel*>{});
    };
    cChannelManager* m = mChannelManager;
    mInputsBank = bank(0, "Inputs", m ? m->configuredInputChannels() : nullptr);
    mMixBank = bank(1, "Mix", m ? m->configuredMixChannels() : nullptr);
    cCustomStripType* fx = bank(2, "FX", m ? m->fxChannels() : nullptr);
    cCustomStripType* dcas = bank(3, "DCAs", m ? m->dcaChannels() : nullptr);
    cCustomStripType* midi = bank(4, "MIDI", m ? m->midiChannels() : nullptr);
    cCustomStripType* muteGroups = bank(5, "Mute Groups", m ? m->muteGroupChannels() : nullptr);
    mSoftKeysBank = bank(6, "Soft Keys", m ? m->configuredSoftKeyChannels() : nullptr);
    // The four bank lists hold the same strip objects in different selections, so a new channel
    // list set on one bank shows in each of them. The standard list leaves out MIDI, which matters
    // to IsStandardBankList.
    mChannelBanks->append(QList<cCustomStripType*>{mInputsBank, mMixBank, fx, dcas, midi, muteGroups, mSoftKeysBank});
    mOfflineBanks->append(QList<cCustomStripType*>{mInputsBank, mMixBank, fx, dcas, midi});
    mStdBanks->append(QList<cCustomStripType*>{mInputsBank, mMixBank, fx, dcas, muteGroups, mSoftKeysBank});
    mMeterBanks->append(QList<cCustomStripType*>{mInputsBank, mMixBank, fx, dcas, muteGroups});
    for (int i = 0; i < kCustomStrips; ++i)
        mCustomStrips->append(new cCustomStripType(this, cCustomStripType::CUSTOM_STRIP, i,
                                                   QStringLiteral("Custom %1").arg(i + 1)));
    // The letter is counted up from 'A', so index 0 reads "Layer A" and index 5 "Layer F", until
    // the driver reports a name through RenameLayer.
    for (int i = 0; i < kLayerStrips; ++i)
        mLayerStrips->append(new cCustomStripType(this, cCustomStripType::CUSTOM_STRIP, i,
                                                  QStringLiteral("Layer %1").arg(QChar('A' + i))));
    {
        // The data lock covers only the driver's construction; the scope closes before
        // ConfigureLayers reads the layers.
        sSystemDataLock lock;
        mDriver = new cQtLayerConfigDriver(this, CMNET_OBJ_SCAN_NONE);
    }
    ConfigureLayers();
    if (m && m->selected())
        connect(m->selected(), &cSelectionManager::mixChanged, this,
                &cQtLayerManager::RoutingModelSelectedMixUpdateSlot);
    if (mStore)
        connect(mStore, &cCustomStripStore::settingsReset, this, &cQtLayerManager::PersistentSettingsChangedSlot);
    RestoreCustomStrips();
    // Connected after the first fill. ConfigChanged rebuilds all layers, LayerChanged rebuilds
    // one, and RenameLayer touches only the button text.
    connect(mDriver, &cQtLayerConfigDriver::ConfigChanged, this, &cQtLayerManager::ConfigureLayers);
    connect(mDriver, &cQtLayerConfigDriver::LayerChanged, this, &cQtLayerManager::ConfigureLayer);
    connect(mDriver, &cQtLayerConfigDriver::RenameLayer, this, &cQtLayerManager::RenameLayer);
}

cQtLayerManager::~cQtLayerManager()
{
    // The driver is deleted explicitly so that its destructor runs while the data lock is held,
    // matching how it was created.
    sSystemDataLock lock;
    delete mDriver;
    mDriver = nullptr;
}

// Falls back to the largest known layout when there is no box info or it has no layout, so callers
// get a usable count without a console.
int cQtLayerManager::LayoutByte(int Byte) const
{
    const sSurfaceLayout* layout = mBoxInfo ? mBoxInfo->GetSurfaceLayout() : nullptr;
    return (layout ? *layout : GetLargestSurfaceLayout())[Byte];
}

// Counts from the largest layout and not from the current surface, unlike LayoutByte. Strip() uses
// this count as its bound for both layer and custom indexes.
int cQtLayerManager::layerCount() const
{
    return GetLargestSurfaceLayout()[sSurfaceLayout::LAYERS];
}

int cQtLayerManager::StripsPerLayer() const
{
    return LayoutByte(sSurfaceLayout::STRIPS_PER_LAYER);
}

cCustomStripType* cQtLayerManager::Strip(int LayerIndex, bool bCustom) const
{
    if (LayerIndex < 0 || LayerIndex >= layerCount()) {
        LOG_ERROR(kOutOfRange, LayerIndex);
        return nullptr;
    }
    return (bCustom ? mCustomStrips : mLayerStrips)->at(LayerIndex);
}

// Last is inclusive. Inserting passes the count, so the position after the final row is valid;
// replacing and removing pass the count less one, which is -1 for an empty list and refuses every
// position.
bool cQtLayerManager::PositionInRange(int Position, int Last)
{
    if (Position >= 0 && Position <= Last)
        return true;
    LOG_ERROR(kOutOfRange, Position);
    return false;
}

cQtLayerManager::tChannelList* cQtLayerManager::getLayerChannels(int LayerIndex, bool bCustom) const
{
    cCustomStripType* strip = Strip(LayerIndex, bCustom);
    return strip ? strip->channelList() : nullptr;
}

bool cQtLayerManager::insertChannelIntoLayer(int LayerIndex, int Index, cChannel* Channel, bool bCustom)
{
    tChannelList* list = getLayerChannels(LayerIndex, bCustom);
    if (!list || !PositionInRange(Index, list->count()))
        return false;
    // The list changes first, because WriteBack builds what it sends or stores from the list
    // itself. The other edit methods keep the same order.
    list->insert(Index, Channel);
    WriteBack(LayerIndex, bCustom);
    return false;
}

bool cQtLayerManager::replaceChannelInLayer(int LayerIndex, int Index, cChannel* Channel, bool bCustom)
{
    tChannelList* list = getLayerChannels(LayerIndex, bCustom);
    if (!list || !PositionInRange(Index, list->count() - 1))
        return false;
    // The removal shifts later rows up and the insertion shifts them back, so the rest keep their
    // positions: [A, B, C] with X at 1 goes through [A, C] to [A, X, C]. For the last row the
    // insertion is an append.
    list->remove(Index);
    list->insert(Index, Channel);
    WriteBack(LayerIndex, bCustom);
    return false;
}

bool cQtLayerManager::moveChannelInLayer(int LayerIndex, int FromIndex, int ToIndex, bool bCustom)
{
    tChannelList* list = getLayerChannels(LayerIndex, bCustom);
    // The target is the row before which the channel lands: the count moves it to the end.
    if (!list || !PositionInRange(FromIndex, list->count() - 1) || !PositionInRange(ToIndex, list->count()))
        return false;
    // Both targets leave the order as it is: in [A, B, C], moving row 1 before row 1 or before row
    // 2 keeps B between A and C. Leaving early also avoids a needless write.
    if (ToIndex == FromIndex || ToIndex == FromIndex + 1)
        return false;
    list->move(FromIndex, ToIndex);
    WriteBack(LayerIndex, bCustom);
    return false;
}

bool cQtLayerManager::removeChannelFromLayer(int LayerIndex, int Index, bool bCustom)
{
    tChannelList* list = getLayerChannels(LayerIndex, bCustom);
    if (!list || !PositionInRange(Index, list->count() - 1))
        return false;
    list->remove(Index);
    WriteBack(LayerIndex, bCustom);
    return false;
}

bool cQtLayerManager::clearLayer(int LayerIndex, bool bCustom)
{
    tChannelList* list = getLayerChannels(LayerIndex, bCustom);
    if (!list)
        return false;
    list->clear();
    WriteBack(LayerIndex, bCustom);
    return false;
}

// A layer that can't be found counts as full, so a caller asking for room gets none. Custom strips
// have a fixed capacity; desk layers are limited by the strips of the surface.
bool cQtLayerManager::layerIsFull(int LayerIndex, bool bCustom) const
{
    const tChannelList* list = getLayerChannels(LayerIndex, bCustom);
    if (!list)
        return true;
    return bCustom ? list->count() > kCustomStripCapacity - 1 : list->count() >= StripsPerLayer();
}

void cQtLayerManager::WriteBack(int LayerIndex, bool bCustom)
{
    if (bCustom)
        StoreCustomStrip(LayerIndex, mCustomStrips->at(LayerIndex));
    else
        WriteLayer(LayerIndex);
}

// Turns the layer's channel list into strip entries in the driver's record and hands the record
// on. Only the first strips are covered: with 12 per layer, a thirteenth channel in the list isn't
// written.
void cQtLayerManager::WriteLayer(int LayerIndex)
{
    sNVLayer* record = mDriver->GetLayer(static_cast<UBYTE>(LayerIndex));
    const tChannelList* list = mLayerStrips->at(LayerIndex)->channelList();
    if (!record || !list)
        return;
    // The surface decides how many strips are used, and kNumStrips caps that so the loop stays
    // within the number of strips the driver supports.
    const int strips = qMin(StripsPerLayer(), cLayerConfigDriverBase::kNumStrips);
    for (int i = 0; i < strips; ++i) {
        sNVLayerStrip& entry = record->mStrips[i];
        const cChannel* channel = i < list->count() ? list->at(i) : nullptr;
        if (!channel) {
            // Assignment 0 marks the strip as empty. Rows past the end of the list must be written
            // too, or a channel removed from the list would stay in the record.
            entry.mAssignment = 0;
            continue;
        }
        entry.mAssignment = cChannelManager::StripTypeCode(channel->uiChannelType());
        // A channel type without a strip code gives 0, which is the empty mark, so its index is
        // not written.
        if (entry.mAssignment != 0)
            entry.mByte = static_cast<UBYTE>(channel->channelIndex());
    }
    mDriver->SetLayerConfig(LayerIndex, strips, *record);
}

void cQtLayerManager::setCustomLayerToBank(int CustomIndex, cCustomStripType* StripType)
{
    if (CustomIndex < 0 || CustomIndex >= mCustomStrips->count()) {
        LOG_ERROR(kOutOfRange, CustomIndex);
        return;
    }
    if (!StripType || mCustomStrips->at(CustomIndex) == StripType)
        return;
    // The new strip goes in behind the old one before that is removed, so it ends up at the same
    // index: for index 2 it enters at 3 and slides back to 2. The list then holds the given strip
    // itself, not a copy.
    mCustomStrips->insert(CustomIndex + 1, StripType);
    mCustomStrips->remove(CustomIndex);
    StoreCustomStrip(CustomIndex, StripType);
}

void cQtLayerManager::copyLayerToCustom(int LayerIndex, cCustomStripType* CustomStrip)
{
    cCustomStripType* layer = Strip(LayerIndex, false);
    if (!layer || !CustomStrip)
        return;
    CustomStrip->ReplaceChannels(layer->channelList()->items());
    // The caller passes a strip and no index, so the strip's own number selects the store slot.
    StoreCustomStrip(CustomStrip->Number(), CustomStrip);
}

void cQtLayerManager::renameCustomStrip(int StripIndex, const QString& StripName)
{
    cCustomStripType* strip = mCustomStrips->at(StripIndex);
    if (!strip) {
        LOG_ERROR("Custom Strip index out of range %d", StripIndex);
        return;
    }
    strip->setButtonText(StripName);
    StoreCustomStrip(StripIndex, strip);
}

void cQtLayerManager::renameLayer(UBYTE LayerIndex, const QString& Name)
{
    // The console names its layers itself: the driver has no naming operation, the name goes nowhere.
    Q_UNUSED(LayerIndex);
    Q_UNUSED(Name);
}

void cQtLayerManager::StoreCustomStrip(int Index, cCustomStripType* Strip)
{
    if (!mStore || !Strip)
        return;
    cCustomStripStore::tChannels channels;
    // Only custom strips have their channels saved. Any other type is stored as name and type id
    // with an empty channel list.
    if (Strip->typeId() == cCustomStripType::CUSTOM_STRIP) {
        for (const cChannel* channel : Strip->channelList()->items()) {
            // The key packs the type in the low 16 bits and the index in the high 16, in the order
            // RestoreCustomStrip unpacks them: 0x00030002 is stored as type 2, index 3.
            const int key = cChannelManager::GetChannelKey(channel);
            channels.append({static_cast<UWORD>(key & 0xFFFF), static_cast<UWORD>((key >> 16) & 0xFFFF)});
        }
    }
    mStore->Store(static_cast<UWORD>(Index), Strip->buttonText(), static_cast<UWORD>(Strip->typeId()), channels);
}

// Returns true only when a custom strip's record was found and loaded. With no store or no record
// the strip is left untouched here, and RestoreCustomStrips empties it on the false result.
bool cQtLayerManager::RestoreCustomStrip(int Index, cCustomStripType* Strip)
{
    QString name;
    UWORD typeId = 0;
    cCustomStripStore::tChannels channels;
    if (!mStore || !Strip || !mStore->Retrieve(static_cast<UWORD>(Index), name, typeId, channels))
        return false;
    if (typeId != cCustomStripType::CUSTOM_STRIP) {
        Strip->channelList()->clear();
        return false;
    }
    if (!name.isEmpty())
        Strip->setButtonText(name);
    QList<cChannel*> restored;
    for (const auto& [type, index] : channels) {
        cChannel* channel = mChannelManager ? mChannelManager->GetChannel(
                                                  index, static_cast<cChannel::eUIChannelType>(type))
                                            : nullptr;
        // Channels that AcceptChannel refuses are skipped without a gap, so the ones after them
        // move up a row.
        if (AcceptChannel(channel))
            restored.append(channel);
    }
    Strip->ReplaceChannels(restored);
    return true;
}

void cQtLayerManager::RestoreCustomStrips()
{
    for (int i = 0; i < kCustomStrips; ++i) {
        cCustomStripType* strip = mCustomStrips->at(i);
        if (!RestoreCustomStrip(i, strip) && strip)
            strip->channelList()->clear();
    }
}

void cQtLayerManager::PersistentSettingsChangedSlot()
{
    RestoreCustomStrips();
}

// Yields one entry per used strip, so row i of the result is strip i of the layer. Without a
// channel manager the entries are null but still counted.
QList<cChannel*> cQtLayerManager::LayerEntries(int LayerIndex) const
{
    const UBYTE layer = static_cast<UBYTE>(LayerIndex);
    const int used = mDriver->GetUsedStripCount(layer, static_cast<UBYTE>(StripsPerLayer()));
    QList<cChannel*> channels;
    for (int i = 0; i < used; ++i) {
        const sNVLayerStrip entry = mDriver->GetStrip(layer, static_cast<UBYTE>(i));
        cChannel* channel = nullptr;
        if (mChannelManager)
            channel = entry.mAssignment > 0xFF
                          ? mChannelManager->spacerChannel()
                          : mChannelManager->GetChannelForStripEntry(static_cast<UBYTE>(entry.mAssignment),
                                                                     entry.mByte);
        channels.append(channel);
    }
    return channels;
}

void cQtLayerManager::ConfigureLayers()
{
    for (int i = 0; i < kLayerStrips; ++i) {
        tChannelList* list = mLayerStrips->at(i)->channelList();
        list->clear();
        list->append(LayerEntries(i));
    }
}

void cQtLayerManager::ConfigureLayer(UBYTE Layer)
{
    // Two limits apply: the layers of the current surface and the number of strips built here. A
    // layer beyond either is ignored.
    if (Layer >= LayoutByte(sSurfaceLayout::LAYERS) || Layer >= kLayerStrips)
        return;
    tChannelList* list = mLayerStrips->at(Layer)->channelList();
    list->clear();
    for (cChannel* channel : LayerEntries(Layer))
        list->append(channel);
}

// Only Bank decides what happens: the whole layer is read again from the driver, and the other
// arguments serve just the log text.
void cQtLayerManager::ConfigureStrip(UBYTE Bank, UBYTE Strip, UBYTE Type, UBYTE Index)
{
    const int layers = LayoutByte(sSurfaceLayout::LAYERS);
    if (Bank >= layers) {
        LOG_ERROR("%s(%d,%d,%d,%d) Arg out of range! Expected Max Bank=%d Strip=%d", "ConfigureStrip", Bank, Strip,
                  Type, Index, layers, StripsPerLayer());
        return;
    }
    ConfigureLayer(Bank);
}

// Takes a name reported by the driver and shows it on the layer strip without writing anything
// back. It differs from renameLayer, the call for a name chosen on this side, only by its first
// letter.
void cQtLayerManager::RenameLayer(UBYTE Layer, std::string Name)
{
    if (cCustomStripType* strip = mLayerStrips->at(Layer))
        strip->setButtonText(QString::fromStdString(Name));
}

void cQtLayerManager::MixerConfigSlot()
{
    if (!mChannelManager)
        return;
    mInputsBank->setChannelList(mChannelManager->configuredInputChannels());
    mMixBank->setChannelList(mChannelManager->configuredMixChannels());
    mSoftKeysBank->setChannelList(mChannelManager->configuredSoftKeyChannels());
}

bool cQtLayerManager::IsStandardBankList(const tChannelList* List) const
{
    for (const cCustomStripType* bank : mStdBanks->items()) {
        // Compares the list objects and not their contents, so a separate list with the same
        // channels is not a standard bank. The MIDI bank's list is not matched either.
        if (bank && bank->channelList() == List)
            return true;
    }
    return false;
}

// A standard bank's list is returned as it is. Any other list is copied into mRoutingList with the
// selected mix added, and is then watched so that the copy follows it. A null list returns
// mRoutingList unchanged.
cQtLayerManager::tChannelList* cQtLayerManager::setRoutingChannelListModel(tChannelList* List)
{
    if (!List)
        return mRoutingList;
    if (IsStandardBankList(List)) {
        // Stops both update slots from working on mRoutingList while a bank's own list is shown.
        // The watched list stays connected, but its signals are ignored until another list is
        // filled in.
        mRoutingActive = false;
        return List;
    }
    FillRoutingList(List);
    // Connecting only when the list differs keeps a single connection; repeated calls with the
    // same list would otherwise refill the copy several times per change.
    if (mWatchedList != List) {
        if (mWatchedList)
            disconnect(mWatchedList, &QQmlObjectListModelBase::countChanged, this,
                       &cQtLayerManager::RoutingModelMembershipUpdateSlot);
        mWatchedList = List;
        connect(List, &QQmlObjectListModelBase::countChanged, this, &cQtLayerManager::RoutingModelMembershipUpdateSlot);
    }
    return mRoutingList;
}

// Works on a copy so the mix can be added without changing the source list: [A, B] with mix M
// becomes [A, B, M]. Clearing also drops the earlier mix row, hence the reset flag.
void cQtLayerManager::FillRoutingList(tChannelList* List)
{
    mRoutingList->clear();
    mRoutingList->append(List->items());
    mRoutingMixAppended = false;
    AppendRoutingMix(mChannelManager && mChannelManager->selected() ? mChannelManager->selected()->mix() : nullptr);
    mRoutingActive = true;
}

void cQtLayerManager::AppendRoutingMix(cChannel* Mix)
{
    // The flag records whether the last row is a mix, which SetRoutingMix needs to know before it
    // removes that row. A null or unused mix adds nothing.
    mRoutingMixAppended = Mix && Mix->uiChannelType() != cChannel::UNUSED;
    if (mRoutingMixAppended)
        mRoutingList->append(Mix);
}

void cQtLayerManager::RoutingModelMembershipUpdateSlot()
{
    if (mRoutingActive && mWatchedList)
        FillRoutingList(mWatchedList);
}

void cQtLayerManager::RoutingModelSelectedMixUpdateSlot()
{
    SetRoutingMix(mChannelManager && mChannelManager->selected() ? mChannelManager->selected()->mix() : nullptr);
}

void cQtLayerManager::SetRoutingMix(cChannel* Mix)
{
    if (!mRoutingActive)
        return;
    // Without the flag, a list shown without a mix would lose its last real channel. With it, [A,
    // B, M] becomes [A, B, N] for a new mix N, or [A, B] when the new mix is unused.
    if (mRoutingMixAppended && mRoutingList->count() > 0)
        mRoutingList->remove(mRoutingList->count() - 1);
    AppendRoutingMix(Mix);
}

#include "moc_QtLayerManager.cpp"
