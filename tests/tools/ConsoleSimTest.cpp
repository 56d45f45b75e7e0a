// The console simulator as a separate process in the test's network namespace: the real application
// object connects to it through the whole handshake over loopback, a fader moved in the application
// lands in the simulator's state and a name given on the simulator's input reaches the application's
// channel list; library recalls, the USB transports, stereo inputs and the analyser reach the
// application as a console's do; a show push or pull stops where the console withdraws its right; a bare link of each
// protocol version receives the meter stream laid out as that version's metering protocol reads it; and every bad
// option or unreadable file is refused with its reason and exit status 2.
#include "../scenes/FolderSnapshot.h"
#include "../scenes/ShowSyncFixture.h"
#include "AudioChannel.h"
#include "ChannelManager.h"
#include "ConnectionInterfaceFixture.h"
#include "FakeConsole.h"
#include "FileIO.h"
#include "IndicatorManager.h"
#include "KXMeteringProtocolBase.h"
#include "KXV1ProtocolFactory.h"
#include "KXV2ProtocolFactory.h"
#include "Library.h"
#include "LibraryManager.h"
#include "LibraryManagerRecipient.h"
#include "MessageFrames.h"
#include "NetworkFormat.h"
#include "NVData.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"
#include "QtStereoUSBDriver.h"
#include "QtUserPermissionManager.h"
#include "ReferenceRecord.h"
#include "RegistryDest.h"
#include "RtaMeterDriver.h"
#include "RunningSimulator.h"
#include "SceneManagerRecipient.h"
#include "ShowManager.h"
#include "SyncManager.h"
#include "SystemDataLock.h"
#include "USBConfigManager.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>

namespace {

constexpr int kStartMs = RunningSimulator::kStartMs;
constexpr int kSessionMs = 30000;

// The application's connection interface with its system-call and action-tick threads running.
class ConsoleSimSessionTest : public ConnectionInterfaceFixture
{
protected:
    void SetUp() override
    {
        ConnectionInterfaceFixture::SetUp();
        SetEventLoopRunning(true);
        cApplication::Instance()->StartSyscallThread();
        cApplication::Instance()->StartActionTick();
    }
};

// The application connected to a running simulator.
class ConnectedSimSessionTest : public ConsoleSimSessionTest
{
protected:
    // Starts the simulator with the arguments and connects the application to it.
    void Connect(const QStringList& arguments)
    {
        mSimulator = std::make_unique<RunningSimulator>(arguments);
        ASSERT_FALSE(mSimulator->WaitForLine(QStringLiteral("listening on 127.0.0.1")).isEmpty())
            << mSimulator->Log().toStdString();
        ASSERT_TRUE(WaitRunning(Normal()));
        Normal()->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), false);
        ASSERT_TRUE(QTest::qWaitFor([&] { return Normal()->currentState() == Machine::ConnectedState; }, kSessionMs))
            << "state " << Normal()->currentState() << ", " << Normal()->connectionFailureReason().toStdString() << "\n"
            << mSimulator->Log().toStdString();
    }
    void TearDown() override
    {
        if (mSimulator && Normal()->currentState() == Machine::ConnectedState)
            Normal()->disconnectFromHost();
        mSimulator.reset();
        ConsoleSimSessionTest::TearDown();
    }

    template <typename Read> auto Mirror(Read read)
    {
        LockSystemData();
        const auto value = read(static_cast<cNVData*>(mSystem->GetNVData())->mData);
        UnlockSystemData();
        return value;
    }
    cLibraryManagerRecipient* Libraries() const
    {
        return static_cast<cLibraryManagerRecipient*>(mSystem->GetRecipient(DEST_LIBRARYMANAGER));
    }

    std::unique_ptr<RunningSimulator> mSimulator;
};

// A bare link to the simulator as the application's connection opens one: the control stream, and the
// datagram port it announces first, on which the meters arrive.
class BareLink
{
public:
    bool Open(QString& problem)
    {
        if (!mUdp.bind(QHostAddress::LocalHost, 0)) {
            problem = mUdp.errorString();
            return false;
        }
        mTcp.connectToHost(QHostAddress::LocalHost, FakeConsole::kControlPort);
        if (!mTcp.waitForConnected(kStartMs)) {
            problem = mTcp.errorString();
            return false;
        }
        const quint16 port = mUdp.localPort();
        Send(LongFrame(0, WireBytes({quint8(port & 0xFF), quint8(port >> 8)})));
        return true;
    }
    void Send(const QByteArray& frame)
    {
        mTcp.write(frame);
        mTcp.flush();
    }
    // Waits until `done` holds for the meter messages received so far (the newest two of each type).
    bool Collect(const std::function<bool()>& done)
    {
        return QTest::qWaitFor(
            [&] {
                while (mUdp.hasPendingDatagrams()) {
                    QByteArray datagram(qsizetype(mUdp.pendingDatagramSize()), '\0');
                    mUdp.readDatagram(datagram.data(), datagram.size());
                    const cCMNetMessage message = MessageFromFrame(datagram);
                    auto& latest = mMeters[message.mType];
                    latest.first = latest.second;
                    latest.second = MessagePayload(message);
                    ++mCounts[message.mType];
                }
                return done();
            },
            kSessionMs);
    }
    // The word at `at` of the newest and the one before of a meter type (0 when not held).
    std::pair<quint16, quint16> Words(quint8 type, int at) const
    {
        const auto word = [at](const QByteArray& payload) {
            return at + 1 < payload.size() ? quint16(quint8(payload[at]) | quint8(payload[at + 1]) << 8) : quint16(0);
        };
        const auto found = mMeters.find(type);
        return found == mMeters.end() ? std::pair<quint16, quint16>{}
                                      : std::pair{word(found->second.second), word(found->second.first)};
    }
    int Count(quint8 type) const { return mCounts.contains(type) ? mCounts.at(type) : 0; }

private:
    QTcpSocket mTcp;
    QUdpSocket mUdp;
    std::map<quint8, std::pair<QByteArray, QByteArray>> mMeters;
    std::map<quint8, int> mCounts;
};

} // namespace

TEST_F(ConsoleSimSessionTest, AFaderFromTheApplicationAndANameFromTheConsoleCrossTheSession)
{
    RunningSimulator simulator(
        {QStringLiteral("--model"), QStringLiteral("KX3+"), QStringLiteral("--scenes"), QStringLiteral("3")});
    ASSERT_FALSE(simulator.WaitForLine(QStringLiteral("listening on 127.0.0.1")).isEmpty())
        << simulator.Log().toStdString();
    ASSERT_TRUE(WaitRunning(Normal()));

    Normal()->connectToHostByIpAddress(QStringLiteral("127.0.0.1"), false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Normal()->currentState() == Machine::ConnectedState; }, kSessionMs))
        << "state " << Normal()->currentState() << ", " << Normal()->connectionFailureReason().toStdString() << "\n"
        << simulator.Log().toStdString();
    EXPECT_EQ(mSystem->GetBoxID(), 13);

    // The first input's fader, as its strip moves it.
    auto* input = qobject_cast<cAudioChannel*>(mInterface->channelManager()->inputChannels()->at(0));
    ASSERT_NE(input, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return input->faderValueDriver() != nullptr; }, kStartMs));
    cParamDriver* fader = input->faderValueDriver();
    const UWORD moved = fader->value() == 0x6000 ? 0x5000 : 0x6000;
    fader->setValue(moved);
    const QString expected = QStringLiteral("value 7.14 ch 0 mix %1 = %2").arg(fader->GetMix()).arg(moved);
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            simulator.Command(QStringLiteral("print 7 14 0 %1").arg(fader->GetMix()));
            return simulator.WaitForLine(QStringLiteral("value 7.14"), 1000) == expected;
        },
        kStartMs))
        << simulator.Log().toStdString();

    simulator.Command(QStringLiteral("name 0 Kick"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return input->channelName() == QStringLiteral("Kick"); }, kStartMs))
        << input->channelName().toStdString();

    Normal()->disconnectFromHost();
    EXPECT_FALSE(simulator.WaitForLine(QStringLiteral("session ended")).isEmpty()) << simulator.Log().toStdString();
}

// A recall picked in the application is carried out by the console and comes back as its change: the
// FX unit plays the preset's program, a factory dynamics preset chooses its model (by its name), a user
// library brings back the settings it was stored from.
TEST_F(ConnectedSimSessionTest, ALibraryRecallChangesWhatTheApplicationShows)
{
    Connect({});
    if (HasFatalFailure())
        return;
    cLibraryManagerRecipient* libraries = Libraries();
    ASSERT_NE(libraries, nullptr);

    enum class From { FactoryFX, FactoryProcessing, User };
    struct Recall {
        const char* name;
        From from;
        eLibraryType type;
        const char* preset; // the library's name, or none: the first that changes the target
        int target;
        std::function<int(const sNVData&)> shown;
        // What the target shows after the recall: the preset's own value, the model a factory dynamics
        // preset chooses by its name, or what the input a user library was stored from shows.
        std::function<int(const sLibrary&)> recalled;
        int model;
        int storedFrom;
    };
    constexpr int kUnit = 0;
    constexpr int kInput = 3;
    constexpr int kOptoModel = 2;
    constexpr int kDuckerModel = 1;
    // The console's user compressor library, stored from its second input.
    constexpr int kBassCompInput = 1;
    const auto fxProgram = [](const sNVData& d) { return int(d.mFXUnits[kUnit].mProgType); };
    const auto compModel = [](const sNVData& d) { return int(d.mChannels[kInput].mComp.mType); };
    const auto gateModel = [](const sNVData& d) { return int(d.mChannels[kInput].mGate.mType); };
    const Recall recalls[] = {
        {"factory FX preset", From::FactoryFX, LIB_FX, nullptr, kUnit, fxProgram,
         [](const sLibrary& l) { return int(l.mData.mFX.mProgType); }, 0, -1},
        {"factory compressor preset", From::FactoryProcessing, LIB_COMP, "Opto", kInput, compModel, nullptr, kOptoModel,
         -1},
        {"factory gate preset", From::FactoryProcessing, LIB_GATE, "Ducker", kInput, gateModel, nullptr, kDuckerModel,
         -1},
        {"user compressor library", From::User, LIB_COMP, "Bass Comp", kInput, compModel, nullptr, 0, kBassCompInput},
    };
    for (const Recall& r : recalls) {
        SCOPED_TRACE(r.name);
        const int now = Mirror(r.shown);
        int index = -1;
        int expected = r.storedFrom >= 0
                           ? Mirror([&](const sNVData& d) { return int(d.mChannels[r.storedFrom].mComp.mType); })
                           : r.model;
        LockSystemData();
        const std::size_t count = r.from == From::User        ? cLibraryManagerRecipient::kUserSlots
                                  : r.from == From::FactoryFX ? libraries->GetFactoryFXLibraryCount()
                                                              : libraries->GetFactoryProcessingLibraryCount();
        for (std::size_t i = 0; i < count && index < 0; ++i) {
            const cLibrary* library = r.from == From::User        ? libraries->GetUserLibrary(i)
                                      : r.from == From::FactoryFX ? libraries->GetFactoryFXLibrary(i)
                                                                  : libraries->GetFactoryProcessingLibrary(i);
            if (!library || !library->IsValid() || library->GetType() != r.type)
                continue;
            if (r.preset ? library->GetName() == r.preset : r.recalled(library->GetLibrary()) != now) {
                index = int(i);
                if (r.recalled)
                    expected = r.recalled(library->GetLibrary());
            }
        }
        UnlockSystemData();
        ASSERT_GE(index, 0) << "no library to recall";
        ASSERT_NE(expected, now) << "the recall would change nothing";

        mInterface->libraryManager()->recallLibrary(index, r.type, r.target, r.from == From::User);
        EXPECT_TRUE(QTest::qWaitFor([&] { return Mirror(r.shown) == expected; }, kStartMs))
            << "shows " << Mirror(r.shown) << ", the library gives " << expected << "\n"
            << mSimulator->Log().toStdString();
    }
}

// A right withdrawn on the simulator's input during a session reaches the application as the console's
// per-right message, for the user the application logged in as unless another is named, and comes back
// the same way; the other rights and users keep theirs. The administrator's rights, which no message
// changes, are refused with the reason and nothing is sent.
TEST_F(ConnectedSimSessionTest, ARightWithdrawnAndGrantedDuringASessionReachesTheUser)
{
    Connect({QStringLiteral("--users"), QStringLiteral("2")});
    if (HasFatalFailure())
        return;
    cQtUserPermissionManager* users = mInterface->userPermissionManager();
    ASSERT_TRUE(QTest::qWaitFor([&] { return users->isActiveUser(2); }, kStartMs)) << "user 2 is not in use";
    constexpr int kRight = cQtUserPermissionManager::USER_PERMISSION_INPUT_GRP_EQ;
    constexpr int kOtherRight = cQtUserPermissionManager::USER_PERMISSION_INPUT_GRP_PROCESSING;

    mSimulator->Command(QStringLiteral("deny %1 0").arg(kRight));
    EXPECT_EQ(mSimulator->WaitForLine(QStringLiteral("deny ")),
              QStringLiteral("deny %1: the administrator's rights are not changed by message").arg(kRight));

    users->setCurrentUserId(2);
    ASSERT_FALSE(mSimulator->WaitForLine(QStringLiteral("rx param 35.19 ch 2 ")).isEmpty())
        << mSimulator->Log().toStdString();
    const struct {
        QString command;
        int user;
        bool held;
    } steps[] = {
        {QStringLiteral("deny %1").arg(kRight), 2, false},
        {QStringLiteral("allow %1").arg(kRight), 2, true},
        {QStringLiteral("deny %1 1").arg(kRight), 1, false},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.command.toStdString());
        mSimulator->Command(step.command);
        EXPECT_EQ(mSimulator->WaitForLine(QStringLiteral("permission ")),
                  QStringLiteral("permission %1 %2").arg(kRight).arg(step.held ? "granted" : "withdrawn"));
        EXPECT_EQ(mSimulator->WaitForLine(QStringLiteral("tx ")),
                  QStringLiteral("tx param 35.18 ch %1 mix %2 value %3 +32 bytes")
                      .arg(step.user)
                      .arg(kRight)
                      .arg(step.held ? 1 : 0));
        EXPECT_TRUE(QTest::qWaitFor([&] { return users->isAllowed(step.user, {kRight}) == step.held; }, kStartMs));
        EXPECT_TRUE(users->isAllowed(step.user, {kOtherRight}));
        EXPECT_TRUE(users->isAllowed(3 - step.user, {kRight})) << "the other user's right changed";
    }
    EXPECT_TRUE(users->isAllowedForCurrentUser({kRight})) << "user 1's right is user 2's";
    EXPECT_TRUE(users->isAllowed(0, {kRight}));
}

// A show push or pull whose right the console withdraws mid-way stops there: no further message of the
// transfer reaches the console (or asks of it), and the person is told the right and what the console
// holds now. A push's start of the scenes and of the libraries makes the console delete its own, so a push
// stopped after one of them leaves the console with what was sent of them; a pull leaves the console and
// the show on disk as they were. The withdrawal follows the scenes' start message (which nothing answers,
// so the first scene may leave before the right is known to be gone), the third scene and the second
// library.
TEST_F(ConnectedSimSessionTest, AShowTransferStopsWhereTheConsoleWithdrawsItsRight)
{
    using P = cQtUserPermissionManager;
    const QString pushRefused = QStringLiteral("Refused: the user lacks the right \"Sync Push\". ");
    const struct {
        const char* what;
        bool push;
        QString withdrawAfter; // D.P N of the simulator's 'wait rx'
        QString told;          // %1: the scenes the console received
        QString holds;         // the same, then their slots
        QStringList others;    // messages of the transfer none of which may follow
    } cases[] = {
        {"push, after the scenes' start",
         true,
         "5.17 1",
         pushRefused + "Show transfer incomplete: the console's scenes were deleted and %1 of the show's 10 sent; the "
                       "console's state and user libraries were not changed.",
         "%1 scenes (%2), 4 user libraries (0 1 2 3)",
         {"rx param 5.19 ", "rx param 5.18 ", "rx param 5.23 "}},
        {"push, after the third scene",
         true,
         "5.21 3",
         pushRefused + "Show transfer incomplete: the console's scenes were deleted and %1 of the show's 10 sent; the "
                       "console's state and user libraries were not changed.",
         "%1 scenes (%2), 4 user libraries (0 1 2 3)",
         {"rx param 5.19 ", "rx param 5.18 ", "rx param 5.23 "}},
        {"push, after the second library",
         true,
         "5.23 2",
         pushRefused + "Show transfer incomplete: the console's scenes were deleted and %1 of the show's 10 sent; the "
                       "console's state was replaced; the console's user libraries were deleted and 2 of the show's "
                       "4 sent.",
         "%1 scenes (%2), 2 user libraries (0 1)",
         {}},
        {"pull, after the third scene",
         false,
         "5.27 3",
         "Refused: the user lacks the right \"Sync Pull\". %1 of 10 scenes received; the show on disk was not changed.",
         "%1 scenes (%2), 4 user libraries (0 1 2 3)",
         {"rx param 5.25 ", "rx param 5.29 "}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int right = c.push ? P::USER_PERMISSION_DATASYNC_PUSH : P::USER_PERMISSION_DATASYNC_PULL;
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        QFile script(folder.filePath(QStringLiteral("withdraw")));
        ASSERT_TRUE(script.open(QIODevice::WriteOnly));
        script.write(QStringLiteral("wait rx %1\ndeny %2\n").arg(c.withdrawAfter).arg(right).toLatin1());
        script.close();
        Connect({QStringLiteral("--users"), QStringLiteral("2"), QStringLiteral("--scenes"), QStringLiteral("10"),
                 QStringLiteral("--script"), script.fileName()});
        if (HasFatalFailure())
            return;
        cQtUserPermissionManager* users = mInterface->userPermissionManager();
        ASSERT_TRUE(QTest::qWaitFor([&] { return users->isActiveUser(2); }, kStartMs)) << "user 2 is not in use";
        users->setCurrentUserId(2);
        ASSERT_FALSE(mSimulator->WaitForLine(QStringLiteral("rx param 35.19 ch 2 ")).isEmpty());
        auto* scenes = static_cast<cSceneManagerRecipient*>(mSystem->GetRecipient(DEST_SCENEMANAGER));
        // The console's ten scenes are listed here; a push sends the ten scenes and four libraries of the
        // show here.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] {
                sSystemDataLock lock;
                return scenes->GetSceneCacheEntry(9)->mFlags & sSceneCache::kStored;
            },
            kSessionMs));
        if (c.push) {
            ShowSyncTesting::StoreLocalScenes(mSystem, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
            ShowSyncTesting::StoreLocalLibraries(mSystem, {0, 1, 2, 3});
        }
        cShowManager* shows = mInterface->showManager();
        ASSERT_TRUE(shows->archiveCurrentShow());
        const tSnapshot disk = Snapshot(cFileIO::CurrentShowPath());
        cSyncManager* sync = shows->syncManager();
        QSignalSpy failed(sync, &cSyncManager::syncFailSignal);
        QSignalSpy refused(users, &cQtUserPermissionManager::writeRefused);
        sync->setSyncOperation(true, true, true, c.push, 0, 300);

        EXPECT_FALSE(mSimulator->WaitForLine(QStringLiteral("rx param 5.31 "), kSessionMs).isEmpty())
            << "the transfer never ended\n"
            << mSimulator->Log().toStdString();
        ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() > 0; }, kSessionMs));
        mSimulator->Command(QStringLiteral("holds"));
        const QString holds = mSimulator->WaitForLine(QStringLiteral("holds "));
        const QStringList log = mSimulator->Log().split(QLatin1Char('\n'));
        const auto received = [&log](const QString& head) {
            return log.filter(QRegularExpression(QLatin1Char('^') + QRegularExpression::escape(head))).size();
        };
        const int scenesIn = received(c.push ? QStringLiteral("rx param 5.21 ") : QStringLiteral("rx param 5.27 "));
        EXPECT_EQ(failed.first().first().toString().toStdString(), c.told.arg(scenesIn).toStdString());
        // The console's scenes are filled from the first slot on.
        const int scenesHeld = c.push ? scenesIn : 10;
        QStringList sceneSlots;
        for (int slot = 0; slot < scenesHeld; ++slot)
            sceneSlots << QString::number(slot);
        EXPECT_EQ(holds, QStringLiteral("holds ") + c.holds.arg(scenesHeld).arg(sceneSlots.join(QLatin1Char(' '))))
            << mSimulator->Log().toStdString();
        EXPECT_TRUE(QTest::qWaitFor([&] { return refused.count() > 0; }, kStartMs)) << "the person is not told";
        if (!refused.isEmpty()) {
            EXPECT_EQ(refused.first().first().toString(), c.push ? "Sync Push" : "Sync Pull");
        }
        const int withdrawnAt = c.withdrawAfter.section(QLatin1Char(' '), 1).toInt();
        if (c.withdrawAfter.startsWith(QLatin1String("5.17")))
            EXPECT_LE(scenesIn, 1) << "scenes went after the right was gone";
        else
            EXPECT_EQ(received(QStringLiteral("rx param %1 ").arg(c.withdrawAfter.section(QLatin1Char(' '), 0, 0))),
                      withdrawnAt)
                << mSimulator->Log().toStdString();
        EXPECT_EQ(log.filter(QStringLiteral("permission %1 withdrawn").arg(right)).size(), 1);
        for (const QString& other : c.others)
            EXPECT_EQ(received(other), 0) << other.toStdString() << " reached the console";
        EXPECT_FALSE(c.push ? sync->isPushComplete() : sync->isPullComplete());
        EXPECT_EQ(Differences(disk, Snapshot(cFileIO::CurrentShowPath())), QString());

        Normal()->disconnectFromHost();
        ASSERT_TRUE(QTest::qWaitFor([&] { return Normal()->currentState() != Machine::ConnectedState; }, kSessionMs));
        mSimulator.reset();
    }
}

// Linked inputs are stereo strips in the application; the inputs after them stay mono.
TEST_F(ConnectedSimSessionTest, StereoInputPairsAreStereoStrips)
{
    Connect({QStringLiteral("--stereo-inputs"), QStringLiteral("2")});
    if (HasFatalFailure())
        return;
    const auto stereo = [&](int input) {
        auto* channel = qobject_cast<cAudioChannel*>(mInterface->channelManager()->inputChannels()->at(input));
        return channel && channel->isStereo();
    };
    EXPECT_TRUE(QTest::qWaitFor([&] { return stereo(0) && stereo(2); }, kStartMs));
    EXPECT_FALSE(stereo(4));
    EXPECT_EQ(Mirror([](const sNVData& d) { return d.mConfig.mInputStereo[0] & 0x7u; }), 0x3u)
        << "pairs 1+2 and 3+4 linked, 5+6 not";
}

// The drive's transports answer: play plays and its time runs, the playback mode is reported back,
// stop stops.
TEST_F(ConnectedSimSessionTest, TheStereoTransportIsAnsweredWithItsStateModeAndTime)
{
    Connect({QStringLiteral("--usb")});
    if (HasFatalFailure())
        return;
    cQtStereoUSBDriver* stereo = mInterface->usbConfigManager()->kxDriveStereoDriver();
    ASSERT_NE(stereo, nullptr);
    // The console tells its transports' mode and states with its file lists.
    ASSERT_TRUE(QTest::qWaitFor([&] { return stereo->playbackMode() == KXDUA_MODE_PLAY_ALL; }, kStartMs));
    ASSERT_TRUE(stereo->stereoPlayStopped());

    stereo->stereoPlayCmdPlayPause();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stereo->stereoPlayActive(); }, kStartMs))
        << mSimulator->Log().toStdString();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stereo->currentPlayTime() >= 500; }, kStartMs));
    EXPECT_EQ(stereo->currentPlayFilename(), QStringLiteral("Soundcheck.wav"));
    EXPECT_GT(stereo->totalPlayTime(), stereo->currentPlayTime());

    stereo->sendPlaybackMode(KXDUA_MODE_REPEAT_SINGLE);
    EXPECT_TRUE(QTest::qWaitFor([&] { return stereo->playbackMode() == KXDUA_MODE_REPEAT_SINGLE; }, kStartMs));

    stereo->stereoPlayCmdPlayPause();
    EXPECT_TRUE(QTest::qWaitFor([&] { return stereo->stereoPlayPaused(); }, kStartMs));
    stereo->stereoRecordCmdRecord();
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return stereo->stereoRecordActive() && stereo->currentRecTime() > 0; }, kStartMs));
    stereo->stereoRecordCmdStop();
    stereo->stereoPlayCmdStop();
    // Stopped, the transport rests armed on its file, at its start.
    EXPECT_TRUE(QTest::qWaitFor(
        [&] { return stereo->stereoPlayArmed() && stereo->currentPlayTime() == 0 && stereo->stereoRecordStopped(); },
        kStartMs));

    // Opening another recording arms the transport on it.
    stereo->sendStereoPlayOpenCmd(false, 2);
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return stereo->currentPlayFilename() == QStringLiteral("Set 2.wav"); }, kStartMs));
    EXPECT_TRUE(stereo->stereoPlayArmed());
}

// Once the application follows an analyser its bands arrive and move.
TEST_F(ConnectedSimSessionTest, TheAnalyserBandsReachTheApplication)
{
    Connect({});
    if (HasFatalFailure())
        return;
    cRtaMeterDriver* analyser = mInterface->indicators()->rtaSTDMeterDriver();
    ASSERT_NE(analyser, nullptr);
    const auto band = [&](int b) { return analyser->GuiLevels(cRtaMeterDriver::VIEW_LEFT)[b]; };
    ASSERT_TRUE(QTest::qWaitFor([&] { return band(3) != cRtaMeterDriver::kMinusInfinity; }, kStartMs))
        << mSimulator->Log().toStdString();
    const SWORD first = band(3);
    EXPECT_TRUE(QTest::qWaitFor([&] { return band(3) != first; }, kStartMs)) << "the bands stand still";
}

namespace {

struct MeterPoint {
    const char* name;
    AppDomain::Metering::eMeterSource source;
    int channel;
    AppDomain::Metering::eMeterPoints point;
    bool v1; // carried by protocol 1.6
};

using namespace AppDomain::Metering;
const MeterPoint kMeterPoints[] = {
    {"input 1 strip", METER_SOURCE_INPUT, 0, METER_POINT_STRIP, true},
    {"input 6 preamp", METER_SOURCE_INPUT, 5, METER_POINT_PREAMP, true},
    {"input 2 gate reduction", METER_SOURCE_INPUT, 1, METER_POINT_GATE_GR, true},
    {"input 3 compressor peak", METER_SOURCE_INPUT, 2, METER_POINT_COMP_PEAK, true},
    {"input 4 vu compressor", METER_SOURCE_INPUT, 3, METER_POINT_VU_COMP, true},
    {"group 1 strip", METER_SOURCE_GROUP, 0, METER_POINT_STRIP, true},
    {"fx send 1 strip", METER_SOURCE_FX_SEND, 0, METER_POINT_STRIP, true},
    {"fx return 2 strip", METER_SOURCE_FX_RETURN, 1, METER_POINT_STRIP, true},
    {"fx return 1 tap tempo", METER_SOURCE_FX_RETURN, 0, METER_POINT_TAP_TEMPO, true},
    // DUV unit n is FX unit n + 7: the meter index of DUV send or return 1 is 8.
    {"duv send 1 strip", METER_SOURCE_DUV_SEND, 8, METER_POINT_STRIP, false},
    {"duv return 4 strip", METER_SOURCE_DUV_RETURN, 11, METER_POINT_STRIP, false},
    {"duv return 1 tuner note", METER_SOURCE_DUV_RETURN, 8, METER_POINT_TUNER_PITCH_NOTE, false},
    {"fx return 1 space echo", METER_SOURCE_FX_RETURN, 0, METER_POINT_FX_SPACE_ECHO, false},
    {"monitor 6", METER_SOURCE_MONITOR, 5, METER_POINT_STRIP, true},
    {"pafl", METER_SOURCE_PAFL, 0, METER_POINT_STRIP, true},
    {"usb 4 record", METER_SOURCE_USB, 3, METER_POINT_USB_RECORD, true},
};

} // namespace

// A console streams its meters in its own protocol's layout, 25 frames a second: every point a meter of
// a strip reads moves where that version's metering protocol reads it. The analyser's bands follow only
// once the application asks about an analyser.
TEST_F(ConsoleSimSessionTest, MetersStreamInTheLayoutOfTheSessionsProtocolVersion)
{
    for (const bool version2 : {false, true}) {
        SCOPED_TRACE(version2 ? "2.0" : "1.6");
        RunningSimulator simulator(
            {QStringLiteral("--version"), version2 ? QStringLiteral("2.0.0") : QStringLiteral("1.6.0")});
        ASSERT_FALSE(simulator.WaitForLine(QStringLiteral("listening on 127.0.0.1")).isEmpty())
            << simulator.Log().toStdString();
        BareLink link;
        QString problem;
        ASSERT_TRUE(link.Open(problem)) << problem.toStdString();

        KXV1ProtocolFactory v1;
        KXV2ProtocolFactory v2;
        for (const MeterPoint& m : kMeterPoints) {
            SCOPED_TRACE(m.name);
            std::unique_ptr<IMeteringProtocolInterface> protocol(version2 ? v2.CreateMeteringProtocol()
                                                                          : v1.CreateMeteringProtocol());
            LockSystemData();
            protocol->Initialise(nullptr, m.source, m.channel, m.point, METERING_SIDE_LEFT);
            UnlockSystemData();
            UBYTE type = 0;
            int a = 0;
            int b = 0;
            const bool carried = dynamic_cast<cKXMeteringProtocolBase&>(*protocol).MessageWords(type, a, b);
            ASSERT_EQ(carried, version2 || m.v1);
            if (!carried)
                continue;
            // Two frames of the message, each with a reading, and the reading moved between them.
            const int from = link.Count(type);
            EXPECT_TRUE(link.Collect([&] {
                const auto [newest, before] = link.Words(type, a);
                return link.Count(type) >= from + 2 && newest != 0 && before != 0 && newest != before;
            })) << "type "
                << int(type) << " word " << a << " reads " << link.Words(type, a).first;
        }

        // The analyser message carries no bands until an analyser is followed.
        const int analyserWord = cRtaMeterDriver::LevelPosition(0, 3);
        ASSERT_TRUE(link.Collect([&] { return link.Count(MV_MT_METER_C) >= 2; }));
        EXPECT_EQ(link.Words(MV_MT_METER_C, analyserWord), (std::pair<quint16, quint16>{0, 0}));
        link.Send(ShortFrame(WireBytes({DEST_RTA, DEST_RTA, 27, 0, 0, 0, 0})));
        EXPECT_TRUE(link.Collect([&] {
            const auto [newest, before] = link.Words(MV_MT_METER_C, analyserWord);
            return newest != 0 && before != 0 && newest != before;
        }));
    }
}

// A console with nothing metered sends no meter message, not even after the application follows an
// analyser; its keep-alives go on, so the link stays up.
TEST_F(ConsoleSimSessionTest, WithoutMetersOnlyTheKeepAlivesArrive)
{
    RunningSimulator simulator({QStringLiteral("--no-meters")});
    ASSERT_FALSE(simulator.WaitForLine(QStringLiteral("listening on 127.0.0.1")).isEmpty())
        << simulator.Log().toStdString();
    BareLink link;
    QString problem;
    ASSERT_TRUE(link.Open(problem)) << problem.toStdString();
    link.Send(ShortFrame(WireBytes({DEST_RTA, DEST_RTA, 27, 0, 0, 0, 0})));
    ASSERT_TRUE(link.Collect([&] { return link.Count(NetworkFormat::kKeepAliveType) >= 3; }))
        << simulator.Log().toStdString();
    for (const quint8 type : {MV_MT_METER_A, MV_MT_METER_B, MV_MT_METER_C, MV_MT_METER_D, MV_MT_METER_E})
        EXPECT_EQ(link.Count(type), 0) << "meter type " << int(type);
}

// The help names every option, the new ones included.
TEST(ConsoleSimOptionsTest, HelpListsEveryOption)
{
    QProcess simulator;
    simulator.start(QStringLiteral(KX_CONSOLE_SIM), {QStringLiteral("--help")});
    ASSERT_TRUE(simulator.waitForFinished(kStartMs));
    EXPECT_EQ(simulator.exitCode(), 0);
    const QString help = QString::fromLocal8Bit(simulator.readAllStandardOutput());
    for (const char* option : {"--address", "--model", "--version", "--state", "--scenes", "--password", "--usb",
                               "--stereo-inputs", "--script", "--deny", "--users", "--no-meters"})
        EXPECT_TRUE(help.contains(QLatin1String(option))) << option;
    EXPECT_TRUE(help.contains(QLatin1String("meters"))) << help.toStdString();
}

TEST(ConsoleSimOptionsTest, BadOptionsAndFilesAreRefusedWithTheirReason)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const auto write = [&](const QString& name, const QByteArray& bytes) {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    };
    QByteArray image(qsizetype(NVImage::kImageSize), '\0');
    BuildReferenceRecord(13)->CopyImage(reinterpret_cast<UBYTE*>(image.data()));
    QByteArray damaged = image;
    damaged[1000] = char(damaged[1000] ^ 0x5A);
    const QString kx3plus = write(QStringLiteral("KX3PLUS.DAT"), image);
    const QString shortFile = write(QStringLiteral("SHORT.DAT"), QByteArray(10, '\0'));
    const QString damagedFile = write(QStringLiteral("DAMAGED.DAT"), damaged);
    const QString missing = folder.filePath(QStringLiteral("MISSING.DAT"));

    const struct {
        QStringList arguments;
        QString reason;
    } cases[] = {
        {{"--frobnicate"}, "unknown option --frobnicate"},
        {{"--model"}, "--model needs a value"},
        {{"--model", "KX-9"}, "--model KX-9 is none of KX-1, KX-2, KX-3, KX1+, KX2+, KX3+"},
        {{"--address", "console.local"}, "--address console.local is no IPv4 address"},
        {{"--address", "0.0.0.0"}, "--address 0.0.0.0 is not the address of one interface"},
        {{"--version", "2.0"}, "--version 2.0 is not H.F.M or H.F.M.REVISION"},
        {{"--scenes", "301"}, "--scenes 301 is not a number from 0 to 300"},
        {{"--stereo-inputs", "25"}, "--stereo-inputs 25 is not a number from 0 to 24"},
        {{"--stereo-inputs", "two"}, "--stereo-inputs two is not a number from 0 to 24"},
        {{"--password", "seventeen letters"}, "--password takes 1 to 16 Latin-1 characters"},
        {{"--deny", "38,132"}, "--deny 38,132 is not a list of permission numbers from 0 to 131"},
        {{"--deny", "EQ"}, "--deny EQ is not a list of permission numbers from 0 to 131"},
        {{"--users", "11"}, "--users 11 is not a number from 0 to 10"},
        {{"--state", missing}, "cannot read " + missing},
        {{"--state", shortFile}, shortFile + " holds 10 bytes, a state image 131072"},
        {{"--state", damagedFile}, damagedFile + " is no state image"},
        {{"--state", kx3plus, "--model", "KX-1"}, kx3plus + " is the state of a KX3+, not of a KX-1"},
        {{"--script", missing}, "cannot read " + missing},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        QProcess simulator;
        simulator.start(QStringLiteral(KX_CONSOLE_SIM), c.arguments);
        ASSERT_TRUE(simulator.waitForFinished(kStartMs));
        EXPECT_EQ(simulator.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(simulator.exitCode(), 2);
        // The reason is the simulator's own line, after whatever the state's reader logged.
        const QString error = QString::fromLocal8Bit(simulator.readAllStandardError());
        const QStringList lines = error.split(QLatin1Char('\n'));
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return line.startsWith("kx_console_sim: " + c.reason);
        })) << error.toStdString();
        EXPECT_TRUE(simulator.readAllStandardOutput().isEmpty()) << "nothing listened";
    }
}
