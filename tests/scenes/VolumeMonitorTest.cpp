// Volume changes from a mount table: a fixture file in the kernel's format whose contents are swapped
// atomically, read by the real watch thread; the changes reach the file storage's volumeChanged.
#include "FileIO.h"
#include "LogCapture.h"
#include "MacVolumeMonitor.h"
#include "MountTableMonitor.h"
#include "StorageFixture.h"

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

namespace {

// Both mounts are in every version of the table the fixture tests write, so an expected report can
// only come from what a test adds or takes away.
const QByteArray kBaseTable = "21 1 8:1 / / rw,relatime shared:1 - ext4 /dev/sda1 rw\n"
                              "22 21 0:20 / /proc rw,nosuid shared:2 - proc proc rw\n";
// The file holds the four characters \040, the octal code for 32, a space; the doubled backslash
// only keeps C++ from reading an escape here. Reports must carry the decoded path "/media/u/USB
// KEY".
const QByteArray kUsbLine = "40 21 8:17 / /media/u/USB\\040KEY rw,nosuid shared:30 - vfat /dev/sdb1 rw\n";

using tEvents = std::vector<std::pair<QString, bool>>;

// Collects a monitor's reports on the test's thread (queued from the watch thread).
struct sRecorder {
    explicit sRecorder(cMacVolumeMonitor* monitor)
    {
        // mContext belongs to the thread that builds the recorder. A signal emitted on another
        // thread is therefore queued to this one, and mEvents needs no lock. Destroying mContext
        // also ends the connection.
        QObject::connect(monitor, &cMacVolumeMonitor::macVolumeChanged, &mContext,
                         [this](const QString& path, bool mounted) { mEvents.emplace_back(path, mounted); });
    }
    // The wait runs the event loop, without which queued reports would never be delivered. It ends
    // at count or more, so callers compare the whole of mEvents afterwards to catch a surplus
    // report.
    bool WaitFor(std::size_t count) { return QTest::qWaitFor([&] { return mEvents.size() >= count; }, 10000); }

    QObject mContext;
    tEvents mEvents;
};

class VolumeMonitorTest : public StorageFixture
{
protected:
    void SetUp() override
    {
        StorageFixture::SetUp();
        mTable = Path("mountinfo");
        // The table has to exist before a test builds its monitor, because its contents then are
        // the starting state that later changes are measured against. A failed assertion inside
        // SetTable leaves only SetTable, not the test that called it.
        SetTable(kBaseTable);
        cMacVolumeMonitor::SetMountTablePath(mTable);
    }
    void TearDown() override
    {
        // The path is static and would outlast this test, so it is taken back before the fixture
        // is torn down.
        cMacVolumeMonitor::SetMountTablePath(QString());
        StorageFixture::TearDown();
    }
    // Replaced in one rename, so the watch never reads half a table.
    void SetTable(const QByteArray& text) { ASSERT_EQ(cFileIO::SaveToFile(text, mTable), 0); }

    QString mTable;
};

} // namespace

TEST(MountTableParse, MountPointsAreTakenFromTheFifthFieldAndUnescaped)
{
    // The malformed line and the empty one sit before a good line, so the parser must skip them
    // and carry on. Mount 41 has no "shared:" field: the number of fields before the dash varies,
    // but the mount point stays fifth.
    const auto mounts = cMountTableMonitor::ParseTable(std::string(kBaseTable.constData()) + kUsbLine.constData()
                                                       + "short line\n\n"
                                                       + "41 21 8:18 / /mnt/tab\\011back\\134slash rw - ext4 x rw\n");
    // Each element pairs the mount ID with the decoded path: \011 is octal for 9, a tab, and \134
    // is octal for 92, a backslash.
    const cMountTableMonitor::tMountSet expected = {
        {"21", "/"}, {"22", "/proc"}, {"40", "/media/u/USB KEY"}, {"41", "/mnt/tab\tback\\slash"}};
    EXPECT_EQ(mounts, expected);

    struct sCase {
        const char* mField;
        // Only a backslash followed by three octal digits is decoded. Two digits, a second
        // backslash, or a 9, which is no octal digit, leave the text as it was.
        const char* mText;
    } const cases[] = {{"/a\\040b", "/a b"}, {"/a\\04", "/a\\04"}, {"/a\\\\", "/a\\\\"}, {"/a\\9999", "/a\\9999"}};
    for (const sCase& c : cases)
        EXPECT_EQ(cMountTableMonitor::Unescape(c.mField), c.mText) << c.mField;
}

TEST_F(VolumeMonitorTest, AMountAndItsUnmountAreReportedOnceEach)
{
    cMacVolumeMonitor monitor;
    sRecorder recorder(&monitor);

    SetTable(kBaseTable + kUsbLine);
    ASSERT_TRUE(recorder.WaitFor(1));
    // The second swap must wait for the first report. If both came between two readings, the table
    // would look unchanged and neither event would be reported.
    SetTable(kBaseTable);
    ASSERT_TRUE(recorder.WaitFor(2));
    const tEvents expected = {{"/media/u/USB KEY", true}, {"/media/u/USB KEY", false}};
    EXPECT_EQ(recorder.mEvents, expected);
}

TEST_F(VolumeMonitorTest, AMovedMountLeavesItsOldPlaceThenArrivesAtTheNewOne)
{
    // The stick is in the table before the monitor exists, so it counts as already mounted and its
    // arrival is not reported.
    SetTable(kBaseTable + kUsbLine);
    cMacVolumeMonitor monitor;
    sRecorder recorder(&monitor);

    // The mount keeps its ID, 40, and changes only its path, so a comparison by ID alone would
    // miss the move.
    SetTable(kBaseTable + "40 21 8:17 / /media/u/Stick rw,nosuid shared:30 - vfat /dev/sdb1 rw\n");
    ASSERT_TRUE(recorder.WaitFor(2));
    const tEvents expected = {{"/media/u/USB KEY", false}, {"/media/u/Stick", true}};
    EXPECT_EQ(recorder.mEvents, expected);
}

TEST_F(VolumeMonitorTest, ATableThatCannotBeReadReportsNoVolumeGone)
{
    cMacVolumeMonitor monitor;
    sRecorder recorder(&monitor);
    LogCapture log;
    ASSERT_TRUE(QFile::remove(mTable));
    const QString failure = "cMountTableMonitor Cannot read mount table: " + mTable;
    // Waiting for the log line proves that the watch met the missing file. Without it the new
    // table could arrive first and the test would pass as an ordinary change.
    ASSERT_TRUE(QTest::qWaitFor([&] { return log.Contains(failure); }, 10000));

    SetTable(kBaseTable + kUsbLine);
    ASSERT_TRUE(recorder.WaitFor(1));
    // Neither "/" nor "/proc" is reported, as gone or as new, so the table is still compared with
    // the last one that could be read.
    const tEvents expected = {{"/media/u/USB KEY", true}};
    EXPECT_EQ(recorder.mEvents, expected);
    // The failure is logged once, however often the watch tried while the file was missing.
    EXPECT_EQ(log.Count(failure), 1);
}

TEST_F(VolumeMonitorTest, NothingIsReportedOnceTheMonitorIsGone)
{
    auto gone = std::make_unique<cMacVolumeMonitor>();
    sRecorder goneRecorder(gone.get());
    // The recorder stays connected and alive, so a late report would still have somewhere to land
    // and be noticed.
    gone.reset();

    // A witness on the same table shows when the change has been seen.
    cMacVolumeMonitor witness;
    sRecorder witnessRecorder(&witness);
    SetTable(kBaseTable + kUsbLine);
    ASSERT_TRUE(witnessRecorder.WaitFor(1));
    // Delivers whatever is still queued on this thread before the recorder is checked for silence.
    QCoreApplication::processEvents();
    EXPECT_TRUE(goneRecorder.mEvents.empty());
}

TEST_F(VolumeMonitorTest, TheFileStorageForwardsVolumeChanges)
{
    // The test builds no monitor of its own; cFileIO alone has to bring the table's change out as
    // its signal.
    cFileIO fileIO;
    QSignalSpy spy(&fileIO, &cFileIO::volumeChanged);
    SetTable(kBaseTable + kUsbLine);
    ASSERT_TRUE(spy.wait(10000));
    ASSERT_EQ(spy.size(), 1);
    EXPECT_EQ(spy.at(0).at(0).toString(), QStringLiteral("/media/u/USB KEY"));
    EXPECT_TRUE(spy.at(0).at(1).toBool());
}

// The kernel's table is read only when the kernel signals a change: a mount made by a child in a mount
// namespace of its own (so nothing outside the test sees it) must still be reported.
TEST(KernelMountTable, AMountIsReportedWhenTheKernelSignalsIt)
{
    QTemporaryDir mountPoint;
    ASSERT_TRUE(mountPoint.isValid());
    QProcess child;
    // The script stops twice at "read line": first until the watch is running, then to keep the
    // namespace alive while the report is awaited. The argument after the script becomes $0, so
    // the folder's path needs no quoting inside it.
    child.start(QStringLiteral("unshare"),
                {QStringLiteral("--mount"), QStringLiteral("--propagation"), QStringLiteral("private"),
                 QStringLiteral("sh"), QStringLiteral("-c"),
                 QStringLiteral("echo ready; read line; mount -t tmpfs kxtest \"$0\" && echo mounted; read line"),
                 mountPoint.path()});
    ASSERT_TRUE(child.waitForStarted(10000));
    // The table is opened once the child is in its own namespace.
    ASSERT_TRUE(QTest::qWaitFor([&] { return child.canReadLine() || child.state() != QProcess::Running; }, 10000));
    // The wait also ends if the child exits, for instance because unshare was refused. The line is
    // then empty and the test fails at once with the child's error output.
    ASSERT_EQ(child.readLine().trimmed(), "ready") << child.readAllStandardError().toStdString();

    // The callback writes here directly from the watch thread, with no event queue between, hence
    // the mutex.
    struct sReports {
        std::mutex mMutex;
        std::vector<std::pair<std::string, bool>> mEvents;
    } reports;
    const auto record = [](void* context, const char* path, bool mounted) {
        auto* target = static_cast<sReports*>(context);
        const std::lock_guard<std::mutex> lock(target->mMutex);
        target->mEvents.emplace_back(path, mounted);
    };
    // unshare replaces itself with the shell, so the process ID stays the same and this file lists
    // the mounts as seen in the child's namespace.
    const std::string table = "/proc/" + std::to_string(child.processId()) + "/mountinfo";
    {
        // The block ends the monitor while the child still lives, and before the reports are read
        // without the lock.
        cMountTableMonitor monitor(table, record, &reports);
        // The mount is released only now; made earlier, it would belong to the starting table and
        // go unreported.
        child.write("mount\n");
        ASSERT_TRUE(QTest::qWaitFor([&] { return child.canReadLine() || child.state() != QProcess::Running; }, 10000));
        ASSERT_EQ(child.readLine().trimmed(), "mounted") << child.readAllStandardError().toStdString();
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                const std::lock_guard<std::mutex> lock(reports.mMutex);
                return !reports.mEvents.empty();
            },
            10000));
    }
    const std::vector<std::pair<std::string, bool>> expected = {{mountPoint.path().toStdString(), true}};
    EXPECT_EQ(reports.mEvents, expected);
    child.write("done\n");
    child.closeWriteChannel();
    EXPECT_TRUE(child.waitForFinished(10000));
}
