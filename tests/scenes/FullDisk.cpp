// The full-disk tests' filesystem: a tmpfs in a mount namespace of the process's own, or a file-size
// limit where the machine allows no namespace.
#include "FullDisk.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <linux/capability.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <sys/syscall.h>
#include <system_error>
#include <unistd.h>

namespace FullDisk {

namespace {

// Big enough for a working folder, a home and a few shows of scene-sized files; small enough to fill fast.
constexpr const char* kTmpfsOptions = "size=16m,mode=0700";

eKind gKind = eKind::None;
QString gReason;
QString gModes = QStringLiteral("not prepared");
QByteArray gRoot;
rlimit gPreviousLimit{};
bool gLimited = false;

QString Errno(const char* what)
{
    return QStringLiteral("%1: %2").arg(QString::fromLatin1(what), QString::fromLocal8Bit(std::strerror(errno)));
}

bool WriteProcFile(const char* path, const QByteArray& text)
{
    QFile file(QString::fromLatin1(path));
    return file.open(QIODevice::WriteOnly) && file.write(text) == text.size();
}

// A mount namespace of the process's own: directly as root, else inside a user namespace that maps this
// user to root. Empty on success, else why not.
QString EnterMountNamespace()
{
    if (::unshare(CLONE_NEWNS) == 0)
        return {};
    const QString direct = Errno("unshare(CLONE_NEWNS)");
    const uid_t uid = ::getuid();
    const gid_t gid = ::getgid();
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0)
        return direct + QStringLiteral("; ") + Errno("unshare(CLONE_NEWUSER | CLONE_NEWNS)");
    if (!WriteProcFile("/proc/self/setgroups", "deny") ||
        !WriteProcFile("/proc/self/uid_map", "0 " + QByteArray::number(uid) + " 1") ||
        !WriteProcFile("/proc/self/gid_map", "0 " + QByteArray::number(gid) + " 1"))
        return QStringLiteral("the user namespace's maps could not be written");
    return {};
}

QString MountTmpfs()
{
    const QString entered = EnterMountNamespace();
    if (!entered.isEmpty())
        return entered;
    // Nothing mounted here may reach the machine's own namespace.
    if (::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0)
        return Errno("mount(MS_PRIVATE)");
    if (::mount("tmpfs", gRoot.constData(), "tmpfs", MS_NOSUID | MS_NODEV, kTmpfsOptions) != 0)
        return Errno("mount(tmpfs)");
    return {};
}

// Gives up, for good and for every thread made later, the capabilities that pass by a file's modes: a
// folder's rights then bind this process, root or not. access() asks the permitted set for root, so both
// sets lose them.
QString DropModeOverride()
{
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[_LINUX_CAPABILITY_U32S_3] = {};
    if (::syscall(SYS_capget, &header, data) != 0)
        return Errno("capget");
    for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER}) {
        const __u32 bit = 1u << (capability % 32);
        data[capability / 32].effective &= ~bit;
        data[capability / 32].permitted &= ~bit;
        data[capability / 32].inheritable &= ~bit;
    }
    if (::syscall(SYS_capset, &header, data) != 0)
        return Errno("capset");
    return {};
}

// At exit: the tmpfs goes with its namespace; the folder it was mounted on, or the one the limit's tests
// wrote into, is removed with whatever a test left in it.
void RemoveRoot()
{
    if (gKind == eKind::Tmpfs)
        ::umount2(gRoot.constData(), MNT_DETACH);
    std::error_code ignored;
    std::filesystem::remove_all(gRoot.constData(), ignored);
}

qint64 Available()
{
    struct statvfs info {
    };
    if (::statvfs(gRoot.constData(), &info) != 0)
        return -1;
    return qint64(info.f_bavail) * qint64(info.f_frsize);
}

QByteArray BallastPath()
{
    return gRoot + "/" + kBallast;
}

} // namespace

void Prepare()
{
    QByteArray pattern = QByteArray(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") + "/kx-full-disk-XXXXXX";
    if (::mkdtemp(pattern.data()) == nullptr) {
        gReason = Errno("mkdtemp");
        return;
    }
    gRoot = pattern;
    std::atexit(RemoveRoot);
    const QString tmpfs = MountTmpfs();
    if (tmpfs.isEmpty()) {
        gKind = eKind::Tmpfs;
    } else {
        gReason = tmpfs;
        rlimit limit{};
        if (::getrlimit(RLIMIT_FSIZE, &limit) != 0 || ::setrlimit(RLIMIT_FSIZE, &limit) != 0) {
            gReason += QStringLiteral("; ") + Errno("setrlimit(RLIMIT_FSIZE)");
            return;
        }
        gKind = eKind::FileSizeLimit;
    }
    ::setenv("TMPDIR", gRoot.constData(), 1);
    gModes = DropModeOverride();
    if (gModes.isEmpty()) {
        // Asked of the file system itself: a folder without write rights refuses a new entry.
        const QByteArray probe = gRoot + "/read-only-probe";
        if (::mkdir(probe.constData(), 0555) != 0)
            gModes = Errno("mkdir");
        else if (::mkdir((probe + "/entry").constData(), 0755) == 0 || ::access(probe.constData(), W_OK) == 0)
            gModes = QStringLiteral("a read-only folder still takes this process's writes");
        ::chmod(probe.constData(), 0755);
        ::rmdir((probe + "/entry").constData());
        ::rmdir(probe.constData());
    }
}

QString ModesBind()
{
    return gModes;
}

eKind Kind()
{
    return gKind;
}

QString Description()
{
    switch (gKind) {
    case eKind::Tmpfs:
        return QStringLiteral("Full-disk tests on a tmpfs (%1) in a mount namespace of their own")
            .arg(QString::fromLatin1(kTmpfsOptions));
    case eKind::FileSizeLimit:
        return QStringLiteral("Full-disk tests under a file-size limit: no tmpfs could be mounted (%1)").arg(gReason);
    case eKind::None:
        break;
    }
    return QStringLiteral("Full-disk tests have neither a tmpfs nor a file-size limit: %1").arg(gReason);
}

bool LeaveRoom(qint64 bytes)
{
    Release();
    if (gKind == eKind::FileSizeLimit) {
        if (bytes < 0)
            return true;
        std::signal(SIGXFSZ, SIG_IGN);
        if (::getrlimit(RLIMIT_FSIZE, &gPreviousLimit) != 0)
            return false;
        const rlimit limit{rlim_t(bytes), gPreviousLimit.rlim_max};
        gLimited = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
        return gLimited;
    }
    if (gKind != eKind::Tmpfs)
        return false;
    if (bytes < 0)
        return true;
    const qint64 ballast = Available() - bytes;
    if (ballast <= 0)
        return Available() >= 0;
    const int fd = ::open(BallastPath().constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0)
        return false;
    const int allocated = ::posix_fallocate(fd, 0, ballast);
    ::close(fd);
    // Pages are the filesystem's unit: the room left is the asked one, rounded down to a page.
    return allocated == 0 && Available() <= bytes && Available() > bytes - 8192;
}

void Release()
{
    ::unlink(BallastPath().constData());
    if (gLimited) {
        ::setrlimit(RLIMIT_FSIZE, &gPreviousLimit);
        gLimited = false;
    }
}

} // namespace FullDisk
