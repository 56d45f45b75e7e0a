// Connection interface base.
#include "ConnectionInterfaceBase.h"

#include "ConsoleLog.h"

#include <QMutex>
#include <QMutexLocker>

namespace {
QMutex gInstanceMutex;
cConnectionInterfaceBase* gInstance = nullptr;
} // namespace

cConnectionInterfaceBase::cConnectionInterfaceBase(QObject* parent) : QObject(parent) {}

cConnectionInterfaceBase* cConnectionInterfaceBase::Instance()
{
    QMutexLocker lock(&gInstanceMutex);
    if (!gInstance)
        LOG_ERROR("%s No Instance available", "Instance");
    return gInstance;
}
