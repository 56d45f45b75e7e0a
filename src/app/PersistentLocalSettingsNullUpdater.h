// The updater of releases that changed no key: only the licence acceptance is asked for again.
#pragma once

#include "PersistentLocalSettingsUpdaterBase.h"

class cPersistentLocalSettingsNullUpdater : public cPersistentLocalSettingsUpdaterBase
{
public:
    QVariant Update(const QString& key, const QVariant& value) override;
};
