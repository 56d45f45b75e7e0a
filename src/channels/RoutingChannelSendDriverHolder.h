// Every send of one source channel, sorted as the routing screens list them: to main LR, to the auxes
// and groups, to the matrices, to the FX and DUV sends, and all of them together.
#pragma once

#include "DriverHolder.h"

#include <QList>

class cChannel;
class cRoutingDriverPackage;
template <class T> class QQmlObjectListModel;

Q_MOC_INCLUDE("QQmlObjectListModel.h")
Q_MOC_INCLUDE("RoutingDriverPackage.h")

class cRoutingChannelSendDriverHolder : public cDriverHolder
{
    Q_OBJECT
    using tPackages = QQmlObjectListModel<cRoutingDriverPackage>;
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* lrSendList READ lrSendList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* mixSendList READ mixSendList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* matrixSendList READ matrixSendList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* allSendList READ allSendList CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cRoutingDriverPackage>* allFxSendsList READ allFxSendsList CONSTANT)

public:
    // The caller holds the data lock.
    cRoutingChannelSendDriverHolder(cAudioChannel* channel, cChannelManager* manager, QObject* parent);
    // Takes the data lock while the packages go.
    ~cRoutingChannelSendDriverHolder() override;

    // The caller holds the data lock. Re-targets the packages in place while the number of
    // destinations of each list stays; a list whose count changed is rebuilt.
    void SetChannel(cAudioChannel* channel) override;

    tPackages* lrSendList() const { return mLrSendList; }
    tPackages* mixSendList() const { return mMixSendList; }
    tPackages* matrixSendList() const { return mMatrixSendList; }
    tPackages* allSendList() const { return mAllSendList; }
    tPackages* allFxSendsList() const { return mAllFxSendsList; }

public slots:
    void MixerConfigChangedSlot();

private:
    using tChannels = QQmlObjectListModel<cChannel>;

    void BuildSendLists(cAudioChannel* channel);
    // Whether the bound channel sends to the kind of console channel mixIndex.
    bool SendsTo(int mixIndex) const;
    int CreateSendPackages(const tChannels* channels, QList<cRoutingDriverPackage*>& out, tPackages* parent);
    int RetargetSendPackages(const tChannels* channels, tPackages* model, int start);
    int ExpectedCount(int mixIndex, const tChannels* channels) const;
    void RebuildMixes();
    void RebuildFx();
    void RebuildMatrices();
    void RebuildLR(bool wanted);
    void RefillAll();

    cAudioChannel* mChannel = nullptr;
    unsigned mKind = 0;
    int mAuxCount = 0;
    int mGroupCount = 0;
    tPackages* mLrSendList;
    tPackages* mMixSendList;
    tPackages* mMatrixSendList;
    tPackages* mAllSendList;
    tPackages* mAllFxSendsList;
};
