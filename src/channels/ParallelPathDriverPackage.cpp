// Parallel-path package: binding of its five drivers and their release under the lock.
#include "ParallelPathDriverPackage.h"

#include "AudioChannel.h"
#include "BreakpointTables.h"
#include "CompRecipient.h"
#include "CreateOrReassignDriver.h"
#include "DriverCleaner.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "SystemDataLock.h"

// Binds the drivers of a compressor's parallel path to one channel, and binds them again on each
// SetChannel call with a channel. The two lambdas there pass the shared cleaner along with every
// driver, and the destructor uses it to release them all under the data lock.
cParallelPathDriverPackage::cParallelPathDriverPackage(cAudioChannel* Channel, QObject* Parent)
    : QObject(Parent), mCleaner(new cDriverCleaner(this))
{
    SetChannel(Channel);
}

cParallelPathDriverPackage::~cParallelPathDriverPackage()
{
    sSystemDataLock lock;
    mCleaner->CleanProperties();
}

void cParallelPathDriverPackage::SetChannel(cAudioChannel* Channel)
{
    // A null channel leaves the drivers on the channel they had.
    if (!Channel)
        return;
    const auto index = static_cast<UBYTE>(Channel->channelIndex());
    const auto bind = [&](cParamDriver*& member, UBYTE param, void (cParallelPathDriverPackage::*notify)()) {
        // The change signal goes out only when the helper returns true. The channel index is
        // passed both as channel and as the later index argument.
        if (CreateOrReassignDriver(mCleaner, &member, param, DEST_COMP, index, 0, index, true, false,
                                   CMNET_OBJ_SCAN_ON_REQUEST))
            emit(this->*notify)();
    };
    // The fader law that ends at 0 dB keeps both levels from ever being set above unity.
    const auto bindCC = [&](cNonLinearCCDriver*& member, UBYTE param, void (cParallelPathDriverPackage::*notify)()) {
        if (CreateOrReassignDriver(mCleaner, &member, &gFaderLawTo0dB, param, DEST_COMP, index, 0, index, true, false,
                                   CMNET_OBJ_SCAN_ON_REQUEST))
            emit(this->*notify)();
    };
    bind(mParallelPathDriver, PARAM_COMP_PARALLEL_IN, &cParallelPathDriverPackage::parallelPathDriverChanged);
    bind(mWetDriver, PARAM_COMP_PARALLEL_WET, &cParallelPathDriverPackage::wetDriverChanged);
    bind(mDryDriver, PARAM_COMP_PARALLEL_DRY, &cParallelPathDriverPackage::dryDriverChanged);
    // Wet and dry each have a second driver on the same parameter, so the raw value and the fader
    // position describe one level.
    bindCC(mWetCCDriver, PARAM_COMP_PARALLEL_WET, &cParallelPathDriverPackage::wetCCDriverChanged);
    bindCC(mDryCCDriver, PARAM_COMP_PARALLEL_DRY, &cParallelPathDriverPackage::dryCCDriverChanged);
}

#include "moc_ParallelPathDriverPackage.cpp"
