// Drive reports through the real recipients into the stereo, multitrack and drive state drivers,
// delivered from a second thread: states, times, names, the full flag, loads, errors and short
// reports.
#include "LogCapture.h"
#include "QtKXUSBDriveDriver.h"
#include "QtMultiUSBDriver.h"
#include "QtStereoUSBDriver.h"
#include "UsbConsole.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace {

using namespace KXDriveGlobal;

// GoogleTest makes a new fixture for each test, so each one starts with a new console and drivers
// in their initial state, and no report carries over from one test to another.
class UsbReportTest : public ::testing::Test
{
protected:
    UsbConsole mConsole;
    cQtStereoUSBDriver* Stereo() { return mConsole.Stereo(); }
    cQtMultiUSBDriver* Multi() { return mConsole.Multi(); }
};

TEST_F(UsbReportTest, StereoPlayReportCarriesTimesNameAndFullUntilStateZeroClearsThem)
{
    mConsole.Deliver(UsbConsole::TransportReport(PARAM_KXD_HOST_STEREO_PLAY_STATE, UAS_ACTIVE,
                                                 {0, 120000, 4500, 0, 1, "Take \xC3\xA9 1.wav"}));
    EXPECT_TRUE(Stereo()->stereoPlayActive());
    EXPECT_FALSE(Stereo()->stereoPlayStopped());
    EXPECT_EQ(Stereo()->totalPlayTime(), 120000u);
    EXPECT_EQ(Stereo()->currentPlayTime(), 4500u);
    // The bytes C3 A9 are one accented letter in UTF-8; decoding the name as Latin-1 would give
    // two characters and fail here.
    EXPECT_EQ(Stereo()->currentPlayFilename(), QString::fromUtf8("Take \xC3\xA9 1.wav"));
    EXPECT_TRUE(Stereo()->kxDriveUSBFull());

    // State 0: zeros and the empty name, and the full flag as it was.
    mConsole.Deliver(
        UsbConsole::TransportReport(PARAM_KXD_HOST_STEREO_PLAY_STATE, UAS_INVALID, {0, 999, 999, 0, 0, "ignored"}));
    // The second report itself carries 999 for both times and a name, so the zeros and the empty
    // name can only come from its state.
    EXPECT_EQ(Stereo()->totalPlayTime(), 0u);
    EXPECT_EQ(Stereo()->currentPlayTime(), 0u);
    EXPECT_EQ(Stereo()->currentPlayFilename(), QString());
    // The second report's full byte is 0, so a flag that is still set shows that the byte is not
    // taken in state 0.
    EXPECT_TRUE(Stereo()->kxDriveUSBFull());
    EXPECT_FALSE(Stereo()->stereoPlayActive() || Stereo()->stereoPlayStopped() || Stereo()->stereoPlayArmed() ||
                 Stereo()->stereoPlayPaused());
}

// At most one boolean is true in any state. The invalid state comes last, straight after stopped,
// so it also checks that the stopped flag is dropped and not merely left unset.
TEST_F(UsbReportTest, StateBooleansFollowEachState)
{
    struct Case {
        UBYTE state;
        bool armed, active, paused, stopped;
    };
    const Case cases[] = {{UAS_ARMED, true, false, false, false},
                          {UAS_ACTIVE, false, true, false, false},
                          {UAS_PAUSED, false, false, true, false},
                          {UAS_STOPPED, false, false, false, true},
                          {UAS_INVALID, false, false, false, false}};
    for (const Case& c : cases) {
        mConsole.Deliver(UsbConsole::TransportReport(PARAM_KXD_HOST_STEREO_REC_STATE, c.state, {}));
        mConsole.Deliver(UsbConsole::TransportReport(PARAM_KXD_HOST_MULTI_REC_STATE, c.state, {}));
        const bool stereo[] = {Stereo()->stereoRecordArmed(), Stereo()->stereoRecordActive(),
                               Stereo()->stereoRecordPaused(), Stereo()->stereoRecordStopped()};
        const bool multi[] = {Multi()->multiRecordArmed(), Multi()->multiRecordActive(), Multi()->multiRecordPaused(),
                              Multi()->multiRecordStopped()};
        // The three arrays share one order (armed, active, paused, stopped), so the index printed
        // on a failure tells which flag is wrong.
        const bool expected[] = {c.armed, c.active, c.paused, c.stopped};
        for (int i = 0; i < 4; ++i) {
            EXPECT_EQ(stereo[i], expected[i]) << int(c.state) << " " << i;
            EXPECT_EQ(multi[i], expected[i]) << int(c.state) << " " << i;
        }
    }
}

// A nonzero file number changes how an armed report is read: with 7, all four booleans are false
// and the name is built from the number, "File 7", instead of the record's "Project". The times
// are still taken. With file number 0 the same report reads as plainly armed and shows the
// record's own name.
TEST_F(UsbReportTest, MultitrackPlayArmedWithAFileNumberReadsAsNoStateAndNamesTheFile)
{
    mConsole.Deliver(
        UsbConsole::TransportReport(PARAM_KXD_HOST_MULTI_PLAY_STATE, UAS_ARMED, {7, 60000, 10, 0, 0, "Project"}));
    EXPECT_FALSE(Multi()->multiPlayArmed() || Multi()->multiPlayActive() || Multi()->multiPlayPaused() ||
                 Multi()->multiPlayStopped());
    EXPECT_EQ(Multi()->currentPlayFilename(), QStringLiteral("File 7"));
    EXPECT_EQ(Multi()->totalPlayTime(), 60000u);

    mConsole.Deliver(
        UsbConsole::TransportReport(PARAM_KXD_HOST_MULTI_PLAY_STATE, UAS_ARMED, {0, 60000, 10, 0, 0, "Project"}));
    EXPECT_TRUE(Multi()->multiPlayArmed());
    EXPECT_EQ(Multi()->currentPlayFilename(), QStringLiteral("Project"));
}

TEST_F(UsbReportTest, ErrorCountIsTakenOnlyWhileRecording)
{
    for (UBYTE param : {PARAM_KXD_HOST_STEREO_REC_STATE, PARAM_KXD_HOST_MULTI_REC_STATE}) {
        // Each parameter gets a console of its own, so both counters start from 0 and nothing from
        // the first pass can satisfy the second.
        UsbConsole console;
        auto errorCount = [&] {
            return param == PARAM_KXD_HOST_STEREO_REC_STATE ? console.Stereo()->errorCount()
                                                            : console.Multi()->errorCount();
        };
        // Both reports carry 5 errors and differ only in state, so the step from 0 to 5 is due to
        // the state alone.
        console.Deliver(UsbConsole::TransportReport(param, UAS_ARMED, {0, 0, 0, 5, 0, "rec"}));
        EXPECT_EQ(errorCount(), 0) << int(param);
        console.Deliver(UsbConsole::TransportReport(param, UAS_ACTIVE, {0, 0, 0, 5, 0, "rec"}));
        EXPECT_EQ(errorCount(), 5) << int(param);
    }
}

// A load is the value over 65535: 32768 gives about 0.50001, 16384 about 0.25, and 65535 gives 1,
// where a divisor of 65536 would give 0.99998 and fail the check. Entry 0 has valid byte 2 and
// still counts, while entry 3 has valid byte 0 and reads as 0 although its value is 32768.
TEST_F(UsbReportTest, LoadsAreScaledFuzzyComparedAndZeroWhenInvalid)
{
    QSignalSpy stereoPlay(Stereo(), &cQtStereoUSBDriver::usbPlaybackLoadChanged);
    // Stereo from entries 0 and 1, multitrack from entries 2 and 3.
    mConsole.Deliver(UsbConsole::Statistics({{32768, 2}, {65535, 1}, {16384, 1}, {32768, 0}}));
    EXPECT_NEAR(Stereo()->usbPlaybackLoad(), 0.50001f, 1e-5);
    EXPECT_FLOAT_EQ(Stereo()->usbRecordLoad(), 1.0f);
    EXPECT_NEAR(Multi()->usbPlaybackLoad(), 0.25f, 1e-4);
    EXPECT_EQ(Multi()->usbRecordLoad(), 0.0f);
    EXPECT_EQ(stereoPlay.count(), 1);

    // The same loads again: no second signal.
    mConsole.Deliver(UsbConsole::Statistics({{32768, 2}, {65535, 1}, {16384, 1}, {32768, 0}}));
    EXPECT_EQ(stereoPlay.count(), 1);

    // The value is the same as before and only the valid byte has gone to 0, so the load falls to
    // 0 and that change is announced as the second signal.
    mConsole.Deliver(UsbConsole::Statistics({{32768, 0}}));
    EXPECT_EQ(Stereo()->usbPlaybackLoad(), 0.0f);
    EXPECT_EQ(stereoPlay.count(), 2);
}

// The cases run in order on one console, and the order matters: each code 0 follows an error and
// must clear its text. Parameters 20 and 21 share the stereo driver's text, so the 0 on 21 clears
// the "USB error: 44" that came on 20. Codes without a text of their own fall back to their
// number, and 200 must print as an unsigned byte.
TEST_F(UsbReportTest, ErrorReportsGiveTheirTextAndCodeZeroClearsIt)
{
    struct Case {
        UBYTE param;
        UBYTE code;
        const char* text;
    };
    const Case cases[] = {
        {PARAM_KXD_HOST_20, 1, "Unable to create recording."},
        {PARAM_KXD_HOST_21, 17, "Maximum file length reached."},
        {PARAM_KXD_HOST_20, 44, "USB error: 44"},
        {PARAM_KXD_HOST_21, 0, ""},
        {PARAM_KXD_HOST_MULTI_ERROR, 10, "USB drive too slow to play."},
        {PARAM_KXD_HOST_MULTI_ERROR, 200, "USB error: 200"},
        {PARAM_KXD_HOST_MULTI_ERROR, 0, ""},
    };
    for (const Case& c : cases) {
        mConsole.Deliver(DriveMessage(DEST_KXUDRIVE_HOST, c.param, {c.code, 0, 0, 0}));
        const QString text = c.param == PARAM_KXD_HOST_MULTI_ERROR ? Multi()->errorString() : Stereo()->errorString();
        EXPECT_EQ(text, QString::fromLatin1(c.text)) << int(c.param) << " " << int(c.code);
    }
}

// A mode report has the mode in its first byte. The combined report has it in the fifth, followed
// by the play state and the record state: 3, 3, 2 means mode 3, playing, record armed, and 0, 4, 3
// means mode 0, paused, recording. Both modes differ from the ones reported just before, so the
// checks show that the combined report replaced them.
TEST_F(UsbReportTest, ModeReportsAndStateTriplesReachBothDrivers)
{
    mConsole.Deliver(DriveMessage(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_MODE, {2, 0, 0, 0}));
    mConsole.Deliver(DriveMessage(DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_PLAY_MODE, {1, 0, 0, 0}));
    EXPECT_EQ(Stereo()->playbackMode(), 2u);
    EXPECT_EQ(Multi()->playbackMode(), 1u);

    mConsole.Deliver(DriveMessage(DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_MODE_AND_STATE, {0, 0, 0, 0, 3, 3, 2}));
    mConsole.Deliver(DriveMessage(DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_MODE_AND_STATE, {0, 0, 0, 0, 0, 4, 3}));
    EXPECT_EQ(Stereo()->playbackMode(), 3u);
    EXPECT_TRUE(Stereo()->stereoPlayActive());
    EXPECT_TRUE(Stereo()->stereoRecordArmed());
    EXPECT_EQ(Multi()->playbackMode(), 0u);
    EXPECT_TRUE(Multi()->multiPlayPaused());
    EXPECT_TRUE(Multi()->multiRecordActive());
}

TEST_F(UsbReportTest, ShortReportsAreLoggedAndChangeNothing)
{
    // Full-length reports first, to set known values: total time 5000, the name "kept", the full
    // flag off and a load of one half. The short reports that follow must leave all of these
    // alone.
    mConsole.Deliver(
        UsbConsole::TransportReport(PARAM_KXD_HOST_STEREO_PLAY_STATE, UAS_ACTIVE, {0, 5000, 100, 0, 0, "kept"}));
    mConsole.Deliver(UsbConsole::Statistics({{32768, 1}}));
    struct Case {
        UBYTE dest;
        UBYTE param;
        std::size_t length;
    };
    // One byte short of each record, and the 20-byte transport report.
    const Case cases[] = {
        {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_STATE, 20},
        {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_PLAY_STATE, 282},
        {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_STEREO_REC_STATE, 282},
        {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_PLAY_STATE, 282},
        {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_MULTI_REC_STATE, 100},
        {DEST_KXUDRIVE_HOST, PARAM_KXD_HOST_USB_STATISTICS, 54},
        {DEST_KXDRIVE_STEREO, PARAM_KXD_STEREO_MODE_AND_STATE, 9},
        {DEST_KXDRIVE_MULTITRACK, PARAM_KXD_MULTI_MODE_AND_STATE, 9},
    };
    for (const Case& c : cases) {
        LogCapture log;
        // The lengths in the table count 3 bytes of message header besides the payload. A whole
        // transport report is 3 + 4 + 276 = 283 bytes, so 282 is one short and its payload here is
        // 279 bytes.
        Bytes from3(c.length - 3, 3); // state 3 everywhere, a full flag and nonzero times if read
        mConsole.Deliver(DriveMessage(c.dest, c.param, from3));
        const QString needs = QStringLiteral("param:%1 length:%2 needs:").arg(c.param).arg(c.length);
        // At least one line and not exactly one, because the same report can have several readers:
        // the stereo play state, for instance, goes to both the stereo driver and the drive
        // driver.
        EXPECT_GE(log.Texts().filter(QStringLiteral("Short drive report")).filter(needs).size(), 1)
            << int(c.param) << " " << c.length << log.Texts().join('\n').toStdString();
    }
    EXPECT_EQ(Stereo()->totalPlayTime(), 5000u);
    EXPECT_EQ(Stereo()->currentPlayFilename(), QStringLiteral("kept"));
    EXPECT_FALSE(Stereo()->kxDriveUSBFull());
    // State 3 is active, so a short report that was read after all would show these two transports
    // as running. Stopped is the state they had from the start.
    EXPECT_TRUE(Stereo()->stereoRecordStopped());
    EXPECT_TRUE(Multi()->multiPlayStopped());
    EXPECT_NEAR(Stereo()->usbPlaybackLoad(), 0.5f, 1e-4);
    // No mode was reported in this test, so 4 is the starting value, outside the menu's modes 0 to
    // 3. Reading the filler bytes would have left 3.
    EXPECT_EQ(Stereo()->playbackMode(), 4u);
}

// Such a name has no zero byte after it within the field, so the reader has to stop at the field's
// length; searching on for a terminator would run past the field.
TEST_F(UsbReportTest, ANameFillingItsWholeFieldIsTakenAsItsFieldLength)
{
    const std::string name(KXDriveFormat::Transport::kFileNameSize, 'n');
    mConsole.Deliver(UsbConsole::TransportReport(PARAM_KXD_HOST_STEREO_REC_STATE, UAS_ACTIVE, {0, 1, 1, 0, 0, name}));
    EXPECT_EQ(Stereo()->currentRecFilename(), QString::fromStdString(name));
}

// The two play reports differ only in the current time, 100 and then 101. The time must follow
// both, while the unchanged state is signalled once.
TEST_F(UsbReportTest, DriveDriverFollowsStatesAndStereoTimes)
{
    cQtKXUSBDriveDriver* drive = mConsole.Drive();
    QSignalSpy playState(drive, &cQtKXUSBDriveDriver::stereoPlayStateChanged);
    for (int i = 0; i < 2; ++i)
        mConsole.Deliver(UsbConsole::TransportReport(PARAM_KXD_HOST_STEREO_PLAY_STATE, UAS_ACTIVE,
                                                     {0, 9000, 100u + unsigned(i), 0, 0, "song"}));
    EXPECT_EQ(drive->stereoPlayState(), UAS_ACTIVE);
    EXPECT_EQ(playState.count(), 1); // the same state again is not announced
    EXPECT_EQ(drive->currentPlayTime(), 101u);
    EXPECT_EQ(drive->totalPlayTime(), 9000u);
    EXPECT_EQ(drive->currentPlayFilename(), QStringLiteral("song"));

    mConsole.Deliver(UsbConsole::TransportReport(PARAM_KXD_HOST_STEREO_REC_STATE, UAS_ARMED, {0, 50, 5, 0, 0, "r"}));
    // Its times and name (7, 7, "m") differ from those of the stereo record report (50, 5, "r"),
    // so a mix-up between the two would show in the checks below.
    mConsole.Deliver(UsbConsole::TransportReport(PARAM_KXD_HOST_MULTI_REC_STATE, UAS_ACTIVE, {0, 7, 7, 0, 0, "m"}));
    mConsole.Deliver(UsbConsole::TransportReport(PARAM_KXD_HOST_MULTI_PLAY_STATE, UAS_PAUSED, {}));
    EXPECT_EQ(drive->stereoRecordState(), UAS_ARMED);
    EXPECT_EQ(drive->multiRecordState(), UAS_ACTIVE);
    EXPECT_EQ(drive->multiPlayState(), UAS_PAUSED);
    // A multitrack record report leaves the stereo record times alone.
    EXPECT_EQ(drive->totalRecTime(), 50u);
    EXPECT_EQ(drive->currentRecTime(), 5u);
    EXPECT_EQ(drive->currentRecFilename(), QStringLiteral("r"));

    mConsole.Deliver(UsbConsole::TransportReport(PARAM_KXD_HOST_STEREO_PLAY_STATE, UAS_INVALID, {}));
    EXPECT_EQ(drive->currentPlayTime(), 0u);
    EXPECT_EQ(drive->currentPlayFilename(), QString());
}

} // namespace
