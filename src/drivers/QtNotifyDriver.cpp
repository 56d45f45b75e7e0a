// Notify driver: a signal per delivered message.
#include "QtNotifyDriver.h"

#include "DummyParent.h"
#include "GlobalRecall.h"

namespace {
cDummyParent gQtNotifyDummyParent(QStringLiteral("QtNotifyDriver"));
} // namespace

cQtNotifyDriver::cQtNotifyDriver(UBYTE Param, eRegistryDest Dest, UBYTE Channel, bool GlobalRefresh)
    : QObject(&gQtNotifyDummyParent), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST), mParam(Param), mDest(Dest),
      mChannel(Channel), mGlobalRefresh(GlobalRefresh)
{
    // Straight at the system, outside the entry-point set, as every refreshing driver does.
    if (mGlobalRefresh)
        SubscribeGlobalRecall(this, true);
    AddEntrypoint(mDest, mParam, mChannel == kChannelZero ? 0 : mChannel);
}

cQtNotifyDriver::~cQtNotifyDriver()
{
    // Removing a subscription never made is harmless, so the flag is not consulted.
    SubscribeGlobalRecall(this, false);
}

void cQtNotifyDriver::EntrypointMessage(cCMNetMessage&)
{
    emit notify();
}

#include "moc_QtNotifyDriver.cpp"
