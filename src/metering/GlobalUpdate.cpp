// The global refresh tick.
#include "GlobalUpdate.h"

#include <QTimer>

cGlobalUpdate* cGlobalUpdate::Instance()
{
    static cGlobalUpdate* const instance = new cGlobalUpdate();
    return instance;
}

cGlobalUpdate::cGlobalUpdate() : QObject(nullptr), mTimer(new QTimer(this))
{
    connect(mTimer, &QTimer::timeout, this, &cGlobalUpdate::UpdateTimer);
    mTimer->start(kUpdateIntervalMs);
}

void cGlobalUpdate::UpdateTimer()
{
    emit Update();
}
