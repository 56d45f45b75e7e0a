// The QString setting object.
#include "PersistentSettingString.h"

// Caches a text setting, with setValue pushing edits to the store and Reload pulling the stored
// text back, each signalling only a difference.
cPersistentSettingString::cPersistentSettingString(const QString& key, const QString& defaultValue, QObject* parent)
    : cPersistentSetting(key, parent), mValue(defaultValue), mDefault(defaultValue)
{
    Reload(false);
}

void cPersistentSettingString::setValue(const QString& value)
{
    // QString treats null and empty as equal, so swapping them writes nothing.
    if (value == mValue)
        return;
    mValue = value;
    WriteStored(mValue);
    emit valueChanged();
}

void cPersistentSettingString::Reload(bool notify)
{
    const QString stored = ReadStored(mDefault).toString();
    if (stored == mValue)
        return;
    mValue = stored;
    if (notify)
        emit valueChanged();
}

#include "moc_PersistentSettingString.cpp"
