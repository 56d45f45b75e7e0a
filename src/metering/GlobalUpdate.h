// The one 40 ms refresh tick that every meter and custom-drawn item follows. It runs only while
// something has news: whoever has a change asks for the next tick, and a tick that finds no request
// since the one before stops the timer until the next request.
#pragma once

#include <QObject>

#include <atomic>

class QTimer;

class cGlobalUpdate : public QObject
{
    Q_OBJECT

public:
    static constexpr int kUpdateIntervalMs = 40;

    // Made on first use, on the GUI thread, and kept until the process ends.
    static cGlobalUpdate* Instance();

    // Asks for the next tick; from any thread. Allocates nothing while the tick runs (a resting tick
    // started from another thread is started through one queued call).
    void Request();
    bool IsRunning() const { return mRunning.load(std::memory_order_acquire); }

signals:
    void Update();

public slots:
    void UpdateTimer();

private:
    cGlobalUpdate();
    void Start();

    QTimer* mTimer;
    std::atomic<bool> mRequested{false};
    std::atomic<bool> mRunning{false};
};
