// Maps a driver's integer value onto a position between 0 and 1 between a minimum and a maximum,
// optionally stepped; created inline by QML controls.
#pragma once

#include "ParamDriver.h"

#include <QObject>
#include <QPointer>

class cQmlFloatTranslator : public QObject
{
    Q_OBJECT
    Q_PROPERTY(float floatValue READ floatValue WRITE setFloatValue NOTIFY floatValueChanged)
    Q_PROPERTY(bool isCentered READ isCentered NOTIFY floatValueChanged)
    Q_PROPERTY(cParamDriver* driver READ driver WRITE setDriver NOTIFY driverChanged)
    Q_PROPERTY(int min READ min WRITE setMin NOTIFY minChanged)
    Q_PROPERTY(int max READ max WRITE setMax NOTIFY maxChanged)
    Q_PROPERTY(int step READ step WRITE setStep NOTIFY stepChanged)

public:
    explicit cQmlFloatTranslator(QObject* parent = nullptr);

    float floatValue() const { return mPosition; }
    bool isCentered() const;
    cParamDriver* driver() const { return mDriver; }
    int min() const { return mMin; }
    int max() const { return mMax; }
    int step() const { return mStep; }

    // Writes round up to the step; the driver gets the value clamped to [min, max].
    Q_INVOKABLE void setFloatValue(float value);
    void setDriver(cParamDriver* driver);
    void setMin(int min);
    void setMax(int max);
    void setStep(int step);

signals:
    void floatValueChanged();
    void driverChanged();
    void minChanged();
    void maxChanged();
    void stepChanged();
    // Its driver was re-aimed at another parameter, or another driver took its place: a gesture writing
    // through the translator has lost its target.
    void targetChanged();

private slots:
    void updateInternalFloatValue();

private:
    void SetLimit(int& field, int value, void (cQmlFloatTranslator::*changed)());

    // Not owned: the driver's owner deletes it.
    QPointer<cParamDriver> mDriver;
    int mMin = 0;
    int mMax = 100;
    float mPosition = 0.0f;
    int mStep = 0;
};
