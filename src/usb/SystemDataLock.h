// Holds the global data lock for a scope, as the USB models do while they create, delete or re-bind
// drivers and read recipient data.
#pragma once

#include "CMNet2SystemBase.h"

struct sSystemDataLock {
    sSystemDataLock() { LockSystemData(); }
    ~sSystemDataLock() { UnlockSystemData(); }
    sSystemDataLock(const sSystemDataLock&) = delete;
    sSystemDataLock& operator=(const sSystemDataLock&) = delete;
};
