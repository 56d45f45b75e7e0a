// Carries one value of an earlier release's settings store over to the next release.
#pragma once

#include <QString>
#include <QVariant>

class cPersistentLocalSettingsUpdaterBase
{
public:
    virtual ~cPersistentLocalSettingsUpdaterBase() = default;
    // The value to store under the key in the next release.
    virtual QVariant Update(const QString& key, const QVariant& value) = 0;
};
