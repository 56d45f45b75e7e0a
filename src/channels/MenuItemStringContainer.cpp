// The string container over a menu item's button text.
#include "MenuItemStringContainer.h"

#include "QtMenuItemInterface.h"

// Copies a menu item's button text into a string container at construction and again at each
// change signal; a null item gives an empty text and no connection.
cMenuItemStringContainer::cMenuItemStringContainer(iQtMenuItemInterface* item, QObject* parent)
    : cStringContainer(item ? item->buttonText() : QString(), parent), mItem(item)
{
    if (mItem)
        connect(mItem, &iQtMenuItemInterface::buttonTextChanged, this,
                &cMenuItemStringContainer::ButtonTextChangedSlot);
}

void cMenuItemStringContainer::ButtonTextChangedSlot()
{
    SetText(mItem->buttonText());
}

#include "moc_MenuItemStringContainer.cpp"
