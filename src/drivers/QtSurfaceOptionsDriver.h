// Sends one option of the console surface (a 32-bit value) from a QML position between 0 and 1. It
// never reads the console: `value` shows what this application last wrote.
#pragma once

#include "DriverMessageQueue.h"
#include "RvDriverBase.h"

#include <QObject>

class cQtSurfaceOptionsDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT
    Q_PROPERTY(float value READ value WRITE setValue NOTIFY valueChanged)

public:
    static constexpr double kFullScale = 65535.0;

    // Callers hold the data lock: the driver subscribes.
    cQtSurfaceOptionsDriver(UBYTE param, QObject* parent);

    float value() const { return mPosition; }
    // Queues the position as a 32-bit value (position x 65535, toward zero, negative as 0).
    void setValue(float position);

    // Queues a copy, with this driver as sender when withSender is set, and asks for one scan.
    void QueueMessage(const cCMNetMessage& message, bool withSender);

    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage&) override {}

signals:
    void valueChanged();

private:
    cDriverMessageQueue mQueue;
    float mPosition = 0.0f;
};
