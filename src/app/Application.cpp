// The process-wide application object.
#include "Application.h"

#include "ConsoleLog.h"

#include <QMutex>
#include <QMutexLocker>
#include <atomic>

namespace {
std::atomic<cApplication*> gInstance{nullptr};
QMutex gInstanceMutex;
}

cApplication::cApplication() : QObject(nullptr) {}

cApplication::~cApplication() = default;

cApplication* cApplication::Instance()
{
    if (cApplication* app = gInstance.load())
        return app;
    QMutexLocker lock(&gInstanceMutex);
    if (!gInstance.load())
        gInstance.store(new cApplication());
    return gInstance.load();
}

void cApplication::ReleaseInstance()
{
    cApplication* app = nullptr;
    {
        QMutexLocker lock(&gInstanceMutex);
        app = gInstance.exchange(nullptr);
    }
    delete app;
}

void cApplication::ErrorMessage(const QString& title, const QString& text)
{
    LOG_ERROR("%s(%s,%s)", "ErrorMessage", title.toLatin1().constData(), text.toLatin1().constData());
    emit Instance()->errorMessage(title, text);
}
