// Channel names with the real names destination and its offline echo: the name as typed and as sent,
// the bytes a console cannot show, and which messages are a name driver's own.
#include "LogCapture.h"
#include "MessageResponderSet.h"
#include "NVData.h"
#include "NameAndColorRecipient.h"
#include "QtChannelNameDriver.h"
#include "SystemFixture.h"
#include "TextMessageFormat.h"

#include <gtest/gtest.h>

#include <QMutexLocker>
#include <QProcess>
#include <QSignalSpy>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Tests the driver that shows and edits a channel name. A typed name is shown at once and sent
// when the ticks run; the installed responders then echo it as a console would, and the echo goes
// into the mirror and back to the driver. Its signal follows the text, so an echo equal to the
// shown text stays silent and a different one replaces it. Drivers are made, destroyed and fed
// under the DataLock. The last test runs a separate program, as its report comes at process exit.
constexpr UBYTE kNameChannel = 5;

} // namespace

class ChannelNameDriverTest : public ConsoleSystemFixture
{
protected:
    // The responders are installed after the base has set up the system, and for every test, so
    // each sent name gets its echo.
    void SetUp() override
    {
        ConsoleSystemFixture::SetUp();
        // Offline the name destination echoes every name request as the console would.
        ASSERT_NE(InstallMessageResponders(), nullptr);
    }
    // No parent is passed, so the driver gets the shared dummy parent. The unique_ptr remains the
    // owner, and Destroy has to be called before the test ends.
    std::unique_ptr<cQtChannelNameDriver> Make(UBYTE channel, UBYTE kind)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return std::make_unique<cQtChannelNameDriver>(PARAM_NAMECOLOUR_NAME_REQUEST, DEST_NAMECOLOUR, channel, kind,
                                                      CMNET_OBJ_SCAN_ON_REQUEST);
    }
    void Destroy(std::unique_ptr<cQtChannelNameDriver>& driver)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }
    void Deliver(cCMNetObject& driver, cCMNetMessage message)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.EntrypointMessage(message);
    }
    // The console names (kind, index).
    void NameFromConsole(UBYTE kind, UBYTE index, const char* name)
    {
        // The unused text bytes are zero, which ends the name, as the copy below leaves out the
        // terminator. That copy has no length check, so a name must fit the six-character field;
        // the longest used here is "Drums".
        UBYTE bytes[TextMsg::Length(6)] = {DEST_NAMECOLOUR, DEST_NAMECOLOUR, PARAM_NAMECOLOUR_NAME, kind, index};
        std::memcpy(bytes + TextMsg::kText, name, std::strlen(name));
        cCMNetMessage message(bytes, sizeof bytes, MV_MT_PARAM);
        message.SetLongFrame(true);
        mConsole->SendFromConsole(message);
    }
    // The texts of the name messages sent so far.
    std::vector<std::string> SentNames() const
    {
        std::vector<std::string> names;
        for (const cCMNetMessage& message : mLink->Sent()) {
            if (message.At(TextMsg::kTargetDest) != DEST_NAMECOLOUR)
                continue;
            EXPECT_TRUE(message.IsLongFrame());
            EXPECT_EQ(message.GetLength(), TextMsg::Length(6));
            EXPECT_EQ(message.At(TextMsg::kParam), PARAM_NAMECOLOUR_NAME_REQUEST);
            // Every name message is expected on this one channel, so the helper suits only tests
            // whose drivers use kNameChannel.
            EXPECT_EQ(message.At(TextMsg::kChannel), kNameChannel);
            names.emplace_back(reinterpret_cast<const char*>(message.GetData() + TextMsg::kText));
        }
        return names;
    }
};

TEST_F(ChannelNameDriverTest, APlainNameIsSentAsTypedAndTheEchoChangesNothing)
{
    // The name is in the mirror before the driver exists, so the text checked below comes from the
    // read at construction.
    NameFromConsole(NAME_KIND_CHANNEL, kNameChannel, "Vox");
    auto driver = Make(kNameChannel, NAME_KIND_CHANNEL);
    EXPECT_EQ(driver->channelName(), "Vox");
    EXPECT_EQ(driver->parent()->objectName(), "ChannelNameDummyParent");
    QSignalSpy changed(driver.get(), &cQtChannelNameDriver::channelNameChanged);

    driver->setChannelName("Vox");
    mConsole->RunTicks(2);
    EXPECT_EQ(changed.count(), 0) << "its current text";
    EXPECT_TRUE(SentNames().empty());

    LogCapture log;
    // Going through setProperty also checks that channelName is a writable Qt property, which
    // callers using the property's name depend on.
    driver->setProperty("channelName", "Kick");
    EXPECT_EQ(changed.count(), 1);
    mConsole->RunTicks(2);
    EXPECT_EQ(SentNames(), std::vector<std::string>{"Kick"});
    EXPECT_EQ(driver->channelName(), "Kick");
    EXPECT_EQ(changed.count(), 1) << "the console's echo is the text already shown";
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('|').toStdString();
    Destroy(driver);
}

TEST_F(ChannelNameDriverTest, BytesAConsoleCannotShowAreSentAsFullStopsAndTheTypedTextStaysUntilTheEcho)
{
    struct Case {
        const char* typed; // UTF-8
        const char* sent;
        const char* logged; // Latin-1 of the typed text; null: checked by count only
    };
    // Replacement works on UTF-8 bytes, not on characters: the accented letter is C3 A9 and
    // becomes two full stops, so "Caf" and one letter are sent as five bytes. Control characters
    // such as tab and 7F become one each.
    const Case cases[] = {
        {"Tab\tX", "Tab.X", "cQtChannelNameDriver::setChannelName(Tab\tX) invalid chars detected in string"},
        {"Caf\xC3\xA9", "Caf..", nullptr}, // the accented letter is two bytes in UTF-8
        {"Bass\x7F", "Bass.", "cQtChannelNameDriver::setChannelName(Bass\x7F) invalid chars detected in string"},
    };
    auto driver = Make(kNameChannel, NAME_KIND_CHANNEL);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sent);
        // Drops the messages of the case before, so that SentNames returns this case's name alone.
        mLink->Clear();
        LogCapture log;
        const QString typed = QString::fromUtf8(c.typed);
        driver->setChannelName(typed);
        EXPECT_EQ(log.Texts().filter("invalid chars detected in string").size(), 1);
        if (c.logged) {
            EXPECT_EQ(log.Count(QString::fromLatin1(c.logged)), 1) << log.Texts().join('|').toStdString();
        }
        // Checked before the ticks run: until the echo arrives the driver shows the text as typed,
        // not the replaced form it is about to send.
        EXPECT_EQ(driver->channelName(), typed);

        mConsole->RunTicks(2);
        EXPECT_EQ(SentNames(), std::vector<std::string>{c.sent});
        EXPECT_EQ(driver->channelName(), QString::fromLatin1(c.sent)) << "the console's name came back";
    }
    Destroy(driver);
}

TEST_F(ChannelNameDriverTest, FollowsItsOwnKindOfChannelAndRereadsOnRecallsOnlyWhenTheTextChanged)
{
    auto channel = Make(kNameChannel, NAME_KIND_CHANNEL);
    auto dca = Make(kNameChannel, NAME_KIND_DCA);
    QSignalSpy channelChanged(channel.get(), &cQtChannelNameDriver::channelNameChanged);
    QSignalSpy dcaChanged(dca.get(), &cQtChannelNameDriver::channelNameChanged);

    // The channel's name changes in the mirror without a notice: only a re-read would show it.
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Written straight into the record, so no message tells the driver. If the DCA's message
        // below made the channel driver read, it would show "Gtr".
        std::strcpy(reinterpret_cast<char*>(mSystem->GetNVData()->mData.mChannels[kNameChannel].mName), "Gtr");
    }
    NameFromConsole(NAME_KIND_DCA, kNameChannel, "Drums");
    EXPECT_EQ(dca->channelName(), "Drums");
    EXPECT_EQ(dcaChanged.count(), 1);
    EXPECT_EQ(channel->channelName(), "") << "the channel of the same number is another kind: not re-read";
    EXPECT_EQ(channelChanged.count(), 0);

    // A recall re-reads the mirror; only a different text is announced.
    const cCMNetMessage recalls[] = {
        ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0),
        ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 0),
        ParamMessage(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, kNameChannel, 1, 0),
    };
    for (const cCMNetMessage& recall : recalls)
        Deliver(*channel, recall);
    EXPECT_EQ(channel->channelName(), "Gtr");
    // Three recalls give one signal, because once "Gtr" has been read the later recalls find the
    // same text. The colour driver differs here: it announces each read.
    EXPECT_EQ(channelChanged.count(), 1);

    // A paste does not touch a name.
    {
        QMutexLocker lock(&mSystem->DataLock());
        std::strcpy(reinterpret_cast<char*>(mSystem->GetNVData()->mData.mChannels[kNameChannel].mName), "Keys");
    }
    // The record says "Keys" by now, so the old text staying in place shows that a paste causes no
    // read.
    Deliver(*channel, ParamMessage(DEST_REGISTRY, PARAM_BASE_PASTE, 0, 0, kNameChannel));
    EXPECT_EQ(channel->channelName(), "Gtr");
    Destroy(channel);
    Destroy(dca);
}

TEST(ChannelNameDummyParentTest, ANameDriverThatNoOwnerDeletedIsReportedAtExit)
{
    QProcess process;
    // The report is printed while the process shuts down, which a test inside this process could
    // not see. The program's path comes from the build as a string macro.
    process.start(QStringLiteral(DUMMY_PARENT_EXIT_PROGRAM), {QStringLiteral("leak-name")});
    ASSERT_TRUE(process.waitForFinished(60000));
    // A driver left behind is reported on standard output but does not make the program fail.
    EXPECT_EQ(process.exitCode(), 0);
    const QStringList lines = QString::fromLocal8Bit(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << lines.join('|').toStdString();
    // The object's address differs from run to run, so the fixed start and end of the line are
    // compared instead of the whole.
    EXPECT_TRUE(lines[0].startsWith("ChannelNameDummyParent 0x")) << lines[0].toStdString();
    EXPECT_TRUE(lines[0].endsWith("children().count() = 1")) << lines[0].toStdString();
    EXPECT_EQ(lines[2], "  Child objectName: name");
}
