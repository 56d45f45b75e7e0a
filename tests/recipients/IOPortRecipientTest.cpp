// The omni-port and port-B recipients in slots 38 and 41: a port configuration replaces the port's
// socket maps and reaches the router; short or unknown messages change nothing.
#include "LogCapture.h"
#include "OmniPortManagerRecipient.h"
#include "PortBPlusRecipient.h"
#include "RoutingFixture.h"
#include "SocketMapFormat.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <vector>

using namespace RoutingTest;

namespace {

// A configuration message: header bytes 3 to 6, then the payload, cut or padded to length.
cCMNetMessage PortConfig(UBYTE dest, const UBYTE (&header)[4], const std::vector<UBYTE>& payload,
                         uint32_t length = PortConfigMsg::kLength)
{
    // Starts as zeros, so a payload shorter than the requested length leaves zero bytes at the
    // end.
    std::vector<UBYTE> bytes(length, 0);
    const UBYTE head[PortConfigMsg::kPayload] = {
        dest, dest, cIOPortRecipient::kParamConfig, header[0], header[1], header[2], header[3]};
    // Both copies are bounded by the length as well as by their source, so a cut message can end
    // inside the header or the payload without writing past the buffer.
    std::copy(head, head + std::min<uint32_t>(length, PortConfigMsg::kPayload), bytes.begin());
    if (length > PortConfigMsg::kPayload)
        std::copy_n(payload.begin(), std::min<std::size_t>(payload.size(), length - PortConfigMsg::kPayload),
                    bytes.begin() + PortConfigMsg::kPayload);
    return cCMNetMessage(bytes.data(), length, MV_MT_PARAM, true);
}

// Every source socket valid except socket 5.
UBYTE AllButFive(unsigned socket)
{
    // Socket 5 is the marker: it is valid in the default maps, so its loss shows that a new map
    // was taken over.
    return socket == 5 ? 0 : kValid;
}

} // namespace

class IOPortRecipientTest : public RoutingFixture
{
protected:
    // Holds everything that differs between the two ports, so each test body can run unchanged for
    // both. The route table is a function because the record it points into exists only once the
    // fixture is set up.
    struct Port {
        const char* name;
        UBYTE dest;
        eRoutingType sourceType; // the source sockets the port's maps describe
        UBYTE routerParam;
        sNVRouting* (*table)(sNVData&); // the port's output socket routes
    };
    static sNVRouting* ZlineTable(sNVData& d) { return d.mRoutingTables.mZline; }
    static sNVRouting* IOPortTable(sNVData& d) { return d.mRoutingTables.mIOPort; }
    static constexpr Port kPorts[2] = {
        {"omni port", DEST_OMNIPORTMANAGER, ROUTING_SRC_ZLINE, PARAM_ROUTER_OMNIPORT_CONFIG, ZlineTable},
        {"port B", DEST_PORTBPLUS, ROUTING_SRC_IOPORT, PARAM_ROUTER_PORTB_CONFIG, IOPortTable},
    };

    // The router keeps one PQ flag per kind of socket: the omni port answers for the Zline sockets
    // and port B for the IO port sockets.
    bool HostsPQ(const Port& port) const
    {
        return port.dest == DEST_OMNIPORTMANAGER ? mRouter->ZlineHostsPQ() : mRouter->IOPortHostsPQ();
    }
    sPortState State(const Port& port) const
    {
        return port.dest == DEST_OMNIPORTMANAGER ? mMapper->GetOmniPortState() : mMapper->GetPortBState();
    }
};

// A full-length configuration has to do four things: replace the source map, update the port's
// name and PQ flag, re-check the port's own routes and pass the message on to the router's
// watchers.
TEST_F(IOPortRecipientTest, ConfigurationReplacesTheMapsAndReachesTheRouter)
{
    struct Case {
        const Port& port;
        UBYTE header[4];
        bool hostsPQ;
        const char* name;
    };
    // Each port has one case that hosts PQ and one that does not. For port B only the second
    // header byte differs between them, so the card type there decides both the flag and the name.
    const Case cases[] = {
        {kPorts[0], {1, 1, 0, 0}, true, "vTRUNK"},
        {kPorts[0], {3, 0, 0, 0}, false, "hexaPORT"},
        {kPorts[1], {1, PortConfigMsg::kPQCardType, 0, 1}, true, "Zline"},
        {kPorts[1], {1, 0x2A, 0, 1}, false, "MADI"},
    };
    const std::vector<UBYTE> payload = PortPayload(AllButFive);
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.port.name << " " << c.name);
        sNVRouting* table = c.port.table(*mData);
        table[0] = Route(5, c.port.sourceType); // valid until the new maps arrive
        // A control route outside the port's table, fed from the same socket 5. It must survive
        // although its source disappears, which shows that the re-check is limited to the port's
        // outputs.
        sNVRouting& local = mData->mRoutingTables.mLocal[0];
        local = Route(5, c.port.sourceType);
        // Without this precondition the later check that socket 5 is gone would prove nothing.
        ASSERT_TRUE(mMapper->SocketIsValid(c.port.sourceType, 5));
        RecordingObject portWatcher, routerWatcher;
        mSystem->AddToInformList(&portWatcher, c.port.dest, cIOPortRecipient::kParamConfig);
        mSystem->AddToInformList(&routerWatcher, DEST_ROUTER, c.port.routerParam);

        cCMNetMessage message = PortConfig(c.port.dest, c.header, payload);
        mSystem->SendLocalMessage(message, nullptr);

        EXPECT_FALSE(mMapper->SocketIsValid(c.port.sourceType, 5));
        EXPECT_TRUE(mMapper->SocketIsValid(c.port.sourceType, 4));
        EXPECT_STREQ(State(c.port).mName, c.name);
        EXPECT_EQ(HostsPQ(c.port), c.hostsPQ);
        // The route lost its source with the new map, so it falls back to the empty route.
        EXPECT_EQ(Fields(table[0]), Fields(Route(0, 0))) << "the port's routes are re-checked";
        EXPECT_EQ(Fields(local), Fields(Route(5, c.port.sourceType))) << "other routes are not";
        EXPECT_EQ(portWatcher.mInformed, 1);
        ASSERT_EQ(routerWatcher.mInformed, 1);
        const cCMNetMessage& forwarded = routerWatcher.mLastMessage;
        EXPECT_EQ(forwarded.GetLength(), PortConfigMsg::kLength);
        EXPECT_EQ(forwarded.At(ParamMsg::kTargetDest), DEST_ROUTER);
        EXPECT_EQ(forwarded.At(ParamMsg::kParam), c.port.routerParam);
        // Compared from byte 3 on, because the first three bytes hold the destinations and the
        // parameter, which are changed for the router. The header values and the payload must
        // arrive untouched.
        EXPECT_EQ(std::memcmp(forwarded.GetData() + 3, message.GetData() + 3, PortConfigMsg::kLength - 3), 0);

        mSystem->RemoveFromInformList(&portWatcher, c.port.dest, cIOPortRecipient::kParamConfig);
        mSystem->RemoveFromInformList(&routerWatcher, DEST_ROUTER, c.port.routerParam);
        // Brings socket 5 back, so the next case starts with the source valid again.
        mMapper->ResetMaps();
    }
}

// The length is checked before anything is applied, so a message that lacks only its last byte is
// refused as completely as one with no payload at all.
TEST_F(IOPortRecipientTest, ShortConfigurationChangesNothing)
{
    const std::vector<UBYTE> payload = PortPayload(AllButFive);
    for (const Port& port : kPorts) {
        for (uint32_t length : {PortConfigMsg::kLength - 1, uint32_t(PortConfigMsg::kPayload)}) {
            SCOPED_TRACE(testing::Message() << port.name << " " << length);
            sNVRouting* table = port.table(*mData);
            table[0] = Route(7, port.sourceType); // absent already: any re-check would clear it
            const sPortState before = State(port);
            RecordingObject portWatcher, routerWatcher;
            mSystem->AddToInformList(&portWatcher, port.dest, cIOPortRecipient::kParamConfig);
            mSystem->AddToInformList(&routerWatcher, DEST_ROUTER, port.routerParam);
            LogCapture log;

            // These values would set the PQ flag if the message were accepted, so the flag staying
            // false below is a real check.
            const UBYTE header[4] = {1, PortConfigMsg::kPQCardType, 0, 1};
            cCMNetMessage message = PortConfig(port.dest, header, payload, length);
            mSystem->SendLocalMessage(message, nullptr);

            const char* className = mSystem->GetRecipient(port.dest)->GetClassName();
            // The single log line names the recipient's class and both lengths, and nothing else
            // may be logged.
            EXPECT_EQ(log.Texts(), QStringList{QString::asprintf(
                                       "%s::EntrypointMessage Port configuration too short:%u bytes, expected %u",
                                       className, length, PortConfigMsg::kLength)});
            // The payload marks socket 5 as invalid, so finding it still valid means that no part
            // of the payload was applied.
            EXPECT_TRUE(mMapper->SocketIsValid(port.sourceType, 5)) << "maps unchanged";
            EXPECT_EQ(State(port).mPortType, before.mPortType);
            EXPECT_STREQ(State(port).mName, before.mName);
            EXPECT_FALSE(HostsPQ(port));
            EXPECT_EQ(Fields(table[0]), Fields(Route(7, port.sourceType))) << "routes unchanged";
            EXPECT_EQ(portWatcher.mInformed, 0);
            EXPECT_EQ(routerWatcher.mInformed, 0);
            mSystem->RemoveFromInformList(&portWatcher, port.dest, cIOPortRecipient::kParamConfig);
            mSystem->RemoveFromInformList(&routerWatcher, DEST_ROUTER, port.routerParam);
        }
    }
}

// These recipients keep no values to set or get by parameter. An unknown message and a direct
// write each leave one line, while the read of parameter 12 answers 0 without a word, which is why
// exactly two lines are expected.
TEST_F(IOPortRecipientTest, OtherParamsAndWritesAreRefused)
{
    for (const Port& port : kPorts) {
        SCOPED_TRACE(port.name);
        cRecipientBase* recipient = mSystem->GetRecipient(port.dest);
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, port.dest, 13);
        LogCapture log;

        cCMNetMessage message = ParamMessage(port.dest, 13, 0, 0, 1);
        mSystem->SendLocalMessage(message, nullptr);
        EXPECT_EQ(watcher.mInformed, 0);
        EXPECT_FALSE(recipient->SetNVValueForParam(1, 0, 0, 12, nullptr));
        EXPECT_EQ(recipient->GetNVValueForParam(0, 0, 12, nullptr), 0u);
        EXPECT_EQ(log.Texts(),
                  (QStringList{"EntrypointMessage Unhandled Param:13",
                               QString("%1 SetNVValueForParam Unhandled Param:12").arg(recipient->GetClassName())}));
        mSystem->RemoveFromInformList(&watcher, port.dest, 13);
    }
}

TEST_F(IOPortRecipientTest, PortTypeNames)
{
    // The cast is needed because GetRecipient returns the base type, which is too general for the
    // port name lookup.
    const auto* omni = static_cast<cIOPortRecipient*>(mSystem->GetRecipient(DEST_OMNIPORTMANAGER));
    const auto* portB = static_cast<cIOPortRecipient*>(mSystem->GetRecipient(DEST_PORTBPLUS));
    // Types 1 and 4 are tried because they share a name. A type past the known ones gives
    // "Unexpected" here, whereas port B answers "Not Connected" for any card tried that it does
    // not know.
    const std::pair<UBYTE, const char*> omniNames[] = {{0, "Not Connected"}, {1, "vTRUNK"},   {4, "vTRUNK"},
                                                       {5, "ORBX"},          {6, "hexaPORT"}, {7, "Unexpected"}};
    for (auto [type, name] : omniNames)
        EXPECT_STREQ(omni->PortTypeName(type), name) << int(type);
    const std::pair<UBYTE, const char*> cardNames[] = {{0x20, "Dante"}, {0x21, "Waves"},         {0x28, "Zline"},
                                                       {0x2A, "MADI"},  {0x29, "Not Connected"}, {0, "Not Connected"}};
    for (auto [type, name] : cardNames)
        EXPECT_STREQ(portB->PortTypeName(type), name) << int(type);
}

// The console's socket-map reply tells the router of both ports' PQ flags as well.
TEST_F(IOPortRecipientTest, SocketMapReplySetsTheRoutersPQFlags)
{
    // The set flag goes first, so the second pass must actively clear what the first one left in
    // the router.
    for (UBYTE flag : {UBYTE(1), UBYTE(0)}) {
        SCOPED_TRACE(int(flag));
        cCMNetMessage reply;
        FillDefaultSocketMapMessage(reply, flag);
        // The card type is the PQ one on both passes, yet port B must report no PQ when the flag
        // is 0, so the card type alone is not enough in this reply.
        reply.Put(SocketMapWire::kPortBCardTypeOffset, PortConfigMsg::kPQCardType);
        mSystem->SendLocalMessage(reply, nullptr);
        EXPECT_EQ(mRouter->ZlineHostsPQ(), flag != 0);
        EXPECT_EQ(mRouter->IOPortHostsPQ(), flag != 0);
    }
}
