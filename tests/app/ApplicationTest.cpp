// The application object: its threads and their order at release, LAN discovery and its restart, the
// error report from any thread, and the terminate hook before the connection interface exists.
#include "Application.h"

#include "ActionTickController.h"
#include "CMNet2System.h"
#include "DiscoveryFormat.h"
#include "LogCapture.h"
#include "MultiUnitFinder.h"
#include "NVData.h"
#include "PrivateNetwork.h"
#include "SyscallThread.h"
#include "SystemFixture.h"
#include "UnitFinder.h"
#include "VethDiscoveryConsole.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHostInfo>
#include <QPointer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The same string serves twice below: as the key under which the finder counts its searches, and
// as the last field of the unit a found console is expected to report.
const QString kSearchText = QString::fromLatin1(DiscoveryFormat::kConsoleSearchText);

// Releases the process-wide object at the end of a test, whatever the test did.
struct ApplicationGuard {
    // An ASSERT that fails returns from the test body, so the release sits in a destructor. Tests
    // declare the guard before their log captures and spies; locals die in reverse order, so those
    // are gone when the application object goes.
    ~ApplicationGuard() { cApplication::ReleaseInstance(); }
};

// Points the temporary location at a folder for the guard's life.
struct TemporaryLocationGuard {
    explicit TemporaryLocationGuard(const QString& folder) : mPrevious(qgetenv("TMPDIR"))
    {
        qputenv("TMPDIR", QFile::encodeName(folder));
    }
    ~TemporaryLocationGuard()
    {
        // qgetenv gives a null array for a variable that was not set and an empty, non-null one
        // for a variable set to nothing. Testing isNull rather than isEmpty restores both cases as
        // they were.
        if (mPrevious.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", mPrevious);
    }
    QByteArray mPrevious;
};

} // namespace

TEST(Application, ConstructionPreparesThreadsStartsDiscoveryAndReleaseStopsTickBeforeSystemCall)
{
    REQUIRE_PRIVATE_NETWORK();
    ApplicationGuard guard;
    LogCapture log;
    cApplication* app = cApplication::Instance();
    ASSERT_EQ(app, cApplication::Instance());
    // The capture starts before the first Instance call, so this compares everything construction
    // logged: exactly one line, and none from the second Instance call.
    EXPECT_EQ(log.Texts(), QStringList{"deviceName() -> " + QHostInfo::localHostName()});

    // Both threads exist but wait for their start.
    cSyscallThread* syscall = app->GetSyscallThread();
    // Both threads are taken from their owners before the release and are not touched after it;
    // what follows the release reads the recorded list and the process-wide getters.
    QThread& tick = app->GetActionTickController()->GetThread();
    ASSERT_NE(syscall, nullptr);
    EXPECT_FALSE(syscall->isRunning());
    EXPECT_FALSE(tick.isRunning());

    // Discovery runs from construction, through the process-wide finder.
    ASSERT_NE(app->GetUnitFinder(), nullptr);
    EXPECT_EQ(GetMultiUnitFinder(), app->GetUnitFinder());
    EXPECT_EQ(app->GetUnitFinder()->FinderCount(kSearchText), 1);
    EXPECT_EQ(app->GetUnitFinder()->parent(), app);

    app->StartSyscallThread();
    app->StartActionTick();
    EXPECT_TRUE(syscall->isRunning());
    EXPECT_TRUE(tick.isRunning());
    // QThread reports InheritPriority for a thread that is not running, so the priorities can be
    // checked only between the start and the release.
    EXPECT_EQ(tick.priority(), QThread::HighPriority);
    EXPECT_EQ(syscall->priority(), QThread::NormalPriority);

    // Each thread reports its end from itself; the order is the order they stopped in.
    QMutex mutex;
    QStringList stopped;
    // finished is emitted in the ending thread, and a direct connection runs the lambda there. A
    // queued one would wait for this thread's event loop, which does not run before the check. The
    // mutex guards the list the two threads append to.
    QObject::connect(&tick, &QThread::finished, &tick, [&] { QMutexLocker l(&mutex); stopped << "tick"; },
                     Qt::DirectConnection);
    QObject::connect(syscall, &QThread::finished, syscall, [&] { QMutexLocker l(&mutex); stopped << "syscall"; },
                     Qt::DirectConnection);
    cApplication::ReleaseInstance();
    // The list is read without the mutex, which holds only because the release returns after both
    // threads have ended.
    EXPECT_EQ(stopped, (QStringList{"tick", "syscall"}));
    EXPECT_EQ(GetMultiUnitFinder(), nullptr);
    EXPECT_EQ(GetSyscallWaitCondition(), nullptr);

    // A second release finds nothing to delete; the next use makes a new object.
    cApplication::ReleaseInstance();
    EXPECT_NE(cApplication::Instance(), nullptr);
}

TEST(Application, RefreshRestartsDiscoveryOnlyWhenItRuns)
{
    REQUIRE_PRIVATE_NETWORK();
    ApplicationGuard guard;
    cApplication* app = cApplication::Instance();
    cMultiUnitFinder* finder = app->GetUnitFinder();
    // A QPointer turns null when its object is deleted, which later tells a replaced finder from
    // one that was kept and restarted.
    const QPointer<cUnitFinder> first = finder->findChild<cUnitFinder*>();
    ASSERT_FALSE(first.isNull());

    app->RefreshUnitFinder();
    app->RefreshUnitFinder();
    // Two refreshes in a row must not add up: one search under the key and one child object
    // remain. No event loop runs in between, so the old finder is deleted within the call and not
    // by deleteLater.
    EXPECT_EQ(finder->FinderCount(kSearchText), 1);
    EXPECT_EQ(finder->findChildren<cUnitFinder*>().size(), 1);
    EXPECT_TRUE(first.isNull()); // replaced, not kept

    // With the search removed, a refresh has nothing to restart and must leave the count at 0
    // instead of starting discovery.
    finder->RemoveAll();
    app->RefreshUnitFinder();
    EXPECT_EQ(finder->FinderCount(kSearchText), 0);
}

TEST(Application, RefreshReportsEveryFoundConsoleLostAndFindsItAgain)
{
    REQUIRE_PRIVATE_NETWORK();
    VethDiscoveryConsole console("Test Desk");
    const QString problem = console.Start();
    if (!problem.isEmpty())
        SKIP_OR_FAIL_UNDER_CI("LAN discovery over a veth pair: " << problem.toStdString());

    ApplicationGuard guard;
    cApplication* app = cApplication::Instance(); // its finder now sees the veth address
    QSignalSpy found(app->GetUnitFinder(), &cMultiUnitFinder::UnitFound);
    QSignalSpy lost(app->GetUnitFinder(), &cMultiUnitFinder::UnitLost);
    const sUnit desk{QHostAddress(VethPair::kConsoleAddress), "Test Desk", kSearchText};

    ASSERT_TRUE(QTest::qWaitFor([&] { return found.size() == 1; }, 10000));
    EXPECT_EQ(found.at(0).at(0).value<sUnit>(), desk);

    // The first refresh reports the listed console lost. The second finds an empty list, as no
    // event loop ran to find the console again, so the count stays at 1 and not 2.
    app->RefreshUnitFinder();
    app->RefreshUnitFinder();
    ASSERT_EQ(lost.size(), 1);
    EXPECT_EQ(lost.at(0).at(0).value<sUnit>(), desk);
    EXPECT_TRUE(app->GetUnitFinder()->GetAllUnits().isEmpty());
    EXPECT_EQ(app->GetUnitFinder()->findChildren<cUnitFinder*>().size(), 1);

    // The new finder asks again and the console is listed again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return found.size() == 2; }, 10000));
    EXPECT_EQ(app->GetUnitFinder()->GetAllUnits(), QList<sUnit>{desk});
}

namespace {

// Reports an error from inside its dispatch, that is on the system-call thread.
class ReportingRecipient : public RecordingRecipient
{
public:
    ReportingRecipient(cNVDataBase* record, EventLog& log) : RecordingRecipient(record, log, "reporter") {}

    // The thread is noted and the error reported before the base class records the event, so both
    // happen inside the dispatch itself.
    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override
    {
        mThread = QThread::currentThread();
        cApplication::ErrorMessage("Scene Copy Local", "No free slots for scene");
        RecordingRecipient::EntrypointMessage(message, source);
    }

    // Written on the system-call thread and read by the test on the GUI thread, hence atomic.
    std::atomic<QThread*> mThread{nullptr};
};

} // namespace

using ApplicationSystemTest = SystemFixture;

TEST_F(ApplicationSystemTest, ErrorReportedOnTheSystemCallThreadArrivesQueuedOnTheGuiThread)
{
    REQUIRE_PRIVATE_NETWORK();
    ApplicationGuard guard;
    auto* reporter = new ReportingRecipient(mSystem->GetNVData(), mEvents);
    // The recipient is in place before the system-call thread starts, so the message posted below
    // meets it.
    mSystem->SetRecipient(DEST_SCENEMANAGER, reporter);
    cApplication* app = cApplication::Instance();
    app->StartSyscallThread();

    LogCapture log;
    QObject receiver;
    QStringList texts;
    QThread* deliveredOn = nullptr;
    // The receiver lives on the GUI thread, so a signal emitted from the system-call thread is
    // queued to it. The lambda then runs inside the wait below and may write the test's locals
    // without a lock.
    QObject::connect(app, &cApplication::errorMessage, &receiver, [&](QString title, QString text) {
        texts << title << text;
        deliveredOn = QThread::currentThread();
    });
    PostMessageToSystem(ParamMessage(DEST_SCENEMANAGER, 20, 0, 0, 0));

    ASSERT_TRUE(QTest::qWaitFor([&] { return !texts.isEmpty(); }, 5000));
    EXPECT_EQ(reporter->mThread.load(), app->GetSyscallThread());
    EXPECT_EQ(deliveredOn, QThread::currentThread());
    EXPECT_EQ(texts, (QStringList{"Scene Copy Local", "No free slots for scene"}));
    EXPECT_TRUE(log.Contains("ErrorMessage(Scene Copy Local,No free slots for scene)"));
}

TEST(Application, TerminateHookBeforeTheConnectionInterfaceExistsOnlyLogs)
{
    REQUIRE_PRIVATE_NETWORK();
    ApplicationGuard guard;
    cApplication* app = cApplication::Instance();
    LogCapture log;
    app->AppMayTerminateSlot();
    // The capture began after construction, so the host name line is not among these. The list is
    // compared whole: had the hook gone on past the missing interface and logged more, this would
    // fail.
    EXPECT_EQ(log.Texts(), (QStringList{"Instance No Instance available",
                                        "AppDestroyed Called before connectionInterface exists"}));
}

TEST(Application, AFailedShareIsShownAsAnErrorMessage)
{
    REQUIRE_PRIVATE_NETWORK();
    ApplicationGuard guard;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The sharing folder lies below the temporary location: keep it inside the test's folder.
    TemporaryLocationGuard temp(dir.path());
    cApplication* app = cApplication::Instance();
    QSignalSpy spy(app, &cApplication::errorMessage);
    LogCapture log;

    app->ShareFolderAsZip(dir.filePath("SHOW0009"), "Gone", nullptr);
    // The folder was never created. The spy is read with no wait, so the failure has to be
    // announced within the call.
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("Share Show"));
    EXPECT_EQ(spy.at(0).at(1).toString(), QStringLiteral("Failed to open input directory: No such file or directory"));
    EXPECT_TRUE(log.Contains("ErrorMessage(Share Show,Failed to open input directory: No such file or directory)"));

    QDir().mkpath(dir.filePath("SHOW0001"));
    QFile show(dir.filePath("SHOW0001/SHOW.DAT"));
    ASSERT_TRUE(show.open(QIODevice::WriteOnly));
    show.write("Main Show");
    show.close();
    app->ShareFolderAsZip(dir.filePath("SHOW0001"), "Main Show", nullptr);
    // Still the one message of the failed share: success is silent. The archive takes its name
    // from the title passed in, not from the folder SHOW0001.
    EXPECT_EQ(spy.size(), 1);
    EXPECT_TRUE(QFileInfo::exists(dir.filePath(QCoreApplication::applicationName() + "/MorvaneFileSharer/Main Show.zip")));
}
