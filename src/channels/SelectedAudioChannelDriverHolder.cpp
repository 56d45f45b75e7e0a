// Selected-channel holder: the binding order of the block holders and their release under the lock.
#include "SelectedAudioChannelDriverHolder.h"

#include "AMMSideChainDriverHolder.h"
#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "CompDriverHolder.h"
#include "CompRecipient.h"
#include "DriverCleaner.h"
#include "FXDriverHolder.h"
#include "GEQDriverHolder.h"
#include "GateDriverHolder.h"
#include "GateRecipient.h"
#include "HPFDriverHolder.h"
#include "InsertDriverHolder.h"
#include "PEQDriverHolder.h"
#include "PreampDriverHolder.h"
#include "PreampModelDriverHolder.h"
#include "SCDriverHolder.h"
#include "RoutingSettingsDriverHolder.h"

// Keeps one holder per processing block and moves them together from channel to channel.
// SetChannel sends the blocks through BindBlock, which creates a holder the first time and
// afterwards calls that holder's own SetChannel, so pointers already given to QML stay valid. Each
// new holder is registered with mCleaner by the address of its member, and the destructor has the
// cleaner release them under the system data lock.
cSelectedAudioChannelDriverHolder::cSelectedAudioChannelDriverHolder(cAudioChannel* Channel,
                                                                     cChannelManager* ChannelManager, QObject* Parent)
    : cDriverHolder(ChannelManager, Parent), mCleaner(new cDriverCleaner(this))
{
    // Needs mCleaner to exist already, because BindBlock registers each new holder with it.
    SetChannel(Channel);
}

cSelectedAudioChannelDriverHolder::~cSelectedAudioChannelDriverHolder()
{
    // The block holders' drivers are ticked and informed on the system-call thread.
    LockSystemData();
    // The cleaner works on addresses of this object's members, so it has to run in the
    // destructor's body while they still exist. Left to ~QObject, the holders parented to this
    // object would go only after the members, and without the lock.
    mCleaner->CleanProperties();
    UnlockSystemData();
}

template <class T, class Make>
void cSelectedAudioChannelDriverHolder::BindBlock(T*& member, void (cSelectedAudioChannelDriverHolder::*notify)(),
                                                  cAudioChannel* channel, Make make)
{
    // No signal on this path: the pointer QML holds is unchanged, and only the channel behind it
    // moves.
    if (member) {
        member->SetChannel(channel);
        return;
    }
    // Stored before the signal, so a handler that calls the getter finds the new holder.
    member = make();
    mCleaner->AddProperty(&member);
    emit(this->*notify)();
}

void cSelectedAudioChannelDriverHolder::SetChannel(cAudioChannel* Channel)
{
    // A refused channel leaves the blocks and mChannel untouched, so BoundChannel still returns
    // the last audio channel.
    if (!Channel || !Channel->isAudioChannel())
        return;
    mChannel = Channel;
    // Blocks bind in this order, each through BindBlock with (Channel, ChannelManager(), this): preamp,
    // compressor, gate, GEQ, PEQ, HPF, gate side-chain filter, compressor side-chain filter, insert, FX,
    // preamp model, AMM side chain, routing settings. A block whose holder class is not part of the
    // build keeps its member null.
    BindBlock(mPreampDriverHolder, &cSelectedAudioChannelDriverHolder::preampDriverHolderChanged, Channel,
              [&] { return new cPreampDriverHolder(Channel, ChannelManager(), this); });
    // The lambda is called inside BindBlock or not at all, so capturing Channel by reference
    // cannot outlive this call.
    BindBlock(mCompDriverHolder, &cSelectedAudioChannelDriverHolder::compDriverHolderChanged, Channel,
              [&] { return new cCompDriverHolder(Channel, ChannelManager(), this); });
    BindBlock(mGateDriverHolder, &cSelectedAudioChannelDriverHolder::gateDriverHolderChanged, Channel,
              [&] { return new cGateDriverHolder(Channel, ChannelManager(), this); });
    BindBlock(mGeqDriverHolder, &cSelectedAudioChannelDriverHolder::geqDriverHolderChanged, Channel,
              [&] { return new cGEQDriverHolder(Channel, ChannelManager(), this); });
    BindBlock(mPeqDriverHolder, &cSelectedAudioChannelDriverHolder::peqDriverHolderChanged, Channel,
              [&] { return new cPEQDriverHolder(Channel, ChannelManager(), this); });
    BindBlock(mHpfDriverHolder, &cSelectedAudioChannelDriverHolder::hpfDriverHolderChanged, Channel,
              [&] { return new cHPFDriverHolder(Channel, ChannelManager(), this); });
    BindBlock(mScGateDriverHolder, &cSelectedAudioChannelDriverHolder::scGateDriverHolderChanged, Channel, [&] {
        // The order is frequency, type, in. All three are UBYTE parameters, so swapped ids would
        // still compile.
        return new cSCGateDriverHolder(PARAM_GATE_SC_FILTER_FREQ, PARAM_GATE_SC_FILTER_TYPE, PARAM_GATE_SC_FILTER_IN,
                                       DEST_GATE, Channel, ChannelManager(), this);
    });
    BindBlock(mScCompDriverHolder, &cSelectedAudioChannelDriverHolder::scCompDriverHolderChanged, Channel, [&] {
        // The member has the base type cSCDriverHolder*, to which the new subclass pointer
        // converts when BindBlock assigns it.
        return new cSCCompDriverHolder(PARAM_COMP_SC_FILTER_FREQ, PARAM_COMP_SC_FILTER_TYPE, PARAM_COMP_SC_FILTER_IN,
                                       DEST_COMP, Channel, ChannelManager(), this);
    });
    BindBlock(mInsertDriverHolder, &cSelectedAudioChannelDriverHolder::insertDriverHolderChanged, Channel,
              [&] { return new cInsertDriverHolder(Channel, ChannelManager(), this); });
    BindBlock(mFxDriverHolder, &cSelectedAudioChannelDriverHolder::fxDriverHolderChanged, Channel,
              [&] { return new cFXDriverHolder(Channel, ChannelManager(), this); });
    BindBlock(mPreampModelDriverHolder, &cSelectedAudioChannelDriverHolder::preampModelDriverHolderChanged, Channel,
              [&] { return new cPreampModelDriverHolder(Channel, ChannelManager(), this); });
    BindBlock(mAmmSideChainDriverHolder, &cSelectedAudioChannelDriverHolder::ammSideChainDriverHolderChanged, Channel,
              [&] { return new cAMMSideChainDriverHolder(Channel, ChannelManager(), this); });
    // With this block there are 13: the first audio channel creates 13 holders and emits 13
    // signals, while the next one makes 13 SetChannel calls and emits none from here.
    BindBlock(mRoutingSettingsDriverHolder, &cSelectedAudioChannelDriverHolder::routingSettingsDriverHolderChanged,
              Channel, [&] { return new cRoutingSettingsDriverHolder(Channel, ChannelManager(), this); });
}

#include "moc_SelectedAudioChannelDriverHolder.cpp"
