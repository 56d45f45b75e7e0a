// The sends that feed one matrix (main LR, the configured auxes and groups), as packages whose mix is
// the matrix; the fixed form stays with the matrix it was built for.
#pragma once

#include "DriverHolder.h"

class cChannel;
class cMatrixChannel;
class cRoutingDriverPackage;
template <class T> class QQmlObjectListModel;

Q_MOC_INCLUDE("QQmlObjectListModel.h")
Q_MOC_INCLUDE("RoutingDriverPackage.h")

class cMatrixSourceDriverHolder : public cDriverHolder
{
    Q_OBJECT
    using tPackages = QQmlObjectListModel<cRoutingDriverPackage>;
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* matrixSourceList READ matrixSourceList NOTIFY
                   matrixSourceListChanged)
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* allSourceList READ allSourceList NOTIFY allSourceListChanged)
    Q_PROPERTY(cRoutingDriverPackage* matrixMainLR READ matrixMainLR NOTIFY matrixMainLRChanged)

public:
    // The caller holds the data lock.
    cMatrixSourceDriverHolder(cMatrixChannel* matrix, cChannelManager* manager, QObject* parent);
    // Takes the data lock while the lists and the main LR package go.
    ~cMatrixSourceDriverHolder() override;

    // The caller holds the data lock. Re-targets every package to the matrix (any other channel type is
    // ignored); packages are only added, never replaced.
    void SetChannel(cAudioChannel* matrix) override;

    tPackages* matrixSourceList() const { return mMatrixSourceList; }
    tPackages* allSourceList() const { return mAllSourceList; }
    cRoutingDriverPackage* matrixMainLR() const { return mMatrixMainLR; }

public slots:
    // Re-binds to the selected channel.
    virtual void MixerConfigChangedSlot();

signals:
    void matrixSourceListChanged();
    void allSourceListChanged();
    void matrixMainLRChanged();

private:
    void BuildSourceLists(cMatrixChannel* matrix);

    tPackages* mAllSourceList;
    tPackages* mMatrixSourceList;
    cRoutingDriverPackage* mMatrixMainLR = nullptr;
};

class cFixedChannelMatrixSourceDriverHolder : public cMatrixSourceDriverHolder
{
    Q_OBJECT

public:
    cFixedChannelMatrixSourceDriverHolder(cMatrixChannel* matrix, cChannelManager* manager, QObject* parent);

    cMatrixChannel* Matrix() const { return mMatrix; }

public slots:
    // Re-binds to its own matrix.
    void MixerConfigChangedSlot() override;

private:
    cMatrixChannel* mMatrix;
};
