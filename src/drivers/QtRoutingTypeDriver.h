// The QML face of a routing type driver: the source of each covered routing destination as a
// cQtNVRouting, kept on the GUI thread, and a signal per change.
#pragma once

#include "QtNVRouting.h"
#include "RoutingTypeDriver.h"

#include <QHash>
#include <QObject>

class cQtRoutingTypeDriver : public QObject, public cRoutingTypeDriver
{
    Q_OBJECT

public:
    // Callers hold the data lock. Reports every covered destination's source once before returning.
    cQtRoutingTypeDriver(UWORD firstIndex, UWORD count, UBYTE dstType);

    // None for an index the driver does not cover.
    Q_INVOKABLE cQtNVRouting* sourceForDestinationIndex(UWORD index) const;

    const char* GetClassName() const override { return "cQtRoutingTypeDriver"; }
    // From the system-call thread these are handed to the GUI thread, where the route objects are
    // updated and the signals emitted, in the order the changes came.
    void SourceForDstChanged(const sNVRouting& source, const sNVRouting& destination) override;
    void SourceUpdateFinished() override;

signals:
    void sourceUpdateFinishedSignal();
    void updateSourceForDstSignal(sNVRouting Src, sNVRouting Dst);

private:
    void ApplySource(const sNVRouting& source, const sNVRouting& destination);
    bool OnOwnThread() const;

    QHash<UWORD, cQtNVRouting*> mSources;
};
