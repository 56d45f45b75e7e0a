// One key of the local settings store as a QML object whose value is written the moment it changes.
#pragma once

#include <QObject>
#include <QString>
#include <QVariant>

class cPersistentSetting : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString key READ key CONSTANT)

public:
    cPersistentSetting(const QString& key, QObject* parent);

    QString key() const { return mKey; }

    // Writes and flushes one key of the store. False when the store could not be written: the file keeps
    // what it held, and the person is told (once for a run of failures).
    static bool WriteKey(const QString& key, const QVariant& value);

public slots:
    // Re-reads the key (the default when missing); announces a different value only when asked.
    virtual void Reload(bool notify) = 0;

signals:
    void valueChanged();

protected:
    QVariant ReadStored(const QVariant& defaultValue) const;
    // Written and flushed (WriteKey) before the caller announces the change.
    void WriteStored(const QVariant& value) const;

private:
    const QString mKey;
};
