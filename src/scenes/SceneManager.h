// The scene manager QML reaches as ConnectionInterface.sceneManager: the 300 scene slots and the cue list
// as menu models, the current and next scene, the user's scene and cue requests through the scene
// driver, and the reading of scene files and model data files into state records.
#pragma once

#include "ImageFileReader.h"
#include "KXTypes.h"
#include "SceneManagerBase.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class cMenuModel;
class cNVData;
class cQtSceneDriver;
class cQtUserPermissionManager;
class cQtWorkingFSManager;
class cSceneMenuItem;
class iQtMenuItemInterface;

Q_MOC_INCLUDE("MenuModel.h")

// One scene file of a folder as the storage list shows it.
struct sSceneFileEntry {
    QString name;     // the scene name, may be empty
    QString fileName; // inside the folder
    bool valid = false;
};

class cSceneManager : public QObject, public cSceneManagerBase
{
    Q_OBJECT
    Q_PROPERTY(int maxNumberOfScenes READ maxNumberOfScenes CONSTANT)
    Q_PROPERTY(int nextActiveIndex READ nextActiveIndex NOTIFY nextActiveIndexChanged)
    Q_PROPERTY(int lastImportFailureCount READ lastImportFailureCount NOTIFY lastImportFailureCountChanged)
    Q_PROPERTY(cMenuModel* fullSceneMenuModel READ fullSceneMenuModel NOTIFY fullSceneMenuModelChanged)
    Q_PROPERTY(cMenuModel* filteredSceneMenuModel READ filteredSceneMenuModel NOTIFY filteredSceneMenuModelChanged)
    Q_PROPERTY(cMenuModel* filteredCueMenuModel READ filteredCueMenuModel NOTIFY filteredCueMenuModelChanged)
    Q_PROPERTY(cMenuModel* storageSceneMenuModel READ storageSceneMenuModel NOTIFY storageSceneMenuModelChanged)
    Q_PROPERTY(bool cueListActive READ cueListActive WRITE setCueListActive NOTIFY cueListActiveChanged)
    Q_PROPERTY(bool autoIncrement READ autoIncrement WRITE setAutoIncrement NOTIFY autoIncrementChanged)
    Q_PROPERTY(QString currentScene READ currentScene NOTIFY currentSceneChanged)
    Q_PROPERTY(int currentSceneIndex READ currentSceneIndex NOTIFY currentSceneChanged)
    Q_PROPERTY(QString nextScene READ nextScene NOTIFY nextSceneChanged)
    Q_PROPERTY(int cueEditorCueIndex READ cueEditorCueIndex WRITE setCueEditorCueIndex NOTIFY cueEditorCueIndexChanged)
    Q_PROPERTY(
        int cueEditorSceneIndex READ cueEditorSceneIndex WRITE setCueEditorSceneIndex NOTIFY cueEditorSceneIndexChanged)
    Q_PROPERTY(int sceneFrom READ sceneFrom NOTIFY sceneRangeChanged)
    Q_PROPERTY(int sceneTo READ sceneTo NOTIFY sceneRangeChanged)

public:
    enum eSceneStatus { EMPTY = 0, STORED = 1, ACTIVE = 2 };
    Q_ENUM(eSceneStatus)
    enum eSceneEvent { BAD_DATA = -3, NOT_FOUND = -2, OUT_OF_RANGE = -1, SUCCESS = 0, EXISTS = 1 };
    Q_ENUM(eSceneEvent)

    static constexpr UWORD kNoIndex = 0xFFFF;
    // The longest cross-fade a scene takes, in milliseconds.
    static constexpr int kMaxCrossFade = 20000;
    static constexpr const char* kNoSceneText = "No Scene";
    static constexpr const char* kFilterIcon = "qrc:/FilterIcon";

    // Neither manager is owned; either may be null.
    cSceneManager(cQtWorkingFSManager* workingFolder, cQtUserPermissionManager* permissions, QObject* parent = nullptr);
    ~cSceneManager() override;

    static constexpr int kSceneFileUnreadable = cImageFileReader::kSceneFileUnreadable;
    static constexpr int kSceneFileRefused = cImageFileReader::kSceneFileRefused;
    static constexpr int kSceneFileShort = cImageFileReader::kSceneFileShort;

    // Reads the state image at path into scene with the checksum test on. 0; kSceneFileUnreadable when
    // the file cannot be read; kSceneFileShort when it is shorter than an image; kSceneFileRefused when
    // the image fails its checks (the reason is the scene's error text). Every failure is logged and
    // leaves scene as it was.
    static int InitSceneFromPath(cNVData* scene, const QString& path);
    // The same for a model data file of the application resources.
    static int InitSceneFromResource(cNVData* scene, const QString& name);

    // ---- scene files ----
    // "SCENE%1.DAT", the number in three digits.
    static QString SceneFileName(int Number);
    // The plain files "SCENE???.DAT" of Folder (letters in any case) holding three digits, by name.
    static QStringList ListSceneFiles(const QString& Folder);
    // The summary of the scene file at Path (checksum tested); the empty summary when it cannot be read
    // or is shorter than an image.
    static sSceneSummary ReadSceneSummary(const QString& Path);
    // One entry per listed scene file: its scene name and whether it holds a valid scene; with Sort by
    // scene name ignoring case, else in file name order.
    static void GetSceneDirsAndNames(const QString& Folder, QList<sSceneFileEntry>& Entries, bool Sort);
    // The first free file number of Folder's scene files, 0..998; -1 when none is left.
    static int NextFreeSceneFileNumber(const QString& Folder);
    static void DeleteAllScenesAtPath(const QString& Folder);

    // Folder ends with "/". False for a negative number, an empty slot or a failed write.
    bool SaveLocalSceneToPath(const QString& Folder, int Slot, int Number);
    // Replaces Folder's scene files by one file per stored slot, named after the slot. When any write
    // fails nothing is deleted and the result is false. Written (when given) gets the names written.
    bool SaveAllLocalScenesToPath(const QString& Folder, QStringList* Written = nullptr);
    // 0; -2 when the file cannot be read or is short; -3 when it holds no valid scene or there is no such
    // slot; the slot is only written with a valid scene.
    int AddLocalSceneFromFileToIndex(const QString& Path, unsigned Slot);
    void LoadAllScenesFromPath(const QString& Folder);
    void ClearAllScenes();

    Q_INVOKABLE bool copyLocalToWorking(int LocalIndex);
    Q_INVOKABLE bool copyWorkingToLocal(int WorkingIndex);
    // Each is true when every file it touched was written (or deleted); a failure is reported.
    Q_INVOKABLE bool overwriteWorking(int DestWorkingIndex, int SourceLocalIndex);
    Q_INVOKABLE bool overwriteLocal(int DestLocalIndex, int SourceWorkingIndex);
    Q_INVOKABLE bool deleteWorking(int DestWorkingIndex);

    // Where the manager asks whether a console is connected online (scene files are mirrored into the
    // current show only while it is not); without one it counts as offline.
    void SetConnectedOnlineQuery(std::function<bool()> query) { mConnectedOnline = std::move(query); }

    int maxNumberOfScenes() const { return kNumScenes; }
    int nextActiveIndex() const;
    int lastImportFailureCount() const { return mLastImportFailureCount; }
    cMenuModel* fullSceneMenuModel() const { return mFullSceneMenuModel; }
    cMenuModel* filteredSceneMenuModel() const { return mFilteredSceneMenuModel; }
    cMenuModel* filteredCueMenuModel() const { return mFilteredCueMenuModel; }
    cMenuModel* storageSceneMenuModel() const { return mStorageSceneMenuModel; }
    // The 300 cue items, item i for cue list entry i; not a property.
    cMenuModel* CueMenuModel() const { return mCueMenuModel; }
    bool cueListActive() const { return mCueListActive; }
    void setCueListActive(bool active);
    bool autoIncrement() const { return mAutoIncrement; }
    void setAutoIncrement(bool on);
    QString currentScene() const;
    int currentSceneIndex() const { return mCurrentSceneIndex; }
    QString nextScene() const { return mNextScene; }
    int cueEditorCueIndex() const { return mCueEditorCueIndex; }
    void setCueEditorCueIndex(int index);
    int cueEditorSceneIndex() const { return mCueEditorSceneIndex; }
    void setCueEditorSceneIndex(int index);
    int sceneFrom() const { return mSceneFrom; }
    int sceneTo() const { return mSceneTo; }
    cQtSceneDriver* Driver() const { return mDriver; }

    // Scene requests: the lists change when the console (or offline, its responder) answers.
    Q_INVOKABLE int storeScene(int SceneIndex, QString Name, bool bForceStore);
    Q_INVOKABLE int storeScene(int SceneIndex, QString Name);
    Q_INVOKABLE void recallScene(int SceneIndex);
    Q_INVOKABLE void recallSpecificScene(int SceneIndex);
    Q_INVOKABLE void deleteScene(int SceneIndex);
    Q_INVOKABLE void renameScene(QString SceneName, int SceneIndex);
    // XFade in milliseconds, 0 to 20000; anything else is logged and not sent.
    Q_INVOKABLE void setCrossFade(int listIndex, int XFade);
    Q_INVOKABLE int sceneIndexFromListIndex(int ListIndex) const;
    Q_INVOKABLE int typeIndexFromListIndex(int ListIndex) const;
    Q_INVOKABLE int listIndexFromActiveIndex(int SceneIndex) const;
    Q_INVOKABLE void setNextActiveIndex(int SceneIndex);

    // Cue requests; list positions are rows of filteredCueMenuModel unless named otherwise.
    Q_INVOKABLE void addCue(int CurrentListIndex);
    Q_INVOKABLE void insertCue(int CurrentSceneListIndex, int CurrentCueListIndex);
    Q_INVOKABLE void removeCue(int CurrentListindex);
    Q_INVOKABLE void removeAllCues();
    Q_INVOKABLE void moveCueUp(int CurrentListIndex);
    Q_INVOKABLE void moveCueDown(int CurrentListIndex);
    // CueNum and CueInc in hundredths (150 is 1.50), 0 to 65535; anything else is logged and not sent.
    Q_INVOKABLE void renumberCueRange(int StartIndex, int EndIndex, int CueNum, int CueInc);

    // The first row of Model whose cueIndex equals CueIndex; -1 when none. Model holds cue items only.
    static int ListIndexFromCueIndex(cMenuModel* Model, int CueIndex);
    // The order of every sort of the filtered cue list: sortIndex ascending, as signed numbers.
    static bool SortIndexLessThan(cSceneMenuItem* Lhs, cSceneMenuItem* Rhs);

public slots:
    void RefreshSceneMenuModelFromSceneArray();
    void RefreshShowSpecificData();
    void SendLocalInitFromNvSlot(UBYTE NVUpdateType);
    void RefreshSceneAfterBackendChange(int Index);
    void SceneStoreDoneSlot(UWORD Index, bool Success, bool Rename, bool HasFilter, QString Name);
    void SceneStoreClearSlot(UWORD Index, bool Success);
    void SceneFilterChangedSlot(UWORD Index, bool FilterIn);
    void SceneRangeChangedSlot(int From, int To);
    void CueListActiveSlot(UBYTE ActiveState);
    void AutoIncrementSlot(UBYTE State);
    void CrossFadeSlot(int SceneIndex, UWORD CrossFade);
    void CurrentSceneUpdateSlot(UWORD Index);
    void NextSceneUpdateSlot(UWORD Index, QString Name);
    void CueListAddedSlot(UWORD CueIndex, UWORD SceneIndex);
    void CueListRemovedSlot(UWORD CueIndex);
    void CueDataUpdateSlot(int CueIndex);
    // Every cue item and the listed cues anew from the mirror's cue table.
    void RefreshCueMenuModelFromSceneArray();
    // Lists the scene files of Path in storageSceneMenuModel; with bClear, or while the working folder
    // is not valid, only empties it. The selected file stays selected.
    void RebuildStorageSceneModelAtPath(QString Path, bool bClear = false);

signals:
    void nextActiveIndexChanged();
    void lastImportFailureCountChanged();
    void cueListActiveChanged();
    void autoIncrementChanged();
    void currentSceneChanged();
    void nextSceneChanged();
    void cueEditorCueIndexChanged();
    void cueEditorSceneIndexChanged();
    void sceneRangeChanged();
    void sceneMenuModelChanged();
    void sceneManagerWillDestruct();
    void driverCacheUpdated();
    void fullSceneMenuModelChanged();
    void filteredSceneMenuModelChanged();
    void filteredCueMenuModelChanged();
    void storageSceneMenuModelChanged();

private:
    static bool IsSceneIndex(int index) { return index >= 0 && index < kNumScenes; }
    // Whether a value from QML fits the 16-bit word it is sent in.
    static bool IsWordValue(int value) { return value >= 0 && value <= 0xFFFF; }
    cSceneMenuItem* SceneItem(int index) const;
    cSceneMenuItem* CueItem(int index) const;
    static cSceneMenuItem* ItemAt(const cMenuModel* model, int row);
    // The filtered scene or cue item at a row, as the mode says.
    cSceneMenuItem* ActiveListItem(int listIndex) const;
    // Every filtered cue item showing the scene.
    template <class Change> void ForEachListedCueOfScene(int scene, Change change) const;
    void ConnectDriver();
    void FillModel(cMenuModel* model);
    void RefreshSceneMenuModelElementFromScene(int index);
    void RefreshCueMenuModelElementFromScene(int cueIndex);
    // Fills a listed cue item from its entry and its scene's valid summary.
    void FillCueItem(cSceneMenuItem* item, int cueIndex, const sCueListEntry& entry, const sSceneSummary& summary,
                     UWORD crossFade);
    void CachePullComplete(bool IsOnlineIgnoreSceneData);
    void RebuildFilteredCueList();
    void ResortFilteredCueList();
    void AppendSorted(QList<cSceneMenuItem*> items);
    void InsertSortedCue(cSceneMenuItem* item);
    void SetCueEditorCueIndexToCue(int cueIndex);
    bool IsConnectedOnline() const { return mConnectedOnline && mConnectedOnline(); }

    // What writing one slot's scene file came to; Empty touches no file.
    enum class eSlotFile { Written, Empty, Failed };
    eSlotFile WriteSlotFile(int Slot, const QString& Path);
    // Scene files of the working folder and the current show. Online nothing is written (true); offline the
    // slot's file is written, or deleted for an empty slot. A failed write or delete keeps the old file and
    // is reported with its cause (false).
    bool SaveSceneToCurrentShow(int Index);
    bool DeleteSceneFromCurrentShow(int Index);
    QString WorkingScenesFolder() const;
    // The storage item at Position, null outside the list.
    iQtMenuItemInterface* StorageItem(int Position) const;
    void SetLastImportFailureCount(int Count);

    cQtWorkingFSManager* mWorkingFolder;    // not owned
    cQtUserPermissionManager* mPermissions; // not owned
    cQtSceneDriver* mDriver = nullptr;
    cMenuModel* mFullSceneMenuModel = nullptr;
    cMenuModel* mFilteredSceneMenuModel = nullptr;
    cMenuModel* mCueMenuModel = nullptr;
    cMenuModel* mFilteredCueMenuModel = nullptr;
    cMenuModel* mStorageSceneMenuModel = nullptr;
    bool mCueListActive = false;
    bool mAutoIncrement = false;
    int mLastImportFailureCount = 0;
    int mCurrentSceneIndex = kNoIndex;
    QString mNextScene;
    int mCueEditorCueIndex = -1;
    int mCueEditorSceneIndex = -1;
    int mSceneFrom = kNoIndex;
    int mSceneTo = kNoIndex;
    std::function<bool()> mConnectedOnline;
};
