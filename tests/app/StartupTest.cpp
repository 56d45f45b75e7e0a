// Start-up and shutdown: RunApplication in-process on the offscreen platform (a single-shot quit, and a
// SIGTERM), the message handler that prints to standard output, and the real executable stopped from
// outside.
#include "RunApplication.h"

#include "ActionTickController.h"
#include "Application.h"
#include "CMNet2SystemBase.h"
#include "DataFolderLock.h"
#include "FileIO.h"
#include "LocalSettingsFormat.h"
#include "LogCapture.h"
#include "LostCommsReceiverController.h"
#include "LostCommsSenderController.h"
#include "MultiUnitFinderBase.h"
#include "NetworkConnection.h"
#include "PrivateNetwork.h"
#include "QmlTypes.h"
#include "SyscallThread.h"

#include <QDir>
#include <QDirIterator>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlApplicationEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <functional>
#include <unistd.h>

namespace {

// Runs the application's start-up and shutdown and checks its state inside and after the event
// loop. The two tests that reach the loop call PrepareProcess, then queue a zero-delay callback
// that fires once RunApplication turns the loop. In the first, Observe fills a RunState from that
// callback. After the return, the logged Milestones give the order of events and
// ExpectEverythingGone looks for leftovers. The other tests swap a standard stream's descriptor,
// run the executable as a child process, or click through the second copy's window. They share
// process-wide state such as application names, signal handlers and singletons.
int ThreadCount()
{
    // Linux keeps one folder here per live thread, the main thread included, so the number of
    // entries is the number of threads. The filter drops "." and "..", which would add two.
    return static_cast<int>(
        QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size());
}

// The lines that mark the course of a run, in the order they were logged.
QStringList Milestones(const QStringList& texts)
{
    // Prefixes, because the rest of a line can vary between runs, such as the milliseconds after
    // "Booted in: ". The two lines about a missing instance are listed so that their appearance
    // breaks the callers' exact comparison.
    static const QStringList marks = {"deviceName() -> ",
                                      "Booted in: ",
                                      "cSignalQuit signal",
                                      "Instance No Instance available",
                                      "AppDestroyed Called before connectionInterface exists",
                                      "App finished"};
    QStringList seen;
    for (const QString& text : texts) {
        for (const QString& mark : marks) {
            // Keeps the mark and not the logged text, so callers compare against fixed strings. A
            // line logged twice adds its mark twice, so a repeated boot or finish is noticed too.
            if (text.startsWith(mark))
                seen << mark;
        }
    }
    return seen;
}

// What a run looks like from inside its event loop.
struct RunState {
    // The flags start false, so if the callback inside the loop does not run, the expectations
    // after the run fail.
    bool mLoopRunning = false;
    bool mSystemPublished = false;
    bool mSyscallRunning = false;
    bool mTickRunning = false;
    bool mLostCommsRunning = false;
    bool mFinderPublished = false;
    bool mDataFolderHeld = false;
    QString mApplicationName;
    QStringList mWindowTitles;
};

// Call this on the GUI thread while the application instance is up: the instance, its syscall
// thread and its tick controller are used without a null check.
RunState Observe()
{
    RunState state;
    state.mLoopRunning = IsEventLoopRunning();
    state.mSystemPublished = GetCMNet2System() != nullptr;
    cApplication* app = cApplication::Instance();
    state.mSyscallRunning = app->GetSyscallThread()->isRunning();
    state.mTickRunning = app->GetActionTickController()->GetThread().isRunning();
    // ExistingInstance can return null, which the check after shutdown relies on, so each pointer
    // is tested before its thread is asked. The flag is true just when both the sender's and the
    // receiver's threads run.
    cNetworkConnection* net = cNetworkConnection::ExistingInstance();
    state.mLostCommsRunning = net && net->GetLostCommsSender() && net->GetLostCommsSender()->GetThread().isRunning() &&
                              net->GetLostCommsReceiver() && net->GetLostCommsReceiver()->GetThread().isRunning();
    state.mFinderPublished = GetMultiUnitFinder() != nullptr;
    // Tries the same lock through a second, temporary object. HeldByAnother shows that the run
    // holds it, although the holder is this same process; a lock left free would give another
    // result and a false flag.
    state.mDataFolderHeld =
        cDataFolderLock(cFileIO::WritableAppDataPath()).Take() == cDataFolderLock::eResult::HeldByAnother;
    state.mApplicationName = app->mApplicationName;
    for (QWindow* window : QGuiApplication::topLevelWindows())
        state.mWindowTitles << window->title();
    return state;
}

// Call this after RunApplication has returned, with the count taken before it. The checks are not
// fatal, so one failure still lets the others report. Ending with fewer threads than before
// passes: with 4 before the run, 3 is accepted and 5 fails once the wait is over.
void ExpectEverythingGone(int threadsBefore)
{
    EXPECT_FALSE(IsEventLoopRunning());
    EXPECT_EQ(GetCMNet2System(), nullptr);
    EXPECT_EQ(cNetworkConnection::ExistingInstance(), nullptr);
    EXPECT_EQ(GetMultiUnitFinder(), nullptr);
    EXPECT_TRUE(QGuiApplication::topLevelWindows().isEmpty());
    // Joined threads leave the process's task list a moment after they return.
    EXPECT_TRUE(QTest::qWaitFor([&] { return ThreadCount() <= threadsBefore; }, 5000))
        << ThreadCount() << " threads, " << threadsBefore << " before the run";
}

} // namespace

TEST(Startup, RunApplicationBringsEverythingUpRunsTheLoopAndTakesItDownInOrder)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    // Counted after PrepareProcess, so a thread that call leaves running belongs to the baseline
    // and is not mistaken for a leftover of the run.
    const int threadsBefore = ThreadCount();
    LogCapture log;
    RunState during;
    // The callback does not run here but waits for the event loop that RunApplication starts.
    // Capturing by reference works because RunApplication blocks until the loop has ended, so the
    // local is still alive.
    QTimer::singleShot(0, [&] {
        during = Observe();
        // A value other than 0 shows that RunApplication hands back the loop's own exit code and
        // not a fixed success.
        QCoreApplication::exit(3);
    });

    EXPECT_EQ(RunApplication(), 3);

    EXPECT_TRUE(during.mLoopRunning);
    EXPECT_TRUE(during.mSystemPublished);
    EXPECT_TRUE(during.mSyscallRunning);
    EXPECT_TRUE(during.mTickRunning);
    EXPECT_TRUE(during.mLostCommsRunning);
    EXPECT_TRUE(during.mFinderPublished);
    EXPECT_TRUE(during.mDataFolderHeld);
    // The application's own name and the window title carry no version, while the name given to Qt
    // does. Qt builds its standard application data location from the organisation and application
    // names, so a changed version text changes that path.
    EXPECT_EQ(during.mApplicationName, "KX+ Velloq");
    EXPECT_EQ(during.mWindowTitles, QStringList{"KX+ Velloq"});
    EXPECT_EQ(QCoreApplication::organizationName(), "Morvane");
    EXPECT_EQ(QCoreApplication::applicationName(), "KX+ Velloq V2.0.3 - Rev. 98223");

    // The main window reaches the connection interface, so the shutdown finds it: neither "No Instance"
    // line appears.
    EXPECT_EQ(Milestones(log.Texts()), (QStringList{"deviceName() -> ", "Booted in: ", "App finished"}))
        << log.Texts().join('\n').toStdString();
    // Milestones matched just the prefix. This pattern is anchored at both ends and wants digits,
    // so "Booted in: 812 ms" counts and "Booted in: -1 ms" does not.
    const QStringList booted = log.Texts().filter(QRegularExpression(QStringLiteral("^Booted in: \\d+ ms$")));
    EXPECT_EQ(booted.size(), 1) << log.Texts().join('\n').toStdString();
    ExpectEverythingGone(threadsBefore);
    // The ordered shutdown let the data folder go.
    cDataFolderLock after(cFileIO::WritableAppDataPath());
    EXPECT_EQ(after.Take(), cDataFolderLock::eResult::Taken);
}

TEST(Startup, SigtermQuitsTheLoopAndTheShutdownStillRunsInOrder)
{
    REQUIRE_PRIVATE_NETWORK();
    PrepareProcess();
    // The word "struct" is needed because sigaction is also the name of a function. Passing a null
    // new action to that function reads the current handler without changing it.
    struct sigaction before {
    };
    ::sigaction(SIGTERM, nullptr, &before);
    const int threadsBefore = ThreadCount();
    LogCapture log;
    // raise delivers the signal to the calling thread and returns after the handler has run, so
    // the signal arrives while the loop is live. With no handler installed, SIGTERM would end the
    // whole test process.
    QTimer::singleShot(0, [] { std::raise(SIGTERM); });

    EXPECT_EQ(RunApplication(), 0);

    EXPECT_EQ(Milestones(log.Texts()),
              (QStringList{"deviceName() -> ", "Booted in: ", "cSignalQuit signal", "App finished"}))
        << log.Texts().join('\n').toStdString();
    // The milestone covers just the start of this line; here the signal number is checked as well,
    // and SIGTERM is 15 on Linux.
    EXPECT_TRUE(log.Contains("cSignalQuit signal 15: quitting"));
    ExpectEverythingGone(threadsBefore);
    struct sigaction after {
    };
    ::sigaction(SIGTERM, nullptr, &after);
    // The run has to put back the handler it found, or a later SIGTERM would still reach the
    // handler of a run that is over.
    EXPECT_EQ(after.sa_handler, before.sa_handler);
}

TEST(Startup, DebugHandlerPrintsEachMessageTypeToStandardOutput)
{
    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    // Output from earlier tests may still sit in the stdio buffer; without this flush it would
    // land in the capture file after the swap.
    std::fflush(stdout);
    // Keeps a second descriptor for the real output, because dup2 closes what number 1 referred to
    // before. No assertion stands between the swap and the restore, so a failure cannot leave the
    // stream redirected.
    const int saved = ::dup(STDOUT_FILENO);
    ::dup2(capture.handle(), STDOUT_FILENO);
    const QtMessageHandler previous = qInstallMessageHandler(DebugMessageHandler);
    // Four of Qt's five message types; the fifth, fatal, ends the process and so cannot be sent
    // from here.
    qDebug("one");
    qInfo("two");
    qWarning("three");
    qCritical("four");
    qInstallMessageHandler(previous);
    // Output to a file is buffered in blocks, so the four lines may still be in memory. They must
    // be written before the descriptor goes back, or they would go to the real output.
    std::fflush(stdout);
    ::dup2(saved, STDOUT_FILENO);
    ::close(saved);

    // The duplicated descriptor shares its file position with the capture file, so after the
    // writes it stands at the end and a read would give nothing.
    capture.seek(0);
    EXPECT_EQ(QString::fromLocal8Bit(capture.readAll()), "Debug: one\nInfo: two\nWarning: three\nCritical: four\n");
}

TEST(Startup, TheExecutablePrintsToStandardOutputOnlyForTheRenderDebugValue)
{
    REQUIRE_PRIVATE_NETWORK();
    struct Case {
        const char* value; // null: unset
        bool toStandardOutput;
    };
    // Near misses around the one accepted value: "Render" differs in case and "renderer" merely
    // begins with it, so the comparison has to be exact.
    const Case cases[] = {{nullptr, false}, {"Render", false}, {"renderer", false}, {"render", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value ? c.value : "(unset)");
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // The variable may be set in the environment of the test itself, and the unset case would
        // then inherit it.
        environment.remove(QStringLiteral("QSG_RENDERER_DEBUG"));
        if (c.value)
            environment.insert(QStringLiteral("QSG_RENDERER_DEBUG"), QString::fromLatin1(c.value));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        QProcess process;
        process.setProcessEnvironment(environment);
        process.start(QStringLiteral(KXPLUS_EXECUTABLE), {});
        ASSERT_TRUE(process.waitForStarted(10000));

        QByteArray out;
        QByteArray err;
        const bool booted = QTest::qWaitFor(
            [&] {
                // Waits up to 50 ms for output, then empties both pipes, so the child cannot stall
                // on a full one. The pieces are added up because the boot line may arrive split
                // over several reads.
                process.waitForReadyRead(50);
                out += process.readAllStandardOutput();
                err += process.readAllStandardError();
                // The boot line may come on either stream, so both are searched. A child that ends
                // early also stops the wait, and the check of the state below then reports it with
                // its error output instead of waiting out the 30 seconds.
                return (out + err).contains("Booted in: ") || process.state() == QProcess::NotRunning;
            },
            30000);
        ASSERT_TRUE(booted);
        ASSERT_EQ(process.state(), QProcess::Running) << err.toStdString();
        process.terminate(); // SIGTERM
        ASSERT_TRUE(process.waitForFinished(30000));
        // Collects what was written during the shutdown, after the loop's last read; "App
        // finished" is among it.
        out += process.readAllStandardOutput();
        err += process.readAllStandardError();

        // A process killed by the signal's default action would be reported as a crash. A normal
        // exit with code 0 shows that the signal was turned into an ordinary quit.
        EXPECT_EQ(process.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(process.exitCode(), 0);
        const QStringList lines = QString::fromLocal8Bit(out).split('\n', Qt::SkipEmptyParts);
        if (c.toStandardOutput) {
            EXPECT_TRUE(lines.contains(QStringLiteral("Debug: App finished"))) << out.toStdString();
            EXPECT_FALSE(lines.filter(QRegularExpression(QStringLiteral("^Debug: Booted in: \\d+ ms$"))).isEmpty())
                << out.toStdString();
            EXPECT_FALSE(err.contains("App finished")) << err.toStdString();
        } else {
            EXPECT_TRUE(lines.filter(QStringLiteral("Debug: ")).isEmpty()) << out.toStdString();
            EXPECT_TRUE(err.contains("App finished")) << err.toStdString();
        }
    }
}

namespace {

// Every file and folder below the folders the application writes to (the test's own configuration and
// data homes, and the scratch folder), with size and time.
QStringList UserFolderEntries()
{
    // One text per entry, so comparing a list from before with one from after shows anything
    // added, removed or rewritten.
    QStringList entries;
    // The scratch path contains the application name, so that name must be set before the first
    // call and stay the same until the second.
    const QString scratch =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/" + QCoreApplication::applicationName();
    // Noted separately because the iterator lists what is inside a folder and not the folder
    // itself: an empty scratch folder would otherwise go unseen.
    entries << (QFileInfo::exists(scratch) ? "scratch folder made" : "no scratch folder");
    for (const QString& folder : {QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
                                  QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation), scratch}) {
        // Hidden and system entries are asked for by name, since dot files and broken links are
        // otherwise left out. A folder that does not exist simply gives no entries.
        QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            // The modification time catches a file rewritten with the same length. For a subfolder
            // it also catches a file that was made and removed again.
            entries << QStringLiteral("%1 %2 %3")
                           .arg(it.filePath())
                           .arg(it.fileInfo().size())
                           .arg(it.fileInfo().lastModified().toMSecsSinceEpoch());
        }
    }
    return entries;
}

} // namespace

// Started while another copy holds the data folder, the application writes one line on standard error
// naming it and ends at once (no window can be seen offscreen), with nothing of the user's folders made,
// read into settings or changed.
TEST(Startup, ASecondCopyEndsAtOnceSayingWhyAndTouchesNothing)
{
    // Set before any path is asked for, because Qt's standard application locations are built from
    // these names.
    QCoreApplication::setOrganizationName(QString::fromUtf8(LocalSettingsFormat::kOrganisationName));
    QCoreApplication::setApplicationName(
        QStringLiteral("%1 %2").arg(QString::fromUtf8(LocalSettingsFormat::kApplicationName),
                                    QString::fromUtf8(LocalSettingsFormat::kVersionText)));
    // Stays in scope to the end of the test, so the lock is held during the whole run. The holder
    // is this process, which is why the message expected below gives the test's own process
    // number.
    cDataFolderLock first(cFileIO::WritableAppDataPath());
    ASSERT_EQ(first.Take(), cDataFolderLock::eResult::Taken);
    // Taken after the lock, so that whatever taking it puts into the data folder belongs to the
    // starting state.
    const QStringList before = UserFolderEntries();
    const int threadsBefore = ThreadCount();

    QTemporaryFile capture;
    ASSERT_TRUE(capture.open());
    // The same swap as for standard output. The result is kept and checked later, so no failure
    // message can end up in the capture file.
    std::fflush(stderr);
    const int saved = ::dup(STDERR_FILENO);
    ::dup2(capture.handle(), STDERR_FILENO);
    const int result = RunApplication();
    std::fflush(stderr);
    ::dup2(saved, STDERR_FILENO);
    ::close(saved);

    EXPECT_EQ(result, kSecondCopyExitCode);
    capture.seek(0);
    // Compares the whole stream, so one further line on standard error would fail the test.
    EXPECT_EQ(QString::fromLocal8Bit(capture.readAll()),
              QStringLiteral("KX+ Velloq is already running (process %1, lock %2): this copy ends without touching "
                             "its shows or settings.\n")
                  .arg(QCoreApplication::applicationPid())
                  .arg(first.FilePath()));
    EXPECT_EQ(UserFolderEntries(), before);
    EXPECT_TRUE(QGuiApplication::topLevelWindows().isEmpty());
    // Checked without a wait, unlike ExpectEverythingGone: a thread started by the second copy and
    // still on its way out would count.
    EXPECT_LE(ThreadCount(), threadsBefore);
}

// The window of a second start, where one can be seen: it loads without a log line, says that the
// application is already running (and, given what is in the way of the running copy's lock file, names
// it; or, given the lock file that cannot be told, names it for the person to remove), and its "OK" ends
// the copy.
TEST(Startup, TheSecondCopysWindowSaysWhyAndItsOkEndsTheCopy)
{
    // A static initialiser runs once, so the types are not registered again if this test is
    // repeated in the same process.
    static const bool registered = (RegisterQmlTypes(), true);
    (void)registered;
    // A null pointer leaves that property of the window unset. The expected texts are joined with
    // "|" in the order the walk meets them.
    const struct {
        const char* lockFile;
        const char* inTheWay;
        const char* texts;
    } windows[] = {
        {nullptr, nullptr,
         "KX+ Velloq is already running|Only one copy can use this computer's shows at a time. Go on in the "
         "copy that is open; this one closes.|OK"},
        {nullptr,
         "The lock file /home/person/Running.lock cannot be used (it is a folder): to clear this, remove that "
         "folder once no copy of KX+ Velloq runs.",
         "KX+ Velloq is already running|Only one copy can use this computer's shows at a time. Go on in the "
         "copy that is open; this one closes. The lock file /home/person/Running.lock cannot be used (it is a "
         "folder): to clear this, remove that folder once no copy of KX+ Velloq runs.|OK"},
        {"/home/person/.local/share/Morvane/KX+ Velloq V2.0.3 - Rev. 98223/Running.lock", nullptr,
         "KX+ Velloq may already be running|Its lock file /home/person/.local/share/Morvane/KX+ Velloq V2.0.3 - Rev. "
         "98223/Running.lock is there, "
         "and that folder cannot show whether a copy holds it. If no copy of KX+ Velloq runs, remove that file and "
         "start again; this one closes.|OK"},
    };
    for (const auto& shown : windows) {
        SCOPED_TRACE(shown.texts);
        LogCapture log;
        QQmlApplicationEngine engine;
        engine.addImportPath(QStringLiteral("qrc:/qt/qml"));
        // Initial properties must be set before load, which creates the window. A second call
        // replaces the first map, so a row that filled both fields would lose its lockFile; no row
        // does.
        if (shown.lockFile)
            engine.setInitialProperties({{QStringLiteral("lockFile"), QString::fromUtf8(shown.lockFile)}});
        if (shown.inTheWay)
            engine.setInitialProperties({{QStringLiteral("inTheWay"), QString::fromUtf8(shown.inTheWay)}});
        QSignalSpy quit(&engine, &QQmlEngine::quit);
        engine.load(QUrl(QStringLiteral("qrc:/AlreadyRunning.qml")));
        // A resource file loads within the call, so the list is already filled here; a QML error
        // would leave it empty.
        ASSERT_EQ(engine.rootObjects().size(), 1) << log.Texts().join('\n').toStdString();
        auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().constFirst());
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window));

        // The texts shown, in the order of the item tree.
        QStringList texts;
        QQuickItem* ok = nullptr;
        // A std::function, because the lambda calls itself by name. It visits an item before its
        // children; an item without a "text" property gives an empty string and is passed over.
        const std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
            const QString text = item->property("text").toString();
            if (!text.isEmpty() && item->isVisible())
                texts << text;
            if (text == QLatin1String("OK"))
                ok = item;
            for (QQuickItem* child : item->childItems())
                walk(child);
        };
        walk(window->contentItem());
        EXPECT_EQ(texts.join('|').toStdString(), shown.texts);
        ASSERT_NE(ok, nullptr);
        // The click needs window coordinates, so the middle of the button is mapped from its own.
        // A button of 80 by 30 placed at (100, 60) is hit at (140, 75).
        QTest::mouseClick(window, Qt::LeftButton, {},
                          ok->mapToScene(QPointF(ok->width() / 2, ok->height() / 2)).toPoint());
        // The press and release are handled inside the click call, so the signal can be counted
        // without a wait.
        EXPECT_EQ(quit.size(), 1);
        EXPECT_EQ(log.Texts().join('\n').toStdString(), "");
    }
}
