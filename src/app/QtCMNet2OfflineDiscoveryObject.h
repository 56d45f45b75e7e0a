// The offline discovery object: stands in for a console of the chosen model, generates the sync
// replies a console would send and recalls a scene as the show, three action ticks after Start.
#pragma once

#include "QtCMNet2DiscoveryInterface.h"
#include "RvDriverBase.h"

#include <QMutex>

class cNVData;

enum eOfflineDiscoveryState : int {
    OFFLINE_IDLE = 0,
    OFFLINE_REPLIES_GENERATED = 1,
    OFFLINE_STARTED = 2,
    OFFLINE_DISCOVERED = 3,
};

class cQtCMNet2OfflineDiscoveryObject : public cQtCMNet2DiscoveryInterface, public cRvDriverBase
{
    Q_OBJECT

public:
    // Create on the GUI thread under the data lock.
    cQtCMNet2OfflineDiscoveryObject();
    ~cQtCMNet2OfflineDiscoveryObject() override;

    // Any thread; the session runs on the following ticks.
    void Start(UBYTE OfflineBoxID) override;
    // On the system-call thread under the data lock.
    void ActionTick() override;
    // Between the start and the recalled show: one step per tick; idle otherwise.
    bool NeedsRegularTicks() const override;

    int OfflineState() const;

private:
    UBYTE OfflineBoxID() const;
    void SetOfflineState(int state);
    void CompleteDiscovery();
    void GenerateSyncReplies();
    void RecallShow();
    // The current scene when it holds a valid image, else the model's default scene; null when neither
    // can be recalled (logged).
    const cNVData* SceneToRecall() const;
    void Fail(const char* reason);

    mutable QMutex mStateMutex;
    int mOfflineState = OFFLINE_IDLE; // guarded by mStateMutex
    UBYTE mOfflineBoxID = 0;          // guarded by mStateMutex
};
