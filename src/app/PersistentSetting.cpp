// Store access shared by the typed setting objects, and the one checked write of a key.
#include "PersistentSetting.h"

#include "ConsoleLog.h"
#include "FileErrorMessage.h"

#include <QSettings>

namespace {
// A full disk fails every setting, and a control that writes at every step would say so at every step:
// a run of failed writes is told once, until a write succeeds again. GUI thread only.
bool gFailureTold = false;
} // namespace

cPersistentSetting::cPersistentSetting(const QString& key, QObject* parent) : QObject(parent), mKey(key) {}

QVariant cPersistentSetting::ReadStored(const QVariant& defaultValue) const
{
    return QSettings().value(mKey, defaultValue);
}

void cPersistentSetting::WriteStored(const QVariant& value) const
{
    WriteKey(mKey, value);
}

bool cPersistentSetting::WriteKey(const QString& key, const QVariant& value)
{
    QSettings settings;
    settings.setValue(key, value);
    settings.sync();
    if (settings.status() == QSettings::NoError) {
        gFailureTold = false;
        return true;
    }
    // The store is replaced whole or not at all: the file keeps the value it had.
    LOG_ERROR("%s Cannot write %s to %s", "WriteKey", key.toUtf8().constData(),
              settings.fileName().toLocal8Bit().constData());
    if (!gFailureTold) {
        gFailureTold = true;
        FileErrorMessage::Report(QStringLiteral("Settings"),
                                 QStringLiteral("A setting could not be saved: the settings file keeps its earlier "
                                                "values, and changes made now are lost when the application quits."));
    }
    return false;
}

#include "moc_PersistentSetting.cpp"
