// AMM slots.
#include "AmmChannel.h"

#include "CMNet2SystemBase.h"
#include "ChannelParams.h"
#include "InputChannel.h"
#include "ParamDriver.h"
#include "RegistryDest.h"

using namespace ChannelParams;

// Couples one mixer slot to its two drivers and to the input shown on it. The priority lives both
// in its driver and in mPriorityLevel; CopyPriorityLevel carries driver changes to the member,
// setPriorityLevel writes member and driver. Names, designators and colour are not stored but
// asked of the assigned input, and are empty or 0 without one. setInputChannel keeps the link
// two-way by writing the slot index into the input.
cAmmChannel::cAmmChannel(int index, QObject* parent)
    : cChannel(parent, index, index + 1, AMM, QStringLiteral("AMM"), kNoColour)
{
    const auto slot = static_cast<UBYTE>(index);
    LockSystemData();
    mActiveDriver = new cParamDriver(kAmmActive, DEST_AMM, slot, 0, 0, true, false, CMNET_OBJ_SCAN_ON_REQUEST);
    mPriorityLevelDriver = new cParamDriver(kAmmPriority, DEST_AMM, slot, 0, 0, true, false, CMNET_OBJ_SCAN_ON_REQUEST);
    UnlockSystemData();
    connect(mPriorityLevelDriver, &iQtValueDriverInterface::valueChanged, this, &cAmmChannel::CopyPriorityLevel);
    // Picks up a value the driver may have held before the connection was made.
    CopyPriorityLevel();
}

cAmmChannel::~cAmmChannel()
{
    LockSystemData();
    delete mActiveDriver;
    delete mPriorityLevelDriver;
    UnlockSystemData();
}

void cAmmChannel::CopyPriorityLevel()
{
    const UWORD level = mPriorityLevelDriver->value();
    if (level == mPriorityLevel)
        return;
    mPriorityLevel = level;
    emit priorityLevelChanged();
}

void cAmmChannel::setPriorityLevel(UWORD level)
{
    if (level == mPriorityLevel)
        return;
    // Stored before the driver is written: if valueChanged comes back during setValue,
    // CopyPriorityLevel finds the same level and priorityLevelChanged goes out once.
    mPriorityLevel = level;
    mPriorityLevelDriver->setValue(level);
    emit priorityLevelChanged();
}

QString cAmmChannel::channelName() const
{
    return mInputChannel ? mInputChannel->channelName() : QString();
}

QString cAmmChannel::shortDesignator() const
{
    return mInputChannel ? mInputChannel->shortDesignator() : QString();
}

QString cAmmChannel::designator() const
{
    return mInputChannel ? mInputChannel->designator() : QString();
}

QString cAmmChannel::designatorTwoLine() const
{
    return mInputChannel ? mInputChannel->designatorTwoLine() : QString();
}

int cAmmChannel::channelColorId() const
{
    return mInputChannel ? mInputChannel->channelColorId() : 0;
}

void cAmmChannel::setInputChannel(cInputChannel* input)
{
    if (input == mInputChannel)
        return;
    // Example: an input moves from slot 5 to slot 3. Slot 3 has written 3 into it, so slot 5 sees
    // 3 instead of 5 and leaves the index alone.
    if (mInputChannel) {
        disconnect(mInputChannel, &cChannel::channelNameChanged, this, &cChannel::channelNameChanged);
        // A rebuild that moves the input to a lower slot has given it that slot already.
        if (mInputChannel->ammIndex() == channelIndex())
            mInputChannel->setAmmIndex(-1);
    }
    mInputChannel = input;
    if (mInputChannel) {
        connect(mInputChannel, &cChannel::channelNameChanged, this, &cChannel::channelNameChanged);
        mInputChannel->setAmmIndex(channelIndex());
    }
    // Each of these texts is read from the input, so all are announced with it.
    emit inputChannelChanged();
    emit channelNameChanged();
    emit designatorChanged();
    emit designatorTwoLineChanged();
    emit shortDesignatorChanged();
    emit channelColorIdChanged();
}

void cAmmChannel::Activate()
{
    constexpr UWORD kZeroDbPriority = 0x8000;
    // Written to the driver, not through setPriorityLevel; mPriorityLevel follows by valueChanged.
    // Values already in place are not written again.
    if (mPriorityLevelDriver->value() != kZeroDbPriority) {
        mPriorityLevelDriver->setValue(kZeroDbPriority);
    }
    if (mActiveDriver->value() != 1) {
        mActiveDriver->setValue(1);
    }
}

#include "moc_AmmChannel.cpp"
