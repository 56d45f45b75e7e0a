// A QString setting of the local settings store, read and written by QML through `value`.
#pragma once

#include "PersistentSetting.h"

class cPersistentSettingString : public cPersistentSetting
{
    Q_OBJECT
    Q_PROPERTY(QString value READ value WRITE setValue NOTIFY valueChanged)

public:
    cPersistentSettingString(const QString& key, const QString& defaultValue, QObject* parent);

    QString value() const { return mValue; }
    void setValue(const QString& value);

public slots:
    void Reload(bool notify) override;

private:
    QString mValue;
    const QString mDefault;
};
