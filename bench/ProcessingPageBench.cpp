// The waits and the idle cost a person meets in the application's window, each beside a trivial Qt Quick
// window's figure measured in the same run: start-up and resident memory, the window at rest (CPU, thread
// wake-ups and frames drawn over 5 s) on every title-bar page and with live meters, first and later visits
// of every title-bar page and of the LIBRARY popup (to the frame that shows them, and the resident memory
// a revisit adds), channel and processing tab switches, FX program changes (time, objects made, heap
// growth), the channel tray's bank switch (to the picture, then the frames and CPU until the window
// rests), live meters (frames per meter frame sent, CPU) on the processing page, the meters page and the
// FX rack, and the user library list updated after a store with 512 entries.
//
// The program runs its rounds as child processes of itself, alternating the reference window and the
// application, and prints the median of every row over the rounds. Each application round runs the real
// start-up and shutdown in-process with a fresh settings folder and opens an offline session as a person
// does. Run it in a private network namespace (LAN discovery broadcasts), ideally in a real window on a
// virtual display and pinned to quiet cores:
//
//   xvfb-run -a -s "-screen 0 1600x1114x24" env QT_QPA_PLATFORM=xcb taskset -c 6,7
//       scripts/netns build-rel/bench/bench_processing_page [--rounds N]
//
// "--console PATH" adds two rounds per round in a session with the console simulator at PATH: one with
// its meter stream at rest (the connected idle rows), one with it streaming (the live meter rows). Each
// round also runs a session whose tabs and pages are first shown at once, with no rest before them. After
// the rounds, one more application round measures the memory rows again once the caches that fill on the
// first revisits and program changes are full (several minutes). "--round [section ...]" runs one
// application round alone, printing its rows (sections: pages, popup, tabs, fx, bank, meters, library;
// atonce; connected, and connected stream, with KX_BENCH_CONSOLE naming the simulator; settle);
// "--reference" the reference window's.
//
// Every timed action is timed as a person sees it: to the frame after which the picture no longer changes
// (each frame is read back and compared with the one before, and the reading's own time is taken off),
// and a page or tab chosen by its button also to the first frame in which that button answered.
//
// Besides the times, every timed action counts the objects it made (a figure the machine's load does not
// change) and every idle row the frames drawn. KX_BENCH_CENSUS lists those objects by class;
// KX_BENCH_PERF_CTL samples only the actions named by KX_BENCH_PERF_LABEL (see cFrameProbe::PerfControl).
#include "Application.h"
#include "Channel.h"
#include "ChannelManager.h"
#include "ConnectionInterface.h"
#include "ConnectionInterfaceStateMachine.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "CustomStripType.h"
#include "FXDriverHolder.h"
#include "HeapCounter.h"
#include "IdleIncubationController.h"
#include "Library.h"
#include "LibraryManager.h"
#include "LibraryManagerRecipient.h"
#include "MenuManager.h"
#include "MenuModel.h"
#include "ParamDriver.h"
#include "PersistentLocalSettings.h"
#include "PersistentSettingBool.h"
#include "ProcFile.h"
#include "ProcessingType.h"
#include "QQmlObjectListModel.h"
#include "QtLayerManager.h"
#include "RunApplication.h"
#include "RunningApplication.h"
#include "SelectedAudioChannelDriverHolder.h"
#include "SelectionManager.h"
#include "SystemDataLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QEventLoop>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QImage>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QQuickWindow>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <malloc.h>
#include <sstream>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <optional>
#include <string>
#include <sys/types.h>
#include <unistd.h>
#include <utility>
#include <vector>

// The object hooks Qt keeps for inspection tools (Qt Core's qhooks_p.h): slot 3 is called from every
// QObject's constructor, slot 4 from its destructor.
extern "C" quintptr qtHookData[];

namespace {

// The window's items are found and clicked as the window tests do.
using RunningApplication::Click;
using RunningApplication::Find;
using RunningApplication::FindItem;
using RunningApplication::MainWindow;

using Clock = std::chrono::steady_clock;
constexpr int kHookAddQObject = 3;
constexpr int kHookRemoveQObject = 4;
constexpr int kIdleSeconds = 5;
constexpr int kWindowWidth = 1600;
constexpr int kWindowHeight = 1114;
constexpr int kTimeoutMs = 30000;
constexpr const char* kSpawnVariable = "KX_BENCH_SPAWN_NS";
// The console simulator's program, for the connected rows (--console PATH).
constexpr const char* kConsoleVariable = "KX_BENCH_CONSOLE";

double MsBetween(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double, std::milli>(to - from).count();
}

// ---- figures of a process, from /proc ----

struct sProcessSample {
    Clock::time_point mAt;
    std::map<std::string, long> mSwitchesByThread; // by "name (id)"
    std::map<std::string, double> mCpuByThread;    // seconds, by "name (id)"
    double mCpuSeconds = 0; // every live thread's time on a CPU
    long mSwitches = 0;     // voluntary context switches: sleeps that ended in a wake-up
    long mRssKiB = 0;
    long mPeakKiB = 0;
};

sProcessSample SampleProcess(pid_t pid)
{
    sProcessSample sample;
    sample.mAt = Clock::now();
    const std::string base = "/proc/" + std::to_string(pid);
    if (DIR* tasks = opendir((base + "/task").c_str())) {
        while (const dirent* entry = readdir(tasks)) {
            if (entry->d_name[0] == '.')
                continue;
            const std::string task = base + "/task/" + entry->d_name;
            std::ifstream schedstat(task + "/schedstat");
            unsigned long long runNs = 0;
            schedstat >> runNs;
            sample.mCpuSeconds += double(runNs) / 1e9;
            const long switches = ReadNumberAfter(task + "/status", "voluntary_ctxt_switches:");
            sample.mSwitches += switches;
            std::ifstream comm(task + "/comm");
            std::string name;
            std::getline(comm, name);
            sample.mSwitchesByThread[name + " (" + entry->d_name + ")"] = switches;
            sample.mCpuByThread[name + " (" + entry->d_name + ")"] = double(runNs) / 1e9;
        }
        closedir(tasks);
    }
    sample.mRssKiB = ReadNumberAfter(base + "/status", "VmRSS:");
    sample.mPeakKiB = ReadNumberAfter(base + "/status", "VmHWM:");
    return sample;
}

// ---- rows: printed by the rounds, gathered by the parent ----

double Median(std::vector<double> values);

void Row(const std::string& key, double value)
{
    std::printf("ROW\t%s\t%.4f\n", key.c_str(), value);
    std::fflush(stdout);
}

// ---- objects made, counted by Qt's creation hook on the GUI thread ----

std::atomic<long> gObjectsMade{0};
// Objects made on the GUI thread and not yet destroyed there.
std::atomic<long> gObjectsAlive{0};
// Objects of every thread alive, counted on whichever thread each is made and ends: what a repeated action
// keeps, without the drift of an object made on one thread and destroyed on another.
std::atomic<long> gAllObjectsAlive{0};
Qt::HANDLE gGuiThread = nullptr;
// With KX_BENCH_CENSUS set, the objects each timed action made and left alive are listed by class; with
// KX_BENCH_CENSUS=rounds, those each round of page revisits made and left alive instead.
bool gCensus = false;
bool gCensusByRound = false;
std::set<QObject*> gMadeAlive;

void CountObject(QObject* object)
{
    gAllObjectsAlive.fetch_add(1, std::memory_order_relaxed);
    if (QThread::currentThreadId() != gGuiThread)
        return;
    gObjectsMade.fetch_add(1, std::memory_order_relaxed);
    gObjectsAlive.fetch_add(1, std::memory_order_relaxed);
    if (gCensus)
        gMadeAlive.insert(object);
}

void ForgetObject(QObject* object)
{
    gAllObjectsAlive.fetch_sub(1, std::memory_order_relaxed);
    if (QThread::currentThreadId() == gGuiThread)
        gObjectsAlive.fetch_sub(1, std::memory_order_relaxed);
    if (gCensus && QThread::currentThreadId() == gGuiThread)
        gMadeAlive.erase(object);
}

void PrintCensus(const char* what)
{
    if (!gCensus)
        return;
    // By class and the nearest ancestor that existed before the action (where the new objects hang).
    std::map<std::string, int> byClass;
    for (QObject* object : gMadeAlive) {
        const QObject* anchor = object->parent();
        if (auto* item = qobject_cast<QQuickItem*>(object); item && item->parentItem())
            anchor = item->parentItem();
        while (anchor && gMadeAlive.count(const_cast<QObject*>(anchor))) {
            auto* anchorItem = qobject_cast<const QQuickItem*>(anchor);
            anchor = anchorItem && anchorItem->parentItem() ? anchorItem->parentItem() : anchor->parent();
        }
        std::string where;
        for (const QObject* a = anchor; a && where.size() < 160; a = a->parent()) {
            if (!a->objectName().isEmpty() || QByteArray(a->metaObject()->className()).contains("QMLTYPE"))
                where += std::string(" < ") + a->metaObject()->className() + (a->objectName().isEmpty() ? "" : " " + a->objectName().toStdString());
        }
        ++byClass[std::string(object->metaObject()->className()) + where];
    }
    std::vector<std::pair<int, std::string>> sorted;
    for (const auto& [name, count] : byClass)
        sorted.emplace_back(count, name);
    std::sort(sorted.rbegin(), sorted.rend());
    std::fprintf(stderr, "census %s: %zu alive\n", what, gMadeAlive.size());
    for (std::size_t i = 0; i < sorted.size() && i < 25; ++i)
        std::fprintf(stderr, "  %6d %s\n", sorted[i].first, sorted[i].second.c_str());
    gMadeAlive.clear();
}

// Resident memory by kind of mapping (from /proc/self/smaps) beside malloc's own count of live bytes.
struct sMemorySplit {
    long mRssKiB = 0;
    long mHeapKiB = 0; // the [heap] mapping: malloc's main arena
    long mAnonKiB = 0; // other anonymous mappings: thread arenas, large blocks, the script engine, GL
    long mFileKiB = 0; // mappings of files and devices
    std::ptrdiff_t mMallocLive = 0;
    long mObjects = 0; // objects alive, of every thread
};

// With KX_BENCH_TRIM set, the allocator hands its free pages back to the system before each sample and
// what that returned is printed: the resident memory it keeps for reuse, told apart from what is alive.
sMemorySplit SplitMemory()
{
    if (qEnvironmentVariableIsSet("KX_BENCH_TRIM")) {
        const long rss = ReadNumberAfter("/proc/self/status", "VmRSS:");
        const auto from = Clock::now();
        malloc_trim(0);
        std::fprintf(stderr, "trim %.2f ms: %ld KiB\n", MsBetween(from, Clock::now()),
                     ReadNumberAfter("/proc/self/status", "VmRSS:") - rss);
    }
    sMemorySplit split;
    std::ifstream smaps("/proc/self/smaps");
    std::string line;
    long* kind = nullptr;
    while (std::getline(smaps, line)) {
        if (line.empty())
            continue;
        // A mapping's header: "start-end perms offset dev inode [path]".
        if (std::isxdigit(static_cast<unsigned char>(line[0])) && line.find('-') < 16 &&
            line.compare(0, 4, "Rss:") != 0) {
            std::istringstream fields(line);
            std::string range, perms, offset, dev, inode, path;
            fields >> range >> perms >> offset >> dev >> inode;
            std::getline(fields >> std::ws, path);
            kind = path == "[heap]" ? &split.mHeapKiB
                   : (path.empty() || path[0] == '[') ? &split.mAnonKiB
                                                      : &split.mFileKiB;
            continue;
        }
        if (kind && line.compare(0, 4, "Rss:") == 0) {
            const long kib = std::strtol(line.c_str() + 4, nullptr, 10);
            *kind += kib;
            split.mRssKiB += kib;
        }
    }
    split.mMallocLive = HeapCounter::LiveBytes();
    split.mObjects = gAllObjectsAlive.load();
    return split;
}

void InstallObjectCounter()
{
    gGuiThread = QThread::currentThreadId();
    gCensus = qEnvironmentVariableIsSet("KX_BENCH_CENSUS");
    gCensusByRound = qEnvironmentVariable("KX_BENCH_CENSUS") == QLatin1String("rounds");
    qtHookData[kHookAddQObject] = reinterpret_cast<quintptr>(&CountObject);
    qtHookData[kHookRemoveQObject] = reinterpret_cast<quintptr>(&ForgetObject);
}

// Turns the event loop until `done` holds or `ms` have passed, sleeping between events (a loop that only
// polled would keep a core busy and spoil the idle figures); answers whether `done` holds.
// The rounds run inside one event of the application's loop, and every wait below turns a loop nested in
// it: an object the application hands to deleteLater() from a timed action (a Loader's old item, a closed
// popup) would otherwise outlive the round, hidden but still following the selection, as it never does in
// the application, whose loop deletes it on its next turn.
void DeleteDeferred()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

bool SpinUntil(const std::function<bool()>& done, int ms = kTimeoutMs)
{
    DeleteDeferred();
    if (done())
        return true;
    QEventLoop loop;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, &loop, [&] {
        if (done())
            loop.quit();
    });
    poll.start(2);
    // A timer of the wait's own, gone with it: a detached single shot would stay alive for the whole
    // time-out and fire later, in the middle of another measurement.
    QTimer deadline;
    deadline.setSingleShot(true);
    QObject::connect(&deadline, &QTimer::timeout, &loop, &QEventLoop::quit);
    deadline.start(ms);
    loop.exec();
    return done();
}

// Turns the event loop for a while, waking only for the application's own events.
void Spin(int ms)
{
    DeleteDeferred();
    QEventLoop loop;
    QTimer::singleShot(ms, Qt::PreciseTimer, &loop, &QEventLoop::quit);
    loop.exec();
}

// Counts the timer events the GUI thread delivers, by receiver (a QTimer by its parent's class), so an
// idle row can name what woke the thread.
class cTimerCensus : public QObject
{
public:
    cTimerCensus() { QCoreApplication::instance()->installEventFilter(this); }
    ~cTimerCensus() override { QCoreApplication::instance()->removeEventFilter(this); }
    cTimerCensus(const cTimerCensus&) = delete;
    cTimerCensus& operator=(const cTimerCensus&) = delete;

    void Print(const std::string& key, double seconds) const
    {
        for (const auto& [receiver, count] : mCounts) {
            if (double(count) / seconds >= 1)
                std::fprintf(stderr, "%s: timer events of %s %.1f/s\n", key.c_str(), receiver.c_str(),
                             double(count) / seconds);
        }
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Timer) {
            const QObject* owner = watched->inherits("QTimer") && watched->parent() ? watched->parent() : watched;
            std::string name = owner->metaObject()->className();
            if (!owner->objectName().isEmpty())
                name += " " + owner->objectName().toStdString();
            ++mCounts[name];
        }
        return false;
    }

private:
    std::map<std::string, long> mCounts;
};

// Counts the emissions of a signal connected to Count.
class cSignalCounter : public QObject
{
    Q_OBJECT

public:
    long mCount = 0;

public slots:
    void Count() { ++mCount; }
};

// Objects the engine is making asynchronously and has not completed.
bool IncubationUnderWay(QQmlEngine* engine)
{
    const QQmlIncubationController* controller = engine ? engine->incubationController() : nullptr;
    return controller && controller->incubatingObjectCount() > 0;
}

// The application's maker of content ahead of need, when the engine has it.
const cIdleIncubationController* IdleIncubation(QQmlEngine* engine)
{
    return engine ? dynamic_cast<const cIdleIncubationController*>(engine->incubationController()) : nullptr;
}

// Objects made asynchronously for what the window shows: content made ahead of need is out of sight.
bool ShownIncubationUnderWay(QQmlEngine* engine)
{
    const cIdleIncubationController* idle = IdleIncubation(engine);
    return IncubationUnderWay(engine) && !(idle && idle->AheadUnderWay());
}

// Anything made asynchronously, or content ahead of need still to be made: the window is not at rest.
bool AnyMakingUnderWay(QQmlEngine* engine)
{
    const cIdleIncubationController* idle = IdleIncubation(engine);
    return IncubationUnderWay(engine) || (idle && idle->aheadPending());
}

// ---- frames of a window ----

// How long the probe waits without a frame, with nothing being made for the window, before it takes the
// picture as settled.
constexpr int kRestMs = 250;

// What a person sees of a timed action, each in milliseconds from its start: the frame after which the
// picture no longer changes, the first frame in which the watched area (the button pressed) changed, and
// the first frame whose state passed the action's test; -1 when it did not come.
struct sSeen {
    double mSettledMs = -1;
    double mAnswerMs = -1;
    double mShownMs = -1;
    long mFrames = 0;  // frames drawn until the window rested
    long mChanges = 0; // of them, the frames that changed the picture
    double mReadMs = 0; // the readings' own time up to the settled frame, taken off the figures
};

// A frame read back as it is drawn: whether it changed the picture of the frame before, whether the watched
// area differs from the picture before the action, and the time the reading itself took (taken off the
// action's times).
struct sFramePicture {
    Clock::time_point mAt;
    bool mChanged = false;
    bool mWatchedChanged = false;
    double mReadMs = 0;
};

// A change a person sees: some colour channel of some pixel moved by more than this many levels. Less is
// what text drawn again from a grown glyph cache, or two runs of the same build, differ by (a level or
// three in a few hundred pixels).
constexpr int kSeenLevels = 8;

bool PixelsDiffer(quint32 a, quint32 b)
{
    for (int shift = 0; shift < 32; shift += 8) {
        if (std::abs(int((a >> shift) & 0xff) - int((b >> shift) & 0xff)) > kSeenLevels)
            return true;
    }
    return false;
}

// Whether two frames differ as a person sees it within `area` and outside `ignored` (window pixels from
// the top; the frame buffer's rows run from the bottom up).
bool FramesDiffer(const std::vector<quint32>& a, const std::vector<quint32>& b, int stride, int height, const QRect& area,
                  const QRect& ignored = {})
{
    const QRect rect = area & QRect(0, 0, stride, height);
    for (int y = rect.top(); y <= rect.bottom(); ++y) {
        const std::size_t row = std::size_t(height - 1 - y) * std::size_t(stride);
        const quint32* left = a.data() + row;
        const quint32* right = b.data() + row;
        if (std::memcmp(left + rect.left(), right + rect.left(), std::size_t(rect.width()) * sizeof(quint32)) == 0)
            continue;
        const bool rowIgnored = y >= ignored.top() && y <= ignored.bottom();
        for (int x = rect.left(); x <= rect.right(); ++x) {
            if (rowIgnored && x >= ignored.left() && x <= ignored.right())
                continue;
            if (left[x] != right[x] && PixelsDiffer(left[x], right[x]))
                return true;
        }
    }
    return false;
}

// Counts the frames a window draws and finds the first frame whose state passed a test: the test runs as
// the scene graph synchronises (the GUI thread is blocked then, so it may read the items), and the time
// is taken when that frame has been swapped to the screen. For the settled picture of an action, each
// frame is read back from the frame buffer as it is drawn, and compared with the one before.
class cFrameProbe
{
public:
    explicit cFrameProbe(QQuickWindow* window) : mWindow(window)
    {
        mSyncConnection = QObject::connect(
            window, &QQuickWindow::beforeSynchronizing, window,
            [this] {
                const long sync = mSyncs.fetch_add(1) + 1;
                std::lock_guard<std::mutex> lock(mMutex);
                if (mTest && mReadySync < 0 && mTest())
                    mReadySync = sync;
            },
            Qt::DirectConnection);
        mRenderConnection = QObject::connect(
            window, &QQuickWindow::afterRendering, window, [this] { ReadPicture(); }, Qt::DirectConnection);
        mSwapConnection = QObject::connect(
            window, &QQuickWindow::frameSwapped, window,
            [this] {
                mFrames.fetch_add(1);
                std::lock_guard<std::mutex> lock(mMutex);
                const Clock::time_point now = Clock::now();
                if (mReadySync >= 0 && mReadySync == mSyncs.load() && !mReadyAt) {
                    mReadyAt = now;
                    mReadyFrame = long(mSeen.size());
                }
                if (mPending) {
                    mPending->mAt = now;
                    if (mRecording)
                        mSeen.push_back(*mPending);
                    mPending.reset();
                }
            },
            Qt::DirectConnection);
        // The buffers made once: the heap rows do not see the readings.
        const QSize size = window->size() * window->devicePixelRatio();
        mPixels.resize(std::size_t(std::max(size.width(), kWindowWidth)) * std::size_t(std::max(size.height(), kWindowHeight)));
        mSpare.resize(mPixels.size());
        mBefore.resize(mPixels.size());
    }
    ~cFrameProbe()
    {
        QObject::disconnect(mSyncConnection);
        QObject::disconnect(mRenderConnection);
        QObject::disconnect(mSwapConnection);
    }
    cFrameProbe(const cFrameProbe&) = delete;
    cFrameProbe& operator=(const cFrameProbe&) = delete;

    long Frames() const { return mFrames.load(); }
    QQuickWindow* Window() const { return mWindow; }
    // Milliseconds the last timed action itself took on the GUI thread (bindings, objects made), before
    // any frame: the rest of its time is the drawing.
    double LastActMs() const { return mLastActMs; }
    // Names the next timed action in the census.
    void Label(std::string label) { mLabel = std::move(label); }
    // Work for the window still under way that no frame shows yet (objects made asynchronously for it):
    // the picture has not settled while it holds.
    void SetBusy(std::function<bool()> busy) { mBusy = std::move(busy); }

    // Milliseconds from the start of `act` to the swap of the first frame that passes `shown`; -1 on a
    // time-out. Once the state passes on the GUI thread one frame is asked for, in case nothing else
    // would draw one.
    double TimeToFrame(const std::function<void()>& act, const std::function<bool()>& shown, long* objects = nullptr)
    {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mTest = shown;
            mReadySync = -1;
            mReadyAt.reset();
        }
        const long objectsBefore = gObjectsMade.load();
        gMadeAlive.clear();
        const bool profiled = PerfControl("enable");
        const Clock::time_point start = Clock::now();
        act();
        mLastActMs = MsBetween(start, Clock::now());
        bool asked = false;
        double result = -1;
        SpinUntil([&] {
            std::lock_guard<std::mutex> lock(mMutex);
            if (mReadyAt) {
                result = MsBetween(start, *mReadyAt);
                return true;
            }
            if (!asked && mTest()) {
                mWindow->update();
                asked = true;
            }
            return false;
        });
        if (profiled)
            PerfControl("disable");
        if (objects)
            *objects = gObjectsMade.load() - objectsBefore;
        if (!gCensusByRound)
            PrintCensus(mLabel.c_str());
        std::lock_guard<std::mutex> lock(mMutex);
        mTest = nullptr;
        return result;
    }

    // The settled picture of `act`, as a person sees it: every frame from the action on is read back
    // until the window rests (the state passed `shown`, no frame for kRestMs and nothing under way for
    // it), and the time is that of the last frame whose picture differed from the one before (at least
    // that of the first frame passing `shown`). `watch` (window coordinates) is the area whose first
    // change answers the action: the pressed button. The readings' own time is taken off every figure.
    sSeen TimeToSettled(const std::function<void()>& act, const std::function<bool()>& shown, long* objects = nullptr,
                        const QRectF& watch = {}, const QRectF& ignored = {})
    {
        // The picture before the action: one frame drawn and read.
        mReading = true;
        {
            std::lock_guard<std::mutex> lock(mMutex);
            const qreal ratio = mWindow->devicePixelRatio();
            mWatch = QRectF(watch.topLeft() * ratio, watch.size() * ratio).toAlignedRect();
            mIgnored = QRectF(ignored.topLeft() * ratio, ignored.size() * ratio).toAlignedRect();
        }
        const long framesBefore = mFrames.load();
        mWindow->update();
        SpinUntil([&] { return mFrames.load() > framesBefore; }, 5000);
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mBefore = mPixels;
            mSeen.clear();
            mRecording = true;
            mTest = shown;
            mReadySync = -1;
            mReadyAt.reset();
            mReadyFrame = -1;
        }
        const long objectsBefore = gObjectsMade.load();
        gMadeAlive.clear();
        const bool traced = !qEnvironmentVariableIsEmpty("KX_BENCH_SETTLE");
        const sProcessSample cpuBefore = traced ? SampleProcess(getpid()) : sProcessSample();
        const bool profiled = PerfControl("enable");
        const Clock::time_point start = Clock::now();
        act();
        mLastActMs = MsBetween(start, Clock::now());
        bool asked = false;
        long framesSeen = -1;
        Clock::time_point lastFrame = Clock::now();
        SpinUntil([&] {
            std::lock_guard<std::mutex> lock(mMutex);
            if (!asked && mTest()) {
                mWindow->update();
                asked = true;
            }
            const Clock::time_point now = Clock::now();
            if (mFrames.load() != framesSeen) {
                framesSeen = mFrames.load();
                lastFrame = now;
                return false;
            }
            return mReadyAt && MsBetween(lastFrame, now) >= kRestMs && !(mBusy && mBusy());
        });
        if (profiled)
            PerfControl("disable");
        mReading = false;
        if (objects)
            *objects = gObjectsMade.load() - objectsBefore;
        PrintCensus(mLabel.c_str());
        std::lock_guard<std::mutex> lock(mMutex);
        mRecording = false;
        mTest = nullptr;
        const sSeen seen = Settle(start);
        // KX_BENCH_SETTLE=1 traces every settled action, with the CPU each kind of thread spent on it until
        // the window rested (the GUI thread, the scene graph's render thread, the rasteriser's threads).
        if (traced) {
            const sProcessSample cpuAfter = SampleProcess(getpid());
            std::map<std::string, double> byKind;
            for (const auto& [thread, cpu] : cpuAfter.mCpuByThread) {
                const auto was = cpuBefore.mCpuByThread.find(thread);
                const std::string kind = thread.substr(0, thread.find_first_of("-( "));
                byKind[kind] += 1000.0 * (cpu - (was == cpuBefore.mCpuByThread.end() ? 0 : was->second));
            }
            std::string cpu;
            for (const auto& [kind, ms] : byKind) {
                if (ms >= 0.5)
                    cpu += " " + kind + " " + std::to_string(int(ms + 0.5));
            }
            std::fprintf(stderr, "settle %s: shown %.1f, answer %.1f, settled %.1f ms; %ld frames, %ld changes, %.1f ms read; CPU ms%s\n",
                         mLabel.c_str(), seen.mShownMs, seen.mAnswerMs, seen.mSettledMs, seen.mFrames, seen.mChanges,
                         seen.mReadMs, cpu.c_str());
        }
        return seen;
    }

private:
    // On the render thread, after the frame is drawn and before it is swapped: the frame buffer read back
    // and compared with the frame before, and its watched area with the picture before the action.
    void ReadPicture()
    {
        if (!mReading.load())
            return;
        const QSize size = mWindow->size() * mWindow->devicePixelRatio();
        if (std::size_t(size.width()) * std::size_t(size.height()) > mSpare.size())
            return;
        mWindow->beginExternalCommands();
        QOpenGLContext* context = QOpenGLContext::currentContext();
        // The drawing itself is finished first: the swap would wait for it as well, so only the reading
        // after it is the probe's own time.
        if (context)
            context->functions()->glFinish();
        const Clock::time_point begin = Clock::now();
        if (context) {
            QOpenGLFunctions* gl = context->functions();
            gl->glBindFramebuffer(GL_FRAMEBUFFER, context->defaultFramebufferObject());
            gl->glPixelStorei(GL_PACK_ALIGNMENT, 4);
            gl->glReadPixels(0, 0, size.width(), size.height(), GL_RGBA, GL_UNSIGNED_BYTE, mSpare.data());
        }
        mWindow->endExternalCommands();
        std::lock_guard<std::mutex> lock(mMutex);
        const QRect whole(QPoint(0, 0), size);
        sFramePicture picture;
        picture.mChanged = FramesDiffer(mSpare, mPixels, size.width(), size.height(), whole, mIgnored);
        picture.mWatchedChanged = !mWatch.isEmpty() && FramesDiffer(mSpare, mBefore, size.width(), size.height(), mWatch);
        mPixels.swap(mSpare);
        picture.mReadMs = MsBetween(begin, Clock::now());
        mPending = picture;
        // KX_BENCH_SETTLE_PICTURES=FOLDER saves every frame of an action that changed the picture (slow: for
        // finding what changes, not for the figures).
        const QString folder = qEnvironmentVariable("KX_BENCH_SETTLE_PICTURES");
        if (mRecording && !folder.isEmpty() && picture.mChanged) {
            QImage image(reinterpret_cast<const uchar*>(mPixels.data()), size.width(), size.height(),
                         QImage::Format_RGBA8888);
            QString label = QString::fromStdString(mLabel).replace(QLatin1Char(' '), QLatin1Char('_'));
            image.mirrored().save(QDir(folder).filePath(
                QStringLiteral("%1_%2_%3.png").arg(label).arg(mPictureSerial++).arg(mSeen.size())));
        }
    }

    // The figures of the frames recorded since `start` (mMutex held).
    sSeen Settle(Clock::time_point start) const
    {
        sSeen seen;
        seen.mFrames = long(mSeen.size());
        double read = 0;
        for (std::size_t i = 0; i < mSeen.size(); ++i) {
            const sFramePicture& frame = mSeen[i];
            read += frame.mReadMs;
            const double at = MsBetween(start, frame.mAt) - read;
            if (frame.mChanged) {
                ++seen.mChanges;
                seen.mSettledMs = at;
                seen.mReadMs = read;
            }
            if (seen.mAnswerMs < 0 && frame.mWatchedChanged)
                seen.mAnswerMs = at;
            if (long(i) == mReadyFrame)
                seen.mShownMs = at;
        }
        seen.mSettledMs = std::max(seen.mSettledMs, seen.mShownMs);
        return seen;
    }

    // With KX_BENCH_PERF_CTL naming the control fifo of "perf record --control fifo:CTL,ACK -D -1" (ACK in
    // KX_BENCH_PERF_ACK) and KX_BENCH_PERF_LABEL a part of the action's label, only the actions so labelled
    // are sampled: a profile of one page's first visit without the start-up around it.
    bool PerfControl(const char* command) const
    {
        const QByteArray fifo = qgetenv("KX_BENCH_PERF_CTL");
        const QByteArray wanted = qgetenv("KX_BENCH_PERF_LABEL");
        if (fifo.isEmpty() || wanted.isEmpty() || mLabel.find(wanted.constData()) == std::string::npos)
            return false;
        std::ofstream(fifo.constData()) << command << std::endl;
        const QByteArray ack = qgetenv("KX_BENCH_PERF_ACK");
        if (!ack.isEmpty()) {
            std::ifstream answer(ack.constData());
            std::string line;
            std::getline(answer, line);
        }
        return true;
    }

    QQuickWindow* mWindow;
    std::atomic<long> mSyncs{0};
    std::atomic<long> mFrames{0};
    double mLastActMs = 0;
    std::mutex mMutex;
    std::function<bool()> mTest;
    long mReadySync = -1;
    std::optional<Clock::time_point> mReadyAt;
    QMetaObject::Connection mSyncConnection;
    QMetaObject::Connection mRenderConnection;
    QMetaObject::Connection mSwapConnection;
    std::string mLabel;
    std::function<bool()> mBusy;
    // The pictures (under mMutex but for mReading): the last frame read and the buffer of the next.
    std::atomic<bool> mReading{false};
    std::vector<quint32> mPixels;
    std::vector<quint32> mSpare;
    QRect mWatch;
    QRect mIgnored; // an area whose changes are no part of what the action waits for
    std::vector<quint32> mBefore; // the picture before the action
    std::optional<sFramePicture> mPending;
    bool mRecording = false;
    std::vector<sFramePicture> mSeen;
    long mReadyFrame = -1;
    int mPictureSerial = 0;
};

// The window over kIdleSeconds as it is: rows key_cpu, key_wakeups and key_frames; answers the frames
// drawn per second.
double SampleWindow(const std::string& key, cFrameProbe& probe);

// The window at rest for kIdleSeconds, once it has settled (a second without a frame and nothing being
// made, at most thirty seconds: the work a page leaves for idle time, such as pictures loading and content
// made ahead of need, is done by then): CPU in % of a core, wake-ups per second and frames drawn, as rows
// key_cpu, key_wakeups and key_frames.
void MeasureIdle(const std::string& key, cFrameProbe& probe)
{
    QQmlEngine* engine = qmlEngine(probe.Window());
    const Clock::time_point settleLimit = Clock::now() + std::chrono::seconds(30);
    for (long frames = -1; (frames != probe.Frames() || AnyMakingUnderWay(engine)) && Clock::now() < settleLimit;) {
        frames = probe.Frames();
        Spin(1000);
    }
    SampleWindow(key, probe);
}

// The console, and the offline replay, send a meter frame every 40 ms.
constexpr double kMeterUpdatesPerSecond = 25;

// The window while meters stream (it never rests): the rows of SampleWindow after a second of the
// stream, and key_frames_per_update, the frames drawn for each meter frame sent.
void MeasureLive(const std::string& key, cFrameProbe& probe)
{
    Spin(1000);
    Row(key + "_frames_per_update", SampleWindow(key, probe) / kMeterUpdatesPerSecond);
}

double SampleWindow(const std::string& key, cFrameProbe& probe)
{
    const sProcessSample before = SampleProcess(getpid());
    const long framesBefore = probe.Frames();
    const cTimerCensus census;
    Spin(kIdleSeconds * 1000);
    const sProcessSample after = SampleProcess(getpid());
    const double seconds = std::chrono::duration<double>(after.mAt - before.mAt).count();
    Row(key + "_cpu", 100.0 * (after.mCpuSeconds - before.mCpuSeconds) / seconds);
    Row(key + "_wakeups", double(after.mSwitches - before.mSwitches) / seconds);
    Row(key + "_frames", double(probe.Frames() - framesBefore));
    census.Print(key, seconds);
    const double framesPerSecond = double(probe.Frames() - framesBefore) / seconds;
    // Which threads woke and which worked (the GUI thread against the render thread), for whoever looks
    // for the cause.
    for (const auto& [thread, count] : after.mSwitchesByThread) {
        const auto it = before.mSwitchesByThread.find(thread);
        const double perSecond = double(count - (it == before.mSwitchesByThread.end() ? 0 : it->second)) / seconds;
        const auto cpu = before.mCpuByThread.find(thread);
        const double cpuPercent =
            100.0 * (after.mCpuByThread.at(thread) - (cpu == before.mCpuByThread.end() ? 0 : cpu->second)) / seconds;
        if (perSecond >= 1 || cpuPercent >= 0.5)
            std::fprintf(stderr, "%s: %s %.1f wake-ups/s, CPU %.1f %%\n", key.c_str(), thread.c_str(), perSecond,
                         cpuPercent);
    }
    return framesPerSecond;
}

// ---- what shows on screen ----

bool IsLoading(const QQuickItem* item)
{
    // Loader and Image share the status values: 2 is Loading.
    if (!item->inherits("QQuickLoader") && !item->inherits("QQuickImageBase"))
        return false;
    return item->property("status").toInt() == 2;
}

// Nothing visible below the item is still loading (a loader's document or an image's picture).
bool NothingLoading(const QQuickItem* item)
{
    if (!item->isVisible())
        return true;
    if (IsLoading(item))
        return false;
    const QList<QQuickItem*> children = item->childItems();
    return std::all_of(children.cbegin(), children.cend(), [](const QQuickItem* child) { return NothingLoading(child); });
}

bool Fail(const char* what)
{
    std::fprintf(stderr, "bench: %s\n", what);
    return false;
}

// The median time to the frame of the window drawn again with nothing changed, over 5 frames spinMs apart.
double RedrawMs(cFrameProbe& probe, QQuickWindow* window, int spinMs)
{
    std::vector<double> redraws;
    for (int i = 0; i < 5; ++i) {
        redraws.push_back(probe.TimeToFrame([window] { window->update(); }, [] { return true; }));
        Spin(spinMs);
    }
    std::sort(redraws.begin(), redraws.end());
    return redraws[redraws.size() / 2];
}

// The CPU time of this process's threads (GUI, render, the software rasteriser's) per frame of the window
// drawn again unchanged, over kRedraws frames: unlike the time to the frame, it does not grow when other
// programs share the cores. The share of each thread goes to the log.
double RedrawCpuMs(cFrameProbe& probe, QQuickWindow* window, const std::string& key, int kRedraws = 20)
{
    const sProcessSample before = SampleProcess(getpid());
    for (int i = 0; i < kRedraws; ++i)
        probe.TimeToFrame([window] { window->update(); }, [] { return true; });
    const sProcessSample after = SampleProcess(getpid());
    for (const auto& [thread, cpu] : after.mCpuByThread) {
        const auto it = before.mCpuByThread.find(thread);
        const double ms = 1000.0 * (cpu - (it == before.mCpuByThread.end() ? 0 : it->second)) / kRedraws;
        if (ms >= 0.1 && !key.empty())
            std::fprintf(stderr, "%s: %s %.2f ms CPU per frame\n", key.c_str(), thread.c_str(), ms);
    }
    return 1000.0 * (after.mCpuSeconds - before.mCpuSeconds) / kRedraws;
}

// ---- the reference: a trivial Qt Quick window ----

const char* const kReferenceDocument = R"(
import QtQuick
Window {
    width: 1600; height: 1114; visible: true; color: "black"
    property bool animate: false
    property int page: 0
    Rectangle {
        objectName: "mover"
        width: 100; height: 100; color: "white"
        NumberAnimation on x { running: animate; from: 0; to: 1400; duration: 2000; loops: Animation.Infinite }
    }
    Loader {
        objectName: "pages"
        y: 200; width: parent.width; height: parent.height - 200
        sourceComponent: page === 1 ? first : (page === 2 ? second : null)
    }
    Component { id: first; Rectangle { objectName: "page1"; color: "#202020"; Text { text: "First"; color: "white" } } }
    Component { id: second; Rectangle { objectName: "page2"; color: "#303030"; Text { text: "Second"; color: "white" } } }
}
)";

int RunReference()
{
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(kReferenceDocument, QUrl(QStringLiteral("qrc:/ReferenceWindow.qml")));
    std::unique_ptr<QObject> object(component.create());
    auto* window = qobject_cast<QQuickWindow*>(object.get());
    if (!window) {
        std::fprintf(stderr, "bench: %s\n", qPrintable(component.errorString()));
        return 1;
    }
    cFrameProbe probe(window);
    const double started = probe.TimeToFrame([] {}, [window] { return window->isExposed(); });
    const long spawnNs = long(qEnvironmentVariable(kSpawnVariable).toLongLong());
    Q_UNUSED(started);
    if (spawnNs > 0) {
        const long nowNs = long(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
        Row("ref_start_ms", double(nowNs - spawnNs) / 1e6);
    }
    const sProcessSample start = SampleProcess(getpid());
    Row("ref_start_rss_mib", double(start.mRssKiB) / 1024);
    Row("ref_start_peak_mib", double(start.mPeakKiB) / 1024);

    MeasureIdle("ref_idle", probe);
    window->setProperty("animate", true);
    MeasureIdle("ref_anim", probe);
    window->setProperty("animate", false);

    auto* pages = window->findChild<QQuickItem*>(QStringLiteral("pages"));
    probe.SetBusy([&engine] { return IncubationUnderWay(&engine); });
    std::vector<double> first;
    std::vector<double> later;
    for (int i = 0; i < 12; ++i) {
        const int page = 1 + i % 2;
        const double ms = probe.TimeToSettled([window, page] { window->setProperty("page", page); },
                                              [pages] { return pages->property("item").value<QQuickItem*>() != nullptr; })
                              .mSettledMs;
        (i < 2 ? first : later).push_back(ms);
        Spin(50);
    }
    Row("ref_switch_first_ms", first[0]);
    std::sort(later.begin(), later.end());
    Row("ref_switch_ms", later[later.size() / 2]);
    // The floor of any frame of this window: a clear and a present, nothing drawn but a small square.
    window->setProperty("page", 0);
    Spin(100);
    Row("ref_redraw_ms", RedrawMs(probe, window, 50));
    Row("ref_redraw_cpu_ms", RedrawCpuMs(probe, window, "ref_redraw"));
    return 0;
}

// ---- the application ----

// Saves the window's picture as NAME.png in the folder KX_BENCH_GRAB names, if it names one: pictures of
// two builds taken at the same steps are compared pixel by pixel.
void GrabWindow(QQuickWindow* window, const std::string& name)
{
    const QString folder = qEnvironmentVariable("KX_BENCH_GRAB");
    if (folder.isEmpty())
        return;
    window->grabWindow().save(QDir(folder).filePath(QString::fromStdString(name) + QStringLiteral(".png")));
}

// ---- what a frame draws (KX_BENCH_DRAW_CENSUS=1) ----

// Every visible item that draws, with the window area it covers after its clips: by kind, the area drawn
// opaque and blended in window areas (the overdraw factor), the clipping items and the layers, and the
// biggest blended items. What the rasteriser spends per frame follows mostly from these areas.
struct sDrawShare {
    long mItems = 0;
    double mOpaque = 0;
    double mBlended = 0;
};

QString ItemPath(const QQuickItem* item)
{
    QStringList names;
    for (const QQuickItem* at = item; at && names.size() < 5; at = at->parentItem()) {
        QString name = at->objectName();
        if (name.isEmpty()) {
            const QString type = QString::fromLatin1(at->metaObject()->className());
            name = type.section(QLatin1Char('_'), 0, 0);
        }
        names.prepend(name);
    }
    return names.join(QLatin1Char('/'));
}

bool DrawsOpaque(const QQuickItem* item, double opacity)
{
    if (opacity < 1.0)
        return false;
    if (item->inherits("QQuickRectangle")) {
        const QColor color = item->property("color").value<QColor>();
        return color.alpha() == 255 && item->property("radius").toReal() == 0 &&
               !item->property("gradient").value<QObject*>();
    }
    return false;
}

void CensusOf(const QQuickItem* item, QRectF clip, double opacity, std::map<std::string, sDrawShare>& kinds,
              std::vector<std::pair<double, QString>>& blended, long& clips, long& layers)
{
    if (!item->isVisible())
        return;
    opacity *= item->opacity();
    if (opacity <= 0)
        return;
    const QRectF onScreen = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())) & clip;
    if (const QObject* layer = item->property("layer").value<QObject*>(); layer && layer->property("enabled").toBool()) {
        ++layers;
        std::fprintf(stderr, "draw census: layer %.0fx%.0f %s\n", onScreen.width(), onScreen.height(),
                     qPrintable(ItemPath(item)));
        // What the layer holds is drawn into it only when it changes; the frame draws the layer's effect.
        return;
    }
    if (item->clip()) {
        ++clips;
        clip &= onScreen;
    }
    if (item->flags() & QQuickItem::ItemHasContents && !onScreen.isEmpty()) {
        double area = onScreen.width() * onScreen.height() / (kWindowWidth * kWindowHeight);
        if (item->inherits("QQuickRectangle") && !item->property("gradient").value<QObject*>() &&
            item->property("color").value<QColor>().alpha() == 0) {
            // A frame without a fill draws its border strip only.
            const QObject* border = item->property("border").value<QObject*>();
            const double width = border && border->property("color").value<QColor>().alpha() > 0
                                     ? border->property("width").toReal()
                                     : 0;
            area = std::min(area, 2 * (onScreen.width() + onScreen.height()) * width / (kWindowWidth * kWindowHeight));
        }
        std::string kind = item->metaObject()->className();
        kind = kind.substr(0, kind.find("_QML"));
        sDrawShare& share = kinds[kind];
        ++share.mItems;
        if (area <= 0) {
        } else if (DrawsOpaque(item, opacity)) {
            share.mOpaque += area;
        } else {
            share.mBlended += area;
            blended.emplace_back(area, QString::fromStdString(kind) + QLatin1Char(' ') + ItemPath(item));
        }
    }
    for (const QQuickItem* child : item->childItems())
        CensusOf(child, clip, opacity, kinds, blended, clips, layers);
}

// Which parts of the window cost the frame's CPU (KX_BENCH_DRAW_SPLIT=1): each part is hidden by its
// opacity (nothing moves) while the window is drawn again, from the window's top down into every part
// whose share is more than a millisecond.
void SplitDrawCost(cFrameProbe& probe, QQuickWindow* window, QQuickItem* item, double whole, int depth)
{
    for (QQuickItem* child : item->childItems()) {
        if (!child->isVisible() || child->opacity() <= 0)
            continue;
        const qreal opacity = child->opacity();
        child->setOpacity(0);
        const double without = RedrawCpuMs(probe, window, "", 8);
        child->setOpacity(opacity);
        const double share = whole - without;
        if (share < 1.0)
            continue;
        std::fprintf(stderr, "draw split: %*s%.1f ms %s\n", 2 * depth, "", share, qPrintable(ItemPath(child)));
        if (depth < 12)
            SplitDrawCost(probe, window, child, whole, depth + 1);
    }
}

// The frame's CPU each kind of drawing item costs (KX_BENCH_DRAW_KINDS=1): the items of one kind stop
// drawing their own node (a rectangle loses its fill and border, any other item its opacity when it has no
// children) while the window is drawn again.
void CollectDrawing(QQuickItem* item, std::map<std::string, std::vector<QQuickItem*>>& kinds)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    if (item->flags() & QQuickItem::ItemHasContents) {
        std::string kind = item->metaObject()->className();
        kind = kind.substr(0, kind.find("_QML"));
        if (item->inherits("QQuickRectangle")) {
            const bool round = item->property("radius").toReal() > 0;
            const bool solid = item->property("color").value<QColor>().alpha() == 255;
            kind = std::string("rectangle") + (round ? " round" : "") + (solid ? " solid" : " translucent");
        }
        if (item->inherits("QQuickRectangle") || item->childItems().isEmpty())
            kinds[kind].push_back(item);
    }
    for (QQuickItem* child : item->childItems())
        CollectDrawing(child, kinds);
}

void CollectOutside(QQuickItem* item, std::vector<QQuickItem*>& outside)
{
    if (!item->isVisible() || item->opacity() <= 0)
        return;
    const QRectF at = item->mapRectToScene(item->childrenRect() | QRectF(0, 0, item->width(), item->height()));
    if (!at.intersects(QRectF(0, 0, kWindowWidth, kWindowHeight))) {
        outside.push_back(item);
        return;
    }
    for (QQuickItem* child : item->childItems())
        CollectOutside(child, outside);
}

void SplitDrawCostByKind(cFrameProbe& probe, QQuickWindow* window)
{
    std::map<std::string, std::vector<QQuickItem*>> kinds;
    CollectDrawing(window->contentItem(), kinds);
    {
        std::vector<QQuickItem*> outside;
        CollectOutside(window->contentItem(), outside);
        const double whole = RedrawCpuMs(probe, window, "", 24);
        std::vector<qreal> opacities;
        for (QQuickItem* item : outside) {
            opacities.push_back(item->opacity());
            item->setOpacity(0);
        }
        const double without = RedrawCpuMs(probe, window, "", 24);
        for (std::size_t i = 0; i < outside.size(); ++i)
            outside[i]->setOpacity(opacities[i]);
        std::fprintf(stderr, "draw kinds: %6.1f of %.1f ms %4zu outside the window\n", whole - without, whole,
                     outside.size());
    }
    for (const auto& [kind, items] : kinds) {
        const double whole = RedrawCpuMs(probe, window, "", 24);
        std::vector<std::pair<QVariant, QVariant>> saved;
        for (QQuickItem* item : items) {
            if (item->inherits("QQuickRectangle")) {
                QObject* border = item->property("border").value<QObject*>();
                saved.emplace_back(item->property("color"), border->property("width"));
                item->setProperty("color", QColor(Qt::transparent));
                border->setProperty("width", 0);
            } else {
                saved.emplace_back(item->opacity(), QVariant());
                item->setOpacity(0);
            }
        }
        const double without = RedrawCpuMs(probe, window, "", 24);
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (items[i]->inherits("QQuickRectangle")) {
                items[i]->setProperty("color", saved[i].first);
                items[i]->property("border").value<QObject*>()->setProperty("width", saved[i].second);
            } else {
                items[i]->setOpacity(saved[i].first.toReal());
            }
        }
        std::fprintf(stderr, "draw kinds: %6.1f of %.1f ms %4zu %s\n", whole - without, whole, items.size(), kind.c_str());
        if (!qEnvironmentVariableIsEmpty("KX_BENCH_DRAW_ITEMS")) {
            for (QQuickItem* item : items) {
                const QRectF at = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
                std::fprintf(stderr, "draw kinds:   %4.0f,%4.0f %4.0fx%-4.0f r%.1f %s\n", at.x(), at.y(), at.width(),
                             at.height(), item->property("radius").toReal(), qPrintable(ItemPath(item)));
            }
        }
    }
}

void PrintDrawCensus(QQuickWindow* window, const char* what)
{
    if (qEnvironmentVariableIsEmpty("KX_BENCH_DRAW_CENSUS"))
        return;
    std::map<std::string, sDrawShare> kinds;
    std::vector<std::pair<double, QString>> blended;
    long clips = 0;
    long layers = 0;
    CensusOf(window->contentItem(), QRectF(0, 0, kWindowWidth, kWindowHeight), 1.0, kinds, blended, clips, layers);
    sDrawShare total;
    for (const auto& [kind, share] : kinds) {
        total.mItems += share.mItems;
        total.mOpaque += share.mOpaque;
        total.mBlended += share.mBlended;
        std::fprintf(stderr, "draw census %s: %-28s %5ld items, opaque %.3f, blended %.3f windows\n", what,
                     kind.c_str(), share.mItems, share.mOpaque, share.mBlended);
    }
    std::fprintf(stderr, "draw census %s: total %ld items, opaque %.3f, blended %.3f windows, %ld clips, %ld layers\n",
                 what, total.mItems, total.mOpaque, total.mBlended, clips, layers);
    std::sort(blended.begin(), blended.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
    for (std::size_t i = 0; i < blended.size() && i < 60; ++i)
        std::fprintf(stderr, "draw census %s:   blended %.3f %s\n", what, blended[i].first,
                     qPrintable(blended[i].second));
}

// What the window's frame draws and what each part of it costs, as the variables KX_BENCH_DRAW_CENSUS,
// KX_BENCH_DRAW_KINDS and KX_BENCH_DRAW_SPLIT ask.
void DrawDiagnostics(cFrameProbe& probe, QQuickWindow* window, const char* what)
{
    PrintDrawCensus(window, what);
    if (!qEnvironmentVariableIsEmpty("KX_BENCH_DRAW_KINDS"))
        SplitDrawCostByKind(probe, window);
    if (!qEnvironmentVariableIsEmpty("KX_BENCH_DRAW_SPLIT")) {
        const double whole = RedrawCpuMs(probe, window, "", 8);
        std::fprintf(stderr, "draw split %s: whole %.1f ms\n", what, whole);
        SplitDrawCost(probe, window, window->contentItem(), whole, 0);
    }
}

struct sPage {
    cMenuManager::ePageType mType;
    const char* mKey;
    const char* mPlace;
    const char* mButton; // its button in the title bar
};

class cAppRound
{
public:
    // Sections: "pages", "popup", "tabs", "fx", "bank", "meters", "library"; all when empty. "settle"
    // only when named.
    cAppRound(QQuickWindow* window, QStringList sections) : mWindow(window), mProbe(window), mSections(std::move(sections)) {}

    bool Run();

private:
    cConnectionInterface* Interface() const { return cConnectionInterface::ExistingInterface(); }
    bool OpenOfflineSession();
    // A session with the console simulator (its program named by kConsoleVariable), at rest.
    bool ConnectedSession();
    QQuickItem* Place(int page) const;
    bool PageShown(int page) const;
    // A page chosen as a person does, by its title-bar button.
    sSeen Visit(int page, long* objects = nullptr);
    // Where the mix panel's strip bounces its name box; empty when there is none.
    QRectF BounceArea() const;
    // The rows of a page's visit: KEY_ms to the settled page, KEY_answer_ms to its button's answer.
    void VisitRows(const std::string& key, const sSeen& seen);
    void Pages();
    // First visits of every page but processing, as rows PREFIX_KEY_...; with `idle`, each page's idle rows.
    void FirstVisits(const std::string& prefix, bool idle);
    // First shows of every processing tab, as rows PREFIX_tab_NAME_..., after the page rested restMs.
    void FirstTabs(const std::string& prefix, int restMs);
    // A session whose first tab shows and page visits come at once, before anything could be made ahead.
    void AtOnce();
    // One visit of every page `wanted` lets through, each followed by a short rest; with `record`, the
    // later-visit rows and pictures.
    void RevisitRound(const std::function<bool(const sPage&)>& wanted, bool record);
    // Rests restMs, or until what is made ahead of need is made (restMs of a minute or more), as rows KEY_...
    void MadeAhead(const std::string& key, int restMs);
    void LibraryPopup();
    void ChannelsAndTabs();
    // The row of the processing tab list at `index`; null when there is none.
    QQuickItem* TabRow(int index) const;
    // A processing tab of the selected channel chosen as a person does, by its row in the tab list.
    sSeen ShowTab(int type, long* objects = nullptr, const std::string& label = {});
    // The FX rack of the first FX return, shown on its channel tab: the time to its frame and the objects
    // made on the way; null parts (the failure told) when it does not show.
    struct sFxRack {
        QQuickItem* mPlace = nullptr;
        QQuickItem* mLoader = nullptr;
        cParamDriver* mProgram = nullptr;
        double mMs = 0;
        long mObjects = 0;
    };
    sFxRack ShowFxRack();
    // The rack's panel made again for program `type`: the time to its frame; `panels` counts the panels
    // made, `objects` the objects.
    double ChangeFxProgram(const sFxRack& rack, cSignalCounter& loads, int type, long* panels, long* objects);
    void FxProgramChanges();
    void LibraryList();
    void LiveMeters();
    // What page revisits and FX program changes add once the caches that fill on the first ones are
    // full: a section of its own, named only.
    void SettledMemory();
    // Memory after a garbage collection and the deferred deletions: what is kept, not what waits to go.
    sMemorySplit CollectedMemory() const;
    // The three pages with the most meters, live: rows live_STREAM_PAGE_*.
    // With `diagnose`, only what each page's frame draws and costs (see DrawDiagnostics), measured before
    // the stream starts: a frame of the stream would count as the redrawn frame's.
    void LiveMeterPages(const std::string& stream, bool diagnose = false);
    void BankSwitch();

    bool Wanted(const char* section) const { return mSections.isEmpty() || mSections.contains(QLatin1String(section)); }

    QQuickWindow* mWindow;
    cFrameProbe mProbe;
    const QStringList mSections;
    QQuickItem* mMainPage = nullptr;
};

constexpr sPage kPages[] = {
    {cMenuManager::Processing, "processing", "processingPagePlace", "pageButton_Processing"},
    {cMenuManager::Routing, "routing", "processingPagePlace", "pageButton_Routing"},
    {cMenuManager::Meters, "meters", "meterPagePlace", "pageButton_Meters"},
    {cMenuManager::Scenes, "scenes", "scenesPagePlace", "pageButton_Scenes"},
    {cMenuManager::Setup, "setup", "setupPagePlace", "pageButton_Setup"},
    {cMenuManager::Utility, "utility", "utilityPagePlace", "pageButton_Utility"},
    {cMenuManager::IOPatch, "iopatch", "ioPatchPagePlace", "pageButton_IO Patch"},
};

// The processing tabs, in the order the bench shows them: an input's, and an aux's graphic EQ.
const cProcessingType::eProcessingTypeId kTabs[] = {cProcessingType::GATE, cProcessingType::PEQ,
                                                    cProcessingType::COMPRESSOR, cProcessingType::HPF,
                                                    cProcessingType::INSERT, cProcessingType::CHANNEL,
                                                    cProcessingType::GEQ};

const sPage& PageOf(int type)
{
    for (const sPage& page : kPages) {
        if (page.mType == type)
            return page;
    }
    return kPages[0];
}

bool cAppRound::OpenOfflineSession()
{
    QQuickItem* eula = Find(mWindow, "eula");
    if (eula && eula->isVisible()) {
        Click(mWindow, Find(mWindow, "acceptButton"));
        if (!SpinUntil([&] { return !eula->isVisible(); }))
            return Fail("the licence stays");
    }
    QQuickItem* connect = Find(mWindow, "connectButton");
    mMainPage = Find(mWindow, "mainPage");
    if (!connect || !mMainPage || !SpinUntil([&] { return connect->isVisible(); }))
        return Fail("no chooser");
    cConnectionStatus* normal = Interface()->connectionManager()->normalConnection();
    long objects = 0;
    const double ms = mProbe.TimeToSettled([&] { Click(mWindow, connect); },
                                         [&] {
                                             return mMainPage->isVisible() &&
                                                    normal->currentState() ==
                                                        cConnectionInterfaceStateMachine::ConnectedState &&
                                                    PageShown(cMenuManager::Processing);
                                         },
                                         &objects).mSettledMs;
    if (ms < 0)
        return Fail("the offline session did not come up");
    Row("session_open_ms", ms);
    Row("session_open_objects", double(objects));
    return true;
}

bool cAppRound::ConnectedSession()
{
    const QString program = qEnvironmentVariable(kConsoleVariable);
    QProcess console;
    console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // A console with nothing metered: what keeps the application awake is its own doing. The section
    // "stream" has it stream its meters instead, for the live rows.
    const bool stream = mSections.contains(QLatin1String("stream"));
    console.start(program, stream ? QStringList() : QStringList{QStringLiteral("--no-meters")});
    if (!console.waitForStarted(10000))
        return Fail("the console simulator did not start");
    Spin(1000);
    mMainPage = Find(mWindow, "mainPage");
    cConnectionStatus* normal = Interface()->connectionManager()->normalConnection();
    if (!mMainPage)
        return Fail("no main page");
    normal->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), true);
    const bool connected = SpinUntil([&] {
        return mMainPage->isVisible() && normal->currentState() == cConnectionInterfaceStateMachine::ConnectedState &&
               PageShown(cMenuManager::Processing);
    });
    if (connected && stream) {
        LiveMeterPages("console");
    } else if (connected) {
        MeasureIdle("connected_processing", mProbe);
        Interface()->menu()->setSelectedPage(cMenuManager::Meters);
        MeasureIdle("connected_meters", mProbe);
    }
    console.write("quit\n");
    console.waitForFinished(5000);
    return connected || Fail("no session with the console simulator");
}

QQuickItem* cAppRound::Place(int page) const
{
    return mMainPage ? FindItem(mMainPage, QString::fromLatin1(PageOf(page).mPlace)) : nullptr;
}

bool cAppRound::PageShown(int page) const
{
    QQuickItem* place = Place(page);
    if (!place || !place->isVisible() || place->childItems().isEmpty())
        return false;
    auto* loader = place->childItems().constLast();
    if (!loader->property("item").value<QQuickItem*>())
        return false;
    return NothingLoading(place);
}

sSeen cAppRound::Visit(int page, long* objects)
{
    mProbe.Label(std::string("visit ") + PageOf(page).mKey);
    QQuickItem* button = FindItem(mWindow->contentItem(), QString::fromLatin1(PageOf(page).mButton));
    if (!button) {
        Fail("no title-bar button");
        return {};
    }
    const QRectF area = button->mapRectToScene(QRectF(0, 0, button->width(), button->height()));
    return mProbe.TimeToSettled([this, button] { Click(mWindow, button); }, [this, page] { return PageShown(page); },
                                objects, area,
                                page == cMenuManager::Processing || page == cMenuManager::Routing ? BounceArea() : QRectF());
}

QRectF cAppRound::BounceArea() const
{
    // Between processing and routing the bar moves to or from the bottom, and the mix panel's strip
    // bounces its name box (scaled up by 15 % and back in 225 ms, as its screen specifies): a flourish,
    // not something the page waits for.
    QQuickItem* panel = FindItem(mWindow->contentItem(), QStringLiteral("processingMixPanel"));
    QObject* strip = panel ? panel->property("strip").value<QObject*>() : nullptr;
    auto* box = strip ? strip->property("nameRectangle").value<QQuickItem*>() : nullptr;
    if (!box)
        return {};
    const QRectF at = box->mapRectToScene(QRectF(0, 0, box->width(), box->height()));
    return at.adjusted(-0.1 * at.width() - 2, -0.1 * at.height() - 2, 0.1 * at.width() + 2, 0.1 * at.height() + 2);
}

void cAppRound::VisitRows(const std::string& key, const sSeen& seen)
{
    Row(key + "_ms", seen.mSettledMs);
    Row(key + "_answer_ms", seen.mAnswerMs);
    Row(key + "_shown_ms", seen.mShownMs);
    Row(key + "_frames", double(seen.mFrames));
}

void cAppRound::FirstVisits(const std::string& prefix, bool idle)
{
    // First visits, each from the processing page (with `idle`, the page at rest after it).
    for (const sPage& page : kPages) {
        if (page.mType == cMenuManager::Processing)
            continue;
        long objects = 0;
        VisitRows(prefix + "_" + page.mKey, Visit(page.mType, &objects));
        Row(prefix + "_" + page.mKey + "_objects", double(objects));
        Row(prefix + "_" + page.mKey + "_gui_ms", mProbe.LastActMs());
        if (idle)
            MeasureIdle(std::string("idle_") + page.mKey, mProbe);
        Row(prefix + "_back_to_processing_ms", Visit(cMenuManager::Processing).mSettledMs);
        if (idle)
            Spin(300);
    }
}

void cAppRound::FirstTabs(const std::string& prefix, int restMs)
{
    // The first show of every processing tab, after the page rested restMs on an input channel.
    cChannelManager* channels = Interface()->channelManager();
    channels->selected()->setChannel(channels->inputChannels()->at(0));
    Spin(restMs);
    for (const auto tab : kTabs) {
        long objects = 0;
        const std::string name = QMetaEnum::fromType<cProcessingType::eProcessingTypeId>().valueToKey(tab);
        const sSeen seen = ShowTab(tab, &objects, prefix + " ");
        Row(prefix + "_tab_" + name + "_ms", seen.mSettledMs);
        Row(prefix + "_tab_" + name + "_answer_ms", seen.mAnswerMs);
        Row(prefix + "_tab_" + name + "_objects", double(objects));
    }
}

void cAppRound::Pages()
{
    MeasureIdle("idle_processing", mProbe);
    FirstVisits("first", true);
    Row("rss_all_pages_mib", double(SampleProcess(getpid()).mRssKiB) / 1024);
    // Later visits: three more rounds of every page; what the last round added, each figure taken after a
    // garbage collection and the deferred deletions: resident memory, malloc's live bytes, and the objects
    // alive (every thread's). KX_BENCH_REVISIT_ROUNDS=N runs N rounds instead, KX_BENCH_REVISIT_PAGES="meters,..."
    // visits only those pages (the processing page between them), and each round from the second on
    // prints to stderr what it added: resident, malloc's live bytes, and the resident of the process's
    // other mappings (script heap, GL buffers, files), after a garbage collection.
    const int rounds = std::max(3, qEnvironmentVariableIntValue("KX_BENCH_REVISIT_ROUNDS"));
    const QStringList only =
        qEnvironmentVariable("KX_BENCH_REVISIT_PAGES").split(QLatin1Char(','), Qt::SkipEmptyParts);
    const bool trace = rounds > 3 || !only.isEmpty();
    const auto wanted = [&only](const sPage& page) {
        return only.isEmpty() || page.mType == cMenuManager::Processing ||
               only.contains(QLatin1String(page.mKey));
    };
    // With KX_BENCH_HEAP_STACKS=N as well, the rounds from the third on (from KX_BENCH_TRACE_ROUND=R on,
    // if given) are traced, and the N call stacks whose live bytes grew most from the round after the
    // trace began to the end are printed: what the later rounds kept, not what they only replaced.
    const int stacks = trace ? qEnvironmentVariableIntValue("KX_BENCH_HEAP_STACKS") : 0;
    const int traceFrom = qEnvironmentVariableIsSet("KX_BENCH_TRACE_ROUND")
                              ? std::max(1, qEnvironmentVariableIntValue("KX_BENCH_TRACE_ROUND"))
                              : 2;
    sMemorySplit split;
    sMemorySplit lastBefore;
    for (int round = 0; round < rounds; ++round) {
        if (round == rounds - 1)
            lastBefore = CollectedMemory();
        if (stacks > 0 && round == traceFrom)
            HeapCounter::StartTrace();
        if (trace) {
            const sMemorySplit now = CollectedMemory();
            if (stacks > 0 && round == traceFrom + 1)
                HeapCounter::MarkTrace();
            if (gCensusByRound)
                PrintCensus(("revisit round " + std::to_string(round - 1)).c_str());
            if (round > 0)
                std::fprintf(stderr, "revisit round %d: resident %+ld KiB, malloc live %+ld KiB, heap mapping %+ld KiB, "
                             "other anonymous %+ld KiB, files %+ld KiB, objects %+ld\n",
                             round, now.mRssKiB - split.mRssKiB, long((now.mMallocLive - split.mMallocLive) / 1024),
                             now.mHeapKiB - split.mHeapKiB, now.mAnonKiB - split.mAnonKiB,
                             now.mFileKiB - split.mFileKiB, now.mObjects - split.mObjects);
            split = now;
        }
        RevisitRound(wanted, round == 1);
    }
    const sMemorySplit lastAfter = CollectedMemory();
    Row("revisit_rss_kib", double(lastAfter.mRssKiB - lastBefore.mRssKiB));
    Row("revisit_heap_kib", double(lastAfter.mMallocLive - lastBefore.mMallocLive) / 1024);
    Row("revisit_objects", double(lastAfter.mObjects - lastBefore.mObjects));
    if (stacks > 0)
        HeapCounter::StopTrace(stderr, stacks);
    Visit(cMenuManager::Processing);
}

void cAppRound::RevisitRound(const std::function<bool(const sPage&)>& wanted, bool record)
{
    for (const sPage& page : kPages) {
        if (!wanted(page))
            continue;
        long objects = 0;
        const sSeen seen = Visit(page.mType, &objects);
        if (record) {
            GrabWindow(mWindow, std::string("page_") + page.mKey);
            VisitRows(std::string("again_") + page.mKey, seen);
            Row(std::string("again_") + page.mKey + "_objects", double(objects));
        }
        Spin(200);
    }
}

sMemorySplit cAppRound::CollectedMemory() const
{
    qmlEngine(mMainPage)->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return SplitMemory();
}

void cAppRound::LibraryPopup()
{
    auto popupShown = [this] {
        QQuickItem* box = FindItem(mWindow->contentItem(), QStringLiteral("libraryBox"));
        return box && box->isVisible() && NothingLoading(box);
    };
    auto close = [this] {
        QQuickItem* box = FindItem(mWindow->contentItem(), QStringLiteral("libraryBox"));
        QQuickItem* outside = FindItem(mWindow->contentItem(), QStringLiteral("outside"));
        // A person closes the popup beside its box: the middle of the area around it lies under the box.
        if (box && outside)
            QTest::mouseClick(mWindow, Qt::LeftButton, {}, outside->mapToScene(QPointF(4, 4)).toPoint());
        const bool closed = SpinUntil([this] {
            QQuickItem* left = FindItem(mWindow->contentItem(), QStringLiteral("libraryBox"));
            return !left || !left->isVisible();
        });
        if (!closed)
            Fail("the LIBRARY popup stays open");
        Spin(300);
    };
    long rssBefore = 0;
    for (int open = 0; open < 4; ++open) {
        if (open == 3)
            rssBefore = SampleProcess(getpid()).mRssKiB;
        long objects = 0;
        const double ms = mProbe.TimeToSettled([this] { QMetaObject::invokeMethod(mMainPage, "openLibraryPopup"); },
                                             popupShown, &objects).mSettledMs;
        if (open < 2) {
            Row(open == 0 ? "first_library_ms" : "again_library_ms", ms);
            Row(open == 0 ? "first_library_objects" : "again_library_objects", double(objects));
        }
        close();
    }
    Row("library_revisit_rss_kib", double(SampleProcess(getpid()).mRssKiB - rssBefore));
}

QQuickItem* cAppRound::TabRow(int index) const
{
    QQuickItem* tabList = FindItem(Place(cMenuManager::Processing), QStringLiteral("processingTabList"));
    QQuickItem* tabView = tabList ? FindItem(tabList, QStringLiteral("listView")) : nullptr;
    QQuickItem* row = nullptr;
    if (tabView)
        QMetaObject::invokeMethod(tabView, "itemAtIndex", Q_RETURN_ARG(QQuickItem*, row), Q_ARG(int, index));
    return row;
}

sSeen cAppRound::ShowTab(int type, long* objects, const std::string& label)
{
    cMenuManager* menu = Interface()->menu();
    QQuickItem* place = Place(cMenuManager::Processing);
    // The graphic EQ is a mix's: an aux is chosen for it, an input for the others.
    cChannelManager* channels = Interface()->channelManager();
    cChannel* channel = type == cProcessingType::GEQ ? channels->configuredAuxChannels()->at(0)
                                                      : channels->inputChannels()->at(0);
    if (channels->selected()->channel() != channel) {
        channels->selected()->setChannel(channel);
        SpinUntil([&] { return menu->getProcessingTypeIndex(cProcessingType::eProcessingTypeId(type)) >= 0; }, 5000);
        Spin(300);
    }
    QQuickItem* row = TabRow(menu->getProcessingTypeIndex(cProcessingType::eProcessingTypeId(type)));
    if (!row) {
        Fail("no processing tab");
        return {};
    }
    const std::string name =
        QMetaEnum::fromType<cProcessingType::eProcessingTypeId>().valueToKey(type);
    mProbe.Label(label + "tab " + name);
    return mProbe.TimeToSettled([this, row] { Click(mWindow, row); }, [place] { return NothingLoading(place); },
                                objects, row->mapRectToScene(QRectF(0, 0, row->width(), row->height())));
}

void cAppRound::ChannelsAndTabs()
{
    cChannelManager* channels = Interface()->channelManager();
    cSelectionManager* selection = channels->selected();
    QQuickItem* place = Place(cMenuManager::Processing);
    auto settled = [place] { return NothingLoading(place); };
    auto select = [selection](cChannel* channel) { return [selection, channel] { selection->setChannel(channel); }; };
    auto switchTo = [&](cChannel* channel, long* objects = nullptr) {
        return mProbe.TimeToSettled(select(channel), settled, objects).mSettledMs;
    };

    // Processing tabs shown again (each was shown before).
    selection->setChannel(channels->inputChannels()->at(0));
    Spin(300);
    std::vector<double> later;
    std::vector<double> laterGui;
    long laterObjects = 0;
    for (int round = 0; round < 2; ++round) {
        for (const auto tab : kTabs) {
            long objects = 0;
            const std::string name = QMetaEnum::fromType<cProcessingType::eProcessingTypeId>().valueToKey(tab);
            const double ms = ShowTab(tab, &objects).mSettledMs;
            if (round == 0)
                GrabWindow(mWindow, "tab_" + name);
            later.push_back(ms);
            laterGui.push_back(mProbe.LastActMs());
            laterObjects = std::max(laterObjects, objects);
            Spin(100);
        }
    }
    std::sort(later.begin(), later.end());
    Row("tab_switch_ms", later[later.size() / 2]);
    Row("tab_switch_worst_ms", later.back());
    std::sort(laterGui.begin(), laterGui.end());
    Row("tab_switch_gui_ms", laterGui[laterGui.size() / 2]);
    Row("tab_switch_objects", double(laterObjects));

    // Channel switches on the equaliser tab: to inputs not shown before, then between shown channels.
    ShowTab(cProcessingType::PEQ);
    std::vector<double> fresh;
    std::vector<long> freshObjects;
    for (int i = 1; i <= 5; ++i) {
        long objects = 0;
        fresh.push_back(switchTo(channels->inputChannels()->at(i), &objects));
        freshObjects.push_back(objects);
        Spin(100);
    }
    std::sort(fresh.begin(), fresh.end());
    std::sort(freshObjects.begin(), freshObjects.end());
    Row("channel_new_ms", fresh[fresh.size() / 2]);
    Row("channel_new_objects", double(freshObjects[freshObjects.size() / 2]));
    const std::vector<cChannel*> chain{channels->inputChannels()->at(0), channels->configuredAuxChannels()->at(0),
                                       channels->inputChannels()->at(1)};
    for (cChannel* channel : chain) {
        switchTo(channel);
        ShowTab(cProcessingType::PEQ);
    }
    std::vector<double> shown;
    std::vector<double> shownGui;
    std::vector<long> shownObjects;
    for (int i = 0; i < 9; ++i) {
        long objects = 0;
        mProbe.Label("channel " + chain[std::size_t(i) % chain.size()]->objectName().toStdString());
        shown.push_back(switchTo(chain[std::size_t(i) % chain.size()], &objects));
        if (i < int(chain.size()))
            GrabWindow(mWindow, "channel_" + std::to_string(i));
        shownGui.push_back(mProbe.LastActMs());
        shownObjects.push_back(objects);
        Spin(100);
    }
    std::sort(shown.begin(), shown.end());
    std::sort(shownObjects.begin(), shownObjects.end());
    Row("channel_switch_ms", shown[shown.size() / 2]);
    Row("channel_switch_worst_ms", shown.back());
    Row("channel_switch_objects", double(shownObjects[shownObjects.size() / 2]));
    std::sort(shownGui.begin(), shownGui.end());
    Row("channel_switch_gui_ms", shownGui[shownGui.size() / 2]);
    // Frames a switch draws until the window rests (no frame for half a second): what the switch costs a
    // person after its first frame shows it. The tab switch goes the tab list's longest way.
    auto framesUntilRest = [this](const std::function<void()>& act) {
        Spin(1000);
        const long before = mProbe.Frames();
        act();
        for (long seen = -1; seen != mProbe.Frames();) {
            seen = mProbe.Frames();
            Spin(500);
        }
        return double(mProbe.Frames() - before);
    };
    QQuickItem* tabList = FindItem(place, QStringLiteral("processingTabList"));
    QQuickItem* tabView = tabList ? FindItem(tabList, QStringLiteral("listView")) : nullptr;
    auto clickTab = [this](int index) {
        return [this, index] {
            if (QQuickItem* row = TabRow(index))
                Click(mWindow, row);
        };
    };
    if (!tabView) {
        Fail("no processing tab list");
        return;
    }
    clickTab(0)();
    Row("tab_switch_frames", framesUntilRest(clickTab(tabView->property("count").toInt() - 1)));
    Row("channel_switch_frames", framesUntilRest(select(chain[0])));
    // The floor the drawing sets: the same page drawn again with nothing changed.
    Row("processing_redraw_ms", RedrawMs(mProbe, mWindow, 100));
    Row("processing_redraw_cpu_ms", RedrawCpuMs(mProbe, mWindow, "processing_redraw"));
    DrawDiagnostics(mProbe, mWindow, "processing PEQ");
}

cAppRound::sFxRack cAppRound::ShowFxRack()
{
    cMenuManager* menu = Interface()->menu();
    cChannelManager* channels = Interface()->channelManager();
    cSelectionManager* selection = channels->selected();
    sFxRack rack;
    rack.mPlace = Place(cMenuManager::Processing);
    auto loader = [&rack] { return FindItem(rack.mPlace, QStringLiteral("fxPanelLoader")); };
    mProbe.Label("fx rack");
    rack.mMs = mProbe.TimeToSettled(
        [&] {
            selection->setChannel(channels->fxReturns()->at(0));
            menu->setSelectedProcessingIndex(menu->getProcessingTypeIndex(cProcessingType::CHANNEL));
        },
        [&] {
            QQuickItem* shown = loader();
            return shown && shown->isVisible() && shown->property("item").value<QQuickItem*>() &&
                   NothingLoading(rack.mPlace);
        },
        &rack.mObjects).mSettledMs;
    rack.mLoader = loader();
    cFXDriverHolder* holder = selection->channelDrivers() ? selection->channelDrivers()->fxDriverHolder() : nullptr;
    rack.mProgram = holder ? holder->progTypeDriver() : nullptr;
    if (!rack.mLoader || !rack.mProgram) {
        Fail("no FX rack");
        rack.mProgram = nullptr;
    }
    return rack;
}

double cAppRound::ChangeFxProgram(const sFxRack& rack, cSignalCounter& loads, int type, long* panels, long* objects)
{
    const long loadsBefore = loads.mCount;
    mProbe.Label("fx program " + std::to_string(type));
    const double ms = mProbe.TimeToSettled([&] { rack.mProgram->setValue(UWORD(type)); },
                                           [&] { return loads.mCount > loadsBefore && NothingLoading(rack.mPlace); },
                                           objects)
                          .mSettledMs;
    Spin(100);
    *panels = loads.mCount - loadsBefore;
    return ms;
}

// Types of programs with panels of every kind, and the empty rack.
constexpr int kFxTypes[] = {2, 3, 22, 10, 12, 17, 19, 0};

void cAppRound::FxProgramChanges()
{
    // The rack's first show: the first FX return selected on the channel tab.
    const sFxRack rack = ShowFxRack();
    Row("first_fx_rack_ms", rack.mMs);
    Row("first_fx_rack_objects", double(rack.mObjects));
    if (!rack.mProgram)
        return;
    cSignalCounter loads;
    QObject::connect(rack.mLoader, SIGNAL(loaded()), &loads, SLOT(Count()));
    std::vector<double> times;
    std::vector<long> panels;
    // Ten changes warm the caches; the heap and the objects alive are compared between the eleventh and
    // 104 changes later, the same program on the same panel. KX_BENCH_HEAP_STACKS=N traces the later ones
    // (slower) and prints the N call stacks holding the most bytes they left alive.
    constexpr int kWarm = 10;
    const int stacks = qEnvironmentVariableIntValue("KX_BENCH_HEAP_STACKS");
    sMemorySplit before;
    // KX_BENCH_FX_CYCLES=N runs N cycles of the programs instead of 13 and prints the heap's growth after
    // each cycle, to tell a cache that fills and stops from growth that goes on (the row still compares
    // the eleventh change with the end).
    const int cycles = std::max(1, qEnvironmentVariableIntValue("KX_BENCH_FX_CYCLES"));
    const bool traceCycles = qEnvironmentVariableIsSet("KX_BENCH_FX_CYCLES");
    const int total = kWarm + (traceCycles ? cycles : 13) * int(std::size(kFxTypes));
    for (int change = 0; change < total; ++change) {
        if (change == kWarm) {
            before = CollectedMemory();
            if (stacks > 0)
                HeapCounter::StartTrace();
        } else if (traceCycles && change > kWarm && (change - kWarm) % int(std::size(kFxTypes)) == 0) {
            const sMemorySplit now = CollectedMemory();
            std::fprintf(stderr, "fx heap after %d changes: %+td bytes, objects %+ld\n", change - kWarm,
                         now.mMallocLive - before.mMallocLive, now.mObjects - before.mObjects);
            // The stacks printed at the end are those that grew after the first traced cycle (after cycle
            // KX_BENCH_FX_MARK_CYCLE, if given).
            const int markCycle = std::max(1, qEnvironmentVariableIntValue("KX_BENCH_FX_MARK_CYCLE"));
            if (stacks > 0 && change - kWarm == markCycle * int(std::size(kFxTypes)))
                HeapCounter::MarkTrace();
        }
        long made = 0;
        long panelsMade = 0;
        const double ms =
            ChangeFxProgram(rack, loads, kFxTypes[std::size_t(change) % std::size(kFxTypes)], &panelsMade, &made);
        if (change >= kWarm) {
            times.push_back(ms);
            panels.push_back(panelsMade);
        }
    }
    const sMemorySplit after = CollectedMemory();
    HeapCounter::StopTrace(stderr, stacks);
    std::sort(times.begin(), times.end());
    Row("fx_change_ms", times[times.size() / 2]);
    Row("fx_change_worst_ms", times.back());
    Row("fx_change_panels", double(*std::max_element(panels.begin(), panels.end())));
    Row("fx_heap_growth_bytes", double(after.mMallocLive - before.mMallocLive));
    Row("fx_objects", double(after.mObjects - before.mObjects));
}

void cAppRound::SettledMemory()
{
    // Qt's scene-graph renderer keeps the batches it made for reuse, each with its vertex and index
    // buffers at the largest size it held, and the software GL driver keeps those buffers and its frame
    // scenes in the process's heap; both fill over the first rounds of revisits and program changes and
    // then stop. Here the rows of the offline round are measured again once these are
    // full: KX_BENCH_SETTLE_ROUNDS (35) rounds of revisits, then 5 measured, per round; the FX rack after
    // KX_BENCH_SETTLE_CHANGES (400) program changes, then 104 measured.
    for (const sPage& page : kPages)
        Visit(page.mType);
    const auto every = [](const sPage&) { return true; };
    const int warmRounds = qEnvironmentVariableIsSet("KX_BENCH_SETTLE_ROUNDS")
                               ? qEnvironmentVariableIntValue("KX_BENCH_SETTLE_ROUNDS")
                               : 35;
    constexpr int kMeasuredRounds = 5;
    for (int round = 0; round < warmRounds; ++round)
        RevisitRound(every, false);
    const sMemorySplit before = CollectedMemory();
    for (int round = 0; round < kMeasuredRounds; ++round)
        RevisitRound(every, false);
    const sMemorySplit after = CollectedMemory();
    Row("revisit_settled_rss_kib", double(after.mRssKiB - before.mRssKiB) / kMeasuredRounds);
    Row("revisit_settled_heap_kib", double(after.mMallocLive - before.mMallocLive) / 1024 / kMeasuredRounds);
    Visit(cMenuManager::Processing);

    const sFxRack rack = ShowFxRack();
    if (!rack.mProgram)
        return;
    cSignalCounter loads;
    QObject::connect(rack.mLoader, SIGNAL(loaded()), &loads, SLOT(Count()));
    const int warmChanges = qEnvironmentVariableIsSet("KX_BENCH_SETTLE_CHANGES")
                                ? qEnvironmentVariableIntValue("KX_BENCH_SETTLE_CHANGES")
                                : 50 * int(std::size(kFxTypes));
    constexpr int kMeasuredChanges = 13 * int(std::size(kFxTypes));
    sMemorySplit fxBefore;
    for (int change = 0; change < warmChanges + kMeasuredChanges; ++change) {
        if (change == warmChanges)
            fxBefore = CollectedMemory();
        long made = 0;
        long panels = 0;
        ChangeFxProgram(rack, loads, kFxTypes[std::size_t(change) % std::size(kFxTypes)], &panels, &made);
    }
    Row("fx_settled_heap_bytes", double(CollectedMemory().mMallocLive - fxBefore.mMallocLive));
}

void cAppRound::LibraryList()
{
    // 511 user libraries in the slots, as a show loaded from disk gives them, then one store by the
    // console's answer, with the popup showing the user list.
    cLibraryManager* libraries = Interface()->libraryManager();
    cLibraryManagerRecipient* recipient = cLibraryManager::SystemRecipient();
    auto count = [libraries] { return libraries->userLibModel()->items()->count(); };
    const int countBefore = count();
    libraries->StoreUserLibrary(LIB_PEQ, 0, QStringLiteral("Bench 000"));
    if (!SpinUntil([&] { return count() > countBefore; }, 5000)) {
        Fail("no library store answer");
        return;
    }
    {
        sSystemDataLock lock;
        int model = -1;
        for (int slot = 0; slot < cLibraryManager::kUserSlots && model < 0; ++slot) {
            if (recipient->GetUserLibrary(std::size_t(slot))->IsValid())
                model = slot;
        }
        const sLibrary record = recipient->GetUserLibrary(std::size_t(model))->GetLibrary();
        for (int slot = 0; slot < cLibraryManager::kUserSlots - 1; ++slot) {
            sLibrary named = record;
            const std::string name = "Bench " + std::to_string(511 - slot);
            std::memset(named.mHeader.mFields.mName, 0, sizeof named.mHeader.mFields.mName);
            std::memcpy(named.mHeader.mFields.mName, name.data(), name.size());
            *recipient->GetUserLibrary(std::size_t(slot)) = cLibrary(named);
        }
        *recipient->GetUserLibrary(std::size_t(cLibraryManager::kUserSlots - 1)) = cLibrary();
    }
    libraries->LibraryCachePullReplySlot();
    QMetaObject::invokeMethod(mMainPage, "openLibraryPopup");
    // The processing page under the popup goes on making the channel tray's strips outside the window
    // for a few seconds (a ListView's cache, made in idle time); timed beside the stores they would count
    // as theirs. Waits for a second in which hardly anything was made, at most 30 s.
    const Clock::time_point settleLimit = Clock::now() + std::chrono::seconds(30);
    for (long made = -100; gObjectsMade.load() - made > 10 && Clock::now() < settleLimit;) {
        made = gObjectsMade.load();
        Spin(1000);
    }
    std::vector<double> times;
    std::vector<long> made;
    for (int store = 0; store < 5; ++store) {
        const int before = count();
        long objects = 0;
        const double ms = mProbe.TimeToSettled(
            [&] {
                libraries->StoreUserLibrary(LIB_PEQ, 0, QStringLiteral("Bench new"));
                SpinUntil([&] { return count() != before; }, 10000);
            },
            [&] { return count() != before; }, &objects).mSettledMs;
        times.push_back(ms);
        made.push_back(objects);
        // Back to 511: the new one deleted.
        const int last = cLibraryManager::kUserSlots - 1;
        const int beforeDelete = count();
        libraries->DeleteUserLibrary(last);
        SpinUntil([&] { return count() != beforeDelete; }, 10000);
        Spin(200);
    }
    // The lists' own share of a store: the user lists brought up to date from the slots, no frame.
    std::vector<double> rebuilds;
    const auto setLast = [recipient](const char* name) {
        sSystemDataLock lock;
        cLibrary* last = recipient->GetUserLibrary(std::size_t(cLibraryManager::kUserSlots - 1));
        if (!name) {
            *last = cLibrary();
            return;
        }
        sLibrary named = recipient->GetUserLibrary(0)->GetLibrary();
        std::memset(named.mHeader.mFields.mName, 0, sizeof named.mHeader.mFields.mName);
        std::memcpy(named.mHeader.mFields.mName, name, std::strlen(name));
        *last = cLibrary(named);
    };
    for (int rebuild = 0; rebuild < 9; ++rebuild) {
        setLast("Bench new");
        const Clock::time_point start = Clock::now();
        libraries->LibraryStoreDoneSlot(UWORD(cLibraryManager::kUserSlots - 1), true, QStringLiteral("Bench new"));
        rebuilds.push_back(MsBetween(start, Clock::now()));
        setLast(nullptr);
        libraries->LibraryClearSlot(UWORD(cLibraryManager::kUserSlots - 1), true);
    }
    std::sort(rebuilds.begin(), rebuilds.end());
    std::sort(times.begin(), times.end());
    std::sort(made.begin(), made.end());
    Row("library_rebuild_ms", rebuilds[rebuilds.size() / 2]);
    Row("library_store_ms", times[times.size() / 2]);
    Row("library_store_objects", double(made[made.size() / 2]));
    Row("library_entries", double(count() + 1));
}

void cAppRound::LiveMeterPages(const std::string& stream, bool diagnose)
{
    cMenuManager* menu = Interface()->menu();
    cChannelManager* channels = Interface()->channelManager();
    cSelectionManager* selection = channels->selected();
    const auto showTab = [menu](cProcessingType::eProcessingTypeId type) {
        menu->setSelectedProcessingIndex(menu->getProcessingTypeIndex(type));
    };
    const auto measure = [&](const std::string& page) {
        if (diagnose) {
            GrabWindow(mWindow, "still_" + page);
            DrawDiagnostics(mProbe, mWindow, page.c_str());
        }
        else
            MeasureLive("live_" + stream + "_" + page, mProbe);
    };
    // The processing page as a session opens on it: the first input, its first tab.
    Visit(cMenuManager::Processing);
    selection->setChannel(channels->inputChannels()->at(0));
    menu->setSelectedProcessingIndex(0);
    measure("processing");
    Visit(cMenuManager::Meters);
    measure("meters");
    Visit(cMenuManager::Processing);
    selection->setChannel(channels->fxReturns()->at(0));
    showTab(cProcessingType::CHANNEL);
    measure("fxrack");
    selection->setChannel(channels->inputChannels()->at(0));
    menu->setSelectedProcessingIndex(0);
}

void cAppRound::BankSwitch()
{
    QQuickItem* place = Place(cMenuManager::Processing);
    QQuickItem* page = place && !place->childItems().isEmpty()
                           ? place->childItems().constLast()->property("item").value<QQuickItem*>()
                           : nullptr;
    QQuickItem* bank = page ? FindItem(page, QStringLiteral("processingChannelBank")) : nullptr;
    cQtLayerManager* layers = Interface()->layerManager();
    if (!bank || !layers) {
        Fail("no channel tray");
        return;
    }
    // The standard banks: Inputs, Mix, FX, ...
    constexpr int kInputs = 0;
    constexpr int kFx = 2;
    const auto choose = [page](int bank) { return [page, bank] { page->setProperty("channelBankSelectionIndex", bank); }; };
    // The tray shows the bank once its first strip is there with the bank's first channel; the tray shown
    // is asked for anew, as a bank may have a tray of its own.
    const auto showing = [bank, layers](int index) {
        return [bank, layers, index] {
            const auto* channels = layers->stdBankTypeList()->at(index)->channelList();
            QQuickItem* tray = bank->property("tray").value<QQuickItem*>();
            QQuickItem* list = tray ? tray->property("list").value<QQuickItem*>() : nullptr;
            QQuickItem* first = nullptr;
            // Directly: the test runs on the render thread while the GUI thread waits for it.
            if (list)
                QMetaObject::invokeMethod(list, "itemAtIndex", Qt::DirectConnection,
                                          Q_RETURN_ARG(QQuickItem*, first), Q_ARG(int, 0));
            return channels->count() > 0 && first && first->property("channel").value<QObject*>() == channels->at(0) &&
                   NothingLoading(tray);
        };
    };
    // Until the window rests for a second (30 s at most).
    const auto untilRest = [this] {
        for (long seen = -1, rounds = 0; seen != mProbe.Frames() && rounds < 30; ++rounds) {
            seen = mProbe.Frames();
            Spin(1000);
        }
    };
    Visit(cMenuManager::Processing);
    std::vector<double> times;
    std::vector<double> after;
    std::vector<double> cpu;
    std::vector<double> made;
    std::vector<double> gui;
    for (int round = 0; round < 5; ++round) {
        // Timed to the picture; the probe may ask for one more frame once the picture is there.
        mProbe.TimeToFrame(choose(kFx), showing(kFx));
        untilRest();
        long objects = 0;
        mProbe.Label("bank inputs");
        times.push_back(mProbe.TimeToFrame(choose(kInputs), showing(kInputs), &objects));
        gui.push_back(mProbe.LastActMs());
        made.push_back(double(objects));
        if (round == 1)
            GrabWindow(mWindow, "bank_inputs");
        untilRest();
        // Untimed, as a person switches: every frame after the first, and the CPU of the switch with the
        // second of rest that ends it.
        choose(kFx)();
        untilRest();
        const sProcessSample before = SampleProcess(getpid());
        const long framesBefore = mProbe.Frames();
        choose(kInputs)();
        untilRest();
        const sProcessSample rest = SampleProcess(getpid());
        after.push_back(double(std::max(0L, mProbe.Frames() - framesBefore - 1)));
        cpu.push_back(1000.0 * (rest.mCpuSeconds - before.mCpuSeconds));
    }
    Row("bank_switch_ms", Median(times));
    Row("bank_switch_frames_after", Median(after));
    Row("bank_switch_cpu_ms", Median(cpu));
    Row("bank_switch_objects", Median(made));
    Row("bank_switch_gui_ms", Median(gui));
}

void cAppRound::LiveMeters()
{
    // As a person allows offline meters in the setup: the replay runs at the console's meter rate.
    // With KX_BENCH_DRAW_LIVE set, first what each page draws and costs, and its picture at rest.
    if (!qEnvironmentVariableIsEmpty("KX_BENCH_DRAW_LIVE"))
        LiveMeterPages("replay", true);
    cPersistentLocalSettings::Instance()->offlineMetering()->setValue(true);
    LiveMeterPages("replay");
    cPersistentLocalSettings::Instance()->offlineMetering()->setValue(false);
    Spin(500);
}

void cAppRound::MadeAhead(const std::string& key, int restMs)
{
    // The window at rest on an input's processing page for restMs at most, or until everything is made
    // ahead of need: the time, CPU and objects of what is made meanwhile, and the frames drawn (none:
    // nothing shown changes).
    cChannelManager* channels = Interface()->channelManager();
    channels->selected()->setChannel(channels->inputChannels()->at(0));
    QQmlEngine* engine = qmlEngine(mWindow);
    const sProcessSample before = SampleProcess(getpid());
    const long framesBefore = mProbe.Frames();
    const long objectsBefore = gObjectsMade.load();
    if (restMs < 60000)
        Spin(restMs);
    else
        SpinUntil([engine] { return !AnyMakingUnderWay(engine); }, restMs);
    const sProcessSample after = SampleProcess(getpid());
    Row(key + "_ms", 1000.0 * std::chrono::duration<double>(after.mAt - before.mAt).count());
    Row(key + "_cpu_ms", 1000.0 * (after.mCpuSeconds - before.mCpuSeconds));
    Row(key + "_objects", double(gObjectsMade.load() - objectsBefore));
    Row(key + "_frames", double(mProbe.Frames() - framesBefore));
    Row(key + "_pending", AnyMakingUnderWay(engine) ? 1 : 0);
}

void cAppRound::AtOnce()
{
    FirstTabs("atonce", 0);
    FirstVisits("atonce", false);
}

bool cAppRound::Run()
{
    mProbe.SetBusy([this] { return ShownIncubationUnderWay(qmlEngine(mWindow)); });
    if (mWindow->width() != kWindowWidth || mWindow->height() != kWindowHeight) {
        mWindow->resize(kWindowWidth, kWindowHeight);
        SpinUntil([this] { return mWindow->width() == kWindowWidth; }, 5000);
    }
    MeasureIdle("idle_chooser", mProbe);
    // Only when named: a round with no sections is the offline one, every section of it.
    if (mSections.contains(QLatin1String("connected")))
        return ConnectedSession();
    if (!OpenOfflineSession())
        return false;
    if (mSections.contains(QLatin1String("atonce"))) {
        AtOnce();
        return true;
    }
    // The tabs' first shows once the page has rested 2 s, before anything else touches the page; what is
    // made ahead of need meanwhile and after.
    if (Wanted("tabs")) {
        MadeAhead("ahead_rest", 2000);
        FirstTabs("first", 0);
    }
    MadeAhead("ahead_left", 60000);
    if (Wanted("pages"))
        Pages();
    if (Wanted("popup"))
        LibraryPopup();
    if (Wanted("tabs"))
        ChannelsAndTabs();
    if (Wanted("fx"))
        FxProgramChanges();
    if (Wanted("bank"))
        BankSwitch();
    if (Wanted("meters"))
        LiveMeters();
    if (Wanted("library"))
        LibraryList();
    if (mSections.contains(QLatin1String("settle")))
        SettledMemory();
    return true;
}

int RunApplicationRound(int argc, char* argv[])
{
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("XDG_CACHE_HOME", QDir(home.path()).filePath(QStringLiteral("cache")).toLocal8Bit());
    qputenv("HOME", home.path().toLocal8Bit());
    PrepareProcess();
    QGuiApplication application(argc, argv);
    InstallObjectCounter();
    bool done = false;
    QTimer::singleShot(0, [&] {
        QQuickWindow* window = nullptr;
        if (!SpinUntil([&] {
                window = MainWindow();
                return window && window->isExposed();
            })) {
            Fail("no main window");
            QCoreApplication::exit(9);
            return;
        }
        cFrameProbe first(window);
        first.TimeToFrame([] {}, [] { return true; });
        const long spawnNs = long(qEnvironmentVariable(kSpawnVariable).toLongLong());
        if (spawnNs > 0) {
            const long nowNs =
                long(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
            Row("start_ms", double(nowNs - spawnNs) / 1e6);
        }
        const sProcessSample start = SampleProcess(getpid());
        Row("start_rss_mib", double(start.mRssKiB) / 1024);
        Row("start_peak_mib", double(start.mPeakKiB) / 1024);
        cAppRound round(window, QCoreApplication::arguments().mid(2));
        done = round.Run();
        QCoreApplication::exit(done ? 0 : 8);
    });
    const int code = RunApplication();
    return done ? 0 : (code ? code : 8);
}

// ---- the parent: rounds and the table ----

struct sTableRow {
    const char* mKey;
    const char* mLabel;
    const char* mReference; // the reference row's key, or null
    const char* mGoal;
};

const sTableRow kTable[] = {
    {"start_ms", "start-up to the first frame (ms)", "ref_start_ms", "not worse"},
    {"start_rss_mib", "resident after start (MiB)", "ref_start_rss_mib", "not worse"},
    {"start_peak_mib", "peak resident at start (MiB)", "ref_start_peak_mib", "not worse"},
    {"idle_chooser_cpu", "idle, chooser: CPU %", "ref_idle_cpu", "<= 1"},
    {"idle_chooser_wakeups", "idle, chooser: wake-ups/s", "ref_idle_wakeups", "<= 60"},
    {"idle_chooser_frames", "idle, chooser: frames in 5 s", "ref_idle_frames", "0"},
    {"session_open_ms", "offline session open (ms)", "ref_switch_first_ms", ""},
    {"session_open_objects", "offline session open: objects made", nullptr, ""},
    {"idle_processing_cpu", "idle, processing: CPU %", "ref_idle_cpu", "<= 1"},
    {"idle_processing_wakeups", "idle, processing: wake-ups/s", "ref_idle_wakeups", "<= 60"},
    {"idle_processing_frames", "idle, processing: frames in 5 s", "ref_idle_frames", "0"},
    {"idle_routing_cpu", "idle, routing: CPU %", "ref_idle_cpu", "<= 1"},
    {"idle_routing_wakeups", "idle, routing: wake-ups/s", "ref_idle_wakeups", "<= 60"},
    {"idle_routing_frames", "idle, routing: frames in 5 s", "ref_idle_frames", "0"},
    {"idle_meters_cpu", "idle, meters: CPU %", "ref_idle_cpu", "<= 1"},
    {"idle_meters_wakeups", "idle, meters: wake-ups/s", "ref_idle_wakeups", "<= 60"},
    {"idle_meters_frames", "idle, meters: frames in 5 s", "ref_idle_frames", "0"},
    {"idle_scenes_cpu", "idle, scenes: CPU %", "ref_idle_cpu", "<= 1"},
    {"idle_scenes_wakeups", "idle, scenes: wake-ups/s", "ref_idle_wakeups", "<= 60"},
    {"idle_scenes_frames", "idle, scenes: frames in 5 s", "ref_idle_frames", "0"},
    {"idle_setup_cpu", "idle, setup: CPU %", "ref_idle_cpu", "<= 1"},
    {"idle_setup_wakeups", "idle, setup: wake-ups/s", "ref_idle_wakeups", "<= 60"},
    {"idle_setup_frames", "idle, setup: frames in 5 s", "ref_idle_frames", "0"},
    {"idle_utility_cpu", "idle, utility: CPU %", "ref_idle_cpu", "<= 1"},
    {"idle_utility_wakeups", "idle, utility: wake-ups/s", "ref_idle_wakeups", "<= 60"},
    {"idle_utility_frames", "idle, utility: frames in 5 s", "ref_idle_frames", "0"},
    {"idle_iopatch_cpu", "idle, I/O patch: CPU %", "ref_idle_cpu", "<= 1"},
    {"idle_iopatch_wakeups", "idle, I/O patch: wake-ups/s", "ref_idle_wakeups", "<= 60"},
    {"idle_iopatch_frames", "idle, I/O patch: frames in 5 s", "ref_idle_frames", "0"},
    {"connected_processing_cpu", "idle, connected, processing: CPU %", "ref_idle_cpu", "<= 1"},
    {"connected_processing_wakeups", "idle, connected, processing: wake-ups/s", "ref_idle_wakeups", "<= 60"},
    {"connected_processing_frames", "idle, connected, processing: frames in 5 s", "ref_idle_frames", "0"},
    {"connected_meters_cpu", "idle, connected, meters: CPU %", "ref_idle_cpu", "<= 1"},
    {"connected_meters_wakeups", "idle, connected, meters: wake-ups/s", "ref_idle_wakeups", "<= 60"},
    {"connected_meters_frames", "idle, connected, meters: frames in 5 s", "ref_idle_frames", "0"},
    {"live_replay_processing_cpu", "live meters, offline replay, processing: CPU %", "ref_anim_cpu", "<= 1.5 x ref"},
    {"live_replay_meters_cpu", "live meters, offline replay, meters page: CPU %", "ref_anim_cpu", "<= 1.5 x ref"},
    {"live_replay_fxrack_cpu", "live meters, offline replay, FX rack: CPU %", "ref_anim_cpu", "<= 1.5 x ref"},
    {"live_console_processing_cpu", "live meters, console, processing: CPU %", "ref_anim_cpu", "<= 1.5 x ref"},
    {"live_console_meters_cpu", "live meters, console, meters page: CPU %", "ref_anim_cpu", "<= 1.5 x ref"},
    {"live_console_fxrack_cpu", "live meters, console, FX rack: CPU %", "ref_anim_cpu", "<= 1.5 x ref"},
    {"live_replay_processing_frames_per_update", "  offline replay, processing: frames per meter update", nullptr, "<= 1"},
    {"live_replay_meters_frames_per_update", "  offline replay, meters page: frames per meter update", nullptr, "<= 1"},
    {"live_replay_fxrack_frames_per_update", "  offline replay, FX rack: frames per meter update", nullptr, "<= 1"},
    {"live_console_processing_frames_per_update", "  console, processing: frames per meter update", nullptr, "<= 1"},
    {"live_console_meters_frames_per_update", "  console, meters page: frames per meter update", nullptr, "<= 1"},
    {"live_console_fxrack_frames_per_update", "  console, FX rack: frames per meter update", nullptr, "<= 1"},
    {"live_replay_meters_wakeups", "  offline replay, meters page: wake-ups/s", "ref_anim_wakeups", ""},
    {"bank_switch_ms", "bank switch FX -> Inputs: to the picture (ms)", "ref_switch_ms", "<= 100"},
    {"bank_switch_frames_after", "  frames drawn after the picture until the window rests", nullptr, "0"},
    {"bank_switch_cpu_ms", "  CPU per switch until the window rests (ms)", nullptr, "<= 300"},
    {"bank_switch_objects", "  objects made until the picture", nullptr, ""},
    {"bank_switch_gui_ms", "  of which the switch itself on the GUI thread (ms)", nullptr, ""},
    {"first_routing_ms", "first visit, routing, settled (ms)", "ref_switch_first_ms", "<= 300"},
    {"first_meters_ms", "first visit, meters, settled (ms)", "ref_switch_first_ms", "<= 300"},
    {"first_scenes_ms", "first visit, scenes, settled (ms)", "ref_switch_first_ms", "<= 300"},
    {"first_setup_ms", "first visit, setup, settled (ms)", "ref_switch_first_ms", "<= 300"},
    {"first_utility_ms", "first visit, utility, settled (ms)", "ref_switch_first_ms", "<= 300"},
    {"first_iopatch_ms", "first visit, I/O patch, settled (ms)", "ref_switch_first_ms", "<= 300"},
    {"first_routing_answer_ms", "  routing: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"first_meters_answer_ms", "  meters: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"first_scenes_answer_ms", "  scenes: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"first_setup_answer_ms", "  setup: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"first_utility_answer_ms", "  utility: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"first_iopatch_answer_ms", "  I/O patch: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"first_routing_shown_ms", "  routing: first frame with the page (ms)", "ref_switch_first_ms", ""},
    {"first_meters_shown_ms", "  meters: first frame with the page (ms)", "ref_switch_first_ms", ""},
    {"atonce_routing_ms", "first visit at once after the session opens, routing (ms)", "ref_switch_first_ms", "<= 300"},
    {"atonce_meters_ms", "  at once, meters (ms)", "ref_switch_first_ms", "<= 300"},
    {"atonce_scenes_ms", "  at once, scenes (ms)", "ref_switch_first_ms", "<= 300"},
    {"atonce_setup_ms", "  at once, setup (ms)", "ref_switch_first_ms", "<= 300"},
    {"atonce_utility_ms", "  at once, utility (ms)", "ref_switch_first_ms", "<= 300"},
    {"atonce_iopatch_ms", "  at once, I/O patch (ms)", "ref_switch_first_ms", "<= 300"},
    {"atonce_routing_answer_ms", "  at once, routing: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_meters_answer_ms", "  at once, meters: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_scenes_answer_ms", "  at once, scenes: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_setup_answer_ms", "  at once, setup: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_utility_answer_ms", "  at once, utility: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_iopatch_answer_ms", "  at once, I/O patch: its button answers (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_routing_objects", "  at once, routing: objects made", nullptr, ""},
    {"atonce_meters_objects", "  at once, meters: objects made", nullptr, ""},
    {"ahead_rest_cpu_ms", "the first 2 s at rest after the session opens: CPU (ms)", nullptr, ""},
    {"ahead_rest_objects", "  objects made ahead of need", nullptr, ""},
    {"ahead_rest_frames", "  frames drawn", nullptr, "0"},
    {"ahead_rest_pending", "  still to make after them (1: yes)", nullptr, ""},
    {"ahead_left_ms", "  made after the first tab shows: time (ms)", nullptr, ""},
    {"ahead_left_objects", "  objects", nullptr, ""},
    {"ahead_left_frames", "  frames drawn meanwhile", nullptr, "0"},
    {"first_library_ms", "first open, LIBRARY popup (ms)", "ref_switch_first_ms", "<= 300"},
    {"first_fx_rack_ms", "first show, FX rack (ms)", "ref_switch_first_ms", "<= 300"},
    {"first_routing_objects", "first visit, routing: objects made", nullptr, ""},
    {"first_meters_objects", "first visit, meters: objects made", nullptr, ""},
    {"first_scenes_objects", "first visit, scenes: objects made", nullptr, ""},
    {"first_setup_objects", "first visit, setup: objects made", nullptr, ""},
    {"first_utility_objects", "first visit, utility: objects made", nullptr, ""},
    {"first_iopatch_objects", "first visit, I/O patch: objects made", nullptr, ""},
    {"first_library_objects", "first open, LIBRARY popup: objects made", nullptr, ""},
    {"first_routing_gui_ms", "first visit, routing: GUI-thread work (ms)", nullptr, ""},
    {"first_meters_gui_ms", "first visit, meters: GUI-thread work (ms)", nullptr, ""},
    {"first_scenes_gui_ms", "first visit, scenes: GUI-thread work (ms)", nullptr, ""},
    {"first_setup_gui_ms", "first visit, setup: GUI-thread work (ms)", nullptr, ""},
    {"first_utility_gui_ms", "first visit, utility: GUI-thread work (ms)", nullptr, ""},
    {"first_iopatch_gui_ms", "first visit, I/O patch: GUI-thread work (ms)", nullptr, ""},
    {"first_fx_rack_objects", "first show, FX rack: objects made", nullptr, ""},
    {"again_processing_ms", "later visit, processing, settled (ms)", "ref_switch_ms", "<= 50"},
    {"again_routing_ms", "later visit, routing, settled (ms)", "ref_switch_ms", "<= 50"},
    {"again_meters_ms", "later visit, meters, settled (ms)", "ref_switch_ms", "<= 50"},
    {"again_scenes_ms", "later visit, scenes, settled (ms)", "ref_switch_ms", "<= 50"},
    {"again_setup_ms", "later visit, setup, settled (ms)", "ref_switch_ms", "<= 50"},
    {"again_utility_ms", "later visit, utility, settled (ms)", "ref_switch_ms", "<= 50"},
    {"again_iopatch_ms", "later visit, I/O patch, settled (ms)", "ref_switch_ms", "<= 50"},
    {"again_processing_answer_ms", "  processing: its button answers (ms)", "ref_switch_ms", "<= 100"},
    {"again_routing_answer_ms", "  routing: its button answers (ms)", "ref_switch_ms", "<= 100"},
    {"again_meters_answer_ms", "  meters: its button answers (ms)", "ref_switch_ms", "<= 100"},
    {"again_library_ms", "later open, LIBRARY popup (ms)", "ref_switch_ms", "<= 50"},
    {"again_processing_objects", "later visit, processing: objects made", nullptr, ""},
    {"again_routing_objects", "later visit, routing: objects made", nullptr, ""},
    {"again_meters_objects", "later visit, meters: objects made", nullptr, ""},
    {"again_scenes_objects", "later visit, scenes: objects made", nullptr, ""},
    {"again_setup_objects", "later visit, setup: objects made", nullptr, ""},
    {"again_utility_objects", "later visit, utility: objects made", nullptr, ""},
    {"again_iopatch_objects", "later visit, I/O patch: objects made", nullptr, ""},
    {"again_library_objects", "later open, LIBRARY popup: objects made", nullptr, ""},
    {"revisit_rss_kib", "a round of page revisits: resident KiB added", nullptr, "0"},
    {"revisit_heap_kib", "  malloc's live KiB added", nullptr, "0"},
    {"revisit_objects", "  objects alive added", nullptr, "0"},
    {"revisit_settled_rss_kib", "  the same after 35 rounds: resident KiB added", nullptr, "0"},
    {"revisit_settled_heap_kib", "  the same after 35 rounds: malloc's live KiB added", nullptr, "0"},
    {"library_revisit_rss_kib", "a LIBRARY popup reopen: resident KiB added", nullptr, "0"},
    {"rss_all_pages_mib", "resident after every page once (MiB)", "ref_start_rss_mib", ""},
    {"first_tab_GATE_ms", "first show after 2 s at rest, gate tab (ms)", "ref_switch_first_ms", "<= 33"},
    {"first_tab_PEQ_ms", "  after 2 s at rest, PEQ tab (ms)", "ref_switch_first_ms", "<= 33"},
    {"first_tab_COMPRESSOR_ms", "  after 2 s at rest, compressor tab (ms)", "ref_switch_first_ms", "<= 33"},
    {"first_tab_GEQ_ms", "  after 2 s at rest, GEQ tab (ms)", "ref_switch_first_ms", "<= 33"},
    {"first_tab_HPF_ms", "  after 2 s at rest, HPF tab (ms)", "ref_switch_first_ms", "<= 33"},
    {"first_tab_INSERT_ms", "  after 2 s at rest, insert tab (ms)", "ref_switch_first_ms", "<= 33"},
    {"first_tab_CHANNEL_ms", "  after 2 s at rest, channel tab (ms)", "ref_switch_first_ms", "<= 33"},
    {"atonce_tab_GATE_ms", "first show at once, gate tab (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_tab_PEQ_ms", "  at once, PEQ tab (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_tab_COMPRESSOR_ms", "  at once, compressor tab (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_tab_GEQ_ms", "  at once, GEQ tab (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_tab_HPF_ms", "  at once, HPF tab (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_tab_INSERT_ms", "  at once, insert tab (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_tab_CHANNEL_ms", "  at once, channel tab (ms)", "ref_switch_first_ms", "<= 100"},
    {"atonce_tab_GEQ_objects", "  at once, GEQ tab: objects made", nullptr, ""},
    {"atonce_tab_PEQ_objects", "  at once, PEQ tab: objects made", nullptr, ""},
    {"tab_switch_ms", "processing tab switch, median (ms)", "ref_switch_ms", "<= 33"},
    {"tab_switch_worst_ms", "processing tab switch, worst (ms)", "ref_switch_ms", "<= 33"},
    {"channel_new_ms", "channel switch to a channel not shown before (ms)", "ref_switch_first_ms", "<= 33"},
    {"channel_new_objects", "  objects made", nullptr, ""},
    {"channel_switch_ms", "channel switch, median (ms)", "ref_switch_ms", "<= 33"},
    {"channel_switch_worst_ms", "channel switch, worst (ms)", "ref_switch_ms", "<= 33"},
    {"channel_switch_objects", "  objects made", nullptr, ""},
    {"channel_switch_gui_ms", "  of which the switch itself on the GUI thread (ms)", nullptr, ""},
    {"tab_switch_frames", "processing tab switch, first to last tab: frames until the window rests", nullptr, ""},
    {"channel_switch_frames", "channel switch: frames until the window rests", nullptr, ""},
    {"tab_switch_objects", "processing tab switch: objects made, most", nullptr, ""},
    {"tab_switch_gui_ms", "processing tab switch: the switch itself on the GUI thread (ms)", nullptr, ""},
    {"processing_redraw_ms", "processing page drawn again, nothing changed (ms)", "ref_redraw_ms", ""},
    {"processing_redraw_cpu_ms", "  its CPU per frame, every thread of the app (ms)", "ref_redraw_cpu_ms", ""},
    {"fx_change_ms", "FX program change, median (ms)", "ref_switch_ms", "<= 50"},
    {"fx_change_worst_ms", "FX program change, worst (ms)", "ref_switch_ms", "<= 50"},
    {"fx_change_panels", "FX program change: panels made, most", nullptr, "1"},
    {"fx_heap_growth_bytes", "FX: heap growth over 104 changes (bytes)", nullptr, "<= 0"},
    {"fx_objects", "  objects alive added", nullptr, "0"},
    {"fx_settled_heap_bytes", "  the same after 400 changes (bytes)", nullptr, "<= 0"},
    {"library_store_ms", "512-entry user library: store to frame (ms)", "ref_switch_ms", "<= 50"},
    {"library_store_objects", "  objects made", nullptr, ""},
    {"library_rebuild_ms", "  the lists brought up to date, no frame (ms)", nullptr, ""},
};

double Median(std::vector<double> values)
{
    if (values.empty())
        return -1;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// One child round; its rows go into `rows`. False when it failed.
bool RunChild(const QString& mode, std::map<std::string, std::vector<double>>& rows, const QStringList& extra)
{
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    const long spawnNs =
        long(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch()).count());
    environment.insert(QString::fromLatin1(kSpawnVariable), QString::number(spawnNs));
    child.setProcessEnvironment(environment);
    child.start(QCoreApplication::applicationFilePath(), QStringList{mode} + extra);
    if (!child.waitForFinished(15 * 60 * 1000)) {
        child.kill();
        child.waitForFinished();
        return Fail("a round did not end");
    }
    const QList<QByteArray> lines = child.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines) {
        const QList<QByteArray> fields = line.split('\t');
        if (fields.size() == 3 && fields[0] == "ROW")
            rows[fields[1].toStdString()].push_back(fields[2].toDouble());
    }
    return child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0;
}

int RunRounds(int argc, char* argv[])
{
    QCoreApplication application(argc, argv);
    int rounds = 5;
    const QStringList arguments = QCoreApplication::arguments();
    const qsizetype at = arguments.indexOf(QStringLiteral("--rounds"));
    if (at >= 0 && at + 1 < arguments.size())
        rounds = std::max(1, arguments[at + 1].toInt());
    const qsizetype consoleAt = arguments.indexOf(QStringLiteral("--console"));
    if (consoleAt >= 0 && consoleAt + 1 < arguments.size())
        qputenv(kConsoleVariable, QFileInfo(arguments[consoleAt + 1]).absoluteFilePath().toLocal8Bit());
    std::map<std::string, std::vector<double>> rows;
    for (int round = 0; round < rounds; ++round) {
        std::fprintf(stderr, "round %d of %d\n", round + 1, rounds);
        if (!RunChild(QStringLiteral("--reference"), rows, {}) || !RunChild(QStringLiteral("--round"), rows, {}))
            std::fprintf(stderr, "bench: round %d failed\n", round + 1);
        if (!RunChild(QStringLiteral("--round"), rows, {QStringLiteral("atonce")}))
            std::fprintf(stderr, "bench: round %d at once failed\n", round + 1);
        if (!qEnvironmentVariableIsEmpty(kConsoleVariable) &&
            !RunChild(QStringLiteral("--round"), rows, {QStringLiteral("connected")}))
            std::fprintf(stderr, "bench: connected round %d failed\n", round + 1);
        if (!qEnvironmentVariableIsEmpty(kConsoleVariable) &&
            !RunChild(QStringLiteral("--round"), rows, {QStringLiteral("connected"), QStringLiteral("stream")}))
            std::fprintf(stderr, "bench: streaming round %d failed\n", round + 1);
    }
    // Once: the memory rows again after the caches that fill on the first revisits and changes are full.
    std::fprintf(stderr, "settled memory\n");
    if (!RunChild(QStringLiteral("--round"), rows, {QStringLiteral("settle")}))
        std::fprintf(stderr, "bench: the settled memory round failed\n");
    std::printf("%d rounds; medians; each row beside the trivial window's figure of the same rounds\n\n", rounds);
    std::printf("%-52s %10s %10s %8s  %s\n", "row", "figure", "reference", "ratio", "goal");
    for (const sTableRow& row : kTable) {
        const double value = Median(rows[row.mKey]);
        if (row.mReference) {
            const double reference = Median(rows[row.mReference]);
            const double ratio = reference > 0 ? value / reference : 0;
            std::printf("%-52s %10.1f %10.1f %8.2f  %s\n", row.mLabel, value, reference, ratio, row.mGoal);
        } else {
            std::printf("%-52s %10.1f %10s %8s  %s\n", row.mLabel, value, "", "", row.mGoal);
        }
    }
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc > 1 && std::strcmp(argv[1], "--reference") == 0) {
        QGuiApplication application(argc, argv);
        return RunReference();
    }
    if (argc > 1 && std::strcmp(argv[1], "--round") == 0)
        return RunApplicationRound(argc, argv);
    return RunRounds(argc, argv);
}

#include "ProcessingPageBench.moc"
