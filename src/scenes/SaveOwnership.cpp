// Names that carry their writer's process id, the writer's lock on what it writes, and the test of
// whether anyone still owns a save's leftover.
#include "SaveOwnership.h"

#include "FileStorageFormat.h"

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

// "." + target + ".new-" or ".old-", the owner's id, "-" and six letters or digits: the names made here
// and nothing else (a person's ".notes.old" or "SCENE003.DAT.backup" is not one).
const QRegularExpression& MarkedName()
{
    static const QRegularExpression name(QStringLiteral("^\\.(.+)\\.(new|old)-([1-9]\\d{0,17})-[A-Za-z0-9]{6}$"));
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
    if (!marked.hasMatch())
        return std::nullopt;
    return sOwnedName{marked.captured(1), marked.captured(2) == QLatin1String("old"), marked.captured(3).toLongLong()};
}

std::optional<sOwnedName> LeftoverOfFolder(const QString& FolderName, const QString& Name)
{
    static const QRegularExpression dataFile(QString::fromLatin1(FileStorageFormat::kDataFilePattern));
    const std::optional<sOwnedName> owned = Parse(Name);
    if (!owned)
        return std::nullopt;
    // Single files are never moved aside, and no folder but this one is: their names are the person's.
    const bool ours = owned->aside ? owned->target == FolderName : dataFile.match(owned->target).hasMatch();
    return ours ? owned : std::nullopt;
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

bool IsAbandoned(const QString& Path, const sOwnedName& Name)
{
#ifdef Q_OS_UNIX
    const int descriptor = ::open(QFile::encodeName(Path).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0)
        return false;
    // A living writer's lock refuses this one; a lock taken here is let go at once with the close.
    const bool locked = ::flock(descriptor, LOCK_EX | LOCK_NB) == 0;
    const bool held = !locked && errno == EWOULDBLOCK;
    ::close(descriptor);
    if (held)
        return false;
    // This process's own names are from an earlier process that had the same id: none of its own saves
    // is under way while it recovers.
    const bool ownerLives = Name.owner != QCoreApplication::applicationPid() && ProcessAlive(Name.owner);
    // A folder moved aside is held from before it has its name, so where there are locks the lock alone
    // tells: its owner's id may since belong to an unrelated process, and the folder may be the only copy
    // of a show. A new name is made a moment before its writer holds it: a living owner keeps it.
    if (locked)
        return Name.aside || !ownerLives;
    // No locks on this file system: the id the name carries decides.
    return !ownerLives;
#else
    // Without a way to tell, nothing that may be another process's is taken for abandoned.
    (void)Path;
    (void)Name;
    return false;
#endif
}

} // namespace SaveOwnership
