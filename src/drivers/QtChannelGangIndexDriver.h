// The QML face of an input channel's gang index (255: in no gang).
#pragma once

#include "ChannelGangIndexDriver.h"

#include <QObject>

class cQtChannelGangIndexDriver : public QObject, public cChannelGangIndexDriver
{
    Q_OBJECT
    Q_PROPERTY(UWORD value READ value NOTIFY valueChanged)

public:
    // Callers hold the data lock; the gang index is read from the record before this returns.
    explicit cQtChannelGangIndexDriver(UBYTE Channel, QObject* parent = nullptr);

    // The index as last stored on this object's thread.
    UWORD value() const { return mValue; }

    const char* GetClassName() const override { return "cQtChannelGangIndexDriver"; }
    // Called on the thread that read the record; the value reaches this object's thread by signal.
    void SetGangIndex(UBYTE gangIndex) override;

public slots:
    void UpdateGangIndexSlot(UBYTE GangIndex);

signals:
    void GangIndexInternalChangedSignal(UBYTE GangIndex);
    void valueChanged();

private:
    UBYTE mValue = kNoGang;
};
