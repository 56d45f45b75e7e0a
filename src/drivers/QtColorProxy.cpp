// Colour proxy: a held colour with a change signal.
#include "QtColorProxy.h"

void cQtColorProxy::UpdateColor(QColor color)
{
    if (color == mColor)
        return;
    mColor = color;
    emit colorChanged();
}

#include "moc_QtColorProxy.cpp"
