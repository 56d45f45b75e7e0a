// A int setting of the local settings store, read and written by QML through `value`.
#pragma once

#include "PersistentSetting.h"

class cPersistentSettingInt : public cPersistentSetting
{
    Q_OBJECT
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)

public:
    cPersistentSettingInt(const QString& key, int defaultValue, QObject* parent);

    int value() const { return mValue; }
    void setValue(int value);

public slots:
    void Reload(bool notify) override;

private:
    int mValue;
    const int mDefault;
};
