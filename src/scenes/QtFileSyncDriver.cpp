/*
 * Turns the end of a transfer into one of two signals: STATE_COMPLETE emits completeSignal, and
 * other states emit failSignal with mFailReason.
 */
#include "QtFileSyncDriver.h"

cQtFileSyncDriver::cQtFileSyncDriver(UBYTE ReplyParam) : iQtProgress(nullptr), cFileSyncDriver(ReplyParam)
{
    emit progressChanged(0);
}

void cQtFileSyncDriver::SyncFinished(int State)
{
    if (State == STATE_COMPLETE)
        emit completeSignal();
    else
        emit failSignal(QString::fromUtf8(mFailReason));
}

#include "moc_QtFileSyncDriver.cpp"
