// The console simulator as a separate process in the test's network namespace: the real application
// object connects to it through the whole handshake over loopback, a fader moved in the application
// lands in the simulator's state and a name given on the simulator's input reaches the application's
// channel list; and every bad option or unreadable file is refused with its reason and exit status 2.
#include "AudioChannel.h"
#include "ChannelManager.h"
#include "ConnectionInterfaceFixture.h"
#include "NVData.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"
#include "ReferenceRecord.h"
#include "RunningSimulator.h"

#include <gtest/gtest.h>

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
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
        {{"--password", "seventeen letters"}, "--password takes 1 to 16 Latin-1 characters"},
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
