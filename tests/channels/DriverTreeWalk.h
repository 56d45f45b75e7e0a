// Every value driver a holder publishes, found through its properties: drivers, lists of drivers and the
// holders and packages they lead to, each with the path a screen reaches it by.
#pragma once

#include "KXTypes.h"

#include <QObject>

#include <set>
#include <string>
#include <vector>

class cParamDriverBase;

struct sWalkedDriver {
    std::string mPath; // "holder.property" or "holder.list[3]"
    std::string mName; // the property's name, or the list's name for a list item
    QObject* mObject;  // the driver as QML holds it
    cParamDriverBase* mDriver;
    UWORD mValue;
    // The driver's bounds as QML's min() and max() give them: a linear law's ends, else the recipient's
    // declared range (none when both are 0).
    ULONG mMin;
    ULONG mMax;
    bool HasRange() const { return mMax > mMin; }
    bool InRange() const { return !HasRange() || (mValue >= mMin && mValue <= mMax); }
};

// Walks root's properties (not into channels, menus or meters); `seen` keeps a shared object from being
// walked twice.
void WalkDrivers(QObject* root, const std::string& prefix, std::set<const QObject*>& seen,
                 std::vector<sWalkedDriver>& out);
