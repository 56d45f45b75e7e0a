// Republishes a left and a right gain, and optionally the higher of the two, as QML properties.
#pragma once

#include "KXTypes.h"

#include <QObject>

class cMeterPropertyProxy : public QObject
{
    Q_OBJECT
    Q_PROPERTY(int gainLeft READ gainLeft NOTIFY gainLeftChanged)
    Q_PROPERTY(int gainRight READ gainRight NOTIFY gainRightChanged)
    Q_PROPERTY(int gainHighest READ gainHighest NOTIFY gainHighestChanged)

public:
    explicit cMeterPropertyProxy(bool highestEnabled = false);
    ~cMeterPropertyProxy() override;

    int gainLeft() const { return mGainLeft; }
    int gainRight() const { return mGainRight; }
    int gainHighest() const { return mGainHighest; }

    // Each changed side is stored and announced; the highest follows only while enabled.
    void SetGains(SWORD left, SWORD right);
    // Any call that finds a highest reading drops it to minus infinity.
    void SetHighestEnabled(bool enabled);

signals:
    void gainLeftChanged();
    void gainRightChanged();
    void gainHighestChanged();

private:
    bool mHighestEnabled;
    SWORD mGainLeft = 0;
    SWORD mGainRight = 0;
    SWORD mGainHighest = 0;
};
