// Routed parameter driver for QML.
#include "QtRoutedParamDriver.h"

// Puts Qt signals on the routed parameter base, which holds the value. Console-side changes come
// through SetValue and QML writes through setValue; both announce only what the base reports as
// changed.
cQtRoutedParamDriver::cQtRoutedParamDriver(UBYTE param, eRegistryDest dest, const sNVRouting& routingDestination,
                                           UBYTE extraChannel, eCMNetObjectScanStyle style)
    : iQtValueDriverInterface(nullptr), cRoutedParamDriver(param, dest, routingDestination, extraChannel, style)
{
    Refresh(true);
}

bool cQtRoutedParamDriver::SetValue(UWORD value, bool force)
{
    const bool changed = cRoutedParamDriver::SetValue(value, force);
    if (changed)
        emit valueChanged();
    return changed;
}

void cQtRoutedParamDriver::setValue(UWORD value)
{
    // Calls the base directly: going through the override above would emit valueChanged() twice.
    if (!cRoutedParamDriver::SetValue(value, false))
        return;
    RequestDeferredTick();
    emit valueChanged();
}

void cQtRoutedParamDriver::SourceChanged(const sNVRouting& source)
{
    // Compared before mAnnouncedSource is overwritten; a repeated source raises sourceChanged()
    // alone.
    const bool moved = !IsSameRouteEnd(mAnnouncedSource, source);
    mAnnouncedSource = source;
    emit sourceChanged();
    if (moved)
        emit targetChanged();
}

#include "moc_QtRoutedParamDriver.cpp"
