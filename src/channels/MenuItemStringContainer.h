// A text that follows a menu item's button text, for screens that show it as a string container.
#pragma once

#include "StringContainer.h"

class iQtMenuItemInterface;

class cMenuItemStringContainer : public cStringContainer
{
    Q_OBJECT

public:
    // The item is not owned.
    explicit cMenuItemStringContainer(iQtMenuItemInterface* item, QObject* parent = nullptr);

private slots:
    void ButtonTextChangedSlot();

private:
    iQtMenuItemInterface* mItem;
};
