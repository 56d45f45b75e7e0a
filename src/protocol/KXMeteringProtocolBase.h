// What the metering protocols of both versions share: the subscriptions of one meter point, the
// decoding of its words into a gain, the recall notices, and the offset rules that do not differ.
#pragma once

#include "IMeteringProtocolInterface.h"
#include "KXTypes.h"
#include "MeterMessageLayout.h"
#include "MeteringTypes.h"
#include "RvDriverBase.h"

#include <atomic>
#include <span>

class cCMNetMessage;
class IMeteringDriver;

class cKXMeteringProtocolBase : public cRvDriverBase, public IMeteringProtocolInterface
{
public:
    using eMeterSource = AppDomain::Metering::eMeterSource;
    using eMeterPoints = AppDomain::Metering::eMeterPoints;
    using eMeteringSide = AppDomain::Metering::eMeteringSide;

    // Meter messages are decoded; recall notices silence the meter and recompute the offsets.
    void EntrypointMessage(cCMNetMessage& message) override;

    void SetMeteringSide(eMeteringSide side) override;
    bool LacksSide(eMeteringSide side) const override;
    void Initialise(IMeteringDriver* driver, eMeterSource source, int channel, eMeterPoints point,
                    eMeteringSide side) override;
    void Reinitialise(eMeterSource source, int channel, eMeterPoints point, eMeteringSide side) override;

    void SetGain(GAIN gain);

    // Where the point's two words travel: the meter message type and their byte offsets; false for a
    // point this version does not carry. A console stand-in writes exactly the words read here.
    bool MessageWords(UBYTE& messageType, int& offsetA, int& offsetB) const;

protected:
    cKXMeteringProtocolBase();

    // Chooses the message selector and the two word offsets for the stored source, channel and point.
    virtual void SetMessageOffsetAndParam() = 0;
    // Whether the raw-byte side is part of this protocol version.
    virtual bool IsRawSideSupported() const = 0;

    static bool IsMixSource(eMeterSource source);
    static bool IsFXSource(eMeterSource source);
    static bool IsVUCompPoint(eMeterPoints point);

    int GetMixMeterIndex() const;
    // A = B = 0 is the pair every rule gives a point it does not serve: such a point reads nothing.
    void SetOffsets(int a, int b);
    // B is k bytes after A for an even index and A itself for an odd one.
    void SetPairedOffsets(int a, int index, int k);

    // The compressor peak points and the per-channel word; answers whether the point was one of them.
    bool SetSharedPointOffset();
    // Points 18 to 20 of inputs and mixes.
    void SetVUCompMessageOffset();
    // Every other point, by source, in the given version's layout.
    void SetSourceMessageOffset(const MeterLayout::sSourceLayout& layout);

    eMeterSource mSource = AppDomain::Metering::METER_SOURCE_INPUT;
    int mChannel = 0;
    eMeterPoints mPoint = AppDomain::Metering::METER_POINT_SIGNAL_GENERATOR;
    MeterLayout::eMeterSelector mSelector = MeterLayout::METER_SELECTOR_INPUT;

private:
    void SetInputMessageOffset();
    void SetMixMessageOffset();
    void SetFXMessageOffset(std::span<const MeterLayout::sFXMeterRow> rows, bool secondColumn);
    void SetMonitorMessageOffset(int base);
    void SetFixedMessageOffset(const MeterLayout::sWordPair& words);
    void SetUSBMessageOffset(int base);
    void SetUnknownSourceOffset();
    // A meter this protocol version does not carry although the family has it (a DUV unit's, or a
    // program's of the other generation): no words, and nothing wrong with asking.
    void SetUnservedOffset();
    static bool IsFamilyFXPoint(eMeterPoints point);

    // False when the point or side reads nothing or the message cannot hold the words: the caller
    // keeps the last gain.
    bool GetGainFromMessageBuffer(const cCMNetMessage& message, GAIN& gain);
    bool IsSideReadable(eMeteringSide side) const;
    // The message's bytes up to lastByte, or null (a run of short messages logged once).
    const UBYTE* HeldWords(const cCMNetMessage& message, int lastByte);
    void Recompute();

    IMeteringDriver* mDriver = nullptr;
    std::atomic<eMeteringSide> mSide{AppDomain::Metering::METERING_SIDE_HIGHEST};
    // A negative offset lies outside every message.
    int mOffsetA = 0;
    int mOffsetB = 0;
    // False for a point this version does not serve: its messages are not read, so the meter keeps
    // "no reading" instead of showing whatever word lies at the start of the message.
    bool mServed = true;
    UBYTE mMixConfig[MeterLayout::kMixConfigLength] = {};
    bool mShortReported = false;
};
