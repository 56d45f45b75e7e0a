// The engine's incubation controller: idle-time turns, held while the person acts, and content made ahead
// of need once the person rests.
#include "IdleIncubationController.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QMetaMethod>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimerEvent>
#include <QVariant>

#include <algorithm>
#include <unordered_map>

namespace {

// Loader's status values (Loader.Null, Ready, Loading, Error).
constexpr int kLoaderLoading = 2;

bool IsAct(QEvent::Type type)
{
    switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Wheel:
    case QEvent::TouchBegin:
    case QEvent::TouchUpdate:
    case QEvent::TouchEnd:
    case QEvent::TabletPress:
        return true;
    default:
        return false;
    }
}

bool Loading(const QObject* loader)
{
    return loader->property("status").toInt() == kLoaderLoading;
}

// Whether `type` is, or derives from, one of `names` (Qt's item classes have no public headers to cast to).
bool IsA(const QMetaObject* type, std::initializer_list<const char*> names)
{
    for (const QMetaObject* base = type; base; base = base->superClass()) {
        for (const char* name : names) {
            if (qstrcmp(base->className(), name) == 0)
                return true;
        }
    }
    return false;
}

// The items that place or make their children in their polish, which a window runs before a frame: views
// (their delegates, the cache buffer's among them), positioners, layouts, and text fitted to its box.
bool LaysOutInPolish(const QQuickItem* item)
{
    static std::unordered_map<const QMetaObject*, bool> known;
    const QMetaObject* type = item->metaObject();
    const auto found = known.find(type);
    if (found != known.end())
        return found->second;
    const bool laysOut = IsA(type, {"QQuickItemView", "QQuickBasePositioner", "QQuickLayout", "QQuickText"});
    known.emplace(type, laysOut);
    return laysOut;
}

bool IsLoader(const QObject* object)
{
    static std::unordered_map<const QMetaObject*, bool> known;
    const QMetaObject* type = object->metaObject();
    const auto found = known.find(type);
    if (found != known.end())
        return found->second;
    const bool loader = IsA(type, {"QQuickLoader"});
    known.emplace(type, loader);
    return loader;
}

// An item's polish is protected; a member pointer formed through a subclass runs it on any item.
struct sPolisher : QQuickItem {
    static void Polish(QQuickItem* item) { (item->*(&sPolisher::updatePolish))(); }
};

// Runs the polish of every item below `item` (itself included) that lays out in it, parents before their
// children, and what a polish made is walked as well; answers the items walked.
int PolishBelow(QQuickItem* item)
{
    if (LaysOutInPolish(item))
        sPolisher::Polish(item);
    int items = 1;
    const QList<QQuickItem*> children = item->childItems();
    for (QQuickItem* child : children)
        items += PolishBelow(child);
    return items;
}

// The loaders at and below `loader` that are still loading.
void CollectLoading(QObject* object, QList<QPointer<QObject>>& loading)
{
    if (IsLoader(object) && Loading(object))
        loading.append(object);
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children)
            CollectLoading(child, loading);
    }
}

} // namespace

cIdleIncubationController::cIdleIncubationController(QQmlEngine* engine, QObject* parent)
    : QObject(parent), mEngine(engine)
{
    engine->setIncubationController(this);
    QCoreApplication::instance()->installEventFilter(this);
}

cIdleIncubationController::~cIdleIncubationController()
{
    if (QCoreApplication* application = QCoreApplication::instance())
        application->removeEventFilter(this);
    // (The base's engine() may not be asked once the engine is gone.)
    if (mEngine && mEngine->incubationController() == this)
        mEngine->setIncubationController(nullptr);
}

cIdleIncubationController* cIdleIncubationController::Of(QQmlEngine* engine)
{
    if (!engine)
        return nullptr;
    if (auto* installed = dynamic_cast<cIdleIncubationController*>(engine->incubationController()))
        return installed;
    // An engine that did not start with one (a test's) takes one on first use, for the application's life.
    return new cIdleIncubationController(engine, QCoreApplication::instance());
}

QObject* cIdleIncubationController::QmlInstance(QQmlEngine* engine, QJSEngine*)
{
    cIdleIncubationController* controller = Of(engine);
    QQmlEngine::setObjectOwnership(controller, QQmlEngine::CppOwnership);
    return controller;
}

void cIdleIncubationController::makeAhead(QObject* loader, int rank)
{
    if (!loader)
        return;
    const auto known = std::find_if(mQueue.begin(), mQueue.end(), [loader](const sAhead& entry) { return entry.mLoader == loader; });
    if (known == mQueue.end())
        mQueue.push_back({loader, rank});
    ScheduleNextAhead();
}

void cIdleIncubationController::wantedNow(QObject* loader)
{
    if (!loader)
        return;
    // The person waits for it: nothing they did before holds what is made for it.
    mHeldCount = -1;
    ScheduleTurn();
    // Outside the handler that tells it: making objects there would run inside the engine's own update.
    if (loader == mCurrent) {
        mWanted = loader;
        mComplete.start(0, this);
    }
}

bool cIdleIncubationController::aheadPending() const
{
    if (mCurrent)
        return true;
    return std::any_of(mQueue.cbegin(), mQueue.cend(), [](const sAhead& entry) {
        return entry.mLoader && entry.mLoader->property("aheadAllowed").toBool() &&
               !entry.mLoader->property("active").toBool();
    });
}

void cIdleIncubationController::incubatingObjectCountChanged(int count)
{
    if (count > 0)
        ScheduleTurn();
    else
        AheadStatusSlot();
}

bool cIdleIncubationController::eventFilter(QObject* watched, QEvent* event)
{
    if (IsAct(event->type()))
        PersonActed();
    return QObject::eventFilter(watched, event);
}

void cIdleIncubationController::timerEvent(QTimerEvent* event)
{
    if (event->timerId() == mTurn.timerId()) {
        mTurn.stop();
        if (Held())
            return;
        incubateFor(kTurnMs);
        if (incubatingObjectCount() > 0)
            ScheduleTurn();
    } else if (event->timerId() == mRest.timerId()) {
        mRest.stop();
        mHeldCount = -1;
        ScheduleTurn();
        StartNextAhead();
        RetryAhead();
    } else if (event->timerId() == mLayOut.timerId()) {
        mLayOut.stop();
        LayOutCurrent();
    } else if (event->timerId() == mComplete.timerId()) {
        mComplete.stop();
        if (mWanted)
            CompleteNow(mWanted);
        mWanted = nullptr;
    } else if (event->timerId() == mNextAhead.timerId()) {
        mNextAhead.stop();
        StartNextAhead();
        RetryAhead();
    } else {
        QObject::timerEvent(event);
    }
}

void cIdleIncubationController::AheadStatusSlot()
{
    // Made when the loader has its item and nothing it started (nested loaders, views' delegates) is
    // still being made; then laid out, which may make more.
    if (mCurrent && (Loading(mCurrent) || incubatingObjectCount() > 0))
        return;
    if (!mCurrent) {
        EndCurrent();
        return;
    }
    // After a pause: what the content's completion queued (a state machine's start choosing a page to
    // load, a view's pause before its cache buffer) comes first.
    if (!mLayOut.isActive())
        mLayOut.start(kLayoutPauseMs, this);
}

void cIdleIncubationController::LayOutCurrent()
{
    if (!mCurrent || Loading(mCurrent) || incubatingObjectCount() > 0)
        return; // the end of what is being made brings it back
    if (!PersonRests()) {
        mLayOut.start(kRestMs - int(mSinceAct.elapsed()), this);
        return;
    }
    auto* content = mCurrent->property("item").value<QQuickItem*>();
    // Nothing to lay out, or shown meanwhile: the window lays out what it shows.
    if (!content || content->window()) {
        EndCurrent();
        return;
    }
    const int items = PolishBelow(content);
    if (incubatingObjectCount() > 0) {
        mLaidOutItems = items;
        return;
    }
    if (items == mLaidOutItems) {
        EndCurrent();
        return;
    }
    mLaidOutItems = items;
    mLayOut.start(kLayoutPauseMs, this);
}

void cIdleIncubationController::CompleteNow(QObject* loader)
{
    // The loader completes its own content once wanted; the loaders inside it that load asynchronously
    // are completed here, the inner ones as the outer ones bring them. Bounded, in case one waits for
    // something no incubation brings.
    constexpr int kLimitMs = 10000;
    QElapsedTimer spent;
    spent.start();
    QList<QPointer<QObject>> loading;
    CollectLoading(loader, loading);
    while (!loading.isEmpty() && incubatingObjectCount() > 0 && spent.elapsed() < kLimitMs) {
        incubateFor(kTurnMs);
        loading.removeIf([](const QPointer<QObject>& inner) { return !inner || !Loading(inner); });
        if (loading.isEmpty() && loader)
            CollectLoading(loader, loading);
    }
}

void cIdleIncubationController::RetryAhead()
{
    // Content that could not start (other objects were being made, or the person acted meanwhile) is
    // tried again after the next rest rather than waiting for an event that may not come.
    if (!mCurrent && aheadPending() && !mNextAhead.isActive())
        mNextAhead.start(kRestMs, this);
}

void cIdleIncubationController::EndCurrent()
{
    QObject::disconnect(mCurrentStatus);
    QObject::disconnect(mCurrentGone);
    mLayOut.stop();
    mLaidOutItems = -1;
    mCurrent = nullptr;
    mHeldCount = -1;
    ScheduleNextAhead();
}

bool cIdleIncubationController::PersonRests() const
{
    return !mSinceAct.isValid() || mSinceAct.elapsed() >= kRestMs;
}

bool cIdleIncubationController::Held() const
{
    // Held turns go on as soon as something else is asked for: it is made first (the engine makes the
    // latest incubation first).
    return mHeldCount >= 0 && incubatingObjectCount() <= mHeldCount;
}

void cIdleIncubationController::ScheduleTurn()
{
    if (!mTurn.isActive() && incubatingObjectCount() > 0 && !Held())
        mTurn.start(0, this);
}

void cIdleIncubationController::ScheduleNextAhead()
{
    if (mCurrent || mQueue.empty())
        return;
    if (PersonRests())
        mNextAhead.start(0, this);
    else if (!mRest.isActive())
        mRest.start(kRestMs - int(mSinceAct.elapsed()), this);
}

void cIdleIncubationController::StartNextAhead()
{
    if (mCurrent || !PersonRests() || incubatingObjectCount() > 0)
        return;
    // The lowest rank first, in the order offered; made or gone ones leave the queue.
    mQueue.erase(std::remove_if(mQueue.begin(), mQueue.end(),
                                [](const sAhead& entry) {
                                    return !entry.mLoader || entry.mLoader->property("active").toBool();
                                }),
                 mQueue.end());
    auto next = mQueue.end();
    for (auto entry = mQueue.begin(); entry != mQueue.end(); ++entry) {
        if (entry->mLoader->property("aheadAllowed").toBool() && (next == mQueue.end() || entry->mRank < next->mRank))
            next = entry;
    }
    if (next == mQueue.end())
        return;
    QObject* loader = next->mLoader;
    mQueue.erase(next);
    mCurrent = loader;
    const int status = loader->metaObject()->indexOfSignal("statusChanged()");
    const int slot = metaObject()->indexOfSlot("AheadStatusSlot()");
    mCurrentStatus = QObject::connect(loader, loader->metaObject()->method(status), this, metaObject()->method(slot));
    // A loader that goes while its content is made (its view or page made anew) leaves the queue going.
    mCurrentGone = QObject::connect(loader, &QObject::destroyed, this, [this] { EndCurrent(); });
    loader->setProperty("asynchronous", true);
    loader->setProperty("active", true);
    // Made at once (nothing in it is made asynchronously): the next one after a turn of the loop.
    AheadStatusSlot();
}

void cIdleIncubationController::PersonActed()
{
    mSinceAct.start();
    if (mCurrent && mHeldCount < 0)
        mHeldCount = incubatingObjectCount();
    mRest.start(kRestMs, this);
}
