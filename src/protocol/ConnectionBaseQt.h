// A connection's transmit side: frames queued from any thread, written on the connection's own thread.
#pragma once

#include "CMNetConnectionBase.h"

#include <QMutex>
#include <QObject>

#include <deque>

class cConnectionBaseQt : public QObject, public cCMNetConnectionBase
{
    Q_OBJECT

public:
    explicit cConnectionBaseQt(QObject* parent = nullptr);
    ~cConnectionBaseQt() override;

    // Encode and append; the first frame into an empty queue signals Send. Callable from any thread.
    void QueueMessage(const cCMNetMessage& message);
    void QueueRawMessage(const UBYTE* buffer, int count);
    // Hands the oldest frame and its ownership to the caller; false when the queue is empty.
    bool TakeQueuedFrame(sCMNetFrame& frame);

signals:
    void Send();

public slots:
    // Writes the queued frames; runs on the thread that owns the connection.
    virtual void Transmit() = 0;

private:
    void QueueFrame(sCMNetFrame frame);

    QMutex mTransmitMutex;
    std::deque<sCMNetFrame> mTransmitQueue;
};
