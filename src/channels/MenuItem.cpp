// The plain menu item.
#include "MenuItem.h"

// Stores the texts, images, numbers and flags of one menu entry. The shorter constructors fill in
// defaults and delegate, directly or in turn, to the one that takes an item kind, which alone
// initialises the fields. Each setter hands its field, the new value and the matching change
// signal to the inherited Assign, so a new property should follow the same pattern.
cMenuItem::cMenuItem(const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value,
                     bool enabled, QObject* parent)
    : cMenuItem(buttonText, subtext, imageSource, type, value, enabled, MENU_ITEM_KIND_ITEM, parent)
{
}

// The selected image and the child object are not parameters; they start empty and null until
// their setters are called.
cMenuItem::cMenuItem(const QString& buttonText, const QString& subtext, const QString& imageSource, int type, int value,
                     bool enabled, int itemKind, QObject* parent)
    : iQtMenuItemInterface(parent), mButtonText(buttonText), mSubtext(subtext), mImageSource(imageSource), mType(type),
      mValue(value), mEnabled(enabled), mItemKind(itemKind)
{
}

cMenuItem::cMenuItem(const QString& buttonText, const QString& subtext, int type, int value, QObject* parent)
    : cMenuItem(buttonText, subtext, QString(), type, value, true, MENU_ITEM_KIND_ITEM, parent)
{
}

// Leaves the subtext and image empty, the type at 0 and the item enabled.
cMenuItem::cMenuItem(const QString& buttonText, int value, QObject* parent)
    : cMenuItem(buttonText, QString(), QString(), 0, value, true, MENU_ITEM_KIND_ITEM, parent)
{
}

cMenuItem::cMenuItem(QObject* parent)
    : cMenuItem(QString(), QString(), QString(), 0, 0, true, MENU_ITEM_KIND_ITEM, parent)
{
}

void cMenuItem::setButtonText(const QString& text)
{
    Assign(mButtonText, text, &iQtMenuItemInterface::buttonTextChanged);
}

void cMenuItem::setSubtext(const QString& text)
{
    Assign(mSubtext, text, &iQtMenuItemInterface::subtextChanged);
}

void cMenuItem::setType(int type)
{
    Assign(mType, type, &iQtMenuItemInterface::typeChanged);
}

void cMenuItem::setValue(int value)
{
    Assign(mValue, value, &iQtMenuItemInterface::valueChanged);
}

void cMenuItem::setImageSource(const QString& source)
{
    Assign(mImageSource, source, &iQtMenuItemInterface::imageSourceChanged);
}

void cMenuItem::setSelectedImageSource(const QString& source)
{
    Assign(mSelectedImageSource, source, &iQtMenuItemInterface::selectedImageSourceChanged);
}

void cMenuItem::setEnabled(bool enabled)
{
    Assign(mEnabled, enabled, &iQtMenuItemInterface::enabledChanged);
}

// Only the bare pointer is kept, so whoever deletes the child must first set another one or null
// here.
void cMenuItem::setChildObject(QObject* child)
{
    Assign(mChildObject, child, &iQtMenuItemInterface::childObjectChanged);
}

void cMenuItem::SwapTexts()
{
    // A copy is needed because the next line overwrites the button text. Going through the virtual
    // getters and setters lets a subclass's overrides take part and sends the usual change
    // signals.
    const QString oldButtonText = buttonText();
    setButtonText(subtext());
    setSubtext(oldButtonText);
}

// Button text "Mute", subtext "Main", type 2 and value 5 give "Mute Main Type:2 Value:5".
QString cMenuItem::toString() const
{
    // Through the getters, so that items which compute their text describe themselves truly.
    return QStringLiteral("%1 %2 Type:%3 Value:%4").arg(buttonText(), subtext()).arg(type()).arg(value());
}

#include "moc_MenuItem.cpp"
