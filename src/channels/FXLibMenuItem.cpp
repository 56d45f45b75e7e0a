// The FX library menu item.
#include "FXLibMenuItem.h"

// Builds and edits a plain value item: the constructor stores its arguments straight into the
// members without any signal, while each setter hands its member, the new value and the matching
// change signal of the interface to the inherited Assign.
cFXLibMenuItem::cFXLibMenuItem(const QString& buttonText, const QString& imageSource, int type, int progType, int value,
                               bool enabled, QObject* parent)
    : iQtMenuItemInterface(parent), mButtonText(buttonText), mImageSource(imageSource), mType(type),
      mProgType(progType), mValue(value), mEnabled(enabled)
{
}

void cFXLibMenuItem::setButtonText(const QString& text)
{
    // The signal is named through the base class because this class declares none of its own;
    // member and signal must stay paired.
    Assign(mButtonText, text, &iQtMenuItemInterface::buttonTextChanged);
}

void cFXLibMenuItem::setImageSource(const QString& source)
{
    Assign(mImageSource, source, &iQtMenuItemInterface::imageSourceChanged);
}

void cFXLibMenuItem::setType(int type)
{
    Assign(mType, type, &iQtMenuItemInterface::typeChanged);
}

void cFXLibMenuItem::setProgType(int progType)
{
    Assign(mProgType, progType, &iQtMenuItemInterface::progTypeChanged);
}

void cFXLibMenuItem::setValue(int value)
{
    Assign(mValue, value, &iQtMenuItemInterface::valueChanged);
}

void cFXLibMenuItem::setEnabled(bool enabled)
{
    Assign(mEnabled, enabled, &iQtMenuItemInterface::enabledChanged);
}

#include "moc_FXLibMenuItem.cpp"
