// One mute flag per channel of a list, so QML can test a channel's group assignments against it.
#pragma once

#include <QList>
#include <QObject>

class cParamDriver;

class cQtMuteAssertBitField : public QObject
{
    Q_OBJECT
    Q_PROPERTY(ulong bf READ bf NOTIFY bfChanged)

public:
    // Bit i follows the mute driver of entry i; entries that give no mute driver keep their bit clear.
    explicit cQtMuteAssertBitField(const QList<QObject*>& channels, QObject* parent = nullptr);

    ulong bf() const { return mBitField; }

public slots:
    void UpdateMuteAssertBitField(int index);

signals:
    void bfChanged();

private:
    void UpdateBit(int index, const cParamDriver* driver);

    ulong mBitField = 0;
};
