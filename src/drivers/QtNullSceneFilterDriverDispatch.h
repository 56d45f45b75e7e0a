// The dispatch of the global filter, whose switches write their items themselves: always ready, and
// nothing to request or commit.
#pragma once

#include "QtSceneFilterDriverDispatchBase.h"

class cQtNullSceneFilterDriverDispatch : public cQtSceneFilterDriverDispatchBase
{
    Q_OBJECT

public:
    explicit cQtNullSceneFilterDriverDispatch(QObject* parent = nullptr) : cQtSceneFilterDriverDispatchBase(parent) {}

    void SetFilterBit(UWORD, UBYTE) override {}
    void SetSceneIndex(UWORD) override {}
    void CommitChanges() override {}
    void RequestSceneFilter() override {}
    bool sceneFilterReady() const override { return true; }
};
