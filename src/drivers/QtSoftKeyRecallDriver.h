// Presses and releases one of the console's soft keys from a screen button: every write of value is one
// message to the console, in the order written.
#pragma once

#include "KXTypes.h"
#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>

#include <vector>

class cQtSoftKeyRecallDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    // A write presses (non-zero) or releases (zero) the key; a read always gives 0.
    Q_PROPERTY(UWORD value READ value WRITE setValue NOTIFY valueChanged)

public:
    // The soft-key channel passes the on-request scan style; with style 0 nothing is ever sent.
    cQtSoftKeyRecallDriver(UBYTE Index, eCMNetObjectScanStyle ScanStyle);
    ~cQtSoftKeyRecallDriver() override;

    const char* GetClassName() const override { return "cQtSoftKeyRecallDriver"; }

    UWORD value() const { return 0; }
    // GUI thread.
    void setValue(UWORD Value);

    // System-call thread: every press and release written since the last tick, in order.
    void ActionTick() override;

    UBYTE GetIndex() const { return mIndex; }

signals:
    void valueChanged(); // never emitted: the value read does not change

private:
    UBYTE mIndex;
    QMutex mMutex;
    std::vector<UBYTE> mPresses; // under mMutex: 1 pressed, 0 released
    bool mDirty = false;         // under mMutex
    std::vector<UBYTE> mSending; // system-call thread
};
