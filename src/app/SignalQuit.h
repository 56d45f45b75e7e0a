// Quits the event loop when the process is asked to stop from outside (SIGTERM, SIGINT), so that the
// ordered shutdown still runs.
#pragma once

#include <QObject>

#include <csignal>

class QSocketNotifier;

class cSignalQuit : public QObject
{
    Q_OBJECT

public:
    // Installs the handlers; one object at a time.
    explicit cSignalQuit(QObject* parent = nullptr);
    // Puts the previous handlers back.
    ~cSignalQuit() override;

private:
    void ReadSignal();

    QSocketNotifier* mNotifier = nullptr;
    struct sigaction mPreviousTerm {};
    struct sigaction mPreviousInt {};
    bool mInstalled = false;
};
