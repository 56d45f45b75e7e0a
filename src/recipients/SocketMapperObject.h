// The socket mapper: which physical sockets the connected console has, how the hardware addresses them,
// and the socket lists with their labels that the routing and I/O patch screens show.
#pragma once

#include "SocketMapDefaults.h"
#include "SocketMapFormat.h"
#include "SocketMapTypes.h"
#include "SocketMapperObjectBase.h"

#include <QMutex>

#include <array>
#include <string>
#include <vector>

class cSocketMapperObject : public cSocketMapperObjectBase
{
public:
    using SourceMap = SocketMapDefaults::SourceMap;
    using SinkMap = SocketMapDefaults::SinkMap;
    using SocketModel = std::vector<sSocketModelElement>;

    // Box id 13, default maps, and the socket models built once from them.
    cSocketMapperObject();
    ~cSocketMapperObject() override = default;
    cSocketMapperObject(const cSocketMapperObject&) = delete;
    cSocketMapperObject& operator=(const cSocketMapperObject&) = delete;

    void ResetMaps() override;
    bool IsSourcePreampIndependent(eRoutingType type, UWORD socket) override;

    // Validity of a source or sink socket of any routing type; unhandled types are logged.
    bool SocketIsValid(eRoutingType type, UWORD index) override;
    // The same answer; a valid socket also gives its device code and channel.
    bool SocketIsValid(eRoutingType type, UWORD index, uint32_t& device, uint32_t& channel);
    bool SourceSocketIsValid(eRoutingType type, UWORD index);
    bool SinkSocketIsValid(eRoutingType type, UWORD index);

    bool SourceSocketHasPreamp(eRoutingType type, UWORD index);
    bool SourceSocketIsDigital(eRoutingType type, UWORD index);
    bool SourceSocketHasPreampOption1(eRoutingType type, UWORD index);
    bool SourceSocketHasPreampOption2(eRoutingType type, UWORD index);
    static bool TypeHasPreamps(eRoutingType type);

    // Device code and channel of a valid source or sink socket; FX unit inputs have no address.
    bool GetSocketAddress(eRoutingType type, UWORD index, uint32_t& device, uint32_t& channel);

    // The map entry itself (it lives as long as the mapper; its content may change under the map mutex).
    const sSourceMap* SourceMapElement(eRoutingType type, UWORD index);
    const sSinkMap* SinkMapElement(eRoutingType type, UWORD index);

    // Reads whole 20-byte wire entries into the map from entry 0, at most 128; returns the count read.
    static int DeserialiseSourceMap(SourceMap& map, const UBYTE* bytes, uint32_t length);

    // Replace the Zline or I/O port maps and state from a port payload (128 source, then 128 sink
    // entries). A payload shorter than that is refused, logged, and changes nothing.
    bool UpdateOmniPortMaps(const UBYTE* bytes, uint32_t length, UBYTE portType, bool flag);
    bool UpdatePortBMaps(const UBYTE* bytes, uint32_t length, bool cardPresent, UBYTE cardType, UBYTE portType,
                         bool flag);
    sPortState GetOmniPortState() const;
    sPortState GetPortBState() const;

    // The models are built once and read without a lock.
    const sSocketModelElement& GetDisplayName(eRoutingType type, UWORD index) const;
    const SocketModel& SourceModelLocal() const;
    const SocketModel& SinkModelLocal() const;
    const SocketModel& SinkModelPQ() const { return mPQSinkModel; }
    // The element index of a socket in the connected console's local source model.
    UWORD SourceSocketReverseLookUp(eRoutingType type, UBYTE socket) const;
    // A local source socket's label, or its pair label; empty beyond the model.
    const std::string& SourceSocketName(UBYTE socket, bool pair) const;

    static constexpr UWORD kLocalSourceCount = 59;
    static constexpr UWORD kUSBSourceCount = 48;
    static constexpr UWORD kInternalSourceCount = 16;
    static constexpr UWORD kDirectLocalSockets = 48; // local sockets that are their own model index

private:
    using eLocalSize = SocketMapDefaults::eLocalSize;
    static eLocalSize LocalSizeForMaps(UBYTE boxID);
    // Logs an unexpected box id with the caller's name.
    static eLocalSize LocalSizeForModels(UBYTE boxID, const char* caller);

    void BuildSocketModels();

    // Map lookups; the map mutex is held by the caller.
    sSourceMap* SourceEntry(eRoutingType type, UWORD index);
    sSinkMap* SinkEntry(eRoutingType type, UWORD index);
    uint32_t SourceFlags(eRoutingType type, UWORD index);
    bool SourceSocketIsValidLocked(eRoutingType type, UWORD index);
    bool SinkSocketIsValidLocked(eRoutingType type, UWORD index);
    bool SocketIsValidLocked(eRoutingType type, UWORD index);
    bool SourceFlagOfPreampType(eRoutingType type, UWORD index, uint32_t flag);

    static bool PayloadFits(const UBYTE* bytes, uint32_t length, const char* caller);
    static void UpdatePort(SourceMap& sources, SinkMap& sinks, sPortState& state, const UBYTE* bytes);

    UWORD ReverseLookUp(UBYTE boxID, UBYTE socket, const SocketModel& model) const;

    mutable QMutex mMapMutex; // every map and both port states

    SourceMap mLocalSource[SocketMapDefaults::NUMBER_OF_LOCAL_SIZES];
    SourceMap mZlineSource;
    SourceMap mUSBSource;
    SourceMap mIOPortSource;
    SourceMap mInternalSource;
    SourceMap mFXSource;

    SinkMap mLocalSink[SocketMapDefaults::NUMBER_OF_LOCAL_SIZES];
    SinkMap mPQSink;
    SinkMap mZlineSink;
    SinkMap mUSBSink;
    SinkMap mIOPortSink;
    SinkMap mFXSink;

    SocketModel mLocalSinkModel[SocketMapDefaults::NUMBER_OF_LOCAL_SIZES];
    SocketModel mLocalSinkModelFull;
    SocketModel mLocalSourceModel[SocketMapDefaults::NUMBER_OF_LOCAL_SIZES];
    SocketModel mPQSinkModel;
    SocketModel mZlineSinkModel;
    SocketModel mUSBSinkModel;
    SocketModel mIOPortSinkModel;
    SocketModel mFXSinkModel;
    SocketModel mLocalSourceModelFull;
    SocketModel mZlineSourceModel;
    SocketModel mUSBSourceModel;
    SocketModel mIOPortSourceModel;
    SocketModel mFXSourceModel;
    SocketModel mInternalSourceModel;

    sPortState mOmniPortState{};
    sPortState mPortBState{};
};

// The published system's socket mapper, or null when there is none.
cSocketMapperObject* GetSystemSocketMapper();
