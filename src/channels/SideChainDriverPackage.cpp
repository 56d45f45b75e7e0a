// Gate and compressor side-chain package: its filter drivers, the source menus and the routing reports.
#include "SideChainDriverPackage.h"

#include "AudioChannel.h"
#include "ChannelMenuItem.h"
#include "CMNet2SystemBase.h"
#include "ChannelManager.h"
#include "ConsoleLog.h"
#include "CreateOrReassignDriver.h"
#include "DriverCleaner.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "MixChannel.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"
#include "SideChainRoutingDriver.h"

namespace {
// One source menu brought to the rows it should list. Its channel items are the menu's own children,
// not its list's, so an item that leaves the rows lives on: the bound channel's item waits for the
// channel's return, and a channel switch moves two rows instead of making every item again.
class cSourceMenuFill
{
public:
    // The constructor gathers the channel items that the menu already owns, Add takes the reused
    // ones out, and Apply deletes what is left over.
    cSourceMenuFill(cMenuModel* Model, int ItemType, int Skip) : mModel(Model), mItemType(ItemType), mSkip(Skip)
    {
        // The search goes through the menu's children and not its rows, so it also finds the item
        // of a skipped channel, which is in no row.
        for (cChannelMenuItem* item : Model->findChildren<cChannelMenuItem*>(QString(), Qt::FindDirectChildrenOnly))
            mHeld.insert(item->channel(), item);
    }

    // Rows are appended in call order, so this has to run before the first Add for the item to be
    // row 0.
    void AddFirst(const QString& Text, int Value)
    {
        // The model still has its old rows here, as they change only in Apply. A first row that is
        // a channel item, or an empty menu, means the menu has no item of its own yet, so one is
        // made.
        iQtMenuItemInterface* first = mModel->ItemAt(0);
        if (!first || qobject_cast<cChannelMenuItem*>(first))
            first = new cMenuItem(Text, QString(), 0, Value, mModel);
        first->setButtonText(Text);
        first->setType(0);
        first->setValue(Value);
        mWanted.append(first);
    }

    // A null channel is ignored, which lets a caller pass the result of a lookup straight in. The
    // skipped channel returns before its item is taken, so that item stays in mHeld for Apply to
    // recognise.
    void Add(cChannel* Channel)
    {
        if (!Channel || Channel->channelIndex() == mSkip)
            return;
        // Taking the item out of mHeld marks it as used; anything still in there when Apply runs
        // has no row.
        cChannelMenuItem* item = mHeld.take(Channel);
        if (!item)
            item = new cChannelMenuItem(Channel, mItemType, Channel->channelIndex(), mModel);
        item->setType(mItemType);
        // A reused item gets its value again, as the channel's index may differ from when the item
        // was made.
        item->setValue(Channel->channelIndex());
        mWanted.append(item);
    }

    // Puts the rows in place; items of channels no longer listed go, the skipped channel's stays.
    void Apply()
    {
        // The new rows go in before any item is deleted, so the list no longer refers to the items
        // removed below.
        mModel->items()->assign(mWanted);
        for (cChannelMenuItem* item : std::as_const(mHeld)) {
            // An item whose channel is null cannot match the skipped one and is removed as well.
            if (item->channel() && item->channel()->channelIndex() == mSkip)
                continue;
            // Out of the menu's children at once: a fill before the deletion runs must not list it again.
            item->setParent(nullptr);
            item->deleteLater();
        }
    }

private:
    cMenuModel* mModel;
    const int mItemType;
    const int mSkip;
    QMultiHash<const cChannel*, cChannelMenuItem*> mHeld;
    QList<iQtMenuItemInterface*> mWanted;
};
} // namespace

// A null Channel gives index 0 and menus, but no filter drivers, as SetChannel then returns at
// once. The routing driver first reads its route inside its own constructor, before the signal is
// connected; the SetChannel call below reads it again, and that report reaches the slot.
cSideChainDriverPackage::cSideChainDriverPackage(cChannelManager* Manager, UBYTE Destination, UBYTE RoutingType,
                                                 UBYTE SourceParam, UBYTE FilterTypeParam, UBYTE FilterFreqParam,
                                                 UBYTE FilterInParam, cAudioChannel* Channel, QObject* Parent)
    : QObject(Parent), mManager(Manager), mCleaner(new cDriverCleaner(this)), mDestination(Destination),
      mFilterTypeParam(FilterTypeParam), mFilterFreqParam(FilterFreqParam), mFilterInParam(FilterInParam)
{
    const UBYTE index = Channel ? UBYTE(Channel->channelIndex()) : 0;
    mRoutingDriver =
        new cSideChainRoutingDriver(index, Destination, RoutingType, SourceParam, CMNET_OBJ_SCAN_ON_REQUEST);
    connect(mRoutingDriver, &cSideChainRoutingDriver::UpdateRoutingDataSignal, this,
            &cSideChainDriverPackage::UpdateRoutingDataSlot);
    // BuildModels needs the index for the self-keyed row and for the channel to leave out. Setting
    // it here also makes SetChannel see no move, so construction does not announce a changed
    // target.
    mChannelIndex = index;
    BuildModels();
    SetChannel(Channel);
    connect(Manager, &cChannelManager::mixerConfigChanged, this, &cSideChainDriverPackage::MixerConfigChangedSlot);
}

cSideChainDriverPackage::~cSideChainDriverPackage()
{
    // The drivers must go while the data lock is held. The routing driver was given no parent, so
    // it is deleted by hand.
    LockSystemData();
    mCleaner->CleanProperties();
    delete mRoutingDriver;
    mRoutingDriver = nullptr;
    UnlockSystemData();
}

// Each block fills one menu and applies it before the next begins. With inputs 0, 1 and 2 and Skip
// 1, the input menu lists 0 and 2, while the routing menu has its first item, then 0 and 2, then
// the other types.
void cSideChainDriverPackage::FillSourceModels(cChannelManager* Manager, const sSourceModels& Models,
                                               const QString& FirstText, int FirstValue, int ItemType, int Skip)
{
    const auto addAll = [Manager](cSourceMenuFill& fill, cChannel::eUIChannelType type) {
        for (cChannel* channel : *Manager->configuredChannelsForUIChannelType(type))
            fill.Add(channel);
    };
    {
        cSourceMenuFill routing(Models.mRouting, ItemType, Skip);
        routing.AddFirst(FirstText, FirstValue);
        addAll(routing, cChannel::INPUT);
        addAll(routing, cChannel::GROUP);
        addAll(routing, cChannel::AUX);
        routing.Add(Manager->mainLRChannel());
        addAll(routing, cChannel::MATRIX);
        routing.Apply();
    }
    {
        cSourceMenuFill input(Models.mInput, ItemType, Skip);
        addAll(input, cChannel::INPUT);
        input.Apply();
    }
    {
        cSourceMenuFill mix(Models.mMix, ItemType, Skip);
        addAll(mix, cChannel::MIX);
        mix.Add(Manager->mainLRChannel());
        mix.Apply();
    }
    {
        cSourceMenuFill matrix(Models.mMatrix, ItemType, Skip);
        addAll(matrix, cChannel::MATRIX);
        matrix.Apply();
    }
}

// ChannelType is written only when a channel is found, so callers give it a value first.
int cSideChainDriverPackage::SourceTypeOfIndex(const cChannelManager* Manager, int Index, int* ChannelType)
{
    // The range is checked before the narrowing cast; otherwise 256 would wrap to 0 and name the
    // wrong channel.
    const cAudioChannel* channel =
        Index >= 0 && Index <= 255 ? Manager->GetAudioChannelForDeskChannel(UBYTE(Index)) : nullptr;
    if (!channel)
        return 0;
    *ChannelType = channel->uiChannelType();
    switch (channel->uiChannelType()) {
    case cChannel::AUX:
    case cChannel::GROUP:
    case cChannel::MAIN_LR:
    case cChannel::MIX:
        return SC_MIX;
    case cChannel::INPUT:
        return SC_INPUT;
    case cChannel::MATRIX:
        return SC_MATRIX;
    default:
        return -1;
    }
}

// Self keyed has no menu of its own and gives null, like an unknown type.
cMenuModel* cSideChainDriverPackage::ModelOfType(int type) const
{
    switch (type) {
    case SC_INPUT:
        return mScInputModel;
    case SC_MIX:
        return mScMixModel;
    case SC_MATRIX:
        return mScMatrixModel;
    default:
        return nullptr;
    }
}

// The four menus are made once and refilled afterwards, so their pointers stay the same for the
// life of the package.
void cSideChainDriverPackage::BuildModels()
{
    if (!mScRoutingModel) {
        mScRoutingModel = new cMenuModel(QStringLiteral("SCRoutingModel"), this);
        mScInputModel = new cMenuModel(QStringLiteral("SCInputModel"), this);
        mScMixModel = new cMenuModel(QStringLiteral("SCMixModel"), this);
        mScMatrixModel = new cMenuModel(QStringLiteral("SCMatrixModel"), this);
    }
    // The bound channel's index is both the value of the first row and the one left out. For
    // channel 5, looking up value 5 therefore finds row 0, Self Keyed, and no second row.
    FillSourceModels(mManager, {mScRoutingModel, mScInputModel, mScMixModel, mScMatrixModel},
                     QStringLiteral("Self Keyed"), mChannelIndex, cSideChainRoutingDriver::kChannelSourceType,
                     mChannelIndex);
    emit scRoutingModelChanged();
    emit scInputModelChanged();
    emit scMixModelChanged();
    emit scMatrixModelChanged();
}

// The order matters: the index and the menus must belong to the new channel before the routing
// driver re-reads its route, because UpdateRoutingDataSlot compares the reported channel with
// mChannelIndex and looks the source up in the rebuilt routing menu.
void cSideChainDriverPackage::SetChannel(cAudioChannel* Channel)
{
    if (!Channel || !Channel->isAudioChannel())
        return;
    const bool moved = mChannelIndex != Channel->channelIndex();
    mChannelIndex = Channel->channelIndex();
    const auto index = UBYTE(mChannelIndex);
    // Makes or re-aims one filter driver and notifies only when the helper returns true.
    const auto bind = [&](cParamDriver*& member, UBYTE param, void (cSideChainDriverPackage::*notify)()) {
        if (CreateOrReassignDriver(mCleaner, &member, param, eRegistryDest(mDestination), index, 0, index, true, false,
                                   CMNET_OBJ_SCAN_ON_REQUEST))
            emit(this->*notify)();
    };
    bind(mScFilterType, mFilterTypeParam, &cSideChainDriverPackage::scFilterTypeChanged);
    bind(mScFilterFreq, mFilterFreqParam, &cSideChainDriverPackage::scFilterFreqChanged);
    bind(mScFilterIn, mFilterInParam, &cSideChainDriverPackage::scFilterInChanged);
    BuildModels();
    mRoutingDriver->SetChannel(index);
    if (moved)
        emit targetChanged();
}

void cSideChainDriverPackage::MixerConfigChangedSlot()
{
    BuildModels();
}

// Row 0 passes type 0 with the channel's own index, the other rows a channel index with
// kChannelSourceType. The menu's selection is not touched here; it is set when a route report
// arrives in UpdateRoutingDataSlot.
void cSideChainDriverPackage::setRoutingIndex(int index)
{
    const iQtMenuItemInterface* item = mScRoutingModel->ItemAt(index);
    if (index < 0 || !item)
        return;
    mRoutingDriver->SetSource(UWORD(item->value()), UBYTE(item->type()));
}

void cSideChainDriverPackage::setRoutingByTypeIndex(int type, int index)
{
    // With type 0 the routing driver sends its own channel, whatever index is given here.
    if (type == SC_SELF_KEYED) {
        mRoutingDriver->SetSource(UWORD(index), 0);
        return;
    }
    cMenuModel* model = ModelOfType(type);
    if (!model) {
        LOG_ERROR("cSideChainDriverPackage::setRoutingByTypeIndex - Not a valid type:%d", type);
        return;
    }
    const iQtMenuItemInterface* item = index >= 0 ? model->ItemAt(index) : nullptr;
    if (!item)
        return;
    mRoutingDriver->SetSource(UWORD(item->value()), UBYTE(item->type()));
    model->setCurrentIndex(index);
    // The same source sits at another row in the full routing menu, so it is found by value and
    // not by index.
    mScRoutingModel->setCurrentIndex(mScRoutingModel->indexForValue(item->value()));
}

// Brings the selection of the menus and the model type in line with a reported route. An index
// that the routing menu does not list leaves everything as it was.
void cSideChainDriverPackage::UpdateRoutingDataSlot(UWORD Channel, UWORD Index, UBYTE)
{
    if (Channel != mChannelIndex)
        return;
    const int row = mScRoutingModel->indexForValue(Index);
    if (row < 0) {
        LOG_ERROR("Invalid Channel Index %d or Invalid MenuModel", int(Index));
        return;
    }
    mScRoutingModel->setCurrentIndex(row);
    // Self keyed is the starting value and stays when the source is row 0 or no typed menu fits
    // it.
    mScModelType = SC_SELF_KEYED;
    if (row != 0) {
        int channelType = -1;
        const int type = SourceTypeOfIndex(mManager, Index, &channelType);
        // Only 1 to 3 get here, and ModelOfType has a menu for each of them, so its result needs
        // no null check.
        if (type > 0) {
            ModelOfType(type)->setCurrentIndex(ModelOfType(type)->indexForValue(Index));
            mScModelType = type;
        } else if (type < 0) {
            LOG_ERROR("cSideChainDriverPackage::UpdateRoutingDataSlot - Not a valid type:%d", channelType);
        }
    }
    emit scModelTypeChanged();
}

#include "moc_SideChainDriverPackage.cpp"
