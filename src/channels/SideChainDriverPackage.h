// The side-chain source of a channel's gate or compressor, chosen from menus of the configured channels
// and taking effect at once, with the side chain's filter drivers.
#pragma once

#include "DriverHolderInterface.h"
#include "KXTypes.h"

#include <QObject>

class cChannelManager;
class cDriverCleaner;
class cMenuModel;
class cParamDriver;
class cSideChainRoutingDriver;

Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("ParamDriver.h")

class cSideChainDriverPackage : public QObject, public cDriverHolderInterface
{
    Q_OBJECT
    Q_PROPERTY(cParamDriver* scFilterType READ scFilterType NOTIFY scFilterTypeChanged)
    Q_PROPERTY(cParamDriver* scFilterFreq READ scFilterFreq NOTIFY scFilterFreqChanged)
    Q_PROPERTY(cParamDriver* scFilterIn READ scFilterIn NOTIFY scFilterInChanged)
    Q_PROPERTY(cMenuModel* scRoutingModel READ scRoutingModel NOTIFY scRoutingModelChanged)
    Q_PROPERTY(eModelType scModelType READ scModelType NOTIFY scModelTypeChanged)
    Q_PROPERTY(cMenuModel* scInputModel READ scInputModel NOTIFY scInputModelChanged)
    Q_PROPERTY(cMenuModel* scMixModel READ scMixModel NOTIFY scMixModelChanged)
    Q_PROPERTY(cMenuModel* scMatrixModel READ scMatrixModel NOTIFY scMatrixModelChanged)

public:
    enum ePassFilterRange {
        Off = 0,
        HPF = 11,
        HPF_MIN = 10699,
        HPF_MAX = 47406,
        BPF = 8,
        BPF_MIN = 22611,
        BPF_MAX = 52014,
        LPF = 10,
        LPF_MIN = 22611,
        LPF_MAX = 56622,
    };
    Q_ENUM(ePassFilterRange)

    enum eModelType {
        SC_SELF_KEYED = 0,
        SC_INPUT = 1,
        SC_MIX = 2,
        SC_MATRIX = 3,
    };
    Q_ENUM(eModelType)

    // The caller holds the data lock. Destination 15 with routing type 34 (gate) or destination 19 with
    // routing type 36 (compressor), and the destination's source and filter parameters.
    cSideChainDriverPackage(cChannelManager* Manager, UBYTE Destination, UBYTE RoutingType, UBYTE SourceParam,
                            UBYTE FilterTypeParam, UBYTE FilterFreqParam, UBYTE FilterInParam, cAudioChannel* Channel,
                            QObject* Parent);
    // Takes the data lock while the drivers go.
    ~cSideChainDriverPackage() override;

    // The caller holds the data lock.
    void SetChannel(cAudioChannel* Channel) override;

    // Chooses the routing model's item at Index; outside the list nothing happens.
    Q_INVOKABLE void setRoutingIndex(int index);
    // Type 0 self keyed, 1 input, 2 mix, 3 matrix; Index within that model.
    Q_INVOKABLE void setRoutingByTypeIndex(int type, int index);

    cParamDriver* scFilterType() const { return mScFilterType; }
    cParamDriver* scFilterFreq() const { return mScFilterFreq; }
    cParamDriver* scFilterIn() const { return mScFilterIn; }
    cMenuModel* scRoutingModel() const { return mScRoutingModel; }
    eModelType scModelType() const { return eModelType(mScModelType); }
    cMenuModel* scInputModel() const { return mScInputModel; }
    cMenuModel* scMixModel() const { return mScMixModel; }
    cMenuModel* scMatrixModel() const { return mScMatrixModel; }
    cSideChainRoutingDriver* RoutingDriver() const { return mRoutingDriver; }

    // The four source menus brought up to date: the routing menu starts with one item of its own
    // (type 0), then lists every configured input, group, aux, main LR and matrix as items of ItemType;
    // the input, mix (auxes, groups, main LR) and matrix menus list theirs. Skip (a console index) is
    // left out everywhere; -1 leaves nothing out. Each menu keeps one item per channel, so only the rows
    // that differ from what it listed change.
    struct sSourceModels {
        cMenuModel* mRouting;
        cMenuModel* mInput;
        cMenuModel* mMix;
        cMenuModel* mMatrix;
    };
    static void FillSourceModels(cChannelManager* Manager, const sSourceModels& Models, const QString& FirstText,
                                 int FirstValue, int ItemType, int Skip);
    // The model (input 1, mix 2, matrix 3) that lists the audio channel of console index Index, or 0 when
    // Index names none; -1 (logged by the caller) when the channel is of another type.
    static int SourceTypeOfIndex(const cChannelManager* Manager, int Index, int* ChannelType);

public slots:
    void MixerConfigChangedSlot();
    void UpdateRoutingDataSlot(UWORD Channel, UWORD Index, UBYTE Type);
    void RoutingSourceIndexChangedSlot() {}

signals:
    void scFilterTypeChanged();
    void scFilterFreqChanged();
    void scFilterInChanged();
    void scRoutingModelChanged();
    void scModelTypeChanged();
    void scInputModelChanged();
    void scMixModelChanged();
    void scMatrixModelChanged();
    // Re-aimed at another channel: a choice made for the last one is not this one's.
    void targetChanged();

private:
    void BuildModels();
    cMenuModel* ModelOfType(int type) const;

    cSideChainRoutingDriver* mRoutingDriver;
    cParamDriver* mScFilterType = nullptr;
    cParamDriver* mScFilterFreq = nullptr;
    cParamDriver* mScFilterIn = nullptr;
    cMenuModel* mScRoutingModel = nullptr;
    int mScModelType = SC_SELF_KEYED;
    cMenuModel* mScInputModel = nullptr;
    cMenuModel* mScMixModel = nullptr;
    cMenuModel* mScMatrixModel = nullptr;
    cChannelManager* mManager;
    cDriverCleaner* mCleaner;
    UBYTE mDestination;
    UBYTE mFilterTypeParam;
    UBYTE mFilterFreqParam;
    UBYTE mFilterInParam;
    int mChannelIndex = -1;
};
