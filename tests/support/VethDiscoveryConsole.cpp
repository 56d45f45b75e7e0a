// Discovery answers from the console's namespace.
#include "VethDiscoveryConsole.h"

VethDiscoveryConsole::VethDiscoveryConsole(QByteArray replyText) : mAnswerer(std::move(replyText))
{
    connect(&mAnswerer, &DiscoveryAnswerer::RequestReceived, this, &VethDiscoveryConsole::RequestReceived);
}

QString VethDiscoveryConsole::Start()
{
    const QString problem = mPair.Create();
    if (!problem.isEmpty())
        return problem;
    QString bound;
    // The socket is made inside the console's namespace and stays there.
    mPair.InConsoleNamespace([&] { bound = mAnswerer.Bind(); });
    return bound;
}
