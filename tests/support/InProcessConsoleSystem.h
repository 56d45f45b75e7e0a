// The in-process console system for tests: the real protocol system published as the process-wide
// one, console-side parameter messages, the real scan-list ticks run synchronously under the data
// lock, and a link that records what would go to the console.
#pragma once

#include "CMNet2System.h"
#include "CMNetMessage.h"
#include "Recorders.h"
#include "StoreRecipient.h"

#include <cstdint>
#include <memory>

class InProcessConsoleSystem
{
public:
    enum class eRecipients {
        CoreOnly, // the system as built, recipients and null recipients
        StandIns, // plus stand-in recipients where console modules have none yet (scene manager)
    };

    explicit InProcessConsoleSystem(eRecipients recipients = eRecipients::StandIns, EventLog* events = nullptr);
    ~InProcessConsoleSystem();
    InProcessConsoleSystem(const InProcessConsoleSystem&) = delete;
    InProcessConsoleSystem& operator=(const InProcessConsoleSystem&) = delete;

    cCMNet2System* System() const { return mSystem; }
    RecordingLink& Link() { return *mLink; }
    EventLog& Events() { return *mEvents; }

    // Puts a storing recipient into a destination slot, replacing what was there; the system owns it.
    StoreRecipient* AddStoreRecipient(UBYTE dest, std::size_t params = 64, std::size_t channels = 128);

    // As if from the console: dispatched without a source, so nothing goes back out.
    void SendFromConsole(cCMNetMessage message);
    void SendFromConsole(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value);
    void SendFromConsole32(UBYTE dest, UBYTE param, uint32_t value);

    // One action tick as the system-call thread runs it: 12 ticks the first list and the requested
    // scans, 13 the second list.
    void RunTick(UBYTE tickParam);
    // Parameter 12 then 13, `pairs` times.
    void RunTicks(int pairs = 1);

    // A value of the mirror, read through the destination's recipient under the data lock.
    ULONG MirrorValue(UBYTE dest, UBYTE param, UWORD channel = 0, UBYTE mix = 0) const;

    static cCMNetMessage ParamMessage(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value, UBYTE source = 0);
    static cCMNetMessage Param32Message(UBYTE dest, UBYTE param, uint32_t value);
    static cCMNetMessage TickMessage(UBYTE param);

private:
    std::unique_ptr<EventLog> mOwnedEvents;
    EventLog* mEvents;
    std::unique_ptr<RecordingLink> mLink;
    cCMNet2System* mSystem;
};
