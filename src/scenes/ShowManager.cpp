// Show manager: the show list, saving, recalling, renaming, deleting and sharing shows, the templates,
// the busy state and the current-show archive.
#include "ShowManager.h"

#include "CMNet2System.h"
#include "ConsoleLog.h"
#include "DataFolderLock.h"
#include "FileErrorMessage.h"
#include "FileIO.h"
#include "FileStorageFormat.h"
#include "LibraryManager.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "NVData.h"
#include "NVImageLayout.h"
#include "QtShowManagerDriver.h"
#include "RegistryDest.h"
#include "SaveOwnership.h"
#include "SceneManager.h"
#include "SceneManagerRecipient.h"
#include "StagingFolder.h"
#include "SyncManager.h"
#include "SystemDataLock.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#endif

namespace {

struct sTemplate {
    const char* text;
    const char* file;
    int boxId;
};
constexpr sTemplate kTemplates[] = {
    {"KX1+ Template", "KXP1.DAT", 11},
    {"KX2+ Template", "KXP2.DAT", 12},
    {"KX3+ Template", "KXP3.DAT", 13},
};

cSceneManagerRecipient* SceneRecipient()
{
    cCMNet2SystemBase* system = GetCMNet2System();
    return system ? dynamic_cast<cSceneManagerRecipient*>(system->GetRecipient(DEST_SCENEMANAGER)) : nullptr;
}

void SetCurrentScene(const cNVData& Image)
{
    sSystemDataLock lock;
    if (cSceneManagerRecipient* scenes = SceneRecipient())
        scenes->SetCurrentScene(Image);
}

// What a save of a show folder writes itself, so that nothing else of an existing folder is carried over:
// the state image always, every scene file and every library file when it writes those, and the name
// file unless it keeps it.
QStringList OwnedFiles(const QString& Folder, bool bKeepShowFile, bool bScenes, bool bLibraries)
{
    QStringList owned{QStringLiteral("NVDATA.DAT")};
    if (!bKeepShowFile)
        owned << QStringLiteral("SHOW.DAT");
    if (bScenes)
        owned += cSceneManager::ListSceneFiles(Folder);
    if (bLibraries)
        owned += cLibraryManager::LibraryFileNames(Folder);
    return owned;
}

// What a show folder holds besides the show's own files (those a save of it writes, and what its saves
// left there): the person's, by name.
QStringList OthersInShowFolder(const QString& Folder)
{
    const QStringList owned = OwnedFiles(Folder, false, true, true);
    const QString folderName = QFileInfo(Folder).fileName();
    QStringList others;
    const QStringList entries =
        QDir(Folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QString& name : entries)
        if (!owned.contains(name) && !SaveOwnership::LeftoverOfFolder(folderName, name))
            others << name;
    return others;
}

// Check of Folder and of every folder below it (links not followed); the first answer that is not 0.
int FoldersWithin(const QString& Folder, const std::function<int(const QString&)>& Check)
{
    if (const int answer = Check(Folder); answer != 0)
        return answer;
    const auto entries = QDir(Folder).entryInfoList(QDir::Dirs | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries)
        if (!entry.isSymLink())
            if (const int answer = FoldersWithin(entry.filePath(), Check); answer != 0)
                return answer;
    return 0;
}

using eFolderWrite = cShowManager::eFolderWrite;

// Which folder a path names, the same after a rename.
struct sFolderIdentity {
    quint64 device = 0;
    quint64 node = 0;
    bool operator==(const sFolderIdentity&) const = default;
};

std::optional<sFolderIdentity> FolderIdentity(const QString& Path)
{
#ifdef Q_OS_UNIX
    struct stat found {
    };
    if (::lstat(QFile::encodeName(Path).constData(), &found) == 0 && S_ISDIR(found.st_mode))
        return sFolderIdentity{quint64(found.st_dev), quint64(found.st_ino)};
#else
    (void)Path;
#endif
    return std::nullopt;
}

// Why a show folder was not saved, as the person is told; Folder is the one it was written in.
QString FailureReason(eFolderWrite Write, const QString& Folder)
{
    switch (Write) {
    case eFolderWrite::DiskFull:
        return QStringLiteral("the disk is full");
    case eFolderWrite::ReadOnly:
        return QStringLiteral("the folder %1 is read-only").arg(QDir::toNativeSeparators(Folder));
    case eFolderWrite::Vanished:
        return QStringLiteral("the folder it was being written into was removed while it was saved");
    case eFolderWrite::Incomplete:
    case eFolderWrite::ChangedInPlace:
        return QStringLiteral("files it had written were removed before it was complete");
    case eFolderWrite::Replaced:
        return QStringLiteral("another copy's save, whole, replaced it at once");
    case eFolderWrite::MovedAside:
        return QStringLiteral("another folder took its place while it was saved");
    case eFolderWrite::NoFreeNumber:
        return QStringLiteral("every show number is taken");
    case eFolderWrite::NotHeld:
        return QStringLiteral("another copy of KX+ Velloq holds this computer's show data");
    case eFolderWrite::Saved:
    case eFolderWrite::NotWritten:
    case eFolderWrite::NotPlaced:
        break;
    }
    return QStringLiteral("a file could not be written");
}

// What the person is told of an archive that failed, naming what it did not save; Kept is where the
// archive saved before is when it could not stay in its place.
QString ArchiveFailureText(bool bScenes, eFolderWrite Write, const QString& Why = {}, const QString& Kept = {})
{
    const QString what =
        bScenes ? QStringLiteral("mixer state, scenes and libraries") : QStringLiteral("mixer state and libraries");
    const QString reason = Why.isEmpty() ? FailureReason(Write, cFileIO::WritableAppDataPath()) : Why;
    switch (Write) {
    case eFolderWrite::ChangedInPlace:
        // Found incomplete only once in place: the archive saved before is gone, and the one there lacks files.
        return QStringLiteral("The current show was not saved whole (%1): %2. Save it again before you go on.")
            .arg(what, reason);
    case eFolderWrite::Replaced:
        return QStringLiteral("The current show was saved (%1), but %2: the current show is now that copy's. "
                              "Changes made here since it was saved are not in it.")
            .arg(what, reason);
    case eFolderWrite::MovedAside:
        return QStringLiteral("The current show was not saved (%1): %2. The current show saved before is kept "
                              "whole at %3.")
            .arg(what, reason, Kept);
    case eFolderWrite::NotHeld:
        return QStringLiteral("The current show was not saved (%1): %2. Close this copy; changes made in it are "
                              "not saved.")
            .arg(what, reason);
    default:
        break;
    }
    return QStringLiteral("The current show was not saved (%1): %2. The current show saved before is kept whole; "
                          "changes made since then are not in it.")
        .arg(what, reason);
}

// Why nothing (or not all) could be written into Folder: its rights, its room, or something else.
eFolderWrite RefusalOf(const QString& Folder)
{
    const QFileInfo folder(Folder);
    if (folder.isDir() && !folder.isWritable())
        return eFolderWrite::ReadOnly;
    return QStorageInfo(Folder).bytesAvailable() < qint64(NVImage::kImageSize) ? eFolderWrite::DiskFull
                                                                               : eFolderWrite::NotWritten;
}

eFolderWrite FromStaging(cStagingFolder::eResult Result)
{
    switch (Result) {
    case cStagingFolder::eResult::Done:
        return eFolderWrite::Saved;
    case cStagingFolder::eResult::Vanished:
        return eFolderWrite::Vanished;
    case cStagingFolder::eResult::Incomplete:
        return eFolderWrite::Incomplete;
    case cStagingFolder::eResult::Changed:
        return eFolderWrite::ChangedInPlace;
    case cStagingFolder::eResult::Replaced:
        return eFolderWrite::Replaced;
    case cStagingFolder::eResult::MovedAside:
        return eFolderWrite::MovedAside;
    case cStagingFolder::eResult::Taken:
    case cStagingFolder::eResult::Failed:
        break;
    }
    return eFolderWrite::NotPlaced;
}

} // namespace

cShowManager::cShowManager(cSceneManager* SceneManager, cLibraryManager* LibraryManager,
                           cQtWorkingFSManager* WorkingFSManager, sShellHooks Hooks, QObject* parent)
    : QObject(parent), mSceneManager(SceneManager), mLibraryManager(LibraryManager),
      mWorkingFSManager(WorkingFSManager), mHooks(std::move(Hooks))
{
    RecoverCurrentShow();
    RecoverWorkingFolder();
    RestoreCurrentStateArchive();
    mSyncManager = new cSyncManager(mSceneManager, mLibraryManager);
    connect(mSyncManager, &cSyncManager::isPullCompleteChanged, this, &cShowManager::ScenePullCompleteSlot);
    mShows = new cMenuModel(QStringLiteral("Shows MenuModel"), this);
    mDefaultShowTypes = new cMenuModel(QStringLiteral("DefaultShowTypes MenuModel"), this);
    for (const sTemplate& row : kTemplates)
        mDefaultShowTypes->AddItemWithSubtext(QString::fromLatin1(row.text), QString::fromLatin1(row.file), 0,
                                              row.boxId);
    UpdatePickerIndexForOfflineBoxIdSlot();
    if (mWorkingFSManager)
        connect(mWorkingFSManager, &cQtWorkingFSManager::RebuildShowsAtPath, this,
                qOverload<QString, bool>(&cShowManager::RebuildShowModelAtPath));
    {
        sSystemDataLock lock;
        mShowManagerDriver = new cQtShowManagerDriver();
    }
    connect(mShowManagerDriver, &cQtShowManagerDriver::ShowStoreNewStarted, this,
            [this] { SetBusy(QStringLiteral("Storing new show")); });
    connect(mShowManagerDriver, &cQtShowManagerDriver::ShowOverwriteStarted, this,
            [this] { SetBusy(QStringLiteral("Overwriting show")); });
    connect(mShowManagerDriver, &cQtShowManagerDriver::ShowRecallStartedSignal, this,
            [this] { SetBusy(QStringLiteral("Recalling show")); });
    connect(mShowManagerDriver, &cQtShowManagerDriver::ShowStoreNewDone, this, &cShowManager::ResetBusySlot);
    connect(mShowManagerDriver, &cQtShowManagerDriver::ShowOverwriteDone, this, &cShowManager::ResetBusySlot);
    connect(mShowManagerDriver, &cQtShowManagerDriver::ShowRecallDoneSignal, this, &cShowManager::ResetBusySlot);
    RebuildShowModelAtPath(ShowsPath(), false);
}

cShowManager::~cShowManager()
{
    delete mSyncManager;
    sSystemDataLock lock;
    delete mShowManagerDriver;
    mShowManagerDriver = nullptr;
}

QString cShowManager::ShowsPath() const
{
    return mWorkingFSManager ? mWorkingFSManager->WorkingShowsString() : QString();
}

bool cShowManager::ShowsPathWritable() const
{
    const QString path = ShowsPath();
    return !path.isEmpty() && cFileIO::IsWritableDirectory(path);
}

int cShowManager::FolderRefusal(const QString& Folder, int Missing)
{
    const QFileInfo folder(Folder);
    if (Folder.isEmpty() || !folder.isDir())
        return Missing;
    if (folder.isWritable())
        return SUCCESS;
    mReadOnlyFolder = folder.absoluteFilePath();
    return READ_ONLY;
}

int cShowManager::ResultOf(eFolderWrite Write, const QString& Folder)
{
    switch (Write) {
    case eFolderWrite::Saved:
        return SUCCESS;
    case eFolderWrite::ReadOnly:
        mReadOnlyFolder = QFileInfo(Folder).absoluteFilePath();
        return READ_ONLY;
    case eFolderWrite::DiskFull:
        return DISK_FULL;
    case eFolderWrite::NoFreeNumber:
        return STORAGE_FULL;
    default:
        break;
    }
    return CANNOT_WRITE;
}

QString cShowManager::stringFromShowResult(int Result) const
{
    switch (Result) {
    case SUCCESS:
        return QStringLiteral("Success");
    case OUT_OF_RANGE:
        return QStringLiteral("Out of range show index");
    case NOT_FOUND:
        return QStringLiteral("File not found");
    case INVALID_DATA:
        return QStringLiteral("Current state invalid");
    case VERSION_NOT_SUPPORTED:
        return QStringLiteral("Unsupported version");
    case STORAGE_FULL:
        return QStringLiteral("Storage full");
    case CANNOT_WRITE:
        return QStringLiteral("Cannot write to file path");
    case READ_ONLY:
        return QStringLiteral("The folder %1 is read-only").arg(QDir::toNativeSeparators(mReadOnlyFolder));
    case DISK_FULL:
        return QStringLiteral("The disk is full");
    default:
        return QStringLiteral("Unknown");
    }
}

// ---- busy state ----

void cShowManager::SetBusy(const QString& Reason)
{
    if (Reason != mBusyReason) {
        mBusyReason = Reason;
        emit busyReasonChanged();
    }
    if (!mBusy) {
        mBusy = true;
        emit busyChanged();
    }
}

void cShowManager::ResetBusySlot()
{
    if (!mBusyReason.isEmpty()) {
        mBusyReason.clear();
        emit busyReasonChanged();
    }
    if (mBusy) {
        mBusy = false;
        emit busyChanged();
    }
}

// ---- the show list ----

bool cShowManager::evaluateWorkingShowDirIsValid()
{
    const bool valid = mWorkingFSManager && mWorkingFSManager->evaluateWorkingDirIsValid();
    // A read-only folder keeps its list: its shows are still recalled.
    if (!valid && !(mWorkingFSManager && mWorkingFSManager->workingDirIsReadOnly()))
        mShows->items()->clear();
    return valid;
}

void cShowManager::RebuildShowModelAtPath(QString WorkingShowPath, bool bClear)
{
    const QString path = WorkingShowPath.isEmpty() ? QString() : QFileInfo(WorkingShowPath).absoluteFilePath();
    // A read-only working folder still lists its shows, to be recalled: only what writes refuses.
    if (!mWorkingFSManager ||
        (!mWorkingFSManager->evaluateWorkingDirIsValid() && !mWorkingFSManager->workingDirIsReadOnly())) {
        mShows->items()->clear();
        mRecoveredShowsPath.clear();
        return;
    }
    // A working folder that has just appeared is recovered before its shows are listed.
    RecoverWorkingFolder();
    QList<cQtWorkingFSManager::sWorkingFSEntry> entries;
    GetShowDirsAndNames(path, entries, true);
    mShows->items()->clear();
    if (!bClear && cFileIO::IsReadableDirectory(path)) {
        QList<iQtMenuItemInterface*> items;
        items.reserve(entries.size());
        for (const auto& entry : entries)
            items.append(new cMenuItem(entry.name.isEmpty() ? entry.fileName : entry.name,
                                       path + QLatin1Char('/') + entry.fileName, entry.type,
                                       cQtWorkingFSManager::FileNumberFromName(entry.fileName), mShows->items()));
        mShows->AppendItems(items);
    }
    emit rebuiltShowModelSignal();
}

int cShowManager::ShowNumberFromMenuIndex(int Index) const
{
    if (Index < 0 || Index >= mShows->items()->count()) {
        LOG_ERROR("%s(%d) OUT_OF_RANGE", "ShowNumberFromMenuIndex", Index);
        return -1;
    }
    return mShows->ItemAt(Index)->value();
}

int cShowManager::freeShowSlotAvailable()
{
    if (const int refused = FolderRefusal(ShowsPath(), CANNOT_WRITE); refused != SUCCESS)
        return refused;
    return NextFreeShowNumber(ShowsPath()) < 0 ? STORAGE_FULL : SUCCESS;
}

// ---- saving ----

cShowManager::eFolderWrite cShowManager::StageShowFolder(cStagingFolder& Staging, const QString& Name,
                                                         bool bKeepShowFile, bool bScenes, bool bLibraries,
                                                         bool bCarryOver)
{
    // The folder is written whole beside its place (hidden: the show list passes it by) and only then
    // put in place in one step: a failed write never costs the folder as it was, nor leaves a mix of new
    // and old files in it.
    if (!Staging.IsValid())
        return RefusalOf(QFileInfo(Staging.Target()).absolutePath());
    QStringList written;
    const bool carried =
        !bCarryOver || Staging.CarryOver(OwnedFiles(Staging.Target(), bKeepShowFile, bScenes, bLibraries));
    const bool saved = carried && SaveShowToFolder(Name, Staging.Path() + QLatin1Char('/'), bKeepShowFile, bScenes,
                                                   bLibraries, &written);
    Staging.AddWritten(written);
    // Files of it removed meanwhile (a failed write among them, which lost its temporary file) are what
    // happened, not a want of room.
    const cStagingFolder::eResult checked = Staging.Check();
    if (checked == cStagingFolder::eResult::Vanished || checked == cStagingFolder::eResult::Incomplete)
        return FromStaging(checked);
    if (!saved)
        return RefusalOf(Staging.Path());
    return FromStaging(checked);
}

cShowManager::eFolderWrite cShowManager::WriteShowFolder(const QString& Target, const QString& Name, bool bKeepShowFile,
                                                         bool bScenes, bool bLibraries, QString* Aside)
{
    cStagingFolder staging(Target);
    const eFolderWrite staged = StageShowFolder(staging, Name, bKeepShowFile, bScenes, bLibraries, true);
    if (staged != eFolderWrite::Saved)
        return staged;
    const eFolderWrite placed = FromStaging(staging.Replace());
    if (placed == eFolderWrite::MovedAside && Aside)
        *Aside = staging.AsidePath();
    return placed;
}

cShowManager::eFolderWrite cShowManager::StoreNewShowFolder(const QString& ShowsPath, int& Number, const QString& Name)
{
    const auto folder = [&ShowsPath](int number) { return ShowsPath + QLatin1Char('/') + ShowFolderName(number); };
    const auto name = [&Name](int number) { return Name.isEmpty() ? ShowFolderName(number) : Name; };
    cStagingFolder staging(folder(Number));
    // Nothing is carried: whatever has the number's name now is not this show's.
    const eFolderWrite staged = StageShowFolder(staging, name(Number), false, true, true, false);
    if (staged != eFolderWrite::Saved)
        return staged;
    // The number is claimed by the rename that puts the show in place, which refuses a name already there:
    // a show another copy stored meanwhile, or anything else of that name, is passed by, and so is a
    // number whose show is moved aside while it is overwritten.
    const QList<int> aside = ShowNumbersAside(ShowsPath);
    for (const int first = Number; Number < kMaxShows; ++Number) {
        if (aside.contains(Number))
            continue;
        // A show named after its number is named after the one it gets.
        if (Name.isEmpty() && Number != first && !SaveShowFileToFile(name(Number), staging.Path()))
            return eFolderWrite::NotWritten;
        const cStagingFolder::eResult placed = staging.PlaceAsNew(folder(Number));
        if (placed != cStagingFolder::eResult::Taken)
            return FromStaging(placed);
        LOG_INFO("%s %s is taken, trying the next number", "StoreNewShowFolder",
                 folder(Number).toLocal8Bit().constData());
    }
    return eFolderWrite::NoFreeNumber;
}

int cShowManager::SaveShowAsNumber(int Number, const QString& Name, const QString& ShowsPath, bool bKeepShowFile)
{
    const QString target = ShowsPath + QLatin1Char('/') + ShowFolderName(Number);
    QString aside;
    const eFolderWrite written = WriteShowFolder(target, Name, bKeepShowFile, true, true, &aside);
    const QByteArray reason = FailureReason(written, ShowsPath).toLocal8Bit();
    switch (written) {
    case eFolderWrite::Saved:
        return SUCCESS;
    case eFolderWrite::ChangedInPlace:
        LOG_ERROR("%s Show not saved whole (%s): %s", "SaveShowAsNumber", reason.constData(),
                  target.toLocal8Bit().constData());
        break;
    case eFolderWrite::Replaced:
        LOG_ERROR("%s Show saved, but %s: %s", "SaveShowAsNumber", reason.constData(),
                  target.toLocal8Bit().constData());
        // The result alone would read as a folder that cannot be written.
        FileErrorMessage::Report(QStringLiteral("Overwrite Show"),
                                 QStringLiteral("Show %1 was saved, but %2: the show is now that copy's. Changes "
                                                "made here since it was saved are not in it.")
                                     .arg(Number, 4, 10, QLatin1Char('0'))
                                     .arg(FailureReason(written, ShowsPath)));
        break;
    case eFolderWrite::MovedAside: {
        int kept = -1;
        const QString keptAt = KeepAsideAsShow(aside, &kept);
        LOG_ERROR("%s Show not saved (%s), the show as it was is kept at %s", "SaveShowAsNumber", reason.constData(),
                  keptAt.toLocal8Bit().constData());
        TellShowKept(Number, keptAt, kept, false);
        break;
    }
    default:
        LOG_ERROR("%s Show not saved (%s), %s kept as it was", "SaveShowAsNumber", reason.constData(),
                  target.toLocal8Bit().constData());
        break;
    }
    return ResultOf(written, ShowsPath);
}

int cShowManager::saveCurrentShowToWorkingFolder(QString Name)
{
    const QString shows = ShowsPath();
    if (const int refused = FolderRefusal(shows, NOT_FOUND); refused != SUCCESS) {
        LOG_ERROR("WorkingShowsDirectory: %s in invalid", shows.toLocal8Bit().constData());
        return refused;
    }
    RecoverWorkingFolder();
    int number = NextFreeShowNumber(shows);
    if (number < 0)
        return STORAGE_FULL;
    const eFolderWrite written = StoreNewShowFolder(shows, number, Name);
    // The list follows once the caller has its result.
    QTimer::singleShot(0, this, [this, shows] { RebuildShowModelAtPath(shows, false); });
    if (written != eFolderWrite::Saved) {
        LOG_ERROR("%s Show not stored: %s", "saveCurrentShowToWorkingFolder",
                  FailureReason(written, shows).toLocal8Bit().constData());
        return ResultOf(written, shows);
    }
    return number;
}

int cShowManager::overwriteShow(int Index)
{
    const int number = ShowNumberFromMenuIndex(Index);
    if (number < 0)
        return OUT_OF_RANGE;
    // A show's own folder made read-only is kept from being stored over as its shows folder is.
    int refused = FolderRefusal(ShowsPath(), CANNOT_WRITE);
    if (refused == SUCCESS)
        refused = FolderRefusal(ShowsPath() + QLatin1Char('/') + ShowFolderName(number), SUCCESS);
    if (refused != SUCCESS) {
        LOG_ERROR("mWorkingShowsString: %s in invalid", ShowsPath().toLocal8Bit().constData());
        return refused;
    }
    RecoverWorkingFolder();
    return SaveShowAsNumber(number, QString(), ShowsPath(), true);
}

QStringList cShowManager::otherFilesOfShow(int Index) const
{
    if (Index < 0 || Index >= mShows->items()->count())
        return {};
    return OthersInShowFolder(mShows->ItemAt(Index)->subtext());
}

int cShowManager::deleteShow(int Index, const QStringList& Confirmed)
{
    const int number = ShowNumberFromMenuIndex(Index);
    if (number < 0)
        return OUT_OF_RANGE;
    const QString folder = ShowsPath() + QLatin1Char('/') + ShowFolderName(number);
    QStringList kept = OthersInShowFolder(folder);
    kept.removeIf([&Confirmed](const QString& name) { return Confirmed.contains(name); });
    const QFileInfoList entries =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
    // Everything that goes is checked before anything goes: a delete refused half way would leave a show
    // without its state, or the person's files without the show they were kept with.
    int refused = FolderRefusal(folder, CANNOT_WRITE);
    if (refused == SUCCESS && kept.isEmpty())
        refused = FolderRefusal(ShowsPath(), CANNOT_WRITE);
    for (const QFileInfo& entry : entries) {
        if (refused != SUCCESS)
            break;
        if (!kept.contains(entry.fileName()) && entry.isDir() && !entry.isSymLink())
            refused = FoldersWithin(entry.filePath(),
                                    [this](const QString& inner) { return FolderRefusal(inner, CANNOT_WRITE); });
    }
    if (refused != SUCCESS) {
        LOG_ERROR("Invalid path: %s", folder.toLocal8Bit().constData());
        return refused;
    }
    if (kept.isEmpty())
        return cFileIO::RemoveDirectory(folder) == 0 ? SUCCESS : CANNOT_WRITE;
    // The person's files stay where they are, in the show's folder, which is no show any more.
    LOG_INFO("%s Show deleted, its folder keeps the person's files (%s): %s", "deleteShow",
             kept.join(QStringLiteral(", ")).toLocal8Bit().constData(), folder.toLocal8Bit().constData());
    bool removed = true;
    for (const QFileInfo& entry : entries) {
        if (kept.contains(entry.fileName()))
            continue;
        const bool inner = entry.isDir() && !entry.isSymLink();
        removed = (inner ? cFileIO::RemoveDirectory(entry.filePath()) : cFileIO::DeleteFile(entry.filePath())) == 0 &&
                  removed;
    }
    return removed ? SUCCESS : CANNOT_WRITE;
}

void cShowManager::renameShow(QString ShowName, int Index)
{
    if (Index < 0 || Index >= mShows->items()->count())
        return;
    iQtMenuItemInterface* item = mShows->ItemAt(Index);
    const int number = item->value();
    if (RenameShowFile(ShowName, item->subtext()) != 0) {
        // The list keeps the name the file still holds; without a word the box would just spring back.
        FileErrorMessage::Report(
            QStringLiteral("Rename Show"),
            QStringLiteral("The show could not be renamed to \"%1\" (%3); it keeps the name "
                           "\"%2\".")
                .arg(ShowName, item->buttonText(), cFileIO::WhyNotWritten(item->subtext(), kShowFileSize)));
        return;
    }
    item->setButtonText(ShowName);
    RebuildShowModelAtPath(ShowsPath(), false);
    mShows->setCurrentIndex(mShows->indexForValue(number));
}

int cShowManager::shareShow(int Index, QQuickItem* parentItem)
{
    if (Index < 0 || Index >= mShows->items()->count())
        return OUT_OF_RANGE;
    const iQtMenuItemInterface* item = mShows->ItemAt(Index);
    if (mHooks.share)
        mHooks.share(item->subtext(), item->buttonText(), parentItem);
    return SUCCESS;
}

// ---- recalling ----

int cShowManager::RecallShowFromStateFile(const QString& File)
{
    auto image = std::make_unique<cNVData>();
    const int read = GetCurrentStateFromFilePath(*image, File);
    if (read != SUCCESS)
        return read;
    cCMNet2SystemBase* system = GetCMNet2System();
    bool recalled = false;
    {
        sSystemDataLock lock;
        recalled = system && system->RecallShow(image->mData, false);
        if (recalled && mSceneManager)
            mSceneManager->SendLocalInitFromNvSlot(1);
    }
    if (!recalled) {
        emit recallFailedSignal();
        return VERSION_NOT_SUPPORTED;
    }
    emit recallSuccessSignal();
    return SUCCESS;
}

int cShowManager::RecallShowFromFolder(const QString& Folder)
{
    const int result = RecallShowFromStateFile(Folder + QStringLiteral("/NVDATA.DAT"));
    if (result == SUCCESS) {
        if (mSceneManager)
            mSceneManager->LoadAllScenesFromPath(Folder);
        if (mLibraryManager)
            mLibraryManager->LoadLibrariesFromPath(Folder, true);
        archiveCurrentShow();
    }
    return result;
}

int cShowManager::recallShow(int Index)
{
    if (Index < 0 || Index >= mShows->items()->count())
        return OUT_OF_RANGE;
    return RecallShowFromFolder(mShows->ItemAt(Index)->subtext());
}

void cShowManager::recallDefaultShow(int Index)
{
    int result = OUT_OF_RANGE;
    if (Index >= 0 && Index < mDefaultShowTypes->items()->count()) {
        const UBYTE boxId = UBYTE(mDefaultShowTypes->ItemAt(Index)->value());
        auto image = std::make_unique<cNVData>();
        bool found = false;
        bool recalled = false;
        {
            sSystemDataLock lock;
            cSceneManagerRecipient* scenes = SceneRecipient();
            const cNVData* defaultScene = scenes ? scenes->GetSceneByBoxID(boxId) : nullptr;
            found = defaultScene != nullptr;
            if (found) {
                *image = *defaultScene;
                cCMNet2SystemBase* system = GetCMNet2System();
                recalled = system && system->RecallShow(image->mData, false);
                if (recalled && mSceneManager)
                    mSceneManager->SendLocalInitFromNvSlot(1);
            }
        }
        if (recalled) {
            if (mSceneManager)
                mSceneManager->ClearAllScenes();
            if (mLibraryManager)
                mLibraryManager->ClearAllUserLibraries();
            ArchiveToCurrentShowFolder(*image, true, true);
            SetOfflineBoxId(boxId);
            return;
        }
        result = found ? VERSION_NOT_SUPPORTED : NOT_FOUND;
    }
    // A refused template leaves the live state, the scenes and the libraries as they were: clearing them
    // would be made permanent by the next archive.
    if (result != OUT_OF_RANGE)
        emit recallFailedSignal();
    LOG_ERROR("%s - Failed with result:%d", "recallDefaultShow", result);
}

// ---- the current-show archive ----

bool cShowManager::ArchiveToCurrentShowFolder(const cNVData& Image, bool bScenes, bool bLibraries, QString* Failure)
{
    // Without a data folder nothing of the current show is kept, as the person was told at the start.
    if (cDataFolderLock::DataFolderUnmade()) {
        SetCurrentScene(Image);
        return false;
    }
    const QString folder = cFileIO::CurrentShowPath();
    // Only the copy that holds the data folder writes it.
    QString why;
    QString aside;
    const eFolderWrite written = cDataFolderLock::Keeping(&why) ? WriteShowFolder(folder, QStringLiteral("Current"),
                                                                                  true, bScenes, bLibraries, &aside)
                                                                : eFolderWrite::NotHeld;
    const bool saved = written == eFolderWrite::Saved;
    SetCurrentScene(Image);
    if (!saved) {
        // Offline work resumes from this folder: a failure here would otherwise lose it unnoticed.
        LOG_ERROR("%s Failed to archive the current show:%s/", "ArchiveToCurrentShowFolder",
                  folder.toLocal8Bit().constData());
        const QString text = ArchiveFailureText(bScenes, written, why, aside);
        if (Failure)
            *Failure = text;
        else
            FileErrorMessage::Report(QStringLiteral("Current Show"), text);
    }
    return saved;
}

bool cShowManager::ArchiveLiveState(bool bScenes, QString* Failure)
{
    auto copy = std::make_unique<cNVData>();
    {
        sSystemDataLock lock;
        auto* system = dynamic_cast<cCMNet2System*>(GetCMNet2System());
        if (!system || !system->GetNVData()) {
            LOG_ERROR("%s no live state", "ArchiveLiveState");
            if (Failure)
                *Failure = ArchiveFailureText(bScenes, eFolderWrite::NotWritten);
            return false;
        }
        *copy = *system->GetNVData();
    }
    return ArchiveToCurrentShowFolder(*copy, bScenes, true, Failure);
}

void cShowManager::ScenePullCompleteSlot()
{
    if (!mSyncManager || !mSyncManager->isPullComplete())
        return;
    UBYTE boxId = 0;
    {
        sSystemDataLock lock;
        if (mSceneManager)
            mSceneManager->SendLocalInitFromNvSlot(1);
        if (cCMNet2SystemBase* system = GetCMNet2System())
            boxId = system->GetBoxID();
    }
    archiveCurrentShow();
    if (mHooks.setOfflineBoxId)
        mHooks.setOfflineBoxId(boxId);
}

bool cShowManager::archiveCurrentShow()
{
    return ArchiveLiveState(true);
}

bool cShowManager::archiveCurrentState()
{
    return ArchiveLiveState(false);
}

QString cShowManager::archiveCurrentShowBeforeSync()
{
    QString failure;
    ArchiveLiveState(true, &failure);
    return failure;
}

void cShowManager::RecoverCurrentShow()
{
    // The data folder's lock keeps a second copy of the application off the current show, but a working
    // folder may be shared (two homes, an earlier release). So each leftover is removed only when no
    // living process owns it: its writer holds a lock on it while it writes, which ends with the writer
    // however it ends, and its name carries the writer's process id (SaveOwnership).
    // Named without cFileIO::CurrentShowPath, which would make an empty archive where one moved aside
    // waits to be put back.
    static const QRegularExpression currentShow(QStringLiteral("^%1$").arg(FileStorageFormat::kCurrentShowFolder));
    const QString appData = cFileIO::WritableAppDataPath();
    for (const QString& kept : cFileIO::RecoverInterruptedReplacements(appData, currentShow)) {
        // Something else has taken the archive's place: the archive saved before stays where it is.
        QTimer::singleShot(0, this, [kept] {
            FileErrorMessage::Report(QStringLiteral("Current Show"),
                                     QStringLiteral("A save of the current show was cut short, and another folder "
                                                    "has taken its place since. The current show saved before is "
                                                    "kept whole at %1.")
                                         .arg(kept));
        });
    }
    // The temporary files of single-file saves cut short, which a later archive would otherwise carry on.
    cFileIO::RemoveAbandonedTemporaries(appData + QLatin1Char('/') +
                                        QLatin1String(FileStorageFormat::kCurrentShowFolder));
}

void cShowManager::RecoverWorkingFolder()
{
    if (!mWorkingFSManager || !ShowsPathWritable()) {
        mRecoveredShowsPath.clear();
        return;
    }
    const QString shows = QFileInfo(ShowsPath()).absoluteFilePath();
    if (shows == mRecoveredShowsPath)
        return;
    mRecoveredShowsPath = shows;
    static const QRegularExpression show(QStringLiteral("^SHOW\\d{4}$"));
    for (const QString& aside : cFileIO::RecoverInterruptedReplacements(shows, show)) {
        // The show as it was, whose number another show has taken since: it keeps a number of its own.
        const int number = cQtWorkingFSManager::FileNumberFromName(
            SaveOwnership::Parse(QFileInfo(aside).fileName()).value_or(SaveOwnership::sOwnedName{}).target);
        int kept = -1;
        const QString keptAt = KeepAsideAsShow(aside, &kept);
        TellShowKept(number, keptAt, kept, true);
    }
    QStringList folders{mWorkingFSManager->WorkingScenesString(), mWorkingFSManager->WorkingLibsString()};
    for (const QString& folder : ShowFolderList(shows))
        folders << shows + QLatin1Char('/') + folder;
    for (const QString& folder : folders)
        cFileIO::RemoveAbandonedTemporaries(folder);
}

QString cShowManager::KeepAsideAsShow(const QString& Aside, int* Number) const
{
    if (Number)
        *Number = -1;
    const QString shows = QFileInfo(Aside).absolutePath();
    // A rename keeps the folder's identity: where another copy's start-up placed it first, it is found by it.
    const std::optional<sFolderIdentity> identity = FolderIdentity(Aside);
    if (!identity) {
        LOG_ERROR("%s The show moved aside is gone already:%s", "KeepAsideAsShow", Aside.toLocal8Bit().constData());
        return {};
    }
    const auto placedElsewhere = [&]() -> std::optional<QString> {
        if (FolderIdentity(Aside))
            return std::nullopt;
        for (const QString& name : ShowFolderList(shows)) {
            const QString folder = shows + QLatin1Char('/') + name;
            if (FolderIdentity(folder) == identity) {
                if (Number)
                    *Number = cQtWorkingFSManager::FileNumberFromName(name);
                return folder;
            }
        }
        return QString();
    };
    const QList<int> aside = ShowNumbersAside(shows);
    for (int number = 0; number < kMaxShows; ++number) {
        const QString folder = shows + QLatin1Char('/') + ShowFolderName(number);
        // The rename refuses a name already there; a number aside stays its show's.
        if (aside.contains(number) || QFileInfo::exists(folder) || QFileInfo(folder).isSymLink())
            continue;
        if (!QDir().rename(Aside, folder)) {
            if (const std::optional<QString> placed = placedElsewhere()) {
                LOG_ERROR("%s The show moved aside was placed by another copy, as:%s", "KeepAsideAsShow",
                          placed->isEmpty() ? "(not found)" : placed->toLocal8Bit().constData());
                return *placed;
            }
            continue;
        }
        LOG_ERROR("%s The show moved aside is kept as:%s", "KeepAsideAsShow", folder.toLocal8Bit().constData());
        if (Number)
            *Number = number;
        return folder;
    }
    if (const std::optional<QString> placed = placedElsewhere())
        return *placed;
    LOG_ERROR("%s Every show number is taken; the show moved aside stays at:%s", "KeepAsideAsShow",
              Aside.toLocal8Bit().constData());
    return Aside;
}

void cShowManager::TellShowKept(int Number, const QString& Kept, int KeptNumber, bool bRecovered)
{
    if (Kept.isEmpty())
        return;
    const QString show = QStringLiteral("%1").arg(Number, 4, 10, QLatin1Char('0'));
    const QString where =
        KeptNumber >= 0 ? QStringLiteral("is kept as show %1, in %2").arg(KeptNumber, 4, 10, QLatin1Char('0')).arg(Kept)
                        : QStringLiteral("is kept at %1 (every show number is taken)").arg(Kept);
    const QString text =
        bRecovered ? QStringLiteral("A save over show %1 was cut short, and another show has taken its number since. "
                                    "The show as it was %2.")
                         .arg(show, where)
                   : QStringLiteral("Show %1 was not saved: another show took its number while it was saved. The "
                                    "show as it was %2.")
                         .arg(show, where);
    const QString title = QStringLiteral("Show Kept");
    // A recovery may run at start-up, before the screens are there: the message waits for them.
    if (bRecovered && QCoreApplication::instance())
        QTimer::singleShot(0, QCoreApplication::instance(), [title, text] { FileErrorMessage::Report(title, text); });
    else
        FileErrorMessage::Report(title, text);
}

void cShowManager::RestoreCurrentStateArchive()
{
    auto image = std::make_unique<cNVData>();
    const QString file = cFileIO::CurrentShowPath() + QStringLiteral("/NVDATA.DAT");
    if (!QFileInfo::exists(file) || GetCurrentStateFromFilePath(*image, file) != SUCCESS)
        image->SetValid(false);
    SetCurrentScene(*image);
}

void cShowManager::PersistentSettingsChangedSlot()
{
    RestoreCurrentStateArchive();
}

void cShowManager::offlineModeConnectedSlot()
{
    const QString folder = cFileIO::CurrentShowPath();
    const bool saved = QFileInfo::exists(folder + QStringLiteral("/NVDATA.DAT"));
    if (mSceneManager) {
        if (saved)
            mSceneManager->LoadAllScenesFromPath(folder);
        else
            mSceneManager->ClearAllScenes();
    }
    if (mLibraryManager)
        mLibraryManager->OfflineModeConnected(folder, saved);
}

void cShowManager::offlineModeDisconnectSlot()
{
    archiveCurrentShow();
}

void cShowManager::SetOfflineBoxId(UBYTE BoxID)
{
    if (mHooks.restartOffline)
        mHooks.restartOffline(BoxID);
    if (mHooks.setOfflineBoxId)
        mHooks.setOfflineBoxId(BoxID);
}

void cShowManager::UpdatePickerIndexForOfflineBoxIdSlot()
{
    const int row = mHooks.offlineBoxId ? mDefaultShowTypes->indexForValue(mHooks.offlineBoxId()) : -1;
    mDefaultShowTypes->setCurrentIndex(row < 0 ? 0 : row);
}

#include "moc_ShowManager.cpp"
