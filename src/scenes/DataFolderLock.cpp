// The lock file of the application data folder.
#include "DataFolderLock.h"

#include "ConsoleLog.h"
#include "FileStorageFormat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>
#include <QTimer>

#include <atomic>
#include <cstring>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// How often a taken lock looks whether its lock file is still there and its own.
constexpr int kWatchMs = 2000;
// Opens of a lock file that keeps being removed or replaced between its open and its lock.
constexpr int kAttempts = 8;

std::atomic<cDataFolderLock*> gTaken{nullptr};
// A Take of this process found its data folder could not be made (see DataFolderUnmade).
std::atomic<bool> gUnmade{false};

QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

#ifdef Q_OS_UNIX
enum class eFlock { Locked, Held, Unsupported };

eFlock Flock(int Descriptor)
{
    if (::flock(Descriptor, LOCK_EX | LOCK_NB) == 0)
        return eFlock::Locked;
    return errno == EWOULDBLOCK ? eFlock::Held : eFlock::Unsupported;
}

// Whether Path names the file open as Descriptor.
bool IsFileAt(int Descriptor, const QString& Path)
{
    struct stat open {
    };
    struct stat named {
    };
    return Descriptor >= 0 && ::fstat(Descriptor, &open) == 0 && ::lstat(Native(Path).constData(), &named) == 0 &&
           open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

bool ProcessAlive(qint64 Pid)
{
    // Permission refused means the process is there, only not ours.
    return ::kill(pid_t(Pid), 0) == 0 || errno == EPERM;
}

// The first lines of a lock file: the holder's process id, the application, the computer.
QStringList ReadLines(int Descriptor)
{
    char bytes[1024];
    const ssize_t read = ::pread(Descriptor, bytes, sizeof bytes, 0);
    return read > 0 ? QString::fromUtf8(bytes, qsizetype(read)).split(QLatin1Char('\n')) : QStringList{};
}

// What a lock file says, where no lock of the file system can tell: held by a living process of this
// computer, or left by one that has ended; anything else (empty, garbled, another computer's) is not known.
cDataFolderLock::eResult FromContents(int Descriptor)
{
    const QStringList lines = ReadLines(Descriptor);
    bool number = false;
    const qint64 pid = lines.value(0).toLongLong(&number);
    if (!number || pid <= 0 || lines.value(2) != QSysInfo::machineHostName())
        return cDataFolderLock::eResult::CannotTell;
    return ProcessAlive(pid) ? cDataFolderLock::eResult::HeldByAnother : cDataFolderLock::eResult::Taken;
}
#endif

} // namespace

cDataFolderLock::cDataFolderLock(const QString& Folder)
    : mFolder(Folder), mFilePath(Folder + QLatin1Char('/') + QLatin1String(FileStorageFormat::kDataFolderLock))
{
}

cDataFolderLock::~cDataFolderLock()
{
    Release();
}

cDataFolderLock::eResult cDataFolderLock::Take()
{
    if (mFileDescriptor >= 0 || mFolderDescriptor >= 0)
        return eResult::Taken;
    mObstacle = eObstacle::None;
    mUnmadeWhy.clear();
    mHeldAbove.clear();
    if (!QDir::root().mkpath(mFolder)) {
        LOG_ERROR("%s Cannot make the data folder: %s", "cDataFolderLock::Take", Native(mFolder).constData());
        return TakeAbove();
    }
#ifdef Q_OS_UNIX
    // The folder is held too, for the life of the copy: a lock file removed under it lets no second copy in.
    mFolderDescriptor = ::open(Native(mFolder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const eFlock folder = mFolderDescriptor >= 0 ? Flock(mFolderDescriptor) : eFlock::Unsupported;
    if (folder != eFlock::Locked) {
        if (mFolderDescriptor >= 0)
            ::close(mFolderDescriptor);
        mFolderDescriptor = -1;
        if (folder == eFlock::Held) {
            // The holder's lock file may be in the way of every copy: the refusal then says what it is.
            mObstacle = ObstacleAtFile();
            return eResult::HeldByAnother;
        }
    }
    const eResult result = TakeFile();
    // No lock file can be made or opened, but the folder is held: that alone keeps every other copy out
    // for as long as this one runs, as it does once a lock file is removed under it.
    const bool folderAlone = result == eResult::Unavailable && mFolderDescriptor >= 0;
    if (result != eResult::Taken && !folderAlone) {
        CloseAll();
        return result;
    }
    if (folderAlone) {
        mObstacle = ObstacleAtFile();
        if (mObstacle == eObstacle::None)
            mObstacle = eObstacle::Other;
        LOG_ERROR("%s Holding the data folder without its lock file, which cannot be used: %s", "cDataFolderLock::Take",
                  Native(mFilePath).constData());
    }
    gTaken = this;
    if (QCoreApplication::instance()) {
        mWatch = std::make_unique<QTimer>();
        mWatch->setInterval(kWatchMs);
        QObject::connect(mWatch.get(), &QTimer::timeout, [this] { Keep(); });
        mWatch->start();
    }
    return eResult::Taken;
#else
    return eResult::Unavailable;
#endif
}

cDataFolderLock::eResult cDataFolderLock::TakeAbove()
{
    // The first thing on the way up that is there says why; the first folder there is what is held.
    QString path = QDir::cleanPath(QDir(mFolder).absolutePath());
    while (!QFileInfo::exists(path) && !QFileInfo(path).isSymLink() && !QDir(path).isRoot())
        path = QFileInfo(path).absolutePath();
    const QFileInfo blocking(path);
    const QString shown = QDir::toNativeSeparators(path);
    if (!blocking.isDir())
        mUnmadeWhy = QStringLiteral("%1 is not a folder").arg(shown);
    else if (!blocking.isWritable())
        mUnmadeWhy = QStringLiteral("the folder %1 is read-only").arg(shown);
    else
        mUnmadeWhy = QStringLiteral("it could not be made in %1").arg(shown);
    while (!QFileInfo(path).isDir() && !QDir(path).isRoot())
        path = QFileInfo(path).absolutePath();
    mHeldAbove = path;
#ifdef Q_OS_UNIX
    // Copies of this computer that cannot make this data folder compute the same folder above it: holding
    // it (which needs no right to write there) keeps them to one at a time, as the data folder would.
    mFolderDescriptor = ::open(Native(mHeldAbove).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const eFlock held = mFolderDescriptor >= 0 ? Flock(mFolderDescriptor) : eFlock::Unsupported;
    if (held == eFlock::Locked) {
        LOG_ERROR("%s Holding %s in place of the data folder, which cannot be made", "cDataFolderLock::Take",
                  Native(mHeldAbove).constData());
        gTaken = this;
        mMarkedUnmade = gUnmade = true;
        return eResult::Taken;
    }
    CloseAll();
    if (held == eFlock::Held)
        return eResult::HeldByAnother;
#endif
    // The copy runs all the same: the person is told that other copies are not kept out either.
    mMarkedUnmade = gUnmade = true;
    return eResult::Unavailable;
}

cDataFolderLock::eObstacle cDataFolderLock::ObstacleAtFile() const
{
#ifdef Q_OS_UNIX
    const QByteArray path = Native(mFilePath);
    struct stat at {
    };
    if (::lstat(path.constData(), &at) != 0)
        return errno == ENOENT && ::access(Native(mFolder).constData(), W_OK) != 0 ? eObstacle::ReadOnlyFolder
                                                                                   : eObstacle::None;
    if (S_ISLNK(at.st_mode))
        return eObstacle::Link;
    if (S_ISDIR(at.st_mode))
        return eObstacle::Folder;
    const int descriptor = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (descriptor >= 0) {
        ::close(descriptor);
        return eObstacle::None;
    }
    if (errno == EACCES || errno == EPERM)
        return eObstacle::NotPermitted;
    return errno == EROFS ? eObstacle::ReadOnlyFolder : eObstacle::Other;
#else
    return eObstacle::None;
#endif
}

cDataFolderLock::eResult cDataFolderLock::TakeFile()
{
#ifdef Q_OS_UNIX
    const QByteArray path = Native(mFilePath);
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        bool made = true;
        int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (descriptor < 0 && errno == EEXIST) {
            made = false;
            descriptor = ::open(path.constData(), O_RDWR | O_CLOEXEC | O_NOFOLLOW);
            if (descriptor < 0 && errno == ENOENT)
                continue;
        }
        if (descriptor < 0) {
            LOG_ERROR("%s Cannot make the lock file (%s): %s", "cDataFolderLock::Take", std::strerror(errno),
                      path.constData());
            return eResult::Unavailable;
        }
        eResult result = eResult::Taken;
        switch (Flock(descriptor)) {
        case eFlock::Locked:
            // Removed or replaced between the open and the lock: the lock is on a file of no name.
            if (!IsFileAt(descriptor, mFilePath)) {
                ::close(descriptor);
                continue;
            }
            if (!made)
                LOG_INFO("%s Taking over the lock file that no running copy holds: %s", "cDataFolderLock::Take",
                         path.constData());
            break;
        case eFlock::Held:
            result = eResult::HeldByAnother;
            break;
        case eFlock::Unsupported:
            // No locks on this file system: a held folder says no copy runs; else the file says what it can.
            if (!made && mFolderDescriptor < 0)
                result = FromContents(descriptor);
            break;
        }
        if (result != eResult::Taken) {
            ::close(descriptor);
            return result;
        }
        mFileDescriptor = descriptor;
        WriteOwner();
        return eResult::Taken;
    }
    return eResult::HeldByAnother;
#else
    return eResult::Unavailable;
#endif
}

void cDataFolderLock::WriteOwner()
{
#ifdef Q_OS_UNIX
    // The lines the lock files of this application have always held: process id, application, computer.
    const QByteArray owner = QByteArray::number(QCoreApplication::applicationPid()) + '\n' +
                             QCoreApplication::applicationName().toUtf8() + '\n' +
                             QSysInfo::machineHostName().toUtf8() + '\n';
    if (::ftruncate(mFileDescriptor, 0) != 0 ||
        ::pwrite(mFileDescriptor, owner.constData(), owner.size(), 0) != owner.size() || ::fsync(mFileDescriptor) != 0)
        LOG_ERROR("%s Cannot write the lock file: %s", "cDataFolderLock::Take", Native(mFilePath).constData());
#endif
}

void cDataFolderLock::Release()
{
    cDataFolderLock* self = this;
    gTaken.compare_exchange_strong(self, nullptr);
    mWatch.reset();
#ifdef Q_OS_UNIX
    if (mFileDescriptor >= 0) {
        // A lock file made since by another copy is that copy's: it stays.
        if (IsFileAt(mFileDescriptor, mFilePath))
            ::unlink(Native(mFilePath).constData());
        else
            LOG_INFO("%s The lock file is no longer this copy's and stays: %s", "cDataFolderLock::Release",
                     Native(mFilePath).constData());
    }
#endif
    CloseAll();
    mObstacle = eObstacle::None;
    if (mMarkedUnmade)
        gUnmade = false;
    mMarkedUnmade = false;
    mUnmadeWhy.clear();
    mHeldAbove.clear();
}

void cDataFolderLock::CloseAll()
{
#ifdef Q_OS_UNIX
    for (int* descriptor : {&mFileDescriptor, &mFolderDescriptor}) {
        if (*descriptor >= 0)
            ::close(*descriptor);
        *descriptor = -1;
    }
#endif
}

qint64 cDataFolderLock::HolderPid() const
{
    QFile file(mFilePath);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    bool number = false;
    const qint64 pid = file.readLine(32).trimmed().toLongLong(&number);
    return number && pid > 0 ? pid : 0;
}

namespace {

// What is in the way of a lock file, and how the person clears it, in the order of eObstacle.
struct sObstacleText {
    const char* what;
    const char* clear;
};

sObstacleText ObstacleText(int Obstacle)
{
    static constexpr sObstacleText kTexts[] = {
        {"", ""},
        {"it is a folder", "remove that folder"},
        {"it is a symbolic link", "remove that link"},
        {"this user may not open it", "remove that file"},
        {"its folder is read-only", "make that folder writable"},
        {"it cannot be opened", "remove it"},
    };
    return kTexts[Obstacle];
}

} // namespace

QString cDataFolderLock::Refusal(eResult Result, const QString& ApplicationName) const
{
    if (Result == eResult::CannotTell)
        return QStringLiteral("%1 cannot tell whether another copy is running: the lock file %2 is there, and its "
                              "folder cannot show whether a copy holds it. If no copy of %1 runs, remove that file "
                              "and start again. This copy ends without touching its shows or settings.")
            .arg(ApplicationName, mFilePath);
    if (!mHeldAbove.isEmpty())
        return QStringLiteral("%1 is already running: another copy holds %2, as its data folder %3 cannot be made "
                              "(%4). This copy ends without touching its shows or settings.")
            .arg(ApplicationName, mHeldAbove, mFolder, mUnmadeWhy);
    // Whatever a file in the way holds names no copy that runs now.
    if (mObstacle != eObstacle::None)
        return QStringLiteral("%1 is already running: another copy holds its data folder. %2 This copy ends without "
                              "touching its shows or settings.")
            .arg(ApplicationName, Obstacle(ApplicationName));
    const qint64 pid = HolderPid();
    const QString holder = pid > 0 ? QStringLiteral("process %1, ").arg(pid) : QString();
    return QStringLiteral("%1 is already running (%2lock %3): this copy ends without touching its shows or settings.")
        .arg(ApplicationName, holder, mFilePath);
}

QString cDataFolderLock::Obstacle(const QString& ApplicationName) const
{
    if (mObstacle == eObstacle::None)
        return {};
    const sObstacleText text = ObstacleText(int(mObstacle));
    return QStringLiteral("The lock file %1 cannot be used (%2): to clear this, %3 once no copy of %4 runs.")
        .arg(mFilePath, QLatin1String(text.what), QLatin1String(text.clear), ApplicationName);
}

QString cDataFolderLock::Unmade(const QString& ApplicationName) const
{
    if (mUnmadeWhy.isEmpty())
        return {};
    QString text = QStringLiteral("The data folder %1 cannot be made (%2): nothing of the current show is kept, so "
                                  "its mixer state, scenes and libraries are lost when %3 ends. Shows stored in the "
                                  "working folder are kept as always.")
                       .arg(QDir::toNativeSeparators(mFolder), mUnmadeWhy, ApplicationName);
    if (mFolderDescriptor < 0)
        text += QStringLiteral(" Other copies of %1 started meanwhile are not kept out.").arg(ApplicationName);
    return text;
}

bool cDataFolderLock::DataFolderUnmade()
{
    return gUnmade;
}

bool cDataFolderLock::Keep(QString* Why)
{
#ifdef Q_OS_UNIX
    if (mFileDescriptor < 0 || IsFileAt(mFileDescriptor, mFilePath))
        return true;
    // Removed (or replaced) while this copy runs: made again, unless another copy holds the new one.
    const int removed = mFileDescriptor;
    mFileDescriptor = -1;
    const eResult again = TakeFile();
    if (again == eResult::Taken) {
        ::close(removed);
        mLost = false;
        LOG_ERROR("%s The lock file was removed while this copy ran, and is made again: %s", "cDataFolderLock::Keep",
                  Native(mFilePath).constData());
        return true;
    }
    mFileDescriptor = removed;
    // Where no lock file can be made now, the held folder still keeps other copies out.
    if (again == eResult::Unavailable && mFolderDescriptor >= 0)
        return true;
    if (!mLost)
        LOG_ERROR("%s The lock file was replaced by another copy's: this copy no longer writes the data folder: %s",
                  "cDataFolderLock::Keep", Native(mFilePath).constData());
    mLost = true;
    if (Why) {
        const qint64 pid = HolderPid();
        *Why = pid > 0 ? QStringLiteral("another copy (process %1) holds its data folder, as the lock file %2 was "
                                        "removed while this copy ran")
                             .arg(pid)
                             .arg(mFilePath)
                       : QStringLiteral("the lock file %1 was removed while this copy ran and cannot be made again")
                             .arg(mFilePath);
    }
    return false;
#else
    (void)Why;
    return true;
#endif
}

bool cDataFolderLock::Keeping(QString* Why)
{
    cDataFolderLock* taken = gTaken;
    return !taken || taken->Keep(Why);
}
