// Transmit queue of a connection.
#include "ConnectionBaseQt.h"

#include "ConsoleLog.h"

#include <QMutexLocker>

// Joins Send to Transmit by a queued connection, which carries the work from the caller's thread
// to the thread this object lives in. QueueFrame emits Send only for the first frame in an empty
// queue, so Transmit must keep calling TakeQueuedFrame until it returns false; frames left behind
// would wait, and later ones would raise no new signal.
cConnectionBaseQt::cConnectionBaseQt(QObject* parent) : QObject(parent)
{
    connect(this, &cConnectionBaseQt::Send, this, &cConnectionBaseQt::Transmit, Qt::QueuedConnection);
}

cConnectionBaseQt::~cConnectionBaseQt()
{
    QMutexLocker lock(&mTransmitMutex);
    mTransmitQueue.clear();
}

void cConnectionBaseQt::QueueMessage(const cCMNetMessage& message)
{
    QueueFrame(EncodeMessage(message));
}

void cConnectionBaseQt::QueueRawMessage(const UBYTE* buffer, int count)
{
    if (!buffer || count < 1) {
        LOG_ERROR("%s Nothing to send Count:%d", "QueueRawMessage", count);
        return;
    }
    QueueFrame(EncodeRawMessage(buffer, count));
}

void cConnectionBaseQt::QueueFrame(sCMNetFrame frame)
{
    bool first;
    {
        QMutexLocker lock(&mTransmitMutex);
        mTransmitQueue.push_back(std::move(frame));
        // Tested under the lock, so no other thread can change the size between the append and the
        // test.
        first = mTransmitQueue.size() == 1;
    }
    if (first)
        emit Send();
}

bool cConnectionBaseQt::TakeQueuedFrame(sCMNetFrame& frame)
{
    QMutexLocker lock(&mTransmitMutex);
    if (mTransmitQueue.empty())
        return false;
    frame = std::move(mTransmitQueue.front());
    mTransmitQueue.pop_front();
    return true;
}

#include "moc_ConnectionBaseQt.cpp"
