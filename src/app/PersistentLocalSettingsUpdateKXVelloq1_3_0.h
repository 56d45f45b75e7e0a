// The updater out of release 1.3.0: its last-connection index becomes the two last-session flags.
#pragma once

#include "PersistentLocalSettingsUpdaterBase.h"

class cPersistentLocalSettingsUpdateKXVelloq1_3_0 : public cPersistentLocalSettingsUpdaterBase
{
public:
    QVariant Update(const QString& key, const QVariant& value) override;
};
