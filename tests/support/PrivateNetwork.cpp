// Enters a fresh network namespace with loopback up before main, so fixed ports never clash between
// test processes run in parallel and no datagram can reach a real interface.
#include "PrivateNetwork.h"

#include <QNetworkInterface>

#include <cstring>

#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// Moves the process into its own network namespace during static initialisation and keeps the
// outcome in one constant that the query functions read. It has to happen this early because
// unshare moves only the calling thread, and threads started later inherit its namespace. A new
// namespace starts with loopback down, so this function sets it up; the socket serves only to
// carry the ioctl calls.
bool BringLoopbackUp()
{
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    if (up) {
        // The flags were read first so that the others are kept when IFF_UP is added.
        request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP);
        up = ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    }
    ::close(fd);
    return up;
}

bool EnterOwnNetwork()
{
    // Loopback is touched only once unshare has succeeded, so the host's own interface is left
    // alone.
    return ::unshare(CLONE_NEWNET) == 0 && BringLoopbackUp();
}

const bool gOwnNetwork = EnterOwnNetwork();

} // namespace

bool RunningUnderCI()
{
    return qEnvironmentVariable("CI").compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0;
}

bool HasOwnNetworkNamespace()
{
    return gOwnNetwork;
}

// An empty result means the tests may run: either the namespace is private, or no interface but
// loopback is both up and has an address.
QString PrivateNetworkProblem()
{
    if (gOwnNetwork)
        return {};
    for (const QNetworkInterface& interface : QNetworkInterface::allInterfaces()) {
        if (interface.flags().testFlag(QNetworkInterface::IsLoopBack))
            continue;
        if (interface.flags().testFlag(QNetworkInterface::IsUp) && !interface.addressEntries().isEmpty())
            return QStringLiteral("no private network namespace and interface %1 is up: run the tests through "
                                  "scripts/test or scripts/netns")
                .arg(interface.name());
    }
    return {};
}
