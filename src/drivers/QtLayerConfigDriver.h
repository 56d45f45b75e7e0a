// The GUI-thread face of the layer configuration: a copy of the six banks that the layer manager reads
// and edits, refreshed bank by bank (one refresh per burst of strip changes) when the console changes.
#pragma once

#include "LayerConfigDriverBase.h"

#include <QObject>

#include <atomic>
#include <cstdint>
#include <string>

class cQtLayerConfigDriver : public QObject, public cLayerConfigDriverBase
{
    Q_OBJECT

public:
    static constexpr int kBankRoom = static_cast<int>(NVImage::kNumLayers);

    // Callers hold the data lock: the driver subscribes. The copy is filled before this returns.
    cQtLayerConfigDriver(QObject* parent, eCMNetObjectScanStyle ScanStyle);

    // GUI thread. The bank's record in the copy, for the caller to edit and hand to SetLayerConfig; null
    // beyond the room.
    sNVLayer* GetLayer(UBYTE Bank);
    // An empty entry beyond the banks or strips.
    sNVLayerStrip GetStrip(UBYTE Bank, UBYTE Strip) const;
    // The 1-based position of the last used entry among the first min(Count, 32); 0 when none is used.
    int GetUsedStripCount(UBYTE Bank, UBYTE Count) const;

public slots:
    void UpdateConfig();
    void UpdateLayer(UBYTE Bank);
    void UpdateStrip(UBYTE Bank, UBYTE Strip, UBYTE Type, UBYTE Index);

signals:
    void DrvConfigChanged();
    void DrvLayerChanged(UBYTE Bank);
    void DrvStripChanged(UBYTE Bank, UBYTE Strip, UBYTE Type, UBYTE Index);
    void ConfigChanged();
    void LayerChanged(UBYTE Bank);
    // Declared for the layer manager; this driver never emits it.
    void RenameLayer(UBYTE Bank, std::string Name);

protected:
    void LayerConfigChanged(bool changed) override;
    void StripChanged(UBYTE bank, UBYTE strip, UBYTE reference, UBYTE byte) override;

private:
    // Banks 0 to 5 are filled from the console; the rest is room only.
    struct sGuiCopy {
        sNVLayer mBanks[kNumBanks];
        sNVLayer mRoom[kBankRoom - kNumBanks];
    };

    const sNVLayer* BankRecord(UBYTE bank) const;

    sGuiCopy mGui{};
    // Bit k: bank k was reported changed and its copy is not yet refreshed.
    std::atomic<std::uint16_t> mPendingBanks{0};
};
