// The dispatch of one scene's recall filter: loads the scene's items from the mirror into the
// switches, asks the console for the scene's current filter, and sends the edited filter back as one
// update when the screen commits.
#pragma once

#include "CMNetMessage.h"
#include "DriverMessageQueue.h"
#include "QtSceneFilterDriverDispatchBase.h"
#include "RvDriverBase.h"
#include "SceneFilterItems.h"

#include <QMutex>

#include <atomic>

Q_DECLARE_METATYPE(SceneFilterBFF)

class cQtSceneFilterDriverDispatch : public cQtSceneFilterDriverDispatchBase, public cRvDriverBase
{
    Q_OBJECT

public:
    static constexpr UWORD kNoScene = 0xFFFF;
    static constexpr UWORD kNumScenes = 300;
    // The update: scene in bytes 3-4, the four item-mask words from byte 7, zeros to the end.
    static constexpr uint32_t kUpdateLength = 31;

    // GUI thread; create and delete under the data lock.
    explicit cQtSceneFilterDriverDispatch(QObject* parent = nullptr);
    ~cQtSceneFilterDriverDispatch() override;

    const char* GetClassName() const override { return "cQtSceneFilterDriverDispatch"; }

    // GUI thread.
    void SetFilterBit(UWORD Index, UBYTE Value) override;
    void SetSceneIndex(UWORD SceneIndex) override;
    void CommitChanges() override;
    void RequestSceneFilter() override;
    bool sceneFilterReady() const override { return mReady.load(); }

    UWORD SceneIndex() const { return mSceneIndex.load(); }

    // System-call thread, under the data lock.
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

public slots:
    void RefreshLocalSlot(SceneFilterBFF NewLocalBf);
    void UpdateSceneFilterReadySlot(UWORD SceneIndex, bool bReady);

signals:
    void RefreshLocalSignal(SceneFilterBFF NewLocalBf);
    void UpdateSceneFilterReadySignal(UWORD SceneIndex, bool bReady);

private:
    enum ePending : UBYTE { PENDING_COMMIT = 1, PENDING_REQUEST = 2 };

    // Under the data lock. Leaves every subscription and takes those of the present scene.
    void Subscribe();
    // Under the data lock. The scene's items as the mirror holds them; all zero, with
    // sceneIndexOutOfRange, for no scene or a scene the mirror cannot give.
    bool ReadMirrorFilter(SceneFilterBFF& Filter);
    // Under the data lock: forgets the scene and clears the switches.
    void DropScene();
    // The mirror's filter of the present scene, to the switches on the GUI thread.
    void RefreshFromMirror();

    std::atomic<UWORD> mSceneIndex{kNoScene};
    std::atomic<bool> mReady{false};
    QMutex mFlagLock;
    SceneFilterBFF mLocalFilter{}; // guarded by mFlagLock
    UBYTE mPending = 0;            // guarded by mFlagLock
    cCMNetMessage mUpdateMessage;
    cDriverMessageQueue mQueue;
};
