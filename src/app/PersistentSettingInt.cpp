// The int setting object.
#include "PersistentSettingInt.h"

// Caches an int, writes real changes to the store and announces them; the constructor loads the
// stored value without a signal.
cPersistentSettingInt::cPersistentSettingInt(const QString& key, int defaultValue, QObject* parent)
    : cPersistentSetting(key, parent), mValue(defaultValue), mDefault(defaultValue)
{
    Reload(false);
}

void cPersistentSettingInt::setValue(int value)
{
    if (value == mValue)
        return;
    mValue = value;
    WriteStored(mValue);
    emit valueChanged();
}

void cPersistentSettingInt::Reload(bool notify)
{
    // An entry that does not convert to int reads as 0.
    const int stored = ReadStored(mDefault).toInt();
    if (stored == mValue)
        return;
    mValue = stored;
    if (notify)
        emit valueChanged();
}

#include "moc_PersistentSettingInt.cpp"
