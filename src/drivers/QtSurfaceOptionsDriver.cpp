// Surface options driver: the position-to-value conversion and the queued send.
#include "QtSurfaceOptionsDriver.h"

#include "GlobalRecall.h"
#include "MessageTypes.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Turns a position into a whole 32-bit number, writes it low byte first into one reused message
// and queues that for the console. A write runs from setValue through QueueMessage into the queue,
// and the deferred tick empties the queue in ActionTick. The position is kept as written, so a
// read gives back the fraction and not the truncated number.
std::uint32_t PositionToValue(float position)
{
    const double product = std::trunc(double(position) * cQtSurfaceOptionsDriver::kFullScale);
    // Written as a negation because every comparison with NaN is false. A position of 0.5 gives
    // 32767.5, truncated to 32767.
    if (!(product > 0.0)) // negative, zero or not a number
        return 0;
    // Converting a double beyond the 32-bit range is undefined, so large positions stop at the
    // maximum.
    if (product >= double(std::numeric_limits<std::uint32_t>::max()))
        return std::numeric_limits<std::uint32_t>::max();
    return static_cast<std::uint32_t>(product);
}

} // namespace

cQtSurfaceOptionsDriver::cQtSurfaceOptionsDriver(UBYTE param, QObject* parent)
    : QObject(parent), cRvDriverBase(CMNET_OBJ_SCAN_ON_REQUEST)
{
    AddEntrypoint(DEST_SURF_OPTS, param, 0);
    BuildParamMessage(mMessage, DEST_SURF_OPTS, param, 0, 0);
}

void cQtSurfaceOptionsDriver::setValue(float position)
{
    const std::uint32_t value = PositionToValue(position);
    for (std::size_t i = 0; i < 4; ++i)
        mMessage.Put(ParamMsg::kValue32 + i, static_cast<UBYTE>(value >> (8 * i)));
    QueueMessage(mMessage, true);
    mPosition = position;
    emit valueChanged();
}

void cQtSurfaceOptionsDriver::QueueMessage(const cCMNetMessage& message, bool withSender)
{
    mQueue.Push(message, withSender ? this : nullptr);
    RequestDeferredTick();
}

void cQtSurfaceOptionsDriver::ActionTick()
{
    mQueue.SendAll();
}

#include "moc_QtSurfaceOptionsDriver.cpp"
