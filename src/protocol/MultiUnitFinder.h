// Any number of unit finders, one per search text, with their units merged into one list.
#pragma once

#include "MultiUnitFinderBase.h"

class cUnitFinder;

class cMultiUnitFinder : public cMultiUnitFinderBase
{
    Q_OBJECT

public:
    explicit cMultiUnitFinder(QObject* parent = nullptr);

    // One finder per text: a second call with the same text does nothing.
    void AddFinder(const QString& searchText);
    int FinderCount(const QString& searchText) const;
    // Deletes every finder, then reports every merged unit lost, last first.
    void RemoveAll();
    QList<sUnit> GetUnits(const QString& searchText) const;

signals:
    void UnitFound(sUnit Unit);
    void UnitLost(sUnit Unit);

public slots:
    virtual void SingleUnitFound(sUnit Unit);
    virtual void SingleUnitLost(sUnit Unit);

private:
    QList<cUnitFinder*> mFinders;
};
