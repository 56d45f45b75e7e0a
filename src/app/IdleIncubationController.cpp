// The engine's incubation controller: idle-time turns, held while the person acts, and content made ahead
// of need once the person rests.
#include "IdleIncubationController.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMetaMethod>
#include <QQmlEngine>
#include <QTimerEvent>
#include <QVariant>

#include <algorithm>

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
    // still being made.
    if (mCurrent && (Loading(mCurrent) || incubatingObjectCount() > 0))
        return;
    EndCurrent();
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
