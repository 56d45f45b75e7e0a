// Natural ordering of menu items through one collator shared by the whole program.
#include "MenuItemCompare.h"

#include "QtMenuItemInterface.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <climits>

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

void cMenuItemCompare::SortFromShown(QList<iQtMenuItemInterface*>& List, const QList<iQtMenuItemInterface*>& Shown)
{
    if (List.size() < 2)
        return;
    if (!Shown.isEmpty()) {
        QHash<const iQtMenuItemInterface*, int> shownRow;
        shownRow.reserve(Shown.size());
        for (int row = 0; row < Shown.size(); ++row)
            shownRow.insert(Shown.at(row), row);
        std::stable_sort(List.begin(), List.end(),
                         [&shownRow](const iQtMenuItemInterface* a, const iQtMenuItemInterface* b) {
                             return shownRow.value(a, INT_MAX) < shownRow.value(b, INT_MAX);
                         });
    }
    const cMenuItemCompare before;
    const auto first = List.begin();
    for (auto it = first + 1; it != List.end(); ++it) {
        if (before(*it, *(it - 1)))
            std::rotate(std::upper_bound(first, it, *it, before), it, it + 1);
    }
}
