// Turns every message of one console parameter into a plain notify() for code that only needs to know
// that something changed.
#pragma once

#include "RvDriverBase.h"

#include <QObject>

class cQtNotifyDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    static constexpr UBYTE kChannelZero = 255; // stands for channel 0

    // Callers hold the data lock. With globalRefresh the scene and show recalls and the update notice
    // notify too.
    cQtNotifyDriver(UBYTE Param, eRegistryDest Dest, UBYTE Channel, bool GlobalRefresh);
    ~cQtNotifyDriver() override;

    void EntrypointMessage(cCMNetMessage& message) override;

    UBYTE GetParam() const { return mParam; }
    eRegistryDest GetDest() const { return mDest; }
    UBYTE GetChannel() const { return mChannel; }
    bool IsGlobalRefresh() const { return mGlobalRefresh; }

signals:
    void notify();

private:
    UBYTE mParam;
    eRegistryDest mDest;
    UBYTE mChannel;
    bool mGlobalRefresh;
};
