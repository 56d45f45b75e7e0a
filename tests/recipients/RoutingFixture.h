// A real system whose router sees a small channel layout and Zline / I/O port maps written from
// payloads built here, with helpers that send route and port messages through the dispatch.
#pragma once

#include "ChannelConfigTable.h"
#include "NVData.h"
#include "PortConfigFormat.h"
#include "RoutingRecipient.h"
#include "SocketMapperObject.h"
#include "SystemFixture.h"

#include <functional>
#include <tuple>
#include <vector>

namespace RoutingTest {

using namespace SocketMapWire;

constexpr UBYTE kValid = 0x10;        // source entry flag: the socket may be routed
constexpr UBYTE kStereoSocket = 0x40; // source entry flag: a stereo socket (its pair has the same number)

// A port payload of 4,096 bytes: source entry n gets sourceFlags(n); every sink entry is valid.
inline std::vector<UBYTE> PortPayload(const std::function<UBYTE(unsigned)>& sourceFlags)
{
    std::vector<UBYTE> bytes(kPortMapsLength, 0);
    for (uint32_t n = 0; n < kMapSize; ++n) {
        bytes[n * kSourceEntrySize + kSourceFlagsByte] = sourceFlags(n);
        bytes[n * kSourceEntrySize + kSourceChannelWord] = UBYTE(n);
        bytes[kSourceMapBytes + n * kSinkEntrySize + kSinkFlagsByte] = 0x03;
        bytes[kSourceMapBytes + n * kSinkEntrySize + kSinkChannelWord] = UBYTE(n);
    }
    return bytes;
}

// Zline sources: 7, 9, 13, 20 and 31 absent; 10 and 11 stereo sockets; all others valid mono sockets.
inline UBYTE ZlineFlags(unsigned socket)
{
    if (socket == 7 || socket == 9 || socket == 13 || socket == 20 || socket == 31)
        return 0;
    if (socket == 10 || socket == 11)
        return kValid | kStereoSocket;
    return kValid;
}

// I/O port sources: 7 and 31 absent.
inline UBYTE IOPortFlags(unsigned socket)
{
    return socket == 7 || socket == 31 ? 0 : kValid;
}

// Channels of the layout the fixture builds.
constexpr UBYTE kMonoInput = 0;
constexpr UBYTE kStereoInput = 2; // linked with 3
constexpr UBYTE kMonoGroup = 72;
constexpr UBYTE kStereoGroup = 76;  // mix 4
constexpr UBYTE kFXReturn0 = 64;    // FX unit 0
constexpr UBYTE kFirstFXSend = 107; // FX unit 0, mix index 16
constexpr UBYTE kFXSend0Bus = 16;
constexpr UBYTE kFXSend1Bus = 17; // entry 108, FX unit 1

// Configuration counts: 4 + 2 groups, 4 + 2 FX sends, 4 + 2 auxes, 2 + 1 matrices, 2 mains, PAFL.
constexpr UBYTE kCounts[NVImage::kNumConfigBytes] = {4, 2, 4, 2, 4, 2, 2, 1, 2, 1};

inline sNVRouting Route(UWORD index, UBYTE type, UBYTE flags = 0)
{
    return sNVRouting{index, type, flags};
}

// Index, type and flags, compared and printed as a tuple.
inline std::tuple<int, int, int> Fields(const sNVRouting& route)
{
    return {route.mIndex, route.mType, route.mFlags};
}

} // namespace RoutingTest

class RoutingFixture : public SystemFixture
{
protected:
    void SetUp() override
    {
        SystemFixture::SetUp();
        ResetChannelConfigTable();
        mRouter = static_cast<cRoutingRecipient*>(mSystem->GetRecipient(DEST_ROUTER));
        mData = &mSystem->GetNVData()->mData;
        mMapper = mSystem->GetSocketMapperObject();
        ASSERT_NE(mRouter, nullptr);
        ASSERT_STREQ(mRouter->GetClassName(), "cRoutingRecipient");

        LinkInputs(RoutingTest::kStereoInput, true);
        cNVData::SetMixStereo(RoutingTest::kStereoGroup - NVImage::kFirstMixChannel, true, *mData);
        RebuildLayout();
        ASSERT_EQ(ChannelKind(RoutingTest::kMonoGroup), CHANNEL_KIND_GROUP);
        ASSERT_TRUE(ChannelIsStereo(RoutingTest::kStereoGroup));
        ASSERT_EQ(ChannelKind(RoutingTest::kStereoInput + 1), CHANNEL_KIND_NONE);
        ASSERT_EQ(ChannelKind(RoutingTest::kFirstFXSend), CHANNEL_KIND_FX_SEND);
        ASSERT_EQ(ChannelConfigTable[RoutingTest::kFirstFXSend].mBus, RoutingTest::kFXSend0Bus);
        ASSERT_EQ(ChannelConfigTable[RoutingTest::kFirstFXSend + 1].mBus, RoutingTest::kFXSend1Bus);
        ASSERT_EQ(ChannelConfigTable[RoutingTest::kFirstFXSend + 1].mNumber, 1);

        const auto zline = RoutingTest::PortPayload(RoutingTest::ZlineFlags);
        ASSERT_TRUE(mMapper->UpdateOmniPortMaps(zline.data(), uint32_t(zline.size()), 2, false));
        const auto ioPort = RoutingTest::PortPayload(RoutingTest::IOPortFlags);
        ASSERT_TRUE(mMapper->UpdatePortBMaps(ioPort.data(), uint32_t(ioPort.size()), true, 0x20, 0, false));
    }

    void TearDown() override
    {
        ResetChannelConfigTable();
        SystemFixture::TearDown();
    }

    void LinkInputs(UBYTE first, bool on) { cNVData::SetInputStereoPair(first, on, *mData); }
    void RebuildLayout() { BuildChannelStereoLayout(RoutingTest::kCounts, *mSystem->GetNVData()); }

    // A route message (param 12 or 13) as the console or a driver sends it.
    static cCMNetMessage RouteMessage(UBYTE param, UBYTE sourceIndex, UBYTE sourceType, UBYTE sinkIndex, UBYTE sinkType)
    {
        return Param32Message(DEST_ROUTER, param,
                              uint32_t(sourceIndex) | uint32_t(sourceType) << 8 | uint32_t(sinkIndex) << 16 |
                                  uint32_t(sinkType) << 24);
    }

    void SendRoute(UBYTE sourceIndex, UBYTE sourceType, UBYTE sinkIndex, UBYTE sinkType, cCMNetObject* source = nullptr)
    {
        cCMNetMessage message = RouteMessage(PARAM_ROUTER_ROUTE, sourceIndex, sourceType, sinkIndex, sinkType);
        mSystem->SendLocalMessage(message, source);
    }

    // The router's own notices of the two ports (as forwarded by the port recipients).
    void SetZlineHostsPQ(bool on)
    {
        cCMNetMessage message = Param32Message(DEST_ROUTER, PARAM_ROUTER_OMNIPORT_CONFIG, on ? 0x0100 : 0);
        mSystem->SendLocalMessage(message, nullptr);
    }
    void SetPortB(bool present, UBYTE cardType, bool pq)
    {
        cCMNetMessage message =
            Param32Message(DEST_ROUTER, PARAM_ROUTER_PORTB_CONFIG,
                           uint32_t(present ? 1 : 0) | uint32_t(cardType) << 8 | uint32_t(pq ? 1 : 0) << 24);
        mSystem->SendLocalMessage(message, nullptr);
    }

    // The notice a recall gives every destination: byte 2 the update kind.
    void NVUpdated(UBYTE kind)
    {
        const UBYTE bytes[7] = {0, 0, kind, 1, 0, 0, 0};
        cCMNetMessage notice(bytes, 7, MV_MT_UDP_PORT);
        mRouter->NVUpdated(notice);
    }

    sNVRouting& Source(unsigned channel) { return mData->mChannels[channel].mSourceRoutes[0]; }
    sNVRouting& InsertReturn(unsigned channel) { return mData->mChannels[channel].mSourceRoutes[1]; }
    sNVRouting& GateSC(unsigned channel) { return mData->mChannels[channel].mSourceRoutes[2]; }
    sNVRouting& CompSC(unsigned channel) { return mData->mChannels[channel].mSourceRoutes[3]; }
    sNVRouting& FXInput(unsigned unit) { return mData->mRoutingTables.mFXUnits[unit].mInput; }

    cRoutingRecipient* mRouter = nullptr;
    sNVData* mData = nullptr;
    cSocketMapperObject* mMapper = nullptr;
};
