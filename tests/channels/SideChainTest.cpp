// Side-chain routing over the real system with the offline responders: the source menus of a gate or
// compressor, the message a choice sends and the route the console answers with, and the DUV unit's
// pending choice with its apply and cancel.
#include "RoutingFixture.h"

#include "AudioChannel.h"
#include "ChannelMenuItem.h"
#include "FxSideChainDriverPackage.h"
#include "InformProbe.h"
#include "LogCapture.h"
#include "MenuModel.h"
#include "MixChannel.h"
#include "ParamDriver.h"
#include "RoutingRecipient.h"
#include "SideChainDriverPackage.h"
#include "SideChainRoutingDriver.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

constexpr int kInput3 = 2;
constexpr int kGroup1 = 72;

struct sBlock {
    const char* name;
    UBYTE dest;
    UBYTE routingType;
    UBYTE sourceParam;
    UBYTE typeParam;
    UBYTE freqParam;
    UBYTE inParam;
};
const sBlock kGate{"gate", 15, 34, 22, 24, 23, 25};
const sBlock kComp{"compressor", 19, 36, 43, 45, 44, 46};

QList<int> Values(const cMenuModel* model)
{
    QList<int> values;
    for (const iQtMenuItemInterface* item : *model->items())
        values.append(item->value());
    return values;
}

// A source menu's rows as the screens list them: each item's channel (null for the first item of the
// routing menu) and value.
using tRows = QList<QPair<const cChannel*, int>>;

tRows Rows(const cMenuModel* model)
{
    tRows rows;
    for (iQtMenuItemInterface* item : *model->items()) {
        const auto* channelItem = qobject_cast<cChannelMenuItem*>(item);
        rows.append({channelItem ? channelItem->channel() : nullptr, item->value()});
    }
    return rows;
}

// The rows the four source menus of the channel Own should list, read from the channel manager: the
// routing menu "Self Keyed" then the inputs, groups, auxes, main LR and matrices; the input menu the
// inputs, the mix menu the mixes then main LR, the matrix menu the matrices; Own in none of them.
struct sMenus {
    tRows mRouting, mInput, mMix, mMatrix;
};
sMenus Expected(cChannelManager& manager, const cChannel* own)
{
    sMenus menus;
    const auto add = [own](tRows& rows, const cChannel* channel) {
        if (channel && channel != own)
            rows.append({channel, channel->channelIndex()});
    };
    const auto addAll = [&](tRows& rows, cChannel::eUIChannelType type) {
        for (const cChannel* channel : *manager.configuredChannelsForUIChannelType(type))
            add(rows, channel);
    };
    menus.mRouting.append({nullptr, own->channelIndex()});
    addAll(menus.mRouting, cChannel::INPUT);
    addAll(menus.mRouting, cChannel::GROUP);
    addAll(menus.mRouting, cChannel::AUX);
    add(menus.mRouting, manager.mainLRChannel());
    addAll(menus.mRouting, cChannel::MATRIX);
    addAll(menus.mInput, cChannel::INPUT);
    addAll(menus.mMix, cChannel::MIX);
    add(menus.mMix, manager.mainLRChannel());
    addAll(menus.mMatrix, cChannel::MATRIX);
    return menus;
}

class SideChainTest : public RoutingFixture, public ::testing::WithParamInterface<sBlock>
{
protected:
    void TearDown() override
    {
        mPackage.reset();
        mFx.reset();
        RoutingFixture::TearDown();
    }
    void MakePackage(int channelIndex)
    {
        const sBlock& b = GetParam();
        QMutexLocker lock(&mSystem->DataLock());
        mPackage = std::make_unique<cSideChainDriverPackage>(
            mManager.get(), b.dest, b.routingType, b.sourceParam, b.typeParam, b.freqParam, b.inParam,
            mManager->GetAudioChannelForDeskChannel(UBYTE(channelIndex)), nullptr);
    }

    void Bind(cAudioChannel* channel)
    {
        {
            QMutexLocker lock(&mSystem->DataLock());
            mPackage->SetChannel(channel);
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QList<cMenuModel*> Menus() const
    {
        return {mPackage->scRoutingModel(), mPackage->scInputModel(), mPackage->scMixModel(),
                mPackage->scMatrixModel()};
    }
    void ExpectMenusOf(const cChannel* own)
    {
        const sMenus expected = Expected(*mManager, own);
        EXPECT_EQ(Rows(mPackage->scRoutingModel()), expected.mRouting) << own->channelIndex();
        EXPECT_EQ(Rows(mPackage->scInputModel()), expected.mInput) << own->channelIndex();
        EXPECT_EQ(Rows(mPackage->scMixModel()), expected.mMix) << own->channelIndex();
        EXPECT_EQ(Rows(mPackage->scMatrixModel()), expected.mMatrix) << own->channelIndex();
        EXPECT_EQ(mPackage->scRoutingModel()->ItemAt(0)->buttonText(), QStringLiteral("Self Keyed"));
    }

    std::unique_ptr<cSideChainDriverPackage> mPackage;
    std::unique_ptr<cFxSideChainDriverPackage> mFx;
};

TEST_P(SideChainTest, ChoosingASourceSendsItAndTheAnswerSelectsIt)
{
    const sBlock& block = GetParam();
    cChannelManager& manager = Build();
    MakePackage(kInput3);
    const cMenuModel* routing = mPackage->scRoutingModel();
    const QList<int> values = Values(routing);
    ASSERT_FALSE(values.isEmpty());
    EXPECT_EQ(values.front(), kInput3) << "Self Keyed carries the channel's own index";
    EXPECT_EQ(routing->ItemAt(0)->buttonText(), QStringLiteral("Self Keyed"));
    EXPECT_EQ(values.count(kInput3), 1) << "the channel never keys itself";
    EXPECT_FALSE(Values(mPackage->scInputModel()).contains(kInput3));
    EXPECT_EQ(mPackage->scInputModel()->items()->count(), manager.configuredInputChannels()->count() - 1);
    EXPECT_EQ(Values(mPackage->scMixModel()).back(), 104);
    ASSERT_NE(mPackage->scFilterType(), nullptr);
    EXPECT_EQ(mPackage->scFilterType()->GetParam(), block.typeParam);
    EXPECT_EQ(mPackage->scFilterFreq()->GetParam(), block.freqParam);
    EXPECT_EQ(mPackage->scFilterIn()->GetParam(), block.inParam);
    EXPECT_EQ(mPackage->scFilterIn()->GetChannel(), kInput3);

    InformProbe probe(block.dest, block.sourceParam, kInput3);
    QSignalSpy modelType(mPackage.get(), &cSideChainDriverPackage::scModelTypeChanged);

    // Group 1 from the mix menu.
    const int groupRow = mPackage->scMixModel()->indexForValue(kGroup1);
    ASSERT_GE(groupRow, 0);
    mPackage->setRoutingByTypeIndex(cSideChainDriverPackage::SC_MIX, groupRow);
    mConsole->RunTicks();
    ASSERT_EQ(probe.Count(), 1);
    cCMNetMessage sent = probe.Messages().back();
    EXPECT_EQ(sent.At(0), block.dest);
    EXPECT_EQ(sent.At(2), block.sourceParam);
    EXPECT_EQ(sent.At(3), kInput3);
    EXPECT_EQ(sent.At(5), kGroup1);
    // The offline console answers with the route; it selects the group in both menus.
    ASSERT_GE(modelType.count(), 1);
    EXPECT_EQ(mPackage->scModelType(), cSideChainDriverPackage::SC_MIX);
    EXPECT_EQ(routing->currentIndex(), routing->indexForValue(kGroup1));
    EXPECT_EQ(mPackage->scMixModel()->currentIndex(), groupRow);

    // Self keyed sends the channel's own index and comes back as the first item.
    mPackage->setRoutingIndex(0);
    mConsole->RunTicks();
    ASSERT_EQ(probe.Count(), 2);
    sent = probe.Messages().back();
    EXPECT_EQ(sent.At(5), kInput3);
    EXPECT_EQ(mPackage->scModelType(), cSideChainDriverPackage::SC_SELF_KEYED);
    EXPECT_EQ(routing->currentIndex(), 0);

    // An input source from the routing menu itself.
    const int input1Row = routing->indexForValue(0);
    mPackage->setRoutingIndex(input1Row);
    mConsole->RunTicks();
    EXPECT_EQ(probe.Messages().back().At(5), 0);
    EXPECT_EQ(mPackage->scModelType(), cSideChainDriverPackage::SC_INPUT);
    EXPECT_EQ(mPackage->scInputModel()->currentIndex(), mPackage->scInputModel()->indexForValue(0));
}

TEST_P(SideChainTest, BadChoicesAndReportsChangeNothing)
{
    Build();
    MakePackage(kInput3);
    InformProbe probe(GetParam().dest, GetParam().sourceParam, kInput3);
    LogCapture log;
    const int rows = mPackage->scRoutingModel()->items()->count();
    mPackage->setRoutingIndex(-1);
    mPackage->setRoutingIndex(rows);
    mPackage->setRoutingByTypeIndex(cSideChainDriverPackage::SC_MATRIX, 99);
    mPackage->setRoutingByTypeIndex(7, 0);
    const int current = mPackage->scRoutingModel()->currentIndex();
    mPackage->UpdateRoutingDataSlot(kInput3, 200, 13);
    mPackage->UpdateRoutingDataSlot(kInput3 + 1, kGroup1, 13); // another channel's report
    mConsole->RunTicks();
    EXPECT_EQ(probe.Count(), 0);
    EXPECT_EQ(mPackage->scRoutingModel()->currentIndex(), current);
    EXPECT_TRUE(log.Contains(QStringLiteral("cSideChainDriverPackage::setRoutingByTypeIndex - Not a valid type:7")));
    EXPECT_TRUE(log.Contains(QStringLiteral("Invalid Channel Index 200 or Invalid MenuModel")));
}

TEST_P(SideChainTest, RebindingMovesTheDriversAndTheMenus)
{
    Build();
    MakePackage(kInput3);
    cParamDriver* type = mPackage->scFilterType();
    QSignalSpy typeReplaced(mPackage.get(), &cSideChainDriverPackage::scFilterTypeChanged);
    {
        QMutexLocker lock(&mSystem->DataLock());
        mPackage->SetChannel(mManager->GetAudioChannelForDeskChannel(kGroup1));
        mPackage->SetChannel(nullptr);
    }
    EXPECT_EQ(mPackage->scFilterType(), type);
    EXPECT_EQ(typeReplaced.count(), 0);
    EXPECT_EQ(type->GetChannel(), kGroup1);
    EXPECT_EQ(mPackage->RoutingDriver()->Channel(), kGroup1);
    const QList<int> values = Values(mPackage->scRoutingModel());
    EXPECT_EQ(values.front(), kGroup1);
    EXPECT_EQ(values.count(kGroup1), 1);
    EXPECT_TRUE(values.contains(kInput3));
}

TEST_P(SideChainTest, AChannelSwitchMovesOnlyTheRowsOfTheChannelsThatLeaveAndReturn)
{
    cChannelManager& manager = Build();
    MakePackage(kInput3);
    // Every channel the menus can list, each bound in turn, twice over: the first round may make the
    // item of the channel bound first (left out until then); the second makes nothing.
    const cAudioChannel* first = manager.GetAudioChannelForDeskChannel(kInput3);
    QList<cAudioChannel*> walk;
    for (const auto& row : Expected(manager, first).mRouting)
        if (row.first)
            walk.append(manager.GetAudioChannelForDeskChannel(UBYTE(row.first->channelIndex())));
    walk.append(manager.GetAudioChannelForDeskChannel(kInput3));
    ASSERT_GT(walk.size(), 40);

    QHash<const QObject*, int> made; // every item listed, by the round that first listed it
    QList<QPointer<QObject>> seen;
    int rowChanges = 0;
    for (int round = 0; round < 2; ++round) {
        for (cAudioChannel* channel : walk) {
            ASSERT_NE(channel, nullptr);
            std::vector<std::unique_ptr<QSignalSpy>> spies;
            for (cMenuModel* menu : Menus()) {
                spies.push_back(std::make_unique<QSignalSpy>(menu->items(), &QAbstractItemModel::modelReset));
                spies.push_back(std::make_unique<QSignalSpy>(menu->items(), &QAbstractItemModel::rowsRemoved));
                spies.push_back(std::make_unique<QSignalSpy>(menu->items(), &QAbstractItemModel::rowsInserted));
            }
            Bind(channel);
            ExpectMenusOf(channel);
            int changes = 0;
            for (const auto& spy : spies)
                changes += int(spy->count());
            rowChanges = std::max(rowChanges, changes);
            for (cMenuModel* menu : Menus()) {
                for (iQtMenuItemInterface* item : *menu->items()) {
                    if (!made.contains(item)) {
                        made.insert(item, round);
                        seen.append(item);
                    }
                }
            }
        }
    }
    EXPECT_EQ(made.keys(1), QList<const QObject*>()) << "a switch made new items";
    // The channel that leaves and the one that returns: a row out and a row in, in two menus at most.
    EXPECT_LE(rowChanges, 4);
    EXPECT_EQ(std::count_if(seen.cbegin(), seen.cend(), [](const QPointer<QObject>& item) { return item.isNull(); }), 0)
        << "items of channels still configured were deleted";
}

TEST_P(SideChainTest, AConfigurationChangeKeepsTheItemsOfTheChannelsThatStay)
{
    cChannelManager& manager = Build();
    MakePackage(kInput3);
    const QPointer<iQtMenuItemInterface> input1 = mPackage->scInputModel()->ItemAt(0);
    const QPointer<iQtMenuItemInterface> selfKeyed = mPackage->scRoutingModel()->ItemAt(0);
    // Six auxes and two groups.
    Configure([](sNVConfig& config) {
        config.mBytes[5] = 6;
        config.mBytes[1] = 2;
    });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectMenusOf(manager.GetAudioChannelForDeskChannel(kInput3));
    EXPECT_EQ(mPackage->scInputModel()->ItemAt(0), input1.data());
    EXPECT_EQ(mPackage->scRoutingModel()->ItemAt(0), selfKeyed.data());

    // Away and back before the event loop runs: the auxes that left and came back are listed by live items.
    Configure([](sNVConfig& config) { config.mBytes[5] = 4; });
    Configure([](sNVConfig& config) { config.mBytes[5] = 6; });
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ExpectMenusOf(manager.GetAudioChannelForDeskChannel(kInput3));
}

INSTANTIATE_TEST_SUITE_P(Blocks, SideChainTest, ::testing::Values(kGate, kComp),
                         [](const ::testing::TestParamInfo<sBlock>& info) { return std::string(info.param.name); });

class FxSideChainTest : public SideChainTest
{
};

TEST_F(FxSideChainTest, APendingChoiceSurvivesReportsUntilAppliedOrCancelled)
{
    cChannelManager& manager = Build();
    constexpr UBYTE kUnit = 8; // DUV unit 1
    constexpr UBYTE kDuvReturn1 = 56;
    {
        QMutexLocker lock(&mSystem->DataLock());
        mFx = std::make_unique<cFxSideChainDriverPackage>(&manager, kUnit, nullptr);
    }
    mFx->updateDrivers(kUnit, kDuvReturn1);
    EXPECT_EQ(Values(mFx->scRoutingModel()).front(), kDuvReturn1);
    EXPECT_EQ(mFx->scRoutingModel()->ItemAt(0)->buttonText(), QStringLiteral("Unassigned"));
    EXPECT_FALSE(mFx->isSourceIndexDirty());
    EXPECT_EQ(mFx->tempSourceIndex(), mFx->sourceIndex());

    // A channel that is no DUV channel leaves the package alone.
    mFx->updateDrivers(3, 5);
    EXPECT_EQ(mFx->FxUnit(), kUnit);

    // Dirty: input 1 chosen, not applied.
    mFx->setRoutingByTypeIndex(cFxSideChainDriverPackage::SC_SOURCE_TYPE_INPUT, 0);
    EXPECT_TRUE(mFx->isSourceIndexDirty());
    EXPECT_EQ(mFx->tempSourceIndex(), 0);
    EXPECT_EQ(mFx->scModelType(), cFxSideChainDriverPackage::SC_SOURCE_TYPE_INPUT);

    // The console reports group 1 meanwhile: the choice stays pending.
    mConsole->SendFromConsole([] {
        cCMNetMessage route = ParamMessage(DEST_ROUTER, PARAM_ROUTER_ROUTE, 0, 0, 0);
        route.Put(RouteMsg::kSourceIndex, kGroup1);
        route.Put(RouteMsg::kSourceType, 13);
        route.Put(RouteMsg::kSinkIndex, kUnit);
        route.Put(RouteMsg::kSinkType, 47);
        return route;
    }());
    EXPECT_EQ(mFx->sourceIndex(), kGroup1);
    EXPECT_EQ(mFx->tempSourceIndex(), 0);
    EXPECT_TRUE(mFx->isSourceIndexDirty());

    // Cancel goes back to the console's source.
    mFx->cancelRoutingChange();
    EXPECT_EQ(mFx->tempSourceIndex(), kGroup1);
    EXPECT_FALSE(mFx->isSourceIndexDirty());
    EXPECT_EQ(mFx->scModelType(), cFxSideChainDriverPackage::SC_SOURCE_TYPE_MIX);

    // "Unassigned", applied: a router message that takes the DUV channel's own index as the source.
    InformProbe probe(DEST_ROUTER, PARAM_ROUTER_ROUTE, 0);
    mFx->setRoutingByTypeIndex(cFxSideChainDriverPackage::SC_SOURCE_TYPE_UNASSIGNED, 0);
    EXPECT_TRUE(mFx->isSourceIndexDirty());
    mFx->applyRoutingChange();
    mConsole->RunTicks();
    ASSERT_EQ(probe.Count(), 1);
    const cCMNetMessage sent = probe.Messages().front();
    const QList<int> bytes{sent.At(0), sent.At(1), sent.At(2), sent.At(3), sent.At(4), sent.At(5), sent.At(6)};
    EXPECT_EQ(bytes, QList<int>({11, 11, 13, 56, 0, 8, 47}));
    EXPECT_FALSE(mFx->isSourceIndexDirty());
    EXPECT_EQ(mFx->sourceIndex(), kDuvReturn1);
}

TEST_F(FxSideChainTest, AReportSelectsTheSourceInItsMenuAndAnUnlistedOneIsIgnored)
{
    cChannelManager& manager = Build();
    {
        QMutexLocker lock(&mSystem->DataLock());
        mFx = std::make_unique<cFxSideChainDriverPackage>(&manager, 9, nullptr);
    }
    mFx->UpdateRoutingDataSlot(9, 115, 13);
    EXPECT_EQ(mFx->scModelType(), cFxSideChainDriverPackage::SC_SOURCE_TYPE_MATRIX);
    EXPECT_EQ(mFx->scMatrixModel()->currentIndex(), 0);
    const int current = mFx->scRoutingModel()->currentIndex();
    mFx->UpdateRoutingDataSlot(9, 60, 13); // no menu lists channel 60
    EXPECT_EQ(mFx->scRoutingModel()->currentIndex(), current);
    EXPECT_EQ(mFx->scModelType(), cFxSideChainDriverPackage::SC_SOURCE_TYPE_MATRIX);
}

} // namespace
