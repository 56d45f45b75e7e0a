// Application entry point.
#include "RunApplication.h"

#include <QGuiApplication>

// Prepares the process, then runs the application in an inner block, which destroys
// QGuiApplication before main returns.
int main(int argc, char* argv[])
{
    PrepareProcess();
    int result = 0;
    {
        QGuiApplication application(argc, argv);
        result = RunApplication();
    }
    return result;
}
