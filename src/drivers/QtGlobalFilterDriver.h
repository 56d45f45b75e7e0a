// One item of the console's global recall filter as a switch the screen can toggle: it follows the
// live filter in the mirror and sends its own item when the user changes it.
#pragma once

#include "CMNetMessage.h"
#include "QtSceneFilterDriverBase.h"

class cQtGlobalFilterDriver : public cQtSceneFilterDriverBase
{
    Q_OBJECT

public:
    // GUI thread, under the data lock (as the base). Reads the item from the mirror at once.
    explicit cQtGlobalFilterDriver(UWORD Index);
    ~cQtGlobalFilterDriver() override;

    // The screen's write: a change is sent on the next tick, an equal value sends nothing.
    void setValue(UWORD Value) override;

    // System-call thread, under the data lock.
    void EntrypointMessage(cCMNetMessage& message) override;
    bool SetValue(UWORD Value) override;
    // Re-reads the item from the mirror; never sends.
    void Refresh() override;
    void ActionTick() override;

private:
    cCMNetMessage mMessage;
};
