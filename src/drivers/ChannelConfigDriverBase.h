// Follows the console's bus configuration, input stereo links and mix stereo flags, re-read on every
// recall, and tells its face whether anything changed.
#pragma once

#include "KXTypes.h"
#include "RvDriverBase.h"

#include <array>
#include <cstdint>
#include <mutex>

// The bus configuration as the mixer configuration holds it: eight bytes and a 16-bit word.
struct sChannelBusConfig {
    static constexpr std::size_t kBytes = 8;
    UBYTE mBytes[kBytes] = {};
    UWORD mWord = 0;
};

class cChannelConfigDriverBase : public cRvDriverBase
{
public:
    // Words of 32 bits: input pair links (bit p: inputs 2p and 2p + 1) or mix stereo flags (bit m: mix m).
    using tStereoWords = std::array<std::uint32_t, 4>;

    // Subscribes to the recall notices; reads nothing until Update.
    cChannelConfigDriverBase();
    ~cChannelConfigDriverBase() override;

    void EntrypointMessage(cCMNetMessage& message) override;
    const char* GetClassName() const override { return "cChannelConfigDriverBase"; }
    // Runs after every check, with the driver's mutex released.
    virtual void ConfigUpdated(bool changed, UBYTE nvUpdateType) = 0;

    // Copies from the live record what differs; true when anything was copied.
    bool UpdateFromImage();
    // UpdateFromImage plus the connected console's box id; ConfigUpdated(force or changed, type).
    void Update(bool force, UBYTE nvUpdateType);
    // The three parts of the configuration, taken under one hold of the mutex.
    sChannelBusConfig GetConfig(tStereoWords& inputLinks, tStereoWords& mixStereo) const;
    UBYTE GetBoxID() const;

private:
    mutable std::mutex mMutex;
    UBYTE mBoxID = 0;
    sChannelBusConfig mBusConfig;
    tStereoWords mInputLinks{};
    tStereoWords mMixStereo{};
};
