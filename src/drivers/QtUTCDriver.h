// Answers the console's time request with the computer's UTC time and its local offset from UTC.
#pragma once

#include "RvDriverBase.h"

#include <QDateTime>

#include <functional>

class cQtUTCDriver : public cRvDriverBase
{
public:
    // The current UTC date and time; the system clock unless a test sets another.
    using tClock = std::function<QDateTime()>;

    // Callers hold the data lock: the driver subscribes to the time request.
    cQtUTCDriver();

    void SetClock(tClock clock);

    // A time request is answered straight to the console; other messages are ignored.
    void EntrypointMessage(cCMNetMessage& message) override;

private:
    tClock mClock;
};
