// Text drivers on the in-process console system: the long text message, texts cut to the text
// length, send-on-difference, the narrower refresh rule for texts, and the store hook.
#include "StringDriverBase.h"
#include "CMNetRecipient.h"
#include "DriverTestFixture.h"
#include "LogCapture.h"
#include "MessageTypes.h"
#include "NVData.h"
#include "TextMessageFormat.h"

#include <gtest/gtest.h>

#include <QMutexLocker>

#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The same number as the mixer parameter the driver also subscribes to below, so only the
// destination tells the two apart.
constexpr UBYTE kName = 12;
constexpr UBYTE kStringChannel = 5;
constexpr UBYTE kKind = 1; // the mix byte of a text: the kind of channel
// Text bytes without the terminator. A message carries 7 bytes of text field, so the last one
// stays zero even for a text of full length.
constexpr UBYTE kLength = 6;

// A stand-in text destination: keeps the text of every (parameter, channel, kind) that a text
// message brings, and informs the subscribers of (parameter, channel).
class TextRecipient : public cCMNetRecipient
{
public:
    explicit TextRecipient(cNVDataBase* record) : cCMNetRecipient(record, 64, 128) {}

    void EntrypointMessage(cCMNetMessage& message, cCMNetObject* source) override
    {
        // Nothing follows the header in so short a message. The check also keeps the unsigned
        // length subtraction below from wrapping.
        if (message.GetLength() <= TextMsg::kText)
            return;
        const UBYTE* data = message.GetData();
        const char* text = reinterpret_cast<const char*>(data + TextMsg::kText);
        // strnlen stops at the terminator or at the end of the message, so a field without a
        // terminator is not read beyond its bytes.
        Set(data[TextMsg::kParam], data[TextMsg::kChannel], data[TextMsg::kMix],
            std::string(text, strnlen(text, message.GetLength() - TextMsg::kText)));
        // Comes after Set on purpose: a subscriber that reads the text back while being informed
        // must find the new one.
        InformSubscribers(data[TextMsg::kParam], data[TextMsg::kChannel], message, source);
    }
    ULONG GetNVValueForParam(UWORD channel, UBYTE mix, UBYTE param, const void** data) const override
    {
        // The text goes out through data and the return value stays 0. The pointer refers to the
        // string in the map, so it holds only until that text is replaced; a text never stored
        // reads as empty.
        if (data) {
            const auto it = mTexts.find({param, channel, mix});
            *data = it == mTexts.end() ? "" : it->second.c_str();
        }
        return 0;
    }
    const char* GetClassName() const override { return "TextRecipient"; }

    // Shared by console messages and by the fixture's direct writes. It informs nobody, so a
    // driver does not notice a change made this way.
    void Set(UBYTE param, UWORD channel, UBYTE mix, const std::string& text) { mTexts[{param, channel, mix}] = text; }

private:
    std::map<std::tuple<UBYTE, UWORD, UBYTE>, std::string> mTexts;
};

// A text driver as a face builds it, telling what it hears; subscribed also to the channel's recall,
// paste and gang-copy notices and to a parameter of another destination.
class RecordingTextDriver : public cStringDriverBase
{
public:
    RecordingTextDriver(UBYTE channel, eCMNetObjectScanStyle style)
        : cStringDriverBase(kName, DEST_NAMECOLOUR, channel, kKind, kLength, style)
    {
        // Called from this constructor, when the bases and mHeard already exist, so virtual calls
        // made from here reach the overrides below. The text heard at construction comes from
        // this.
        Refresh();
        Init();
    }
    void RegisterEntrypoints() override
    {
        // The base's own subscriptions stay; the four below are added to bring in notices that the
        // driver has to tell apart.
        cStringDriverBase::RegisterEntrypoints();
        AddEntrypoint(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, GetChannel());
        AddEntrypoint(DEST_REGISTRY, PARAM_BASE_PASTE, GetChannel());
        AddEntrypoint(DEST_REGISTRY, PARAM_BASE_GANG, GetChannel());
        AddEntrypoint(DEST_MIXER, 12, GetChannel());
    }
    void StringChanged(const std::string& text) override { mHeard.push_back(text); }
    // Changes the text in place and returns the number of characters replaced, which SetString
    // passes on: "A\tB\tC" becomes "A.B.C" and gives 2.
    int StringStored(std::string& text) override
    {
        int replaced = 0;
        for (char& c : text) {
            if (c == '\t') {
                c = '.';
                ++replaced;
            }
        }
        return replaced;
    }

    std::vector<std::string> mHeard;
};

// The text message the console sends for a name.
cCMNetMessage TextMessage(UBYTE channel, UBYTE kind, const std::string& text)
{
    // Zero-filled, so a short text is padded and the two unnamed header bytes before the text are
    // 0.
    std::vector<UBYTE> bytes(TextMsg::Length(kLength), 0);
    bytes[TextMsg::kSourceDest] = DEST_NAMECOLOUR;
    bytes[TextMsg::kTargetDest] = DEST_NAMECOLOUR;
    bytes[TextMsg::kParam] = kName;
    bytes[TextMsg::kMix] = kind;
    bytes[TextMsg::kChannel] = channel;
    // Copies 6 bytes at most and no terminator; the zero already in the field ends the text.
    std::memcpy(bytes.data() + TextMsg::kText, text.data(), std::min<std::size_t>(text.size(), kLength));
    return cCMNetMessage(bytes.data(), static_cast<uint32_t>(bytes.size()), MV_MT_PARAM, true);
}

} // namespace

class StringDriverBaseTest : public ConsoleSystemFixture
{
protected:
    void SetUp() override
    {
        ConsoleSystemFixture::SetUp();
        // Gives the mixer destination a recipient, so that the message for "another destination"
        // has somewhere to arrive.
        mConsole->AddStoreRecipient(DEST_MIXER);
        mTexts = new TextRecipient(mSystem->GetNVData());
        QMutexLocker lock(&mSystem->DataLock());
        mSystem->SetRecipient(DEST_NAMECOLOUR, mTexts);
    }
    std::unique_ptr<RecordingTextDriver> Make(eCMNetObjectScanStyle style = CMNET_OBJ_SCAN_ON_REQUEST)
    {
        QMutexLocker lock(&mSystem->DataLock());
        return std::make_unique<RecordingTextDriver>(kStringChannel, style);
    }
    // Changes the mirror behind the driver's back: no message and no notice, so the driver keeps
    // its own text until something makes it refresh.
    void StoreInMirror(const std::string& text)
    {
        QMutexLocker lock(&mSystem->DataLock());
        mTexts->Set(kName, kStringChannel, kKind, text);
    }
    std::string Mirror() const
    {
        QMutexLocker lock(&mSystem->DataLock());
        const void* text = nullptr;
        mTexts->GetNVValueForParam(kStringChannel, kKind, kName, &text);
        // The returned string is built before the lock is released, which matters because the
        // pointer refers to the recipient's own storage.
        return static_cast<const char*>(text);
    }
    std::vector<cCMNetMessage> SentAtNextScan()
    {
        mLink->Clear();
        mConsole->RunTicks();
        return mLink->Sent();
    }

    TextRecipient* mTexts = nullptr;
};

// Each case must differ from the text the mirror holds at that moment, as the driver sends only a
// difference. The order of the cases therefore counts: the empty text is sent because "Overhe"
// stands before it.
TEST_F(StringDriverBaseTest, TheTextTravelsInALongMessageCutAndPaddedToTheTextLength)
{
    struct Case {
        const char* text;
        std::vector<UBYTE> field; // bytes 7 to 13
        const char* mirror;
    };
    const Case cases[] = {
        {"Kick", {'K', 'i', 'c', 'k', 0, 0, 0}, "Kick"},
        {"Snare1", {'S', 'n', 'a', 'r', 'e', '1', 0}, "Snare1"},
        {"Overheads", {'O', 'v', 'e', 'r', 'h', 'e', 0}, "Overhe"},
        {"", {0, 0, 0, 0, 0, 0, 0}, ""},
    };
    // Stored before the driver is made, so it picks up "Old" at construction, the one text it is
    // ever told here.
    StoreInMirror("Old");
    auto driver = Make();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        driver->SetString(c.text, false);
        driver->ScheduleScan();
        const std::vector<cCMNetMessage> sent = SentAtNextScan();
        ASSERT_EQ(sent.size(), 1u);
        EXPECT_EQ(sent[0].mType, MV_MT_PARAM);
        EXPECT_TRUE(sent[0].IsLongFrame());
        // Two destinations, parameter, kind, channel and two zeros: the 7 header bytes that put
        // the text at byte 7 and make the message 14 long.
        std::vector<UBYTE> expected = {DEST_NAMECOLOUR, DEST_NAMECOLOUR, kName, kKind, kStringChannel, 0, 0};
        expected.insert(expected.end(), c.field.begin(), c.field.end());
        EXPECT_EQ(BytesOf(sent[0]), expected);
        EXPECT_EQ(Mirror(), c.mirror);

        // Asks again without changing the text. For "Overheads" this shows that the comparison
        // uses the cut text; the full nine letters would differ from "Overhe" and go out at every
        // request.
        driver->ScheduleScan();
        EXPECT_TRUE(SentAtNextScan().empty()) << "the mirror holds what would be sent";
    }
    EXPECT_TRUE(driver->mHeard == std::vector<std::string>{"Old"}) << "its own sends are not told back";
}

TEST_F(StringDriverBaseTest, ATextTheMirrorHoldsIsNotSentAndScanStyleNoneNeverSends)
{
    StoreInMirror("Vox");
    auto driver = Make();
    driver->SetString("Vox", false);
    driver->ScheduleScan();
    EXPECT_TRUE(SentAtNextScan().empty());

    // The mirror holds "Vox", so "Other" is a difference the driver would send if its scan style
    // allowed it.
    auto silent = Make(CMNET_OBJ_SCAN_NONE);
    silent->SetString("Other", false);
    silent->ScheduleScan();
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Ticked by hand as well, so the silence does not depend only on the scan request being
        // ignored.
        silent->ActionTick();
    }
    EXPECT_TRUE(SentAtNextScan().empty());
}

TEST_F(StringDriverBaseTest, ConsoleTextsAndRecallsRefreshButPasteAndGangCopyDoNot)
{
    struct Case {
        const char* name;
        cCMNetMessage message;
        bool refreshes;
        const char* log;
    };
    // Most notices name the channel in the third argument; the paste carries it in the last. The
    // scene, show and mix configuration notices name no channel and still refresh the driver.
    const Case cases[] = {
        {"its own text", TextMessage(kStringChannel, kKind, "Bass"), true, nullptr},
        {"scene recall", ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1), true, nullptr},
        {"show recall", ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SHOW_RECALL, 0, 0, 1), true, nullptr},
        {"library recall", ParamMessage(DEST_REGISTRY, PARAM_BASE_LIB_RECALL, kStringChannel, 0, 0), true, nullptr},
        {"mix configuration change", ParamMessage(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0), true, nullptr},
        {"paste", ParamMessage(DEST_REGISTRY, PARAM_BASE_PASTE, 0, 0, kStringChannel), false, nullptr},
        {"gang copy", ParamMessage(DEST_REGISTRY, PARAM_BASE_GANG, kStringChannel, 0, 0), false, nullptr},
        {"another destination", ParamMessage(DEST_MIXER, 12, kStringChannel, 0, 1), false, "Unexpected destination:7"},
    };
    auto driver = Make();
    // The driver holds "Keys" only from the end of the first round on, so the first case must be
    // one that refreshes.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        driver->mHeard.clear();
        // Puts "Bass" in the mirror without telling the driver; whether it then holds "Bass" or
        // still "Keys" shows whether the notice made it read.
        StoreInMirror("Bass");
        // A new capture for each case, so a line logged in one case cannot count in the next.
        LogCapture log;
        mConsole->SendFromConsole(c.message);
        EXPECT_TRUE(driver->mHeard == (c.refreshes ? std::vector<std::string>{"Bass"} : std::vector<std::string>{}));
        EXPECT_EQ(driver->GetString(), c.refreshes ? "Bass" : "Keys");
        // The system has its own words for some of these notices; the driver's are checked.
        EXPECT_EQ(log.Texts().filter(QStringLiteral("Unexpected destination")),
                  c.log ? QStringList{QString::fromLatin1(c.log)} : QStringList{});
        // Makes the driver differ from the mirror again for the next case. No scan is requested,
        // so "Keys" is never sent.
        driver->SetString("Keys", false);
    }
}

TEST_F(StringDriverBaseTest, SetStringStoresThroughTheHookAndNotifiesOnlyWhenAsked)
{
    auto driver = Make();
    // Drops what was told at construction, so the checks see only the effect of SetString.
    driver->mHeard.clear();
    EXPECT_EQ(driver->SetString("A\tB\tC", false), 2);
    EXPECT_EQ(driver->GetString(), "A.B.C");
    EXPECT_TRUE(driver->mHeard.empty());
    // No tab, so nothing is replaced and the result is 0; the flag is what makes this text heard.
    EXPECT_EQ(driver->SetString("Sub", true), 0);
    EXPECT_TRUE(driver->mHeard == std::vector<std::string>{"Sub"});

    // What is sent is the stored form.
    driver->SetString("x\ty", false);
    // The recipient does not run the hook, so the dot found in the mirror can only have come from
    // the driver's stored text.
    driver->ScheduleScan();
    SentAtNextScan();
    EXPECT_EQ(Mirror(), "x.y");
}

TEST_F(StringDriverBaseTest, DestructionLeavesTheRecallListsAndItsScanRequest)
{
    auto driver = Make();
    driver->SetString("Gone", false);
    // Leaves a request and an unsent text behind, so the destructor has something to withdraw.
    driver->ScheduleScan();
    {
        QMutexLocker lock(&mSystem->DataLock());
        driver.reset();
    }
    // Each of the three messages goes to a list the driver was subscribed to. A remaining entry
    // would make the system call an object that no longer exists.
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 1);
    mConsole->SendFromConsole(DEST_REGISTRY, PARAM_BASE_NV_UPDATE, 0, 0, 0);
    mConsole->SendFromConsole(TextMessage(kStringChannel, kKind, "Bass"));
    // Neither the old request nor the notices lead to a send; "Gone" went with the driver.
    EXPECT_TRUE(SentAtNextScan().empty());
}
