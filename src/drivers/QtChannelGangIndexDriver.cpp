// Gang index driver for QML.
#include "QtChannelGangIndexDriver.h"

cQtChannelGangIndexDriver::cQtChannelGangIndexDriver(UBYTE Channel, QObject* parent)
    : QObject(parent), cChannelGangIndexDriver(Channel)
{
    Update();
}

void cQtChannelGangIndexDriver::SetGangIndex(UBYTE gangIndex)
{
    cChannelGangIndexDriver::SetGangIndex(gangIndex);
    emit valueChanged();
}
