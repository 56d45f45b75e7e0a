// Param-only driver: an arrival signal per parameter message.
#include "QtParamOnlyDriver.h"

#include "MessageTypes.h"

// Matches arriving parameter messages against one destination and parameter and raises
// valueChanged() for each match; a QML write raises the same signal and its argument is dropped.
cQtParamOnlyDriver::cQtParamOnlyDriver(UBYTE param, eRegistryDest dest, eCMNetObjectScanStyle style)
    : cRvDriverBase(style), mParam(param), mDest(dest)
{
    AddEntrypoint(dest, param, 0);
}

void cQtParamOnlyDriver::setValue(UWORD)
{
    emit valueChanged();
}

void cQtParamOnlyDriver::EntrypointMessage(cCMNetMessage& message)
{
    // The message must reach past kParam before that byte can be read.
    if (message.mType != MV_MT_PARAM || message.GetLength() <= ParamMsg::kParam)
        return;
    if (message.At(ParamMsg::kTargetDest) == mDest && message.At(ParamMsg::kParam) == mParam)
        emit valueChanged();
}

#include "moc_QtParamOnlyDriver.cpp"
