// A strip that may stand on a layer (audio channels, DCAs, MIDI strips) and that shows its own
// default colour where the console says "no colour".
#pragma once

#include "Channel.h"

class cKXuChannel : public cChannel
{
    Q_OBJECT

public:
    cKXuChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type, const QString& typeName,
                int defaultColourId);

    bool allowedInLayer() const override { return true; }
    int defaultColourId() const { return mDefaultColourId; }

protected:
    // The console's colour index: 8 ("no colour") shows as the default colour.
    void SetColorIndex(int colourIndex);

private:
    int mDefaultColourId;
};
