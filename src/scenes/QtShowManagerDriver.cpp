/*
 * Sends its queued messages at each tick and subscribes to the show-recall parameter on channel 0,
 * whose messages reach an empty handler and change nothing.
 */
#include "QtShowManagerDriver.h"

#include "RegistryDest.h"

namespace {
constexpr UBYTE kShowRecallParam = 2;
}

cQtShowManagerDriver::cQtShowManagerDriver() : QObject(nullptr), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST)
{
    AddEntrypoint(DEST_SCENEMANAGER, kShowRecallParam, 0);
}

cQtShowManagerDriver::~cQtShowManagerDriver() = default;

void cQtShowManagerDriver::ActionTick()
{
    mMessageQueue.SendAll();
}

void cQtShowManagerDriver::EntrypointMessage(cCMNetMessage&) {}

#include "moc_QtShowManagerDriver.cpp"
