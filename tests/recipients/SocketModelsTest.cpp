// Socket models: the socket lists per desk and routing type, display names, and the reverse look-up.
#include "LogCapture.h"
#include "SocketMapperObject.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Casting a plain number lets the case tables name routing types by value, including ones such as
// 200 that the mapper logs as invalid.
eRoutingType ModelType(int type)
{
    return static_cast<eRoutingType>(type);
}

// Keeps only the socket numbers, in model order, so comparing the result also checks the order and
// count of the entries. Names and flags are dropped here and checked in other tests.
std::vector<uint32_t> Sockets(const cSocketMapperObject::SocketModel& model)
{
    std::vector<uint32_t> sockets;
    for (const sSocketModelElement& e : model)
        sockets.push_back(e.mSocket);
    return sockets;
}

// Both ends are included and the tail is appended unsorted: Range(0, 11, {32, 33, 40, 41}) gives 0
// to 11 and then those four, 16 sockets in all. If first is above last, only the tail remains.
std::vector<uint32_t> Range(uint32_t first, uint32_t last, std::vector<uint32_t> tail = {})
{
    std::vector<uint32_t> sockets;
    for (uint32_t s = first; s <= last; ++s)
        sockets.push_back(s);
    sockets.insert(sockets.end(), tail.begin(), tail.end());
    return sockets;
}

} // namespace

TEST(SocketModels, LocalModelsFollowTheDesk)
{
    // Sockets 54 to 57 are left out on purpose: the display model names 56 and 57 as ST5L and
    // ST5R, but no desk's source model lists them.
    const std::vector<uint32_t> stereoAndTalk = {48, 49, 50, 51, 52, 53, 58};
    const std::vector<uint32_t> abAndAES = {32, 33, 40, 41};
    struct Case {
        UBYTE box;
        std::vector<uint32_t> sources;
        std::vector<uint32_t> sinks;
        bool unexpected;
    };
    // The desks fall into three layouts: 1, 7 and 11 have 16 inputs, 2 and 12 have 24, 3 and 13
    // have 32. Any other id tested here gets the 32-input layout plus a log entry per model. The
    // stereo and talk sockets keep their numbers on each desk, so only their position in the model
    // shifts.
    const Case cases[] = {
        {1, Range(0, 15, stereoAndTalk), Range(0, 11, abAndAES), false},
        {7, Range(0, 15, stereoAndTalk), Range(0, 11, abAndAES), false},
        {11, Range(0, 15, stereoAndTalk), Range(0, 11, abAndAES), false},
        {2, Range(0, 23, stereoAndTalk), Range(0, 13, abAndAES), false},
        {12, Range(0, 23, stereoAndTalk), Range(0, 13, abAndAES), false},
        {3, Range(0, 31, stereoAndTalk), Range(0, 15, abAndAES), false},
        {13, Range(0, 31, stereoAndTalk), Range(0, 15, abAndAES), false},
        {5, Range(0, 31, stereoAndTalk), Range(0, 15, abAndAES), true},
        {0, Range(0, 31, stereoAndTalk), Range(0, 15, abAndAES), true},
        {14, Range(0, 31, stereoAndTalk), Range(0, 15, abAndAES), true},
    };
    for (const Case& c : cases) {
        cSocketMapperObject mapper;
        mapper.SetBoxID(c.box);
        // Capturing starts after SetBoxID, so the expected texts cover only the two model reads.
        LogCapture log;
        EXPECT_EQ(Sockets(mapper.SourceModelLocal()), c.sources) << int(c.box);
        EXPECT_EQ(Sockets(mapper.SinkModelLocal()), c.sinks) << int(c.box);
        // The texts are compared in order, so the source message must come first, matching the
        // order of the two reads above. Each read of an unexpected desk logs exactly once.
        const QStringList expected = c.unexpected
                                         ? QStringList{QString("SourceModelLocal Unexpected BoxId:%1").arg(c.box),
                                                       QString("SinkModelLocal Unexpected BoxId:%1").arg(c.box)}
                                         : QStringList{};
        EXPECT_EQ(log.Texts(), expected) << int(c.box);
    }
}

TEST(SocketModels, OnlyTheTalkbackSourceKeepsItsPreampWhenStereo)
{
    cSocketMapperObject mapper;
    // One mapper is switched between a desk of each layout, so the models must follow a changed
    // box id and not stick to the first one.
    for (UBYTE box : {1, 2, 13}) {
        mapper.SetBoxID(box);
        for (const sSocketModelElement& e : mapper.SourceModelLocal())
            EXPECT_EQ(e.mFlag, e.mSocket == 58) << int(box) << " socket " << e.mSocket;
        for (const sSocketModelElement& e : mapper.SinkModelLocal())
            EXPECT_FALSE(e.mFlag);
    }
    // The flag is part of the display elements too, so it must agree with the desk models for
    // socket 58 and for a stereo input such as 48.
    EXPECT_TRUE(mapper.GetDisplayName(ROUTING_SRC_LOCAL, 58).mFlag);
    EXPECT_FALSE(mapper.GetDisplayName(ROUTING_SRC_LOCAL, 48).mFlag);
    EXPECT_FALSE(mapper.GetDisplayName(ROUTING_FX_INSERT_L, 0).mFlag);
}

TEST(SocketModels, DisplayNamesPerRoutingType)
{
    struct Case {
        int type;
        UWORD index;
        uint32_t socket;
        const char* name;
        const char* pair;
    };
    // Index and socket are equal except for type 27, whose sockets start at 20: index 39 gives 59.
    // Where entries form pairs, the first one carries the pair name and the second an empty one,
    // as with "1/2" and "". Types 27 to 30 and 43 repeat the entry's own name as pair name
    // instead, so there an empty pair name does not mark a second half.
    const Case cases[] = {
        {1, 0, 0, "1", "1/2"},        {1, 1, 1, "2", ""},
        {1, 46, 46, "47", "47/48"},   {1, 47, 47, "48", ""},
        {1, 48, 48, "ST1L", "ST1"},   {1, 49, 49, "ST1R", ""},
        {1, 56, 56, "ST5L", "ST5"},   {1, 57, 57, "ST5R", ""},
        {1, 58, 58, "Talk", "Talk"},  {2, 126, 126, "127", "127/128"},
        {2, 127, 127, "128", ""},     {3, 30, 30, "31", "31/32"},
        {4, 0, 0, "1", "1/2"},        {17, 0, 0, "PAFL L", "PAFL"},
        {17, 1, 1, "PAFL R", ""},     {17, 2, 2, "Listen L", "Listen"},
        {17, 4, 4, "Listen M", ""},   {17, 5, 5, "Talkback", ""},
        {24, 0, 0, "FX 1", "FX 1"},   {24, 1, 1, "FX 1", ""},
        {24, 14, 14, "FX 8", "FX 8"}, {24, 16, 16, "DUV 1", "DUV 1"},
        {24, 23, 23, "DUV 4", ""},    {26, 0, 0, "1", "1/2"},
        {26, 31, 31, "32", ""},       {26, 32, 32, "A", "A/B"},
        {26, 33, 33, "B", ""},        {26, 34, 34, "ST2L", "ST2"},
        {26, 39, 39, "ST4R", ""},     {26, 40, 40, "AES L", "AES"},
        {26, 41, 41, "AES R", ""},    {27, 0, 20, "1", "1"},
        {27, 39, 59, "40", "40"},     {28, 127, 127, "128", "128"},
        {29, 31, 31, "32", "32"},     {30, 5, 5, "6", "6"},
        {43, 0, 0, "FX 1", "FX 1"},   {43, 1, 1, "FX 1", "FX 1"},
        {43, 15, 15, "FX 8", "FX 8"}, {43, 23, 23, "DUV 4", "DUV 4"},
    };
    cSocketMapperObject mapper;
    mapper.SetBoxID(1); // the display models do not depend on the desk
    LogCapture log;
    for (const Case& c : cases) {
        const sSocketModelElement& e = mapper.GetDisplayName(ModelType(c.type), c.index);
        EXPECT_EQ(e.mSocket, c.socket) << c.type << "/" << c.index;
        EXPECT_EQ(e.mName, c.name) << c.type << "/" << c.index;
        EXPECT_EQ(e.mPairName, c.pair) << c.type << "/" << c.index;
    }
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join("|").toStdString();
}

TEST(SocketModels, DisplayModelsEndWhereTheirSocketsEnd)
{
    // Each size is the first index past the end: type 1 has 59 entries, so 58 is "Talk" and 59 is
    // refused. For type 27 the 40 counts indexes, although its last socket is 59.
    const std::pair<int, UWORD> sizes[] = {{1, 59},  {2, 128}, {3, 32},   {4, 128}, {17, 6},   {24, 24},
                                           {26, 42}, {27, 40}, {28, 128}, {29, 32}, {30, 128}, {43, 24}};
    cSocketMapperObject mapper;
    for (auto [type, size] : sizes) {
        LogCapture log;
        EXPECT_FALSE(mapper.GetDisplayName(ModelType(type), size - 1).mName.empty()) << type;
        const sSocketModelElement& beyond = mapper.GetDisplayName(ModelType(type), size);
        // The fallback element has socket 0 and its flag set, the same socket number as a real
        // first entry. Callers can tell it apart by its empty names.
        EXPECT_TRUE(beyond.mName.empty() && beyond.mPairName.empty() && beyond.mFlag && beyond.mSocket == 0) << type;
        EXPECT_EQ(log.Texts(), QStringList{QString("GetDisplayName Invalid Index: %1").arg(size)}) << type;
    }
}

TEST(SocketModels, DisplayNameOfOtherTypesIsTheEmptyElement)
{
    struct Case {
        int type;
        const char* log;
    };
    // Types 0 and 19 give the empty element silently; the others give the same element with a
    // message. Index 0 is used throughout, so the type alone is the reason for the refusal.
    const Case cases[] = {{0, nullptr},
                          {19, nullptr},
                          {5, "GetDisplayName Invalid Routing Type: 5"},
                          {25, "GetDisplayName Invalid Routing Type: 25"},
                          {44, "GetDisplayName Invalid Routing Type: 44"},
                          {200, "GetDisplayName Invalid Routing Type: 200"}};
    cSocketMapperObject mapper;
    for (const Case& c : cases) {
        LogCapture log;
        const sSocketModelElement& e = mapper.GetDisplayName(ModelType(c.type), 0);
        EXPECT_TRUE(e.mName.empty() && e.mPairName.empty() && e.mFlag && e.mSocket == 0) << c.type;
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{}) << c.type;
    }
}

TEST(SocketModels, ReverseLookUpSkipsTheDesksOwnInputs)
{
    struct Case {
        UBYTE box;
        int type;
        UBYTE socket;
        UWORD index;
        const char* log;
    };
    // The result is the position in the desk's source model. Desk 12 lists 24 inputs first, so 48
    // is at 24 and 58, six entries later, at 30. Desk 13 has 32 inputs, so 53 is at 32 + 5 = 37. A
    // socket from 48 up that the model lacks is logged and returned unchanged, and the types other
    // than 1 return the socket unchanged without a message.
    const Case cases[] = {
        {12, 1, 48, 24, nullptr},
        {12, 1, 58, 30, nullptr},
        {12, 1, 5, 5, nullptr},
        {12, 1, 40, 40, nullptr}, // below 48 the socket is its own index, even beyond the model
        {1, 1, 48, 16, nullptr},
        {1, 1, 58, 22, nullptr},
        {13, 1, 53, 37, nullptr},
        {13, 1, 54, 54, "SourceSocketReverseLookUp Socket:54 not found!"},
        {13, 1, 200, 200, "SourceSocketReverseLookUp Socket:200 not found!"},
        {12, 2, 200, 200, nullptr},
        {12, 26, 48, 48, nullptr},
    };
    for (const Case& c : cases) {
        cSocketMapperObject mapper;
        mapper.SetBoxID(c.box);
        LogCapture log;
        EXPECT_EQ(mapper.SourceSocketReverseLookUp(ModelType(c.type), c.socket), c.index)
            << int(c.box) << " " << c.type << "/" << int(c.socket);
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{}) << int(c.socket);
    }

    // A desk without a layout searches the C model from its start, after logging the unexpected desk.
    cSocketMapperObject mapper;
    mapper.SetBoxID(5);
    LogCapture log;
    // Socket 48 follows 32 inputs, hence index 32. The single message below shows that the
    // fallback is reported once and that the search itself succeeds.
    EXPECT_EQ(mapper.SourceSocketReverseLookUp(ROUTING_SRC_LOCAL, 48), 32);
    EXPECT_EQ(log.Texts(), QStringList{"SourceModelLocal Unexpected BoxId:5"});
}

TEST(SocketModels, SourceSocketNameReadsTheDesksModel)
{
    struct Case {
        UBYTE box;
        UBYTE socket;
        bool pair;
        const char* name;
    };
    // The pair argument selects the pair name, so the second half of a pair, such as 49, gives an
    // empty string. A socket that the desk does not have also gives an empty string: desk 1 goes
    // from 15 straight to 48, so 30 is missing there, while desk 13 lacks 54.
    const Case cases[] = {{12, 48, false, "ST1L"}, {12, 48, true, "ST1"}, {12, 49, true, ""}, {12, 0, true, "1/2"},
                          {12, 58, false, "Talk"}, {1, 15, false, "16"},  {1, 30, false, ""}, {13, 54, false, ""}};
    for (const Case& c : cases) {
        cSocketMapperObject mapper;
        mapper.SetBoxID(c.box);
        EXPECT_EQ(mapper.SourceSocketName(c.socket, c.pair), c.name) << int(c.box) << "/" << int(c.socket);
    }
}
