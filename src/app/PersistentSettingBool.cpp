// The bool setting object.
#include "PersistentSettingBool.h"

// Keeps a bool in memory in step with its stored copy: the setter writes changes through, and
// Reload takes over what the store holds.
cPersistentSettingBool::cPersistentSettingBool(const QString& key, bool defaultValue, QObject* parent)
    : cPersistentSetting(key, parent), mValue(defaultValue), mDefault(defaultValue)
{
    Reload(false);
}

void cPersistentSettingBool::setValue(bool value)
{
    if (value == mValue)
        return;
    // Handlers of valueChanged read the member, so it changes first.
    mValue = value;
    WriteStored(mValue);
    emit valueChanged();
}

void cPersistentSettingBool::Reload(bool notify)
{
    const bool stored = ReadStored(mDefault).toBool();
    if (stored == mValue)
        return;
    mValue = stored;
    if (notify)
        emit valueChanged();
}

#include "moc_PersistentSettingBool.cpp"
