// The owner side of a connection thread: reports that the connection on its thread has ended.
#pragma once

#include "ThreadController.h"

class cConnectionThreadControllerBase : public cThreadController
{
    Q_OBJECT

public:
    explicit cConnectionThreadControllerBase(QThread::Priority priority) : cThreadController(priority) {}

signals:
    void ConnectionThreadDisconnected();
};
