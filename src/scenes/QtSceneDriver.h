// The message layer of the scene manager: builds the store, recall, rename, delete, cross-fade, next and
// cue-list requests of destination 2, sends them on its next tick, and turns the scene-manager
// recipient's news into signals for the GUI thread.
#pragma once

#include "DriverMessageQueue.h"
#include "KXTypes.h"
#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <cstdint>

class cSceneManagerRecipient;

class cQtSceneDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    // Callers hold the data lock: the driver subscribes and reads the recipient.
    cQtSceneDriver();
    ~cQtSceneDriver() override;

    const char* GetClassName() const override { return "cQtSceneDriver"; }
    // System-call thread, under the data lock.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

    // GUI thread: each queues one request and asks for one scan.
    void StoreScene(UWORD scene);
    void RecallSpecificScene(UWORD scene);
    void RecallScene(UWORD scene, bool autoIncrement);
    void DeleteScene(UWORD scene);
    // Latin-1, at most 16 bytes.
    void RenameScene(const QString& name, UWORD scene);
    // Only a changed index is sent, with both cached indexes.
    void SetNextSceneIndex(UWORD index);
    void SetNextCueIndex(UWORD index);
    void SetCueListActive(UBYTE value);
    void InsertCue(UWORD scene, UWORD cue);
    void AddCue(UWORD cue);
    void RemoveCue(UWORD cue);
    void RemoveAllCues();
    void MoveCueUp(UWORD cue);
    void MoveCueDown(UWORD cue);
    // The two numbers packed as sCueListEntry::CueNumber.
    void RenumberCueRange(UWORD firstCue, UWORD lastCue, std::uint32_t number, std::uint32_t increment);
    void SetCrossFade(UWORD scene, UWORD value);
    void SetAutoIncrement(UBYTE value);
    // The state-update notice of that kind, dispatched locally on the next scan and never sent.
    void SendLocalInitFromNv(UBYTE kind);
    // Offline, the next scan pulls the scene-manager status so the responder reports the scenes again.
    void RequestStatusRefresh();

    UWORD NextSceneIndex() const { return mNextSceneIndex; }
    UWORD NextCueIndex() const { return mNextCueIndex; }

signals:
    void SceneChanged(int Index);
    void CachePullCompleteSignal(bool IsOnlineIgnoreSceneData);
    void CueDataUpdated(int Index);
    void SceneStoreDoneSignal(UWORD Index, bool Success, bool Rename, bool HasFilter, QString Name);
    void SceneStoreClearSignal(UWORD Index, bool Success);
    void CueListAddedSignal(UWORD Index, UWORD SceneIndex);
    void CueListRemovedSignal(UWORD Index);
    // The console emptied every cue entry at once.
    void CueListClearedSignal();
    void SceneFilterChangedSignal(UWORD Index, bool FilterIn);
    void CueListActiveSignal(UBYTE ActiveState);
    void AutoIncrementSignal(UBYTE ActiveState);
    void CrossFadeSignal(int SceneIndex, UWORD FadeValue);
    void CurrentSceneIndexChanged(UWORD Index);
    void NextSceneChanged(UWORD Index, QString Name);
    void NextSceneIndexChangedInternalSignal(UWORD Index);
    void NextCueIndexChangedInternalSignal(UWORD Index);
    void NextSceneIndexChanged(UWORD Index);
    void NextCueIndexChanged(UWORD Index);
    void SceneRenameSignal(QString Name, UWORD Index);

private:
    // GUI thread: the only writers of the cached next indexes.
    void NextSceneIndexChangedInternalSlot(UWORD Index);
    void NextCueIndexChangedInternalSlot(UWORD Index);

    void Queue(const UBYTE* bytes, std::size_t length, bool longFrame);
    void Queue7(UBYTE param, UBYTE byte3, UBYTE byte4, UWORD value);
    void QueueSceneCommand(UBYTE param, UWORD scene, UBYTE flags);
    void QueueWord(UBYTE param, UWORD word);
    void QueueNext();
    // The next indexes, options and cache state of the recipient, announced.
    void RefreshFromRecipient();
    QString ValidSceneName(UWORD scene) const;
    void AnnounceNextScene();
    void SceneManagerMessage(const cCMNetMessage& message);

    cDriverMessageQueue mMessageQueue;
    UWORD mNextSceneIndex;
    UWORD mNextCueIndex;
    QMutex mMutex; // guards mStatusRefreshRequested
    bool mStatusRefreshRequested = false;
    cSceneManagerRecipient* mScenes; // not owned
};
