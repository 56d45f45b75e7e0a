// One of a mix's bulk send buttons (all on, all off): value reads 1 while every send into the mix is
// in the driver's state, and every write sends the console's bulk command for the mix.
#pragma once

#include "KXTypes.h"
#include "QtValueDriverInterface.h"
#include "RvDriverBase.h"

#include <QMutex>

class cQtAllOnOffDriver : public iQtValueDriverInterface, public cRvDriverBase
{
    Q_OBJECT

public:
    // Callers hold the data lock. Mix is the mix number (its channel is 72 + Mix); On chooses the
    // all-on driver, else the all-off driver.
    cQtAllOnOffDriver(UBYTE Mix, bool On);

    const char* GetClassName() const override { return "cQtAllOnOffDriver"; }

    UWORD value() const override;
    // The value written is ignored: each write sends the command once, on the next tick.
    void setValue(UWORD Value) override;

    void EntrypointMessage(cCMNetMessage& message) override;
    void ActionTick() override;

    // Callers hold the data lock. Re-targets the driver; its state describes the new mix at once.
    void SetMix(UBYTE Mix);
    UBYTE GetMix() const { return mMix; }

protected:
    // The send's flag the driver follows, the mixer parameter that announces it, the send-table bit
    // that says a source's send into the mix has that flag, the bulk command, and whether an FX send's
    // own FX return is left out (its send into its own FX send always stays off).
    struct sSendState {
        UBYTE mListenedParam;
        UBYTE mFlagBit;
        UBYTE mKindBit;
        UBYTE mCommandParam;
        bool mSkipOwnFXReturn;
    };
    cQtAllOnOffDriver(UBYTE Mix, bool Polarity, const sSendState& sendState);

    // Byte 5 of the bulk command.
    virtual UBYTE CommandValue() const;
    // Callers hold the data lock. Recomputes the state from the mirror; valueChanged when it changed.
    void UpdateState();

    bool Polarity() const { return mPolarity; }

private:
    UBYTE mMix;
    bool mPolarity;
    sSendState mSendState;
    mutable QMutex mMutex;
    bool mState = false; // under mMutex
};
