// The null updater.
#include "PersistentLocalSettingsNullUpdater.h"

#include "LocalSettingsFormat.h"

// Returns false for the licence acceptance key and every other value as it came.
QVariant cPersistentLocalSettingsNullUpdater::Update(const QString& key, const QVariant& value)
{
    if (key == QLatin1String(LocalSettingsFormat::kEulaAcceptedKey))
        return false;
    return value;
}
