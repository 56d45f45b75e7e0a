// Insert holder: binds the editor and the in/out switch to the selected channel.
#include "InsertDriverHolder.h"

#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "CreateOrReassignDriver.h"
#include "DriverCleaner.h"
#include "InsertRecipient.h"

// Keeps one insert editor and one in/out switch driver, created on the first channel and moved to
// later ones by SetChannel. A null channel leaves both where they are.
cInsertDriverHolder::cInsertDriverHolder(cAudioChannel* Channel, cChannelManager* ChannelManager, QObject* Parent)
    : cDriverHolder(ChannelManager, Parent), mCleaner(new cDriverCleaner(this))
{
    SetChannel(Channel);
}

cInsertDriverHolder::~cInsertDriverHolder()
{
    // Both are informed and ticked on the system-call thread.
    LockSystemData();
    mCleaner->CleanProperties();
    // The editor is a child of this holder, but it is deleted by hand so that it goes while the
    // lock is held, not later in the QObject destructor.
    delete mInsertDriver;
    mInsertDriver = nullptr;
    UnlockSystemData();
}

void cInsertDriverHolder::SetChannel(cAudioChannel* Channel)
{
    if (!Channel)
        return;
    const UBYTE channel = UBYTE(Channel->channelIndex());
    if (mInsertDriver)
        mInsertDriver->Reassign(channel, false);
    else
        mInsertDriver = new cQtInsertDriver(ChannelManager(), channel, this);
    if (CreateOrReassignDriver(mCleaner, &mInsertInDriver, PARAM_INSERT_IN, DEST_INSERT, channel, 0, channel, true,
                               false, CMNET_OBJ_SCAN_ON_REQUEST))
        emit insertInDriverChanged();
}

#include "moc_InsertDriverHolder.cpp"
