// The mute flags of a channel list, kept current from the channels' mute drivers.
#include "QtMuteAssertBitField.h"

#include "MuteDriver.h"
#include "ParamDriver.h"

// Reads each mute driver once at construction and again on its valueChanged signal, folding the
// results into one word of flags. The position in the list picks the bit, so a skipped entry does
// not shift the ones after it.
cQtMuteAssertBitField::cQtMuteAssertBitField(const QList<QObject*>& channels, QObject* parent) : QObject(parent)
{
    for (int i = 0; i < channels.size(); ++i) {
        auto* strip = dynamic_cast<iMuteDriver*>(channels.at(i));
        cParamDriver* driver = strip ? strip->muteDriver() : nullptr;
        if (!driver)
            continue;
        UpdateBit(i, driver);
        connect(driver, &cParamDriver::valueChanged, this, [this, i, driver] { UpdateBit(i, driver); });
    }
}

void cQtMuteAssertBitField::UpdateMuteAssertBitField(int index)
{
    // A direct call has no sender, so the cast gives null and no flag changes.
    if (const auto* driver = qobject_cast<const cParamDriver*>(sender()))
        UpdateBit(index, driver);
}

void cQtMuteAssertBitField::UpdateBit(int index, const cParamDriver* driver)
{
    // Index 5 gives mask 0x20, so the other flags survive both the OR and the AND-NOT.
    const ulong mask = 1UL << (index % 32);
    if (driver->value() != 0)
        mBitField |= mask;
    else
        mBitField &= ~mask;
    emit bfChanged();
}

#include "moc_QtMuteAssertBitField.cpp"
