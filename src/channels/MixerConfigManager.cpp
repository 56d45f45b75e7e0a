// Stereo configuration editor: the pending input and mix bit fields, their menus and the apply and refresh
// that meet the console's 32-bit values.
#include "MixerConfigManager.h"

#include "AudioChannel.h"
#include "ChannelManager.h"
#include "DriverCleaner.h"
#include "MenuModel.h"
#include "MixerConfigRecipient.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"
#include "QtWideValueDriver.h"
#include "SystemDataLock.h"

#include <algorithm>

namespace {

// Edits the stereo flags of input pairs and mixes as bit fields that stay pending until they are
// applied. Toggle flips a bit in the pending copy and compares the copy with the driver's value,
// Apply writes the copy to the driver, and Refresh replaces it with the driver's value. Inputs and
// mixes share these steps through sStereoEditor, but a mix row must first be mapped to its bit,
// which depends on the configured auxes and groups. A bit outside 0 to 63 reads as false.
bool BitOf(std::uint64_t bits, int bit)
{
    return bit >= 0 && bit < 64 && ((bits >> bit) & 1u) != 0;
}

// Flipping bit 1 of 5 gives 7, and flipping it again gives 5. A bit outside 0 to 63 returns the
// value unchanged, since a shift by 64 or more, or by a negative number, is undefined.
std::uint64_t Flipped(std::uint64_t bits, int bit)
{
    return bit >= 0 && bit < 64 ? bits ^ (std::uint64_t{1} << bit) : bits;
}

int ListCount(const QQmlObjectListModel<cChannel>* list)
{
    return list ? list->count() : 0;
}

} // namespace

cMixerConfigManager::cMixerConfigManager(cChannelManager* ChannelManager, QObject* parent)
    : QObject(parent), mChannelManager(ChannelManager)
{
    // Each editor carries a pointer to its own signal, so SetDiff can raise the right one without
    // knowing which editor it has.
    mInput.mDiffChanged = &cMixerConfigManager::ipStConfigDiffChanged;
    mMix.mDiffChanged = &cMixerConfigManager::mixStConfigDiffChanged;
    mMix.mMixLayout = true;
    mCleaner = new cDriverCleaner(this);
    mInput.mMenu = new cMenuModel(QStringLiteral("InputStereoModel"), this);
    mMix.mMenu = new cMenuModel(QStringLiteral("MixStereoModel"), this);
    // Pair 0 becomes "1/2" and pair 1 becomes "3/4"; the row number is also the bit number for
    // inputs.
    for (int pair = 0; pair < kNumInputPairs; ++pair)
        mInput.mMenu->AddItem(QStringLiteral("%1/%2").arg(2 * pair + 1).arg(2 * pair + 2), 0, 0);
    {
        sSystemDataLock lock;
        mMixerConfigDriver = new cParamDriver(PARAM_MIXER_CONFIG_GROUP_COUNT, DEST_MIXER_CONFIG, CMNET_OBJ_SCAN_ON_REQUEST);
        mInput.mDriver =
            new cQtWideValueDriver(PARAM_MIXER_CONFIG_INPUT_STEREO, DEST_MIXER_CONFIG, CMNET_OBJ_SCAN_ON_REQUEST);
        mMix.mDriver = new cQtWideValueDriver(PARAM_MIXER_CONFIG_MIX_STEREO, DEST_MIXER_CONFIG, CMNET_OBJ_SCAN_ON_REQUEST);
        // The cleaner gets the addresses of the pointers, so these members must stay in place
        // until the destructor has run CleanProperties.
        mCleaner->AddProperty(&mMixerConfigDriver);
        mCleaner->AddProperty(&mInput.mDriver);
        mCleaner->AddProperty(&mMix.mDriver);
    }
    BuildMixStereoModel();
    // The current values are read here once, because the connections below report only later
    // changes.
    refreshInputStereoStatus();
    refreshMixStereoStatus();
    if (mChannelManager)
        connect(mChannelManager, &cChannelManager::mixerConfigChanged, this, &cMixerConfigManager::BuildMixStereoModel);
    connect(mInput.mDriver, &iQtWideValueInterface::valueChanged, this, &cMixerConfigManager::refreshInputStereoStatus);
    connect(mMix.mDriver, &iQtWideValueInterface::valueChanged, this, &cMixerConfigManager::refreshMixStereoStatus);
}

cMixerConfigManager::~cMixerConfigManager()
{
    // The lock must be held before the cleaner runs, as it was when the drivers were created.
    sSystemDataLock lock;
    mCleaner->CleanProperties();
}

int cMixerConfigManager::ConfiguredAuxes() const
{
    return mChannelManager ? ListCount(mChannelManager->configuredAuxChannels()) : 0;
}

int cMixerConfigManager::ConfiguredGroups() const
{
    return mChannelManager ? ListCount(mChannelManager->configuredGroupChannels()) : 0;
}

int cMixerConfigManager::MixBitForItem(int Index, int Auxes, int Groups)
{
    // The menu lists auxes, groups and then matrices, but in the bit field the groups come before
    // the auxes. With 4 auxes and 2 groups, row 0 is bit 2, row 4 is bit 0 and row 6, the first
    // matrix, is bit 6.
    if (Index < Auxes)
        return Groups + Index;
    if (Index < Auxes + Groups)
        return Index - Auxes;
    return Index;
}

int cMixerConfigManager::ItemBit(const sStereoEditor& Editor, int Index) const
{
    // The counts are read at each call, so the mapping follows the current configuration.
    return Editor.mMixLayout ? MixBitForItem(Index, ConfiguredAuxes(), ConfiguredGroups()) : Index;
}

void cMixerConfigManager::SetDiff(sStereoEditor& Editor, bool Differs)
{
    if (Differs == Editor.mDiff)
        return;
    Editor.mDiff = Differs;
    emit(this->*Editor.mDiffChanged)();
}

void cMixerConfigManager::Toggle(sStereoEditor& Editor, int Index)
{
    // An index outside the menu flips nothing, but the difference flag is still worked out again.
    if (Index >= 0 && Index < Editor.mMenu->items()->count()) {
        const int bit = ItemBit(Editor, Index);
        Editor.mPending = Flipped(Editor.mPending, bit);
        Editor.mMenu->ItemAt(Index)->setValue(BitOf(Editor.mPending, bit) ? 1 : 0);
    }
    // Toggling the same row twice brings the copy back to the driver's value and clears the flag.
    // Without a driver there is nothing to differ from.
    SetDiff(Editor, Editor.mDriver && Editor.mPending != Editor.mDriver->value());
}

void cMixerConfigManager::Apply(sStereoEditor& Editor)
{
    if (Editor.mDriver)
        Editor.mDriver->setValue(static_cast<ULONG>(Editor.mPending));
    // The flag drops at once; a valueChanged from the driver then runs Refresh and reloads the
    // copy.
    SetDiff(Editor, false);
}

void cMixerConfigManager::Refresh(sStereoEditor& Editor)
{
    if (!Editor.mDriver)
        return;
    // Edits that were not applied are lost here, including when the driver's value changes while
    // the user is editing.
    Editor.mPending = Editor.mDriver->value();
    for (int index = 0; index < Editor.mMenu->items()->count(); ++index)
        Editor.mMenu->ItemAt(index)->setValue(BitOf(Editor.mPending, ItemBit(Editor, index)) ? 1 : 0);
    SetDiff(Editor, false);
}

void cMixerConfigManager::toggleInputStereo(int Index)
{
    Toggle(mInput, Index);
}

void cMixerConfigManager::toggleMixStereo(int Index)
{
    Toggle(mMix, Index);
}

void cMixerConfigManager::applyInputStereo()
{
    Apply(mInput);
}

void cMixerConfigManager::applyMixStereo()
{
    Apply(mMix);
}

void cMixerConfigManager::refreshInputStereoStatus()
{
    Refresh(mInput);
}

void cMixerConfigManager::refreshMixStereoStatus()
{
    Refresh(mMix);
}

void cMixerConfigManager::AddMatrixItems()
{
    // The caller must have checked that mChannelManager is not null.
    const QQmlObjectListModel<cChannel>* matrices = mChannelManager->matrixChannels();
    const int listed = std::min(ListCount(matrices), kMaxMatrices);
    int busesUsed = 0;
    for (int k = 0; k < std::min(listed, kAlwaysShownMatrices); ++k) {
        cChannel* matrix = matrices->at(k);
        const auto* audio = qobject_cast<const cAudioChannel*>(matrix);
        // A stereo matrix takes two buses; an entry that is not an audio channel counts as one.
        busesUsed += audio && audio->isStereo() ? 2 : 1;
        mMix.mMenu->AddChannelItem(matrix, 0, 0);
    }
    // Matrix 4 needs one bus beyond the first three, matrix 5 two and matrix 6 three.
    for (int k = kAlwaysShownMatrices; k < listed; ++k) {
        // The number of free buses needed grows by one with each further matrix while busesUsed
        // stays fixed, so once one does not fit, no later one can and the loop may stop.
        if (busesUsed > kMatrixBuses - (k - kAlwaysShownMatrices + 1))
            break;
        // Listed with the disabled type, yet the row still counts as a menu row and gets its value
        // from Refresh.
        mMix.mMenu->AddChannelItem(matrices->at(k), kDisabledItemType, 0);
    }
}

void cMixerConfigManager::BuildMixStereoModel()
{
    // The rows are rebuilt in the order auxes, groups, matrices, which MixBitForItem depends on.
    mMix.mMenu->items()->clear();
    if (mChannelManager) {
        for (const QQmlObjectListModel<cChannel>* list :
             {mChannelManager->configuredAuxChannels(), mChannelManager->configuredGroupChannels()}) {
            for (int row = 0; row < ListCount(list); ++row)
                mMix.mMenu->AddChannelItem(list->at(row), 0, 0);
        }
        AddMatrixItems();
    }
    // The new rows were added with value 0, so the flags have to be read again; this also drops
    // pending mix edits.
    refreshMixStereoStatus();
}

#include "moc_MixerConfigManager.cpp"
