// Owns the high-priority action-tick thread and its worker.
#pragma once

#include "ThreadController.h"

class cActionTickParent;
class cActionTickWorker;

class cActionTickController : public cThreadController
{
public:
    // Creates the worker, which posts the first tick at once; the thread starts with Start.
    explicit cActionTickController(cActionTickParent* tickParent);

    cActionTickWorker* GetTickWorker() const;
};
