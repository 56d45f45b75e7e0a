// The merged list of discovered units, readable from any thread, and the process-wide pointer through
// which the connection thread resolves a unit's reply text.
#pragma once

#include "Unit.h"

#include <QList>
#include <QMutex>
#include <QObject>

class cMultiUnitFinderBase : public QObject
{
    Q_OBJECT

public:
    explicit cMultiUnitFinderBase(QObject* parent = nullptr);
    // Withdraws itself from the process-wide pointer first.
    ~cMultiUnitFinderBase() override;

    // A copy, under the mutex.
    QList<sUnit> GetAllUnits() const;

protected:
    QList<sUnit> mUnits;
    mutable QMutex mMutex;
};

// Set by the application object; null means no unit has been discovered.
void SetMultiUnitFinder(cMultiUnitFinderBase* finder);
cMultiUnitFinderBase* GetMultiUnitFinder();
// Every unit of the process-wide finder, or none; safe against the finder being destroyed meanwhile.
QList<sUnit> GetAllDiscoveredUnits();
