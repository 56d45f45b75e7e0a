// Destination responder base.
#include "DestinationResponder.h"

#include "CMNet2SystemBase.h"
#include "MessageTypes.h"
#include "NVData.h"

#include <atomic>

namespace {
// Gives responders their link to the process-wide system and one shared way to answer. The
// constructor looks up the recipient once, whereas the other helpers fetch the system on each
// call. This single listener pointer serves all responders and is atomic, so it can be swapped
// while answers are being given.
std::atomic<iResponderAnswerListener*> gAnswerListener{nullptr};
} // namespace

cDestinationResponder::cDestinationResponder(UBYTE destination)
    : cCMNetObject(CMNET_OBJ_SCAN_NONE), mRecipient(nullptr), mDestination(destination)
{
    // With no system at this point the recipient stays null for good, as it is not looked up again
    // here.
    if (cCMNet2SystemBase* system = GetCMNet2System())
        mRecipient = system->GetRecipient(destination);
}

bool cDestinationResponder::IsLocalResponder()
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    return system && system->GetLocalResponder();
}

cNVData* cDestinationResponder::LiveRecord()
{
    const cCMNet2SystemBase* system = GetCMNet2System();
    return system ? static_cast<cNVData*>(system->GetNVData()) : nullptr;
}

void cDestinationResponder::SetAnswerListener(iResponderAnswerListener* listener)
{
    gAnswerListener.store(listener);
}

void cDestinationResponder::Answer(cCMNetMessage& message)
{
    if (cCMNet2SystemBase* system = GetCMNet2System())
        system->SendLocalMessage(message, nullptr);
    // Loaded once, so the null check and the call use the same pointer. Removing a listener does
    // not wait for a call in progress.
    if (iResponderAnswerListener* listener = gAnswerListener.load())
        listener->AnswerGiven(message);
}

void cDestinationResponder::PrepareParamMessage(cCMNetMessage& message, UBYTE sourceDest, UBYTE targetDest, UBYTE param)
{
    message.mType = MV_MT_PARAM;
    message.SetLength(ParamMsg::kLength);
    message.SetLongFrame(false);
    // Must precede the puts below, which it would otherwise wipe.
    message.Clear();
    message.Put(ParamMsg::kSourceDest, sourceDest);
    message.Put(ParamMsg::kTargetDest, targetDest);
    message.Put(ParamMsg::kParam, param);
}
