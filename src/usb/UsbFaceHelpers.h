// What the QML faces of the stereo and multitrack USB drivers share: the store-if-changed rule, the
// error text, the fuzzy load rule and the refusal of an open index past the file lists.
#pragma once

#include "KXDriveHost.h"
#include "UsbCommands.h"

#include <QString>

namespace UsbFace {

// Stores the value; true when it differed.
template <class T> bool Store(T& field, const T& value)
{
    if (field == value)
        return false;
    field = value;
    return true;
}

// Stores a load unless it equals the stored one by the fuzzy rule; true when stored.
inline bool StoreLoad(float& field, float value)
{
    if (UsbReport::FuzzyEqual(field, value))
        return false;
    field = value;
    return true;
}

// The user text of a drive error: the low byte of the code; 0 gives the empty text.
inline QString ErrorText(UWORD code)
{
    return QString::fromStdString(cKXDriveHost::ErrorStringFromCode(code & 0xFF));
}

} // namespace UsbFace
