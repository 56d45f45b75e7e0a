// The screens' face of a show sync (ConnectionInterface.showManager.syncManager): builds the six file
// transfers and the show sync over them, starts and cancels an operation, follows their progress and
// flags on the GUI thread, names the file in transfer and records the received files that were rejected.
#pragma once

#include "KXTypes.h"

#include <QObject>
#include <QString>
#include <QStringList>

// Pointers are enough here, so including this header does not pull in the managers or the driver.
class cLibraryManager;
class cQtShowSyncDriver;
class cSceneManager;

// The two failed-file properties announce no change, so a screen has to read them when it needs
// them.
class cSyncManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float currentProgress READ currentProgress NOTIFY currentProgressChanged)
    Q_PROPERTY(float sceneProgress READ sceneProgress NOTIFY sceneProgressChanged)
    Q_PROPERTY(float nvProgress READ nvProgress NOTIFY nvProgressChanged)
    Q_PROPERTY(bool isReady READ isReady NOTIFY isReadyChanged)
    Q_PROPERTY(bool isSyncing READ isSyncing NOTIFY isSyncingChanged)
    Q_PROPERTY(bool isPushComplete READ isPushComplete NOTIFY isPushCompleteChanged)
    Q_PROPERTY(bool isPullComplete READ isPullComplete NOTIFY isPullCompleteChanged)
    Q_PROPERTY(QString currentFile READ currentFile NOTIFY currentFileChanged)
    Q_PROPERTY(QString failedFileSummary READ failedFileSummary)
    Q_PROPERTY(QStringList failedFileDetails READ failedFileDetails)

public:
    // Either manager may be null (its refresh is then not connected).
    cSyncManager(cSceneManager* SceneManager, cLibraryManager* LibraryManager, QObject* parent = nullptr);
    ~cSyncManager() override;

    float currentProgress() const { return mCurrentProgress; }
    float sceneProgress() const { return mSceneProgress; }
    float nvProgress() const { return mNvProgress; }
    float libProgress() const { return mLibProgress; }
    bool isReady() const;
    bool isSyncing() const;
    bool isPushComplete() const;
    bool isPullComplete() const;
    QString currentFile() const { return mCurrentFile; }
    QString failedFileSummary() const;
    QStringList failedFileDetails() const { return mFailedFileDetails; }
    // The driver stays owned by this object and is deleted with it; a caller must neither delete
    // it nor keep it longer.
    cQtShowSyncDriver* ShowSyncDriver() const { return mShowSyncDriver; }

    // The selection, direction and range go to the driver unchanged, after the failures and
    // progress of the last operation are cleared.
    Q_INVOKABLE void setSyncOperation(bool bNV, bool bScenes, bool bLibs, bool bDirectionToHost, UWORD StartIndex,
                                      UWORD Length);
    // Also empties the failure record, so a summary that is still wanted must be read first.
    Q_INVOKABLE void resetSyncOperation();
    Q_INVOKABLE void resetDeskRdy();

public slots:
    void currentFileSlot(QString currentFile);
    void SetSceneProgress(float Progress);
    void SetNvProgress(float Progress);
    void SetLibProgress(float Progress);
    // Takes the value of the transfer that moved last; it is neither a sum nor an average of the
    // three kinds.
    void SetCurrentProgress(float Progress);

signals:
    void sceneProgressChanged();
    void nvProgressChanged();
    void libProgressChanged();
    void currentProgressChanged();
    void isReadyChanged();
    void isSyncingChanged();
    void isPushCompleteChanged();
    void isPullCompleteChanged();
    // Raised for a rejected current-state file; rejected scenes and libraries are recorded without
    // it.
    void recallFailSignal();
    void syncFailSignal(QString reason);
    void syncTimeOutSignal();
    void currentFileChanged();

private:
    // The values index mFailureCounts and the words in failedFileSummary, so a new kind goes
    // before NUM_FAILURE_KINDS and needs its word at the same position.
    enum eFailureKind { FAILED_SCENE, FAILED_LIBRARY, FAILED_CURRENT_STATE, NUM_FAILURE_KINDS };

    void ClearFailures();
    void RecordFailure(eFailureKind Kind, const QString& Reason);
    // Sets one kind's progress, emits its signal and then updates the current progress; does
    // nothing when the value is unchanged.
    void SetProgress(float& Value, float Progress, void (cSyncManager::*Changed)());

    float mSceneProgress = 0;
    float mNvProgress = 0;
    float mLibProgress = 0;
    float mCurrentProgress = 0;
    // Created in the constructor and deleted in the destructor, both under the system data lock.
    cQtShowSyncDriver* mShowSyncDriver = nullptr;
    QString mCurrentFile;
    QStringList mFailedFileDetails;
    // The summary asks only whether a count is above zero.
    int mFailureCounts[NUM_FAILURE_KINDS] = {};
    // The number last given out in mFailedFileDetails, and so equal to the length of that list.
    int mFailureNumber = 0;
    bool mAnyFailure = false;
};
