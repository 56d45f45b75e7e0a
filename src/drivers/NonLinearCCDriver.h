// The QML face of one console parameter as a position between 0 and 1 through a breakpoint table.
#pragma once

#include "NonLinearCCDriverBase.h"

#include <QObject>

class cNonLinearCCDriver : public QObject, public cNonLinearCCDriverBase
{
    Q_OBJECT
    Q_PROPERTY(float floatValue READ floatValue WRITE setFloatValue NOTIFY floatValueChanged)

public:
    // Callers hold the data lock. The table is not owned and must outlive the driver.
    cNonLinearCCDriver(const cNonLinearLookup* table, UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix,
                       UBYTE extraChannel, bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style);

    float floatValue() const { return GetFloatValue(); }
    // Keeps the position exactly as given; the value snaps to the nearest breakpoint index.
    Q_INVOKABLE void setFloatValue(float value);
    // The table position of a QML gain (signed 1/256 dB), for placing scale marks.
    Q_INVOKABLE float getFloatValueForDBValue(int dbValue) const;

    const char* GetClassName() const override { return "cNonLinearCCDriver"; }
    bool SetValue(UWORD value, bool force) override;

signals:
    void floatValueChanged();
    // The driver now reaches another channel or mix, or none: a gesture writing it has lost its target.
    void targetChanged();

protected:
    void TargetChanged() override { emit targetChanged(); }
};
