// The library popup's helper over the real library manager on the real offline system: library types,
// menus, tabs and recall options per processing block and channel, the channel byte of the requests the
// responder answers, and the remembered last choice.
#include "KXLibraryQmlHelper.h"
#include "Channel.h"
#include "LibraryFxModel.h"
#include "LibraryManager.h"
#include "LogCapture.h"
#include "NVLibrary.h"
#include "ProcessingType.h"
#include "SceneManagerFixture.h"

#include <QSignalSpy>

#include <map>

namespace {

// Stands in the case tables for "no channel". Strip turns it into a null pointer, so a row can ask
// the helper about a null channel without a separate test.
constexpr int kNoChannel = -1;
constexpr int kProcessing = cKXLibraryQmlHelper::kProcessingPage;
constexpr int kIOPatch = cKXLibraryQmlHelper::kIOPatchPage;

// Collects the button texts in row order, so one comparison with a string list checks the content,
// the order and the row count of a menu together.
QStringList TabTexts(const cMenuItemInterfaceModel* model)
{
    QStringList texts;
    for (int row = 0; row < model->items()->count(); ++row)
        texts << model->ItemAt(row)->buttonText();
    return texts;
}

} // namespace

// Runs the helper on a library manager made without a working folder. Strips are made on demand
// from a type and a number, and requests are checked as the raw bytes collected at the next tick.
class KXLibraryQmlHelperTest : public SceneManagerFixture
{
protected:
    void SetUp() override
    {
        SceneManagerFixture::SetUp();
        mLibraries = std::make_unique<cLibraryManager>(nullptr);
        mHelper = new cKXLibraryQmlHelper(mLibraries.get());
    }
    void TearDown() override
    {
        // The strips go first, then the manager, which takes the helper with it as its child, and
        // the base fixture's teardown comes last. mHelper dangles after the reset and must not be
        // deleted here.
        mChannels.clear();
        mLibraries.reset();
        SceneManagerFixture::TearDown();
    }

    // A strip of the given type, made once per type and number; kNoChannel gives null.
    cChannel* Strip(int type, int number = 1)
    {
        // This has to come before the map lookup: kNoChannel is not a channel type, and the lookup
        // would leave an empty entry for it.
        if (type == kNoChannel)
            return nullptr;
        // The lookup inserts an empty pointer for a new key, which the next lines fill. A second
        // call with the same type and number returns the same object, so table rows can share a
        // strip.
        auto& channel = mChannels[{type, number}];
        if (!channel)
            channel = std::make_unique<cChannel>(nullptr, 40 + type * 4 + number, number,
                                                 cChannel::eUIChannelType(type), QStringLiteral("Ch"), 0);
        return channel.get();
    }
    // The channel byte of the recall the helper sends, -1 when it sends none.
    int RecallChannelByte(int libType, cChannel* channel)
    {
        // The first argument, 2, is the library number that the filter below looks for in byte 5.
        // A null channel is passed on as it is, to show that the helper sends nothing for it.
        mHelper->recallLibraryForChannel(2, libType, channel, true);
        // Other messages can go out at the same tick, so the recall is picked out by its length,
        // its destination, the 1 in byte 4 and the library number in byte 5. Byte 3 is then the
        // channel byte. The length test comes first because the others index into the message.
        for (const Bytes& sent : SentAtNextTick())
            if (sent.size() >= 7 && sent[0] == DEST_LIBRARYMANAGER && sent[4] == 1 && sent[5] == 2)
                return sent[3];
        return -1;
    }

    std::unique_ptr<cLibraryManager> mLibraries;
    cKXLibraryQmlHelper* mHelper = nullptr; // child of the manager
    // Keyed by type and number. The map holds pointers, so a strip handed out earlier stays valid
    // while later calls add more.
    std::map<std::pair<int, int>, std::unique_ptr<cChannel>> mChannels;
};

// Two rules are checked. On the processing page the block and the channel type both have to allow
// a library; on the patch page the ioPatchEn flag decides.
TEST_F(KXLibraryQmlHelperTest, TheLibraryButtonIsUsableForStripBlocksWithLibrariesAndThePatchPage)
{
    struct sCase {
        int procType, page, channelType;
        bool ioPatchEn, expected;
    };
    // Rows that differ in one thing show what decides. CHANNEL is accepted for MAIN_LR but refused
    // for a DCA and for no channel. INSERT is refused on the processing page yet accepted on the
    // patch page, where even a null channel will do. With ioPatchEn false the patch page refuses
    // an input.
    const sCase cases[] = {
        {cProcessingType::CHANNEL, kProcessing, cChannel::MAIN_LR, false, true},
        {cProcessingType::PEQ, kProcessing, cChannel::INPUT, false, true},
        {cProcessingType::GEQ, kProcessing, cChannel::AUX, false, true},
        {cProcessingType::INSERT, kProcessing, cChannel::INPUT, false, false},
        {cProcessingType::HPF, kProcessing, cChannel::INPUT, false, false},
        {cProcessingType::CHANNEL, kProcessing, cChannel::DCA, false, false},
        {cProcessingType::CHANNEL, kProcessing, kNoChannel, false, false},
        {cProcessingType::CHANNEL, 2, cChannel::INPUT, false, false},
        {cProcessingType::INSERT, kIOPatch, cChannel::INPUT, true, true},
        {cProcessingType::CHANNEL, kIOPatch, kNoChannel, true, true},
        {cProcessingType::CHANNEL, kIOPatch, cChannel::INPUT, false, false},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(mHelper->hasLibs(c.procType, c.page, c.ioPatchEn, Strip(c.channelType)), c.expected)
            << "proc " << c.procType << " page " << c.page << " channel " << c.channelType;
}

// Asks for the library type and for the menu separately and then checks that they agree: the menu
// has to be the very object the manager returns for that type and side, not one with equal
// content.
TEST_F(KXLibraryQmlHelperTest, LibraryTypesAndTheirMenusFollowTheBlockTheChannelAndTheSide)
{
    struct sCase {
        int procType, page, channelType;
        bool ioPatchEn, alt;
        int libType;
        // Kept apart from libType because a type does not guarantee a menu. The last row gives
        // LIB_PREAMPMODEL on the patch page with ioPatchEn false, and still expects no menu.
        bool hasModel;
    };
    // The alt rows show that the alternative depends on the channel and not on the block: PEQ on
    // an input gives LIB_INPUTCHANNEL and GATE on an aux gives LIB_MIXCHANNEL. For DUV_RETURN the
    // alternative is LIB_FX, the same type DUV_SEND has as its main one.
    const sCase cases[] = {
        {cProcessingType::GATE, kProcessing, cChannel::INPUT, false, false, LIB_GATE, true},
        {cProcessingType::PEQ, kProcessing, cChannel::AUX, false, false, LIB_PEQ, true},
        {cProcessingType::COMPRESSOR, kProcessing, cChannel::GROUP, false, false, LIB_COMP, true},
        {cProcessingType::GEQ, kProcessing, cChannel::MATRIX, false, false, LIB_GEQ, true},
        {cProcessingType::CHANNEL, kProcessing, cChannel::INPUT, false, false, LIB_PREAMPMODEL, true},
        {cProcessingType::CHANNEL, kProcessing, cChannel::MAIN_LR, false, false, LIB_MIXCHANNEL, true},
        {cProcessingType::CHANNEL, kProcessing, cChannel::FX_RETURN, false, false, LIB_FX, true},
        {cProcessingType::CHANNEL, kProcessing, cChannel::DUV_SEND, false, false, LIB_FX, true},
        {cProcessingType::PEQ, kProcessing, cChannel::INPUT, false, true, LIB_INPUTCHANNEL, true},
        {cProcessingType::GATE, kProcessing, cChannel::AUX, false, true, LIB_MIXCHANNEL, true},
        {cProcessingType::CHANNEL, kProcessing, cChannel::DUV_RETURN, false, true, LIB_FX, true},
        {cProcessingType::CHANNEL, kProcessing, cChannel::DCA, false, false, LIB_NONE, false},
        {cProcessingType::INSERT, kProcessing, cChannel::INPUT, false, false, LIB_NONE, false},
        {cProcessingType::CHANNEL, kProcessing, kNoChannel, false, false, LIB_NONE, false},
        {cProcessingType::CHANNEL, kIOPatch, kNoChannel, true, false, LIB_INPUTPATCH, true},
        {cProcessingType::CHANNEL, kIOPatch, cChannel::INPUT, false, false, LIB_PREAMPMODEL, false},
    };
    for (const sCase& c : cases) {
        cChannel* channel = Strip(c.channelType);
        const std::string what = "proc " + std::to_string(c.procType) + " page " + std::to_string(c.page) +
                                 " channel " + std::to_string(c.channelType) + (c.alt ? " alt" : "");
        EXPECT_EQ(mHelper->libraryTypeFromProcessingType(c.procType, c.page, channel, c.ioPatchEn, c.alt), c.libType)
            << what;
        // The library type does not depend on the side, but the menu does, so each row is tried
        // for the factory and the user menus.
        for (bool user : {false, true}) {
            cMenuModel* model =
                mHelper->modelForProcessingTypePageAndChannel(c.procType, c.page, channel, c.ioPatchEn, c.alt, user);
            EXPECT_EQ(model != nullptr, c.hasModel) << what;
            // Without this guard the last row would fail: its expected menu is null, while the
            // manager does have a menu for LIB_PREAMPMODEL.
            if (model) {
                EXPECT_EQ(model, mLibraries->ModelForLibraryType(c.libType, user)) << what;
            }
        }
    }
}

// An FX send has no alternative library, and asking for one is answered with LIB_NONE and a log
// line. The last check asks for the alternative menu of a DCA and expects null.
TEST_F(KXLibraryQmlHelperTest, AnAlternativeLibraryOfAChannelWithoutOneIsLoggedAndNone)
{
    // Has to exist before the call, since the line to be found is logged during it.
    LogCapture log;
    EXPECT_EQ(mHelper->libraryTypeFromProcessingType(cProcessingType::CHANNEL, kProcessing, Strip(cChannel::FX_SEND),
                                                     false, true),
              LIB_NONE);
    EXPECT_TRUE(log.Contains("Unexpected channel type for alt library option ProcType:0, Channel:"));
    EXPECT_EQ(mHelper->modelForProcessingTypeAndChannel(cProcessingType::CHANNEL, Strip(cChannel::DCA), true), nullptr);
}

// The filter follows from the library that is shown, so the same block can give different options
// on another channel or on the alternative side.
TEST_F(KXLibraryQmlHelperTest, RecallOptionsFollowTheLibraryType)
{
    using F = cKXLibraryQmlHelper;
    struct sCase {
        int procType, page, channelType;
        bool alt;
        F::eLibraryFilter expected;
    };
    // PEQ on an input has the PEQ filter, on an aux none, and on an input's alternative side the
    // channel filter, because a channel library is shown there. CHANNEL on MAIN_LR gets the
    // channel filter without alt, as its main library is already LIB_MIXCHANNEL, while on an input
    // it is LIB_PREAMPMODEL and has no filter.
    const sCase cases[] = {
        {cProcessingType::PEQ, kProcessing, cChannel::INPUT, false, F::LFPEQFilter},
        {cProcessingType::PEQ, kProcessing, cChannel::AUX, false, F::LFNullFilter},
        {cProcessingType::PEQ, kProcessing, cChannel::INPUT, true, F::LFChannelFilter},
        {cProcessingType::GEQ, kProcessing, cChannel::MAIN_LR, true, F::LFChannelFilter},
        {cProcessingType::CHANNEL, kProcessing, cChannel::MAIN_LR, false, F::LFChannelFilter},
        {cProcessingType::CHANNEL, kProcessing, cChannel::INPUT, false, F::LFNullFilter},
        {cProcessingType::GATE, kProcessing, cChannel::INPUT, false, F::LFNullFilter},
        {cProcessingType::PEQ, kIOPatch, cChannel::INPUT, false, F::LFNullFilter},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(mHelper->filterTypeForTypePageAndChannel(c.procType, c.page, Strip(c.channelType), false, c.alt),
                  c.expected)
            << "proc " << c.procType << " channel " << c.channelType << (c.alt ? " alt" : "");
    EXPECT_TRUE(mHelper->hasChannelInputOption(kProcessing, Strip(cChannel::INPUT)));
    EXPECT_FALSE(mHelper->hasChannelInputOption(kIOPatch, Strip(cChannel::INPUT)));
    EXPECT_FALSE(mHelper->hasChannelInputOption(kProcessing, Strip(cChannel::AUX)));
    EXPECT_TRUE(mHelper->isLibTypePEQ(LIB_PEQ));
    EXPECT_FALSE(mHelper->isLibTypePEQ(LIB_GEQ));
}

// The channel type picks between the classic and the DUV class menus, and the user flag picks the
// side. Pointers are compared, so a menu with the same rows from the wrong side would fail.
TEST_F(KXLibraryQmlHelperTest, FxChannelsOfferTheClassMenuOfTheirRack)
{
    struct sCase {
        int channelType;
        bool alt;
        bool classic; // else the DUV classes
    };
    // The type's name is not a guide here: DUV_SEND expects the classic classes, and DUV_RETURN is
    // the one row that expects the DUV ones.
    const sCase cases[] = {
        {cChannel::FX_RETURN, false, true},
        {cChannel::FX_SEND, true, true},
        {cChannel::DUV_SEND, true, true},
        {cChannel::DUV_RETURN, false, false},
    };
    for (const sCase& c : cases)
        for (bool user : {false, true}) {
            cLibraryFxModel* expected =
                c.classic ? (user ? mLibraries->userLibraryMVFXModel() : mLibraries->factoryLibraryMVFXModel())
                          : (user ? mLibraries->userLibraryDUVModel() : mLibraries->factoryLibraryDUVModel());
            EXPECT_EQ(mHelper->typeModelForProcessingTypeAndChannel(cProcessingType::CHANNEL, kProcessing,
                                                                    Strip(c.channelType), c.alt, user),
                      expected->model())
                << "channel " << c.channelType << (user ? " user" : " factory");
        }
    // An FX channel alone is not enough: with the PEQ block there is no class menu. Nor is the
    // CHANNEL block enough when the strip is an input.
    EXPECT_EQ(mHelper->typeModelForProcessingTypeAndChannel(cProcessingType::PEQ, kProcessing,
                                                            Strip(cChannel::FX_RETURN), false, false),
              nullptr);
    EXPECT_EQ(mHelper->typeModelForProcessingTypeAndChannel(cProcessingType::CHANNEL, kProcessing,
                                                            Strip(cChannel::INPUT), false, false),
              nullptr);
}

TEST_F(KXLibraryQmlHelperTest, TabsNameTheAlternativeAndTheMainLibrary)
{
    // These four give no tabs: an aux and an FX return on their CHANNEL block, an input on the
    // patch page, and a block without libraries. The helper answers null and not an empty menu.
    EXPECT_EQ(mHelper->tabModel(kProcessing, cProcessingType::CHANNEL, Strip(cChannel::AUX), false), nullptr);
    EXPECT_EQ(mHelper->tabModel(kProcessing, cProcessingType::CHANNEL, Strip(cChannel::FX_RETURN), false), nullptr);
    EXPECT_EQ(mHelper->tabModel(kIOPatch, cProcessingType::CHANNEL, Strip(cChannel::INPUT), false), nullptr);
    EXPECT_EQ(mHelper->tabModel(kProcessing, cProcessingType::INSERT, Strip(cChannel::INPUT), false), nullptr);

    cMenuModel* tabs = mHelper->tabModel(kProcessing, cProcessingType::CHANNEL, Strip(cChannel::INPUT), false);
    // Stops the test here on null, since the lines below dereference the pointer.
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->modelName(), QStringLiteral("ProcessingTabs"));
    EXPECT_EQ(TabTexts(tabs), (QStringList{"Input Channel", "Preamp Model"}));
    // The helper refills one tab menu and returns the same object, so the texts have to be read
    // after each call: "Preamp Model" in the second row has become "PEQ" here. The alternative
    // library is in the first row, the main one in the second.
    EXPECT_EQ(mHelper->tabModel(kProcessing, cProcessingType::PEQ, Strip(cChannel::INPUT), false), tabs);
    EXPECT_EQ(TabTexts(tabs), (QStringList{"Input Channel", "PEQ"}));
    // An aux's PEQ page has the mix channel library beside its PEQ libraries.
    EXPECT_EQ(mHelper->tabModel(kProcessing, cProcessingType::PEQ, Strip(cChannel::AUX), false), tabs);
    EXPECT_EQ(TabTexts(tabs), (QStringList{"Mix Channel", "PEQ"}));
}

// The byte is computed per library type. For LIB_FX it is a unit number counted from 0, for
// LIB_INPUTPATCH it is 0 whatever the channel, and for a block library such as LIB_GATE it is the
// strip's own channel index.
TEST_F(KXLibraryQmlHelperTest, RequestsCarryTheChannelByteOfTheLibraryType)
{
    struct sCase {
        int libType, channelType, number, expected;
    };
    // FX strips give their number less one, so FX_RETURN 3 gives 2. DUV strips follow from 8
    // upwards: DUV_RETURN 1 gives 8 and DUV_SEND 2 gives 9.
    const sCase cases[] = {
        {LIB_FX, cChannel::DUV_SEND, 2, 9},
        {LIB_FX, cChannel::DUV_RETURN, 1, 8},
        {LIB_FX, cChannel::FX_RETURN, 3, 2},
        {LIB_FX, cChannel::FX_SEND, 1, 0},
        {LIB_INPUTPATCH, cChannel::INPUT, 5, 0},
    };
    for (const sCase& c : cases)
        EXPECT_EQ(RecallChannelByte(c.libType, Strip(c.channelType, c.number)), c.expected)
            << "type " << c.libType << " channel " << c.channelType << " " << c.number;
    cChannel* input = Strip(cChannel::INPUT, 4);
    EXPECT_EQ(RecallChannelByte(LIB_GATE, input), input->channelIndex());
    // The index function on its own answers 0 for a null channel. The recall below does not fall
    // back on that 0: it logs the null and sends nothing, so no recall reaches channel 0 by
    // accident.
    EXPECT_EQ(cKXLibraryQmlHelper::LibraryChannelIndex(LIB_PEQ, nullptr), 0);

    LogCapture log;
    EXPECT_EQ(RecallChannelByte(LIB_GATE, nullptr), -1);
    EXPECT_TRUE(log.Contains("Channel == nullptr"));
}

// Follows one user library through its life. Each step needs a tick before its result can be read,
// because the requests go out then and the replies bring the signals and the menu changes.
TEST_F(KXLibraryQmlHelperTest, StoreRenameOverwriteAndDeleteReachTheResponder)
{
    QSignalSpy stored(mLibraries.get(), &cLibraryManager::libraryStoreDoneSignal);
    QSignalSpy cleared(mLibraries.get(), &cLibraryManager::libraryClearSignal);
    cChannel* fxReturn = Strip(cChannel::FX_RETURN, 3);

    EXPECT_TRUE(mHelper->storeLibraryFromChannel(fxReturn, LIB_FX, QStringLiteral("Hall")));
    const std::vector<Bytes> sent = SentAtNextTick();
    ASSERT_FALSE(sent.empty());
    EXPECT_EQ(sent.front()[3], 2); // the unit's byte, not the channel index
    // The slot is read from this signal in the next line, so the test must stop if there was no
    // reply.
    ASSERT_EQ(stored.count(), 1);
    // The responder chooses the slot and the reply names it as its first argument. The later steps
    // use this number instead of assuming slot 0.
    const int slot = stored.at(0).at(0).toInt();

    EXPECT_TRUE(mHelper->renameLibrary(slot, QStringLiteral("Plate")));
    SentAtNextTick();
    EXPECT_EQ(TabTexts(mLibraries->userLibModel()), QStringList{"Plate"});
    EXPECT_TRUE(mHelper->overwriteLibraryFromChannel(fxReturn, LIB_FX, slot));
    SentAtNextTick();
    // A rename and an overwrite are both answered as stores: the count was 1 after the store, and
    // the two steps since then have brought it to 3.
    EXPECT_EQ(stored.count(), 3);
    EXPECT_TRUE(mHelper->deleteLibrary(slot));
    SentAtNextTick();
    EXPECT_EQ(cleared.count(), 1);
    EXPECT_EQ(mLibraries->userLibModel()->items()->count(), 0);
    EXPECT_FALSE(mHelper->libraryLimitReached());
}

// Each side remembers its own type, sub type and index, and one flag tells which side was chosen
// last. The signal counts show that a property notifies when its value changes and not whenever it
// is set.
TEST_F(KXLibraryQmlHelperTest, TheLastChoiceNotifiesOnlyWhatChangesAndResetsAtCleanup)
{
    cLibSelection* user = mHelper->lastUserLibSelection();
    cLibSelection* factory = mHelper->lastFactoryLibSelection();
    QSignalSpy isUser(mHelper, &cKXLibraryQmlHelper::lastSelectedLibIsUserChanged);
    QSignalSpy type(user, &cLibSelection::typeChanged);
    QSignalSpy subType(user, &cLibSelection::subTypeChanged);
    QSignalSpy index(user, &cLibSelection::indexChanged);
    QSignalSpy factoryIndex(factory, &cLibSelection::indexChanged);
    EXPECT_EQ(user->type(), -1);
    EXPECT_EQ(factory->index(), -1);

    // The flag starts as false and the three values as -1, so this first choice changes all four
    // and each signal comes once.
    mHelper->setlastSelectedLib(true, LIB_FX, 3, 17);
    EXPECT_EQ((std::vector<qsizetype>{isUser.count(), type.count(), subType.count(), index.count()}),
              (std::vector<qsizetype>{1, 1, 1, 1}));
    EXPECT_EQ((std::vector<int>{user->type(), user->subType(), user->index()}), (std::vector<int>{LIB_FX, 3, 17}));

    // Setting the same choice again adds no signal. The next call changes 17 to 18, so the index
    // signal alone goes from 1 to 2.
    mHelper->setlastSelectedLib(true, LIB_FX, 3, 17);
    mHelper->setlastSelectedLib(true, LIB_FX, 3, 18);
    EXPECT_EQ((std::vector<qsizetype>{isUser.count(), type.count(), subType.count(), index.count()}),
              (std::vector<qsizetype>{1, 1, 1, 2}));
    EXPECT_EQ(factoryIndex.count(), 0);

    // A factory choice flips the flag and fills the factory selection. The user selection keeps
    // 18, so going back to that side finds the old choice.
    mHelper->setlastSelectedLib(false, LIB_GATE, 0, 4);
    EXPECT_EQ(isUser.count(), 2);
    EXPECT_EQ(factory->index(), 4);
    EXPECT_EQ(user->index(), 18);

    mHelper->resetlastSelectedLib(); // keeps the side
    EXPECT_FALSE(mHelper->lastSelectedLibIsUser());
    EXPECT_EQ((std::vector<int>{user->type(), user->index(), factory->type(), factory->index()}),
              (std::vector<int>{-1, -1, -1, -1}));
    // The reset takes the user index from 18 to -1, which is its third change.
    EXPECT_EQ(index.count(), 3);

    // ResetSlot goes further than the reset above: it also puts the flag back to false, which is
    // why the flag is set to true first.
    mHelper->setLastSelectedLibIsUser(true);
    mHelper->ResetSlot();
    EXPECT_FALSE(mHelper->lastSelectedLibIsUser());
    EXPECT_EQ(index.count(), 3); // nothing left to reset
}
