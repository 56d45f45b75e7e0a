// UTC driver: the time reply, built and sent on the system-call thread.
#include "QtUTCDriver.h"

#include "CMNet2System.h"
#include "ConsoleLink.h"
#include "MessageTypes.h"
#include "TimeReplyFormat.h"

#include <QTimeZone>

#include <cstdint>

namespace {

// Answers a time request with one prebuilt reply: type, length and frame kind are set once, and
// each answer rewrites only the two 32-bit words, low byte first. The clock can be replaced, and
// an empty one falls back to the system clock, so EntrypointMessage has a function to call.
void PutWord(cCMNetMessage& message, std::size_t offset, std::uint32_t word)
{
    for (std::size_t i = 0; i < 4; ++i)
        message.Put(offset + i, static_cast<UBYTE>(word >> (8 * i)));
}

} // namespace

cQtUTCDriver::cQtUTCDriver() : cRvDriverBase(CMNET_OBJ_SCAN_NONE), mClock(&QDateTime::currentDateTimeUtc)
{
    mMessage.mType = MV_MT_TIME_REPLY;
    mMessage.SetLength(TimeReply::kLength);
    mMessage.SetLongFrame(true);
    AddEntrypoint(DEST_REGISTRY, REGISTRY_INFORM_TIME_REQUEST, 0);
}

void cQtUTCDriver::SetClock(tClock clock)
{
    mClock = clock ? std::move(clock) : tClock(&QDateTime::currentDateTimeUtc);
}

void cQtUTCDriver::EntrypointMessage(cCMNetMessage& message)
{
    if (message.mType != MV_MT_TIME_REQUEST)
        return;
    const QDateTime utc = mClock().toUTC();
    const QDateTime local = utc.toLocalTime();
    // In seconds, positive east of Greenwich, daylight saving included: one hour ahead gives 3600.
    const int offset = QTimeZone::systemTimeZone().offsetFromUtc(local);

    PutWord(mMessage, TimeReply::kUtcSeconds, static_cast<std::uint32_t>(utc.toSecsSinceEpoch()));
    // A negative offset keeps its two's complement bits: -3600 goes out as F0 F1 FF FF.
    PutWord(mMessage, TimeReply::kUtcOffset, static_cast<std::uint32_t>(static_cast<std::int32_t>(offset)));
    SendMessageToConsole(mMessage);
}
