// Layer-capable strips and their default colour.
#include "KXuChannel.h"

// Stores a strip's colour, replacing kNoColour with the default given at construction, and skips
// the store when the requested index is already the current one.
cKXuChannel::cKXuChannel(QObject* parent, int channelIndex, int channelNumber, eUIChannelType type,
                         const QString& typeName, int defaultColourId)
    : cChannel(parent, channelIndex, channelNumber, type, typeName, defaultColourId), mDefaultColourId(defaultColourId)
{
}

void cKXuChannel::SetColorIndex(int colourIndex)
{
    if (colourIndex == channelColorId())
        return;
    StoreColourId(colourIndex == kNoColour ? mDefaultColourId : colourIndex);
}

#include "moc_KXuChannel.cpp"
