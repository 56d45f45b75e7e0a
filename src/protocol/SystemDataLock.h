// Holds the global data lock for a scope, as code that creates, deletes or re-binds drivers or reads
// recipient data from outside the protocol thread does.
#pragma once

#include "CMNet2SystemBase.h"

struct sSystemDataLock {
    sSystemDataLock() { LockSystemData(); }
    ~sSystemDataLock() { UnlockSystemData(); }
    sSystemDataLock(const sSystemDataLock&) = delete;
    sSystemDataLock& operator=(const sSystemDataLock&) = delete;
};
