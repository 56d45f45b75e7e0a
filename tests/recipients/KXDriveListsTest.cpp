// The list messages of destinations 29 and 30 through the real system: what each list holds afterwards
// and whether the subscribers were told, for well-formed and damaged messages.
#include "KXDriveFixture.h"
#include "LogCapture.h"

#include <gtest/gtest.h>

namespace {

using namespace KXDriveFormat;
using KXDriveListsTest = KXDriveFixture;

// Picks which of the fixture's three lists the shared loop reads back after a case's message.
enum class List { Recordings, Playlist, Projects };

// One row is one message sent to freshly prepared lists. The same loop runs every row, so a new
// case needs only a new row.
struct ListCase {
    const char* what;
    std::size_t before; // entries filled before the message
    UBYTE dest;
    UBYTE param;
    // Message bytes from position 3 on, after the two destination bytes and the parameter. A bare
    // U32 count fills bytes 3 to 6 and gives a 7-byte message.
    Bytes from3;
    bool longFrame;
    List list;
    std::size_t size; // valid entries afterwards
    // Names at both ends of the list. They are not compared when size is 0, so those rows leave
    // them empty.
    std::string first, last;
    bool informed;
};

// The names show where an entry came from: n0 onwards is from the message, while rec, play and mt
// names are from the fill beforehand. With 3 entries filled and 2 appended, the play list runs
// from play0 to n1 and holds 5. Other rows pin the limits: 512 play list entries are announced but
// 513 are stored silently, and recordings stop after index 998.
std::vector<ListCase> Cases()
{
    const auto longRecords = [](const char* prefix, std::size_t n) {
        return Records(NumberedNames(prefix, n), kLongRecordSize);
    };
    const auto shortRecords = [](const char* prefix, std::size_t n) {
        return Records(NumberedNames(prefix, n), kShortRecordSize);
    };
    // The count still says 3 while the third record lacks its last byte, the smallest shortfall
    // that must make the recipient refuse the whole list.
    Bytes recOneShort = Join({U32(3), longRecords("n", 3)});
    recOneShort.pop_back();
    Bytes projectsOneShort = Join({U32(3), shortRecords("n", 3)});
    projectsOneShort.pop_back();

    const UBYTE S = DEST_KXDRIVE_STEREO, M = DEST_KXDRIVE_MULTITRACK;
    // Damage is handled differently by list. A play list takes the whole records that arrived, so
    // a count of 5 with 2 records stores 2, whereas recordings and projects are refused entirely
    // if the bytes fall short of the count. A short frame drops a play list unannounced, but the
    // other two are still announced. The count 0x01000000 times the 256-byte record is 2^32, which
    // is 0 in 32 bits, so a length check in that width would accept the 7-byte message.
    return {
        {"play list, append flag 0: replaces", 3, S, PARAM_KXD_STEREO_PLAY_LIST,
         Join({U16(2), U16(0), longRecords("n", 2)}), true, List::Playlist, 2, "n0", "n1", true},
        {"play list, append flag 0 and count 0: empties", 3, S, PARAM_KXD_STEREO_PLAY_LIST, Join({U16(0), U16(0)}),
         true, List::Playlist, 0, "", "", true},
        {"play list, append flag 1: adds after the valid entries", 3, S, PARAM_KXD_STEREO_PLAY_LIST,
         Join({U16(2), U16(1), longRecords("n", 2)}), true, List::Playlist, 5, "play0", "n1", true},
        {"play list in a short frame: dropped", 3, S, PARAM_KXD_STEREO_PLAY_LIST, Join({U16(0), U16(0)}), false,
         List::Playlist, 3, "play0", "play2", false},
        {"play list of 512: told", 0, S, PARAM_KXD_STEREO_PLAY_LIST, Join({U16(512), U16(0), longRecords("n", 512)}),
         true, List::Playlist, 512, "n0", "n511", true},
        {"play list of 513: stored, nobody told", 0, S, PARAM_KXD_STEREO_PLAY_LIST,
         Join({U16(513), U16(0), longRecords("n", 513)}), true, List::Playlist, 513, "n0", "n512", false},
        {"play list counting 5 but holding 2 records: takes 2", 0, S, PARAM_KXD_STEREO_PLAY_LIST,
         Join({U16(5), U16(0), longRecords("n", 2)}), true, List::Playlist, 2, "n0", "n1", true},
        {"play list with half a record: takes none", 3, S, PARAM_KXD_STEREO_PLAY_LIST,
         Join({U16(1), U16(1), Bytes(100, 'h')}), true, List::Playlist, 3, "play0", "play2", true},
        {"recordings of 1,200: entries 0 to 998", 3, S, PARAM_KXD_STEREO_REC_LIST,
         Join({U32(1200), longRecords("n", 1200)}), true, List::Recordings, 999, "n0", "n998", true},
        {"recordings one byte short: unchanged, told", 3, S, PARAM_KXD_STEREO_REC_LIST, recOneShort, true,
         List::Recordings, 3, "rec0", "rec2", true},
        {"recordings counting 0x01000000 in 7 bytes: unchanged, told", 3, S, PARAM_KXD_STEREO_REC_LIST, U32(0x01000000),
         true, List::Recordings, 3, "rec0", "rec2", true},
        {"recordings counting 0xFFFFFFFF: unchanged, told", 3, S, PARAM_KXD_STEREO_REC_LIST,
         Join({U32(0xFFFFFFFF), longRecords("n", 1)}), true, List::Recordings, 3, "rec0", "rec2", true},
        {"recordings in a short frame: unchanged, told", 3, S, PARAM_KXD_STEREO_REC_LIST, U32(0), false,
         List::Recordings, 3, "rec0", "rec2", true},
        {"recordings of 0: empties", 3, S, PARAM_KXD_STEREO_REC_LIST, U32(0), true, List::Recordings, 0, "", "", true},
        {"projects of 300: all placed by position", 400, M, PARAM_KXD_MULTI_REC_LIST,
         Join({U32(300), shortRecords("n", 300)}), true, List::Projects, 300, "n0", "n299", true},
        {"projects one byte short: unchanged, told", 3, M, PARAM_KXD_MULTI_REC_LIST, projectsOneShort, true,
         List::Projects, 3, "mt0", "mt2", true},
        {"projects counting 0x40000000 in 7 bytes: unchanged, told", 3, M, PARAM_KXD_MULTI_REC_LIST, U32(0x40000000),
         true, List::Projects, 3, "mt0", "mt2", true},
        {"projects in a short frame: unchanged, told", 3, M, PARAM_KXD_MULTI_REC_LIST, U32(0), false, List::Projects, 3,
         "mt0", "mt2", true},
    };
}

TEST_F(KXDriveListsTest, ListMessagesFillTheirListWithinWhatTheMessageHolds)
{
    for (const ListCase& c : Cases()) {
        // The system lives through the whole loop, so without this the entries of one case would
        // leak into the next.
        EmptyAllLists();
        if (c.before != 0)
            FillAllLists(c.before);

        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, c.dest, c.param);
        Send(DriveMessage(c.dest, c.param, c.from3, c.longFrame));
        // The watcher is a local of this iteration and was registered by address, so it has to
        // leave the inform list before it goes out of scope.
        mSystem->RemoveFromInformList(&watcher, c.dest, c.param);

        const std::vector<std::string> names = c.list == List::Recordings ? Recordings()
                                               : c.list == List::Playlist ? Playlist()
                                                                          : Projects();
        // A fatal check, because front() and back() below need a list that is not empty. A wrong
        // size therefore also ends the remaining cases.
        ASSERT_EQ(names.size(), c.size) << c.what;
        if (c.size != 0) {
            EXPECT_EQ(names.front(), c.first) << c.what;
            EXPECT_EQ(names.back(), c.last) << c.what;
        }
        EXPECT_EQ(watcher.mInformed, c.informed ? 1 : 0) << c.what;
    }
}

// Compares the whole captured log, so both the order of the three messages and the absence of
// further lines count. Length is the full message: 519 is 7 bytes of header and counts plus 2
// records of 256, and 7 is a count with no records behind it.
TEST_F(KXDriveListsTest, DamagedListMessagesAreLogged)
{
    LogCapture log;
    Send(DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_PLAY_LIST,
                      Join({U16(5), U16(0), Records({"a", "b"}, kLongRecordSize)})));
    Send(DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_REC_LIST, U32(0x01000000)));
    Send(DriveMessage(DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_REC_LIST, U32(2)));
    EXPECT_EQ(
        log.Texts(),
        (QStringList{"cKXDriveStereoRecipient::EntrypointMessage PARAM_KXD_STEREO_PLAY_LIST Count:5 exceeds the 2 "
                     "records of Length:519",
                     "cKXDriveStereoRecipient::EntrypointMessage PARAM_KXD_STEREO_REC_LIST Length:7 too short "
                     "for Count:16777216",
                     "cKXDriveMultitrackRecipient::EntrypointMessage PARAM_KXD_MULTI_REC_LIST Length:7 too "
                     "short for Count:2"}));
}

// For each destination, checks parameters that are announced next to ones that are not. None of
// them may touch the lists, whatever bytes follow the parameter.
TEST_F(KXDriveListsTest, StateParametersAreToldAndOthersAreNot)
{
    struct Case {
        UBYTE dest, param;
        bool informed;
    };
    const Case cases[] = {
        {DEST_KXDRIVE_STEREO, 13, true},      {DEST_KXDRIVE_STEREO, 38, true},      {DEST_KXDRIVE_STEREO, 12, false},
        {DEST_KXDRIVE_STEREO, 40, false},     {DEST_KXDRIVE_MULTITRACK, 13, true},  {DEST_KXDRIVE_MULTITRACK, 35, true},
        {DEST_KXDRIVE_MULTITRACK, 36, false}, {DEST_KXDRIVE_MULTITRACK, 37, false},
    };
    FillAllLists(2);
    for (const Case& c : cases) {
        RecordingObject watcher;
        mSystem->AddToInformList(&watcher, c.dest, c.param);
        Send(DriveMessage(c.dest, c.param, {1, 2, 3, 0, 0, 0, 0}));
        mSystem->RemoveFromInformList(&watcher, c.dest, c.param);
        EXPECT_EQ(watcher.mInformed, c.informed ? 1 : 0) << int(c.dest) << "/" << int(c.param);
    }
    // Two entries in each of the three lists, as filled before the loop, so no message added or
    // removed one.
    EXPECT_EQ(ListSizes(), 6u);
}

// The expected texts come from cRecipientBase, which shows that these calls end in the base class:
// a write answers false, a read answers 0, and each logs one line.
TEST_F(KXDriveListsTest, ListRecipientsHoldNothingInTheStateRecord)
{
    LogCapture log;
    EXPECT_FALSE(Stereo().SetNVValueForParam(1, 0, 0, PARAM_KXD_STEREO_PLAY_LIST, nullptr));
    EXPECT_EQ(Multitrack().GetNVValueForParam(0, 0, PARAM_KXD_MULTI_REC_LIST, nullptr), 0u);
    EXPECT_EQ(log.Texts(), (QStringList{"Subclass needs to override cRecipientBase::SetNVValueForParam",
                                        "Subclass needs to override cRecipientBase::GetNVValueForParam"}));
}

} // namespace
