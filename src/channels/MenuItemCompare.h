// The natural order of menu items by their button texts: digit runs by value, letter case ignored.
#pragma once

class iQtMenuItemInterface;

class cMenuItemCompare
{
public:
    // True when the first item sorts strictly before the second.
    bool operator()(const iQtMenuItemInterface* first, const iQtMenuItemInterface* second) const;
};
