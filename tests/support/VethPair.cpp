// Veth pair between the test's namespace and a console namespace.
#include "VethPair.h"

#include "PrivateNetwork.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QProcess>
#include <QStringList>
#include <QThread>

#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
const QString kAppEnd = QStringLiteral("kxapp0");
const QString kConsoleEnd = QStringLiteral("kxcon0");

int OpenCurrentNamespace()
{
    // setns and unshare move only the calling thread, so the path names that thread; /proc/self
    // would give the main thread's namespace whichever thread asks.
    return ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
}

// A link passes traffic only once the kernel has noticed its carrier, which it does in the background.
bool WaitUntilRunning(const QString& name)
{
    // A socket sees the interfaces of the namespace it was made in, so the caller must already be
    // in the one that holds this link.
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    ifreq request{};
    std::strncpy(request.ifr_name, name.toLatin1().constData(), IFNAMSIZ - 1);
    QDeadlineTimer deadline(5000);
    bool running = false;
    // A failed query counts as not running and is tried again, so the loop ends on the flag or
    // after five seconds.
    while (!(running = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0 && (request.ifr_flags & IFF_RUNNING)) &&
           !deadline.hasExpired())
        QThread::msleep(5);
    ::close(fd);
    return running;
}
} // namespace

VethPair::~VethPair()
{
    // The application's end lives in the home namespace and ip inherits the thread's, so the
    // thread goes home before the deletion.
    if (mHomeNamespace >= 0)
        LeaveConsole();
    if (mLinkCreated)
        RunIp({"link", "del", kAppEnd}); // takes the console end with it
    if (mConsoleNamespace >= 0)
        ::close(mConsoleNamespace);
    if (mHomeNamespace >= 0)
        ::close(mHomeNamespace);
}

bool VethPair::RunIp(const QStringList& arguments)
{
    const QString ip = QFile::exists("/usr/sbin/ip") ? QStringLiteral("/usr/sbin/ip") : QStringLiteral("ip");
    return QProcess::execute(ip, arguments) == 0;
}

QString VethPair::Create()
{
    // Never on a shared namespace: the pair must vanish with the test process.
    if (!HasOwnNetworkNamespace())
        return QStringLiteral("needs a network namespace of the test's own (run as root through scripts/test)");
    mHomeNamespace = OpenCurrentNamespace();
    if (mHomeNamespace < 0)
        return QStringLiteral("cannot open the test's network namespace");
    if (!RunIp({"link", "add", kAppEnd, "type", "veth", "peer", "name", kConsoleEnd}))
        return QStringLiteral("cannot create a veth pair");
    mLinkCreated = true;

    if (::unshare(CLONE_NEWNET) != 0)
        return QStringLiteral("cannot create the console's network namespace");
    mConsoleNamespace = OpenCurrentNamespace();
    // unshare left this thread in the new namespace; it goes home before the descriptor is
    // checked, so a failed open does not strand it there.
    LeaveConsole();
    if (mConsoleNamespace < 0)
        return QStringLiteral("cannot open the console's network namespace");

    // ip is another process and the descriptor closes on exec, so the path goes through this
    // process's number: pid 400 and descriptor 7 give /proc/400/fd/7.
    const QString consoleNamespacePath = QStringLiteral("/proc/%1/fd/%2").arg(::getpid()).arg(mConsoleNamespace);
    bool ok = RunIp({"link", "set", kConsoleEnd, "netns", consoleNamespacePath}) &&
              RunIp({"addr", "add", QStringLiteral("%1/30").arg(kAppAddress), "dev", kAppEnd}) &&
              RunIp({"link", "set", kAppEnd, "up"});
    // Moving a link to another namespace takes it down and drops its addresses, so this end is
    // configured only after the move.
    InConsoleNamespace([&] {
        ok = ok && RunIp({"link", "set", "lo", "up"}) &&
             RunIp({"addr", "add", QStringLiteral("%1/30").arg(kConsoleAddress), "dev", kConsoleEnd}) &&
             RunIp({"link", "set", kConsoleEnd, "up"}) && WaitUntilRunning(kConsoleEnd);
    });
    // A veth end has carrier only while its peer is up, so this wait comes after both ends are
    // raised.
    ok = ok && WaitUntilRunning(kAppEnd);
    return ok ? QString() : QStringLiteral("cannot configure the veth pair");
}

void VethPair::EnterConsole()
{
    if (mConsoleNamespace >= 0 && ::setns(mConsoleNamespace, CLONE_NEWNET) != 0)
        std::perror("setns console");
}

void VethPair::LeaveConsole()
{
    if (mHomeNamespace >= 0 && ::setns(mHomeNamespace, CLONE_NEWNET) != 0)
        std::perror("setns home");
}
