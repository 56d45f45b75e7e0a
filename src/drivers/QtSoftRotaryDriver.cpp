// Soft rotary driver: the QObject face of the soft-rotary records.
#include "QtSoftRotaryDriver.h"

cQtSoftRotaryDriver::cQtSoftRotaryDriver(eCMNetObjectScanStyle scanStyle)
    : QObject(nullptr), cSoftRecordDriverBase<sSoftRotaryRecords>(scanStyle)
{
    qRegisterMetaType<sNVSoftRotary>("sNVSoftRotary");
    emit SoftRotaryBufferChangedSignal();
}

#include "moc_QtSoftRotaryDriver.cpp"
