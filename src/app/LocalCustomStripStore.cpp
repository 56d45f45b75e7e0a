// The custom strips in the local settings.
#include "LocalCustomStripStore.h"

#include "PersistentLocalSettings.h"

// Storage is left to the shared settings object, so instances of this class see the same strips
// and hold none themselves.
cLocalCustomStripStore::cLocalCustomStripStore(QObject* parent) : cCustomStripStore(parent)
{
    // Relays the settings' reset as this store's own signal, so users of the base class hear of an
    // import without knowing the settings.
    connect(cPersistentLocalSettings::Instance(), &cPersistentLocalSettings::settingsReset, this,
            &cCustomStripStore::settingsReset);
}

void cLocalCustomStripStore::Store(UWORD index, const QString& name, UWORD typeId, const tChannels& channels)
{
    cPersistentLocalSettings::Instance()->storeCustomStrip(index, name, typeId, channels);
}

// False when the strip is absent or its stored channel count disagrees; the outputs may then be
// partly filled.
bool cLocalCustomStripStore::Retrieve(UWORD index, QString& name, UWORD& typeId, tChannels& channels)
{
    return cPersistentLocalSettings::Instance()->retrieveCustomStrip(index, name, typeId, channels);
}

#include "moc_LocalCustomStripStore.cpp"
