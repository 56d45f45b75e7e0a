// Qt layer configuration driver: the pending-bank set and the GUI copy.
#include "QtLayerConfigDriver.h"

#include "ConsoleLog.h"

#include <algorithm>

// Keeps a copy of the layer banks for the GUI and refreshes it when the base reports changes.
// StripChanged marks the bank in mPendingBanks and emits a signal whose slot, UpdateLayer, clears
// the mark, copies the bank and announces it. A configuration change takes a similar path for the
// whole set through UpdateConfig.
cQtLayerConfigDriver::cQtLayerConfigDriver(QObject* parent, eCMNetObjectScanStyle ScanStyle)
    : QObject(parent), cLayerConfigDriverBase(ScanStyle)
{
    connect(this, &cQtLayerConfigDriver::DrvConfigChanged, this, &cQtLayerConfigDriver::UpdateConfig);
    connect(this, &cQtLayerConfigDriver::DrvLayerChanged, this, &cQtLayerConfigDriver::UpdateLayer);
    // Runs after the connects, so a change signal raised during it finds its slot.
    Update(true);
}

void cQtLayerConfigDriver::LayerConfigChanged(bool changed)
{
    if (changed)
        emit DrvConfigChanged();
}

void cQtLayerConfigDriver::StripChanged(UBYTE bank, UBYTE strip, UBYTE reference, UBYTE byte)
{
    // Bank 3 sets bit value 8; the set has 16 bits, so bank must stay below 16.
    const auto bit = static_cast<std::uint16_t>(1u << bank);
    // Only the first change of a burst queues a refresh: the refresh copies the whole bank.
    if ((mPendingBanks.fetch_or(bit) & bit) == 0)
        emit DrvLayerChanged(bank);
    emit DrvStripChanged(bank, strip, reference, byte);
}

void cQtLayerConfigDriver::UpdateConfig()
{
    // Cleared before the copy, as in UpdateLayer, so a strip change during it queues its own
    // refresh.
    mPendingBanks.store(0);
    GetAllLayers(mGui.mBanks);
    emit ConfigChanged();
}

void cQtLayerConfigDriver::UpdateLayer(UBYTE Bank)
{
    if (Bank >= kNumBanks) {
        LOG_ERROR("cQtLayerConfigDriver::UpdateLayer Bank:%d out of range", Bank);
        return;
    }
    // Cleared before the copy: a change arriving meanwhile is either copied now or queues a new refresh.
    mPendingBanks.fetch_and(static_cast<std::uint16_t>(~(1u << Bank)));
    CopyConfirmedLayer(mGui.mBanks[Bank], Bank);
    emit LayerChanged(Bank);
}

void cQtLayerConfigDriver::UpdateStrip(UBYTE Bank, UBYTE Strip, UBYTE Type, UBYTE Index)
{
    sNVLayer* layer = GetLayer(Bank);
    if (!layer || Strip >= kNumStrips) {
        LOG_ERROR("cQtLayerConfigDriver::UpdateStrip Bank:%d Strip:%d out of range", Bank, Strip);
        return;
    }
    // Writes the GUI copy alone; a later refresh of a bank below kNumBanks overwrites it.
    layer->mStrips[Strip].mAssignment = Type;
    layer->mStrips[Strip].mByte = Index;
    emit LayerChanged(Bank);
}

const sNVLayer* cQtLayerConfigDriver::BankRecord(UBYTE bank) const
{
    if (bank < kNumBanks)
        return &mGui.mBanks[bank];
    // These extra banks start at mRoom[0] and are not touched by the refresh slots.
    if (bank < kBankRoom)
        return &mGui.mRoom[bank - kNumBanks];
    return nullptr;
}

sNVLayer* cQtLayerConfigDriver::GetLayer(UBYTE Bank)
{
    return const_cast<sNVLayer*>(BankRecord(Bank));
}

sNVLayerStrip cQtLayerConfigDriver::GetStrip(UBYTE Bank, UBYTE Strip) const
{
    const sNVLayer* layer = BankRecord(Bank);
    // A place out of range reads as a zeroed strip, whose assignment 0 counts as unused below.
    if (!layer || Strip >= kNumStrips)
        return sNVLayerStrip{};
    return layer->mStrips[Strip];
}

int cQtLayerConfigDriver::GetUsedStripCount(UBYTE Bank, UBYTE Count) const
{
    const sNVLayer* layer = BankRecord(Bank);
    if (!layer)
        return 0;
    const int n = std::min<int>(Count, kNumStrips);
    // Searching from the end makes gaps count: strips 0 and 4 assigned give 5, not 2, if Count
    // reaches that far.
    for (int position = n; position > 0; --position) {
        if (layer->mStrips[position - 1].mAssignment != 0)
            return position;
    }
    return 0;
}

#include "moc_QtLayerConfigDriver.cpp"
