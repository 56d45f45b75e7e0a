// The show manager QML reaches as ConnectionInterface.showManager: shows as numbered folders of the
// working folder's shows folder, saved from and recalled into the live state with their scenes, the
// console-model templates, and the current-show archive that offline work resumes from.
#pragma once

#include "KXTypes.h"
#include "QtWorkingFSManager.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class cLibraryManager;
class cMenuModel;
class cNVData;
class cQtShowManagerDriver;
class cSceneManager;
class cStagingFolder;
class cSyncManager;
class QQuickItem;

Q_MOC_INCLUDE("MenuModel.h")
Q_MOC_INCLUDE("SyncManager.h")

class cShowManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(cMenuModel* defaultShowTypes READ defaultShowTypes NOTIFY defaultShowTypesChanged)
    Q_PROPERTY(cSyncManager* syncManager READ syncManager CONSTANT)
    Q_PROPERTY(cMenuModel* shows READ shows CONSTANT)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString busyReason READ busyReason NOTIFY busyReasonChanged)

public:
    enum eShowResult {
        SUCCESS = 0,
        OUT_OF_RANGE = -1,
        NOT_FOUND = -2,
        INVALID_DATA = -3,
        VERSION_NOT_SUPPORTED = -4,
        STORAGE_FULL = -5,
        CANNOT_WRITE = -6,
        UNKNOWN_ERROR = -7,
        // The folder the act writes is read-only (a read-only medium, a share without write rights):
        // nothing was written.
        READ_ONLY = -8,
        // The disk has no room for the act: nothing was written.
        DISK_FULL = -9,
    };
    Q_ENUM(eShowResult)

    // What the manager needs of the application shell: the persistent offline console model, the
    // restart of the offline console and the zipped share. Any may be empty.
    struct sShellHooks {
        std::function<int()> offlineBoxId;
        std::function<void(int)> setOfflineBoxId;
        std::function<void(UBYTE)> restartOffline;
        std::function<void(const QString& Folder, const QString& Name, QQuickItem* Anchor)> share;
    };

    // How the write of a show folder ended.
    enum class eFolderWrite {
        Saved,
        DiskFull,       // a file could not be written for want of room
        ReadOnly,       // the folder it is written in is read-only
        NotWritten,     // a file could not be written
        Vanished,       // the staging folder was removed while it was written
        Incomplete,     // files written into the staging folder were removed before it was put in place
        ChangedInPlace, // put in place, but files of it were removed on the way
        Replaced,       // put in place, then at once replaced by another save's folder (another copy's)
        NotPlaced,      // the folder could not be put in place
        MovedAside,     // the folder as it was had been moved aside, and its place was taken meanwhile
        NoFreeNumber,   // (a new show) every number is taken
        NotHeld,        // (the current show) another copy holds the data folder
    };

    static constexpr int kMaxShows = 100;
    static constexpr qsizetype kShowFileSize = 512;
    static constexpr qsizetype kShowNameBytes = 16;

    // No manager is owned; all outlive this object. Without a library manager shows carry no libraries.
    cShowManager(cSceneManager* SceneManager, cLibraryManager* LibraryManager, cQtWorkingFSManager* WorkingFSManager,
                 sShellHooks Hooks, QObject* parent = nullptr);
    ~cShowManager() override;

    cMenuModel* defaultShowTypes() const { return mDefaultShowTypes; }
    cSyncManager* syncManager() const { return mSyncManager; }
    cMenuModel* shows() const { return mShows; }
    bool busy() const { return mBusy; }
    QString busyReason() const { return mBusyReason; }
    cQtShowManagerDriver* Driver() const { return mShowManagerDriver; }

    Q_INVOKABLE QString stringFromShowResult(int Result) const;
    Q_INVOKABLE bool evaluateWorkingShowDirIsValid();
    Q_INVOKABLE int freeShowSlotAvailable();
    Q_INVOKABLE int saveCurrentShowToWorkingFolder(QString Name);
    Q_INVOKABLE int recallShow(int Index);
    Q_INVOKABLE void recallDefaultShow(int Index);
    Q_INVOKABLE void renameShow(QString ShowName, int Index);
    Q_INVOKABLE int overwriteShow(int Index);
    // Removes the show's own files (its name, state, scene and library files, and what its saves left);
    // the person's other files in its folder stay, and the folder with them, unless Confirmed names them
    // (the question before the delete did). Nothing is removed when any of it cannot be.
    Q_INVOKABLE int deleteShow(int Index, const QStringList& Confirmed);
    Q_INVOKABLE int deleteShow(int Index) { return deleteShow(Index, {}); }
    // What the folder of show Index holds besides the show's own files: the person's, by name.
    Q_INVOKABLE QStringList otherFilesOfShow(int Index) const;
    // False when the current-show archive could not be written whole; the failure is reported.
    Q_INVOKABLE bool archiveCurrentShow();
    Q_INVOKABLE bool archiveCurrentState();
    // The archive before a show sync: the failure is not reported but answered, as the text that says
    // what was not saved (empty when the archive was written), for the caller to ask whether to go on.
    Q_INVOKABLE QString archiveCurrentShowBeforeSync();
    Q_INVOKABLE int shareShow(int Index, QQuickItem* parentItem);

    void SetOfflineBoxId(UBYTE BoxID);
    int ShowNumberFromMenuIndex(int Index) const;

    // ---- show folders and show files ----
    static QString ShowFolderName(int Number);
    static QStringList ShowFolderList(const QString& Path);
    // The lowest number that neither a show folder nor a show folder moved aside by a save has (the
    // save puts it back or removes it); -1 when every number is taken.
    static int NextFreeShowNumber(const QString& Path);
    // The numbers of the show folders a save has moved aside in Path.
    static QList<int> ShowNumbersAside(const QString& Path);
    // The 512 bytes of SHOW.DAT for Name.
    static QByteArray ShowFileBytes(const QString& Name);
    static bool SaveShowFileToFile(const QString& Name, const QString& Folder);
    static void LoadShowFileFromFile(QByteArray& FileBytes, const QString& Folder);
    static QString ShowNameFromFolder(const QString& Folder);
    // 0, or -1 when SHOW.DAT cannot be read or written (it then stays as it was).
    static int RenameShowFile(const QString& Name, const QString& Folder);
    static void LoadShowDataFromFile(QByteArray& FileBytes, const QString& Folder);
    // 0 unusable, 1 earlier layout, 2 current layout.
    static int ShowImageKind(const QString& Folder);
    // 0, -2 (unreadable), -3 (shorter than an image, sentinels or checksum).
    static int GetCurrentStateFromFilePath(cNVData& Image, const QString& File);
    static void GetShowDirsAndNames(const QString& Path, QList<cQtWorkingFSManager::sWorkingFSEntry>& Entries,
                                    bool bSort);
    // Folder ends with "/". False when any write failed.
    static bool SaveCurrentStateToPath(const QString& Folder);
    // False when any write failed; Written (when given) gets the names of the files written.
    bool SaveShowToFolder(const QString& Name, const QString& Folder, bool bKeepShowFile, bool bScenes, bool bLibraries,
                          QStringList* Written = nullptr);

public slots:
    // After a pull of the console's show: tells every driver, archives the show and takes the console's
    // model as the offline one.
    void ScenePullCompleteSlot();
    void offlineModeDisconnectSlot();
    void offlineModeConnectedSlot();
    void PersistentSettingsChangedSlot();
    void ResetBusySlot();
    void RebuildShowModelAtPath(QString WorkingShowPath, bool bClear);
    void RebuildShowModelAtPath(QString WorkingShowPath) { RebuildShowModelAtPath(WorkingShowPath, false); }
    void UpdatePickerIndexForOfflineBoxIdSlot();

signals:
    void defaultShowTypesChanged();
    void rebuiltShowModelSignal();
    void recallFailedSignal();
    void recallSuccessSignal();
    void busyChanged();
    void busyReasonChanged();

private:
    QString ShowsPath() const;
    bool ShowsPathWritable() const;
    // SUCCESS when Folder can be written; else READ_ONLY (naming it for stringFromShowResult) or Missing.
    int FolderRefusal(const QString& Folder, int Missing);
    // The show result of a failed folder write, and the folder a read-only one names.
    int ResultOf(eFolderWrite Write, const QString& Folder);
    void SetBusy(const QString& Reason);
    // Start-up after a save of the current show cut short: removes its staging folder and temporary files
    // where no living process owns them, and keeps the archive as it was.
    void RecoverCurrentShow();
    // The same for the working folder, once each time it is there (at start-up, or later when it
    // appears: a stick plugged in, a share mounted), before anything is written into it. A show moved
    // aside whose number another show has taken meanwhile is kept under a free number, and the person told.
    void RecoverWorkingFolder();
    // Puts a show folder moved aside under the first free number; its new path, or Aside itself when every
    // number is taken. Where another copy placed it first, the show folder it placed it as; empty when it
    // is nowhere to be found. Number (when given) gets the number, or -1.
    QString KeepAsideAsShow(const QString& Aside, int* Number = nullptr) const;
    // Tells the person where a show folder moved aside (the show Number as it was) is kept now: after a
    // save cut short (bRecovered, told once the event loop runs), or after a save whose place was taken.
    // Nothing when Kept is empty (where it is cannot be told).
    static void TellShowKept(int Number, const QString& Kept, int KeptNumber, bool bRecovered);
    void RestoreCurrentStateArchive();
    // False (logged with the folder) when the archive could not be written whole; the archive then stays
    // exactly as it was, and what was not saved is reported, or handed to Failure when one is given.
    bool ArchiveToCurrentShowFolder(const cNVData& Image, bool bScenes, bool bLibraries, QString* Failure = nullptr);
    // Writes the show into Staging, with (bCarryOver) whatever of its target the save does not write
    // itself, and checks that the folder holds what was carried and written.
    eFolderWrite StageShowFolder(cStagingFolder& Staging, const QString& Name, bool bKeepShowFile, bool bScenes,
                                 bool bLibraries, bool bCarryOver);
    // Writes the show into a staging folder beside Target and puts it in Target's place in one step. Unless
    // Saved, Target is as it was (ChangedInPlace, Replaced and MovedAside aside) and no staging folder is
    // left; after MovedAside, Aside gets where the folder as it was is.
    eFolderWrite WriteShowFolder(const QString& Target, const QString& Name, bool bKeepShowFile, bool bScenes,
                                 bool bLibraries, QString* Aside);
    // Writes a new show and puts it under the first number from Number on that nothing has taken (another
    // copy of the application may store into the same folder); Number becomes the one it got.
    eFolderWrite StoreNewShowFolder(const QString& ShowsPath, int& Number, const QString& Name);
    bool ArchiveLiveState(bool bScenes, QString* Failure = nullptr);
    // Writes the show into a hidden folder beside its place and puts it in place when every file was
    // written. 0, or -6 when anything failed: the show's folder then stays as it was and no new one is
    // left.
    int SaveShowAsNumber(int Number, const QString& Name, const QString& ShowsPath, bool bKeepShowFile);
    int RecallShowFromStateFile(const QString& File);
    int RecallShowFromFolder(const QString& Folder);

    bool mBusy = false;
    QString mBusyReason;
    cSceneManager* mSceneManager;
    cLibraryManager* mLibraryManager;
    cMenuModel* mDefaultShowTypes = nullptr;
    cMenuModel* mShows = nullptr;
    cQtShowManagerDriver* mShowManagerDriver = nullptr;
    cSyncManager* mSyncManager = nullptr;
    cQtWorkingFSManager* mWorkingFSManager;
    sShellHooks mHooks;
    // The shows folder recovered since it was last found missing (RecoverWorkingFolder).
    QString mRecoveredShowsPath;
    // The folder the last READ_ONLY result refers to.
    QString mReadOnlyFolder;
};
