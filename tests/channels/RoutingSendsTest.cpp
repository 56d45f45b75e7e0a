// Sends and matrix sources over the real channel manager and system: which sends each kind of channel
// has and with which controls, the mix bytes on the wire, and how a mixer-configuration change keeps
// (re-targets) or replaces the packages.
#include "RoutingFixture.h"

#include "AudioChannel.h"
#include "FXChannel.h"
#include "InformProbe.h"
#include "MatrixSourceDriverHolder.h"
#include "MixChannel.h"
#include "MixerRecipient.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "RoutingChannelSendDriverHolder.h"
#include "RoutingDriverPackage.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <map>
#include <string>

namespace {

using tPackages = QQmlObjectListModel<cRoutingDriverPackage>;

// "L" level, "A" assign, "P" pre/post.
std::string Flags(const cRoutingDriverPackage* package)
{
    std::string flags;
    if (package->hasLevel())
        flags += 'L';
    if (package->hasAssign())
        flags += 'A';
    if (package->hasPrePost())
        flags += 'P';
    return flags;
}

// Gives the destination's desk channel index of each package in list order, so comparing the
// result checks the order of the sends as well as their presence.
QList<int> MixIndexes(const tPackages* list)
{
    QList<int> indexes;
    for (const cRoutingDriverPackage* package : *list)
        indexes.append(package->mix()->channelIndex());
    return indexes;
}

QList<int> ChannelIndexes(const QQmlObjectListModel<cChannel>* list)
{
    QList<int> indexes;
    for (const cChannel* channel : *list)
        indexes.append(channel->channelIndex());
    return indexes;
}

// A QPointer turns null when its package is deleted. Lists taken before and after a change
// therefore compare equal only if the same objects survived, even if a new package were allocated
// at an old address.
QList<QPointer<cRoutingDriverPackage>> Pointers(const tPackages* list)
{
    QList<QPointer<cRoutingDriverPackage>> pointers;
    for (cRoutingDriverPackage* package : *list)
        pointers.append(package);
    return pointers;
}

// Carries out pending deleteLater() calls without running an event loop. Without this a package
// released that way would still exist, and its QPointer would not yet be null.
void DrainDeferredDeletes()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class RoutingSendsTest : public RoutingFixture
{
protected:
    // Takes the desk channel number, not a position in a list: 2 is input 3, 88 is aux 1. Gives
    // null for a number that has no audio channel, so a caller that skips the check must pass one
    // that exists.
    cRoutingChannelSendDriverHolder* Sends(int index)
    {
        cAudioChannel* channel = mManager->GetAudioChannelForDeskChannel(UBYTE(index));
        return channel ? channel->sends() : nullptr;
    }
    // Takes a position in the matrix list, so 0 is matrix 1 (desk channel 115) and 1 is matrix 2
    // (116). The cast relies on that list holding nothing but matrix channels.
    cMatrixSourceDriverHolder* Sources(int position)
    {
        return static_cast<cMatrixChannel*>(mManager->matrixChannels()->at(position))->sources();
    }
};

TEST_F(RoutingSendsTest, EachSourceKindHasTheSendsOfTheCapabilityTable)
{
    cChannelManager& manager = Build();
    const QList<int> auxes = ChannelIndexes(manager.configuredAuxChannels());
    const QList<int> groups = ChannelIndexes(manager.configuredGroupChannels());
    const QList<int> fx = ChannelIndexes(manager.fxAllSends());
    const QList<int> matrices = ChannelIndexes(manager.matrixChannels());
    // With empty lists the comparisons below could hold without an aux or group send having been
    // looked at.
    ASSERT_FALSE(auxes.isEmpty());
    ASSERT_FALSE(groups.isEmpty());

    // Flags by destination type for each source type; a missing destination type means no send.
    using tRow = std::map<cChannel::eUIChannelType, std::string>;
    // Inputs have no matrix entry, so a matrix send on them is a failure, and their group sends
    // carry an assign switch alone.
    const tRow fromInput{{cChannel::MAIN_LR, "LA"},
                         {cChannel::AUX, "LAP"},
                         {cChannel::GROUP, "A"},
                         {cChannel::FX_SEND, "LAP"},
                         {cChannel::DUV_SEND, "LAP"}};
    const tRow fromGroup{{cChannel::MAIN_LR, "LA"},
                         {cChannel::AUX, "LAP"},
                         {cChannel::MATRIX, "LAP"},
                         {cChannel::FX_SEND, "LAP"},
                         {cChannel::DUV_SEND, "LAP"}};
    const tRow toMatricesOnly{{cChannel::MATRIX, "LAP"}};
    struct sCase {
        int source;
        const tRow& row;
    };
    const sCase cases[] = {
        {2, fromInput},        // input 3
        {64, fromInput},       // FX return 1
        {56, fromInput},       // DUV return 1
        {72, fromGroup},       // group 1
        {88, toMatricesOnly},  // aux 1
        {104, toMatricesOnly}, // main LR
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.source);
        cRoutingChannelSendDriverHolder* holder = Sends(c.source);
        ASSERT_NE(holder, nullptr);
        const auto sends = [&](cChannel::eUIChannelType type) { return c.row.count(type) != 0; };
        // Auxes come before groups in the mix list: the factory layout gives 8 + 4 = 12 entries
        // for an input and 8 for a group, which has no group sends.
        QList<int> expectedMixes;
        if (sends(cChannel::AUX))
            expectedMixes += auxes;
        if (sends(cChannel::GROUP))
            expectedMixes += groups;
        const QList<int> expectedLR = sends(cChannel::MAIN_LR) ? QList<int>{104} : QList<int>{};
        // The FX list also holds the DUV sends, and both rows that have FX sends have DUV sends
        // too, so one test of the type covers the two.
        const QList<int> expectedFx = sends(cChannel::FX_SEND) ? fx : QList<int>{};
        const QList<int> expectedMatrices = sends(cChannel::MATRIX) ? matrices : QList<int>{};
        EXPECT_EQ(MixIndexes(holder->lrSendList()), expectedLR);
        EXPECT_EQ(MixIndexes(holder->mixSendList()), expectedMixes);
        EXPECT_EQ(MixIndexes(holder->allFxSendsList()), expectedFx);
        EXPECT_EQ(MixIndexes(holder->matrixSendList()), expectedMatrices);
        EXPECT_EQ(MixIndexes(holder->allSendList()), expectedLR + expectedMixes + expectedFx + expectedMatrices);
        for (const cRoutingDriverPackage* package : *holder->allSendList()) {
            EXPECT_EQ(package->channel()->channelIndex(), c.source);
            const auto type = package->mix()->uiChannelType();
            // at() throws when the package leads to a type missing from the row, so an unexpected
            // kind of send fails the test instead of comparing with an empty string.
            EXPECT_EQ(Flags(package), c.row.at(type)) << package->mix()->channelIndex();
        }
    }
}

// What QML reads: `channel.sends.allSendList` and `matrix.sources.allSourceList` as models.
TEST_F(RoutingSendsTest, ChannelsPublishTheirHoldersAsProperties)
{
    cChannelManager& manager = Build();
    // Follows two properties by name. A misspelt or missing one yields an invalid QVariant and so
    // a null pointer, which the assertions report before the model is dereferenced.
    const auto model = [](QObject* object, const char* holder, const char* list) -> QAbstractItemModel* {
        auto* held = object->property(holder).value<QObject*>();
        return held ? held->property(list).value<QAbstractItemModel*>() : nullptr;
    };
    QAbstractItemModel* sends = model(manager.inputChannels()->at(0), "sends", "allSendList");
    ASSERT_NE(sends, nullptr);
    EXPECT_EQ(sends->rowCount(), Sends(0)->allSendList()->count());
    QAbstractItemModel* sources = model(manager.matrixChannels()->at(0), "sources", "allSourceList");
    ASSERT_NE(sources, nullptr);
    EXPECT_EQ(sources->rowCount(), Sources(0)->allSourceList()->count());
    EXPECT_EQ(manager.mixChannels()->at(0)->property("sends").value<QObject*>(), Sends(88));
}

TEST_F(RoutingSendsTest, PackagesAddressTheMixByItsNumber)
{
    Build();
    // The mix byte is the destination's desk channel minus 72, where the groups start: group 1 is
    // 72 - 72 = 0, aux 1 is 88 - 72 = 16, main LR is 104 - 72 = 32 and matrix 1 is 115 - 72 = 43.
    struct sCase {
        int source;
        int mix;
        UBYTE mixByte;
    };
    const sCase cases[] = {
        {2, 72, 0}, {2, 88, 16}, {2, 104, 32}, {2, 107, 35}, {2, 111, 39}, {72, 115, 43},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mix);
        const cRoutingDriverPackage* found = nullptr;
        for (const cRoutingDriverPackage* package : *Sends(c.source)->allSendList())
            if (package->mix()->channelIndex() == c.mix)
                found = package;
        ASSERT_NE(found, nullptr);
        // The casts give the differently typed drivers one element type for the initializer list.
        // All five are addressed even where the control is not offered: input 3 to group 1 has
        // only an assign flag, yet its level, pre and pan drivers carry channel 2 and mix 0.
        for (const cParamDriverBase* driver : {static_cast<const cParamDriverBase*>(found->levelCCDriver()),
                                               static_cast<const cParamDriverBase*>(found->levelDriver()),
                                               static_cast<const cParamDriverBase*>(found->assignDriver()),
                                               static_cast<const cParamDriverBase*>(found->preDriver()),
                                               static_cast<const cParamDriverBase*>(found->panDriver())}) {
            EXPECT_EQ(driver->GetChannel(), c.source);
            EXPECT_EQ(driver->GetMix(), c.mixByte);
        }
        EXPECT_EQ(found->assignDriver()->GetParam(), PARAM_MIXER_SEND_ASSIGN);
        EXPECT_EQ(found->levelDriver()->GetParam(), PARAM_MIXER_SEND_LEVEL);
        EXPECT_EQ(found->preDriver()->GetParam(), PARAM_MIXER_SEND_PRE);
        EXPECT_EQ(found->panDriver()->GetParam(), PARAM_MIXER_SEND_PAN);
    }

    // Switching input 3's send to aux 1 on leaves as a mixer message for that mix.
    cRoutingDriverPackage* toAux1 = Sends(2)->mixSendList()->at(0);
    ASSERT_EQ(toAux1->mix()->channelIndex(), 88);
    InformProbe probe(DEST_MIXER, PARAM_MIXER_SEND_ASSIGN, 2);
    // Writing the opposite of the current value makes it a change whatever the console started
    // with.
    const UWORD on = toAux1->assignDriver()->value() ? 0 : 1;
    toAux1->assignDriver()->setValue(on);
    mConsole->RunTicks();
    ASSERT_EQ(probe.Count(), 1);
    const cCMNetMessage sent = probe.Messages().front();
    // Bytes 3, 4 and 5 of the message are the source channel, the mix number and the new value.
    EXPECT_EQ(sent.At(3), 2);
    EXPECT_EQ(sent.At(4), 16);
    EXPECT_EQ(sent.At(5), on);
    EXPECT_EQ(mConsole->MirrorValue(DEST_MIXER, PARAM_MIXER_SEND_ASSIGN, 2, 16), on);
}

TEST_F(RoutingSendsTest, SameCountsRetargetInPlaceAndChangedCountsRebuild)
{
    cChannelManager& manager = Build();
    cRoutingChannelSendDriverHolder* holder = Sends(2);
    // In Fatal mode the tester aborts the run at the first model signal that does not fit the
    // rows. It stays attached through both configuration changes below.
    QAbstractItemModelTester allTester(holder->allSendList(), QAbstractItemModelTester::FailureReportingMode::Fatal);
    const auto before = Pointers(holder->allSendList());
    QSignalSpy mixRemoved(holder->mixSendList(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy allRemoved(holder->allSendList(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy assignReplaced(holder->mixSendList()->at(0), &cRoutingDriverPackage::assignDriverChanged);
    cParamDriver* assign = holder->mixSendList()->at(0)->assignDriver();

    // Matrix 2 goes stereo: the number of every kind of destination stays.
    Configure([](sNVConfig& config) { SetBit(config.mMixStereo, 44); });
    // Bit 44 is matrix 2's mix number, 116 - 72. Pending deletions are carried out before the
    // checks, so a package that was replaced would show as a null pointer in the comparison.
    DrainDeferredDeletes();
    EXPECT_EQ(mixRemoved.count(), 0);
    EXPECT_EQ(allRemoved.count(), 0);
    EXPECT_EQ(Pointers(holder->allSendList()), before);
    EXPECT_EQ(holder->mixSendList()->at(0)->assignDriver(), assign);
    EXPECT_EQ(assignReplaced.count(), 0);

    // Six auxes and two groups: the mix list and the list of all are rebuilt, the others keep theirs.
    const auto lr = Pointers(holder->lrSendList());
    const auto fx = Pointers(holder->allFxSendsList());
    // Held only as a QPointer: the object is expected to be deleted by the change, so it must not
    // be dereferenced afterwards.
    const QPointer<cRoutingDriverPackage> oldAux = holder->mixSendList()->at(0);
    Configure([](sNVConfig& config) {
        // Byte 5 is the number of auxes and byte 1 the number of groups, so the mix list shrinks
        // from 8 + 4 = 12 to 6 + 2 = 8 packages.
        config.mBytes[5] = 6;
        config.mBytes[1] = 2;
    });
    DrainDeferredDeletes();
    EXPECT_GE(mixRemoved.count(), 1);
    EXPECT_TRUE(oldAux.isNull()) << "a rebuilt package is released";
    EXPECT_EQ(MixIndexes(holder->mixSendList()),
              ChannelIndexes(manager.configuredAuxChannels()) + ChannelIndexes(manager.configuredGroupChannels()));
    EXPECT_EQ(holder->mixSendList()->count(), 8);
    EXPECT_EQ(Pointers(holder->lrSendList()), lr);
    EXPECT_EQ(Pointers(holder->allFxSendsList()), fx);
    // One main LR send, eight mix sends and the FX sends; an input adds no matrix sends. Row 0 is
    // main LR, so row 1 shares its package object with row 0 of the mix list.
    EXPECT_EQ(holder->allSendList()->count(), 1 + 8 + fx.size());
    EXPECT_EQ(holder->allSendList()->at(1), holder->mixSendList()->at(0));
}

TEST_F(RoutingSendsTest, SamePairDoesNothingAndNullIsIgnored)
{
    Build();
    cRoutingDriverPackage* package = Sends(2)->lrSendList()->at(0);
    QSignalSpy level(package, &cRoutingDriverPackage::hasLevelChanged);
    QSignalSpy channel(package, &cRoutingDriverPackage::channelChanged);
    QMutexLocker lock(&mSystem->DataLock());
    package->SetChannelAndMix(package->channel(), package->mix());
    package->SetChannelAndMix(nullptr, package->mix());
    Sends(2)->SetChannel(nullptr);
    EXPECT_EQ(level.count() + channel.count(), 0);
    EXPECT_EQ(package->channel()->channelIndex(), 2);
}

TEST_F(RoutingSendsTest, MatrixSourcesListMainLRThenAuxesThenGroupsAndKeepTheirObjects)
{
    cChannelManager& manager = Build();
    cMatrixSourceDriverHolder* sources = Sources(0);
    ASSERT_NE(sources, nullptr);
    // Here main LR, auxes and groups are the sources and the matrix is the one destination, the
    // reverse of the send lists, so the list is read by channel() and not by mix().
    const QList<int> expected = QList<int>{104} + ChannelIndexes(manager.configuredAuxChannels()) +
                                ChannelIndexes(manager.configuredGroupChannels());
    QList<int> listed;
    for (const cRoutingDriverPackage* package : *sources->allSourceList()) {
        listed.append(package->channel()->channelIndex());
        EXPECT_EQ(package->mix()->channelIndex(), 115);
        EXPECT_EQ(Flags(package), "LAP") << package->channel()->channelIndex();
    }
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(sources->allSourceList()->at(0), sources->matrixMainLR());
    EXPECT_EQ(sources->matrixMainLR()->levelDriver()->GetMix(), 43);

    const auto kept = Pointers(sources->matrixSourceList());
    // The source list leaves out main LR, so it holds 8 + 4 = 12 packages at this point. With four
    // auxes the list of all falls from 13 to 1 + 4 + 4 = 9, while these 12 packages stay as they
    // are.
    const int held = sources->matrixSourceList()->count();
    Configure([](sNVConfig& config) { config.mBytes[5] = 4; });
    EXPECT_EQ(sources->allSourceList()->count(),
              1 + manager.configuredAuxChannels()->count() + manager.configuredGroupChannels()->count());
    EXPECT_EQ(sources->matrixSourceList()->count(), held) << "the source list keeps its length";
    EXPECT_EQ(Pointers(sources->matrixSourceList()), kept);

    // Re-binding the same matrix only refills the list of all.
    QMutexLocker lock(&mSystem->DataLock());
    sources->SetChannel(static_cast<cAudioChannel*>(manager.matrixChannels()->at(0)));
    EXPECT_EQ(Pointers(sources->matrixSourceList()), kept);
    // Another channel type is no matrix to feed.
    sources->SetChannel(static_cast<cAudioChannel*>(manager.inputChannels()->at(0)));
    EXPECT_EQ(sources->matrixMainLR()->mix()->channelIndex(), 115);
}

// A configuration with more auxes and groups than the one at start-up: every source still gets a
// package, the existing ones stay in front in their order.
TEST_F(RoutingSendsTest, MoreSourcesThanAtStartUpAreAllListed)
{
    // The layout is made small before Build(), so the holders are created for two auxes and two
    // groups and have to grow afterwards.
    Configure([](sNVConfig& config) {
        config.mBytes[5] = 2;
        config.mBytes[1] = 2;
    });
    cChannelManager& manager = Build();
    cMatrixSourceDriverHolder* sources = Sources(1);
    ASSERT_EQ(sources->matrixSourceList()->count(), 4);
    const auto kept = Pointers(sources->matrixSourceList());

    Configure([](sNVConfig& config) {
        config.mBytes[5] = 8;
        config.mBytes[1] = 6;
    });
    ASSERT_EQ(manager.configuredAuxChannels()->count(), 8);
    ASSERT_EQ(manager.configuredGroupChannels()->count(), 6);
    QList<int> listed;
    for (const cRoutingDriverPackage* package : *sources->allSourceList()) {
        listed.append(package->channel()->channelIndex());
        EXPECT_EQ(package->mix()->channelIndex(), 116);
    }
    EXPECT_EQ(listed, QList<int>{104} + ChannelIndexes(manager.configuredAuxChannels()) +
                          ChannelIndexes(manager.configuredGroupChannels()));
    // The source list has no main LR entry, hence 8 + 6 = 14 and not 15.
    ASSERT_EQ(sources->matrixSourceList()->count(), 14);
    EXPECT_EQ(Pointers(sources->matrixSourceList()).mid(0, 4), kept);
}

} // namespace
