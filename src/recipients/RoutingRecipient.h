// Destination 11: every route of the console (which source feeds each sink), the checks that decide
// whether a source may feed a sink, and the clean-up of routes a new configuration no longer allows.
#pragma once

#include "CMNetMessage.h"
#include "CMNetRecipient.h"
#include "RoutingType.h"

#include <cstddef>

class cNVData;
struct sNVRouting;

enum eRouterParam : UBYTE {
    PARAM_ROUTER_ROUTE_ASSIGN = 12,
    PARAM_ROUTER_ROUTE = 13,
    PARAM_ROUTER_SIGGEN_IN = 14,
    PARAM_ROUTER_CHANNEL_BYTE = 15,
    PARAM_ROUTER_EVENT_16 = 16,
    PARAM_ROUTER_EVENT_17 = 17,
    PARAM_ROUTER_EVENT_18 = 18,
    PARAM_ROUTER_OMNIPORT_CONFIG = 19,
    PARAM_ROUTER_PORTB_CONFIG = 20,
    PARAM_ROUTER_OUTPUT_INVERT = 21,
};

// Bytes of the route messages (params 12 and 13) and of the output invert (param 21).
namespace RouteMsg {
constexpr std::size_t kSourceIndex = 3;
constexpr std::size_t kSourceType = 4;
constexpr std::size_t kSinkIndex = 5;
constexpr std::size_t kSinkType = 6;

constexpr std::size_t kInvertSocket = 3;
constexpr std::size_t kInvertSinkType = 4;
constexpr std::size_t kInvertValue = 5;

constexpr std::size_t kChannelByteChannel = 3; // params 14 and 15
constexpr std::size_t kChannelByteValue = 5;

// The insert destination's parameter that learns which route a change replaced.
constexpr UBYTE kInsertRouteReplacedParam = 14;
} // namespace RouteMsg

class cRoutingRecipient : public cCMNetRecipient
{
public:
    static constexpr std::size_t kParams = 22;
    static constexpr std::size_t kChannels = 256;

    // Sizes of the routed tables, and the PQ sockets 20..60 that a port may carry.
    static constexpr UWORD kLocalSockets = 44;
    static constexpr UWORD kPQSockets = 64;
    static constexpr UWORD kZlineSockets = 128;
    static constexpr UWORD kUSBSockets = 48;
    static constexpr UWORD kIOPortSockets = 128;
    static constexpr UWORD kFirstPQSocket = 20;
    static constexpr UWORD kLastPQSocket = 60;
    static constexpr UWORD kRoutedFXUnits = 12;
    // Input-direct routes re-expressed after a change of stereo links name channels below this.
    static constexpr UWORD kInputDirectChannels = 64;

    explicit cRoutingRecipient(cNVData* record);
    ~cRoutingRecipient() override;

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override;
    const char* GetClassName() const override { return "cRoutingRecipient"; }
    void ResetToDefaults() override;
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override;
    void NVUpdated(cCMNetMessage& notice) override;
    bool IsParam32Bit(UBYTE param) const override;

    // May this source feed anything at all.
    bool IsRoutingSourceValid(UBYTE type, unsigned index) const;
    // Whether the source may feed the sink; yields the route to write and, for a stereo input, the
    // second channel's route. Both out-pointers are left null for a sink without storage.
    bool GetRoute(UBYTE sinkIndex, UBYTE sinkType, UBYTE sourceIndex, UBYTE sourceType, sNVRouting** route,
                  sNVRouting** partner);
    // The channel-source (sink 32) and insert-return (sink 33) cases of GetRoute.
    bool UpdateSinkChDAtten(sNVRouting** route, sNVRouting** partner, UBYTE channel, eRoutingType sourceType,
                            UWORD sourceIndex);
    bool UpdateSinkChInsertReturn(sNVRouting** route, sNVRouting** partner, UBYTE channel, eRoutingType sourceType,
                                  UWORD sourceIndex);
    // Checks a mix's external input; an impossible one is logged and, with clear, cleared.
    void UpdateMixExternalIn(UBYTE channel, bool clear);
    // Re-expresses the input-direct sources of the socket routes after a change of stereo links.
    void FixInputDirectRoutes();
    // Clears every stored route that the current configuration and sockets no longer allow.
    void UpdateAllRoutes();

    bool ZlineHostsPQ() const { return mZlineHostsPQ; }
    bool IOPortHostsPQ() const { return mIOPortHostsPQ; }

private:
    cNVData* Record() const;
    // Null for a channel without a record.
    sNVRouting* ChannelRoute(unsigned channel, unsigned which) const;
    // The route the port's socket is checked against: the PQ route for 20..60 while the port hosts PQ.
    sNVRouting& PortSocketRoute(sNVRouting* table, UWORD socket, bool hostsPQ) const;
    // The output socket whose polarity param 21 addresses, or null.
    sNVRouting* InvertRoute(UBYTE sinkType, UWORD socket) const;
    // 0 for a stereo source socket (and every non-socket source), 1 for a mono one.
    UWORD SourceStep(UBYTE type, unsigned index) const;

    bool TapRule(UBYTE sourceType, unsigned sourceIndex) const;
    bool FXSendRule(UBYTE fxUnit, unsigned mixIndex) const;
    // A stereo pair may not start on an odd socket; otherwise either leg must be valid.
    bool StereoSourceValid(UBYTE type, unsigned index) const;

    void ApplyRoute(cCMNetMessage& message, cCMNetObject* source);
    void NotifyInsertOfReplacedRoute(const sNVRouting& route, UBYTE sinkIndex, UBYTE sinkType);
    void StoreChannelByte(cCMNetMessage& message, cCMNetObject* source, bool sigGen);
    void RecheckPortRoutes(sNVRouting* table, UWORD count, bool hostsPQ);
    void SetOutputInvert(const cCMNetMessage& message);

    // Clean-up steps of UpdateAllRoutes.
    void CheckMixRoutes(unsigned channel);
    void CheckInputRoutes(unsigned channel);
    void CheckFXReturnRoute(unsigned channel);
    void CheckInsertReturn(unsigned channel);
    void CheckStrictTap(sNVRouting& route);
    void CheckFXUnitInput(UBYTE fxUnit);
    void KeepIfValid(sNVRouting& route);

    cCMNetMessage mInsertNotice; // prebuilt: dispatch does not allocate
    bool mZlineHostsPQ = false;
    bool mIOPortHostsPQ = false;
};
