// Self-pipe signal handling: the handler only writes the signal number into a pipe; the event loop
// reads it and quits.
#include "SignalQuit.h"

#include "ConsoleLog.h"

#include <QCoreApplication>
#include <QSocketNotifier>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

namespace {

// Turns SIGTERM and SIGINT into an ordinary quit of the event loop. The constructor opens the
// pipe, puts a notifier on its read end and only then installs OnSignal, which gets no object
// pointer and so reaches the pipe through this pair. The destructor undoes this in reverse; -1
// means that no object holds the pipe.
int gPipe[2] = {-1, -1};

void OnSignal(int signal)
{
    // The handler can interrupt code that is about to read errno, and write may change it.
    const int saved = errno;
    const unsigned char number = static_cast<unsigned char>(signal);
    [[maybe_unused]] const ssize_t written = ::write(gPipe[1], &number, 1);
    errno = saved;
}

} // namespace

cSignalQuit::cSignalQuit(QObject* parent) : QObject(parent)
{
    if (gPipe[0] >= 0 || ::pipe2(gPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
        LOG_ERROR("%s cannot install the quit signal handlers", "cSignalQuit");
        return;
    }
    mNotifier = new QSocketNotifier(gPipe[0], QSocketNotifier::Read, this);
    connect(mNotifier, &QSocketNotifier::activated, this, &cSignalQuit::ReadSignal);

    struct sigaction action {};
    action.sa_handler = OnSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, &mPreviousTerm);
    ::sigaction(SIGINT, &action, &mPreviousInt);
    mInstalled = true;
}

cSignalQuit::~cSignalQuit()
{
    // An object whose constructor gave up must not close the pipe of another.
    if (!mInstalled)
        return;
    ::sigaction(SIGTERM, &mPreviousTerm, nullptr);
    ::sigaction(SIGINT, &mPreviousInt, nullptr);
    // The notifier goes before the descriptor it watches is closed.
    delete mNotifier;
    ::close(gPipe[0]);
    ::close(gPipe[1]);
    gPipe[0] = gPipe[1] = -1;
}

void cSignalQuit::ReadSignal()
{
    unsigned char number = 0;
    int last = 0;
    // The pipe is non-blocking, so read fails once it is empty and ends the loop; several signals
    // give one quit.
    while (::read(gPipe[0], &number, 1) == 1)
        last = number;
    if (last == 0)
        return;
    LOG_INFO("%s signal %d: quitting", "cSignalQuit", last);
    QCoreApplication::quit();
}

#include "moc_SignalQuit.cpp"
