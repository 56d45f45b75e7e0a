// The console's channel-meter colouring: five level zones, each with a threshold, a colour and an
// intensity mode (destination 40, parameters 12 to 14), and the tables that name and show them.
#pragma once

#include "KXTypes.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"

#include <QColor>
#include <QObject>
#include <QString>

class cQtChannelMetersManager : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* levelDrivers READ levelDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* colourDrivers READ colourDrivers CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cParamDriver>* intensityDrivers READ intensityDrivers CONSTANT)
    Q_PROPERTY(int maxColour READ maxColour CONSTANT)

public:
    static constexpr int kZoneCount = 5;

    explicit cQtChannelMetersManager(QObject* parent = nullptr);
    ~cQtChannelMetersManager() override;

    QQmlObjectListModel<cParamDriver>* levelDrivers() const { return mLevelDrivers; }
    QQmlObjectListModel<cParamDriver>* colourDrivers() const { return mColourDrivers; }
    QQmlObjectListModel<cParamDriver>* intensityDrivers() const { return mIntensityDrivers; }
    int maxColour() const;

    Q_INVOKABLE void restoreToDefaults();
    Q_INVOKABLE QString getColorStringFromMeterColour(UWORD MeterColour) const;
    Q_INVOKABLE QString getColorNameFromMeterColour(UWORD MeterColour) const;
    Q_INVOKABLE QString getContrastingTextColorStringFromMeterColour(UWORD MeterColour) const;
    Q_INVOKABLE QString getIntensityNameFromMeterIntensity(UWORD MeterIntensity) const;
    // The colour of a meter showing `meterValue` (offset-binary, 0x8000 = 0 dB): the colour of the
    // highest zone whose threshold it exceeds, scaled by that zone's intensity; black below every zone.
    Q_INVOKABLE QColor getMeterColour(UWORD meterValue) const;

private:
    UWORD Level(int zone) const;
    UWORD Colour(int zone) const;
    float VariableRangeBrightness(int zone, UWORD meterValue) const;

    QQmlObjectListModel<cParamDriver>* mLevelDrivers;
    QQmlObjectListModel<cParamDriver>* mColourDrivers;
    QQmlObjectListModel<cParamDriver>* mIntensityDrivers;
};
