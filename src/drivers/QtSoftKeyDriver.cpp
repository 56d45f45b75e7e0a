// Soft key driver: the QObject face of the soft-key records.
#include "QtSoftKeyDriver.h"

cQtSoftKeyDriver::cQtSoftKeyDriver(eCMNetObjectScanStyle scanStyle)
    : QObject(nullptr), cSoftRecordDriverBase<sSoftKeyRecords>(scanStyle)
{
    qRegisterMetaType<sNVSoftKey>("sNVSoftKey");
    emit SoftKeyBufferChangedSignal();
}

#include "moc_QtSoftKeyDriver.cpp"
