// Matrix sources: one package per aux and group source, re-targeted to the matrix on every binding.
#include "MatrixSourceDriverHolder.h"

#include "CMNet2SystemBase.h"
#include "ChannelManager.h"
#include "MixChannel.h"
#include "QQmlObjectListModel.h"
#include "RoutingDriverPackage.h"
#include "SelectionManager.h"

// Keeps one routing package per source that can feed a matrix and points them at a matrix when the
// channel or the mixer configuration changes. Construction builds a package for main LR and one
// for each configured aux and group. The same packages appear in two lists: the full list starts
// with main LR, the matrix source list leaves it out. SetChannel matches packages to sources by
// row, auxes before groups, so that order must be the same in both places. The configuration slots
// take the data lock themselves before calling SetChannel, which expects it to be held.
cMatrixSourceDriverHolder::cMatrixSourceDriverHolder(cMatrixChannel* matrix, cChannelManager* manager, QObject* parent)
    : cDriverHolder(manager, parent), mAllSourceList(new tPackages()), mMatrixSourceList(new tPackages(this))
{
    BuildSourceLists(matrix);
    connect(manager, &cChannelManager::mixerConfigChanged, this, &cMatrixSourceDriverHolder::MixerConfigChangedSlot);
}

cMatrixSourceDriverHolder::~cMatrixSourceDriverHolder()
{
    LockSystemData();
    // Both lists let go of the packages before any is deleted, since the full list also holds the
    // main LR package.
    mMatrixSourceList->clear();
    mAllSourceList->clear();
    emit allSourceListChanged();
    // The member is nulled and announced before the delete, so a reader reacting to the signal
    // gets null, not a dangling pointer.
    tPackages* sources = mMatrixSourceList;
    mMatrixSourceList = nullptr;
    emit matrixSourceListChanged();
    delete sources;
    cRoutingDriverPackage* mainLR = mMatrixMainLR;
    mMatrixMainLR = nullptr;
    emit matrixMainLRChanged();
    delete mainLR;
    UnlockSystemData();
    // Created without a parent, so it has to be deleted by hand.
    delete mAllSourceList;
}

void cMatrixSourceDriverHolder::BuildSourceLists(cMatrixChannel* matrix)
{
    cChannelManager* manager = ChannelManager();
    mMatrixMainLR = new cRoutingDriverPackage(manager->mainLRChannel(), matrix, this);
    mAllSourceList->append(mMatrixMainLR);
    QList<cRoutingDriverPackage*> sources;
    for (const QQmlObjectListModel<cChannel>* list :
         {manager->configuredAuxChannels(), manager->configuredGroupChannels()})
        for (cChannel* source : *list)
            sources.append(new cRoutingDriverPackage(source, matrix, this));
    // Both lists receive the same pointers; main LR is already at row 0 of the full list.
    mMatrixSourceList->append(sources);
    mAllSourceList->append(sources);
    emit matrixMainLRChanged();
    emit matrixSourceListChanged();
    emit allSourceListChanged();
}

void cMatrixSourceDriverHolder::SetChannel(cAudioChannel* matrix)
{
    // Also catches the null that the configuration slot's cast yields when the selection is not an
    // audio channel.
    if (!matrix || matrix->uiChannelType() != cChannel::MATRIX)
        return;
    cChannelManager* manager = ChannelManager();
    mAllSourceList->clear();
    mMatrixMainLR->SetChannelAndMix(manager->mainLRChannel(), matrix);
    QList<cRoutingDriverPackage*> bound{mMatrixMainLR};
    QList<cRoutingDriverPackage*> added;
    int position = 0;
    for (const QQmlObjectListModel<cChannel>* list :
         {manager->configuredAuxChannels(), manager->configuredGroupChannels()})
        for (cChannel* source : *list) {
            // Suppose 8 packages exist. With 10 sources, rows 8 and 9 give null and two packages
            // are made; with 6, the last two packages stay in this list but are left out of the
            // full one.
            cRoutingDriverPackage* package = mMatrixSourceList->at(position++);
            if (package) {
                package->SetChannelAndMix(source, matrix);
            } else {
                // A configuration with more sources than any before: each gets a package of its own.
                package = new cRoutingDriverPackage(source, matrix, this);
                added.append(package);
            }
            bound.append(package);
        }
    // Added in the order the sources were walked, so each row still matches its source's position
    // at the next binding.
    mMatrixSourceList->append(added);
    mAllSourceList->append(bound);
}

void cMatrixSourceDriverHolder::MixerConfigChangedSlot()
{
    cSelectionManager* selection = ChannelManager()->selected();
    if (!selection)
        return;
    LockSystemData();
    SetChannel(qobject_cast<cAudioChannel*>(selection->channel()));
    UnlockSystemData();
}

// The base constructor uses the parameter, not mMatrix, which is set only after it returns. The
// base's connection reaches the override below, so none is made here.
cFixedChannelMatrixSourceDriverHolder::cFixedChannelMatrixSourceDriverHolder(cMatrixChannel* matrix,
                                                                             cChannelManager* manager, QObject* parent)
    : cMatrixSourceDriverHolder(matrix, manager, parent), mMatrix(matrix)
{
}

void cFixedChannelMatrixSourceDriverHolder::MixerConfigChangedSlot()
{
    LockSystemData();
    SetChannel(mMatrix);
    UnlockSystemData();
}

#include "moc_MatrixSourceDriverHolder.cpp"
