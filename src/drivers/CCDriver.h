// The QML face of one console parameter as a linear position between 0 and 1 over a fixed range.
#pragma once

#include "CCDriverBase.h"

#include <QObject>

class cCCDriver : public QObject, public cCCDriverBase
{
    Q_OBJECT
    Q_PROPERTY(float floatValue READ floatValue WRITE setFloatValue NOTIFY floatValueChanged)

public:
    // Callers hold the data lock: the driver subscribes and reads the mirror.
    cCCDriver(UWORD min, UWORD max, UBYTE param, eRegistryDest dest, UBYTE channel, UBYTE mix, UBYTE extraChannel,
              bool channelSpecific, bool filterMix, eCMNetObjectScanStyle style);

    float floatValue() const { return GetFloatValue(); }
    // Keeps the position exactly as given; the value follows it quantised and clamped.
    Q_INVOKABLE void setFloatValue(float value);
    Q_INVOKABLE int min() const { return static_cast<int>(GetMin()); }
    Q_INVOKABLE int max() const { return static_cast<int>(GetMax()); }

    const char* GetClassName() const override { return "cCCDriver"; }
    // A driver-side change recomputes the position and announces it.
    bool SetValue(UWORD value, bool force) override;

signals:
    void floatValueChanged();
    // The driver now reaches another channel or mix, or none: a gesture writing it has lost its target.
    void targetChanged();

protected:
    void TargetChanged() override { emit targetChanged(); }
};
