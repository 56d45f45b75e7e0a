// The one 40 ms refresh tick that every meter and custom-drawn item follows.
#pragma once

#include <QObject>

class QTimer;

class cGlobalUpdate : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUpdateIntervalMs = 40;

    // Made on first use, on the GUI thread, and kept until the process ends.
    static cGlobalUpdate* Instance();

signals:
    void Update();

public slots:
    void UpdateTimer();

private:
    cGlobalUpdate();

    QTimer* mTimer;
};
