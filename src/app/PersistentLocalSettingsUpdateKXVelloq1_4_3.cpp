// The updater out of release 1.4.3.
#include "PersistentLocalSettingsUpdateKXVelloq1_4_3.h"

#include "LocalSettingsFormat.h"

// Returns an empty working folder; other values pass unchanged, licence acceptance included,
// unlike the null updater.
QVariant cPersistentLocalSettingsUpdateKXVelloq1_4_3::Update(const QString& key, const QVariant& value)
{
    if (key == QLatin1String(LocalSettingsFormat::kWorkingShowDirKey))
        return QString();
    return value;
}
