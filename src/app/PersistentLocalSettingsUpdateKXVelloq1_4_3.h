// The updater out of release 1.4.3: its working show folder is not carried over.
#pragma once

#include "PersistentLocalSettingsUpdaterBase.h"

class cPersistentLocalSettingsUpdateKXVelloq1_4_3 : public cPersistentLocalSettingsUpdaterBase
{
public:
    QVariant Update(const QString& key, const QVariant& value) override;
};
