// Console system fixtures.
#include "SystemFixture.h"

#include "NVData.h"

void SystemFixture::Build(InProcessConsoleSystem::eRecipients recipients)
{
    mConsole = std::make_unique<InProcessConsoleSystem>(recipients, &mEvents);
    mSystem = mConsole->System();
    mLink = &mConsole->Link();
}

void SystemFixture::TearDown()
{
    mLink = nullptr;
    mSystem = nullptr;
    // Ended here rather than by the fixture's destructor: mEvents is declared after mConsole and
    // would be destroyed first, while the console was still built on its address.
    mConsole.reset();
}

RecordingRecipient* SystemFixture::AddRecipient(UBYTE dest, std::size_t params, std::size_t channels)
{
    auto* recipient = new RecordingRecipient(mSystem->GetNVData(), mEvents, "recipient", params, channels);
    mSystem->SetRecipient(dest, recipient);
    return recipient;
}
