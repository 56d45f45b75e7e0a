// Keeps the operating system from throttling the process while a console connection is up, because
// the keep-alive and the action tick need accurate timers.
#pragma once

#include <QObject>

class cQtMacAppNapStopper : public QObject
{
    Q_OBJECT

public:
    // true: hold one process activity (a second call holds no second one); false: release it.
    static void PreventAppNap(bool prevent);
    static bool IsAppNapPrevented();
};
