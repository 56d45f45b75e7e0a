// Base of the objects that do a background thread's work; created without a parent, then moved.
#pragma once

#include <QObject>

class cThreadWorker : public QObject
{
    Q_OBJECT

public:
    cThreadWorker() = default;

public slots:
    // The thread's entry point: create timers, sockets and other thread-bound children here.
    virtual void InitOnThread() {}
};
