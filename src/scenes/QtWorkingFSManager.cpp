// Working folder manager: validity, the watch over the three sub-folders, volume changes and the move
// of show folders of the older layout.
#include "QtWorkingFSManager.h"

#include "ConsoleLog.h"
#include "FileErrorMessage.h"
#include "FileIO.h"
#include "FileStorageFormat.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QRegularExpression>

#include <utility>

namespace {

const QString kCopyError = QStringLiteral("Copy Error");

QStringList ListEntries(const QString& folder, const char* pattern, QDir::Filters filters)
{
    QDir dir(folder);
    // Wildcards match letters without regard to case.
    return dir.entryList({QString::fromLatin1(pattern)}, filters, QDir::Name);
}

bool IsWritableFolder(const QString& path)
{
    return !path.isEmpty() && cFileIO::IsWritableDirectory(path);
}

} // namespace

cQtWorkingFSManager::cQtWorkingFSManager(cFileIO* FileIO, sSettingAccess Setting, QObject* parent)
    : QObject(parent), mFileIO(FileIO), mSetting(std::move(Setting))
{
    // Without a file object nothing is watched and volume changes go unheard, but the paths, the
    // validity and the rebuild signals still work.
    if (mFileIO) {
        connect(mFileIO->fileSystemWatcher(), &QFileSystemWatcher::directoryChanged, this,
                &cQtWorkingFSManager::WorkingDirModifiedSlot);
        connect(mFileIO, &cFileIO::volumeChanged, this, &cQtWorkingFSManager::DeviceVolumeChangedSlot);
    }
    PersistentSettingsChangedSlot();
}

cQtWorkingFSManager::~cQtWorkingFSManager() = default;

void cQtWorkingFSManager::PersistentSettingsChangedSlot()
{
    const QString path = mSetting.read ? mSetting.read() : QString();
    setWorkingDirUrl(path.isEmpty() ? QUrl() : QUrl::fromLocalFile(path));
}

void cQtWorkingFSManager::setWorkingDirUrl(const QUrl& Url)
{
    if (Url != mWorkingDirUrl) {
        mWorkingDirUrl = Url;
        emit workingDirUrlChanged();
        // The old sub-folders have to leave the watcher before SetWorkingDirPaths overwrites their
        // paths. Receivers of the signal above still see the old path string;
        // workingDirStringChanged tells them when it is new.
        if (!mWorkingDirString.isEmpty() && mFileIO) {
            QFileSystemWatcher* watcher = mFileIO->fileSystemWatcher();
            if (watcher->removePath(mWorkingShowsString) && watcher->removePath(mWorkingLibsString))
                watcher->removePath(mWorkingScenesString);
        }
        SetWorkingDirPaths(Url.toLocalFile());
        WatchAndScanSubFolders();
        evaluateWorkingDirIsValid();
    }
    // This runs for an unchanged folder too, so setting the same one again forces a rebuild. After
    // a change it is also needed: the remembered name lists are not cleared, so a new folder with
    // the same file names looks unchanged to the scan.
    RebuildAll(false);
}

void cQtWorkingFSManager::SetWorkingDirPaths(const QString& Path)
{
    mWorkingDirString = Path;
    // An empty folder has no sub-folders: the rebuild signals then carry empty paths.
    const auto sub = [&Path](const char* name) {
        return Path.isEmpty() ? QString() : Path + QLatin1Char('/') + QString::fromLatin1(name);
    };
    mWorkingShowsString = sub(FileStorageFormat::kShowFolder);
    mWorkingLibsString = sub(FileStorageFormat::kLibraryFolder);
    mWorkingScenesString = sub(FileStorageFormat::kSceneFolder);
    // The path is saved at each change, including an empty one, which clears the setting.
    if (mSetting.write)
        mSetting.write(Path);
    emit workingDirStringChanged();
}

void cQtWorkingFSManager::WatchAndScanSubFolders()
{
    if (mWorkingDirString.isEmpty())
        return;
    if (mFileIO) {
        for (const QString& path : {mWorkingShowsString, mWorkingLibsString, mWorkingScenesString})
            if (QFileInfo(path).isDir())
                mFileIO->fileSystemWatcher()->addPath(path);
    }
    // The watcher reports only later changes, so its slot is called by hand to take in the names
    // present now.
    WorkingDirModifiedSlot(mWorkingShowsString);
    WorkingDirModifiedSlot(mWorkingLibsString);
    WorkingDirModifiedSlot(mWorkingScenesString);
}

void cQtWorkingFSManager::RebuildAll(bool ClearOnly)
{
    emit RebuildShowsAtPath(mWorkingShowsString, ClearOnly);
    emit RebuildScenesAtPath(mWorkingScenesString, ClearOnly);
    emit RebuildLibsAtPath(mWorkingLibsString, ClearOnly);
}

void cQtWorkingFSManager::SetValid(bool valid, bool Readable)
{
    // Valid and read-only exclude each other: a readable folder counts as read-only only when it
    // is not valid. Each signal is emitted only on a change, and on a step from valid to read-only
    // the first one leaves while the read-only flag is still false.
    const bool readOnly = !valid && Readable;
    if (valid != mWorkingDirIsValid) {
        mWorkingDirIsValid = valid;
        emit workingDirIsValidChanged();
    }
    if (readOnly != mWorkingDirIsReadOnly) {
        mWorkingDirIsReadOnly = readOnly;
        emit workingDirIsReadOnlyChanged();
    }
}

bool cQtWorkingFSManager::evaluateWorkingDirIsValid()
{
    const bool named = !mWorkingDirString.isEmpty();
    // An empty path skips both checks and gives neither state. These are the working-directory
    // checks; the watcher and volume slots test only whether the folder can be written and read.
    SetValid(named && cFileIO::IsValidWorkingDirectory(mWorkingDirString),
             named && cFileIO::IsReadableWorkingDirectory(mWorkingDirString));
    return mWorkingDirIsValid;
}

bool cQtWorkingFSManager::isValidWorkingDirectory(const QUrl& Path) const
{
    const QString path = Path.toLocalFile();
    return !path.isEmpty() && cFileIO::IsValidWorkingDirectory(path);
}

bool cQtWorkingFSManager::createValidWorkingDirectory(const QUrl& Path)
{
    const QString path = Path.toLocalFile();
    return !path.isEmpty() && cFileIO::CreateValidWorkingDirectory(path);
}

void cQtWorkingFSManager::WorkingDirModifiedSlot(QString Path)
{
    // The watcher is shared through the file object, so changes of unrelated folders arrive here
    // as well. The prefix test is coarse: with /data/work set, /data/work2 passes, but it only
    // refreshes the validity because the comparisons below need an exact path.
    if (mWorkingDirString.isEmpty() || !Path.startsWith(mWorkingDirString, Qt::CaseSensitive))
        return;
    SetValid(IsWritableFolder(mWorkingDirString), cFileIO::IsReadableDirectory(mWorkingDirString));
    if (!mWorkingDirIsValid && !mWorkingDirIsReadOnly)
        return;
    // Compares the names with those of the last scan and remembers the new ones. Only added,
    // removed or renamed entries cause a rebuild; a file replaced under the same name does not.
    const auto follow = [](const QStringList& now, QStringList& last) {
        if (now == last)
            return false;
        last = now;
        return true;
    };
    if (Path == mWorkingShowsString) {
        if (follow(ListEntries(Path, "SHOW????", QDir::Dirs | QDir::NoDotAndDotDot), mShowFolderNames))
            emit RebuildShowsAtPath(mWorkingShowsString, false);
    } else if (Path == mWorkingLibsString) {
        if (follow(ListEntries(Path, "LIB???.DAT", QDir::Files), mLibFileNames))
            emit RebuildLibsAtPath(mWorkingLibsString, false);
    } else if (Path == mWorkingScenesString) {
        if (follow(ListEntries(Path, "SCENE???.DAT", QDir::Files), mSceneFileNames))
            emit RebuildScenesAtPath(mWorkingScenesString, false);
    }
}

void cQtWorkingFSManager::DeviceVolumeChangedSlot(QString Volume, bool bIsMounted)
{
    if (Volume.isEmpty() || !mWorkingDirString.startsWith(Volume))
        return;
    // The volume's mount point must end at a whole component of the working folder's path.
    const QStringList volumeParts = Volume.split(QLatin1Char('/'));
    const QStringList folderParts = mWorkingDirString.split(QLatin1Char('/'));
    const qsizetype n = volumeParts.size();
    // The prefix test has already covered the earlier components, so comparing the last one is
    // enough. Volume /media/usb and folder /media/usb1/work share a prefix, but "usb" differs from
    // "usb1" and the event is ignored.
    if (n == 0 || folderParts.size() < n || volumeParts[n - 1] != folderParts[n - 1])
        return;
    // An unmount asks the lists only to clear themselves. The folder checks below are then
    // skipped, so a path that has gone is not probed.
    RebuildAll(!bIsMounted);
    SetValid(bIsMounted && IsWritableFolder(mWorkingDirString),
             bIsMounted && cFileIO::IsReadableDirectory(mWorkingDirString));
}

bool cQtWorkingFSManager::ListShowFolders(const QString& Folder, QStringList& Names)
{
    if (!cFileIO::IsReadableDirectory(Folder))
        return false;
    // Names is replaced only on success. A readable folder without shows gives true and an empty
    // list, which differs from a failure.
    Names = ListEntries(Folder, "SHOW????", QDir::Dirs | QDir::NoDotAndDotDot);
    return true;
}

int cQtWorkingFSManager::copyShowsToShowsDirectory(const QUrl& Path)
{
    const QString source = Path.toLocalFile();
    const QString destination = source + QLatin1Char('/') + QString::fromLatin1(FileStorageFormat::kShowFolder);
    QStringList shows;
    if (source.isEmpty() || !ListShowFolders(source, shows)) {
        FileErrorMessage::Report(kCopyError, QStringLiteral("Can not read source directory ") + source);
        return -1;
    }
    if (!cFileIO::IsReadableDirectory(destination)) {
        FileErrorMessage::Report(kCopyError, QStringLiteral("Can not read destination directory ") + destination);
        return -1;
    }
    // All shows are copied before any is compared. The first failure ends the run with -1 and
    // leaves the copies already made in place; the originals are not touched here.
    for (const QString& show : shows) {
        if (cFileIO::CopyDirectory(source + QLatin1Char('/') + show, destination + QLatin1Char('/') + show, 2) != 1) {
            FileErrorMessage::Report(kCopyError, QStringLiteral("Failed to copy Show directory ") + show);
            return -1;
        }
    }
    // Each copy is checked against its original, so a result of 0 or more means that all the
    // listed shows match and their originals may go. 0 means there were none to copy.
    for (const QString& show : shows)
        if (!cFileIO::CompareDirectories(source + QLatin1Char('/') + show, destination + QLatin1Char('/') + show, true))
            return -1;
    return int(shows.size());
}

void cQtWorkingFSManager::removeOriginalShows(const QUrl& Path)
{
    const QString source = Path.toLocalFile();
    const QString moved = source + QLatin1Char('/') + QString::fromLatin1(FileStorageFormat::kShowFolder);
    if (source.isEmpty() || !cFileIO::IsReadableDirectory(source)) {
        FileErrorMessage::Report(kCopyError, QStringLiteral("Can not read source directory ") + source);
        return;
    }
    QStringList shows;
    if (!ListShowFolders(moved, shows)) {
        FileErrorMessage::Report(kCopyError, QStringLiteral("Can not read destination directory ") + moved);
        return;
    }
    // The list comes from the new place, so only shows that have a counterpart there are removed:
    // if just SHOW0001 was copied, SHOW0002 stays. The contents are not compared again, so
    // copyShowsToShowsDirectory must have succeeded first.
    for (const QString& show : shows) {
        const QString original = source + QLatin1Char('/') + show;
        if (QFileInfo(original).isDir())
            cFileIO::RemoveDirectory(original);
    }
}

int cQtWorkingFSManager::FileNumberFromName(const QString& Name)
{
    QString digits = Name;
    // The digits of the whole name are joined and read as decimal, so leading zeros do no harm:
    // LIB012.DAT gives "012" and then 12. A name without digits, or with a number too large for an
    // int, gives 0, the same as SHOW0000.
    digits.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    bool ok = false;
    const int number = digits.toInt(&ok, 10);
    return ok ? number : 0;
}

#include "moc_QtWorkingFSManager.cpp"
