// The USB commands as framed bytes on the way to the console: every command of the three drivers,
// short frames only for 7-byte messages, and the refused open indexes.
#include "LogCapture.h"
#include "QtKXUSBDriveDriver.h"
#include "QtMultiUSBDriver.h"
#include "QtStereoUSBDriver.h"
#include "USBConfigManager.h"
#include "UsbConsole.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <functional>

namespace {

using Frame = std::vector<UBYTE>;

// One driver call and the bytes it must put on the wire; the name only labels a failure.
struct CommandCase {
    const char* name;
    std::function<void(UsbConsole&)> call;
    Frame frame;
};

// Numbers travel low byte first: index 300 is 0x012C and goes out as 2C 01, 998 is 0x03E6 and goes
// out as E6 03, position 90000 is 0x00015F90 and goes out as 90 5F 01 00. The same command can
// differ in length by driver: the multitrack driver's "next" is an 8-byte message in a long frame,
// the drive driver's is 7 bytes in a short one, both with parameter 04.
TEST(UsbCommandTest, EveryCommandGoesOutAsItsExactFrame)
{
    using namespace KXDriveGlobal;
    // 7-byte messages travel as short frames (F7 + 7 bytes); every longer one as a long frame
    // (7F, type 8, length as 32 bits, bytes), or the console's reader would lose step.
    const CommandCase cases[] = {
        {"multiPlayCmdNext",
         [](UsbConsole& c) { c.Multi()->multiPlayCmdNext(); },
         {0x7F, 0x08, 0x08, 0, 0, 0, 0x19, 0x19, 0x10, 0x04, 0xFF, 0, 0, 0}},
        {"open play list 300",
         [](UsbConsole& c) { c.Stereo()->sendStereoPlayOpenCmd(true, 300); },
         {0xF7, 0x19, 0x19, 0x0E, 0x05, 0x2C, 0x01, 0x01}},
        {"open recordings 300",
         [](UsbConsole& c) { c.Stereo()->sendStereoPlayOpenCmd(false, 300); },
         {0xF7, 0x19, 0x19, 0x0E, 0x05, 0x2C, 0x01, 0x00}},
        {"multitrack open 998",
         [](UsbConsole& c) { c.Multi()->sendMultiPlayOpenCmd(998); },
         {0xF7, 0x19, 0x19, 0x10, 0x05, 0xE6, 0x03, 0x00}},
        {"stereo position 90000",
         [](UsbConsole& c) { c.Stereo()->setPlaybackPosition(90000); },
         {0x7F, 0x08, 0x08, 0, 0, 0, 0x19, 0x19, 0x0E, 0x06, 0x90, 0x5F, 0x01, 0x00}},
        {"multitrack mode 3",
         [](UsbConsole& c) { c.Multi()->sendPlaybackMode(3); },
         {0x7F, 0x08, 0x09, 0, 0, 0, 0x19, 0x19, 0x10, 0x07, 0x03, 0, 0, 0, 0}},
        {"stereoRecordCmdRecord",
         [](UsbConsole& c) { c.Stereo()->stereoRecordCmdRecord(); },
         {0x7F, 0x08, 0x08, 0, 0, 0, 0x19, 0x19, 0x0F, 0x03, 0xFF, 0, 0, 0}},
        {"stereoPlayCmdPrev",
         [](UsbConsole& c) { c.Stereo()->stereoPlayCmdPrev(); },
         {0x7F, 0x08, 0x08, 0, 0, 0, 0x19, 0x19, 0x0E, 0x00, 0xFF, 0, 0, 0}},
        {"multiRecordCmdPlayPause",
         [](UsbConsole& c) { c.Multi()->multiRecordCmdPlayPause(); },
         {0x7F, 0x08, 0x08, 0, 0, 0, 0x19, 0x19, 0x11, 0x02, 0xFF, 0, 0, 0}},
        {"drive driver multi play next",
         [](UsbConsole& c) { c.Drive()->sendMultiPlayCmd(KXDUA_CMD_NEXT); },
         {0xF7, 0x19, 0x19, 0x10, 0x04, 0xFF, 0x00, 0x00}},
        {"drive driver stereo record stop",
         [](UsbConsole& c) { c.Drive()->sendStereoRecordCmd(KXDUA_CMD_STOP); },
         {0xF7, 0x19, 0x19, 0x0F, 0x01, 0xFF, 0x00, 0x00}},
    };
    UsbConsole console;
    for (const CommandCase& c : cases) {
        c.call(console);
        // Taking the frames also empties the link, so one console can serve all the cases and each
        // sees only its own frame.
        const std::vector<Frame> frames = console.TakeFrames();
        // An assertion, because frames[0] is read next and must exist. A failure here ends the
        // whole test, so later cases do not run.
        ASSERT_EQ(frames.size(), 1u) << c.name;
        EXPECT_EQ(frames[0], c.frame) << c.name;
    }
}

// Both commands are made before the frames are taken, so they wait together and leave in one
// batch.
TEST(UsbCommandTest, CommandsLeaveInTheOrderTheyWereMadeOnOneTick)
{
    UsbConsole console;
    console.Stereo()->stereoPlayCmdStop();
    console.Stereo()->stereoPlayCmdPlayPause();
    const std::vector<Frame> frames = console.TakeFrames();
    ASSERT_EQ(frames.size(), 2u);
    // In a long frame, 6 bytes (7F, type, 32-bit length) come before the message, and the
    // parameter is the message's fourth byte, hence index 9. Stop is 01 and play/pause is 02.
    EXPECT_EQ(frames[0][9], 0x01);
    EXPECT_EQ(frames[1][9], 0x02);
}

// Storing and sending are separate: the second identical call changes no value and emits no
// signal, yet its frame still goes out, giving 1 signal and 2 frames.
TEST(UsbCommandTest, PlaybackModeIsStoredOnceAndAlwaysSent)
{
    UsbConsole console;
    QSignalSpy changed(console.Multi(), &cQtMultiUSBDriver::playbackModeChanged);
    console.Multi()->sendPlaybackMode(3);
    console.Multi()->sendPlaybackMode(3);
    EXPECT_EQ(console.Multi()->playbackMode(), 3u);
    EXPECT_EQ(changed.count(), 1);
    // This also drains the two mode frames. Without it, the check for no frames at the end would
    // find them and fail.
    EXPECT_EQ(console.TakeFrames().size(), 2u);

    // Writing the property stores only.
    QSignalSpy stereoChanged(console.Stereo(), &cQtStereoUSBDriver::playbackModeChanged);
    console.Stereo()->setPlaybackMode(2);
    EXPECT_EQ(console.Stereo()->playbackMode(), 2u);
    EXPECT_EQ(stereoChanged.count(), 1);
    EXPECT_TRUE(console.TakeFrames().empty());
}

// Together with the exact-frame cases this brackets the limits: stereo takes 300 and refuses 999
// for either list, multitrack takes 998 and refuses 1000. The case with 65535, the largest 16-bit
// value, also shows that the index is printed as an unsigned number.
TEST(UsbCommandTest, AnOpenIndexPastTheListsIsReportedAndNotSent)
{
    struct Case {
        std::function<void(UsbConsole&, UWORD)> open;
        UWORD index;
        const char* title;
        const char* text;
    };
    const Case cases[] = {
        {[](UsbConsole& c, UWORD i) { c.Stereo()->sendStereoPlayOpenCmd(true, i); }, 999, "StereoRecord Error",
         "File Index out of range:999"},
        {[](UsbConsole& c, UWORD i) { c.Stereo()->sendStereoPlayOpenCmd(false, i); }, 65535, "StereoRecord Error",
         "File Index out of range:65535"},
        {[](UsbConsole& c, UWORD i) { c.Multi()->sendMultiPlayOpenCmd(i); }, 1000, "MultiRecord Error",
         "Playback File Index out of range:1000"},
    };
    UsbConsole console;
    for (const Case& c : cases) {
        // The log capture and the spy are made anew for each case, so the count of 1 below belongs
        // to this case alone although the console is shared.
        LogCapture log;
        QSignalSpy reported(console.Manager(), &cUSBConfigManager::errorMessage);
        c.open(console, c.index);
        EXPECT_TRUE(console.TakeFrames().empty()) << c.text;
        // The report is read by position next, title at 0 and text at 1, so there must be exactly
        // one before going on.
        ASSERT_EQ(reported.count(), 1) << c.text;
        EXPECT_EQ(reported[0][0].toString(), QString::fromLatin1(c.title));
        EXPECT_EQ(reported[0][1].toString(), QString::fromLatin1(c.text));
        EXPECT_TRUE(log.Contains(QString::fromLatin1(c.title) + ": " + QString::fromLatin1(c.text))) << c.text;
    }
}

} // namespace
