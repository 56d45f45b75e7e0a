// The stereo configuration editor: which input pairs and which mixes are stereo, edited as pending bit
// fields behind two menus of toggles and written to the console only on apply; also the aux/group split.
#pragma once

#include "KXTypes.h"

#include <QObject>

#include <cstdint>

class cChannelManager;
class cDriverCleaner;
class cMenuModel;
class cParamDriver;
class cQtWideValueDriver;

Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("ParamDriver.h")
Q_MOC_INCLUDE("QtWideValueDriver.h")

class cMixerConfigManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* mixerConfigDriver READ mixerConfigDriver NOTIFY mixerConfigDriverChanged)
    Q_PROPERTY(cQtWideValueDriver* inputStereoDriver READ inputStereoDriver CONSTANT)
    Q_PROPERTY(cQtWideValueDriver* mixStereoDriver READ mixStereoDriver CONSTANT)
    Q_PROPERTY(cMenuModel* inputMenuModel READ inputMenuModel CONSTANT)
    Q_PROPERTY(cMenuModel* mixMenuModel READ mixMenuModel CONSTANT)
    Q_PROPERTY(bool ipStConfigDiff READ ipStConfigDiff NOTIFY ipStConfigDiffChanged)
    Q_PROPERTY(bool mixStConfigDiff READ mixStConfigDiff NOTIFY mixStConfigDiffChanged)

public:
    static constexpr int kNumInputPairs = 24;
    // Matrices 1 to 3 always fit; matrices 4 to 6 only while the first three leave buses free.
    static constexpr int kAlwaysShownMatrices = 3;
    static constexpr int kMaxMatrices = 6;
    static constexpr int kMatrixBuses = 6;
    // A menu type the screens draw as a disabled toggle.
    static constexpr int kDisabledItemType = -1;

    // The channel manager is not owned and outlives the editor; it may be null (no console system).
    explicit cMixerConfigManager(cChannelManager* ChannelManager, QObject* parent = nullptr);
    // The three drivers go under the data lock.
    ~cMixerConfigManager() override;

    cParamDriver* mixerConfigDriver() const { return mMixerConfigDriver; }
    cQtWideValueDriver* inputStereoDriver() const { return mInput.mDriver; }
    cQtWideValueDriver* mixStereoDriver() const { return mMix.mDriver; }
    cMenuModel* inputMenuModel() const { return mInput.mMenu; }
    cMenuModel* mixMenuModel() const { return mMix.mMenu; }
    bool ipStConfigDiff() const { return mInput.mDiff; }
    bool mixStConfigDiff() const { return mMix.mDiff; }

    // An index outside the menu flips nothing but still re-evaluates the difference flag.
    Q_INVOKABLE void toggleInputStereo(int Index);
    Q_INVOKABLE void applyInputStereo();
    Q_INVOKABLE void toggleMixStereo(int Index);
    Q_INVOKABLE void applyMixStereo();

    // The bit of the mix bit field that mix menu item Index stands for, with A auxes and G groups listed.
    static int MixBitForItem(int Index, int Auxes, int Groups);

public slots:
    // Also the screens' cancel: the pending field is the console's value again.
    void refreshInputStereoStatus();
    void refreshMixStereoStatus();
    void BuildMixStereoModel();

signals:
    void mixerConfigDriverChanged();
    void ipStConfigDiffChanged();
    void mixStConfigDiffChanged();

private:
    // One of the two editors: the console's bit field, the menu of its toggles, the pending working copy
    // and whether that differs from the console's.
    struct sStereoEditor {
        cQtWideValueDriver* mDriver = nullptr;
        cMenuModel* mMenu = nullptr;
        std::uint64_t mPending = 0;
        bool mDiff = false;
        bool mMixLayout = false; // menu items map to bits by the mix layout, else item n is bit n
        void (cMixerConfigManager::*mDiffChanged)() = nullptr;
    };

    int ConfiguredAuxes() const;
    int ConfiguredGroups() const;
    void AddMatrixItems();
    int ItemBit(const sStereoEditor& Editor, int Index) const;
    void Toggle(sStereoEditor& Editor, int Index);
    void Apply(sStereoEditor& Editor);
    void Refresh(sStereoEditor& Editor);
    void SetDiff(sStereoEditor& Editor, bool Differs);

    cChannelManager* mChannelManager;
    sStereoEditor mInput;
    sStereoEditor mMix;
    cDriverCleaner* mCleaner = nullptr;
    cParamDriver* mMixerConfigDriver = nullptr;
};
