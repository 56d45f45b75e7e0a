// Atomic save and load, deletion, folders replaced whole, the application's folders, the working
// folder's checks, folder copy and comparison, and the object the screens reach.
#include "FileIO.h"

#include "ConsoleLog.h"
#include "FileStorageFormat.h"
#include "MacVolumeMonitor.h"
#include "SaveOwnership.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QStorageInfo>

#include <filesystem>
#include <optional>
#include <system_error>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace {

QString SubFolder(const QString& path, const char* name)
{
    return path + "/" + QLatin1String(name);
}

// The working folder's sub-folders in the order they are tested and created.
constexpr const char* kWorkingSubFolders[] = {FileStorageFormat::kLibraryFolder, FileStorageFormat::kSceneFolder,
                                              FileStorageFormat::kShowFolder};

// Make-path from the file-system root, so a relative path is never taken from the current folder.
bool MakePath(const QString& path)
{
    return QDir::root().mkpath(path);
}

QByteArray Local(const QString& path)
{
    return path.toLocal8Bit();
}

// A second name for the same file where the file system allows it (no room taken, nothing written);
// a copy elsewhere.
bool LinkOrCopy(const QString& From, const QString& To)
{
#ifdef Q_OS_UNIX
    if (::link(QFile::encodeName(From).constData(), QFile::encodeName(To).constData()) == 0)
        return true;
#endif
    return QFile::copy(From, To);
}

// Links or copies everything From holds into To (made already), sub-folders with all they hold: a
// person's folder inside a saved folder is theirs whole, whatever its names look like.
bool CarryWhole(const QString& From, const QString& To)
{
    const QDir to(To);
    const auto entries =
        QDir(From).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        const QString destination = to.filePath(entry.fileName());
        const bool folder = entry.isDir() && !entry.isSymLink();
        const bool made = folder ? to.mkdir(entry.fileName()) : LinkOrCopy(entry.filePath(), destination);
        if (!made || (folder && !CarryWhole(entry.filePath(), destination)))
            return false;
    }
    return true;
}

int SaveFailed(const QString& path, const char* verb, int result)
{
    LOG_ERROR("%s Cannot %s file: %s", "SaveToFile", verb, path.toLatin1().constData());
    return result;
}

// Six characters for a new name beside a target.
QString RandomSuffix()
{
    static constexpr char kCharacters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    QString suffix;
    for (int i = 0; i < 6; ++i)
        suffix += QLatin1Char(kCharacters[QRandomGenerator::global()->bounded(int(sizeof kCharacters) - 1)]);
    return suffix;
}

// Opens a new temporary file for Target in its folder, owned by this process (see SaveOwnership); false
// when none can be made.
bool OpenTemporaryFor(const QString& Target, QFile& File)
{
    const QFileInfo target(Target);
    const QString prefix = target.absolutePath() + QLatin1Char('/') + SaveOwnership::NewNamePrefix(target.fileName());
    for (int attempt = 0; attempt < 16; ++attempt) {
        File.setFileName(prefix + RandomSuffix());
        // Unbuffered: the bytes reach the file in the one write, whose count is checked.
        if (File.open(QIODevice::WriteOnly | QIODevice::NewOnly | QIODevice::Unbuffered)) {
            SaveOwnership::Hold(File.handle());
            // As a replaced file keeps its permissions, the new one takes them.
            if (target.exists())
                File.setPermissions(target.permissions());
            return true;
        }
        if (!QFileInfo::exists(File.fileName()))
            return false;
    }
    return false;
}

} // namespace

cFileIO::cFileIO(QObject* parent) : QObject(parent), mVolumeMonitor(new cMacVolumeMonitor(this))
{
    connect(mVolumeMonitor, &cMacVolumeMonitor::macVolumeChanged, this, &cFileIO::volumeChanged);
}

cFileIO::~cFileIO() = default;

QUrl cFileIO::homeFolderUrl() const
{
    return QUrl::fromLocalFile(QDir::homePath());
}

bool cFileIO::compareDirectoryName(const QUrl& Path, const QString& Name) const
{
    const QString local = Path.toLocalFile();
    return QFileInfo(local).isDir() && QDir(local).dirName() == Name;
}

bool cFileIO::fileExists(const QUrl& Address) const
{
    if (Address.scheme() == QLatin1String("qrc"))
        return QFile::exists(QLatin1Char(':') + Address.path());
    return Address.isLocalFile() && QFile::exists(Address.toLocalFile());
}

QUrl cFileIO::getParentDirectory(const QUrl& Path) const
{
    const QString local = Path.toLocalFile();
    if (!QFileInfo(local).isDir())
        return {};
    QDir folder(local);
    if (folder.isRoot() || !folder.cdUp())
        return {};
    return QUrl::fromLocalFile(folder.absolutePath());
}

void cFileIO::revealInFileBrowser(const QString& path, bool)
{
    // The path travels as a URL, never through a shell or script text, so no name can inject one.
    const QFileInfo item(path);
    const QString folder = item.isDir() ? item.absoluteFilePath() : item.absolutePath();
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(folder)))
        LOG_ERROR("%s Cannot open folder: %s", "revealInFileBrowser", folder.toLatin1().constData());
}

void cFileIO::revealInFileBrowser(const QString& path)
{
    revealInFileBrowser(path, false);
}

void cFileIO::DirectoryChangedSlot(const QString&) {}

void cFileIO::FileChangedSlot(const QString&) {}

int cFileIO::SaveToFile(const QByteArray& data, const QString& path)
{
    // The bytes go into a temporary file beside the target, which replaces the target in one rename at
    // the commit; until then the target is untouched, and the temporary file goes with any failure.
    QFile file;
    if (!OpenTemporaryFor(path, file))
        return SaveFailed(path, "open", -1);
    // A short count (a full disk, a size limit) is a failure too: committing it would replace a good
    // file with a cut one.
    if (file.write(data) != data.size()) {
        file.remove();
        return SaveFailed(path, "write", -2);
    }
#ifdef Q_OS_UNIX
    // On the disk before the rename, so that a crash after it never finds a named but empty file.
    const bool synced = ::fsync(file.handle()) == 0;
#else
    const bool synced = file.flush();
#endif
    // Renamed while it is still open and held, so that no start-up ever sees it unowned.
    std::error_code renamed;
    if (synced)
        std::filesystem::rename(std::filesystem::path(QFile::encodeName(file.fileName()).toStdString()),
                                std::filesystem::path(QFile::encodeName(path).toStdString()), renamed);
    if (!synced || renamed) {
        file.remove();
        return SaveFailed(path, "commit", -3);
    }
    file.close();
    return 0;
}

int cFileIO::LoadFromFile(QByteArray& out, const QString& path, qint64 MaxLength)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        LOG_ERROR("%s Cannot open path: %s", "LoadFromFile", path.toLatin1().constData());
        return -1;
    }
    out = MaxLength == 0 ? file.readAll() : file.read(MaxLength);
    return 0;
}

int cFileIO::DeleteFile(const QString& path)
{
    if (QFile::remove(path))
        return 0;
    LOG_ERROR("%s Cannot delete path: %s", "DeleteFile", path.toLatin1().constData());
    return -1;
}

int cFileIO::RemoveDirectory(const QString& path)
{
    if (QDir(path).removeRecursively())
        return 0;
    LOG_ERROR("%s Cannot delete path: %s", "RemoveDirectory", path.toLatin1().constData());
    return -1;
}

bool cFileIO::ReplaceFolderFiles(const QString& Folder, const std::vector<sFileWrite>& Files,
                                 const QStringList& Existing, QStringList* Written)
{
    const QDir folder(Folder);
    bool written = true;
    QSet<QString> kept;
    for (const sFileWrite& file : Files) {
        const bool done = file.write(folder.filePath(file.name));
        if (done && Written)
            Written->append(file.name);
        written = done && written;
        kept.insert(file.name);
    }
    // A folder that lost its old files before the new ones were all in place would cost stored work.
    if (!written)
        return false;
    for (const QString& name : Existing) {
        if (kept.contains(name))
            continue;
        const QString path = folder.filePath(name);
        if (DeleteFile(path) != 0)
            LOG_ERROR("Delete %s FAILED!", path.toLatin1().constData());
    }
    return true;
}

bool cFileIO::CarryOverFolder(const QString& Target, const QString& Staging, const QStringList& Owned,
                              QStringList* Carried)
{
    if (!QFileInfo(Target).isDir())
        return true;
    const QDir from(Target);
    const QDir to(Staging);
    const QString folderName = QFileInfo(Target).fileName();
    const auto entries = from.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A leftover of a save of this folder is no part of it: carried, it would live on in every later
        // save. The start-up removes the same ones, and nothing else.
        if (Owned.contains(entry.fileName()) || SaveOwnership::LeftoverOfFolder(folderName, entry.fileName()))
            continue;
        const QString destination = to.filePath(entry.fileName());
        const bool folder = entry.isDir() && !entry.isSymLink();
        const bool made = folder ? to.mkdir(entry.fileName()) : LinkOrCopy(entry.filePath(), destination);
        // Named once it is there, even where its contents could not all follow.
        if (made && Carried)
            Carried->append(entry.fileName());
        if (!made || (folder && !CarryWhole(entry.filePath(), destination))) {
            LOG_ERROR("%s Cannot carry over:%s", "CarryOverFolder", Local(entry.filePath()).constData());
            return false;
        }
    }
    return true;
}

QStringList cFileIO::RecoverInterruptedReplacements(const QString& Parent, const QRegularExpression& Targets)
{
    const QDir parent(Parent);
    QStringList stranded;
    const auto entries = parent.entryInfoList(QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const std::optional<SaveOwnership::sOwnedName> name = SaveOwnership::Parse(entry.fileName());
        if (!name || entry.isSymLink() || !Targets.match(name->target).hasMatch())
            continue;
        if (!SaveOwnership::IsAbandoned(entry.filePath(), *name)) {
            LOG_INFO("%s Passed by what a living process is writing:%s", "RecoverInterruptedReplacements",
                     Local(entry.filePath()).constData());
            continue;
        }
        if (!name->aside) {
            // A staging folder never placed, or one that took the replaced folder in an exchange.
            LOG_INFO("%s Removing what an interrupted save left:%s", "RecoverInterruptedReplacements",
                     Local(entry.filePath()).constData());
            RemoveDirectory(entry.filePath());
            continue;
        }
        if (!RecoverAside(entry.filePath(), parent.filePath(name->target)))
            stranded << entry.filePath();
    }
    return stranded;
}

bool cFileIO::RecoverAside(const QString& Aside, const QString& Target)
{
    const QFileInfo target(Target);
    const bool folder = target.isDir() && !target.isSymLink();
    // Only the folder that replaced it carries its mark: then, and only then, it is no longer needed.
    const QString mark = Target + QLatin1Char('/') + QFileInfo(Aside).fileName();
    if (folder && QFileInfo(mark).isFile()) {
        LOG_INFO("%s Removing the folder replaced by:%s", "RecoverInterruptedReplacements", Local(Target).constData());
        if (RemoveDirectory(Aside) == 0)
            QFile::remove(mark);
        return true;
    }
    // An empty folder in the target's place was made afresh since (a start-up makes its folders): the
    // folder moved aside is the one to keep.
    if (folder && QDir(Target).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
        QDir().rmdir(Target);
    const QFileInfo now(Target);
    if (!now.exists() && !now.isSymLink() && QDir().rename(Aside, Target)) {
        LOG_ERROR("%s Put back the folder moved aside:%s", "RecoverInterruptedReplacements", Local(Target).constData());
        return true;
    }
    LOG_ERROR("%s Kept the folder moved aside, as something else has taken its place:%s",
              "RecoverInterruptedReplacements", Local(Aside).constData());
    return false;
}

void cFileIO::RemoveAbandonedTemporaries(const QString& Folder)
{
    const QFileInfo folder(Folder);
    const auto entries = QDir(Folder).entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const std::optional<SaveOwnership::sOwnedName> name =
            SaveOwnership::LeftoverOfFolder(folder.fileName(), entry.fileName());
        if (!name || entry.isSymLink())
            continue;
        if (name->aside) {
            // The mark a replacement carries of the folder it moved aside, once that folder is gone.
            if (!QFileInfo::exists(folder.dir().filePath(entry.fileName())) &&
                !QFileInfo(folder.dir().filePath(entry.fileName())).isSymLink())
                QFile::remove(entry.filePath());
            continue;
        }
        if (!SaveOwnership::IsAbandoned(entry.filePath(), *name))
            continue;
        LOG_INFO("%s Removing what an interrupted save left:%s", "RemoveAbandonedTemporaries",
                 Local(entry.filePath()).constData());
        DeleteFile(entry.filePath());
    }
}

bool cFileIO::IsWritableDirectory(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir() && info.isWritable();
}

bool cFileIO::IsReadableDirectory(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() && info.isDir() && info.isReadable();
}

namespace {

// What keeps Folder from taking a change of its entries, as the person is told; empty when nothing does.
QString FolderRefusal(const QFileInfo& folder)
{
    const QString path = QDir::toNativeSeparators(folder.absoluteFilePath());
    if (!folder.exists())
        return QStringLiteral("the folder %1 is not there").arg(path);
    if (!folder.isDir())
        return QStringLiteral("%1 is not a folder").arg(path);
    // Asked of this user's rights as well as of the medium: a share without write rights and a
    // read-only mount read alike.
    if (!folder.isWritable())
        return QStringLiteral("the folder %1 is read-only").arg(path);
    return {};
}

} // namespace

QString cFileIO::WhyNotRemoved(const QString& Path)
{
    const QFileInfo file(Path);
    if (!file.exists() && !file.isSymLink())
        return QStringLiteral("the file %1 is no longer there").arg(QDir::toNativeSeparators(file.absoluteFilePath()));
    const QString refused = FolderRefusal(QFileInfo(file.absolutePath()));
    return refused.isEmpty() ? QStringLiteral("it could not be removed") : refused;
}

QString cFileIO::WhyNotWritten(const QString& Folder, qint64 Bytes)
{
    if (const QString refused = FolderRefusal(QFileInfo(Folder)); !refused.isEmpty())
        return refused;
    const QStorageInfo storage(Folder);
    // A file takes whole blocks: one more than the bytes is what a write needs at least.
    if (storage.isValid() && storage.bytesAvailable() < Bytes + qMax(storage.blockSize(), 1))
        return QStringLiteral("the disk is full");
    return QStringLiteral("a file could not be written");
}

QString cFileIO::WritableTempPath()
{
    const QString path =
        QStandardPaths::writableLocation(QStandardPaths::TempLocation) + "/" + QCoreApplication::applicationName();
    QDir().mkdir(path);
    return path;
}

QString cFileIO::WritableAppDataPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
}

QString cFileIO::CurrentShowPath()
{
    const QString path = SubFolder(WritableAppDataPath(), FileStorageFormat::kCurrentShowFolder);
    if (!IsWritableDirectory(path))
        MakePath(path);
    return path;
}

bool cFileIO::IsValidWorkingDirectory(const QString& path)
{
    if (!IsWritableDirectory(path))
        return false;
    for (const char* name : kWorkingSubFolders) {
        if (!IsWritableDirectory(SubFolder(path, name)))
            return false;
    }
    return true;
}

bool cFileIO::IsReadableWorkingDirectory(const QString& path)
{
    if (!IsReadableDirectory(path))
        return false;
    for (const char* name : kWorkingSubFolders) {
        if (!IsReadableDirectory(SubFolder(path, name)))
            return false;
    }
    return true;
}

bool cFileIO::CreateValidWorkingDirectory(const QString& path)
{
    if (!IsWritableDirectory(path) && !MakePath(path))
        return false;
    for (const char* name : kWorkingSubFolders) {
        const QString folder = SubFolder(path, name);
        if (!IsWritableDirectory(folder) && !MakePath(folder))
            return false;
    }
    return true;
}

int cFileIO::CopyDirectory(const QString& Source, const QString& Destination, int Verify)
{
    const QDir source(Source);
    if (!source.exists())
        return 0;
    if (!QDir(Destination).exists())
        QDir().mkpath(Destination);
    const QStringList files = source.entryList(QDir::Files, QDir::Unsorted);
    for (const QString& name : files) {
        // QFile::copy refuses an existing target, so nothing already there is overwritten.
        if (!QFile::copy(Source + "/" + name, Destination + "/" + name))
            return 0;
    }
    if (Verify == 0)
        return 1;
    return CompareDirectories(Source, Destination, Verify == 2) ? 1 : 0;
}

bool cFileIO::CompareDirectories(const QString& A, const QString& B, bool CompareContents)
{
    const QDir::Filters filter = QDir::AllEntries; // "." and ".." included, hidden entries not
    const QFileInfoList listA = QDir(A).entryInfoList(filter, QDir::Name);
    const QFileInfoList listB = QDir(B).entryInfoList(filter, QDir::Name);
    if (listA.size() != listB.size())
        return false;
    for (qsizetype i = 0; i < listA.size(); ++i) {
        const QFileInfo& a = listA.at(i);
        const QFileInfo& b = listB.at(i);
        if (a.fileName() != b.fileName())
            return false;
        if (CompareContents && a.isFile() && b.isFile()) {
            if (a.size() != b.size() || !CompareFiles(a.filePath(), b.filePath()))
                return false;
        }
    }
    return true;
}

bool cFileIO::CompareFiles(const QString& A, const QString& B)
{
    QFile a(A);
    QFile b(B);
    if (a.size() != b.size() || !a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return false;
    constexpr qint64 kChunk = 64 * 1024;
    while (!a.atEnd()) {
        if (a.read(kChunk) != b.read(kChunk))
            return false;
    }
    return true;
}

#include "moc_FileIO.cpp"
