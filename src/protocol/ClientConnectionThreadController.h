// Owns the thread of one connection attempt; every call reaches the worker under the worker's mutexes,
// and destroying the controller ends the connection.
#pragma once

#include "ConnectionThreadControllerBase.h"
#include "KXTypes.h"

#include <string>

class cCMNetMessage;
class cClientConnectionThreadWorker;

class cClientConnectionThreadController : public cConnectionThreadControllerBase
{
    Q_OBJECT

public:
    explicit cClientConnectionThreadController(const std::string& host);

    void SendMessage(const cCMNetMessage& message);
    void SendUDPMessage(const cCMNetMessage& message);
    void SendUDPRawMessage(const UBYTE* buffer, int count);

    std::string GetHostName() const;
    bool IsConnected() const;
    void SetLostComms(bool lost);
    bool GetErrorOccurred() const;
    int GetSocketError() const;

signals:
    void FinishedAttemptingConnection();

private:
    cClientConnectionThreadWorker* mClientWorker;
};
