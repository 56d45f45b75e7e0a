// How long the connection warning outlasts the console's silence, as a person meets it: the application in
// its window, connected by address to the console simulator streaming its meters, through rounds of a
// silence of 2.5 to 4 s and the console heard again. Every warning that shows, from a round or by itself
// (a machine too busy to read the console in time), is timed from the moment the console was heard again
// (the first message the application read after the warning began) to the warning page hidden; a round's
// warning also from the simulator's "resume".
//
// Run as root, in a private network namespace, from the project's root after a build:
//
//   scripts/netns build/bench/bench_connection_warning [--rounds 10] [--minutes M] [--seed S]
//
// "--minutes M" goes on with rounds until M minutes have passed. For a run under load, pin it (the
// simulator it starts inherits the pinning) to one core that other work keeps busy, e.g.
//
//   taskset -c 3 yes >/dev/null & taskset -c 3 scripts/netns build/bench/bench_connection_warning --minutes 10
//
// A real window on a virtual display: xvfb-run -a env QT_QPA_PLATFORM=xcb ... in front.
#include "ConnectionInterface.h"
#include "ConnectionManager.h"
#include "LostCommsReceiverController.h"
#include "LostCommsReceiverWorker.h"
#include "NetworkConnection.h"
#include "PrivateUserFolders.h"
#include "RunApplication.h"
#include "RunningApplication.h"
#include "RunningSimulator.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMutex>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRandomGenerator>
#include <QTest>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {

struct sOptions {
    int mRounds = 10;
    int mMinutes = 0;
    quint32 mSeed = 161;
};

// One warning as the application showed it; times in ms from the start of the session.
struct sWarning {
    qint64 mRaised = -1;  // the watch's warning
    qint64 mShown = -1;   // the page shown
    qint64 mHeard = -1;   // the console's first message read after the warning began
    qint64 mHidden = -1;  // the page hidden
    qint64 mResumed = -1; // the simulator told to answer again (rounds only)
    int mRound = -1;      // -1: it came by itself
};

// What the threads of the application report, stamped on one clock.
class cWarningLog
{
public:
    cWarningLog() { mClock.start(); }

    qint64 Now() const { return mClock.elapsed(); }

    // The receiver's thread.
    void Raised()
    {
        QMutexLocker lock(&mMutex);
        mWarnings.push_back({});
        mWarnings.back().mRaised = Now();
        mOpen = true;
    }
    // The connection's thread, for the messages that reach the watch.
    void Heard()
    {
        QMutexLocker lock(&mMutex);
        if (mOpen && mWarnings.back().mHeard < 0)
            mWarnings.back().mHeard = Now();
    }
    // The main thread.
    void PageShown(bool shown, int round, qint64 resumed)
    {
        QMutexLocker lock(&mMutex);
        if (mWarnings.empty())
            return;
        sWarning& warning = mWarnings.back();
        if (shown) {
            warning.mShown = Now();
            warning.mRound = round;
            return;
        }
        warning.mHidden = Now();
        warning.mResumed = round >= 0 ? resumed : -1;
        mOpen = false;
    }
    std::vector<sWarning> Warnings()
    {
        QMutexLocker lock(&mMutex);
        return mWarnings;
    }

private:
    QElapsedTimer mClock;
    QMutex mMutex;
    std::vector<sWarning> mWarnings;
    bool mOpen = false;
};

bool ParseOptions(int argc, char* argv[], sOptions& options)
{
    for (int i = 1; i + 1 < argc; i += 2) {
        const int value = std::atoi(argv[i + 1]);
        if (std::strcmp(argv[i], "--rounds") == 0 && value > 0)
            options.mRounds = value;
        else if (std::strcmp(argv[i], "--minutes") == 0 && value > 0)
            options.mMinutes = value;
        else if (std::strcmp(argv[i], "--seed") == 0)
            options.mSeed = quint32(value);
        else
            return false;
    }
    return argc % 2 == 1;
}

// From the warning's start, when the console was heard again: a message read while the warning was on its
// way counts from the warning itself.
qint64 HeardToHidden(const sWarning& warning)
{
    if (warning.mHidden < 0)
        return -1;
    const qint64 heard = warning.mHeard >= 0 ? warning.mHeard : warning.mRaised;
    return warning.mHidden - heard;
}

void PrintWarnings(const std::vector<sWarning>& warnings)
{
    std::printf("%-6s %10s %12s %14s %14s\n", "round", "raised s", "shown ms", "heard->gone", "resume->gone");
    qint64 worst = 0;
    int open = 0;
    std::vector<qint64> resumeTimes;
    for (const sWarning& warning : warnings) {
        const qint64 heardToHidden = HeardToHidden(warning);
        const qint64 resumeToHidden = warning.mResumed >= 0 && warning.mHidden >= 0 ? warning.mHidden - warning.mResumed : -1;
        if (heardToHidden < 0)
            ++open;
        worst = std::max(worst, heardToHidden);
        if (resumeToHidden >= 0)
            resumeTimes.push_back(resumeToHidden);
        const QByteArray round = warning.mRound >= 0 ? QByteArray::number(warning.mRound + 1) : QByteArray("self");
        std::printf("%-6s %10.1f %12lld %14lld %14lld\n", round.constData(), warning.mRaised / 1000.0,
                    static_cast<long long>(warning.mShown >= 0 ? warning.mShown - warning.mRaised : -1),
                    static_cast<long long>(heardToHidden), static_cast<long long>(resumeToHidden));
    }
    std::printf("%zu warnings, %d never ended; the longest from the console heard again to the page gone: %lld ms\n",
                warnings.size(), open, static_cast<long long>(worst));
    if (!resumeTimes.empty()) {
        std::sort(resumeTimes.begin(), resumeTimes.end());
        std::printf("rounds: resume to the page gone, %zu times, median %lld ms, longest %lld ms\n", resumeTimes.size(),
                    static_cast<long long>(resumeTimes[resumeTimes.size() / 2]),
                    static_cast<long long>(resumeTimes.back()));
    }
}

int Run(const sOptions& options)
{
    RunningSimulator simulator({});
    if (simulator.WaitForLine(QStringLiteral("listening on 127.0.0.1")).isEmpty()) {
        std::fprintf(stderr, "the simulator did not start:\n%s\n", qPrintable(simulator.Log()));
        return 2;
    }
    cWarningLog log;
    QRandomGenerator random(options.mSeed);
    int result = 0;
    RunningApplication::RunAndAct([&](QQuickWindow* window) {
        if (!RunningApplication::OpenSessionByAddress(window, QStringLiteral("127.0.0.1"))) {
            result = 3;
            return false;
        }
        QQuickItem* page = RunningApplication::Find(window, "connectionWarningPage");
        cLostCommsReceiverController* receiver = cNetworkConnection::Instance()->GetLostCommsReceiver();
        if (!page || !receiver) {
            result = 3;
            return false;
        }
        QObject context;
        QObject::connect(receiver->GetReceiverWorker(), &cLostCommsReceiverWorker::UnitLowTTLWarning, &context,
                         [&](bool low) {
                             if (low)
                                 log.Raised();
                         },
                         Qt::DirectConnection);
        QObject::connect(receiver, &cLostCommsReceiverController::ReceivedMessageSignal, &context,
                         [&] { log.Heard(); }, Qt::DirectConnection);
        int round = -1;
        qint64 resumed = -1;
        QObject::connect(page, &QQuickItem::visibleChanged, &context,
                         [&] { log.PageShown(page->isVisible(), round, resumed); });

        const qint64 until = log.Now() + qint64(options.mMinutes) * 60000;
        for (int r = 0; r < options.mRounds || log.Now() < until; ++r) {
            // A while of ordinary work, in which a busy machine may bring a warning by itself.
            round = -1;
            QTest::qWait(3000 + random.bounded(3000));
            if (page->isVisible() && !QTest::qWaitFor([&] { return !page->isVisible(); }, 30000))
                break;
            round = r;
            resumed = -1;
            simulator.Command(QStringLiteral("silent"));
            QTest::qWait(2500 + random.bounded(1501));
            resumed = log.Now();
            simulator.Command(QStringLiteral("resume"));
            if (!QTest::qWaitFor([&] { return !page->isVisible(); }, 30000)) {
                std::printf("round %d: the warning stays\n", r + 1);
                result = 1;
                break;
            }
        }
        // The page's last change is in; nothing stamps the log from here on.
        QObject::disconnect(page, nullptr, &context, nullptr);
        PrintWarnings(log.Warnings());
        for (const sWarning& warning : log.Warnings())
            if (HeardToHidden(warning) < 0 || HeardToHidden(warning) > 2000)
                result = 1;
        return false;
    });
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    sOptions options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr, "usage: bench_connection_warning [--rounds N] [--minutes M] [--seed S]\n");
        return 2;
    }
    const kxtest::PrivateUserFolders home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    PrepareProcess();
    QGuiApplication application(argc, argv);
    return Run(options);
}
