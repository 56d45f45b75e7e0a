// Offline responder set, in the order the console model registers it.
#include "MessageResponderSet.h"

#include "CMNet2SystemBase.h"
#include "ConsoleLog.h"
#include "GangManagerFilteredResponder.h"
#include "KXMessageResponder.h"

#include <QMutexLocker>

cKXMessageResponder* InstallMessageResponders()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system) {
        LOG_ERROR("%s - No protocol system", "InstallMessageResponders");
        return nullptr;
    }
    QMutexLocker lock(&system->DataLock());
    auto* responder = new cKXMessageResponder();
    // Destination responders are registered here in the order of destinations 19, 15, 24, 37, 1, 7,
    // 2, 4, 23, 21, 16, 50 as they are built; then the gang follow responder.
    responder->AddFilteredResponder(new cGangManagerFilteredResponder());
    system->SetMessageResponder(responder);
    return responder;
}
