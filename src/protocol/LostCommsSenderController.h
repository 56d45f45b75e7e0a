// Owns the keep-alive thread and starts it at construction; told when a console's UDP port arrives and
// when the connection closes.
#pragma once

#include "ThreadController.h"

class cLostCommsSenderWorker;

class cLostCommsSenderController : public cThreadController
{
    Q_OBJECT

public:
    cLostCommsSenderController();

    cLostCommsSenderWorker* GetSenderWorker() const { return mSenderWorker; }

signals:
    void NewUDPConnectionSignal();
    void ConnectionClosedSignal();

private:
    cLostCommsSenderWorker* mSenderWorker;
};
