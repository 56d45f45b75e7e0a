// The drive host through the real system: the key rule, status and drive information, packed name lists,
// routing names, pass-through and unknown parameters, and the texts and record copies it offers.
#include "KXDriveFixture.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace KXDriveFormat;
using KXDriveHostTest = KXDriveFixture;

constexpr UBYTE kHost = DEST_KXUDRIVE_HOST;

// The steps run in order against one host, so each starts from the key flag the previous one left.
// Lists are emptied on the change from present to absent: the first 0x13 follows 0x15 and takes
// the sizes from 6 to 0, while the second 0x13 finds the key already gone and leaves the refilled
// 6. Reordering the steps changes the expected sizes.
TEST_F(KXDriveHostTest, KeyRemovalEmptiesTheListsOnceAndOnlyOnRemoval)
{
    struct Step {
        UBYTE status0;
        bool present;
        std::size_t listSizes; // all three lists, after refilling each with 2 names before the step
    };
    // Status bytes 0x14, 0x15 and 0x25 read as key present and 0x13 as absent, so more than one
    // value has to map to each list outcome.
    const Step steps[] = {{0x14, true, 6}, {0x15, true, 6}, {0x13, false, 0}, {0x13, false, 6}, {0x25, true, 6}};
    for (const Step& s : steps) {
        // Emptying directly, not through a status message, keeps the key flag from the previous
        // step, which the repeated 0x13 depends on.
        EmptyAllLists();
        FillAllLists(2);
        RecordingObject watcher;
        // The watcher is registered after the refill and removed before the checks, so its count
        // of 1 belongs to this step's status message alone, whether or not the key state changed.
        mSystem->AddToInformList(&watcher, kHost, PARAM_KXD_HOST_STATUS);
        Send(DriveMessage(kHost, PARAM_KXD_HOST_STATUS, {s.status0, 0}));
        mSystem->RemoveFromInformList(&watcher, kHost, PARAM_KXD_HOST_STATUS);
        EXPECT_EQ(Host().IsUSBKeyPresent(), s.present) << int(s.status0);
        EXPECT_EQ(ListSizes(), s.listSizes) << int(s.status0);
        EXPECT_EQ(watcher.mInformed, 1);
    }
}

// The status bytes sit at message bytes 3 and 4 and the four little-endian drive words start at
// byte 7, which is why two zero bytes follow the status. Status byte 0 becomes the low half of the
// stored word: 0x24 and 0xFF give 0x0724.
TEST_F(KXDriveHostTest, StatusAndInfoStoresStatusWordsAndKeyInOneMessage)
{
    Send(DriveMessage(kHost, PARAM_KXD_HOST_STATUS_AND_INFO,
                      Join({{0x24, 0xFF, 0, 0}, U32(1), U32(0x80000000), U32(3), U32(0xDEADBEEF)})));
    EXPECT_EQ(Host().GetDriveStatus(), 0x0724); // only bits 0-2 of status byte 1 are kept
    EXPECT_TRUE(Host().IsUSBKeyPresent());
    // Two of the words have the top bit set, so a signed or narrowed read on the way in would show
    // up here.
    const std::uint32_t words[] = {1, 0x80000000, 3, 0xDEADBEEF};
    for (std::size_t i = 0; i < 4; ++i)
        EXPECT_EQ(Host().GetDriveInfo(i), words[i]) << i;

    // Status alone keeps the drive words.
    Send(DriveMessage(kHost, PARAM_KXD_HOST_STATUS, {0x31, 0x02}));
    // Byte 0x31 goes low and 0x02 goes high, replacing the earlier 0x0724 completely; no bits of
    // the old status are merged in.
    EXPECT_EQ(Host().GetDriveStatus(), 0x0231);
    EXPECT_EQ(Host().GetDriveInfo(3), 0xDEADBEEFu);
}

// Byte 3 selects the drive. Drive 0 stores its words, drive 1 is logged and leaves the stored
// words alone, yet watchers hear about both.
TEST_F(KXDriveHostTest, DriveInfoOfAnotherDriveIsLoggedNotStoredButTold)
{
    LogCapture log;
    RecordingObject watcher;
    mSystem->AddToInformList(&watcher, kHost, PARAM_KXD_HOST_DRIVE_INFO);
    Send(DriveMessage(kHost, PARAM_KXD_HOST_DRIVE_INFO, Join({{0, 0, 0, 0}, U32(7), U32(8), U32(9), U32(10)})));
    Send(DriveMessage(kHost, PARAM_KXD_HOST_DRIVE_INFO, Join({{1, 0, 0, 0}, U32(1), U32(1), U32(1), U32(1)})));
    // Drive 0 but too short for the words: nothing stored, nobody told.
    Send(DriveMessage(kHost, PARAM_KXD_HOST_DRIVE_INFO, Join({{0, 0, 0, 0}, U32(5)})));
    mSystem->RemoveFromInformList(&watcher, kHost, PARAM_KXD_HOST_DRIVE_INFO);

    // Two of the three messages reach the watcher: the valid one and the one for drive 1. The
    // third has 3 header bytes, 4 for the drive number and 4 for one word, the 11 in the log line,
    // and is dropped before anyone is informed.
    EXPECT_EQ(watcher.mInformed, 2);
    // Still 7, not the 1 sent for drive 1 nor the 5 of the short message.
    EXPECT_EQ(Host().GetDriveInfo(0), 7u);
    EXPECT_EQ(Host().GetDriveInfo(3), 10u);
    EXPECT_EQ(log.Texts(), (QStringList{"cKXDriveHost::EntrypointMessage Invalid DriveId:1",
                                        "cKXDriveHost::EntrypointMessage Param:14 Unexpected Length:11"}));
}

// One packed-list message with the state before and after it. Only the list that the parameter
// fills is compared, although the set-up puts names in all three.
struct PackedCase {
    const char* what;
    UBYTE param;
    std::size_t before; // names in each list before the message
    Bytes from3;
    std::vector<std::string> expected; // the list the parameter fills, afterwards
    const char* log;                   // the one line expected, or none
};

// In these messages the 16-bit name count is at bytes 3 and 4 and the names start at byte 7. The
// count is an upper limit: filling also stops at an empty name or at the message end. A count of 0
// differs by list, leaving the stereo play list as it was but emptying the multitrack list.
std::vector<PackedCase> PackedCases()
{
    // Longer than the 255 characters a stereo entry keeps. The 45 left over must be skipped up to
    // the zero byte, or they would turn up as the next name instead of "next".
    const std::string long300(300, 'L');
    // Built without Packed so that no zero byte follows the name. With 3 header bytes, 4 for the
    // count and padding and 3 letters, the message is 10 bytes long and the name starts at offset
    // 7, the two numbers in the expected log line.
    Bytes unterminated = Join({U16(2), U16(0), {'e', 'n', 'd'}});
    // The two multitrack length cases pin a boundary: 12 characters are cut to 11 silently, while
    // 13 are cut to 11 and logged.
    return {
        {"three names from the first free entry",
         PARAM_KXD_HOST_STEREO_REC_LIST,
         2,
         Join({U16(3), U16(0), Packed({"a", "b", "c"})}),
         {"rec0", "rec1", "a", "b", "c"},
         nullptr},
        {"an empty name ends the list",
         PARAM_KXD_HOST_STEREO_REC_LIST,
         0,
         Join({U16(3), U16(0), Packed({"a", ""})}),
         {"a"},
         nullptr},
        {"count 0 takes nothing",
         PARAM_KXD_HOST_STEREO_PLAY_LIST,
         2,
         Join({U16(0), U16(0), Packed({"a"})}),
         {"play0", "play1"},
         nullptr},
        {"the play list",
         PARAM_KXD_HOST_STEREO_PLAY_LIST,
         1,
         Join({U16(2), U16(0), Packed({"x", "y"})}),
         {"play0", "x", "y"},
         nullptr},
        {"count above the names the message holds",
         PARAM_KXD_HOST_STEREO_PLAY_LIST,
         0,
         Join({U16(60000), U16(0), Packed({"x", "y"})}),
         {"x", "y"},
         nullptr},
        {"a stereo name of 300 characters is cut to 255, the next name follows it",
         PARAM_KXD_HOST_STEREO_PLAY_LIST,
         0,
         Join({U16(2), U16(0), Packed({long300, "next"})}),
         {std::string(255, 'L'), "next"},
         "operator()::PARAM_KXD_HOST_STEREO_PLAY_LIST Invalid File nameLength:300"},
        {"a name running to the message end",
         PARAM_KXD_HOST_STEREO_REC_LIST,
         0,
         unterminated,
         {"end"},
         "cKXDriveHost::EntrypointMessage PARAM_KXD_HOST_STEREO_REC_LIST name at Offset:7 is not terminated inside "
         "Length:10"},
        {"multitrack count 0 empties the list", PARAM_KXD_HOST_MULTI_PLAY_LIST, 3, Join({U16(0), U16(0)}), {}, nullptr},
        {"a multitrack name of 13 is logged and cut, the next name follows it",
         PARAM_KXD_HOST_MULTI_PLAY_LIST,
         1,
         Join({U16(2), U16(0), Packed({"ABCDEFGHIJKLM", "x"})}),
         {"mt0", "ABCDEFGHIJK", "x"},
         "operator()::PARAM_KXD_HOST_MULTI_PLAY_LIST Invalid File nameLength:13"},
        {"a multitrack name of exactly 12 keeps 11",
         PARAM_KXD_HOST_MULTI_PLAY_LIST,
         0,
         Join({U16(2), U16(0), Packed({"ABCDEFGHIJKL", "y"})}),
         {"ABCDEFGHIJK", "y"},
         nullptr},
    };
}

// Each case starts from emptied lists, so names left by the case before cannot shift the first
// free entry.
TEST_F(KXDriveHostTest, PackedNamesFillFromTheFirstFreeEntryWithinTheMessage)
{
    for (const PackedCase& c : PackedCases()) {
        EmptyAllLists();
        if (c.before != 0)
            FillAllLists(c.before);
        // Created after the fills and anew for each case, so the exact comparison below covers
        // this one message.
        LogCapture log;
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, kHost, c.param);
        Send(DriveMessage(kHost, c.param, c.from3));
        mSystem->RemoveFromInformList(&watcher, kHost, c.param);

        const std::vector<std::string> names = c.param == PARAM_KXD_HOST_STEREO_REC_LIST    ? Recordings()
                                               : c.param == PARAM_KXD_HOST_STEREO_PLAY_LIST ? Playlist()
                                                                                            : Projects();
        EXPECT_EQ(names, c.expected) << c.what;
        EXPECT_EQ(log.Texts(), c.log ? QStringList{c.log} : QStringList{}) << c.what;
        // Watchers are told once per message, including when it adds no name or its names were
        // cut.
        EXPECT_EQ(watcher.mInformed, 1) << c.what;
    }
}

// Covers both ways of running out of room in the 999-entry recordings list: no free entry at the
// start, and the end reached part way through a message.
TEST_F(KXDriveHostTest, PackedNamesIntoAFullListTakeNothing)
{
    EmptyAllLists();
    Send(DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_REC_LIST,
                      Join({U32(999), Records(NumberedNames("r", 999), kLongRecordSize)})));
    Send(DriveMessage(kHost, PARAM_KXD_HOST_STEREO_REC_LIST, Join({U16(1), U16(0), Packed({"more"})})));
    EXPECT_EQ(Recordings(), NumberedNames("r", 999));

    // Names that would go past the last entry are dropped.
    Stereo().GetRecordingsCache().SetValid(false, 997);
    Send(DriveMessage(kHost, PARAM_KXD_HOST_STEREO_REC_LIST, Join({U16(5), U16(0), Packed({"a", "b", "c"})})));
    const std::vector<std::string> names = Recordings();
    ASSERT_EQ(names.size(), 999u);
    EXPECT_EQ(names[997], "a");
    EXPECT_EQ(names[998], "b");
}

// The 32-bit count is at byte 3 and fixed-size fields start at byte 7. Names taken are limited by
// the count, by the 48 entries of the list and by the fields that fit in the message, and input
// and output names are kept apart.
TEST_F(KXDriveHostTest, RoutingNamesChangeOnlyTheEntriesTheMessageCarries)
{
    const auto fields = [](const std::vector<std::string>& names) { return Records(names, kRoutingNameFieldSize); };
    Send(DriveMessage(kHost, PARAM_KXD_HOST_INPUT_ROUTE_LABELS, Join({U32(48), fields(NumberedNames("in", 48))})));
    Send(DriveMessage(kHost, PARAM_KXD_HOST_OUTPUT_ROUTE_LABELS, Join({U32(48), fields(NumberedNames("out", 48))})));

    // Two fields replace entries 0 and 1; entry 2 keeps "in2" from the full message, so a shorter
    // message does not clear the rest.
    Send(DriveMessage(kHost, PARAM_KXD_HOST_INPUT_ROUTE_LABELS, Join({U32(2), fields({"Kick", "Snare"})})));
    EXPECT_STREQ(Host().GetInputRoutingName(0), "Kick");
    EXPECT_STREQ(Host().GetInputRoutingName(1), "Snare");
    EXPECT_STREQ(Host().GetInputRoutingName(2), "in2");
    EXPECT_STREQ(Host().GetOutputRoutingName(0), "out0");

    LogCapture log;
    // 49 fields: 48 taken, nothing written past the list; a 13-character field keeps 12.
    std::vector<std::string> many = NumberedNames("o", 49);
    // Entry 47 is the last in the list, and 13 characters fill its field with no zero byte.
    // Reading it as a C string must still stop inside the entry.
    many[47] = "ABCDEFGHIJKLM";
    Send(DriveMessage(kHost, PARAM_KXD_HOST_OUTPUT_ROUTE_LABELS, Join({U32(49), fields(many)})));
    EXPECT_STREQ(Host().GetOutputRoutingName(46), "o46");
    EXPECT_STREQ(Host().GetOutputRoutingName(47), "ABCDEFGHIJKL");
    EXPECT_STREQ(Host().GetInputRoutingName(0), "Kick");
    // A count beyond the fields the message holds: only the fields present are taken.
    Send(DriveMessage(kHost, PARAM_KXD_HOST_INPUT_ROUTE_LABELS, Join({U32(0xFFFFFFFF), fields({"Tom"})})));
    EXPECT_STREQ(Host().GetInputRoutingName(0), "Tom");
    EXPECT_STREQ(Host().GetInputRoutingName(1), "Snare");
    // The lengths follow from 13-byte fields after 7 leading bytes: 7 + 49 * 13 = 644 and 7 + 13 =
    // 20. Both messages are logged because their count differs from the number of names taken.
    EXPECT_EQ(
        log.Texts(),
        (QStringList{"cKXDriveHost::EntrypointMessage PARAM_KXD_HOST_OUTPUT_ROUTE_LABELS Count:49, Length:644: 48 "
                     "names taken",
                     "cKXDriveHost::EntrypointMessage PARAM_KXD_HOST_INPUT_ROUTE_LABELS Count:4294967295, "
                     "Length:20: 1 names taken"}));
}

TEST_F(KXDriveHostTest, PassThroughParametersAreToldAndChangeNothing)
{
    // The key must be present first: a removal with no key leaves the lists alone, so a parameter
    // wrongly handled as status would otherwise not show up in the list sizes.
    Send(DriveMessage(kHost, PARAM_KXD_HOST_STATUS, {0x14, 0}));
    EmptyAllLists();
    FillAllLists(2);
    const UWORD status = Host().GetDriveStatus();
    for (UBYTE param : {12, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28}) {
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, kHost, param);
        // Bytes 3 and 4 as a key removal would carry them.
        Send(DriveMessage(kHost, param, {0x13, 0x00, 0, 0, 'z', 0}));
        mSystem->RemoveFromInformList(&watcher, kHost, param);
        EXPECT_EQ(watcher.mInformed, 1) << int(param);
    }
    EXPECT_EQ(ListSizes(), 6u);
    EXPECT_TRUE(Host().IsUSBKeyPresent());
    EXPECT_EQ(Host().GetDriveStatus(), status);
}

// An unhandled parameter is logged and ends there, without reaching watchers. Reading a value back
// is not supported either, even for the known status parameter: it logs and returns 0.
TEST_F(KXDriveHostTest, UnknownParametersAndReadsAreLoggedAndNotTold)
{
    LogCapture log;
    RecordingObject watcher;
    for (UBYTE param : {15, 31, 39})
        mSystem->AddToInformList(&watcher, kHost, param);
    // With no bytes given, DriveMessage pads each message to the 7 bytes dispatch needs, so the
    // messages do reach the host and are turned down there by parameter.
    for (UBYTE param : {15, 31, 39, 200})
        Send(DriveMessage(kHost, param, {}));
    EXPECT_EQ(Host().GetNVValueForParam(0, 0, PARAM_KXD_HOST_STATUS, nullptr), 0u);
    for (UBYTE param : {15, 31, 39})
        mSystem->RemoveFromInformList(&watcher, kHost, param);
    EXPECT_EQ(watcher.mInformed, 0);
    EXPECT_EQ(log.Texts(), (QStringList{"cKXDriveHost::EntrypointMessage Unhandled Param:15",
                                        "cKXDriveHost::EntrypointMessage Unhandled Param:31",
                                        "cKXDriveHost::EntrypointMessage Unhandled Param:39",
                                        "cKXDriveHost::EntrypointMessage Unhandled Param:200",
                                        "cKXDriveHost::GetNVValueForParam Unhandled Param:13"}));
}

// Codes without a text of their own, here 18 and up and negative ones, get the number in a general
// message, while 0 gives an empty text. The name lookups return an empty string, not null, for
// values they do not know, including gaps such as 5 among the error names.
TEST(KXDriveTextsTest, ErrorTextsAndNames)
{
    const std::pair<int, const char*> errors[] = {
        {0, ""},
        {1, "Unable to create recording."},
        {3, "No channels mapped to record."},
        {10, "USB drive too slow to play."},
        {17, "Maximum file length reached."},
        {18, "USB error: 18"},
        {25, "USB error: 25"},
        {42, "USB error: 42"},
        {-1, "USB error: -1"},
    };
    for (auto [code, text] : errors)
        EXPECT_EQ(cKXDriveHost::ErrorStringFromCode(code), text) << code;

    const std::pair<int, const char*> errorNames[] = {{3, "KXD_ERR_NO_USB_SOURCE_CHANNELS_MAPPED"},
                                                      {5, ""},
                                                      {10, "KXD_ERR_PLAY_UNDERRUN"},
                                                      {25, "KXD_ERR_COUNT"},
                                                      {26, ""},
                                                      {-1, ""}};
    for (auto [code, name] : errorNames)
        EXPECT_STREQ(GetDriveErrorName(code), name) << code;
    EXPECT_STREQ(GetPlaybackModeName(KXDUA_MODE_REPEAT_SINGLE), "KXDUA_MODE_REPEAT_SINGLE");
    EXPECT_STREQ(GetPlaybackModeName(4), "KXDUA_MODE_INVALID");
    EXPECT_STREQ(GetPlaybackModeName(5), "");
    EXPECT_STREQ(GetAudioStateName(KXDriveGlobal::UAS_ACTIVE), "UAS_ACTIVE");
    EXPECT_STREQ(GetAudioStateName(5), "UAS_NUM_STATES");
    EXPECT_STREQ(GetAudioStateName(6), "");
    EXPECT_STREQ(GetAudioStateName(-1), "");
}

// Each record is copied in two ways. The message form checks the length, reads from byte 7 and
// reduces flags to 0 or 1; the raw form takes a pointer to the record itself and keeps the flag
// bytes as they are.
TEST(KXDriveTextsTest, RecordCopiesReadEveryFieldAndStayInsideTheMessage)
{
    // Four 32-bit words, one 16-bit word, two flag bytes and 256 name bytes: 16 + 2 + 2 + 256 =
    // 276, which must equal Transport::kSize.
    const Bytes transport = Join({U32(11), U32(22), U32(90000), U32(1234), U16(7), {2, 5}, Bytes(256, 'n')});
    ASSERT_EQ(transport.size(), Transport::kSize);
    sUsbTransportTimeRecord record;
    ASSERT_TRUE(
        cKXDriveHost::CopyTransportTimeRecord(DriveMessage(kHost, 18, Join({{3, 0, 0, 0}, transport})), record));
    EXPECT_EQ(record.mValue, 11u);
    EXPECT_EQ(record.mFileNumber, 22u);
    EXPECT_EQ(record.mTotalTime, 90000u);
    EXPECT_EQ(record.mCurrentTime, 1234u);
    EXPECT_EQ(record.mErrorCount, 7);
    EXPECT_EQ(record.mDriveFull, 1);
    EXPECT_EQ(record.mFlag, 1);
    // The name fills its 256 bytes with no zero among them, so this comparison holds only if the
    // copy ends the string itself.
    EXPECT_EQ(std::string(record.mFileName), std::string(256, 'n'));
    cKXDriveHost::CopyTransportTimeRecordRaw(transport.data(), record);
    EXPECT_EQ(record.mDriveFull, 2);
    EXPECT_EQ(record.mFlag, 5);

    Bytes shortTransport = Join({{3, 0, 0, 0}, transport});
    // One byte short is enough to refuse the copy, and the target record keeps its initial values.
    shortTransport.pop_back();
    sUsbTransportTimeRecord untouched;
    EXPECT_FALSE(cKXDriveHost::CopyTransportTimeRecord(DriveMessage(kHost, 18, shortTransport), untouched));
    EXPECT_EQ(untouched.mValue, 0u);

    Bytes statistics;
    // Six entries of 8 bytes: a value, a flag byte and three 0xEE bytes that must not leak into
    // the flag. Entry 5 carries 5000 and flag 5, which becomes 1 in the checked copy and stays 5
    // in the raw one.
    for (std::uint32_t i = 0; i < 6; ++i)
        statistics = Join({statistics, U32(1000 * i), {UBYTE(i), 0xEE, 0xEE, 0xEE}});
    sUsbAudioStatistics stats;
    ASSERT_TRUE(cKXDriveHost::CopyParam28Record(DriveMessage(kHost, 28, Join({{0, 0, 0, 0}, statistics})), stats));
    for (std::size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(stats.mEntries[i].mValue, 1000 * i) << i;
        EXPECT_EQ(stats.mEntries[i].mFlag, i != 0 ? 1 : 0) << i;
    }
    cKXDriveHost::CopyParam28RecordRaw(statistics.data(), stats);
    EXPECT_EQ(stats.mEntries[5].mFlag, 5);
    EXPECT_FALSE(cKXDriveHost::CopyParam28Record(DriveMessage(kHost, 28, {0, 0, 0, 0, 1}), stats));

    // Here each word comes from a single byte, at message bytes 7, 8 and 9, widened without sign
    // so that 0xFF gives 255. Without the third byte the message is 9 bytes long and the copy is
    // refused.
    std::uint32_t words[3] = {};
    ASSERT_TRUE(
        cKXDriveHost::CopyParam38Record(DriveMessage(DEST_KXDRIVE_STEREO, 38, {0, 0, 0, 0, 3, 4, 0xFF}), words));
    EXPECT_EQ(words[0], 3u);
    EXPECT_EQ(words[1], 4u);
    EXPECT_EQ(words[2], 255u);
    EXPECT_FALSE(cKXDriveHost::CopyParam38Record(DriveMessage(DEST_KXDRIVE_STEREO, 38, {0, 0, 0, 0, 3, 4}), words));
}

} // namespace
