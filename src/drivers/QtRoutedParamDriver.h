// The QML face of a routed parameter: the value at the source patched to a routing destination, and
// that source.
#pragma once

#include "QtNVRouting.h"
#include "QtValueDriverInterface.h"
#include "RoutedParamDriver.h"

class cQtRoutedParamDriver : public iQtValueDriverInterface, public cRoutedParamDriver
{
    Q_OBJECT
    Q_PROPERTY(sNVRouting source READ source NOTIFY sourceChanged)

public:
    // Callers hold the data lock. No QObject parent: the holder's cleaner owns it.
    cQtRoutedParamDriver(UBYTE param, eRegistryDest dest, const sNVRouting& routingDestination, UBYTE extraChannel,
                         eCMNetObjectScanStyle style);

    UWORD value() const override { return GetValue(); }
    // A QML write: cached and announced at once; the next scan sends it.
    void setValue(UWORD value) override;
    sNVRouting source() const { return GetSource(); }

    const char* GetClassName() const override { return "cQtRoutedParamDriver"; }
    // Announces a change on the thread that made it.
    bool SetValue(UWORD value, bool force) override;
    void SourceChanged(const sNVRouting& source) override;

signals:
    void sourceChanged();

private:
    // The source a write last reached: a move to another one is a new target.
    sNVRouting mAnnouncedSource{};
};
