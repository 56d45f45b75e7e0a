// The QML face of an input channel's gang index (255: in no gang).
#pragma once

#include "ChannelGangIndexDriver.h"

#include <QObject>

class cQtChannelGangIndexDriver : public QObject, public cChannelGangIndexDriver
{
    Q_OBJECT
    Q_PROPERTY(int value READ value NOTIFY valueChanged)

public:
    // Callers hold the data lock; the gang index is read from the record before this returns.
    explicit cQtChannelGangIndexDriver(UBYTE Channel, QObject* parent = nullptr);

    int value() const { return GetGangIndex(); }

    const char* GetClassName() const override { return "cQtChannelGangIndexDriver"; }
    // Announced on the thread that read the record.
    void SetGangIndex(UBYTE gangIndex) override;

signals:
    void valueChanged();
};
