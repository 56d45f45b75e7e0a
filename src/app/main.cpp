// Application entry point.
#include "BoxInfo.h"
#include "CMNet2System.h"
#include "ConsoleLog.h"
#include "MessageResponderSet.h"
#include "NVData.h"
#include "NetworkConnection.h"
#include "ReferenceRecord.h"

#include <QCoreApplication>
#include <QElapsedTimer>

int main(int argc, char* argv[])
{
    QElapsedTimer bootTimer;
    bootTimer.start();

    QCoreApplication app(argc, argv);
    QCoreApplication::setOrganizationName("Morvane");
    QCoreApplication::setApplicationName(QStringLiteral("%1 %2").arg("KX+ Velloq", "V2.0.3 - Rev. 98223"));

    // The model default state of the largest desk, built by the project until model data files exist.
    auto* system = new cCMNet2System(BuildReferenceRecord(BOXID_DESK_C3).release(), new cBoxInfo());
    SetCMNet2System(system);
    InstallMessageResponders();
    cNetworkConnection::Instance()->InitialiseLostComms();

    int present = 0;
    for (int dest = 0; dest < kNumberOfDestinations; ++dest)
        present += system->IsDestinationValid(dest) ? 1 : 0;
    LOG_INFO("Console system built with %d destinations present", present);
    LOG_INFO("Booted in: %lld", static_cast<long long>(bootTimer.elapsed()));

    cNetworkConnection::Instance()->UninitialiseLostComms();
    cNetworkConnection::DeleteInstance();
    SetCMNet2System(nullptr);
    delete system;
    CMNet2Shutdown();
    LOG_INFO("App finished");
    return 0;
}
