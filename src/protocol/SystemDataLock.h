// Holds the global data lock for a scope: nothing is locked without a published system.
#pragma once

#include "CMNet2SystemBase.h"

struct sSystemDataLock {
    sSystemDataLock() { LockSystemData(); }
    ~sSystemDataLock() { UnlockSystemData(); }
    sSystemDataLock(const sSystemDataLock&) = delete;
    sSystemDataLock& operator=(const sSystemDataLock&) = delete;
};
