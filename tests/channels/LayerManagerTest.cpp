// The layer manager over the real system, the real layer-configuration driver and the real local
// settings (a temporary home): console layer entries to channels, edits written back to the layer
// record, the custom strips' store and its corrupt archives, the fixed banks and the routing list.
#include "ChannelManagerFixture.h"

#include "Channel.h"
#include "CustomStripType.h"
#include "LocalCustomStripStore.h"
#include "LocalSettingsFormat.h"
#include "LogCapture.h"
#include "MixChannel.h"
#include "PersistentLocalSettings.h"
#include "QtLayerConfigDriver.h"
#include "QtLayerManager.h"
#include "SelectionManager.h"

#include <gtest/gtest.h>

#include <QSettings>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

namespace {

using namespace LocalSettingsFormat;

// One strip position as the console stores it. The index counts from zero within its code, so {1,
// 4} is Input(5), {2, 3} is Dca(4) and {3, 1} is Midi(2). Code 0 marks an empty position.
struct sEntry {
    std::uint32_t mCode;
    UBYTE mIndex;
};

// Holds the store and the layer manager apart, so that a test can destroy and rebuild the manager
// while the stored strips and the layer records stay in place.
class LayerManagerTest : public ChannelManagerFixture
{
protected:
    void SetUp() override
    {
        ChannelManagerFixture::SetUp();
        // Strips saved by an earlier test would otherwise be loaded by this one.
        QSettings().remove(QString::fromLatin1(kCustomStripGroup));
        SetBoxID(BOXID_DESK_C1); // 16 strips per layer
        Build();
        mStore = std::make_unique<cLocalCustomStripStore>();
    }
    // The manager holds a raw pointer to the store and works on the fixture's channel manager, so
    // it is destroyed before both.
    void TearDown() override
    {
        mLayers.reset();
        mStore.reset();
        ChannelManagerFixture::TearDown();
    }

    // The console's record of one layer, written before the manager reads it.
    void SetMirrorLayer(int layer, const std::vector<sEntry>& entries)
    {
        QMutexLocker lock(&mSystem->DataLock());
        sNVLayer& record = mSystem->GetNVData()->mData.mLayers[layer];
        // Clearing the whole record first leaves every strip after the given entries empty, also
        // when a test writes the same layer repeatedly. The entries must fit the record, as
        // nothing here checks their number.
        record = sNVLayer{};
        for (std::size_t i = 0; i < entries.size(); ++i)
            record.mStrips[i] = {entries[i].mCode, entries[i].mIndex, 0};
    }
    // The manager is created on first use, so layer records have to be written before the first
    // call. Later changes to a record need Restart() to be picked up.
    cQtLayerManager& Layers()
    {
        if (!mLayers)
            mLayers = std::make_unique<cQtLayerManager>(mManager.get(), mSystem->GetBoxInfo(), mStore.get());
        return *mLayers;
    }
    // The old manager is gone before the new one reads the records and the store. References and
    // channel lists obtained from the old one must not be used afterwards.
    void Restart()
    {
        mLayers.reset();
        Layers();
    }
    // The layer record as the manager hands it to the driver.
    sNVLayerStrip Written(int layer, int strip)
    {
        // The driver is found as a QObject child of the manager, so the result shows what the
        // manager passed on and not what SetMirrorLayer wrote.
        auto* driver = Layers().findChild<cQtLayerConfigDriver*>();
        return driver->GetStrip(static_cast<UBYTE>(layer), static_cast<UBYTE>(strip));
    }
    // These helpers take numbers counted from one, as on the labels, while the lists behind them
    // count from zero.
    cChannel* Input(int number) { return mManager->GetChannel(number - 1, cChannel::INPUT); }
    cChannel* Dca(int number) { return mManager->dcaChannels()->at(number - 1); }
    cChannel* Midi(int number) { return mManager->midiChannels()->at(number - 1); }
    // Aux channels are addressed by an offset: Aux(1) asks for index 88.
    cChannel* Aux(int number) { return mManager->GetChannel(87 + number, cChannel::AUX); }
    cChannel* MainLR() { return mManager->mainLRChannel(); }
    // A null list becomes an empty one, so a comparison with an empty list cannot tell the two
    // apart.
    static QList<cChannel*> Items(const QQmlObjectListModel<cChannel>* list) { return list ? list->items() : QList<cChannel*>{}; }

    std::unique_ptr<cLocalCustomStripStore> mStore;
    std::unique_ptr<cQtLayerManager> mLayers;
};

// A layer list ends at its last used position: a gap before it becomes a spacer, and the empty
// strips after it are left out. Layer 1 has entries at 0 and 2, which gives three channels. Code 1
// covers more than inputs, since {1, 104} is the main LR channel.
TEST_F(LayerManagerTest, ConsoleEntriesBecomeChannelsUpToTheLastUsedOne)
{
    SetMirrorLayer(1, {{1, 0}, {0, 0}, {2, 3}});
    SetMirrorLayer(2, {{0, 0}, {3, 1}, {9, 4}, {1, 104}});
    SetMirrorLayer(3, {});
    cQtLayerManager& layers = Layers();
    cChannel* spacer = mManager->spacerChannel();
    const struct {
        int mLayer;
        QList<cChannel*> mChannels;
    } cases[] = {
        {1, {Input(1), spacer, Dca(4)}},
        {2, {spacer, Midi(2), spacer, MainLR()}}, // an unknown code shows a spacer
        {3, {}},
    };
    // Layer 3 has no entries at all and must give an empty list instead of 16 spacers.
    for (const auto& c : cases)
        EXPECT_EQ(Items(layers.getLayerChannels(c.mLayer, false)), c.mChannels) << "layer " << c.mLayer;
    EXPECT_EQ(layers.layerStripTypeList()->at(0)->buttonText(), "Layer A");
    EXPECT_EQ(layers.customStripTypeList()->at(5)->buttonText(), "Custom 6");
    EXPECT_EQ(layers.layerCount(), 6);
}

// Each edit starts from Input(5) and Input(6), stored as {1, 4} and {1, 5}, and is judged by the
// 16 strips the driver then holds.
TEST_F(LayerManagerTest, EditsAreWrittenBackToTheLayerRecord)
{
    struct sCase {
        const char* mName;
        std::function<void(cQtLayerManager&)> mEdit;
        std::vector<sEntry> mExpected; // the first entries; the rest of the 16 are empty
    };
    // The target of a move counts positions before the removal: moving entry 0 to 2 in a list of
    // two puts it last, giving {1, 5}, {1, 4}.
    const std::vector<sCase> cases = {
        {"insert a DCA at the front", [this](cQtLayerManager& m) { m.insertChannelIntoLayer(0, 0, Dca(2), false); },
         {{2, 1}, {1, 4}, {1, 5}}},
        {"replace the second", [this](cQtLayerManager& m) { m.replaceChannelInLayer(0, 1, Midi(1), false); },
         {{1, 4}, {3, 0}}},
        {"move the first to the end", [](cQtLayerManager& m) { m.moveChannelInLayer(0, 0, 2, false); },
         {{1, 5}, {1, 4}}},
        {"remove the first", [](cQtLayerManager& m) { m.removeChannelFromLayer(0, 0, false); }, {{1, 5}}},
        {"a spacer is an empty position", [this](cQtLayerManager& m) {
             m.insertChannelIntoLayer(0, 1, mManager->spacerChannel(), false);
         },
         {{1, 4}, {0, 0}, {1, 5}}},
    };
    for (const auto& c : cases) {
        // The record is rewritten and the manager rebuilt for every case, so no edit builds on the
        // one before.
        SetMirrorLayer(0, {{1, 4}, {1, 5}});
        Restart();
        c.mEdit(Layers());
        for (int i = 0; i < 16; ++i) {
            const sEntry expected = i < int(c.mExpected.size()) ? c.mExpected[i] : sEntry{0, 0};
            EXPECT_EQ(Written(0, i).mAssignment, expected.mCode) << c.mName << " strip " << i;
            // The index byte is compared only for used strips, because emptying a strip resets its
            // code but may leave the old index behind.
            if (expected.mCode != 0) {
                EXPECT_EQ(Written(0, i).mByte, expected.mIndex) << c.mName << " strip " << i;
            }
        }
    }
}

// Clearing sets the code to 0 and leaves the index byte alone, so {1, 7} ends as code 0 with byte
// 7. Readers of the record must therefore go by the code to see whether a strip is used.
TEST_F(LayerManagerTest, ClearingWritesCodeZeroEverywhereAndKeepsTheIndexBytes)
{
    SetMirrorLayer(4, {{1, 7}, {2, 3}, {3, 2}});
    cQtLayerManager& layers = Layers();
    layers.clearLayer(4, false);
    EXPECT_EQ(layers.getLayerChannels(4, false)->count(), 0);
    const UBYTE bytes[] = {7, 3, 2};
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(Written(4, i).mAssignment, 0u) << i;
        if (i < 3) {
            EXPECT_EQ(Written(4, i).mByte, bytes[i]) << i;
        }
    }
}

// The two kinds of layer fill up at different sizes: a console layer at the 16 strips of this
// model, a custom strip at 48 channels.
TEST_F(LayerManagerTest, ALayerIsFullAtItsStripsAndOnlyThoseAreWritten)
{
    SetMirrorLayer(0, {});
    cQtLayerManager& layers = Layers();
    for (int i = 0; i < 16; ++i) {
        EXPECT_FALSE(layers.layerIsFull(0, false)) << i;
        layers.insertChannelIntoLayer(0, i, Input(i + 1), false);
    }
    EXPECT_TRUE(layers.layerIsFull(0, false));
    // Fullness is only reported, not enforced, by the insert: position 16 equals the count and is
    // accepted into the list, but the driver gets no strip for it.
    layers.insertChannelIntoLayer(0, 16, Input(17), false);
    EXPECT_EQ(layers.getLayerChannels(0, false)->count(), 17) << "kept in the list";
    EXPECT_EQ(Written(0, 15).mByte, 15);
    EXPECT_EQ(Written(0, 16).mAssignment, 0u) << "beyond the model's strips nothing is written";

    // The modulo repeats inputs, with i = 40 giving Input(1) again, so a custom strip accepts the
    // same channel twice.
    for (int i = 0; i < 47; ++i)
        layers.insertChannelIntoLayer(1, i, Input(1 + i % 40), true);
    EXPECT_FALSE(layers.layerIsFull(1, true)) << "47 of 48";
    layers.insertChannelIntoLayer(1, 47, Input(48), true);
    EXPECT_TRUE(layers.layerIsFull(1, true));
}

TEST_F(LayerManagerTest, OutOfRangeIndicesAreLoggedAndChangeNothing)
{
    SetMirrorLayer(0, {{1, 0}, {1, 1}});
    cQtLayerManager& layers = Layers();
    // With two channels in the layer, an insert or the target of a move may be 0 to 2, while
    // replace, remove and the source of a move need 0 or 1. The logged number is whichever
    // argument failed, a position or a layer, though the message says LayerIndex for both.
    const struct {
        const char* mName;
        std::function<void(cQtLayerManager&)> mEdit;
        int mLogged;
    } cases[] = {
        {"insert past the end", [this](cQtLayerManager& m) { m.insertChannelIntoLayer(0, 3, Input(9), false); }, 3},
        {"insert before the start", [this](cQtLayerManager& m) { m.insertChannelIntoLayer(0, -1, Input(9), false); }, -1},
        {"replace at the count", [this](cQtLayerManager& m) { m.replaceChannelInLayer(0, 2, Input(9), false); }, 2},
        {"move from the count", [](cQtLayerManager& m) { m.moveChannelInLayer(0, 2, 0, false); }, 2},
        {"move to past the end", [](cQtLayerManager& m) { m.moveChannelInLayer(0, 0, 3, false); }, 3},
        {"remove at the count", [](cQtLayerManager& m) { m.removeChannelFromLayer(0, 2, false); }, 2},
        {"remove on layer 6", [](cQtLayerManager& m) { m.removeChannelFromLayer(6, 0, false); }, 6},
        {"clear layer -1", [](cQtLayerManager& m) { m.clearLayer(-1, true); }, -1},
        {"insert into custom 6", [this](cQtLayerManager& m) { m.insertChannelIntoLayer(6, 0, Input(9), true); }, 6},
    };
    // A copy of the channel pointers, not the live list, so a change made by an edit would show up
    // in the comparison.
    const QList<cChannel*> before = Items(layers.getLayerChannels(0, false));
    for (const auto& c : cases) {
        LogCapture log;
        c.mEdit(layers);
        EXPECT_TRUE(log.Contains(QStringLiteral("LayerIndex out of range %1").arg(c.mLogged))) << c.mName;
        EXPECT_EQ(Items(layers.getLayerChannels(0, false)), before) << c.mName;
        EXPECT_EQ(Written(0, 2).mAssignment, 0u) << c.mName;
    }
    LogCapture log;
    // A layer that does not exist counts as full, and its channel list is null, so callers of
    // getLayerChannels must be ready for null.
    EXPECT_TRUE(layers.layerIsFull(6, false));
    EXPECT_EQ(layers.getLayerChannels(-1, true), nullptr);
    layers.renameCustomStrip(6, "X");
    EXPECT_TRUE(log.Contains("Custom Strip index out of range 6"));
    // Bank 6 is the argument out of range here, as banks run from 0 to 5; strip 3 would be valid.
    layers.ConfigureStrip(6, 3, 1, 2);
    EXPECT_TRUE(log.Contains("ConfigureStrip(6,3,1,2) Arg out of range! Expected Max Bank=6 Strip=16"));
}

// Edits reach the store as they are made, with no explicit save, and a new manager reads them
// back. The copied layer is stored under the custom strip's own position.
TEST_F(LayerManagerTest, CustomStripsSurviveARestartAndCopiesKeepTheirOwnNumber)
{
    SetMirrorLayer(1, {{1, 2}, {2, 0}, {3, 5}});
    cQtLayerManager& layers = Layers();
    layers.insertChannelIntoLayer(0, 0, MainLR(), true);
    layers.insertChannelIntoLayer(0, 1, Aux(3), true);
    layers.renameCustomStrip(0, "Drums");
    cCustomStripType* custom3 = layers.customStripTypeList()->at(2);
    layers.copyLayerToCustom(1, custom3);

    Restart();
    EXPECT_EQ(Items(Layers().getLayerChannels(0, true)), (QList<cChannel*>{MainLR(), Aux(3)}));
    EXPECT_EQ(Layers().customStripTypeList()->at(0)->buttonText(), "Drums");
    EXPECT_EQ(Items(Layers().getLayerChannels(2, true)), (QList<cChannel*>{Input(3), Dca(1), Midi(6)}));

    // Reads the stored form directly. Groups are numbered from zero, so the third custom strip is
    // group 2.
    QSettings settings;
    settings.beginGroup(kCustomStripGroup);
    settings.beginGroup("2");
    EXPECT_EQ(settings.value(kCustomStripTypeId).toInt(), 0);
    EXPECT_EQ(settings.value(kCustomStripSize).toInt(), 3);
    EXPECT_EQ(settings.value(kCustomStripVersion).toString(), "V2.0.3 - Rev. 98223");
    settings.beginReadArray(kCustomStripChannels);
    // Array index 2 is the third channel, Midi(6), stored by its type and its zero-based index 5.
    settings.setArrayIndex(2);
    EXPECT_EQ(settings.value(kCustomStripChannelType).toInt(), int(cChannel::MIDI));
    EXPECT_EQ(settings.value(kCustomStripChannelIndex).toInt(), 5);
    settings.endArray();
}

// Three kinds of damage are put into strips 1 to 3 while strip 0 stays intact, to show that a bad
// strip does not stop the others from loading.
TEST_F(LayerManagerTest, CorruptOrForeignStripsComeBackEmptyAndLeaveTheOthers)
{
    Layers().insertChannelIntoLayer(0, 0, Input(1), true);
    Layers().insertChannelIntoLayer(1, 0, Input(2), true);
    Layers().insertChannelIntoLayer(2, 0, Input(3), true);
    Layers().insertChannelIntoLayer(3, 0, Input(4), true);
    {
        QSettings settings;
        // QSettings numbers array elements from one in its keys, so Channels/2 is the element at
        // index 1. Strip 2 has matching sizes and passes that check, then fails on its second
        // element; this is the index:1 in the log.
        settings.setValue("CustomStrip/1/Size", 5); // the array holds one
        settings.setValue("CustomStrip/2/Size", 2); // its second element lacks the channel index
        settings.setValue("CustomStrip/2/Channels/size", 2);
        settings.setValue("CustomStrip/2/Channels/2/UIChannelType", 0);
        settings.setValue("CustomStrip/3/TypeId", 1); // not a custom strip
    }
    // The capture starts before the restart because the messages are logged while the strips are
    // loaded.
    LogCapture log;
    Restart();
    EXPECT_TRUE(log.Contains("Archive Corrupt - Size != ArraySize (5 != 1)"));
    EXPECT_TRUE(log.Contains("Archive Corrupt at index:1"));
    EXPECT_EQ(Items(Layers().getLayerChannels(0, true)), QList<cChannel*>{Input(1)});
    // Strip 2 comes back empty although its first element was valid: a strip is restored whole or
    // not at all.
    for (int i : {1, 2, 3})
        EXPECT_EQ(Layers().getLayerChannels(i, true)->count(), 0) << i;
}

TEST_F(LayerManagerTest, ASettingsResetReadsTheStripsAgain)
{
    Layers().insertChannelIntoLayer(4, 0, Input(5), true);
    QSettings().remove(QString::fromLatin1(kCustomStripGroup));
    // Removing the group does not reach the channels already in memory; the manager reloads them
    // on this signal.
    emit mStore->settingsReset();
    EXPECT_EQ(Layers().getLayerChannels(4, true)->count(), 0);
}

// Setting a bank puts the shared bank object itself in place of custom strip 1, keeping six
// positions. The assignment does not outlive the manager: the restart brings back an empty strip
// with its default name.
TEST_F(LayerManagerTest, ABankSetOnACustomPositionComesBackEmptyAfterARestart)
{
    cCustomStripType* dcas = Layers().channelBankTypeList()->at(3);
    Layers().setCustomLayerToBank(1, dcas);
    EXPECT_EQ(Layers().customStripTypeList()->at(1), dcas);
    EXPECT_EQ(Layers().customStripTypeList()->count(), 6);
    Restart();
    EXPECT_EQ(Layers().customStripTypeList()->at(1)->buttonText(), "Custom 2");
    EXPECT_EQ(Layers().getLayerChannels(1, true)->count(), 0);
}

// The bank lists hold the same bank object, so switching its channel list once is seen through all
// four. Until the first mixerConfigChanged the bank has a separate list; from then on it points to
// the manager's own list.
TEST_F(LayerManagerTest, BanksAreSharedAndFollowTheLiveListsAfterAMixerConfigChange)
{
    cQtLayerManager& layers = Layers();
    cCustomStripType* inputs = layers.channelBankTypeList()->at(0);
    for (auto* list : {layers.offlineChannelBankTypeList(), layers.stdBankTypeList(), layers.meterBankTypeList()})
        EXPECT_EQ(list->at(0), inputs);
    EXPECT_EQ(layers.stdBankTypeList()->at(5)->buttonText(), "Soft Keys");
    EXPECT_NE(inputs->channelList(), mManager->configuredInputChannels()) << "a copy at first";

    QSignalSpy changed(inputs, &cCustomStripType::channelListChanged);
    emit mManager->mixerConfigChanged();
    // The switch is announced exactly once, so users of the bank can rebind to the new list.
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(inputs->channelList(), mManager->configuredInputChannels());
    EXPECT_EQ(layers.channelBankTypeList()->at(1)->channelList(), mManager->configuredMixChannels());
    EXPECT_EQ(layers.channelBankTypeList()->at(6)->channelList(), mManager->configuredSoftKeyChannels());
}

// A bank's list is returned unchanged, while a custom strip's list yields a separate routing list
// with the selected mix appended.
TEST_F(LayerManagerTest, TheRoutingListIsAStripFollowedByTheSelectedMix)
{
    cQtLayerManager& layers = Layers();
    cSelectionManager* selection = mManager->selected();
    QQmlObjectListModel<cChannel>* inputs = layers.stdBankTypeList()->at(0)->channelList();
    EXPECT_EQ(layers.setRoutingChannelListModel(inputs), inputs);

    layers.insertChannelIntoLayer(0, 0, Input(1), true);
    layers.insertChannelIntoLayer(0, 1, Input(2), true);
    selection->setMix(Aux(1));
    QQmlObjectListModel<cChannel>* routing = layers.setRoutingChannelListModel(layers.getLayerChannels(0, true));
    EXPECT_EQ(Items(routing), (QList<cChannel*>{Input(1), Input(2), Aux(1)}));

    // The mix is replaced in place as the last entry, not added after the old one.
    selection->setMix(Aux(2));
    EXPECT_EQ(Items(routing), (QList<cChannel*>{Input(1), Input(2), Aux(2)}));
    // An insert into the followed strip lands before the mix, which stays at the end.
    layers.insertChannelIntoLayer(0, 2, Input(3), true);
    EXPECT_EQ(Items(routing), (QList<cChannel*>{Input(1), Input(2), Input(3), Aux(2)}));
    // Null keeps the current routing list and returns it.
    EXPECT_EQ(layers.setRoutingChannelListModel(nullptr), routing);

    layers.setRoutingChannelListModel(inputs); // inactive again: a mix change leaves the list alone
    selection->setMix(Aux(1));
    // The list keeps its last content, three inputs and Aux(2), although Aux(1) is now selected.
    EXPECT_EQ(routing->count(), 4);
    EXPECT_EQ(routing->at(3), Aux(2));
}

} // namespace
