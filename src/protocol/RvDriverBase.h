// Base of every driver: a network object that owns its subscriptions to recipients' inform lists
// and drops them all when it is destroyed.
#pragma once

#include "CMNetObject.h"
#include "KXTypes.h"
#include "RegistryDest.h"

#include <QVarLengthArray>

#include <compare>

class cRvDriverBase : public cCMNetObject
{
public:
    explicit cRvDriverBase(eCMNetObjectScanStyle style);
    ~cRvDriverBase() override;

    const char* GetClassName() const override { return "cRvDriverBase"; }

    // Callers hold the data lock. Adding a held entry point, or removing one not held, changes nothing.
    void AddEntrypoint(eRegistryDest dest, UBYTE param, UWORD channel);
    void RemoveEntrypoint(eRegistryDest dest, UBYTE param, UWORD channel);
    // Subscribes to the parameter on every channel; lasts until ClearEntrypoints or destruction.
    void AddAllChannelEntrypoint(eRegistryDest dest, UBYTE param);
    // Leaves every subscription held, per-channel and all-channel.
    void ClearEntrypoints();

private:
    struct sEntrypoint {
        bool mAllChannels;
        UBYTE mDest;
        UBYTE mParam;
        UWORD mChannel;
        auto operator<=>(const sEntrypoint&) const = default;
    };

    // False when the entry point is held already, or (Erase) was not held.
    bool Insert(const sEntrypoint& entry);
    bool Erase(const sEntrypoint& entry);

    // In order and without duplicates. A driver holds one or two as a rule, and thousands of drivers
    // are made at start-up, so they live inside the driver rather than in nodes of their own.
    QVarLengthArray<sEntrypoint, 2> mEntrypoints;
};
