// Offline responder set, in the order the console model registers it.
#include "MessageResponderSet.h"

#include "CMNet2SystemBase.h"
#include "CompResponder.h"
#include "ConsoleLog.h"
#include "CopyPasteResetResponder.h"
#include "FXResponder.h"
#include "GangManagerFilteredResponder.h"
#include "GateResponder.h"
#include "InsertResponder.h"
#include "KXMessageResponder.h"
#include "LibraryManagerResponder.h"
#include "MixerConfigResponder.h"
#include "MixerResponder.h"
#include "MonitorResponder.h"
#include "NameAndColourResponder.h"
#include "RTAResponder.h"
#include "SceneManagerResponder.h"

#include <QMutexLocker>

// Creates the message responder, registers the destination responders and the gang follow
// responder on it, and only then attaches it to the protocol system. The whole build runs under
// the system's data lock, so the system and its recipients have to exist beforehand.
cKXMessageResponder* InstallMessageResponders()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    if (!system) {
        LOG_ERROR("%s - No protocol system", "InstallMessageResponders");
        return nullptr;
    }
    // Taken after the null test because the mutex belongs to the system; it is held until the
    // function returns, so the attachment below is covered too.
    QMutexLocker lock(&system->DataLock());
    auto* responder = new cKXMessageResponder();
    // Destinations 19, 15, 24, 37, 1, 7, 2, 4, 23, 21, 16, 50, then the gang follow responder.
    responder->SetResponder(new cCompResponder());
    responder->SetResponder(new cGateResponder());
    responder->SetResponder(new cNameAndColourResponder());
    responder->SetResponder(new cCopyPasteResetResponder());
    responder->SetResponder(new cMixerConfigResponder());
    responder->SetResponder(new cMixerResponder());
    responder->SetResponder(new cSceneManagerResponder());
    responder->SetResponder(new cLibraryManagerResponder());
    responder->SetResponder(new cFXResponder());
    responder->SetResponder(new cMonitorResponder());
    responder->SetResponder(new cInsertResponder());
    responder->SetResponder(new cRTAResponder());
    // Added through a separate call, as a filtered responder and not as the responder of one
    // destination.
    responder->AddFilteredResponder(new cGangManagerFilteredResponder());
    // Comes last so that the system never holds a half-filled set.
    system->SetMessageResponder(responder);
    return responder;
}
