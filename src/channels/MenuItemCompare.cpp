// Natural ordering of menu items through one collator shared by the whole program.
#include "MenuItemCompare.h"

#include "QtMenuItemInterface.h"

#include <QCollator>
#include <QLocale>

namespace {
// The C locale (usual on Linux without a configured language) collates by code point and ignores the
// numeric mode, so it gives way to plain English rules there.
QLocale CollationLocale()
{
    const QLocale locale;
    return locale.language() == QLocale::C ? QLocale(QLocale::English) : locale;
}

// Made for the default locale; switched to numeric, case-blind comparison on first use. GUI thread only.
QCollator& SharedCollator()
{
    static QCollator collator(CollationLocale());
    static bool configured = false;
    if (!configured) {
        collator.setNumericMode(true);
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        configured = true;
    }
    return collator;
}
} // namespace

bool cMenuItemCompare::operator()(const iQtMenuItemInterface* first, const iQtMenuItemInterface* second) const
{
    return SharedCollator().compare(first->buttonText(), second->buttonText()) < 0;
}
