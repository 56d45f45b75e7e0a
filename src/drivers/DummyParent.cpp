// Dummy parent: the exit warning for drivers that no owner deleted.
#include "DummyParent.h"

#include <cstdio>

// Gives the parent a name that labels its exit report. The destructor body runs before QObject
// deletes the children, so their addresses and names can still be read; with no children left it
// prints nothing.
cDummyParent::cDummyParent(const QString& objectName)
{
    setObjectName(objectName);
}

cDummyParent::~cDummyParent()
{
    const QObjectList& kids = children();
    if (kids.isEmpty())
        return;
    std::printf("%s %p::~cDummyParent - Child object should have already been deleted, children().count() = %d\n",
                qPrintable(objectName()), static_cast<void*>(this), static_cast<int>(kids.count()));
    // Flushing after each line keeps the output already printed if reading a later child crashes.
    std::fflush(stdout);
    for (int i = 0; i < kids.count(); ++i) {
        std::printf("%d) %p\n", i, static_cast<void*>(kids.at(i)));
        std::fflush(stdout);
        std::printf("  Child objectName: %s\n", qPrintable(kids.at(i)->objectName()));
        std::fflush(stdout);
    }
}

#include "moc_DummyParent.cpp"
