// The engine's incubation controller: short idle-time turns, held while an act of the person waits for its
// picture, and content made ahead of need whenever the window is not answering the person.
#include "IdleIncubationController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QMetaMethod>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>
#include <QStringList>
#include <QTimerEvent>
#include <QVariant>
#include <QWindow>

#include <algorithm>
#include <map>
#include <unordered_map>
#include <utility>

namespace {

// "kx.incubation.debug=true" tells every piece of work of the controller that held the GUI thread longer
// than a frame, and what it was making: the making ahead is meant to go in slices shorter than that.
Q_LOGGING_CATEGORY(lcIncubation, "kx.incubation", QtWarningMsg)

// A frame at 60 Hz: a slice of making ahead longer than this delays the window's next frame.
constexpr qint64 kFrameMs = 16;

// Loader's status values (Loader.Null, Ready, Loading, Error).
constexpr int kLoaderLoading = 2;
// How long completing what a wanted content shows may take at most, in case a loader waits for something
// no incubation brings.
constexpr int kCompleteLimitMs = 10000;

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

// Whether `item` shows, or will as soon as what it is making is made: a loader that hides itself only while
// it makes its content (it says so by "wantedVisible") is hidden by its own loading, not by choice, and the
// person waits for that content as for what shows. Its parents decide as for any item: a collapsed panel
// or a tab not chosen still hides it. (An item out of any window counts as shown: content made ahead lies
// there.)
bool Shows(const QQuickItem* item)
{
    if (item->isVisible())
        return true;
    if (!IsLoader(item) || !Loading(item) || !item->property("wantedVisible").toBool())
        return false;
    const QQuickItem* parent = item->parentItem();
    return !parent || parent->isVisible();
}

// The loaders below `object` (itself included) that are still loading; with `shownOnly`, only those that
// show.
void CollectLoading(QObject* object, bool shownOnly, QList<QPointer<QObject>>& loading)
{
    auto* item = qobject_cast<QQuickItem*>(object);
    if (shownOnly && item && !Shows(item))
        return;
    if (IsLoader(object) && Loading(object))
        loading.append(object);
    if (item) {
        const QList<QQuickItem*> children = item->childItems();
        for (QQuickItem* child : children)
            CollectLoading(child, shownOnly, loading);
    }
}

// Completes what a loading loader is making, through Qt's own path: the loader turning synchronous.
void ForceCompletion(QObject* loader)
{
    const bool was = loader->property("asynchronous").toBool();
    if (was) {
        loader->setProperty("asynchronous", false);
        loader->setProperty("asynchronous", true);
    } else {
        loader->setProperty("asynchronous", true);
        loader->setProperty("asynchronous", false);
    }
}

// Items reached through their owners as well: content made ahead inside content lies in a place of its
// own that no item holds.
void CollectItems(const QQuickItem* item, QSet<const QQuickItem*>& items)
{
    if (items.contains(item))
        return;
    items.insert(item);
    const QList<QQuickItem*> children = item->childItems();
    for (const QQuickItem* child : children)
        CollectItems(child, items);
    for (const QObject* child : item->children()) {
        if (const auto* owned = qobject_cast<const QQuickItem*>(child))
            CollectItems(owned, items);
    }
}

// The document an object was declared in, by its file's name.
QString DocumentOf(const QObject* object)
{
    const QQmlContext* context = qmlContext(object);
    return context ? context->baseUrl().fileName() : QString();
}

// Where what a turn of work made may lie: the content it was for, and every window's content with the
// content made ahead out of them (reached through its loaders). A turn of the engine makes whatever is
// incubating, not only the content being made ahead: rows of views made earlier, or parts of a page.
QList<const QQuickItem*> PlacesOfWork(const QObject* current)
{
    QList<const QQuickItem*> roots;
    if (const auto* item = qobject_cast<const QQuickItem*>(current))
        roots << item;
    const QWindowList windows = QGuiApplication::allWindows();
    for (const QWindow* window : windows) {
        if (const auto* quick = qobject_cast<const QQuickWindow*>(window))
            roots << quick->contentItem();
    }
    return roots;
}

void CollectItems(const QList<const QQuickItem*>& roots, QSet<const QQuickItem*>& items)
{
    for (const QQuickItem* root : roots)
        CollectItems(root, items);
}

bool IsItemView(const QObject* object)
{
    return IsA(object->metaObject(), {"QQuickItemView"});
}

// Where a new tree lies: the loader that holds it, or the view whose row it is.
QString HolderOf(const QQuickItem* top)
{
    const QQuickItem* holder = top->parentItem();
    if (!holder)
        return {};
    if (IsLoader(holder)) {
        return QStringLiteral(" in %1loader %2@%3")
            .arg(holder->property("asynchronous").toBool() ? QString() : QStringLiteral("synchronous "),
                 holder->objectName(), DocumentOf(holder));
    }
    // A view's rows lie in its content item.
    if (const QQuickItem* view = holder->parentItem(); view && IsItemView(view))
        return QStringLiteral(" a row of view %1@%2").arg(view->objectName(), DocumentOf(view));
    return QStringLiteral(" under %1@%2").arg(QString::fromLatin1(holder->metaObject()->className()), DocumentOf(holder));
}

// The trees below `roots` that are not in `before`, by their roots' types (a document's type names its
// file) and where they lie, the largest first: what one turn of work made.
QString NewTrees(const QList<const QQuickItem*>& roots, const QSet<const QQuickItem*>& before)
{
    QSet<const QQuickItem*> after;
    CollectItems(roots, after);
    std::map<QString, std::pair<int, int>> trees; // type: trees, items
    int made = 0;
    for (const QQuickItem* item : std::as_const(after)) {
        if (before.contains(item))
            continue;
        ++made;
        const QQuickItem* top = item;
        while (top->parentItem() && !before.contains(top->parentItem()) && after.contains(top->parentItem()))
            top = top->parentItem();
        QString name = QString::fromLatin1(top->metaObject()->className()) + QLatin1Char('@') + DocumentOf(top);
        if (!top->objectName().isEmpty())
            name += QLatin1Char('"') + top->objectName() + QLatin1Char('"');
        name += HolderOf(top);
        auto& entry = trees[name];
        entry.second += 1;
        if (top == item)
            entry.first += 1;
    }
    std::vector<std::pair<QString, std::pair<int, int>>> sorted(trees.begin(), trees.end());
    std::sort(sorted.begin(), sorted.end(), [](const auto& a, const auto& b) { return a.second.second > b.second.second; });
    QStringList parts;
    for (std::size_t i = 0; i < sorted.size() && i < 8; ++i) {
        parts << QStringLiteral("%1 x%2 (%3 items)").arg(sorted[i].first).arg(sorted[i].second.first).arg(sorted[i].second.second);
    }
    if (parts.isEmpty())
        return QStringLiteral("nothing new");
    return QStringLiteral("%1 items: ").arg(made) + parts.join(QStringLiteral(", "));
}

QQuickItem* ContentOf(const QObject* loader)
{
    return loader ? loader->property("item").value<QQuickItem*>() : nullptr;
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
    // The window lays out what it shows.
    mToSettle.erase(std::remove(mToSettle.begin(), mToSettle.end(), loader), mToSettle.end());
    // Outside the handler that tells it: making objects there would run inside the engine's own update.
    // Every loader the act wants is completed: one act may want several (a page and its side panel).
    if (!mWanted.contains(loader))
        mWanted.append(loader);
    mComplete.start(0, this);
}

void cIdleIncubationController::finish(QObject* loader)
{
    if (!loader || !Loading(loader))
        return;
    if (!lcIncubation().isDebugEnabled()) {
        ForceCompletion(loader);
        return;
    }
    QElapsedTimer held;
    held.start();
    const QString what = loader->objectName() + QLatin1Char('@') + DocumentOf(loader) + QLatin1Char(' ') +
                         loader->property("source").toString();
    const auto* item = qobject_cast<const QQuickItem*>(loader);
    const bool shown = item && item->window();
    ForceCompletion(loader);
    if (held.elapsed() > kFrameMs) {
        qCDebug(lcIncubation).noquote() << "held the GUI thread" << held.elapsed() << "ms: finishing" << what
                                        << (shown ? "(shown)" : "(out of the window)");
    }
}

bool cIdleIncubationController::aheadPending() const
{
    if (mCurrent || mPassActive)
        return true;
    const bool toSettle = std::any_of(mToSettle.cbegin(), mToSettle.cend(), [](const QPointer<QObject>& loader) {
        const QQuickItem* content = ContentOf(loader);
        return content && !content->window();
    });
    if (toSettle)
        return true;
    return std::any_of(mQueue.cbegin(), mQueue.cend(), [](const sAhead& entry) {
        return entry.mLoader && entry.mLoader->property("aheadAllowed").toBool() &&
               !entry.mLoader->property("active").toBool();
    });
}

void cIdleIncubationController::incubatingObjectCountChanged(int count)
{
    if (count > 0) {
        ScheduleTurn();
        return;
    }
    // What waited for the engine to be done may go on.
    ScheduleNextAhead();
}

bool cIdleIncubationController::eventFilter(QObject* watched, QEvent* event)
{
    if (IsAct(event->type()))
        PersonActed(watched);
    // A window lays out and draws its next frame from this event: what was wanted is completed first, not
    // left to the timer, which comes after the frame whenever the act's own handling took longer than the
    // window's wait before that frame. The frame would show the page without what it was still making.
    if (event->type() == QEvent::UpdateRequest && mComplete.isActive())
        CompleteWanted();
    return QObject::eventFilter(watched, event);
}

void cIdleIncubationController::timerEvent(QTimerEvent* event)
{
    if (!lcIncubation().isDebugEnabled()) {
        Work(event->timerId());
        return;
    }
    QElapsedTimer held;
    held.start();
    const int id = event->timerId();
    const char* what = id == mTurn.timerId()         ? (mPassActive ? "lay-out pass" : "incubation turn")
                       : id == mComplete.timerId()   ? "completing wanted content"
                       : id == mNextAhead.timerId()  ? "starting content"
                       : id == mLayOut.timerId()     ? "starting a lay-out pass"
                                                     : "waiting for a picture";
    // Completing wanted content makes the wanted loader's, whatever is being made ahead meanwhile.
    const QPointer<QObject> wanted = mWanted.isEmpty() ? nullptr : mWanted.constLast();
    const QPointer<QObject> current = id == mComplete.timerId() ? wanted : (mCurrent ? mCurrent : wanted);
    // What was there before, to name what the work made (outside the time it is charged).
    const QList<const QQuickItem*> places = PlacesOfWork(current);
    QSet<const QQuickItem*> before;
    CollectItems(places, before);
    held.restart();
    Work(id);
    const qint64 elapsed = held.elapsed();
    if (elapsed > kFrameMs) {
        qCDebug(lcIncubation).noquote() << "held the GUI thread" << elapsed << "ms:" << what << "of"
                                        << (current ? current->objectName() + QLatin1Char('@') + DocumentOf(current)
                                                    : QStringLiteral("(none)"))
                                        << "made:" << NewTrees(PlacesOfWork(current), before);
    }
}

void cIdleIncubationController::Work(int id)
{
    if (id == mTurn.timerId()) {
        mTurn.stop();
        Turn();
    } else if (id == mPicture.timerId()) {
        PictureShown();
    } else if (id == mLayOut.timerId()) {
        mLayOut.stop();
        if (!Answered())
            return; // the act's picture brings it back
        if (mCurrent) {
            StartPass(mCurrent, false);
        } else if (!mPassActive && incubatingObjectCount() == 0) {
            if (QObject* next = NextToSettle())
                StartPass(next, true);
        } else {
            ScheduleNextAhead();
        }
    } else if (id == mComplete.timerId()) {
        CompleteWanted();
    } else if (id == mNextAhead.timerId()) {
        mNextAhead.stop();
        if (!Answered())
            return;
        if (mCurrent)
            AheadStatusSlot();
        else if (!mPassActive && !mLayOut.isActive())
            StartNextAhead();
    }
}

void cIdleIncubationController::Turn()
{
    QElapsedTimer turn;
    turn.start();
    // A pass lays out what the content's first show needs; what its views make beyond that (their cache
    // buffers) is made in the turns between, and after.
    if (mPassActive && Answered()) {
        if (ContinuePass(turn))
            PassFinished();
    } else if (incubatingObjectCount() > 0 && !Held()) {
        incubateFor(kTurnMs);
        if (mCurrent && !mPassActive && !mLayOut.isActive())
            AheadStatusSlot();
    }
    ScheduleTurn();
}

void cIdleIncubationController::AheadStatusSlot()
{
    // Made when the loader has its item and its own loaders are done; then laid out once, after a pause:
    // what the content's completion queued (a state machine's start choosing a page to load, a view's
    // pause before it lays out) comes first. What else it started (views' cache buffers) is made while
    // later content is made, and settled at the end.
    if (!mCurrent) {
        EndCurrent();
        return;
    }
    if (mPassActive || mLayOut.isActive() || Loading(mCurrent) || InnerLoading())
        return;
    if (!ContentOf(mCurrent) || ContentOf(mCurrent)->window()) {
        // Nothing to lay out, or shown meanwhile: the window lays out what it shows.
        EndCurrent();
        return;
    }
    mLayOut.start(kLayoutPauseMs, this);
}

bool cIdleIncubationController::InnerLoading()
{
    // The loaders found loading last time are asked first; only once they are done is the content
    // walked again, for loaders that their content brought.
    mInnerLoading.removeIf([](const QPointer<QObject>& inner) { return !inner || !Loading(inner); });
    if (mInnerLoading.isEmpty() && mCurrent)
        CollectLoading(mCurrent, false, mInnerLoading);
    return !mInnerLoading.isEmpty();
}

void cIdleIncubationController::StartPass(QObject* loader, bool untilSettled)
{
    QQuickItem* content = ContentOf(loader);
    if (!content || content->window()) {
        // Shown meanwhile (or gone): the window lays out what it shows.
        if (loader == mCurrent)
            EndCurrent();
        else
            ScheduleNextAhead();
        return;
    }
    if (mPass.mLoader != loader) {
        mPass.mLastItems = -1;
        mPass.mLoader = loader;
    }
    mPass.mUntilSettled = untilSettled;
    mPass.mPending.clear();
    mPass.mPending.emplace_back(content);
    mPass.mItems = 0;
    mPassActive = true;
    ScheduleTurn();
}

bool cIdleIncubationController::ContinuePass(const QElapsedTimer& turn)
{
    // Shown meanwhile: the window lays out what it shows.
    const QQuickItem* content = ContentOf(mPass.mLoader);
    if (!content || content->window()) {
        mPass.mPending.clear();
        mPass.mItems = -1;
        return true;
    }
    // Parents before their children: what a parent's polish makes is walked after it.
    while (!mPass.mPending.empty()) {
        if (turn.elapsed() >= kTurnMs)
            return false;
        QPointer<QQuickItem> item = mPass.mPending.back();
        mPass.mPending.pop_back();
        if (!item)
            continue;
        if (LaysOutInPolish(item))
            sPolisher::Polish(item);
        if (!item)
            continue;
        ++mPass.mItems;
        const QList<QQuickItem*> children = item->childItems();
        for (auto child = children.crbegin(); child != children.crend(); ++child)
            mPass.mPending.emplace_back(*child);
    }
    return true;
}

void cIdleIncubationController::PassFinished()
{
    mPassActive = false;
    QObject* loader = mPass.mLoader;
    const int items = mPass.mItems;
    if (items < 0) {
        // Shown meanwhile.
        mPass = sPass{};
        mToSettle.erase(std::remove(mToSettle.begin(), mToSettle.end(), loader), mToSettle.end());
        if (loader && loader == mCurrent)
            EndCurrent();
        else
            ScheduleNextAhead();
        return;
    }
    if (loader && loader == mCurrent && !mPass.mUntilSettled) {
        // A pass may start loaders of the content's own (a page chosen once laid out): made first.
        if (!InnerLoading()) {
            mToSettle.emplace_back(loader);
            EndCurrent();
        }
        return;
    }
    // Laid out until a pass finds nothing new and makes nothing.
    if (incubatingObjectCount() == 0 && items == mPass.mLastItems) {
        mPass = sPass{};
        mToSettle.erase(std::remove(mToSettle.begin(), mToSettle.end(), loader), mToSettle.end());
    } else {
        mPass.mLastItems = items;
    }
    ScheduleNextAhead();
}

void cIdleIncubationController::SettleNext()
{
    // Only once nothing is made ahead and the engine has nothing else to make; a pass comes after a
    // pause, so that what the last one started (a view's pause before its cache buffer) comes first.
    if (mCurrent || mPassActive || mLayOut.isActive() || incubatingObjectCount() > 0 || !Answered())
        return;
    if (NextToSettle())
        mLayOut.start(kLayoutPauseMs, this);
}

QObject* cIdleIncubationController::NextToSettle()
{
    mToSettle.erase(std::remove_if(mToSettle.begin(), mToSettle.end(),
                                   [](const QPointer<QObject>& loader) {
                                       const QQuickItem* content = ContentOf(loader);
                                       return !content || content->window();
                                   }),
                    mToSettle.end());
    if (mToSettle.empty())
        return nullptr;
    // The one a pass left unsettled first, so its count of items compares.
    if (mPass.mLoader && std::find(mToSettle.begin(), mToSettle.end(), mPass.mLoader) != mToSettle.end())
        return mPass.mLoader;
    return mToSettle.front();
}

void cIdleIncubationController::CompleteWanted()
{
    mComplete.stop();
    const QList<QPointer<QObject>> wanted = std::exchange(mWanted, {});
    for (const QPointer<QObject>& loader : wanted) {
        // Out of any window, it is wanted within content being made ahead (a page's tab in view), not by
        // the person: it goes on in turns, held as that content is, and is completed with that content once
        // the content is wanted.
        const auto* item = qobject_cast<const QQuickItem*>(loader.data());
        if (item && item->window()) {
            // The person waits for it: nothing they did before holds what is made for it.
            mHeldCount = -1;
            ScheduleTurn();
            CompleteNow(loader);
        }
    }
}

void cIdleIncubationController::CompleteNow(QObject* loader)
{
    // The loader completes its own content once wanted; the loaders inside it that load asynchronously
    // and show are completed here, the inner ones as the outer ones bring them. Hidden parts go on in
    // turns. Bounded, in case one waits for something no incubation brings.
    QElapsedTimer spent;
    spent.start();
    QList<QPointer<QObject>> loading;
    CollectLoading(loader, true, loading);
    while (!loading.isEmpty() && spent.elapsed() < kCompleteLimitMs) {
        for (const QPointer<QObject>& inner : loading) {
            if (inner && Loading(inner))
                ForceCompletion(inner);
        }
        loading.clear();
        if (!loader)
            break;
        CollectLoading(loader, true, loading);
        if (!loading.isEmpty() && incubatingObjectCount() > 0)
            incubateFor(kTurnMs);
    }
}

void cIdleIncubationController::EndCurrent()
{
    QObject::disconnect(mCurrentStatus);
    QObject::disconnect(mCurrentGone);
    mLayOut.stop();
    if (mPassActive && mPass.mLoader == mCurrent)
        mPassActive = false;
    mCurrent = nullptr;
    mInnerLoading.clear();
    ScheduleNextAhead();
}

bool cIdleIncubationController::Held() const
{
    // Held turns go on as soon as something else is asked for: it is made first (the engine makes the
    // latest incubation first).
    return mAwaitingPicture && mHeldCount >= 0 && incubatingObjectCount() <= mHeldCount;
}

void cIdleIncubationController::ScheduleTurn()
{
    if (mTurn.isActive())
        return;
    if ((incubatingObjectCount() > 0 && !Held()) || (mPassActive && Answered()))
        mTurn.start(0, this);
}

void cIdleIncubationController::ScheduleNextAhead()
{
    if (Answered() && !mNextAhead.isActive())
        mNextAhead.start(0, this);
}

void cIdleIncubationController::StartNextAhead()
{
    if (mCurrent || !Answered())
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
    if (next == mQueue.end()) {
        // Everything is made: what was made is laid out until settled.
        SettleNext();
        return;
    }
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
    // Made at once (nothing in it is made asynchronously): on to the next after a turn of the loop.
    ScheduleNextAhead();
}

void cIdleIncubationController::PersonActed(QObject* watched)
{
    if (auto* window = qobject_cast<QQuickWindow*>(watched))
        WatchWindow(window);
    if (mHeldCount < 0)
        mHeldCount = incubatingObjectCount();
    mAwaitingPicture = true;
    mSyncedSinceAct = false;
    mPicture.start(kPictureWaitMs, this);
}

void cIdleIncubationController::WatchWindow(QQuickWindow* window)
{
    if (mWindow == window)
        return;
    if (mWindow)
        QObject::disconnect(mWindow, nullptr, this, nullptr);
    mWindow = window;
    // The frame that takes up the act is synchronised after it (the GUI thread waits for the
    // synchronisation); once that frame is on screen, the act is answered.
    QObject::connect(
        window, &QQuickWindow::afterAnimating, this,
        [this] {
            if (mAwaitingPicture)
                mSyncedSinceAct = true;
        },
        Qt::DirectConnection);
    QObject::connect(window, &QQuickWindow::frameSwapped, this, &cIdleIncubationController::FrameSwappedSlot,
                     Qt::QueuedConnection);
}

void cIdleIncubationController::FrameSwappedSlot()
{
    if (mAwaitingPicture && mSyncedSinceAct)
        PictureShown();
}

void cIdleIncubationController::PictureShown()
{
    mPicture.stop();
    mAwaitingPicture = false;
    mSyncedSinceAct = false;
    mHeldCount = -1;
    ScheduleTurn();
    if (mCurrent && !mPassActive && !mLayOut.isActive())
        AheadStatusSlot();
    else if (!mCurrent && !mPassActive)
        ScheduleNextAhead();
}

#include "moc_IdleIncubationController.cpp"
