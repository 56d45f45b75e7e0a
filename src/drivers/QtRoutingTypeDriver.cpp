// Routing type driver for QML: the route objects belong to the GUI thread and are only written there.
#include "QtRoutingTypeDriver.h"

#include <QThread>

cQtRoutingTypeDriver::cQtRoutingTypeDriver(UWORD firstIndex, UWORD count, UBYTE dstType)
    : QObject(nullptr), cRoutingTypeDriver(firstIndex, count, dstType)
{
    mSources.reserve(count);
    for (unsigned i = firstIndex; i < unsigned(firstIndex) + count; ++i)
        mSources.insert(static_cast<UWORD>(i), new cQtNVRouting(this));
    Refresh(true);
}

cQtNVRouting* cQtRoutingTypeDriver::sourceForDestinationIndex(UWORD index) const
{
    return mSources.value(index, nullptr);
}

bool cQtRoutingTypeDriver::OnOwnThread() const
{
    return QThread::currentThread() == thread();
}

void cQtRoutingTypeDriver::ApplySource(const sNVRouting& source, const sNVRouting& destination)
{
    // The property signals come first, so a handler of the update sees the new route.
    if (cQtNVRouting* route = mSources.value(destination.mIndex, nullptr))
        route->SetRoute(source);
    emit updateSourceForDstSignal(source, destination);
}

void cQtRoutingTypeDriver::SourceForDstChanged(const sNVRouting& source, const sNVRouting& destination)
{
    if (OnOwnThread()) {
        ApplySource(source, destination);
        return;
    }
    // Queued to this object: dropped with it if it is deleted first.
    QMetaObject::invokeMethod(
        this, [this, source, destination] { ApplySource(source, destination); }, Qt::QueuedConnection);
}

void cQtRoutingTypeDriver::SourceUpdateFinished()
{
    if (OnOwnThread()) {
        emit sourceUpdateFinishedSignal();
        return;
    }
    QMetaObject::invokeMethod(
        this, [this] { emit sourceUpdateFinishedSignal(); }, Qt::QueuedConnection);
}

#include "moc_QtRoutingTypeDriver.cpp"
