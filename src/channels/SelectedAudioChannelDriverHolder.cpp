// Selected-channel holder: the binding order of the block holders and their release under the lock.
#include "SelectedAudioChannelDriverHolder.h"

#include "AMMSideChainDriverHolder.h"
#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "CompRecipient.h"
#include "DriverCleaner.h"
#include "EQBandTables.h"
#include "GEQDriverHolder.h"
#include "HPFDriverHolder.h"
#include "PEQDriverHolder.h"
#include "SCDriverHolder.h"

cSelectedAudioChannelDriverHolder::cSelectedAudioChannelDriverHolder(cAudioChannel* Channel,
                                                                     cChannelManager* ChannelManager, QObject* Parent)
    : cDriverHolder(ChannelManager, Parent), mCleaner(new cDriverCleaner(this))
{
    SetChannel(Channel);
}

cSelectedAudioChannelDriverHolder::~cSelectedAudioChannelDriverHolder()
{
    // The block holders' drivers are ticked and informed on the system-call thread.
    LockSystemData();
    mCleaner->CleanProperties();
    UnlockSystemData();
}

template <class T, class Make>
void cSelectedAudioChannelDriverHolder::BindBlock(T*& member, void (cSelectedAudioChannelDriverHolder::*notify)(),
                                                  cAudioChannel* channel, Make make)
{
    if (member) {
        member->SetChannel(channel);
        return;
    }
    member = make();
    mCleaner->AddProperty(&member);
    emit(this->*notify)();
}

void cSelectedAudioChannelDriverHolder::SetChannel(cAudioChannel* Channel)
{
    if (!Channel || !Channel->isAudioChannel())
        return;
    mChannel = Channel;
    // Blocks bind in this order, each through BindBlock with (Channel, ChannelManager(), this): preamp,
    // compressor, gate, GEQ, PEQ, HPF, gate side-chain filter, compressor side-chain filter, insert, FX,
    // preamp model, AMM side chain, routing settings. A block whose holder class is not part of the
    // build keeps its member null.
    cChannelManager* manager = ChannelManager();
    BindBlock(mGeqDriverHolder, &cSelectedAudioChannelDriverHolder::geqDriverHolderChanged, Channel,
              [&] { return new cGEQDriverHolder(Channel, manager, this); });
    BindBlock(mPeqDriverHolder, &cSelectedAudioChannelDriverHolder::peqDriverHolderChanged, Channel,
              [&] { return new cPEQDriverHolder(Channel, manager, this); });
    BindBlock(mHpfDriverHolder, &cSelectedAudioChannelDriverHolder::hpfDriverHolderChanged, Channel,
              [&] { return new cHPFDriverHolder(Channel, manager, this); });
    BindBlock(mScGateDriverHolder, &cSelectedAudioChannelDriverHolder::scGateDriverHolderChanged, Channel, [&] {
        return new cSCGateDriverHolder(EQBand::kGateSCFreq, EQBand::kGateSCType, EQBand::kGateSCIn, DEST_GATE, Channel,
                                       manager, this);
    });
    BindBlock(mScCompDriverHolder, &cSelectedAudioChannelDriverHolder::scCompDriverHolderChanged, Channel, [&] {
        return new cSCCompDriverHolder(PARAM_COMP_SC_FILTER_FREQ, PARAM_COMP_SC_FILTER_TYPE, PARAM_COMP_SC_FILTER_IN,
                                       DEST_COMP, Channel, manager, this);
    });
    BindBlock(mAmmSideChainDriverHolder, &cSelectedAudioChannelDriverHolder::ammSideChainDriverHolderChanged, Channel,
              [&] { return new cAMMSideChainDriverHolder(Channel, manager, this); });
}
