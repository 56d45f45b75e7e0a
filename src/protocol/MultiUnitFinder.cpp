// Discovery across search texts.
#include "MultiUnitFinder.h"

#include "UnitFinder.h"

#include <QMutexLocker>

// Runs one finder per search text and merges what they report into mUnits, passing each find and
// loss on as its own signal. The mutex guards mUnits but not mFinders, and it is released before a
// signal goes out, because a connected slot may read the list.
cMultiUnitFinder::cMultiUnitFinder(QObject* parent) : cMultiUnitFinderBase(parent)
{
    qRegisterMetaType<sUnit>("sUnit");
}

void cMultiUnitFinder::AddFinder(const QString& searchText)
{
    if (FinderCount(searchText) > 0)
        return;
    auto* finder = new cUnitFinder(searchText, this);
    connect(finder, &cUnitFinder::UnitFound, this, &cMultiUnitFinder::SingleUnitFound);
    connect(finder, &cUnitFinder::UnitLost, this, &cMultiUnitFinder::SingleUnitLost);
    mFinders.append(finder);
}

int cMultiUnitFinder::FinderCount(const QString& searchText) const
{
    int count = 0;
    for (const cUnitFinder* finder : mFinders)
        count += finder->GetSearchText() == searchText ? 1 : 0;
    return count;
}

void cMultiUnitFinder::RemoveAll()
{
    while (!mFinders.isEmpty())
        delete mFinders.takeLast();

    QMutexLocker lock(&mMutex);
    while (!mUnits.isEmpty()) {
        const sUnit unit = mUnits.takeLast();
        // GetUnits and GetAllUnits lock this same non-recursive mutex, so a slot calling them from
        // UnitLost would deadlock if it were still held. The loop tests the list afresh after each
        // relock.
        lock.unlock();
        emit UnitLost(unit);
        lock.relock();
    }
}

QList<sUnit> cMultiUnitFinder::GetUnits(const QString& searchText) const
{
    QList<sUnit> units;
    QMutexLocker lock(&mMutex);
    for (const sUnit& unit : mUnits) {
        if (unit.mSearchText == searchText)
            units.append(unit);
    }
    return units;
}

void cMultiUnitFinder::SingleUnitFound(sUnit Unit)
{
    {
        QMutexLocker lock(&mMutex);
        mUnits.append(Unit);
    }
    emit UnitFound(Unit);
}

void cMultiUnitFinder::SingleUnitLost(sUnit Unit)
{
    {
        QMutexLocker lock(&mMutex);
        // Removes the first equal entry only; UnitLost goes out even if none matched.
        mUnits.removeOne(Unit);
    }
    emit UnitLost(Unit);
}

#include "moc_MultiUnitFinder.cpp"
