// Socket mapper: validity and capabilities per routing type and desk, default maps, port updates,
// refusals, and the map mutex under concurrent update and query.
#include "SocketMapperObject.h"
#include "CMNetMessage.h"
#include "LogCapture.h"
#include "SocketMapFormat.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstring>
#include <functional>
#include <thread>
#include <vector>

namespace {

using namespace SocketMapWire;

// Lets the case tables use plain numbers, including ones such as 44 and 200 that the mapper is
// expected to refuse.
eRoutingType MapperType(int type)
{
    return static_cast<eRoutingType>(type);
}

// A port payload of 4,096 bytes: every source entry with the given flags, every sink with the given flags.
std::vector<UBYTE> PortPayload(UBYTE sourceFlags, UBYTE sinkFlags, UBYTE device = 7)
{
    // Starting from zero leaves the words that are not set below, such as the fifth and seventh of
    // a source, at 0, so a test can set them by hand and see them carried over.
    std::vector<UBYTE> bytes(kPortMapsLength, 0);
    for (uint32_t i = 0; i < kMapSize; ++i) {
        UBYTE* source = &bytes[i * kSourceEntrySize];
        source[kSourceFlagsByte] = sourceFlags;
        source[kSourceSecondByte] = 4;
        source[kSourceDeviceByte] = device;
        // Only the low byte of the channel word is written. The highest value is 100 + 127 = 227,
        // so it fits without wrapping.
        source[kSourceChannelWord] = UBYTE(100 + i);
        UBYTE* sink = &bytes[kSourceMapBytes + i * kSinkEntrySize];
        sink[kSinkFlagsByte] = sinkFlags;
        sink[kSinkDeviceByte] = device;
        sink[kSinkChannelWord] = UBYTE(i);
        sink[kSinkFourthWord + 1] = 1; // 256
    }
    return bytes;
}

// Compares field by field, with the name as text, so that padding or bytes behind the end of the
// name cannot make equal states look different.
bool SameState(const sPortState& a, const sPortState& b)
{
    return a.mCardPresent == b.mCardPresent && a.mCardType == b.mCardType && a.mPortType == b.mPortType &&
           a.mFlag == b.mFlag && std::strcmp(a.mName, b.mName) == 0 &&
           std::memcmp(a.mSourceMask, b.mSourceMask, sizeof a.mSourceMask) == 0 &&
           std::memcmp(a.mSinkMask, b.mSinkMask, sizeof a.mSinkMask) == 0;
}

} // namespace

TEST(SocketMapper, StartsAsTheC3DeskWithUnconnectedPorts)
{
    cSocketMapperObject mapper;
    EXPECT_EQ(mapper.GetBoxID(), 13);
    for (const sPortState& state : {mapper.GetOmniPortState(), mapper.GetPortBState()}) {
        EXPECT_STREQ(state.mName, "Not Connected");
        EXPECT_EQ(state.mPortType, 0);
        EXPECT_EQ(state.mFlag, 0);
        EXPECT_EQ(state.mCardPresent, 0);
        for (int w = 0; w < 4; ++w) {
            EXPECT_EQ(state.mSourceMask[w], 0u);
            EXPECT_EQ(state.mSinkMask[w], 0u);
        }
    }
}

// Validity depends on two things besides the type: the index must lie below the type's count, and
// the map entry must carry flags that mark it usable. USB index 50 fails the first test with its
// count of 48, while index 40 is inside the count and fails on its entry.
TEST(SocketMapper, ValidityFollowsTypeCountMapAndDesk)
{
    struct Case {
        UBYTE box;
        int type;
        UWORD index;
        bool valid;
    };
    const Case cases[] = {
        // Local sources: the desk's inputs, stereo inputs 48-53, talkback 58; the count stops at 59.
        {1, 1, 15, true},
        {1, 1, 16, false},
        {1, 1, 58, true},
        {1, 1, 59, false},
        {7, 1, 15, true},
        {11, 1, 16, false},
        {2, 1, 23, true},
        {12, 1, 24, false},
        {3, 1, 31, true},
        {13, 1, 32, false},
        {13, 1, 48, true},
        {13, 1, 53, true},
        {13, 1, 54, false},
        {13, 1, 58, true},
        {5, 1, 31, true},
        // Zline, USB (count 48), I/O port; FX sources are never valid.
        {13, 2, 0, true},
        {13, 2, 127, true},
        {13, 2, 128, false},
        {13, 3, 31, true},
        {13, 3, 40, false},
        {13, 3, 50, false},
        {13, 4, 127, true},
        {13, 4, 200, false},
        {13, 24, 0, false},
        {13, 24, 23, false},
        // Sinks: local per desk, PQ 20-59, Zline, USB, I/O port, FX unit inputs.
        {1, 26, 11, true},
        {1, 26, 12, false},
        {12, 26, 13, true},
        {12, 26, 14, false},
        {13, 26, 15, true},
        {13, 26, 16, false},
        {1, 26, 33, true},
        {1, 26, 41, true},
        {1, 26, 42, false},
        {13, 27, 19, false},
        {13, 27, 20, true},
        {13, 27, 59, true},
        {13, 27, 60, false},
        {13, 28, 127, true},
        {13, 28, 128, false},
        {13, 29, 31, true},
        {13, 29, 32, false},
        {13, 30, 0, true},
        {13, 43, 23, true},
        {13, 43, 24, false},
        {13, 0, 0, false},
    };
    for (const Case& c : cases) {
        // A new mapper for each row keeps one desk's maps from leaking into the next. The desk
        // must be set before the query, as the answers for local sockets depend on it.
        cSocketMapperObject mapper;
        mapper.SetBoxID(c.box);
        LogCapture log;
        EXPECT_EQ(mapper.SocketIsValid(MapperType(c.type), c.index), c.valid)
            << "box " << int(c.box) << " type " << c.type << " index " << c.index;
        // A refusal for the index, the entry or even type 0 is an ordinary answer and must not be
        // logged; only unhandled types are reported.
        EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join("|").toStdString();
    }
}

// Type 17 has six usable entries, so index 5 passes and 6 fails. The two queries accept different
// sets of types: the source query knows internal sources, whereas the general socket query treats
// them as unhandled.
TEST(SocketMapper, SourceValidityCoversTheInternalSourcesButSocketValidityDoesNot)
{
    cSocketMapperObject mapper;
    LogCapture log;
    EXPECT_TRUE(mapper.SourceSocketIsValid(ROUTING_PAFL_L, 5));
    EXPECT_FALSE(mapper.SourceSocketIsValid(ROUTING_PAFL_L, 6));
    EXPECT_FALSE(mapper.SourceSocketIsValid(ROUTING_SINK_LOCAL, 0)); // not a source type: no log
    EXPECT_TRUE(log.Texts().isEmpty());
    // Index 0 has a usable entry, so this refusal comes from the type alone, and unlike the ones
    // above it leaves a log line.
    EXPECT_FALSE(mapper.SocketIsValid(ROUTING_PAFL_L, 0));
    EXPECT_EQ(log.Texts(), QStringList{"SocketIsValid Type:17 Unhandled in switch "});
}

// The expected text names the function that reports the refusal, not always the one called:
// SinkSocketIsValid is reported as SinkMapElement.
TEST(SocketMapper, UnhandledTypesAreRefusedWithTheirText)
{
    cSocketMapperObject mapper;
    struct Case {
        const char* what;
        std::function<bool()> call; // true when the answer is false or null
        QString text;
    };
    const Case cases[] = {
        {"valid 44", [&] { return !mapper.SocketIsValid(MapperType(44), 0); }, "SocketIsValid Type:44 Unhandled in switch "},
        {"valid 200", [&] { return !mapper.SocketIsValid(MapperType(200), 0); }, "SocketIsValid Type:200 Unhandled in switch "},
        {"valid 5", [&] { return !mapper.SocketIsValid(MapperType(5), 0); }, "SocketIsValid Type:5 Unhandled in switch "},
        {"sink 1", [&] { return !mapper.SinkSocketIsValid(MapperType(1), 0); }, "SinkMapElement Type:1 Unhandled in switch "},
        {"sink element 44", [&] { return mapper.SinkMapElement(MapperType(44), 0) == nullptr; },
         "SinkMapElement Type:44 Unhandled in switch "},
        {"source element 26", [&] { return mapper.SourceMapElement(MapperType(26), 0) == nullptr; },
         "SourceMapElement Type:26 Unhandled in switch "},
    };
    for (const Case& c : cases) {
        // A fresh capture for each case lets the comparison demand exactly one line, which also
        // catches a message logged twice.
        LogCapture log;
        EXPECT_TRUE(c.call()) << c.what;
        EXPECT_EQ(log.Texts(), QStringList{c.text}) << c.what;
    }
    LogCapture log;
    // A known type with an index past its 128 entries gives null without a log line, so callers
    // must check the pointer even for handled types.
    EXPECT_EQ(mapper.SourceMapElement(ROUTING_SRC_ZLINE, 128), nullptr);
    EXPECT_EQ(mapper.SinkMapElement(ROUTING_SINK_ZLINE, 128), nullptr);
    // Having an entry is not the same as being valid: FX sources return an element up to index
    // 127, yet SocketIsValid refuses them even at index 0.
    EXPECT_NE(mapper.SourceMapElement(ROUTING_FX_INSERT_L, 127), nullptr);
    EXPECT_TRUE(log.Texts().isEmpty());
}

// Each answer needs both a suitable type and the right flag bits. Flags 0x77 and 0x37 differ only
// in 0x40, which makes talkback independent; 0x37 and 0x30 differ only in the low three bits,
// which carry the preamp and its two options.
TEST(SocketMapper, PreampAndStereoFlagsAreAnsweredOnlyForTheirTypes)
{
    cSocketMapperObject mapper;
    mapper.SetBoxID(1);
    // Zline sockets 0-3 get every wire flag, so the type filter is what decides.
    std::vector<UBYTE> payload = PortPayload(0x10, 0x01);
    // Source 4 and those after it keep 0x10, so index 4 serves as the contrast: right type, but
    // none of the bits asked for.
    for (int i = 0; i < 4; ++i)
        payload[i * kSourceEntrySize] = 0xFF;
    ASSERT_TRUE(mapper.UpdateOmniPortMaps(payload.data(), kPortMapsLength, 1, false));

    struct Case {
        int type;
        UWORD index;
        bool independent, preamp, option1, option2, digital;
    };
    // Independence has its own fallback: types 17 and 19 answer true although they have no preamp,
    // while USB answers false to all five questions. Index 300 lies past the local count and must
    // give false rather than read outside the map.
    const Case cases[] = {
        {19, 0, true, false, false, false, false},  // not a socket type
        {17, 0, true, false, false, false, false},  // internal sources have no preamp
        {1, 58, true, true, true, true, false},     // talkback, flags 0x77
        {1, 0, false, true, true, true, false},     // mono input, flags 0x37
        {1, 48, false, false, false, false, false}, // stereo input, flags 0x30
        {1, 300, false, false, false, false, false},
        {2, 0, true, true, true, true, true},
        {2, 4, false, false, false, false, false},
        {3, 0, false, false, false, false, false}, // USB: flags 0x30, no preamp type
        {4, 0, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        const eRoutingType type = MapperType(c.type);
        EXPECT_EQ(mapper.IsSourcePreampIndependent(type, c.index), c.independent) << c.type << "/" << c.index;
        EXPECT_EQ(mapper.SourceSocketHasPreamp(type, c.index), c.preamp) << c.type << "/" << c.index;
        EXPECT_EQ(mapper.SourceSocketHasPreampOption1(type, c.index), c.option1) << c.type << "/" << c.index;
        EXPECT_EQ(mapper.SourceSocketHasPreampOption2(type, c.index), c.option2) << c.type << "/" << c.index;
        EXPECT_EQ(mapper.SourceSocketIsDigital(type, c.index), c.digital) << c.type << "/" << c.index;
    }
    // Walks the whole range of types, so a newly added type that claims preamps fails here until
    // the expected list is changed. This check is static and needs no maps.
    for (int type = 0; type <= ROUTING_LAST_TYPE; ++type)
        EXPECT_EQ(cSocketMapperObject::TypeHasPreamps(MapperType(type)), type == 1 || type == 2 || type == 4) << type;
}

// Pins the built-in tables entry by entry. A wrong channel here would still pass the validity
// tests, as those look at flags and counts but not at addresses.
TEST(SocketMapper, DefaultMapsHoldTheDesksHardwareAddresses)
{
    struct Case {
        UBYTE box;
        int type;
        UWORD index;
        uint32_t flags, device, channel;
    };
    // Local inputs past a desk's own count stay listed, with flags 0x07 and channel 0: on box 1
    // that begins at index 16, on box 2 at 24. They lack the 0x30 bits found in the usable
    // entries, so validity refuses them. Entries past the end of a list, such as local 59 or USB
    // 48, are zero throughout.
    const Case sources[] = {
        {13, 1, 0, 0x37, 15, 3},   {13, 1, 15, 0x37, 15, 12}, {13, 1, 16, 0x37, 15, 27},  {13, 1, 27, 0xB7, 15, 32},
        {13, 1, 31, 0x37, 15, 36}, {13, 1, 32, 0x07, 15, 0},  {13, 1, 47, 0x07, 15, 0},   {2, 1, 23, 0x37, 15, 28},
        {2, 1, 27, 0x07, 15, 0},   {1, 1, 15, 0x37, 15, 12},  {1, 1, 16, 0x07, 15, 0},    {1, 1, 48, 0x30, 15, 16},
        {1, 1, 49, 0x30, 15, 23},  {1, 1, 50, 0x30, 15, 18},  {1, 1, 51, 0x30, 15, 17},   {1, 1, 52, 0x30, 15, 22},
        {1, 1, 53, 0x30, 15, 21},  {1, 1, 54, 0, 15, 0},      {1, 1, 57, 0, 15, 0},       {1, 1, 58, 0x77, 15, 19},
        {1, 1, 59, 0, 0, 0},       {13, 2, 5, 0x10, 9, 5},    {13, 4, 127, 0x10, 6, 127}, {13, 3, 31, 0x30, 14, 31},
        {13, 3, 32, 0, 14, 32},    {13, 3, 48, 0, 0, 0},      {13, 17, 0, 0x30, 12, 0},   {13, 17, 5, 0x30, 12, 5},
        {13, 17, 6, 0, 12, 6},     {13, 17, 8, 0, 10, 0},     {13, 17, 15, 0, 10, 7},
    };
    for (const Case& c : sources) {
        cSocketMapperObject mapper;
        mapper.SetBoxID(c.box);
        const sSourceMap* entry = mapper.SourceMapElement(MapperType(c.type), c.index);
        // Stops the test before the null pointer would be dereferenced below.
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->mFlags, c.flags) << int(c.box) << " " << c.type << "/" << c.index;
        EXPECT_EQ(entry->mDevice, c.device) << int(c.box) << " " << c.type << "/" << c.index;
        EXPECT_EQ(entry->mChannel, c.channel) << int(c.box) << " " << c.type << "/" << c.index;
        // In these rows a nonzero device marks an entry that the default tables list. Listed
        // entries have 1 in the sixth word, and only local sources also have 1 in the second;
        // unlisted ones keep 0 in both.
        const bool listed = c.device != 0;
        EXPECT_EQ(entry->mSixth, listed ? 1u : 0u) << c.type << "/" << c.index;
        EXPECT_EQ(entry->mSecond, c.type == 1 && listed ? 1u : 0u) << c.type << "/" << c.index;
    }

    // An address alone does not make a sink usable: PQ 19 and 60 have device 9 and a channel but
    // no flags, just outside the window 20-59. On boxes 1 and 12, sinks 32 and 33 continue the
    // countdown of the last output: box 1 ends at channel 12 and goes on with 11 and 10. Box 13
    // uses all sixteen channels, so its pair moves to 19 and 18.
    const Case sinks[] = {
        {1, 26, 0, 3, 15, 7},     {1, 26, 7, 3, 15, 0},    {1, 26, 8, 3, 15, 15},   {1, 26, 11, 3, 15, 12},
        {1, 26, 12, 0, 15, 0},    {1, 26, 32, 3, 15, 11},  {1, 26, 33, 3, 15, 10},  {1, 26, 34, 0, 15, 0},
        {1, 26, 40, 7, 4, 0},     {1, 26, 41, 7, 4, 1},    {1, 26, 42, 0, 15, 8},   {1, 26, 43, 0, 15, 9},
        {12, 26, 13, 3, 15, 10},  {12, 26, 32, 3, 15, 9},  {12, 26, 33, 3, 15, 8},  {12, 26, 42, 0, 15, 16},
        {13, 26, 15, 3, 15, 8},   {13, 26, 32, 3, 15, 19}, {13, 26, 33, 3, 15, 18}, {13, 26, 43, 0, 15, 17},
        {13, 27, 19, 0, 9, 19},   {13, 27, 20, 1, 9, 20},  {13, 27, 60, 0, 9, 60},  {13, 27, 64, 0, 0, 0},
        {13, 28, 100, 1, 9, 100}, {13, 29, 31, 3, 14, 31}, {13, 29, 47, 0, 14, 47}, {13, 30, 3, 1, 6, 3},
    };
    for (const Case& c : sinks) {
        cSocketMapperObject mapper;
        mapper.SetBoxID(c.box);
        const sSinkMap* entry = mapper.SinkMapElement(MapperType(c.type), c.index);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->mFlags, c.flags) << int(c.box) << " " << c.type << "/" << c.index;
        EXPECT_EQ(entry->mDevice, c.device) << int(c.box) << " " << c.type << "/" << c.index;
        EXPECT_EQ(entry->mChannel, c.channel) << int(c.box) << " " << c.type << "/" << c.index;
    }
}

TEST(SocketMapper, LocalSinksCountDownWithinEachBankOfEight)
{
    cSocketMapperObject mapper;
    // The order is reversed inside each bank, not across both: sink 3 goes to channel 4, and sink
    // 10 to 15 - 2 = 13.
    for (UWORD i = 0; i < 16; ++i)
        EXPECT_EQ(mapper.SinkMapElement(ROUTING_SINK_LOCAL, i)->mChannel, i < 8 ? 7u - i : 15u - (i - 8)) << i;
}

// A source and a sink with the same index share device and channel, so one pair of tables checks
// both directions.
TEST(SocketMapper, FXUnitsAlternateDevicesInGroupsOfEightThenFour)
{
    const uint32_t devices[24] = {13, 13, 13, 13, 13, 13, 13, 13, 5, 5, 5, 5, 5, 5, 5, 5, 13, 13, 13, 13, 5, 5, 5, 5};
    // Channels run in pairs with a gap of two, and the second group on each device carries on from
    // 16. Index 10, for example, is device 5, channel 4, and index 18 is device 13, channel 20.
    const uint32_t channels[24] = {0, 1, 4, 5, 8, 9, 12, 13, 0, 1, 4, 5, 8, 9, 12, 13, 16, 17, 20, 21, 16, 17, 20, 21};
    cSocketMapperObject mapper;
    for (UWORD i = 0; i < 24; ++i) {
        const sSourceMap* source = mapper.SourceMapElement(ROUTING_FX_INSERT_L, i);
        const sSinkMap* sink = mapper.SinkMapElement(ROUTING_FX_INPUT_L, i);
        EXPECT_EQ(source->mFlags, 0x30u) << i;
        EXPECT_EQ(sink->mFlags, 3u) << i;
        EXPECT_EQ(source->mDevice, devices[i]) << i;
        EXPECT_EQ(sink->mDevice, devices[i]) << i;
        EXPECT_EQ(source->mChannel, channels[i]) << i;
        EXPECT_EQ(sink->mChannel, channels[i]) << i;
    }
    // The list ends after 24 entries; the next one exists but has no flags.
    EXPECT_EQ(mapper.SourceMapElement(ROUTING_FX_INSERT_L, 24)->mFlags, 0u);
}

// An address is given only for sockets that are valid and of a physical type. FX input 3 is valid,
// yet gets no address from GetSocketAddress.
TEST(SocketMapper, SocketAddressIsGivenForValidPhysicalSockets)
{
    cSocketMapperObject mapper;
    struct Case {
        int type;
        UWORD index;
        bool found;
        uint32_t device, channel;
    };
    const Case cases[] = {{1, 27, true, 15, 32}, {1, 40, false, 0, 0}, {3, 5, true, 14, 5},  {26, 40, true, 4, 0},
                          {27, 25, true, 9, 25}, {43, 3, false, 0, 0}, {24, 3, false, 0, 0}, {0, 0, false, 0, 0}};
    for (const Case& c : cases) {
        // 99 is not an expected result in this table, so finding it afterwards shows that a
        // refused lookup left the output arguments alone. Callers can therefore keep a fallback
        // value in them, but must check the return value.
        uint32_t device = 99, channel = 99;
        EXPECT_EQ(mapper.GetSocketAddress(MapperType(c.type), c.index, device, channel), c.found) << c.type << "/" << c.index;
        EXPECT_EQ(device, c.found ? c.device : 99u) << c.type << "/" << c.index;
        EXPECT_EQ(channel, c.found ? c.channel : 99u) << c.type << "/" << c.index;

        // The longer form of SocketIsValid must agree with the short one and fill in the address
        // only when it answers true.
        uint32_t device2 = 99, channel2 = 99;
        const bool valid = mapper.SocketIsValid(MapperType(c.type), c.index);
        EXPECT_EQ(mapper.SocketIsValid(MapperType(c.type), c.index, device2, channel2), valid);
        // FX inputs are left out because they are valid here while the table holds 0 for their
        // address, which describes the GetSocketAddress refusal.
        if (valid && c.type != 43) {
            EXPECT_EQ(device2, c.device);
            EXPECT_EQ(channel2, c.channel);
        } else if (!valid) {
            EXPECT_EQ(device2, 99u);
        }
    }
}

// One update has to replace the entries, the port's name and flags, and the presence masks
// together. Being usable and being present are separate: source flags 0x10 and sink flags 0x01 are
// valid without setting a mask bit, while 0x30 and 0x03 set it.
TEST(SocketMapper, PortUpdateReplacesMapsStateAndMasks)
{
    cSocketMapperObject mapper;
    std::vector<UBYTE> payload = PortPayload(0x10, 0x01);
    // Zline source 5 counted present, source 127 too; sinks 0 and 40 present; a sink flag byte with bits
    // above bit 2 only lends bits 0-2.
    payload[5 * kSourceEntrySize] = 0x30;
    payload[127 * kSourceEntrySize] = 0x30;
    // 0xFB & 0x07 = 0x03, so the sink ends up with flags 3 and counts as present.
    payload[kSourceMapBytes + 0 * kSinkEntrySize] = 0xFB; // bits 0, 1 (+ 0xF8 ignored)
    payload[kSourceMapBytes + 40 * kSinkEntrySize] = 0x03;
    payload[kSourceMapBytes + 41 * kSinkEntrySize] = 0x00;   // invalid
    payload[9 * kSourceEntrySize + kSourceFifthWord] = 0x44; // carried words
    // The last byte of a little-endian word is its highest, so 0x80 here must arrive as
    // 0x80000000; this catches a reader that drops the upper bytes.
    payload[9 * kSourceEntrySize + kSourceSeventhWord + 3] = 0x80;

    ASSERT_TRUE(mapper.UpdateOmniPortMaps(payload.data(), kPortMapsLength, 3, true));
    const sPortState state = mapper.GetOmniPortState();
    // This update takes no card details, so both card fields stay 0.
    EXPECT_EQ(state.mCardPresent, 0);
    EXPECT_EQ(state.mCardType, 0);
    EXPECT_EQ(state.mPortType, 3);
    EXPECT_EQ(state.mFlag, 1);
    EXPECT_STREQ(state.mName, "hexaPORT");
    // Socket n is bit n % 32 of word n / 32: source 5 is bit 5 of word 0, source 127 is bit 31 of
    // word 3, and sink 40 is bit 8 of word 1.
    EXPECT_EQ(state.mSourceMask[0], 1u << 5);
    EXPECT_EQ(state.mSourceMask[1] | state.mSourceMask[2], 0u);
    EXPECT_EQ(state.mSourceMask[3], 1u << 31);
    EXPECT_EQ(state.mSinkMask[0], 1u);
    EXPECT_EQ(state.mSinkMask[1], 1u << 8);

    const sSourceMap* nine = mapper.SourceMapElement(ROUTING_SRC_ZLINE, 9);
    EXPECT_EQ(nine->mFlags, 0x10u);
    EXPECT_EQ(nine->mSecond, 4u);
    EXPECT_EQ(nine->mDevice, 7u);
    // 100 + 9, from the channel rule in PortPayload.
    EXPECT_EQ(nine->mChannel, 109u);
    EXPECT_EQ(nine->mFifth, 0x44u);
    // The default entry has 1 here. The 0 from the payload shows that words are overwritten, not
    // merged with the old ones.
    EXPECT_EQ(nine->mSixth, 0u);
    EXPECT_EQ(nine->mSeventh, 0x80000000u);
    const sSinkMap* sink0 = mapper.SinkMapElement(ROUTING_SINK_ZLINE, 0);
    EXPECT_EQ(sink0->mFlags, 3u);
    EXPECT_EQ(sink0->mFourth, 256u);
    // Sink 41 was sent with flags 0 and is refused. Its neighbour 42 has flags 1 and stays valid
    // although its mask bit is clear.
    EXPECT_FALSE(mapper.SocketIsValid(ROUTING_SINK_ZLINE, 41));
    EXPECT_TRUE(mapper.SocketIsValid(ROUTING_SINK_ZLINE, 42));

    // The I/O port is untouched.
    EXPECT_EQ(mapper.SourceMapElement(ROUTING_SRC_IOPORT, 9)->mDevice, 6u);
    EXPECT_STREQ(mapper.GetPortBState().mName, "Not Connected");

    // A reset brings back the defaults and the unconnected port.
    mapper.ResetMaps();
    EXPECT_EQ(mapper.SourceMapElement(ROUTING_SRC_ZLINE, 9)->mDevice, 9u);
    EXPECT_EQ(mapper.SourceMapElement(ROUTING_SRC_ZLINE, 9)->mFifth, 0u);
    EXPECT_EQ(mapper.SinkMapElement(ROUTING_SINK_ZLINE, 41)->mFlags, 1u);
    EXPECT_STREQ(mapper.GetOmniPortState().mName, "Not Connected");
    EXPECT_EQ(mapper.GetOmniPortState().mSourceMask[0], 0u);
}

// A nonzero port type decides the name, whether or not a card is present. Only with port type 0
// does the card type count, and then only if the card is present.
TEST(SocketMapper, PortBIsNamedByPortTypeOrCard)
{
    struct Case {
        bool present;
        UBYTE cardType;
        UBYTE portType;
        const char* name;
    };
    // Type 2 gives ORBX with no card at all, and type 7 gives Unexpected although 0x21 is a known
    // card. An unknown card such as 0x99 reads the same as no card.
    const Case cases[] = {
        {true, 0x2A, 0, "MADI"},           {true, 0x20, 0, "Dante"},         {true, 0x21, 0, "Waves"},
        {true, 0x28, 0, "Zline"},          {true, 0x99, 0, "Not Connected"}, {true, 0x2A, 3, "hexaPORT"},
        {false, 0x2A, 0, "Not Connected"}, {false, 0x21, 2, "ORBX"},         {true, 0x21, 4, "vTRUNK"},
        {true, 0x21, 7, "Unexpected"},
    };
    const std::vector<UBYTE> payload = PortPayload(0x30, 0x03);
    for (const Case& c : cases) {
        cSocketMapperObject mapper;
        ASSERT_TRUE(mapper.UpdatePortBMaps(payload.data(), kPortMapsLength, c.present, c.cardType, c.portType, true));
        const sPortState state = mapper.GetPortBState();
        EXPECT_STREQ(state.mName, c.name) << int(c.cardType) << "/" << int(c.portType);
        EXPECT_EQ(state.mCardPresent, c.present ? 1 : 0);
        // The card type is stored as sent even when the card is reported absent, so it must not be
        // read as proof of a card.
        EXPECT_EQ(state.mCardType, c.cardType);
        EXPECT_EQ(state.mPortType, c.portType);
        EXPECT_EQ(state.mFlag, 1);
        for (int w = 0; w < 4; ++w) {
            EXPECT_EQ(state.mSourceMask[w], 0xFFFFFFFFu);
            EXPECT_EQ(state.mSinkMask[w], 0xFFFFFFFFu);
        }
        // Each port has its own state; updating port B must not rename the other one.
        EXPECT_STREQ(mapper.GetOmniPortState().mName, "Not Connected");
    }
}

// The length has to be checked before the first entry is written, otherwise a refused payload
// would leave a port half updated. Device 3 marks the accepted data and device 9 the refused data.
TEST(SocketMapper, ShortPortPayloadIsRefusedAndChangesNothing)
{
    cSocketMapperObject mapper;
    const std::vector<UBYTE> good = PortPayload(0x30, 0x03, 3);
    ASSERT_TRUE(mapper.UpdateOmniPortMaps(good.data(), kPortMapsLength, 1, true));
    ASSERT_TRUE(mapper.UpdatePortBMaps(good.data(), kPortMapsLength, true, 0x2A, 0, true));
    const sPortState omniBefore = mapper.GetOmniPortState();
    const sPortState portBBefore = mapper.GetPortBState();

    const std::vector<UBYTE> other = PortPayload(0x00, 0x00, 9);
    // 2,560 bytes hold a complete source map but no sinks, so an update working in steps would
    // already have replaced the sources. The last length is a single byte short.
    const uint32_t lengths[] = {0, 2560, kPortMapsLength - 1};
    for (uint32_t length : lengths) {
        LogCapture log;
        EXPECT_FALSE(mapper.UpdateOmniPortMaps(other.data(), length, 2, false)) << length;
        EXPECT_FALSE(mapper.UpdatePortBMaps(other.data(), length, false, 0, 2, false)) << length;
        // Each refusal logs one line under its own function's name, in call order.
        EXPECT_EQ(
            log.Texts(),
            (QStringList{QString("UpdateOmniPortMaps Port payload too short: %1 bytes, expected 4096").arg(length),
                         QString("UpdatePortBMaps Port payload too short: %1 bytes, expected 4096").arg(length)}));
    }
    // A null pointer is refused even when the stated length is right.
    EXPECT_FALSE(mapper.UpdateOmniPortMaps(nullptr, kPortMapsLength, 2, false));

    EXPECT_TRUE(SameState(mapper.GetOmniPortState(), omniBefore));
    EXPECT_TRUE(SameState(mapper.GetPortBState(), portBBefore));
    // Types 2 and 4 are the sources of the two ports, and 28 and 30 below are their sinks, so both
    // halves of both maps are sampled.
    for (int type : {2, 4}) {
        const sSourceMap* source = mapper.SourceMapElement(MapperType(type), 64);
        EXPECT_EQ(source->mDevice, 3u);
        EXPECT_EQ(source->mFlags, 0x30u);
    }
    for (int type : {28, 30})
        EXPECT_EQ(mapper.SinkMapElement(MapperType(type), 64)->mDevice, 3u);
}

// The reader works on a map passed in by the caller and returns the number of entries it read.
// Trailing bytes that do not fill an entry are ignored, and entries it does not reach keep their
// old contents.
TEST(SocketMapper, SourceMapReadsWholeEntriesAndAtMost128)
{
    struct Case {
        uint32_t length;
        int read;
        bool tooLarge;
    };
    // The limit is judged in whole entries: 2,570 bytes are 128 entries and 10 spare bytes and
    // pass silently, while 2,580 make 129 and are logged. Too much data is still read up to entry
    // 127, so the return value alone does not reveal the excess.
    const Case cases[] = {{0, 0, false},      {19, 0, false},     {20, 1, false},    {30, 1, false},
                          {2560, 128, false}, {2570, 128, false}, {2580, 128, true}, {8000, 128, true}};
    std::vector<UBYTE> bytes(8000, 0);
    for (size_t n = 0; n < bytes.size() / kSourceEntrySize; ++n) {
        bytes[n * kSourceEntrySize + kSourceFlagsByte] = 0x10;
        // The number wraps at 256 over these 400 entries, which does no harm because only the
        // first 128 are compared.
        bytes[n * kSourceEntrySize + kSourceChannelWord] = UBYTE(n);
    }
    for (const Case& c : cases) {
        cSocketMapperObject::SourceMap map{};
        // 0xDEAD cannot come from the payload, whose channels are at most 255, so it marks entries
        // that were not written.
        for (sSourceMap& entry : map)
            entry.mChannel = 0xDEAD;
        // The wire byte is merged under the existing high bits: 0x300 with 0x10 gives 0x310. Code
        // that reuses a map therefore keeps whatever it had stored above bit 7.
        map[0].mFlags = 0x300; // bits above the wire's eight stay
        LogCapture log;
        EXPECT_EQ(cSocketMapperObject::DeserialiseSourceMap(map, bytes.data(), c.length), c.read) << c.length;
        for (int n = 0; n < 128; ++n)
            ASSERT_EQ(map[n].mChannel, n < c.read ? uint32_t(n) : 0xDEADu) << c.length << " entry " << n;
        if (c.read > 0) {
            EXPECT_EQ(map[0].mFlags, 0x310u);
        }
        EXPECT_EQ(log.Texts(), c.tooLarge
                                   ? QStringList{QString("DeserialiseSourceMap pBuf too large: %1 bytes").arg(c.length)}
                                   : QStringList{})
            << c.length;
    }
}

// Feeds the filler's output into the mapper, so the writer's layout and the reader's offsets are
// checked against each other. A change to only one side fails here.
TEST(SocketMapper, DefaultSyncReplyDescribesFullyPresentPorts)
{
    cCMNetMessage reply;
    FillDefaultSocketMapMessage(reply, 1);
    cSocketMapperObject mapper;
    const UBYTE* payload = reply.GetData();
    // The first two payload bytes are the port type, 2, and the flag; port B has its own header,
    // which also holds the card's presence and type.
    ASSERT_TRUE(mapper.UpdateOmniPortMaps(payload + kOmniPortMapsOffset, kPortMapsLength, payload[0], payload[1]));
    ASSERT_TRUE(mapper.UpdatePortBMaps(payload + kPortBMapsOffset, kPortMapsLength, payload[kPortBPresentOffset],
                                       payload[kPortBCardTypeOffset], payload[kPortBPortTypeOffset],
                                       payload[kPortBFlagOffset]));
    for (const sPortState& state : {mapper.GetOmniPortState(), mapper.GetPortBState()}) {
        EXPECT_STREQ(state.mName, "ORBX");
        EXPECT_EQ(state.mPortType, 2);
        EXPECT_EQ(state.mFlag, 1);
        for (int w = 0; w < 4; ++w) {
            EXPECT_EQ(state.mSourceMask[w], 0xFFFFFFFFu);
            EXPECT_EQ(state.mSinkMask[w], 0xFFFFFFFFu);
        }
    }
    EXPECT_EQ(mapper.GetPortBState().mCardPresent, 1);
    const sSourceMap* source = mapper.SourceMapElement(ROUTING_SRC_IOPORT, 77);
    EXPECT_EQ(source->mFlags, 0x37u);
    EXPECT_EQ(source->mSecond, 2u);
    // Device 0 replaces the default 6 of the I/O port, and the channel equals the entry's index.
    EXPECT_EQ(source->mDevice, 0u);
    EXPECT_EQ(source->mChannel, 77u);
    // Flags 0x37 include the low preamp bits, and Zline is a type that may have preamps, so both
    // conditions are met.
    EXPECT_TRUE(mapper.SourceSocketHasPreamp(ROUTING_SRC_ZLINE, 77));
}

// The writer switches between two complete states while the reader looks for a mixture of them. A
// pass cannot prove the locking right, but a single mixed snapshot proves it wrong.
TEST(SocketMapper, MapMutexSerialisesUpdatesAgainstQueries)
{
    // Two payloads whose port state and maps agree only when an update is applied whole.
    const std::vector<UBYTE> present = PortPayload(0x30, 0x03);
    const std::vector<UBYTE> absent = PortPayload(0x00, 0x00);
    cSocketMapperObject mapper;
    // Must come before the reader starts. The initial unconnected state has port type 0 and
    // another name, which the reader would count as torn.
    ASSERT_TRUE(mapper.UpdateOmniPortMaps(absent.data(), kPortMapsLength, 2, false));

    constexpr int kUpdates = 2000;
    std::atomic<bool> done{false};
    std::atomic<int> torn{0};
    std::atomic<int> reads{0};

    std::thread reader([&] {
        // The second condition guarantees at least one read even if the writer finishes before
        // this thread gets to run, so the final check on reads cannot fail through scheduling.
        while (!done.load() || reads.load() == 0) {
            // The checks below work on one local copy. Asking the mapper again for each field
            // could mix two updates and report a tear that never happened.
            const sPortState state = mapper.GetOmniPortState();
            // The port type tells which payload this snapshot should match: 1 goes with full
            // masks, vTRUNK and flag 1, and 2 with empty masks, ORBX and flag 0. One bad snapshot
            // can add up to five to the count.
            const bool on = state.mPortType == 1;
            const uint32_t expected = on ? 0xFFFFFFFFu : 0u;
            for (int w = 0; w < 4; ++w)
                if (state.mSourceMask[w] != expected || state.mSinkMask[w] != expected)
                    ++torn;
            if (std::strcmp(state.mName, on ? "vTRUNK" : "ORBX") != 0 || state.mFlag != (on ? 1 : 0))
                ++torn;
            // Validity reads run against the writer too.
            mapper.SocketIsValid(ROUTING_SRC_ZLINE, UWORD(reads.load() % 128));
            mapper.SocketIsValid(ROUTING_SINK_ZLINE, UWORD(reads.load() % 128));
            ++reads;
        }
    });
    // Even rounds send the present payload and odd rounds the absent one, so each update changes
    // the whole state and gives the reader something to catch.
    for (int i = 0; i < kUpdates; ++i) {
        if (i % 2 == 0)
            mapper.UpdateOmniPortMaps(present.data(), kPortMapsLength, 1, true);
        else
            mapper.UpdateOmniPortMaps(absent.data(), kPortMapsLength, 2, false);
    }
    // The flag ends the reader's loop, and the join must come before the counters are judged and
    // before the mapper and the counters it refers to go out of scope.
    done = true;
    reader.join();
    EXPECT_EQ(torn.load(), 0);
    EXPECT_GT(reads.load(), 0);
}
