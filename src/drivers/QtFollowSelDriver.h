// Turns the console's strip and mix selections into signals the selection manager follows, and asks
// the layer destination again after every recall or change of the mix configuration.
#pragma once

#include "RvDriverBase.h"

#include <QObject>

class cQtFollowSelDriver : public QObject, public cRvDriverBase
{
    Q_OBJECT

public:
    // Surface strips announced by the console: 0 to 32, the last being the master strip of the largest desk.
    static constexpr UBYTE kMaxSurfaceStrip = 32;
    // Application channel indexes of the mixes.
    static constexpr int kFirstGroupChannel = 72;
    static constexpr int kFirstAuxChannel = 88;
    static constexpr int kMainMixChannel = 104;
    // The mixes after the main mix: the first is 107.
    static constexpr int kAfterMainBase = 106;
    static constexpr UBYTE kParamLayerRequest = 47;

    // Callers hold the data lock: the driver subscribes.
    explicit cQtFollowSelDriver(QObject* parent);

    // The channel index of console mix m with the given numbers of auxes and groups.
    static int MixChannelIndex(int consoleMix, int auxes, int groups);

    void ActionTick() override;
    void EntrypointMessage(cCMNetMessage& message) override;

signals:
    void SelChannelSignal(UBYTE Type, UBYTE Index, bool bSelOnMasterStrip);
    void SelMixSignal(UBYTE Index);

private:
    void StripSelected(const UBYTE* data);
    void MixSelected(UBYTE consoleMix);

    int mLastConsoleMix = -1; // never reset: a repeated announcement counts once
};
