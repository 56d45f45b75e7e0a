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
#endif
    mDescriptor = -1;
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
    struct stat held {
    };
    struct stat found {
    };
    return mDescriptor >= 0 && ::fstat(mDescriptor, &held) == 0 && ::lstat(Native(Folder).constData(), &found) == 0 &&
           held.st_dev == found.st_dev && held.st_ino == found.st_ino;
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

cStagingFolder::eResult cStagingFolder::Replace()
{
    const eResult checked = Check();
    if (checked != eResult::Done)
        return checked;
    const QFileInfo target(mTarget);
    if (!target.exists() && !target.isSymLink()) {
        // Nothing to replace (it was removed since); the rename refuses anything made there meanwhile.
        const eNoReplace renamed = RenameNoReplace(mPath, mTarget);
        if (renamed != eNoReplace::Renamed && !(renamed == eNoReplace::Unsupported && QDir().rename(mPath, mTarget))) {
            LOG_ERROR("%s Cannot rename to:%s", "ReplaceFolder", Native(mTarget).constData());
            return eResult::Failed;
        }
        mPlaced = true;
        return CheckAt(mTarget) == eResult::Done ? eResult::Done : eResult::Changed;
    }
    if (!target.isDir() || target.isSymLink()) {
        LOG_ERROR("%s Not a folder:%s", "ReplaceFolder", Native(mTarget).constData());
        return eResult::Failed;
    }
    if (ExchangeFolders(mPath, mTarget)) {
        mPlaced = true;
        // The staging name now holds what the target held.
        cFileIO::RemoveDirectory(mPath);
    } else {
        const QString aside =
            QFileInfo(mPath).absolutePath() + QLatin1Char('/') + SaveOwnership::AsideName(QFileInfo(mPath).fileName());
        if (QFileInfo::exists(aside) || !QDir().rename(mTarget, aside)) {
            LOG_ERROR("%s Cannot move aside:%s", "ReplaceFolder", Native(mTarget).constData());
            return eResult::Failed;
        }
        if (!QDir().rename(mPath, mTarget)) {
            LOG_ERROR("%s Cannot rename to:%s", "ReplaceFolder", Native(mTarget).constData());
            if (!QDir().rename(aside, mTarget))
                LOG_ERROR("%s Previous folder left at:%s", "ReplaceFolder", Native(aside).constData());
            return eResult::Failed;
        }
        mPlaced = true;
        cFileIO::RemoveDirectory(aside);
    }
    // What was removed between the check and the swap is missing in place now: that is no success.
    return CheckAt(mTarget) == eResult::Done ? eResult::Done : eResult::Changed;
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
    return CheckAt(NewTarget) == eResult::Done ? eResult::Done : eResult::Changed;
}
