// Names that carry their writer's process id, the writer's lock on what it writes, and the test of
// whether anyone still owns a save's leftover.
#include "SaveOwnership.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <unistd.h>
#endif

namespace SaveOwnership {

namespace {

constexpr QLatin1StringView kNewMark(".new-");
constexpr QLatin1StringView kAsideMark(".old-");

// "." + target + ".new-" or ".old-", then the owner's id and six characters, or (an earlier release)
// six characters or nothing.
const QRegularExpression& MarkedName()
{
    static const QRegularExpression name(QStringLiteral("^\\.(.+)\\.(new|old)(?:-(\\d{1,18})-\\w{6}|-\\w{6})?$"));
    return name;
}

// The temporary file of an earlier release's single-file save: the target's name, a dot, six characters.
const QRegularExpression& BareSuffixName()
{
    static const QRegularExpression name(QStringLiteral("^(.+)\\.\\w{6}$"));
    return name;
}

#ifdef Q_OS_UNIX
bool ProcessAlive(qint64 Pid)
{
    // Permission refused means the process is there, only not ours.
    return ::kill(pid_t(Pid), 0) == 0 || errno == EPERM;
}
#endif

} // namespace

QString NewNamePrefix(const QString& TargetName)
{
    return QLatin1Char('.') + TargetName + kNewMark + QString::number(QCoreApplication::applicationPid()) +
           QLatin1Char('-');
}

QString AsideName(const QString& StagingName)
{
    const qsizetype mark = StagingName.lastIndexOf(kNewMark);
    return mark < 0 ? QString() : StagingName.left(mark) + kAsideMark + StagingName.mid(mark + kNewMark.size());
}

std::optional<sOwnedName> Parse(const QString& Name)
{
    const QRegularExpressionMatch marked = MarkedName().match(Name);
    if (marked.hasMatch())
        return sOwnedName{marked.captured(1), marked.captured(2) == QLatin1String("old"),
                          marked.captured(3).toLongLong(), false};
    const QRegularExpressionMatch bare = BareSuffixName().match(Name);
    if (bare.hasMatch())
        return sOwnedName{bare.captured(1), false, 0, true};
    return std::nullopt;
}

bool Hold(int Descriptor)
{
#ifdef Q_OS_UNIX
    return ::flock(Descriptor, LOCK_EX | LOCK_NB) == 0;
#else
    (void)Descriptor;
    return false;
#endif
}

bool IsAbandoned(const QString& Path, qint64 Owner)
{
#ifdef Q_OS_UNIX
    // This process's own saves are told apart by their lock alone: a name with this id and no lock is
    // from an earlier process that had the same id.
    if (Owner > 0 && Owner != QCoreApplication::applicationPid() && ProcessAlive(Owner))
        return false;
    const int descriptor = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    // The lock of a living writer refuses this one; where the file system has no locks, the id decided.
    const bool held = ::flock(descriptor, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(descriptor);
    return !held;
#else
    // Without a way to tell, nothing that may be another process's is taken for abandoned.
    (void)Path;
    return Owner == 0;
#endif
}

} // namespace SaveOwnership
