// A bool setting of the local settings store, read and written by QML through `value`.
#pragma once

#include "PersistentSetting.h"

class cPersistentSettingBool : public cPersistentSetting
{
    Q_OBJECT
    Q_PROPERTY(bool value READ value WRITE setValue NOTIFY valueChanged)

public:
    cPersistentSettingBool(const QString& key, bool defaultValue, QObject* parent);

    bool value() const { return mValue; }
    void setValue(bool value);

public slots:
    void Reload(bool notify) override;

private:
    bool mValue;
    const bool mDefault;
};
