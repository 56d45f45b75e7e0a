// Helper program: leaves children under a static dummy parent (or not) so its exit warning can be read.
#include "DriverCleaner.h"
#include "DummyParent.h"
#include "QtChannelNameDriver.h"

#include <cstring>

static cDummyParent gExitTestDummyParent(QStringLiteral("ExitTestDummyParent"));

int main(int argc, char** argv)
{
    const bool leak = argc > 1 && std::strcmp(argv[1], "leak") == 0;
    // A channel name driver that no owner deletes, outside any console system.
    if (argc > 1 && std::strcmp(argv[1], "leak-name") == 0) {
        (new cQtChannelNameDriver(12, DEST_NAMECOLOUR, 3, 0, CMNET_OBJ_SCAN_ON_REQUEST))->setObjectName("name");
        return 0;
    }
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
