// Mirrors the console's PAFL indicators and soft-key LEDs for the screens: a value per channel and per
// DCA, a colour per soft key; PAFL a channel takes through a DCA blinks with the global flash phases.
#pragma once

#include "QQmlObjectListModel.h"
#include "QtColorProxy.h"
#include "QtDriverProxy.h"
#include "QtValueDriverInterface.h"
#include "SoftKeyLedDriverBase.h"

#include <QObject>
#include <QPointer>

#include <array>

class cQtPaflSoftKeyLedDriver : public QObject, public cSoftKeyLedDriverBase
{
    Q_OBJECT
    Q_PROPERTY(QQmlObjectListModel<iQtValueDriverInterface>* paflProxies READ paflProxies CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<iQtValueDriverInterface>* dcaPaflProxies READ dcaPaflProxies CONSTANT)
    Q_PROPERTY(QQmlObjectListModel<cQtColorProxy>* softKeyColorProxies READ softKeyColorProxies CONSTANT)

public:
    // Bit 0: PAFL on; bit 1: PAFL through a DCA.
    enum ePaflState : UBYTE {
        PAFL_OFF = 0,
        PAFL_ON = 1,
        PAFL_DCA_ONLY = 2,
        PAFL_ON_AND_DCA = 3,
    };

    static constexpr int kChannels = 122;
    static constexpr int kDcas = 8;
    static constexpr int kSoftKeys = static_cast<int>(PaflLedBlock::kSoftKeys);
    static constexpr int kGroups = static_cast<int>(PaflLedBlock::kBitBytes);

    // Callers hold the data lock: the base subscribes. flashTimer is the application's global flash
    // timer (any object with the shortFlashOn and longFlashOn properties and their notify signals);
    // without one, DCA PAFL shows as off.
    cQtPaflSoftKeyLedDriver(UBYTE FirstChannel, UBYTE ChannelCount, QObject* flashTimer);
    ~cQtPaflSoftKeyLedDriver() override;

    QQmlObjectListModel<iQtValueDriverInterface>* paflProxies() const { return mPaflList; }
    QQmlObjectListModel<iQtValueDriverInterface>* dcaPaflProxies() const { return mDcaPaflList; }
    QQmlObjectListModel<cQtColorProxy>* softKeyColorProxies() const { return mSoftKeyColorList; }

signals:
    void PaflChangedSignal(UBYTE Channel, UBYTE PaflState, UBYTE Index, UBYTE bfDcaPafl);
    void DcaPaflChangedSignal(UBYTE Channel, bool bPaflState);
    void SoftKeyChangedSignal(UBYTE SoftKey, UBYTE LedState);

public slots:
    void ShortFlashPaflSlot();
    void LongFlashPaflSlot();
    void UpdatePaflSlot(UBYTE Ch, UBYTE PaflState, UBYTE Index, UBYTE bfDcaPafl);
    void UpdateDcaPaflSlot(UBYTE Ch, bool bPaflState);
    void UpdateSoftKeySlot(UBYTE SoftKey, UBYTE LedState);

protected:
    // System-call thread, before the base stores the new state.
    void DcaPaflChanged(std::uint32_t word) override;
    void PaflElementChanged(UBYTE byteIndex, UBYTE pafl, UBYTE dcaPafl) override;
    void SoftKeyChanged(UBYTE key, UBYTE led) override;

private:
    void ConnectFlashTimer();
    bool FlashPhase(const char* property) const;
    void FlashChannelMatchingState(bool On, ePaflState State);

    QPointer<QObject> mFlashTimer;

    // GUI thread only, from here on.
    std::array<UBYTE, kChannels> mPaflState{};
    std::array<UBYTE, kGroups> mDcaPaflBytes{};
    std::array<UBYTE, kSoftKeys> mSoftKeyLedState{};
    QQmlObjectListModel<iQtValueDriverInterface>* mPaflList;
    QQmlObjectListModel<iQtValueDriverInterface>* mDcaPaflList;
    QQmlObjectListModel<cQtColorProxy>* mSoftKeyColorList;
    // The lists' items, typed for their owner's updates.
    std::array<cQtDriverProxy*, kChannels> mPaflProxies{};
    std::array<cQtDriverProxy*, kDcas> mDcaPaflProxies{};
    std::array<cQtColorProxy*, kSoftKeys> mSoftKeyColorProxies{};
};
