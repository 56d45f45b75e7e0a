// Inform probe: one subscription for its whole life.
#include "InformProbe.h"

#include "CMNet2SystemBase.h"
#include "MessageTypes.h"

#include <QMutexLocker>

// Joins an inform list on construction, keeps a copy of each message delivered and leaves the list
// on destruction. The data lock guards the list and the probe's own mutex the copies, so tests can
// read while other threads deliver. Without a published system nothing is subscribed.
InformProbe::InformProbe(UBYTE dest, UBYTE param, UWORD channel)
    : cCMNetObject(CMNET_OBJ_SCAN_NONE), mDest(dest), mParam(param), mChannel(channel)
{
    if (cCMNet2SystemBase* system = GetCMNet2System()) {
        QMutexLocker lock(&system->DataLock());
        system->AddToInformList(this, mDest, mParam, mChannel);
    }
}

InformProbe::~InformProbe()
{
    // The system is looked up again here, so the probe must go while the system it joined is still
    // published.
    if (cCMNet2SystemBase* system = GetCMNet2System()) {
        QMutexLocker lock(&system->DataLock());
        system->RemoveFromInformList(this, mDest, mParam, mChannel);
    }
}

void InformProbe::EntrypointMessage(cCMNetMessage& message)
{
    QMutexLocker lock(&mMutex);
    mMessages.push_back(message);
}

std::vector<cCMNetMessage> InformProbe::Messages() const
{
    QMutexLocker lock(&mMutex);
    return mMessages;
}

std::vector<UWORD> InformProbe::Values() const
{
    QMutexLocker lock(&mMutex);
    std::vector<UWORD> values;
    for (const cCMNetMessage& message : mMessages) {
        // Messages too short to hold a value are skipped, so the result can be shorter than
        // Count() and its indexes can differ from those of Messages().
        if (message.GetLength() >= ParamMsg::kLength)
            values.push_back(message.Word16At(ParamMsg::kValueLo));
    }
    return values;
}

int InformProbe::Count() const
{
    QMutexLocker lock(&mMutex);
    return static_cast<int>(mMessages.size());
}

void InformProbe::Clear()
{
    QMutexLocker lock(&mMutex);
    mMessages.clear();
}
