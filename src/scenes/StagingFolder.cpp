// A folder replaced whole through a staging folder this process owns: carried over, checked, exchanged
// with its target or placed under a name nothing else has.
#include "StagingFolder.h"

#include "ConsoleLog.h"
#include "FileIO.h"
#include "SaveOwnership.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace {

// A path as the system takes it, also for the log lines here.
QByteArray Native(const QString& path)
{
    return QFile::encodeName(path);
}

// Swaps two folders in one step where the system can; false (nothing changed) elsewhere.
bool ExchangeFolders(const QString& A, const QString& B)
{
#ifdef Q_OS_LINUX
    return ::renameat2(AT_FDCWD, Native(A).constData(), AT_FDCWD, Native(B).constData(), RENAME_EXCHANGE) == 0;
#else
    (void)A;
    (void)B;
    return false;
#endif
}

enum class eNoReplace { Renamed, Exists, Unsupported, Failed };

// A rename that refuses an existing target, where the system has one.
eNoReplace RenameNoReplace(const QString& From, const QString& To)
{
#ifdef Q_OS_LINUX
    if (::renameat2(AT_FDCWD, Native(From).constData(), AT_FDCWD, Native(To).constData(), RENAME_NOREPLACE) == 0)
        return eNoReplace::Renamed;
    if (errno == EEXIST)
        return eNoReplace::Exists;
    return errno == EINVAL || errno == ENOSYS ? eNoReplace::Unsupported : eNoReplace::Failed;
#else
    (void)From;
    (void)To;
    return eNoReplace::Unsupported;
#endif
}

// A rename that refuses an existing target: in one step where the system can, else after a look.
bool RenameRefusingTarget(const QString& From, const QString& To)
{
    const eNoReplace renamed = RenameNoReplace(From, To);
    if (renamed != eNoReplace::Unsupported)
        return renamed == eNoReplace::Renamed;
    return !QFileInfo::exists(To) && !QFileInfo(To).isSymLink() && QDir().rename(From, To);
}

#ifdef Q_OS_UNIX
bool SameFolder(int Descriptor, const QString& Path)
{
    struct stat held {
    };
    struct stat found {
    };
    return Descriptor >= 0 && ::fstat(Descriptor, &held) == 0 && ::lstat(Native(Path).constData(), &found) == 0 &&
           held.st_dev == found.st_dev && held.st_ino == found.st_ino;
}
#endif

} // namespace

cStagingFolder::cStagingFolder(const QString& Target) : mTarget(Target)
{
    const QFileInfo target(Target);
    QTemporaryDir staging(target.absolutePath() + QLatin1Char('/') + SaveOwnership::NewNamePrefix(target.fileName()) +
                          QStringLiteral("XXXXXX"));
    if (!staging.isValid()) {
        LOG_ERROR("%s Cannot create a staging folder beside:%s", "MakeStagingFolder", Native(Target).constData());
        return;
    }
    staging.setAutoRemove(false);
    mPath = staging.path();
#ifdef Q_OS_UNIX
    mDescriptor = ::open(Native(mPath).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (mDescriptor < 0) {
        LOG_ERROR("%s Staging folder gone at once:%s", "MakeStagingFolder", Native(mPath).constData());
        return;
    }
    // Held until it is placed or removed: another start-up passes it by.
    SaveOwnership::Hold(mDescriptor);
#else
    mDescriptor = 0;
#endif
}

cStagingFolder::~cStagingFolder()
{
    // Only the folder made here is removed: whatever took its name meanwhile is not this save's.
    if (IsValid() && !mPlaced && IsHeldFolder(mPath))
        cFileIO::RemoveDirectory(mPath);
    Close();
}

void cStagingFolder::Close()
{
#ifdef Q_OS_UNIX
    if (mDescriptor >= 0)
        ::close(mDescriptor);
    if (mAsideDescriptor >= 0)
        ::close(mAsideDescriptor);
#endif
    mDescriptor = -1;
    mAsideDescriptor = -1;
}

bool cStagingFolder::CarryOver(const QStringList& Owned)
{
    QStringList carried;
    const bool done = cFileIO::CarryOverFolder(mTarget, mPath, Owned, &carried);
    for (const QString& name : carried)
        mExpected.insert(name);
    return done;
}

void cStagingFolder::AddWritten(const QStringList& Names)
{
    for (const QString& name : Names)
        mExpected.insert(name);
}

bool cStagingFolder::IsHeldFolder(const QString& Folder) const
{
#ifdef Q_OS_UNIX
    return SameFolder(mDescriptor, Folder);
#else
    return QFileInfo(Folder).isDir();
#endif
}

cStagingFolder::eResult cStagingFolder::CheckAt(const QString& Folder) const
{
    if (!IsHeldFolder(Folder))
        return eResult::Vanished;
    const QStringList entries =
        QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    const QSet<QString> found(entries.begin(), entries.end());
    if (found == mExpected)
        return eResult::Done;
    for (const QString& name : mExpected - found)
        LOG_ERROR("%s Missing:%s/%s", "CheckStagingFolder", Native(Folder).constData(), Native(name).constData());
    for (const QString& name : found - mExpected)
        LOG_ERROR("%s Not written here:%s/%s", "CheckStagingFolder", Native(Folder).constData(),
                  Native(name).constData());
    return eResult::Incomplete;
}

cStagingFolder::eResult cStagingFolder::Check() const
{
    return CheckAt(mPath);
}

cStagingFolder::eResult cStagingFolder::CheckPlaced() const
{
    // Another save's folder in its place is what happened, not files removed from this one.
    if (!IsHeldFolder(mTarget)) {
        const QFileInfo target(mTarget);
        return target.isDir() && !target.isSymLink() ? eResult::Replaced : eResult::Changed;
    }
    // What was removed between the check and the rename is missing in place now: that is no success.
    return CheckAt(mTarget) == eResult::Done ? eResult::Done : eResult::Changed;
}

cStagingFolder::eResult cStagingFolder::Replace()
{
    const eResult checked = Check();
    if (checked != eResult::Done)
        return checked;
    const QFileInfo target(mTarget);
    if (!target.exists() && !target.isSymLink()) {
        // Nothing to replace (it was removed since); the rename refuses anything made there meanwhile.
        if (!RenameRefusingTarget(mPath, mTarget)) {
            LOG_ERROR("%s Cannot rename to:%s", "ReplaceFolder", Native(mTarget).constData());
            return eResult::Failed;
        }
        mPlaced = true;
        return CheckPlaced();
    }
    if (!target.isDir() || target.isSymLink()) {
        LOG_ERROR("%s Not a folder:%s", "ReplaceFolder", Native(mTarget).constData());
        return eResult::Failed;
    }
    if (!ExchangeFolders(mPath, mTarget))
        return ReplaceThroughAside();
    mPlaced = true;
    // The staging name now holds what the target held.
    cFileIO::RemoveDirectory(mPath);
    return CheckPlaced();
}

cStagingFolder::eResult cStagingFolder::ReplaceThroughAside()
{
    const QString asideName = SaveOwnership::AsideName(QFileInfo(mPath).fileName());
    const QString aside = QFileInfo(mPath).absolutePath() + QLatin1Char('/') + asideName;
    // The mark names the folder moved aside: after a cut, that folder is removed only when the folder in
    // its place carries the mark, so a folder that took its place meanwhile never makes it look replaced.
    QFile mark(mPath + QLatin1Char('/') + asideName);
    if (!mark.open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
        LOG_ERROR("%s Cannot mark:%s", "ReplaceFolder", Native(mPath).constData());
        return eResult::Failed;
    }
    mark.close();
    mExpected.insert(asideName);
    const auto unmark = [this, &asideName](const QString& Folder) {
        QFile::remove(Folder + QLatin1Char('/') + asideName);
        mExpected.remove(asideName);
    };
#ifdef Q_OS_UNIX
    // Held from before it is moved aside until it is gone: no start-up takes it for abandoned meanwhile.
    mAsideDescriptor = ::open(Native(mTarget).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOFOLLOW);
    if (mAsideDescriptor >= 0)
        SaveOwnership::Hold(mAsideDescriptor);
#endif
    if (!RenameRefusingTarget(mTarget, aside)) {
        LOG_ERROR("%s Cannot move aside:%s", "ReplaceFolder", Native(mTarget).constData());
        unmark(mPath);
        return eResult::Failed;
    }
    mAside = aside;
    // From here until the next rename the target's name is free: anything may take it meanwhile. An empty
    // folder made there (as a start-up makes its folders) holds nothing to lose and gives way.
    const bool placed =
        RenameRefusingTarget(mPath, mTarget) ||
        (QDir(mTarget).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot) &&
         !QFileInfo(mTarget).isSymLink() && QDir().rmdir(mTarget) && RenameRefusingTarget(mPath, mTarget));
    if (!placed) {
        LOG_ERROR("%s Cannot rename to:%s", "ReplaceFolder", Native(mTarget).constData());
        if (RenameRefusingTarget(aside, mTarget)) {
            mAside.clear();
            unmark(mPath);
            return eResult::Failed;
        }
        LOG_ERROR("%s Previous folder left at:%s", "ReplaceFolder", Native(aside).constData());
        return eResult::MovedAside;
    }
    mPlaced = true;
#ifdef Q_OS_UNIX
    // Only the folder moved aside here goes: whatever has taken its name is not this save's.
    if (SameFolder(mAsideDescriptor, aside))
        cFileIO::RemoveDirectory(aside);
#else
    cFileIO::RemoveDirectory(aside);
#endif
    mAside.clear();
    // The mark is done with once the folder it names is gone.
    unmark(mTarget);
    return CheckPlaced();
}

cStagingFolder::eResult cStagingFolder::PlaceAsNew(const QString& NewTarget)
{
    const eResult checked = Check();
    if (checked != eResult::Done)
        return checked;
    const eNoReplace renamed = RenameNoReplace(mPath, NewTarget);
    if (renamed == eNoReplace::Exists)
        return eResult::Taken;
    if (renamed == eNoReplace::Failed) {
        LOG_ERROR("%s Cannot rename to:%s", "PlaceAsNew", Native(NewTarget).constData());
        return eResult::Failed;
    }
    if (renamed == eNoReplace::Unsupported) {
        // The name is claimed by making it (which fails when anything has it), and the staging folder then
        // replaces the empty folder made, in one rename.
        if (!QDir().mkdir(NewTarget))
            return QFileInfo::exists(NewTarget) || QFileInfo(NewTarget).isSymLink() ? eResult::Taken : eResult::Failed;
#ifdef Q_OS_UNIX
        const bool moved = std::rename(Native(mPath).constData(), Native(NewTarget).constData()) == 0;
#else
        const bool moved = QDir().rmdir(NewTarget) && QDir().rename(mPath, NewTarget);
#endif
        if (!moved) {
            QDir().rmdir(NewTarget);
            LOG_ERROR("%s Cannot rename to:%s", "PlaceAsNew", Native(NewTarget).constData());
            return eResult::Failed;
        }
    }
    mPlaced = true;
    mTarget = NewTarget;
    return CheckPlaced();
}
