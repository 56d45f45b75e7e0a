// A route for QML: signals only what changed.
#include "QtNVRouting.h"

cQtNVRouting::cQtNVRouting(QObject* parent) : QObject(parent) {}

cQtNVRouting::cQtNVRouting(const sNVRouting& route, QObject* parent) : QObject(parent)
{
    SetRoute(route);
}

void cQtNVRouting::SetRoute(const sNVRouting& route)
{
    const bool assigned = route.mType != 0;
    const bool indexChange = mIndex != route.mIndex;
    const bool typeChange = mType != route.mType;
    const bool assignedChange = mAssigned != assigned;
    mIndex = route.mIndex;
    mType = route.mType;
    mAssigned = assigned;
    // All members are stored first so a handler of any signal sees the whole new route.
    if (indexChange)
        emit indexChanged();
    if (typeChange)
        emit typeChanged();
    if (assignedChange)
        emit assignedChanged();
}

#include "moc_QtNVRouting.cpp"
