// Driver message queue: pushes under the mutex, sends after swapping the list out.
#include "DriverMessageQueue.h"

#include "CMNet2SystemBase.h"

#include <QMutexLocker>

#include <utility>

// Passes messages from pushing threads to whichever thread calls SendAll. Both Push forms append
// under the mutex; SendAll swaps the list into a local one and sends from there, so a push never
// waits for a send. Without a system the taken messages are dropped.
void cDriverMessageQueue::Push(const UBYTE* data, ULONG length, UBYTE type, cCMNetObject* sender)
{
    QMutexLocker lock(&mMutex);
    mEntries.emplace_back(data, static_cast<uint32_t>(length), type, sender);
}

void cDriverMessageQueue::Push(const cCMNetMessage& message, cCMNetObject* sender)
{
    QMutexLocker lock(&mMutex);
    mEntries.emplace_back(message, sender);
}

void cDriverMessageQueue::SendAll()
{
    std::vector<sEntry> taken;
    {
        QMutexLocker lock(&mMutex);
        if (mEntries.empty())
            return;
        taken.swap(mEntries);
        // The swap leaves an empty list without storage; reserving the old capacity spares later
        // pushes from reallocating.
        mEntries.reserve(taken.capacity());
    }
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system)
        return;
    for (sEntry& entry : taken)
        system->SendLocalMessage(entry.mMessage, entry.mSender);
}
