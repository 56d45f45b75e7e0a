// The updater out of release 1.3.0.
#include "PersistentLocalSettingsUpdateKXVelloq1_3_0.h"

#include "LocalSettingsFormat.h"

#include <QSettings>

QVariant cPersistentLocalSettingsUpdateKXVelloq1_3_0::Update(const QString& key, const QVariant& value)
{
    using namespace LocalSettingsFormat;
    if (key == QLatin1String(kLastConnectedIndexKey)) {
        // 0 meant the offline session, 1 a console chosen by address.
        QSettings current;
        current.setValue(kLastSessionWasOfflineKey, value.toInt() == 0);
        current.setValue(kLastSessionWasOtherKey, value.toInt() == 1);
        return value;
    }
    if (key == QLatin1String(kEulaAcceptedKey))
        return false;
    return value;
}
