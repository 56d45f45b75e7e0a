// A DUV unit's side-chain source: a pending choice beside the applied one, applied or cancelled by the
// user; reports from the console while a choice is pending leave it alone.
#pragma once

#include "KXTypes.h"

#include <QObject>

class cChannelManager;
class cFxSideChainRoutingDriver;
class cMenuModel;

Q_MOC_INCLUDE("MenuModel.h")

class cFxSideChainDriverPackage : public QObject
{
    Q_OBJECT
    Q_PROPERTY(UBYTE tempSourceIndex READ tempSourceIndex NOTIFY tempSourceIndexChanged)
    Q_PROPERTY(bool isSourceIndexDirty READ isSourceIndexDirty NOTIFY isSourceIndexDirtyChanged)
    Q_PROPERTY(cMenuModel* scRoutingModel READ scRoutingModel NOTIFY scRoutingModelChanged)
    Q_PROPERTY(eSCSourceType scModelType READ scModelType NOTIFY scModelTypeChanged)
    Q_PROPERTY(cMenuModel* scInputModel READ scInputModel NOTIFY scInputModelChanged)
    Q_PROPERTY(cMenuModel* scMixModel READ scMixModel NOTIFY scMixModelChanged)
    Q_PROPERTY(cMenuModel* scMatrixModel READ scMatrixModel NOTIFY scMatrixModelChanged)
    Q_PROPERTY(UBYTE sourceIndex READ sourceIndex NOTIFY sourceIndexChanged)

public:
    enum eSCSourceType {
        SC_SOURCE_TYPE_UNASSIGNED = 0,
        SC_SOURCE_TYPE_INPUT = 1,
        SC_SOURCE_TYPE_MIX = 2,
        SC_SOURCE_TYPE_MATRIX = 3,
        NUMBER_OF_SC_SOURCE_TYPES = 4,
    };
    Q_ENUM(eSCSourceType)

    // The caller holds the data lock. Bound to FxUnit with no DUV channel until updateDrivers.
    cFxSideChainDriverPackage(cChannelManager* Manager, UBYTE FxUnit, QObject* Parent);
    // Takes the data lock while the driver goes.
    ~cFxSideChainDriverPackage() override;

    Q_INVOKABLE void setRoutingByTypeIndex(int type, int index);
    Q_INVOKABLE void applyRoutingChange();
    Q_INVOKABLE void cancelRoutingChange();
    // Binds to a DUV unit and its DUV return or send channel; any other channel changes nothing.
    Q_INVOKABLE void updateDrivers(UBYTE FxUnit, UBYTE ChannelIndex);

    UBYTE tempSourceIndex() const { return mTempSourceIndex; }
    bool isSourceIndexDirty() const { return mIsSourceIndexDirty; }
    cMenuModel* scRoutingModel() const { return mScRoutingModel; }
    eSCSourceType scModelType() const { return eSCSourceType(mScModelType); }
    cMenuModel* scInputModel() const { return mScInputModel; }
    cMenuModel* scMixModel() const { return mScMixModel; }
    cMenuModel* scMatrixModel() const { return mScMatrixModel; }
    UBYTE sourceIndex() const;
    UBYTE FxUnit() const { return mFxUnit; }
    cFxSideChainRoutingDriver* RoutingDriver() const { return mRoutingDriver; }

public slots:
    void UpdateRoutingModel();
    void UpdateRoutingDataSlot(UWORD Channel, UWORD Index, UBYTE Type);
    void UpdateIsSourceIndexDirtySlot();

signals:
    void scRoutingModelChanged();
    void scInputModelChanged();
    void scMixModelChanged();
    void scMatrixModelChanged();
    void scModelTypeChanged();
    void sourceIndexChanged();
    void tempSourceIndexChanged();
    void isSourceIndexDirtyChanged();

private:
    void UpdateRoutingData(UWORD Index);
    cMenuModel* ModelOfType(int type) const;

    cChannelManager* mManager;
    UBYTE mFxUnit;
    UBYTE mTempSourceIndex = 0;
    bool mIsSourceIndexDirty = false;
    cFxSideChainRoutingDriver* mRoutingDriver;
    cMenuModel* mScRoutingModel;
    int mScModelType = SC_SOURCE_TYPE_UNASSIGNED;
    cMenuModel* mScInputModel;
    cMenuModel* mScMixModel;
    cMenuModel* mScMatrixModel;
};
