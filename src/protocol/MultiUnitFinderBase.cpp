// Merged unit list and the process-wide finder pointer.
#include "MultiUnitFinderBase.h"

#include <QMutexLocker>

namespace {
// Held while the pointer is read and used, so a finder cannot go away under a reader.
QMutex gFinderMutex;
cMultiUnitFinderBase* gFinder = nullptr;
} // namespace

cMultiUnitFinderBase::cMultiUnitFinderBase(QObject* parent) : QObject(parent) {}

cMultiUnitFinderBase::~cMultiUnitFinderBase()
{
    QMutexLocker lock(&gFinderMutex);
    if (gFinder == this)
        gFinder = nullptr;
}

QList<sUnit> cMultiUnitFinderBase::GetAllUnits() const
{
    QMutexLocker lock(&mMutex);
    return mUnits;
}

void SetMultiUnitFinder(cMultiUnitFinderBase* finder)
{
    QMutexLocker lock(&gFinderMutex);
    gFinder = finder;
}

cMultiUnitFinderBase* GetMultiUnitFinder()
{
    QMutexLocker lock(&gFinderMutex);
    return gFinder;
}

QList<sUnit> GetAllDiscoveredUnits()
{
    QMutexLocker lock(&gFinderMutex);
    return gFinder ? gFinder->GetAllUnits() : QList<sUnit>();
}

#include "moc_MultiUnitFinderBase.cpp"
