// The outgoing queue of drivers that send whole messages: filled from any thread, emptied on the tick.
#pragma once

#include "CMNetMessage.h"
#include "KXTypes.h"

#include <QMutex>

#include <vector>

class cCMNetObject;

class cDriverMessageQueue
{
public:
    cDriverMessageQueue() = default;
    // Messages still queued are dropped unsent.
    ~cDriverMessageQueue() = default;
    cDriverMessageQueue(const cDriverMessageQueue&) = delete;
    cDriverMessageQueue& operator=(const cDriverMessageQueue&) = delete;

    // The sender may be null (then the message counts as coming from the console side).
    void Push(const UBYTE* data, ULONG length, UBYTE type, cCMNetObject* sender);
    void Push(const cCMNetMessage& message, cCMNetObject* sender);
    // Sends everything queued, in order, outside the queue's mutex: a push made meanwhile waits for
    // the next call.
    void SendAll();

private:
    struct sEntry {
        sEntry(const UBYTE* data, uint32_t length, UBYTE type, cCMNetObject* sender)
            : mMessage(data, length, type), mSender(sender)
        {
        }
        sEntry(const cCMNetMessage& message, cCMNetObject* sender) : mMessage(message), mSender(sender) {}

        cCMNetMessage mMessage;
        cCMNetObject* mSender;
    };

    QMutex mMutex;
    std::vector<sEntry> mEntries;
};
