// Scene-filter bit driver.
#include "QtSceneFilterDriver.h"

#include "QtSceneFilterDriverDispatchBase.h"

// Links one filter switch to its dispatch for as long as both live. Loads from the dispatch arrive
// through SetValue and are not reported back; screen writes go through setValue, which reports
// changes.
cQtSceneFilterDriver::cQtSceneFilterDriver(UWORD Index, cQtSceneFilterDriverDispatchBase* Dispatch)
    : cQtSceneFilterDriverBase(Index), mDispatch(Dispatch)
{
    if (mDispatch)
        mDispatch->RegisterDriver(mIndex, this);
}

cQtSceneFilterDriver::~cQtSceneFilterDriver()
{
    // The QPointer is null if the dispatch was deleted first.
    if (mDispatch)
        mDispatch->UnregisterDriver(mIndex, this);
}

bool cQtSceneFilterDriver::SetValue(UWORD Value)
{
    const bool changed = StoreValue(Value);
    if (changed)
        emit valueChanged();
    return changed;
}

void cQtSceneFilterDriver::setValue(UWORD Value)
{
    if (SetValue(Value) && mDispatch)
        mDispatch->SetFilterBit(mIndex, static_cast<UBYTE>(Value & 0xFF));
}

#include "moc_QtSceneFilterDriver.cpp"
