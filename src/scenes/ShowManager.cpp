// Show manager: the show list, saving, recalling, renaming, deleting and sharing shows, the templates,
// the busy state and the current-show archive.
#include "ShowManager.h"

#include "CMNet2System.h"
#include "ConsoleLog.h"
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
#include "SceneManager.h"
#include "SceneManagerRecipient.h"
#include "StagingFolder.h"
#include "SyncManager.h"
#include "SystemDataLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStorageInfo>
#include <QTimer>

#include <memory>
#include <utility>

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

using eFolderWrite = cShowManager::eFolderWrite;

// Why a show folder was not saved, as the person is told.
QString FailureReason(eFolderWrite Write)
{
    switch (Write) {
    case eFolderWrite::DiskFull:
        return QStringLiteral("the disk is full");
    case eFolderWrite::Vanished:
        return QStringLiteral("the folder it was being written into was removed while it was saved");
    case eFolderWrite::Incomplete:
    case eFolderWrite::ChangedInPlace:
        return QStringLiteral("files it had written were removed before it was complete");
    case eFolderWrite::NoFreeNumber:
        return QStringLiteral("every show number is taken");
    case eFolderWrite::Saved:
    case eFolderWrite::NotWritten:
    case eFolderWrite::NotPlaced:
        break;
    }
    return QStringLiteral("a file could not be written");
}

// What the person is told of an archive that failed, naming what it did not save.
QString ArchiveFailureText(bool bScenes, eFolderWrite Write)
{
    const QString what =
        bScenes ? QStringLiteral("mixer state, scenes and libraries") : QStringLiteral("mixer state and libraries");
    // Found incomplete only once in place: the archive saved before is gone, and the one there lacks files.
    if (Write == eFolderWrite::ChangedInPlace)
        return QStringLiteral("The current show was not saved whole (%1): %2. Save it again before you go on.")
            .arg(what, FailureReason(Write));
    return QStringLiteral("The current show was not saved (%1): %2. The current show saved before is kept whole; "
                          "changes made since then are not in it.")
        .arg(what, FailureReason(Write));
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
    RecoverInterruptedSaves();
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
    if (!valid)
        mShows->items()->clear();
    return valid;
}

void cShowManager::RebuildShowModelAtPath(QString WorkingShowPath, bool bClear)
{
    const QString path = WorkingShowPath.isEmpty() ? QString() : QFileInfo(WorkingShowPath).absoluteFilePath();
    if (!mWorkingFSManager || !mWorkingFSManager->evaluateWorkingDirIsValid()) {
        mShows->items()->clear();
        return;
    }
    QList<cQtWorkingFSManager::sWorkingFSEntry> entries;
    GetShowDirsAndNames(path, entries, true);
    mShows->items()->clear();
    if (!bClear && cFileIO::IsWritableDirectory(path)) {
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
    if (!ShowsPathWritable())
        return CANNOT_WRITE;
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
        return eFolderWrite::NotWritten;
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
        return QStorageInfo(Staging.Path()).bytesAvailable() < qint64(NVImage::kImageSize) ? eFolderWrite::DiskFull
                                                                                           : eFolderWrite::NotWritten;
    return FromStaging(checked);
}

cShowManager::eFolderWrite cShowManager::WriteShowFolder(const QString& Target, const QString& Name, bool bKeepShowFile,
                                                         bool bScenes, bool bLibraries)
{
    cStagingFolder staging(Target);
    const eFolderWrite staged = StageShowFolder(staging, Name, bKeepShowFile, bScenes, bLibraries, true);
    return staged == eFolderWrite::Saved ? FromStaging(staging.Replace()) : staged;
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
    // a show another copy stored meanwhile, or anything else of that name, is passed by.
    for (const int first = Number; Number < kMaxShows; ++Number) {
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
    const eFolderWrite written = WriteShowFolder(target, Name, bKeepShowFile, true, true);
    if (written != eFolderWrite::Saved) {
        LOG_ERROR("%s Show not saved (%s), %s kept as it was", "SaveShowAsNumber",
                  FailureReason(written).toLocal8Bit().constData(), target.toLocal8Bit().constData());
        return CANNOT_WRITE;
    }
    return SUCCESS;
}

int cShowManager::saveCurrentShowToWorkingFolder(QString Name)
{
    const QString shows = ShowsPath();
    if (!ShowsPathWritable()) {
        LOG_ERROR("WorkingShowsDirectory: %s in invalid", shows.toLocal8Bit().constData());
        return NOT_FOUND;
    }
    int number = NextFreeShowNumber(shows);
    if (number < 0)
        return STORAGE_FULL;
    const eFolderWrite written = StoreNewShowFolder(shows, number, Name);
    // The list follows once the caller has its result.
    QTimer::singleShot(0, this, [this, shows] { RebuildShowModelAtPath(shows, false); });
    if (written == eFolderWrite::NoFreeNumber)
        return STORAGE_FULL;
    if (written != eFolderWrite::Saved) {
        LOG_ERROR("%s Show not stored: %s", "saveCurrentShowToWorkingFolder",
                  FailureReason(written).toLocal8Bit().constData());
        return CANNOT_WRITE;
    }
    return number;
}

int cShowManager::overwriteShow(int Index)
{
    const int number = ShowNumberFromMenuIndex(Index);
    if (number < 0)
        return OUT_OF_RANGE;
    if (!ShowsPathWritable()) {
        LOG_ERROR("mWorkingShowsString: %s in invalid", ShowsPath().toLocal8Bit().constData());
        return CANNOT_WRITE;
    }
    return SaveShowAsNumber(number, QString(), ShowsPath(), true);
}

int cShowManager::deleteShow(int Index)
{
    const int number = ShowNumberFromMenuIndex(Index);
    if (number < 0)
        return OUT_OF_RANGE;
    const QString folder = ShowsPath() + QLatin1Char('/') + ShowFolderName(number) + QLatin1Char('/');
    if (!cFileIO::IsWritableDirectory(folder) || !cFileIO::IsWritableDirectory(ShowsPath()) ||
        cFileIO::RemoveDirectory(folder) != 0) {
        LOG_ERROR("Invalid path: %s", folder.toLocal8Bit().constData());
        return CANNOT_WRITE;
    }
    return SUCCESS;
}

void cShowManager::renameShow(QString ShowName, int Index)
{
    if (Index < 0 || Index >= mShows->items()->count())
        return;
    iQtMenuItemInterface* item = mShows->ItemAt(Index);
    const int number = item->value();
    if (RenameShowFile(ShowName, item->subtext()) != 0) {
        // The list keeps the name the file still holds; without a word the box would just spring back.
        FileErrorMessage::Report(QStringLiteral("Rename Show"),
                                 QStringLiteral("The show could not be renamed to \"%1\"; it keeps the name \"%2\".")
                                     .arg(ShowName, item->buttonText()));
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
    const QString folder = cFileIO::CurrentShowPath();
    const eFolderWrite written = WriteShowFolder(folder, QStringLiteral("Current"), true, bScenes, bLibraries);
    const bool saved = written == eFolderWrite::Saved;
    SetCurrentScene(Image);
    if (!saved) {
        // Offline work resumes from this folder: a failure here would otherwise lose it unnoticed.
        LOG_ERROR("%s Failed to archive the current show:%s/", "ArchiveToCurrentShowFolder",
                  folder.toLocal8Bit().constData());
        const QString text = ArchiveFailureText(bScenes, written);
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

void cShowManager::RecoverInterruptedSaves()
{
    // The data folder's lock keeps a second copy of the application off the current show, but a working
    // folder may be shared (two homes, an earlier release). So each leftover is removed only when no
    // living process owns it: its writer holds a lock on it while it writes, which ends with the writer
    // however it ends, and its name carries the writer's process id (SaveOwnership).
    // Named without cFileIO::CurrentShowPath, which would make an empty archive where one moved aside
    // waits to be put back.
    static const QRegularExpression currentShow(QStringLiteral("^%1$").arg(FileStorageFormat::kCurrentShowFolder));
    static const QRegularExpression show(QStringLiteral("^SHOW\\d{4}$"));
    static const QRegularExpression dataFile(QString::fromLatin1(FileStorageFormat::kDataFilePattern));
    const QString appData = cFileIO::WritableAppDataPath();
    cFileIO::RecoverInterruptedReplacements(appData, currentShow);
    QStringList folders{appData + QLatin1Char('/') + QLatin1String(FileStorageFormat::kCurrentShowFolder)};
    if (mWorkingFSManager && ShowsPathWritable()) {
        cFileIO::RecoverInterruptedReplacements(ShowsPath(), show);
        folders << mWorkingFSManager->WorkingScenesString() << mWorkingFSManager->WorkingLibsString();
        for (const QString& folder : ShowFolderList(ShowsPath()))
            folders << ShowsPath() + QLatin1Char('/') + folder;
    }
    // The temporary files of single-file saves cut short, which a later archive would otherwise carry on.
    for (const QString& folder : folders)
        cFileIO::RemoveAbandonedTemporaries(folder, dataFile);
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
