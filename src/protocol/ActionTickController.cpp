// Action-tick controller.
#include "ActionTickController.h"

#include "ActionTickWorker.h"

// Hands a new tick worker to the base's mWorker; the unchecked cast in GetTickWorker relies on
// that type.
cActionTickController::cActionTickController(cActionTickParent* tickParent) : cThreadController(QThread::HighPriority)
{
    mWorker = new cActionTickWorker(tickParent);
}

cActionTickWorker* cActionTickController::GetTickWorker() const
{
    return static_cast<cActionTickWorker*>(mWorker);
}
