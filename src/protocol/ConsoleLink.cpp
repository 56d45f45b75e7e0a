// Console link registry.
#include "ConsoleLink.h"

#include <atomic>

namespace {
// Holds the one installed link as an atomic pointer; it is borrowed, so the installer keeps it
// alive until it is removed.
std::atomic<iConsoleLink*> gLink{nullptr};
}

void SetConsoleLink(iConsoleLink* link)
{
    gLink.store(link, std::memory_order_release);
}

iConsoleLink* GetConsoleLink()
{
    return gLink.load(std::memory_order_acquire);
}

void SendMessageToConsole(cCMNetMessage& message)
{
    if (iConsoleLink* link = GetConsoleLink())
        link->SendMessageToConsole(message);
}
