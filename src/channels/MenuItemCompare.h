// The natural order of menu items by their button texts: digit runs by value, letter case ignored.
#pragma once

#include <QList>

class iQtMenuItemInterface;

class cMenuItemCompare
{
public:
    // True when the first item sorts strictly before the second.
    bool operator()(const iQtMenuItemInterface* first, const iQtMenuItemInterface* second) const;

    // Sorts a list into this order, items that sort alike keeping the order they had in Shown (a list's
    // rows as it shows them) and the items Shown lacks coming after them in the order given. The items out
    // of place are inserted where they belong: a store into a list of n rows costs about n comparisons,
    // where a full sort makes n log n, and no row of a name that sorts alike with another moves.
    static void SortFromShown(QList<iQtMenuItemInterface*>& List, const QList<iQtMenuItemInterface*>& Shown);
};
