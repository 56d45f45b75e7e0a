// The strip lists of the channel tray and of the strip assignment screen: the six desk layers mirrored
// from the console, the six custom strips kept on this computer, the fixed channel banks, and the
// routing view's list of a strip's channels followed by the selected mix.
#pragma once

#include "CustomStripType.h"
#include "KXTypes.h"
#include "LayerManagerBase.h"
#include "QQmlObjectListModel.h"

#include <QPointer>
#include <QString>

#include <string>

class cCustomStripStore;
class cQtLayerConfigDriver;

class cQtLayerManager : public cLayerManagerBase
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* layerStripTypeList READ layerStripTypeList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* customStripTypeList READ customStripTypeList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* channelBankTypeList READ channelBankTypeList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* offlineChannelBankTypeList READ offlineChannelBankTypeList
                   CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* stdBankTypeList READ stdBankTypeList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cCustomStripType>* meterBankTypeList READ meterBankTypeList CONSTANT)

public:
    using tStripList = QQmlObjectListModel<cCustomStripType>;
    using tChannelList = QQmlObjectListModel<cChannel>;

    // The store may be null (nothing is kept between runs then).
    cQtLayerManager(cChannelManager* channelManager, const cBoxInfo* boxInfo, cCustomStripStore* store,
                    QObject* parent = nullptr);
    ~cQtLayerManager() override;

    int layerCount() const override;
    tStripList* layerStripTypeList() const { return mLayerStrips; }
    tStripList* customStripTypeList() const { return mCustomStrips; }
    tStripList* channelBankTypeList() const { return mChannelBanks; }
    tStripList* offlineChannelBankTypeList() const { return mOfflineBanks; }
    tStripList* stdBankTypeList() const { return mStdBanks; }
    tStripList* meterBankTypeList() const { return mMeterBanks; }

    // Layer index 0 to 5; bCustom picks the custom strips instead of the desk layers. The editing
    // operations answer false: nothing reads their result.
    Q_INVOKABLE tChannelList* getLayerChannels(int LayerIndex, bool bCustom) const;
    Q_INVOKABLE bool insertChannelIntoLayer(int LayerIndex, int Index, cChannel* Channel, bool bCustom);
    Q_INVOKABLE bool replaceChannelInLayer(int LayerIndex, int Index, cChannel* Channel, bool bCustom);
    Q_INVOKABLE bool moveChannelInLayer(int LayerIndex, int FromIndex, int ToIndex, bool bCustom);
    Q_INVOKABLE bool removeChannelFromLayer(int LayerIndex, int Index, bool bCustom);
    Q_INVOKABLE bool clearLayer(int LayerIndex, bool bCustom);
    Q_INVOKABLE bool layerIsFull(int LayerIndex, bool bCustom) const;
    Q_INVOKABLE void setCustomLayerToBank(int CustomIndex, cCustomStripType* StripType);
    Q_INVOKABLE void copyLayerToCustom(int LayerIndex, cCustomStripType* CustomStrip);
    Q_INVOKABLE void renameCustomStrip(int StripIndex, const QString& StripName);
    Q_INVOKABLE void renameLayer(UBYTE LayerIndex, const QString& Name);
    Q_INVOKABLE tChannelList* setRoutingChannelListModel(tChannelList* List);

    void StoreCustomStrip(int Index, cCustomStripType* Strip);
    bool RestoreCustomStrip(int Index, cCustomStripType* Strip);
    // The strips per layer of the connected model (16, 24 or 32).
    int StripsPerLayer() const;
    bool IsStandardBankList(const tChannelList* List) const;
    void SetRoutingMix(cChannel* Mix);

    static constexpr int kCustomStripCapacity = 48;

public slots:
    void ConfigureLayers();
    void ConfigureLayer(UBYTE Layer);
    void ConfigureStrip(UBYTE Bank, UBYTE Strip, UBYTE Type, UBYTE Index);
    void RenameLayer(UBYTE Layer, std::string Name);
    void MixerConfigSlot() override;
    void RoutingModelMembershipUpdateSlot();
    void RoutingModelSelectedMixUpdateSlot();
    void PersistentSettingsChangedSlot();

private:
    // The layer or custom strip, or null (logged) outside 0 .. 5.
    cCustomStripType* Strip(int LayerIndex, bool bCustom) const;
    // Logged and false for a position outside 0 .. last (last is the count for an insertion point).
    static bool PositionInRange(int Position, int Last);
    void WriteBack(int LayerIndex, bool bCustom);
    void WriteLayer(int LayerIndex);
    // The channels of entries 0 .. n - 1 of a desk layer, n its used strip count.
    QList<cChannel*> LayerEntries(int LayerIndex) const;
    int LayoutByte(int Byte) const;
    void RestoreCustomStrips();
    void FillRoutingList(tChannelList* List);
    void AppendRoutingMix(cChannel* Mix);

    cCustomStripStore* mStore;
    cQtLayerConfigDriver* mDriver = nullptr;
    tChannelList* mRoutingList;
    bool mRoutingActive = false;
    bool mRoutingMixAppended = false;
    QPointer<tChannelList> mWatchedList;

    cCustomStripType* mInputsBank = nullptr;
    cCustomStripType* mMixBank = nullptr;
    cCustomStripType* mSoftKeysBank = nullptr;
    tStripList* mLayerStrips;
    tStripList* mCustomStrips;
    tStripList* mChannelBanks;
    tStripList* mOfflineBanks;
    tStripList* mStdBanks;
    tStripList* mMeterBanks;
};
