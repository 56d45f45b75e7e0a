// One switch of a recall-filter screen: a 16-bit value standing for one filter item's bit.
#pragma once

#include "QtValueDriverInterface.h"
#include "RvDriverBase.h"

#include <QMutex>

class cQtSceneFilterDriverBase : public iQtValueDriverInterface, public cRvDriverBase
{
    Q_OBJECT

public:
    // Subscribes to the scene recall, the show recall and the update notice; create and delete under
    // the data lock, as the holders do.
    explicit cQtSceneFilterDriverBase(UWORD Index);
    ~cQtSceneFilterDriverBase() override;

    const char* GetClassName() const override { return "cQtSceneFilterDriverBase"; }

    UWORD index() const { return mIndex; }
    UWORD value() const override;
    // A recall or an update notice re-reads the filter; nothing else is of interest here.
    void EntrypointMessage(cCMNetMessage& message) override;
    // A refused write: the value shown is the mirror's again.
    void WriteRefused(const cCMNetMessage&) override { Refresh(); }

    // Stores a value; true when it changed.
    virtual bool SetValue(UWORD Value) = 0;
    virtual void Refresh() = 0;

protected:
    // Both under mValueLock; emits nothing.
    bool StoreValue(UWORD Value);

    const UWORD mIndex;
    mutable QMutex mValueLock;
    UWORD mValue = 0; // guarded by mValueLock
};
