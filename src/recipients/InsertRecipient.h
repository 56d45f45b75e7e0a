// Destination 16: the insert of every channel (two send sinks, a return source and the insert block);
// offline it turns a whole insert setting into the route and preamp messages a console would make.
#pragma once

#include "CMNetMessage.h"
#include "CMNetRecipient.h"

#include <cstddef>
#include <cstdint>

class cNVData;
struct sNVChannel;
struct sNVRouting;

enum eInsertParam : UBYTE {
    PARAM_INSERT_IN = 12,
    PARAM_INSERT_ROUTING = 13,        // long form, below
    PARAM_INSERT_ROUTE_REPLACED = 14, // from the router: the route a change replaced
};

// Bytes of the long form of parameter 13.
namespace InsertRoutingMsg {
constexpr std::size_t kChannel = 3;
constexpr std::size_t kSendL = 7;  // sNVRouting: 16-bit index, type, flags
constexpr std::size_t kSendR = 11; // sNVRouting
constexpr std::size_t kReturn = 15;
constexpr std::size_t kBlock = 19; // first byte, in flag, value
constexpr std::size_t kLength = 22;
} // namespace InsertRoutingMsg

// Printable form of a route change: "S{%d,%d} D{%d,%d}".
struct sRouteChange {
    UWORD mSourceIndex;
    UWORD mSourceType;
    UWORD mSinkIndex;
    UWORD mSinkType;

    static constexpr std::size_t kTextSize = 26;
    // Writes the four fields' low bytes as bytes 3 to 6 of a parameter message.
    void WriteTo(cCMNetMessage& message) const;
    // The low bytes of the four fields, as a route message carries them.
    void Print(char (&text)[kTextSize]) const;
};

class cInsertRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 15;
    static constexpr std::size_t kChannels = 256;

    // Capability bit of a channel kind that has an insert.
    static constexpr std::uint32_t kInsertCapability = 1u << 3;
    // The FX return channel of FX unit u is channel kFirstFXReturnChannel + u.
    static constexpr unsigned kFirstFXReturnChannel = 56;
    // What PresetInsertSocketPreamp gives a socket that now feeds an insert return.
    static constexpr UWORD kInsertReturnGain = 0x9400;

    explicit cInsertRecipient(cNVData* record);
    ~cInsertRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cInsertRecipient"; }
    // Every channel's insert block in its reset form, as the recall repair leaves an unused insert.
    void ResetToDefaults() override;
    bool SetNVValueForParam(ULONG value, UWORD channel, UBYTE mix, UBYTE param, const void* data) override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    // Kind 1: RepairInserts.
    void NVUpdated(cCMNetMessage& notice) override;

    // Packed routes (bits 0-15 index, 16-23 type, 24-31 flags).
    void SetInsertSends(UBYTE channel, std::uint32_t sinkL, std::uint32_t sinkR);
    void SetInsertReturn(UBYTE channel, std::uint32_t source);
    void PresetInsertSocketPreamp(std::uint32_t source);
    // Clears sends whose sink another source took over, and resets blocks of inserts left incomplete.
    void RepairInserts();

    // The insert-state tests; arguments are the routing types of send L, send R and the return
    // (0: unassigned).
    static bool InsertIsBroken(UBYTE send, UBYTE ret);
    static bool InsertIsBrokenDual(UBYTE sendL, UBYTE sendR, UBYTE ret);
    static bool InsertBypassEnabled(UBYTE send, UBYTE ret);
    static bool InsertBypassEnabledDual(UBYTE sendL, UBYTE sendR, UBYTE ret);
    // Reads the live record of the published system.
    static bool ChannelInsertAssigned(unsigned channel);

    static std::uint32_t PackRoute(const sNVRouting& route);
    static sNVRouting UnpackRoute(std::uint32_t packed);

private:
    cNVData* Record() const;
    static bool HasInsert(unsigned channel);
    static bool InsertInUse(const sNVChannel& record, bool stereo);
    static void ResetInsertBlock(sNVChannel& record);

    void ApplyInsertRouting(const cCMNetMessage& message);
    void ReplacedRoute(cCMNetMessage& message, cCMNetObject* source);
    // The route that feeds a sink; null for a sink without storage.
    const sNVRouting* SinkSource(const sNVRouting& sink) const;
    // Clears the send of the channel that fed a sink about to be taken over, and frees the sink.
    void ReleaseSink(const sNVRouting& sink, UBYTE sendType);

    // Route message [16, 11, param, bytes 3-6] to the router, only while the local-responder flag is set.
    void SendRoute(const sRouteChange& change, UBYTE param);
    void SendUnassignSink(const sNVRouting& sink);

    cCMNetMessage mRouteMessage;  // to the router
    cCMNetMessage mLocalMessage;  // preamp presets and the FX return release
    cCMNetMessage mInFlagMessage; // to itself
};
