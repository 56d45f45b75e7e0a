// Store access shared by the typed setting objects.
#include "PersistentSetting.h"

#include <QSettings>

cPersistentSetting::cPersistentSetting(const QString& key, QObject* parent) : QObject(parent), mKey(key) {}

QVariant cPersistentSetting::ReadStored(const QVariant& defaultValue) const
{
    return QSettings().value(mKey, defaultValue);
}

void cPersistentSetting::WriteStored(const QVariant& value) const
{
    QSettings settings;
    settings.setValue(mKey, value);
    settings.sync();
}
