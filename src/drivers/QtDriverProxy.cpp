// Driver proxy: a held value with the driver face.
#include "QtDriverProxy.h"

void cQtDriverProxy::UpdateValue(UWORD value)
{
    if (value == mValue)
        return;
    mValue = value;
    emit valueChanged();
}

#include "moc_QtDriverProxy.cpp"
