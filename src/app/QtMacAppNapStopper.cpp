// The App-Nap guard over the process-activity service. Called on the GUI thread only.
#include "QtMacAppNapStopper.h"

#include "ProcessActivity.h"

namespace {
// The platform's full set of background-activity option bits.
constexpr std::uint64_t kActivityOptions = 255;
const char* const kActivityReason = "Accurate heartbeat timer required";

cProcessActivity::Token gActivityToken = nullptr;
} // namespace

void cQtMacAppNapStopper::PreventAppNap(bool prevent)
{
    if (prevent) {
        if (!gActivityToken)
            gActivityToken = cProcessActivity::Begin(kActivityOptions, QString::fromLatin1(kActivityReason));
    } else if (gActivityToken) {
        cProcessActivity::End(gActivityToken);
        gActivityToken = nullptr;
    }
}

bool cQtMacAppNapStopper::IsAppNapPrevented()
{
    return gActivityToken != nullptr;
}

#include "moc_QtMacAppNapStopper.cpp"
