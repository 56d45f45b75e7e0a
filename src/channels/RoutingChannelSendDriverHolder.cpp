// Channel sends: building the five lists, and re-targeting or rebuilding them on a configuration change.
#include "RoutingChannelSendDriverHolder.h"

#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "ChannelConfigTable.h"
#include "ChannelManager.h"
#include "MixChannel.h"
#include "QQmlObjectListModel.h"
#include "RoutingDriverPackage.h"

namespace {
// The first console channel of each destination family: its kind stands for the family.
constexpr int kMainLR = 104;
constexpr int kFirstGroup = 72;
constexpr int kFirstAux = 88;
constexpr int kFirstFxSend = 107;
constexpr int kFirstDuvSend = 111;
constexpr int kFirstMatrix = 115;
} // namespace

// A null channel leaves all five lists empty; a later SetChannel then finds the counts off and
// builds what its channel needs. The lists are made once here and keep their addresses, which the
// CONSTANT properties rely on.
cRoutingChannelSendDriverHolder::cRoutingChannelSendDriverHolder(cAudioChannel* channel, cChannelManager* manager,
                                                                 QObject* parent)
    : cDriverHolder(manager, parent), mLrSendList(new tPackages(this)), mMixSendList(new tPackages(this)),
      mMatrixSendList(new tPackages(this)), mAllSendList(new tPackages(this)), mAllFxSendsList(new tPackages(this))
{
    BuildSendLists(channel);
    connect(manager, &cChannelManager::mixerConfigChanged, this,
            &cRoutingChannelSendDriverHolder::MixerConfigChangedSlot);
}

cRoutingChannelSendDriverHolder::~cRoutingChannelSendDriverHolder()
{
    // The package destructors that run below take this lock themselves, so it has to let the same
    // thread lock it again.
    LockSystemData();
    for (tPackages* list : {mLrSendList, mMixSendList, mMatrixSendList, mAllSendList, mAllFxSendsList})
        list->clear();
    // The cleared packages wait for deferred deletion; with their lists gone they go now.
    for (tPackages* list : {mLrSendList, mMixSendList, mMatrixSendList, mAllSendList, mAllFxSendsList})
        delete list;
    UnlockSystemData();
}

// The assign bit alone decides whether a send exists: flags 0x6 contain 0x2 and pass, flags 0xC do
// not. mKind must already belong to the current channel.
bool cRoutingChannelSendDriverHolder::SendsTo(int mixIndex) const
{
    return (SendKindFlags(mKind, ChannelKind(unsigned(mixIndex))) & cRoutingDriverPackage::kAssignBit) != 0;
}

// Returns how many packages it added, not the size of out, so callers can gather auxes and groups
// in one list and still count them apart.
int cRoutingChannelSendDriverHolder::CreateSendPackages(const tChannels* channels, QList<cRoutingDriverPackage*>& out,
                                                        tPackages* parent)
{
    int created = 0;
    for (cChannel* mix : *channels) {
        if (!mix || !SendsTo(mix->channelIndex()))
            continue;
        // The parent is the model of that family, so deleting the model deletes its packages;
        // mAllSendList merely shows the same objects.
        out.append(new cRoutingDriverPackage(mChannel, mix, parent));
        ++created;
    }
    return created;
}

// Walks the destinations with the same filter as CreateSendPackages, so the n-th match lands on
// the n-th package. The result is the position after the last match: with six auxes from 0 it is
// 6, and the groups go on from there.
int cRoutingChannelSendDriverHolder::RetargetSendPackages(const tChannels* channels, tPackages* model, int start)
{
    int position = start;
    for (cChannel* mix : *channels) {
        if (!mix || !SendsTo(mix->channelIndex()))
            continue;
        if (cRoutingDriverPackage* package = model->at(position))
            package->SetChannelAndMix(mChannel, mix);
        ++position;
    }
    return position;
}

// The answer for one channel stands for the whole family, so the result is either the full channel
// count or 0.
int cRoutingChannelSendDriverHolder::ExpectedCount(int mixIndex, const tChannels* channels) const
{
    return SendsTo(mixIndex) ? channels->count() : 0;
}

void cRoutingChannelSendDriverHolder::BuildSendLists(cAudioChannel* channel)
{
    // The kind has to be set before the first SendsTo, which reads it.
    mChannel = channel;
    mKind = channel ? ChannelKind(unsigned(channel->channelIndex())) : 0;
    if (!channel)
        return;
    cChannelManager* manager = ChannelManager();
    QList<cRoutingDriverPackage*> lr;
    if (SendsTo(kMainLR))
        lr.append(new cRoutingDriverPackage(channel, manager->mainLRChannel(), mLrSendList));
    QList<cRoutingDriverPackage*> mixes;
    mAuxCount = CreateSendPackages(manager->configuredAuxChannels(), mixes, mMixSendList);
    mGroupCount = CreateSendPackages(manager->configuredGroupChannels(), mixes, mMixSendList);
    QList<cRoutingDriverPackage*> fx;
    CreateSendPackages(manager->fxSends(), fx, mAllFxSendsList);
    CreateSendPackages(manager->duvSends(), fx, mAllFxSendsList);
    QList<cRoutingDriverPackage*> matrices;
    CreateSendPackages(manager->matrixChannels(), matrices, mMatrixSendList);

    mLrSendList->append(lr);
    mMixSendList->append(mixes);
    mAllFxSendsList->append(fx);
    mMatrixSendList->append(matrices);
    // The same packages appear here a second time, in the order main LR, auxes, groups, FX, DUV,
    // matrices; RefillAll has to keep that order.
    mAllSendList->append(lr + mixes + fx + matrices);
}

void cRoutingChannelSendDriverHolder::RebuildLR(bool wanted)
{
    // The combined list goes first because it shows the packages the next line removes. Leaving it
    // empty also makes SetChannel call RefillAll at its end.
    mAllSendList->clear();
    mLrSendList->clear();
    if (wanted)
        mLrSendList->append(new cRoutingDriverPackage(mChannel, ChannelManager()->mainLRChannel(), mLrSendList));
}

void cRoutingChannelSendDriverHolder::RebuildMixes()
{
    mAllSendList->clear();
    mMixSendList->clear();
    QList<cRoutingDriverPackage*> mixes;
    mAuxCount = CreateSendPackages(ChannelManager()->configuredAuxChannels(), mixes, mMixSendList);
    mGroupCount = CreateSendPackages(ChannelManager()->configuredGroupChannels(), mixes, mMixSendList);
    mMixSendList->append(mixes);
}

void cRoutingChannelSendDriverHolder::RebuildFx()
{
    mAllSendList->clear();
    mAllFxSendsList->clear();
    QList<cRoutingDriverPackage*> fx;
    CreateSendPackages(ChannelManager()->fxSends(), fx, mAllFxSendsList);
    CreateSendPackages(ChannelManager()->duvSends(), fx, mAllFxSendsList);
    mAllFxSendsList->append(fx);
}

void cRoutingChannelSendDriverHolder::RebuildMatrices()
{
    mAllSendList->clear();
    mMatrixSendList->clear();
    QList<cRoutingDriverPackage*> matrices;
    CreateSendPackages(ChannelManager()->matrixChannels(), matrices, mMatrixSendList);
    mMatrixSendList->append(matrices);
}

void cRoutingChannelSendDriverHolder::RefillAll()
{
    mAllSendList->append(mLrSendList->items() + mMixSendList->items() + mAllFxSendsList->items() +
                         mMatrixSendList->items());
}

// Each family is re-aimed or rebuilt on its own. Packages re-aimed in place are also the ones in
// mAllSendList, so that list needs refilling only after a rebuild.
void cRoutingChannelSendDriverHolder::SetChannel(cAudioChannel* channel)
{
    if (!channel)
        return;
    mChannel = channel;
    mKind = ChannelKind(unsigned(channel->channelIndex()));
    cChannelManager* manager = ChannelManager();

    const bool lr = SendsTo(kMainLR);
    if ((lr ? 1 : 0) != mLrSendList->count())
        RebuildLR(lr);
    else if (lr)
        mLrSendList->at(0)->SetChannelAndMix(channel, manager->mainLRChannel());

    const int mixes = ExpectedCount(kFirstGroup, manager->configuredGroupChannels()) +
                      ExpectedCount(kFirstAux, manager->configuredAuxChannels());
    // The sum decides, not the split: four auxes and two groups turning into two and four still
    // make six, so the packages stay and the groups now start at position 2.
    if (mixes == mAuxCount + mGroupCount) {
        const int auxEnd = RetargetSendPackages(manager->configuredAuxChannels(), mMixSendList, 0);
        RetargetSendPackages(manager->configuredGroupChannels(), mMixSendList, auxEnd);
    } else {
        RebuildMixes();
    }

    const int fx = ExpectedCount(kFirstFxSend, manager->fxSends()) + ExpectedCount(kFirstDuvSend, manager->duvSends());
    if (fx == mAllFxSendsList->count()) {
        const int fxEnd = RetargetSendPackages(manager->fxSends(), mAllFxSendsList, 0);
        RetargetSendPackages(manager->duvSends(), mAllFxSendsList, fxEnd);
    } else {
        RebuildFx();
    }

    // Wanted with an equal count re-aims, and wanted with another count rebuilds. Unwanted with
    // packages left also rebuilds, which empties the list because CreateSendPackages filters the
    // matrices out.
    const bool matrices = SendsTo(kFirstMatrix);
    if (matrices && manager->matrixChannels()->count() == mMatrixSendList->count())
        RetargetSendPackages(manager->matrixChannels(), mMatrixSendList, 0);
    else if (matrices || !mMatrixSendList->isEmpty())
        RebuildMatrices();

    if (mAllSendList->isEmpty())
        RefillAll();
}

void cRoutingChannelSendDriverHolder::MixerConfigChangedSlot()
{
    LockSystemData();
    // Binding the same channel again reads its kind and the destination counts afresh; without a
    // channel SetChannel returns at once.
    SetChannel(mChannel);
    UnlockSystemData();
}

#include "moc_RoutingChannelSendDriverHolder.cpp"
