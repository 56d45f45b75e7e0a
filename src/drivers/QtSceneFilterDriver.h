// One switch of the per-scene recall filter: its value is kept by the dispatch, which it tells of
// every change the screen makes.
#pragma once

#include "QtSceneFilterDriverBase.h"

#include <QPointer>

class cQtSceneFilterDriverDispatchBase;

class cQtSceneFilterDriver : public cQtSceneFilterDriverBase
{
    Q_OBJECT

public:
    // GUI thread, under the data lock. Registers under Index in the dispatch, if there is one.
    cQtSceneFilterDriver(UWORD Index, cQtSceneFilterDriverDispatchBase* Dispatch);
    ~cQtSceneFilterDriver() override;

    const char* GetClassName() const override { return "cQtSceneFilterDriver"; }

    // The screen's write: stored, and the bit set for 1 and cleared for any other value.
    void setValue(UWORD Value) override;
    bool SetValue(UWORD Value) override;
    // The dispatch keeps these switches current.
    void EntrypointMessage(cCMNetMessage&) override {}
    void Refresh() override {}

private:
    QPointer<cQtSceneFilterDriverDispatchBase> mDispatch;
};
