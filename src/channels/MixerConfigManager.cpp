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

bool BitOf(std::uint64_t bits, int bit)
{
    return bit >= 0 && bit < 64 && ((bits >> bit) & 1u) != 0;
}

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
    mCleaner = new cDriverCleaner(this);
    mInputMenuModel = new cMenuModel(QStringLiteral("InputStereoModel"), this);
    mMixMenuModel = new cMenuModel(QStringLiteral("MixStereoModel"), this);
    for (int pair = 0; pair < kNumInputPairs; ++pair)
        mInputMenuModel->AddItem(QStringLiteral("%1/%2").arg(2 * pair + 1).arg(2 * pair + 2), 0, 0);
    {
        sSystemDataLock lock;
        mMixerConfigDriver = new cParamDriver(PARAM_MIXER_CONFIG_GROUP_COUNT, DEST_MIXER_CONFIG, CMNET_OBJ_SCAN_ON_REQUEST);
        mInputStereoDriver =
            new cQtWideValueDriver(PARAM_MIXER_CONFIG_INPUT_STEREO, DEST_MIXER_CONFIG, CMNET_OBJ_SCAN_ON_REQUEST);
        mMixStereoDriver =
            new cQtWideValueDriver(PARAM_MIXER_CONFIG_MIX_STEREO, DEST_MIXER_CONFIG, CMNET_OBJ_SCAN_ON_REQUEST);
        mCleaner->AddProperty(&mMixerConfigDriver);
        mCleaner->AddProperty(&mInputStereoDriver);
        mCleaner->AddProperty(&mMixStereoDriver);
    }
    BuildMixStereoModel();
    refreshInputStereoStatus();
    refreshMixStereoStatus();
    if (mChannelManager)
        connect(mChannelManager, &cChannelManager::mixerConfigChanged, this, &cMixerConfigManager::BuildMixStereoModel);
    connect(mInputStereoDriver, &iQtWideValueInterface::valueChanged, this,
            &cMixerConfigManager::refreshInputStereoStatus);
    connect(mMixStereoDriver, &iQtWideValueInterface::valueChanged, this, &cMixerConfigManager::refreshMixStereoStatus);
}

cMixerConfigManager::~cMixerConfigManager()
{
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
    if (Index < Auxes)
        return Groups + Index;
    if (Index < Auxes + Groups)
        return Index - Auxes;
    return Index;
}

void cMixerConfigManager::ShowInputBits()
{
    for (int index = 0; index < mInputMenuModel->items()->count(); ++index)
        mInputMenuModel->ItemAt(index)->setValue(BitOf(mPendingInputBits, index) ? 1 : 0);
}

void cMixerConfigManager::ShowMixBits()
{
    const int auxes = ConfiguredAuxes();
    const int groups = ConfiguredGroups();
    for (int index = 0; index < mMixMenuModel->items()->count(); ++index)
        mMixMenuModel->ItemAt(index)->setValue(BitOf(mPendingMixBits, MixBitForItem(index, auxes, groups)) ? 1 : 0);
}

void cMixerConfigManager::UpdateInputDiff()
{
    const bool differs = mInputStereoDriver && mPendingInputBits != mInputStereoDriver->value();
    if (differs == mIpStConfigDiff)
        return;
    mIpStConfigDiff = differs;
    emit ipStConfigDiffChanged();
}

void cMixerConfigManager::UpdateMixDiff()
{
    const bool differs = mMixStereoDriver && mPendingMixBits != mMixStereoDriver->value();
    if (differs == mMixStConfigDiff)
        return;
    mMixStConfigDiff = differs;
    emit mixStConfigDiffChanged();
}

void cMixerConfigManager::toggleInputStereo(int Index)
{
    if (Index >= 0 && Index < mInputMenuModel->items()->count()) {
        mPendingInputBits = Flipped(mPendingInputBits, Index);
        mInputMenuModel->ItemAt(Index)->setValue(BitOf(mPendingInputBits, Index) ? 1 : 0);
    }
    UpdateInputDiff();
}

void cMixerConfigManager::toggleMixStereo(int Index)
{
    if (Index >= 0 && Index < mMixMenuModel->items()->count()) {
        const int bit = MixBitForItem(Index, ConfiguredAuxes(), ConfiguredGroups());
        mPendingMixBits = Flipped(mPendingMixBits, bit);
        mMixMenuModel->ItemAt(Index)->setValue(BitOf(mPendingMixBits, bit) ? 1 : 0);
    }
    UpdateMixDiff();
}

void cMixerConfigManager::applyInputStereo()
{
    if (mInputStereoDriver)
        mInputStereoDriver->setValue(static_cast<ULONG>(mPendingInputBits));
    if (!mIpStConfigDiff)
        return;
    mIpStConfigDiff = false;
    emit ipStConfigDiffChanged();
}

void cMixerConfigManager::applyMixStereo()
{
    if (mMixStereoDriver)
        mMixStereoDriver->setValue(static_cast<ULONG>(mPendingMixBits));
    if (!mMixStConfigDiff)
        return;
    mMixStConfigDiff = false;
    emit mixStConfigDiffChanged();
}

void cMixerConfigManager::refreshInputStereoStatus()
{
    if (!mInputStereoDriver)
        return;
    mPendingInputBits = mInputStereoDriver->value();
    ShowInputBits();
    UpdateInputDiff();
}

void cMixerConfigManager::refreshMixStereoStatus()
{
    if (!mMixStereoDriver)
        return;
    mPendingMixBits = mMixStereoDriver->value();
    ShowMixBits();
    UpdateMixDiff();
}

void cMixerConfigManager::AddMatrixItems()
{
    const QQmlObjectListModel<cChannel>* matrices = mChannelManager->matrixChannels();
    const int listed = std::min(ListCount(matrices), kMaxMatrices);
    int busesUsed = 0;
    for (int k = 0; k < std::min(listed, kAlwaysShownMatrices); ++k) {
        cChannel* matrix = matrices->at(k);
        const auto* audio = qobject_cast<const cAudioChannel*>(matrix);
        busesUsed += audio && audio->isStereo() ? 2 : 1;
        mMixMenuModel->AddChannelItem(matrix, 0, 0);
    }
    // Matrix 4 needs one bus beyond the first three, matrix 5 two and matrix 6 three.
    for (int k = kAlwaysShownMatrices; k < listed; ++k) {
        if (busesUsed > kMatrixBuses - (k - kAlwaysShownMatrices + 1))
            break;
        mMixMenuModel->AddChannelItem(matrices->at(k), kDisabledItemType, 0);
    }
}

void cMixerConfigManager::BuildMixStereoModel()
{
    mMixMenuModel->items()->clear();
    if (mChannelManager) {
        for (const QQmlObjectListModel<cChannel>* list :
             {mChannelManager->configuredAuxChannels(), mChannelManager->configuredGroupChannels()}) {
            for (int row = 0; row < ListCount(list); ++row)
                mMixMenuModel->AddChannelItem(list->at(row), 0, 0);
        }
        AddMatrixItems();
    }
    refreshMixStereoStatus();
}
