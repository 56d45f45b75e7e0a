// Breakpoint-table position driver for QML.
#include "NonLinearCCDriver.h"

#include "DummyParent.h"
#include "NonLinearLookup.h"

namespace {
// QML sees a position while the base class holds the 16-bit value that belongs to it. A QML write
// stores the position, snaps the value to a breakpoint and asks for a tick; a value arriving
// through SetValue takes the opposite way, and the base derives the position from it.
cDummyParent gQtNonLinearCCDummyParent(QStringLiteral("QtNonLinearCCDummyParent"));
constexpr UWORD kOffsetBinarySign = 0x8000;
} // namespace

cNonLinearCCDriver::cNonLinearCCDriver(const cNonLinearLookup* table, UBYTE param, eRegistryDest dest, UBYTE channel,
                                       UBYTE mix, UBYTE extraChannel, bool channelSpecific, bool filterMix,
                                       eCMNetObjectScanStyle style)
    : QObject(&gQtNonLinearCCDummyParent),
      cNonLinearCCDriverBase(table, param, dest, channel, mix, extraChannel, channelSpecific, filterMix, style)
{
    // Forced, so the position is derived from the table even when the value read equals the cached
    // one.
    Refresh(true);
}

void cNonLinearCCDriver::setFloatValue(float value)
{
    // Stored before the signal, so a handler that reads floatValue gets the position as given.
    StoreFloatValue(value);
    if (SetFloatValue(value)) {
        ScheduleScan();
        emit floatValueChanged();
    }
}

bool cNonLinearCCDriver::SetValue(UWORD value, bool force)
{
    const bool changed = cNonLinearCCDriverBase::SetValue(value, force);
    if (changed)
        emit floatValueChanged();
    return changed;
}

float cNonLinearCCDriver::getFloatValueForDBValue(int dbValue) const
{
    const cNonLinearLookup* table = GetLookup();
    // A last index of 0 would make the division below divide by zero.
    if (!table || table->GetLastIndex() == 0)
        return 0.0f;
    // Flipping the top bit maps signed gains to ascending unsigned codes: 0 becomes 0x8000 and
    // -256 (-1 dB) becomes 0x7F00.
    const UWORD code = static_cast<UWORD>(static_cast<UWORD>(dbValue) ^ kOffsetBinarySign);
    return static_cast<float>(table->GetIndex(code)) / static_cast<float>(table->GetLastIndex());
}

#include "moc_NonLinearCCDriver.cpp"
