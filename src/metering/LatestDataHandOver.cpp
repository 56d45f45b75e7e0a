// Latest-data hand-over: one pending event at a time, built in one of two places the hand-over owns.
#include "LatestDataHandOver.h"

#include <QCoreApplication>

#include <cstddef>
#include <new>

namespace {

QEvent::Type DueEventType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

} // namespace

// Built in a place of the hand-over: the event queue's delete only runs the destructor.
class cLatestDataHandOver::cDueEvent : public QEvent
{
public:
    cDueEvent() : QEvent(DueEventType()) {}

    static void* operator new(std::size_t, void* place) noexcept { return place; }
    static void operator delete(void*) noexcept {}
    static void operator delete(void*, void*) noexcept {}
};

cLatestDataHandOver::cLatestDataHandOver() : QObject(nullptr)
{
    DueEventType();
}

// A pending event is removed and destroyed by QObject's destructor; its place outlives that.
cLatestDataHandOver::~cLatestDataHandOver() = default;

void cLatestDataHandOver::Post()
{
    static_assert(sizeof(cDueEvent) == sizeof(QEvent), "the places hold a plain QEvent's bytes");
    if (mPending.exchange(true, std::memory_order_acq_rel))
        return;
    void* place = mPlaces[mNextPlace];
    mNextPlace ^= 1;
    QCoreApplication::postEvent(this, new (place) cDueEvent());
}

bool cLatestDataHandOver::event(QEvent* event)
{
    if (event->type() != DueEventType())
        return QObject::event(event);
    mPending.store(false, std::memory_order_release);
    emit Due();
    return true;
}

#include "moc_LatestDataHandOver.cpp"
