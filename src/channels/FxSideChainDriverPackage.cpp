// DUV side-chain package: the pending choice, its apply and cancel, and the console's reports.
#include "FxSideChainDriverPackage.h"

#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "ChannelManager.h"
#include "ConsoleLog.h"
#include "MenuModel.h"
#include "MixChannel.h"
#include "RoutingType.h"
#include "SideChainDriverPackage.h"
#include "SideChainRoutingDriver.h"

// Lets the user pick a side-chain source in menus without sending it at once. A choice lands in
// the pending index, applying hands that index to the routing driver, and the driver's reports
// come back through UpdateRoutingDataSlot. The dirty flag, recomputed whenever either index is
// announced, decides whether a report may move the menus. The driver must exist before the menus
// are filled, since filling asks it for the unassigned index.
cFxSideChainDriverPackage::cFxSideChainDriverPackage(cChannelManager* Manager, UBYTE FxUnit, QObject* Parent)
    : QObject(Parent), mManager(Manager), mFxUnit(FxUnit), mRoutingDriver(new cFxSideChainRoutingDriver(FxUnit)),
      mScRoutingModel(new cMenuModel(QStringLiteral("SCRoutingModel"))),
      mScInputModel(new cMenuModel(QStringLiteral("SCInputModel"))),
      mScMixModel(new cMenuModel(QStringLiteral("SCMixModel"))),
      mScMatrixModel(new cMenuModel(QStringLiteral("SCMatrixModel")))
{
    connect(this, &cFxSideChainDriverPackage::sourceIndexChanged, this,
            &cFxSideChainDriverPackage::UpdateIsSourceIndexDirtySlot);
    connect(this, &cFxSideChainDriverPackage::tempSourceIndexChanged, this,
            &cFxSideChainDriverPackage::UpdateIsSourceIndexDirtySlot);
    connect(mRoutingDriver, &cSideChainRoutingDriver::UpdateRoutingDataSignal, this,
            &cFxSideChainDriverPackage::UpdateRoutingDataSlot);
    UpdateRoutingModel();
    connect(Manager, &cChannelManager::mixerConfigChanged, this, &cFxSideChainDriverPackage::UpdateRoutingModel);
}

cFxSideChainDriverPackage::~cFxSideChainDriverPackage()
{
    // The menu models are created without a parent, so nothing else here would free them.
    delete mScRoutingModel;
    delete mScInputModel;
    delete mScMixModel;
    delete mScMatrixModel;
    LockSystemData();
    delete mRoutingDriver;
    UnlockSystemData();
}

// Read from the driver on every call; the package keeps no copy of the applied index.
UBYTE cFxSideChainDriverPackage::sourceIndex() const
{
    return UBYTE(mRoutingDriver->GetSourceIndex());
}

// Null for the unassigned type and for anything out of range, so callers must rule those out
// before using the result.
cMenuModel* cFxSideChainDriverPackage::ModelOfType(int type) const
{
    switch (type) {
    case SC_SOURCE_TYPE_INPUT:
        return mScInputModel;
    case SC_SOURCE_TYPE_MIX:
        return mScMixModel;
    case SC_SOURCE_TYPE_MATRIX:
        return mScMatrixModel;
    default:
        return nullptr;
    }
}

// Runs at construction, on every mixer configuration change and after a re-binding. The unassigned
// entry is given the driver's own unassigned index, the same value UpdateRoutingData tests for.
void cFxSideChainDriverPackage::UpdateRoutingModel()
{
    cSideChainDriverPackage::FillSourceModels(mManager, {mScRoutingModel, mScInputModel, mScMixModel, mScMatrixModel},
                                              QStringLiteral("Unassigned"), mRoutingDriver->UnassignedIndex(),
                                              ROUTING_FX_SIDE_CHAIN, -1);
    emit scRoutingModelChanged();
    emit scInputModelChanged();
    emit scMixModelChanged();
    emit scMatrixModelChanged();
}

// Drops the pending choice in favour of the driver's source, then points the menus at Index.
// Announcing the pending index also recomputes the dirty flag, which is how a cancel clears it.
void cFxSideChainDriverPackage::UpdateRoutingData(UWORD Index)
{
    mTempSourceIndex = UBYTE(mRoutingDriver->GetSourceIndex());
    emit tempSourceIndexChanged();
    if (Index == mRoutingDriver->UnassignedIndex()) {
        mScRoutingModel->setCurrentIndex(0);
        mScModelType = SC_SOURCE_TYPE_UNASSIGNED;
        emit scModelTypeChanged();
        return;
    }
    // An index the combined menu does not list ends here: the pending index has been updated, but
    // the menu rows and the model type stay as they were.
    const int row = mScRoutingModel->indexForValue(Index);
    if (row < 0)
        return;
    mScRoutingModel->setCurrentIndex(row);
    mScModelType = SC_SOURCE_TYPE_UNASSIGNED;
    int channelType = -1;
    // The result is a source type when positive, 0 when no channel has the index, and negative
    // when the channel is of a type that cannot be a source.
    const int type = cSideChainDriverPackage::SourceTypeOfIndex(mManager, Index, &channelType);
    if (type == 0) {
        LOG_ERROR("cFxSideChainDriverPackage::%s - No channel found for index %d", "UpdateRoutingData", int(Index));
    } else if (type < 0) {
        LOG_ERROR("cFxSideChainDriverPackage::%s - Invalid channel type %d for channel index %d", "UpdateRoutingData",
                  channelType, int(Index));
    } else {
        cMenuModel* model = ModelOfType(type);
        model->setCurrentIndex(model->indexForValue(Index));
        mScModelType = type;
        emit scModelTypeChanged();
    }
    emit scRoutingModelChanged();
}

void cFxSideChainDriverPackage::UpdateRoutingDataSlot(UWORD, UWORD Index, UBYTE)
{
    // With a choice pending, the menus keep showing it. The signal below still goes out, and its
    // slot compares the indexes again, so once the driver reports the source that was applied the
    // flag falls back to false.
    if (!mIsSourceIndexDirty)
        UpdateRoutingData(Index);
    emit sourceIndexChanged();
}

void cFxSideChainDriverPackage::UpdateIsSourceIndexDirtySlot()
{
    mIsSourceIndexDirty = mTempSourceIndex != sourceIndex();
    emit isSourceIndexDirtyChanged();
}

// Records a choice and moves both the type's own menu and the combined one to it; nothing is sent
// until applyRoutingChange.
void cFxSideChainDriverPackage::setRoutingByTypeIndex(int type, int index)
{
    if (type < SC_SOURCE_TYPE_UNASSIGNED || type >= NUMBER_OF_SC_SOURCE_TYPES) {
        LOG_ERROR("cFxSideChainDriverPackage::%s - Not a valid type:%d", "setRoutingByTypeIndex", type);
        return;
    }
    // Provisional: the tempSourceIndexChanged signal at the end compares the indexes again, so
    // picking the source already in use ends up not dirty.
    mIsSourceIndexDirty = true;
    emit isSourceIndexDirtyChanged();
    if (type == SC_SOURCE_TYPE_UNASSIGNED) {
        mTempSourceIndex = mRoutingDriver->UnassignedIndex();
        mScRoutingModel->setCurrentIndex(0);
    } else if (cMenuModel* model = ModelOfType(type); const iQtMenuItemInterface* item = model->ItemAt(index)) {
        // The type check above leaves only input, mix and matrix here, so the model is not null.
        // When there is no item at index, the pending index and both menu rows stay unchanged.
        mTempSourceIndex = UBYTE(item->value());
        model->setCurrentIndex(index);
        mScRoutingModel->setCurrentIndex(mScRoutingModel->indexForValue(item->value()));
    }
    mScModelType = type;
    emit scRoutingModelChanged();
    emit scModelTypeChanged();
    emit tempSourceIndexChanged();
}

void cFxSideChainDriverPackage::applyRoutingChange()
{
    mRoutingDriver->SetSource(mTempSourceIndex, cSideChainRoutingDriver::kChannelSourceType);
}

void cFxSideChainDriverPackage::cancelRoutingChange()
{
    UpdateRoutingData(sourceIndex());
}

void cFxSideChainDriverPackage::updateDrivers(UBYTE FxUnit, UBYTE ChannelIndex)
{
    const cAudioChannel* channel = mManager->GetAudioChannelForDeskChannel(ChannelIndex);
    if (!channel ||
        (channel->uiChannelType() != cChannel::DUV_RETURN && channel->uiChannelType() != cChannel::DUV_SEND))
        return;
    UpdateRoutingData(sourceIndex());
    mFxUnit = FxUnit;
    // Re-binding abandons any pending choice, so reports for the new channel are free to move the
    // menus.
    mIsSourceIndexDirty = false;
    emit isSourceIndexDirtyChanged();
    // The driver re-subscribes: the system-call thread must not dispatch meanwhile.
    LockSystemData();
    mRoutingDriver->SetChannel(FxUnit, ChannelIndex);
    UnlockSystemData();
    // Refilled after the lock is released, so the handlers of the menu signals do not run under
    // it.
    UpdateRoutingModel();
}

#include "moc_FxSideChainDriverPackage.cpp"
