// Gang index driver for QML: read on any thread, stored and announced on the object's own thread.
#include "QtChannelGangIndexDriver.h"

cQtChannelGangIndexDriver::cQtChannelGangIndexDriver(UBYTE Channel, QObject* parent)
    : QObject(parent), cChannelGangIndexDriver(Channel)
{
    connect(this, &cQtChannelGangIndexDriver::GangIndexInternalChangedSignal, this,
            &cQtChannelGangIndexDriver::UpdateGangIndexSlot);
    Update();
}

void cQtChannelGangIndexDriver::SetGangIndex(UBYTE gangIndex)
{
    cChannelGangIndexDriver::SetGangIndex(gangIndex);
    emit GangIndexInternalChangedSignal(gangIndex);
}

void cQtChannelGangIndexDriver::UpdateGangIndexSlot(UBYTE GangIndex)
{
    if (GangIndex == mValue)
        return;
    mValue = GangIndex;
    emit valueChanged();
}

#include "moc_QtChannelGangIndexDriver.cpp"
