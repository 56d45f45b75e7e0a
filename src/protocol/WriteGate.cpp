// Write gate registry.
#include "WriteGate.h"

#include <atomic>

namespace {
std::atomic<iWriteGate*> gGate{nullptr};
}

void SetWriteGate(iWriteGate* gate)
{
    // Release pairs with the acquire in GetWriteGate, so a thread that sees the pointer also sees
    // the gate as it was built.
    gGate.store(gate, std::memory_order_release);
}

iWriteGate* GetWriteGate()
{
    return gGate.load(std::memory_order_acquire);
}

bool MayWrite(const cCMNetMessage& message)
{
    // Read once, so the null test and the call work on the same pointer.
    iWriteGate* gate = GetWriteGate();
    return !gate || gate->MayWrite(message);
}

bool MayUse(int permission)
{
    iWriteGate* gate = GetWriteGate();
    return !gate || gate->MayUse(permission);
}
