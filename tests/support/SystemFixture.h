// Test fixtures over a real console system published as the process-wide one: the system as built
// (SystemFixture) and the in-process console system, which adds stand-ins for the recipients that do
// not exist yet (ConsoleSystemFixture).
#pragma once

#include "InProcessConsoleSystem.h"
#include "Recorders.h"

#include <gtest/gtest.h>

#include <memory>

class SystemFixture : public ::testing::Test
{
protected:
    void SetUp() override { Build(InProcessConsoleSystem::eRecipients::CoreOnly); }
    void TearDown() override;

    void Build(InProcessConsoleSystem::eRecipients recipients);

    // Enters a recording recipient into a destination slot (the system owns it).
    RecordingRecipient* AddRecipient(UBYTE dest, std::size_t params = 30, std::size_t channels = 256);

    static cCMNetMessage ParamMessage(UBYTE dest, UBYTE param, UBYTE channel, UBYTE mix, UWORD value, UBYTE source = 0)
    {
        return InProcessConsoleSystem::ParamMessage(dest, param, channel, mix, value, source);
    }
    static cCMNetMessage Param32Message(UBYTE dest, UBYTE param, uint32_t value)
    {
        return InProcessConsoleSystem::Param32Message(dest, param, value);
    }
    static cCMNetMessage TickMessage(UBYTE param) { return InProcessConsoleSystem::TickMessage(param); }

    std::unique_ptr<InProcessConsoleSystem> mConsole;
    cCMNet2System* mSystem = nullptr;
    EventLog mEvents;
    RecordingLink* mLink = nullptr;
};

// The in-process console system: the real system with stand-ins where recipients do not exist yet.
class ConsoleSystemFixture : public SystemFixture
{
protected:
    void SetUp() override { Build(InProcessConsoleSystem::eRecipients::StandIns); }
};
