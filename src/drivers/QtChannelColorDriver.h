// The QML face of a channel's colour: the colour index 0 to 8 as a value driver.
#pragma once

#include "ChannelColorDriver.h"
#include "QtValueDriverInterface.h"

class cQtChannelColorDriver : public iQtValueDriverInterface, public cChannelColorDriver
{
    Q_OBJECT

public:
    // Callers hold the data lock; the colour is read from the mirror before the constructor returns.
    cQtChannelColorDriver(UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, eCMNetObjectScanStyle style,
                          QObject* parent = nullptr);

    UWORD value() const override { return static_cast<UWORD>(GetColourIndex()); }
    // A QML write: stored and announced at once; the next scan sends it.
    void setValue(UWORD value) override;

    const char* GetClassName() const override { return "cQtChannelColorDriver"; }
    // Every read of the mirror is announced, changed or not, on the thread that read it.
    void ColourChanged(int colourIndex) override;
};
