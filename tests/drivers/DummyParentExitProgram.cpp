// Helper program: leaves children under a static dummy parent (or not) so its exit warning can be read.
#include "DummyParent.h"
#include "DriverCleaner.h"

#include <cstring>

static cDummyParent gExitTestDummyParent(QStringLiteral("ExitTestDummyParent"));

int main(int argc, char** argv)
{
    const bool leak = argc > 1 && std::strcmp(argv[1], "leak") == 0;
    QObject owner;
    auto* cleaner = new cDriverCleaner(&owner);
    QObject* members[2] = {new QObject(&gExitTestDummyParent), new QObject(&gExitTestDummyParent)};
    members[0]->setObjectName(QStringLiteral("first"));
    members[1]->setObjectName(QStringLiteral("second"));
    cleaner->AddProperty(&members[0]);
    cleaner->AddProperty(&members[1]);
    // Dropping the cleaner without releasing deletes nothing: the dummy parent finds the children at exit.
    if (leak)
        delete cleaner;
    else
        cleaner->CleanProperties();
    return 0;
}
