// Sends the console's reset of the mix settings for a role (standard or monitor). The message carries
// the model's box id beside its wire bytes, for the offline scene responder that loads that model's
// factory defaults.
#pragma once

#include "KXTypes.h"
#include "RvDriverBase.h"

#include <QMutex>
#include <QObject>

class cQtResetMixSettingsDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    enum eResetType : UBYTE { RESET_STANDARD_ROLE = 0, RESET_MONITOR_ROLE = 1 };

    cQtResetMixSettingsDriver();

    // Any thread. A box id that names no console model is logged and nothing is sent.
    void Reset(UBYTE Type, UBYTE BoxId);

    // On the system-call thread: sends the last request, once per requested tick.
    void ActionTick() override;

private:
    QMutex mMutex;
    UBYTE mType = RESET_STANDARD_ROLE; // guarded by mMutex
    UBYTE mBoxID = 0;                  // guarded by mMutex
    bool mPending = false;             // guarded by mMutex; set by Reset until its message is sent
};
