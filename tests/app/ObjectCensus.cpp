// The objects a stretch of a window test makes and leaves alive, through Qt's object hooks.
#include "ObjectCensus.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMutex>
#include <QMutexLocker>
#include <QObject>
#include <QQmlEngine>
#include <QStringList>
#include <QThread>

#include <algorithm>
#include <map>
#include <unordered_set>
#include <utility>
#include <vector>

// The object hooks Qt keeps for inspection tools (Qt Core's qhooks_p.h): slot 3 is called from every
// QObject's constructor, slot 4 from its destructor, on the thread that makes or destroys the object.
extern "C" quintptr qtHookData[];

namespace {

constexpr int kHookAddQObject = 3;
constexpr int kHookRemoveQObject = 4;
using Hook = void (*)(QObject*);

QMutex gMutex;
std::unordered_set<QObject*> gMade;
bool gCounting = false;
Hook gPreviousAdd = nullptr;
Hook gPreviousRemove = nullptr;

void Made(QObject* object)
{
    {
        QMutexLocker lock(&gMutex);
        if (gCounting)
            gMade.insert(object);
    }
    if (gPreviousAdd)
        gPreviousAdd(object);
}

void Destroyed(QObject* object)
{
    {
        QMutexLocker lock(&gMutex);
        gMade.erase(object);
    }
    if (gPreviousRemove)
        gPreviousRemove(object);
}

// Qt's cache of pictures shown before: its textures and their factories stay for a while after the
// last item showing them goes, within the cache's own limit, and are not the screens' objects. Nor are
// the threads of Qt's thread pools and their event dispatchers: a pool starts another thread when its
// others are busy, as on a loaded machine, and lets it go only after half a minute of idleness.
bool NotTheScreens(const QObject* object)
{
    if (object->inherits("QSGTexture") || object->inherits("QQuickTextureFactory") ||
        object->inherits("QThreadPoolThread"))
        return true;
    const QThread* thread = object->thread();
    return object->inherits("QAbstractEventDispatcher") && thread && thread->inherits("QThreadPoolThread");
}

} // namespace

ObjectCensus::ObjectCensus()
{
    gPreviousAdd = reinterpret_cast<Hook>(qtHookData[kHookAddQObject]);
    gPreviousRemove = reinterpret_cast<Hook>(qtHookData[kHookRemoveQObject]);
    qtHookData[kHookAddQObject] = reinterpret_cast<quintptr>(&Made);
    qtHookData[kHookRemoveQObject] = reinterpret_cast<quintptr>(&Destroyed);
}

ObjectCensus::~ObjectCensus()
{
    qtHookData[kHookAddQObject] = reinterpret_cast<quintptr>(gPreviousAdd);
    qtHookData[kHookRemoveQObject] = reinterpret_cast<quintptr>(gPreviousRemove);
    QMutexLocker lock(&gMutex);
    gCounting = false;
    gMade.clear();
}

void ObjectCensus::Mark()
{
    QMutexLocker lock(&gMutex);
    gMade.clear();
    gCounting = true;
}

int ObjectCensus::Alive(QQmlEngine* engine) const
{
    if (engine)
        engine->collectGarbage();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QMutexLocker lock(&gMutex);
    return int(std::count_if(gMade.cbegin(), gMade.cend(), [](const QObject* object) { return !NotTheScreens(object); }));
}

QString ObjectCensus::Classes() const
{
    std::map<QString, int> byClass;
    {
        QMutexLocker lock(&gMutex);
        for (const QObject* object : gMade) {
            if (!NotTheScreens(object))
                ++byClass[QLatin1String(object->metaObject()->className())];
        }
    }
    std::vector<std::pair<int, QString>> sorted;
    for (const auto& [name, count] : byClass)
        sorted.emplace_back(count, name);
    std::sort(sorted.rbegin(), sorted.rend());
    QStringList parts;
    for (const auto& [count, name] : sorted)
        parts << QStringLiteral("%1 %2").arg(count).arg(name);
    return parts.join(QStringLiteral(", "));
}
