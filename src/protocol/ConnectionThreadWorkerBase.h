// What every connection thread's worker holds: the host, the TCP and UDP connection objects behind
// their own mutexes, and the record of how the connection ended.
#pragma once

#include "KXTypes.h"
#include "ThreadWorker.h"

#include <QMutex>

#include <atomic>
#include <string>

class cCMNetMessage;
class cTCPConnection;
class cUDPConnection;

class cConnectionThreadWorkerBase : public cThreadWorker
{
    Q_OBJECT

public:
    explicit cConnectionThreadWorkerBase(std::string host);
    ~cConnectionThreadWorkerBase() override;

    virtual std::string GetHostName() const { return mHost; }

    void SetLostComms(bool lost) { mLostComms.store(lost, std::memory_order_release); }
    bool GetLostComms() const { return mLostComms.load(std::memory_order_acquire); }
    bool GetErrorOccurred() const { return mErrorOccurred.load(std::memory_order_acquire); }
    int GetSocketError() const { return mSocketError.load(std::memory_order_acquire); }

    // Any thread; dropped while the matching connection object does not exist.
    void SendMessage(const cCMNetMessage& message);
    void SendUDPMessage(const cCMNetMessage& message);
    void SendUDPRawMessage(const UBYTE* buffer, int count);

signals:
    void ConnectionThreadDisconnected();
    void CallDisconnectedSignal();

public slots:
    // Queued; tells the owner once, however many paths report the end.
    void CallDisconnectedSlot();

protected:
    // Closes and deletes both connection objects, TCP first, on the worker's thread.
    void DeleteConnections();

    std::atomic<bool> mLostComms{false};
    bool mDisconnectedSignalled = false;
    const std::string mHost;
    cTCPConnection* mTCPConnection = nullptr;
    QMutex mTCPMutex;
    cUDPConnection* mUDPConnection = nullptr;
    QMutex mUDPMutex;
    std::atomic<bool> mErrorOccurred{false};
    std::atomic<int> mSocketError{-1};
};
