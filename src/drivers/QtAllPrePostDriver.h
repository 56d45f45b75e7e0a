// One of a mix's bulk pre/post buttons (all pre, all post): value reads 1 while every send into the mix
// that can be switched is in the driver's state; every write sends the bulk command for the mix.
#pragma once

#include "QtAllOnOffDriver.h"

class cQtAllPrePostDriver : public cQtAllOnOffDriver
{
    Q_OBJECT

public:
    // Callers hold the data lock. Pre chooses the all-pre driver, else the all-post driver.
    cQtAllPrePostDriver(UBYTE Mix, bool Pre);

    const char* GetClassName() const override { return "cQtAllPrePostDriver"; }

protected:
    UBYTE CommandValue() const override;
};
