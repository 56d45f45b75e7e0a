// The show manager's driver: a listener on the show-recall parameter of the scene manager with the
// busy signals the show manager follows. Nothing in this system emits them.
#pragma once

#include "DriverMessageQueue.h"
#include "RvDriverBase.h"

#include <QObject>

class cQtShowManagerDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    // Create and delete under the data lock.
    cQtShowManagerDriver();
    ~cQtShowManagerDriver() override;

    const char* GetClassName() const override { return "cQtShowManagerDriver"; }
    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

signals:
    void ShowStoreNewStarted();
    void ShowStoreNewDone();
    void ShowOverwriteStarted();
    void ShowOverwriteDone();
    void ShowRecallStartedSignal();
    void ShowRecallDoneSignal();
    void ShowRenameStarted();
    void ShowRenameDone();

private:
    cDriverMessageQueue mMessageQueue;
};
