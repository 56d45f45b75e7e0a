// Channel colour driver for QML.
#include "QtChannelColorDriver.h"

// Turns QML writes and console reads of one channel's colour index into the same valueChanged
// signal.
cQtChannelColorDriver::cQtChannelColorDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix,
                                             eCMNetObjectScanStyle style, QObject* parent)
    : iQtValueDriverInterface(parent), cChannelColorDriver(param, dest, channel, mix, style)
{
    Refresh();
}

void cQtChannelColorDriver::setValue(UWORD value)
{
    // On false no tick is requested and QML hears no signal.
    if (!SetColourIndex(value))
        return;
    RequestDeferredTick();
    emit valueChanged();
}

void cQtChannelColorDriver::ColourChanged(int)
{
    emit valueChanged();
}

#include "moc_QtChannelColorDriver.cpp"
