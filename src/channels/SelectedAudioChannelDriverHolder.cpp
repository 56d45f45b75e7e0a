// Selected-channel holder: the binding order of the block holders and their release under the lock.
#include "SelectedAudioChannelDriverHolder.h"

#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "DriverCleaner.h"
#include "InsertDriverHolder.h"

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
    BindBlock(mInsertDriverHolder, &cSelectedAudioChannelDriverHolder::insertDriverHolderChanged, Channel,
              [&] { return new cInsertDriverHolder(Channel, ChannelManager(), this); });
}
