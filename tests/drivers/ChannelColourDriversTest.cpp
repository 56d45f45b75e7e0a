// Channel colours with the real names-and-colours destination: the index and RGB table both ways, the
// colour read from the mirror, the colour message, and which messages re-read a colour.
#include "ColourMessageFormat.h"
#include "LogCapture.h"
#include "NameAndColorHelper.h"
#include "NameAndColorRecipient.h"
#include "QtChannelColorDriver.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <memory>
#include <vector>

namespace {

// Tests the colour index and RGB conversion alone, then the colour driver on a simulated console.
// A colour message from the console fills the mirror, and the driver turns the mirror's RGB word
// and on flag into an index. In the other direction setValue announces a new index at once, and
// the message reaches mLink when the ticks run. Construction, destruction and direct delivery take
// the system's DataLock, so the tests go through Make, Destroy and Deliver.
constexpr UBYTE kChannel = 5;

struct ColourCase {
    int index;
    ULONG rgb;
};
constexpr ColourCase kTable[] = {{0, 0x000000}, {1, 0x0000FF}, {2, 0x00FF00}, {3, 0xFF0000}, {4, 0xFFFF00},
                                 {5, 0xFF00FF}, {6, 0x00FFFF}, {7, 0xFFFFFF}, {8, 0xFFFFF0}};

} // namespace

TEST(NameAndColorHelperTest, MapsColourIndexesAndRGBWordsBothWays)
{
    for (const ColourCase& c : kTable) {
        EXPECT_EQ(cNameAndColorHelper::GetRGB(c.index), c.rgb) << c.index;
        EXPECT_EQ(cNameAndColorHelper::GetColourIndex(c.rgb), c.index) << std::hex << c.rgb;
    }
    for (int index : {9, 255, -1})
        EXPECT_EQ(cNameAndColorHelper::GetRGB(index), 0xFFFFF0ul) << "index " << index << " is no colour";
    // The two fallbacks differ: an unlisted RGB word becomes index 7, while an unlisted index
    // becomes the word of index 8. 0x1000000 shows that the bits above the 24 colour bits count,
    // since without them it would be 0 and match index 0.
    for (ULONG rgb : {0x123456ul, 0xFFFFFEul, 0x1000000ul})
        EXPECT_EQ(cNameAndColorHelper::GetColourIndex(rgb), 7) << std::hex << rgb;
    EXPECT_EQ(cNameAndColorHelper::GetNumberOfColours(), 9);
}

class ChannelColourDriversTest : public ConsoleSystemFixture
{
protected:
    // Takes the mix before the channel, in the order of the message bytes, whereas Make takes the
    // channel first. Both are UBYTE, so a swap compiles without complaint.
    static cCMNetMessage ColourMessage(UBYTE mix, UBYTE channel, ULONG rgb, UBYTE on, UBYTE param = 13)
    {
        UBYTE bytes[ColourMsg::kLength] = {DEST_NAMECOLOUR, DEST_NAMECOLOUR, param, mix, channel};
        // The word goes lowest byte first: 0xFF0000 is stored as 00 00 FF 00. Bytes not set here
        // stay zero from the array's initialiser.
        for (int i = 0; i < 4; ++i)
            bytes[ColourMsg::kRGB + i] = UBYTE(rgb >> (8 * i));
        bytes[ColourMsg::kOnFlag] = on;
        cCMNetMessage message(bytes, ColourMsg::kLength, MV_MT_PARAM);
        message.SetLongFrame(true);
        return message;
    }
    std::unique_ptr<cQtChannelColorDriver> Make(UBYTE channel, UBYTE mix)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return std::make_unique<cQtChannelColorDriver>(PARAM_NAMECOLOUR_COLOUR, DEST_NAMECOLOUR, channel, mix,
                                                       CMNET_OBJ_SCAN_ON_REQUEST, nullptr);
    }
    // Resets the caller's pointer while the lock is held; left to the end of its scope, the
    // unique_ptr would run the destructor without the lock.
    void Destroy(std::unique_ptr<cQtChannelColorDriver>& driver)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }
    // Hands the message to this one driver without passing through mConsole, so other drivers do
    // not hear it and a test can tell whose reaction it counts.
    void Deliver(cCMNetObject& driver, cCMNetMessage message)
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.EntrypointMessage(message);
    }
    std::vector<std::vector<UBYTE>> SentColours() const
    {
        std::vector<std::vector<UBYTE>> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            if (message.At(ColourMsg::kTargetDest) == DEST_NAMECOLOUR)
                sent.emplace_back(message.GetData(), message.GetData() + message.GetLength());
        return sent;
    }
};

TEST_F(ChannelColourDriversTest, ReadsTheIndexOfTheMirrorsWordAndNoColourWhenTheFlagIsClear)
{
    struct Case {
        ULONG rgb;
        UBYTE on;
        int index;
    };
    // A clear flag wins over the word: 0xFF0000 is index 3 with the flag set and 8 with it clear.
    // A set flag with an unlisted word gives 7.
    const Case cases[] = {
        {0xFF0000, 1, 3}, {0x0000FF, 1, 1}, {0x000000, 1, 0}, {0xFF0000, 0, 8}, {0x123456, 1, 7}, {0xFFFFF0, 0, 8},
    };
    auto driver = Make(kChannel, 0);
    for (const Case& c : cases) {
        mConsole->SendFromConsole(ColourMessage(0, kChannel, c.rgb, c.on));
        EXPECT_EQ(driver->value(), c.index) << std::hex << c.rgb << " on " << int(c.on);
    }
    Destroy(driver);
}

TEST_F(ChannelColourDriversTest, SendsTheWordAndFlagOfAChangedIndexOnce)
{
    mConsole->SendFromConsole(ColourMessage(0, kChannel, 0x00FF00, 1));
    auto driver = Make(kChannel, 0);
    ASSERT_EQ(driver->value(), 2);
    int announced = 0;
    QObject::connect(driver.get(), &iQtValueDriverInterface::valueChanged, [&] { ++announced; });

    driver->setValue(2);
    mConsole->RunTicks(2);
    EXPECT_EQ(announced, 0) << "the same index";
    EXPECT_TRUE(SentColours().empty());

    driver->setValue(8);
    EXPECT_EQ(announced, 1);
    // The first change is sent before the next one is made, so that both appear as messages of
    // their own in the expected list.
    mConsole->RunTicks(2);
    driver->setValue(3);
    mConsole->RunTicks(2);
    // Further ticks without a new value must add no message; a repeated send would show up as a
    // third entry in the list.
    mConsole->RunTicks(2);
    // The word starts at byte 7 and the flag is byte 11. Index 8 goes out as 0xFFFFF0 with the
    // flag clear, index 3 as 0xFF0000 with the flag set.
    const std::vector<std::vector<UBYTE>> expected = {
        {24, 24, 13, 0, kChannel, 0, 0, 0xF0, 0xFF, 0xFF, 0, 0, 0, 0, 0},
        {24, 24, 13, 0, kChannel, 0, 0, 0x00, 0x00, 0xFF, 0, 1, 0, 0, 0},
    };
    EXPECT_EQ(SentColours(), expected);
    EXPECT_TRUE(mLink->Sent().front().IsLongFrame());
    EXPECT_EQ(mConsole->MirrorValue(DEST_NAMECOLOUR, PARAM_NAMECOLOUR_COLOUR, kChannel, 0), 1u) << "on flag stored";
    EXPECT_EQ(driver->value(), 3);
    Destroy(driver);
}

TEST_F(ChannelColourDriversTest, RereadsOnItsOwnKindAndOnRecallsOnly)
{
    auto channel = Make(kChannel, NAME_KIND_CHANNEL);
    auto dca = Make(kChannel, NAME_KIND_DCA);
    int channelSignals = 0;
    int dcaSignals = 0;
    QObject::connect(channel.get(), &iQtValueDriverInterface::valueChanged, [&] { ++channelSignals; });
    QObject::connect(dca.get(), &iQtValueDriverInterface::valueChanged, [&] { ++dcaSignals; });

    mConsole->SendFromConsole(ColourMessage(NAME_KIND_CHANNEL, kChannel, 0xFF00FF, 1));
    EXPECT_EQ(channel->value(), 5);
    EXPECT_EQ(channelSignals, 1);
    EXPECT_EQ(dcaSignals, 0) << "the DCA of the same number hears it and ignores it";

    // Any parameter of its own kind re-reads; every read is announced, changed or not.
    Deliver(*channel, ColourMessage(NAME_KIND_CHANNEL, kChannel, 0, 0, PARAM_NAMECOLOUR_NAME_REQUEST));
    Deliver(*channel, ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0));
    Deliver(*channel, ParamMessage(DEST_REGISTRY, PARAM_BASE_GANG, kChannel, 0, 0));
    // The count was 1 after the console's message; the name request and the scene recall add one
    // each, the gang message none.
    EXPECT_EQ(channelSignals, 3) << "the gang copy is not a colour refresh";

    LogCapture log;
    // The capture starts just before this message, so the list holds this one complaint. A
    // destination the driver does not know is logged and causes no re-read.
    Deliver(*channel, ParamMessage(DEST_MIXER, 13, kChannel, 0, 0));
    EXPECT_EQ(log.Texts(), QStringList{"Unexpected destination:7"});
    EXPECT_EQ(channelSignals, 3);
    Destroy(channel);
    Destroy(dca);
}

TEST_F(ChannelColourDriversTest, ADriverWithoutAColourRecordNeitherReadsNorSends)
{
    auto driver = Make(9, NAME_KIND_DCA); // the names destination keeps colours of DCAs 0 to 7 only
    int announced = 0;
    QObject::connect(driver.get(), &iQtValueDriverInterface::valueChanged, [&] { ++announced; });
    // A recall makes a driver with a record announce its value, so silence here shows that the
    // read was given up.
    Deliver(*driver, ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0));
    EXPECT_EQ(announced, 0);
    driver->setValue(4);
    mConsole->RunTicks(2);
    EXPECT_TRUE(SentColours().empty());
    Destroy(driver);
}
