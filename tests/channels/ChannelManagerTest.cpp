// The channel manager over the real system: every channel built once, the configured lists per model
// and mixer configuration, lookups by console index, FX strip visibility and the logged bad input.
#include "ChannelManagerFixture.h"

#include "AudioChannel.h"
#include "FXChannel.h"
#include "LogCapture.h"
#include "MixChannel.h"
#include "QtNVRouting.h"
#include "QtRoutingTypeDriver.h"
#include "RoutingType.h"

#include <gtest/gtest.h>

#include <QAbstractItemModelTester>
#include <QSignalSpy>

namespace {

// Builds a cChannelManager over the in-process system and checks its lists, its lookups and the
// visibility of FX strips. Box id and mixer configuration set before Build decide the starting
// state; a Reconfigure afterwards edits the live record and recalls a scene, on which the manager
// refills its configured lists. The full lists keep their channels whatever the configuration, and
// the configured lists hold those in use. Two helpers reduce a list to plain numbers, with -1 from
// Indexes for a null entry.
QList<int> Indexes(const QQmlObjectListModel<cChannel>* list)
{
    QList<int> indexes;
    for (const cChannel* channel : *list)
        indexes.append(channel ? channel->channelIndex() : -1);
    return indexes;
}

int CountOfType(const QQmlObjectListModel<cChannel>* list, cChannel::eUIChannelType type)
{
    int n = 0;
    for (const cChannel* channel : *list)
        n += channel->uiChannelType() == type ? 1 : 0;
    return n;
}

} // namespace

using ChannelManagerTest = ChannelManagerFixture;

TEST_F(ChannelManagerTest, EveryChannelExistsOnceAtTheLargestModelsSizes)
{
    // The box id has to be set before Build, because the manager is constructed from the box info.
    // This model configures only eight soft keys, yet the full list below still holds sixteen.
    SetBoxID(BOXID_DESK_A1);
    cChannelManager& manager = Build();
    struct sCase {
        const char* name;
        QQmlObjectListModel<cChannel>* list;
        int count;
        int firstIndex;
        int firstMix; // -1: no mix number
    };
    // The combined lists add up from the single ones: FX is 4 + 8 + 4 + 4 = 20, all FX returns 8 +
    // 4 = 12, all mute groups 8 + 2 = 10 and all soft keys 16 + 4 = 20. An array stands for four
    // controls, hence 8 / 4 = 2 and 16 / 4 = 4 arrays.
    const sCase cases[] = {
        {"inputs", manager.inputChannels(), 48, 0, 0},
        {"auxes", manager.mixChannels(), 12, 88, 16},
        {"groups", manager.groupChannels(), 12, 72, 0},
        {"matrices", manager.matrixChannels(), 6, 115, 43},
        {"FX sends", manager.fxSends(), 4, 107, 35},
        {"FX returns", manager.fxReturns(), 8, 64, 0},
        {"DUV sends", manager.duvSends(), 4, 111, 39},
        {"DUV returns", manager.duvReturns(), 4, 56, 0},
        {"DCAs", manager.dcaChannels(), 8, 0, -1},
        {"mute groups", manager.muteGroupChannels(), 8, 0, -1},
        {"soft keys", manager.softKeyChannels(), 16, 0, -1},
        {"soft rotaries", manager.softRotaryChannels(), 8, 0, -1},
        {"MIDI", manager.midiChannels(), 32, 0, -1},
        {"FX", manager.fxChannels(), 20, 107, 35},
        {"mute-group arrays", manager.muteGroupArrayChannels(), 2, 0, -1},
        {"soft-key arrays", manager.softKeyArrayChannels(), 4, 0, -1},
        {"all mute groups", manager.allMuteGroupChannels(), 10, 0, -1},
        {"all soft keys", manager.allSoftKeyChannels(), 20, 0, -1},
        {"all FX sends", manager.fxAllSends(), 8, 107, 35},
        {"all FX returns", manager.fxAllReturns(), 12, 64, 0},
        {"main", manager.mainLRChannels(), 1, 104, 32},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(c.list->count(), c.count);
        EXPECT_EQ(c.list->at(0)->channelIndex(), c.firstIndex);
        // The cast to cAudioChannel holds only for audio strips, so the kind is tested first; the
        // second branch takes FX sends that the first test does not accept. Rows with -1 skip
        // both.
        if (c.firstMix >= 0 && c.list->at(0)->isAudioChannel() && c.list->at(0)->isMixChannel()) {
            EXPECT_EQ(static_cast<cAudioChannel*>(c.list->at(0))->mixNumber(), c.firstMix);
        } else if (c.firstMix >= 0 && qobject_cast<cFXChannel*>(c.list->at(0)) &&
                   c.list->at(0)->uiChannelType() == cChannel::FX_SEND) {
            EXPECT_EQ(static_cast<cAudioChannel*>(c.list->at(0))->mixNumber(), c.firstMix);
        }
    }
    EXPECT_EQ(Indexes(manager.fxChannels()).mid(0, 5), QList<int>({107, 108, 109, 110, 64}));
    EXPECT_EQ(manager.allMuteGroupChannels()->at(8)->shortDesignator(), "MGs1:4");
    EXPECT_EQ(manager.allMuteGroupChannels()->at(9)->shortDesignator(), "MGs5:8");
    EXPECT_EQ(manager.unusedChannel()->channelIndex(), 55);
    EXPECT_EQ(manager.chToMix(104), 32);
    EXPECT_EQ(manager.channelColorCount(), 9);

    // The first model: eight soft keys and two arrays configured, all sixteen keys valid, no rotaries.
    EXPECT_EQ(manager.configuredSoftKeyChannels()->count(), 8);
    EXPECT_EQ(manager.configuredAllSoftKeyChannels()->count(), 10);
    EXPECT_EQ(CountOfType(manager.configuredAllSoftKeyChannels(), cChannel::SOFTKEY_ARRAY), 2);
    EXPECT_TRUE(manager.softKeyChannels()->at(15)->isValid());
    EXPECT_EQ(manager.configuredSoftRotaryChannels()->count(), 0);
}

TEST_F(ChannelManagerTest, TheLargestModelConfiguresEverySoftControlAndEveryInput)
{
    cChannelManager& manager = Build(); // box id 13 until a console is known
    EXPECT_EQ(manager.configuredSoftKeyChannels()->count(), 16);
    EXPECT_EQ(manager.configuredAllSoftKeyChannels()->count(), 20);
    EXPECT_EQ(manager.configuredSoftRotaryChannels()->count(), 8);

    ASSERT_EQ(manager.configuredInputChannels()->count(), 48);
    // The list is laid out as 48 inputs, 20 FX strips, four spacers and then the mixes. The
    // spacers fill positions 68 to 71, so the mixes begin at 72, a multiple of eight. One spacer
    // object stands in all four places.
    const QQmlObjectListModel<cChannel>* eligible = manager.muteGroupOrDCAEligibleChannels();
    const int mixes = manager.configuredMixChannels()->count();
    ASSERT_EQ(eligible->count(), 48 + 20 + 4 + mixes);
    EXPECT_EQ(CountOfType(eligible, cChannel::SPACER), 4);
    for (int i = 68; i < 72; ++i)
        EXPECT_EQ(eligible->at(i), manager.spacerChannel()) << i;
    EXPECT_EQ(eligible->at(48), manager.fxChannels()->at(0));
    EXPECT_EQ(eligible->at(72), manager.configuredMixChannels()->at(0));
    // Mixes: configured auxes and groups, main LR, configured matrices.
    const int auxes = manager.configuredAuxChannels()->count();
    const int groups = manager.configuredGroupChannels()->count();
    EXPECT_EQ(manager.configuredMixChannels()->at(auxes + groups), manager.mainLRChannel());
    EXPECT_EQ(mixes, auxes + groups + 1 + manager.configuredMatrixChannels()->count());
    EXPECT_EQ(manager.mixButtonChannels()->count(), auxes + groups);
    EXPECT_EQ(manager.configuredChannelsForUIChannelType(cChannel::MIX), manager.configuredAuxGroupChannels());
}

TEST_F(ChannelManagerTest, ConfigurationChangesRebuildTheSameListObjects)
{
    cChannelManager& manager = Build();
    QQmlObjectListModel<cChannel>* inputs = manager.configuredInputChannels();
    QQmlObjectListModel<cChannel>* eligible = manager.muteGroupOrDCAEligibleChannels();
    // The model testers watch the row signals of both lists during each rebuild and, in fatal
    // mode, abort on an inconsistent one. They have to be attached before the first change.
    QAbstractItemModelTester inputTester(inputs, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QAbstractItemModelTester eligibleTester(eligible, QAbstractItemModelTester::FailureReportingMode::Fatal);
    QSignalSpy mixerConfig(&manager, &cChannelManager::mixerConfigChanged);
    QSignalSpy recalled(&manager, &cChannelManager::recalledSignal);
    QSignalSpy listReplaced(&manager, &cChannelManager::configuredInputChannelsChanged);

    // Inputs 1 and 2 linked; 8 auxes and 4 groups; matrices 1 and 3 stereo.
    Reconfigure([](sNVConfig& config) {
        // One bit at the first input links the pair, so bit 0 covers inputs 1 and 2. The mix bits
        // go by mix number: matrices start at 43, so 43 is matrix 1 and 43 + 2 = 45 is matrix 3.
        SetBit(config.mInputStereo, 0);
        config.mBytes[5] = 8;
        config.mBytes[1] = 4;
        SetBit(config.mMixStereo, 43);
        SetBit(config.mMixStereo, 45);
    });
    ASSERT_EQ(mixerConfig.count(), 1);
    ASSERT_EQ(recalled.count(), 1);
    EXPECT_EQ(recalled[0][0].value<UBYTE>(), NV_UPDATE_SCENE);
    EXPECT_EQ(listReplaced.count(), 0) << "the lists are the same objects";
    EXPECT_EQ(manager.configuredInputChannels(), inputs);
    EXPECT_EQ(manager.muteGroupOrDCAEligibleChannels(), eligible);

    auto* input1 = static_cast<cAudioChannel*>(manager.inputChannels()->at(0));
    EXPECT_TRUE(input1->isStereo());
    EXPECT_FALSE(manager.inputChannels()->at(1)->isValid());
    EXPECT_EQ(inputs->count(), 47);
    EXPECT_FALSE(inputs->contains(manager.inputChannels()->at(1)));
    // Input 2 is absorbed by the pair, which leaves 47 inputs. One spacer takes position 47, so
    // the FX strips still start at 48.
    EXPECT_EQ(eligible->at(47), manager.spacerChannel());
    EXPECT_EQ(eligible->at(48), manager.fxChannels()->at(0));

    EXPECT_EQ(manager.configuredAuxChannels()->count(), 8);
    EXPECT_EQ(manager.configuredGroupChannels()->count(), 4);
    EXPECT_FALSE(manager.mixChannels()->at(8)->isValid());
    EXPECT_FALSE(manager.groupChannels()->at(4)->isValid());
    EXPECT_TRUE(manager.groupChannels()->at(3)->isValid());

    // Matrix slots: stereo 0 (two slots), 1, stereo 2 (two), 3 fill the six; 4 and 5 do not fit.
    const QList<bool> valid = [&] {
        QList<bool> flags;
        for (const cChannel* matrix : *manager.matrixChannels())
            flags.append(matrix->isValid());
        return flags;
    }();
    EXPECT_EQ(valid, QList<bool>({true, true, true, true, false, false}));
    EXPECT_EQ(Indexes(manager.configuredMatrixChannels()), QList<int>({115, 116, 117, 118}));
    EXPECT_EQ(manager.configuredMixChannels()->count(), 8 + 4 + 1 + 4);

    // Back to 48 inputs: no spacer before the FX channels.
    Reconfigure([](sNVConfig& config) { config.mInputStereo[0] = 0; });
    EXPECT_EQ(inputs->count(), 48);
    // The four left are those between the FX strips and the mixes; the one in front of the FX
    // strips is gone.
    EXPECT_EQ(CountOfType(eligible, cChannel::SPACER), 4);
    EXPECT_EQ(eligible->at(48), manager.fxChannels()->at(0));
    EXPECT_TRUE(manager.inputChannels()->at(1)->isValid());
    EXPECT_FALSE(input1->isStereo());

    // A recall that changes nothing only reports the recall.
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    EXPECT_EQ(mixerConfig.count(), 2);
    EXPECT_EQ(recalled.count(), 3);
}

TEST_F(ChannelManagerTest, AllMonoMatricesAreValidAndLaterStereoFlagsAreIgnored)
{
    // Set before Build, so the manager starts from this record. Matrix 4 has mix number 43 + 3 =
    // 46. Were its flag counted, five matrices would already need 3 + 2 + 1 = 6 slots and the
    // sixth would not fit; the count of six shows that it takes one.
    Reconfigure([](sNVConfig& config) { SetBit(config.mMixStereo, 46); }); // matrix 4
    cChannelManager& manager = Build();
    EXPECT_EQ(manager.configuredMatrixChannels()->count(), 6);
    EXPECT_FALSE(static_cast<cAudioChannel*>(manager.matrixChannels()->at(3))->isStereo());
}

TEST_F(ChannelManagerTest, FxStripsFollowTheirRouting)
{
    cChannelManager& manager = Build();
    auto* fxSend2 = qobject_cast<cFXChannel*>(manager.fxSends()->at(1));
    auto* duvSend1 = qobject_cast<cFXChannel*>(manager.duvSends()->at(0));
    const auto route = [](UWORD index, UBYTE type) { return sNVRouting{index, type, 0}; };

    QSignalSpy visibility(fxSend2, &cFXChannel::stripIsVisibleChanged);
    // The index of the second route selects the strip: 1 is FX send 2, and 8 is DUV send 1. The
    // type of the first decides, 21 showing the strip and 5 hiding it.
    manager.UpdateFxSndStripVisible(route(3, 21), route(1, 0));
    EXPECT_TRUE(fxSend2->stripIsVisible());
    manager.UpdateFxSndStripVisible(route(3, 5), route(1, 0));
    EXPECT_FALSE(fxSend2->stripIsVisible());
    // The count is remembered, not assumed, because it depends on whether the strip was visible at
    // the start.
    const int announced = visibility.count();
    EXPECT_GE(announced, 1);
    manager.UpdateFxSndStripVisible(route(3, 5), route(1, 0));
    EXPECT_EQ(visibility.count(), announced) << "announced only on change";
    manager.UpdateFxSndStripVisible(route(0, 5), route(8, 0));
    EXPECT_FALSE(duvSend1->stripIsVisible());
    manager.UpdateFxSndStripVisible(route(0, 21), route(8, 0));
    EXPECT_TRUE(duvSend1->stripIsVisible());
    // Units 4 to 7 and beyond 11 address no strip.
    manager.UpdateFxSndStripVisible(route(0, 5), route(5, 0));
    manager.UpdateFxSndStripVisible(route(0, 5), route(40, 0));

    // Returns: visible while their channel source is assigned, from the manager's start on.
    QMutexLocker lock(&mSystem->DataLock());
    // The driver covers 16 destinations from 56, so 56 to 71, which takes in the DUV returns from
    // 56 and the FX returns from 64. It is constructed under the data lock, which is released for
    // the comparison.
    cQtRoutingTypeDriver routes(56, 16, ROUTING_CH_SOURCE);
    lock.unlock();
    for (const cChannel* channel : *manager.fxAllReturns()) {
        const auto* strip = qobject_cast<const cFXChannel*>(channel);
        ASSERT_NE(strip, nullptr);
        const cQtNVRouting* source = routes.sourceForDestinationIndex(static_cast<UWORD>(strip->channelIndex()));
        ASSERT_NE(source, nullptr) << strip->channelIndex();
        EXPECT_EQ(strip->stripIsVisible(), source->assigned()) << strip->channelIndex();
    }
    // The lock is taken again for the end of the test: locals are destroyed in reverse order, so
    // routes, declared after the lock, is destroyed while it is still held.
    lock.relock();
}

TEST_F(ChannelManagerTest, LookupsAndBadInputAreLoggedAndAnswerNothing)
{
    cChannelManager& manager = Build();
    LogCapture log;
    // 31 is no type but lies within the enumeration's range; a value beyond the range cannot be held.
    for (cChannel::eUIChannelType type :
         {cChannel::PAFL, cChannel::AMM, cChannel::UNUSED, static_cast<cChannel::eUIChannelType>(31)}) {
        SCOPED_TRACE(static_cast<int>(type));
        // An unsuitable type gets an empty list here, so the result can be used at once.
        // GetChannelList differs and answers null, even for MIX.
        EXPECT_EQ(manager.configuredChannelsForUIChannelType(type)->count(), 0);
    }
    EXPECT_EQ(manager.configuredChannelsForUIChannelType(cChannel::SPACER)->count(), 0);
    EXPECT_EQ(log.Count("UIChannelType:17 unexpected type"), 1);
    EXPECT_EQ(log.Count("UIChannelType:31 unexpected type"), 1);
    EXPECT_EQ(manager.GetChannel(1, cChannel::PAFL), nullptr);
    EXPECT_EQ(manager.GetChannelList(cChannel::MIX), nullptr);
    EXPECT_EQ(log.Count("UIChannelType:20 unexpected type"), 1);
    EXPECT_EQ(manager.GetChannelList(cChannel::MAIN_LR), nullptr);

    struct sDesk {
        int index;
        int expected; // channel index, or -1 for null
    };
    // Main LR answers for two indexes, 104 and 105. The gaps between the strip ranges answer null,
    // among them 55, although the unused channel carries that index.
    const sDesk desk[] = {{0, 0},    {47, 47},   {48, -1},   {55, -1},   {56, 56},   {60, -1},
                          {64, 64},  {83, 83},   {84, -1},   {99, 99},   {104, 104}, {105, 104},
                          {106, -1}, {107, 107}, {114, 114}, {120, 120}, {121, -1},  {255, -1}};
    for (const sDesk& d : desk) {
        const cAudioChannel* channel = manager.GetAudioChannelForDeskChannel(static_cast<UBYTE>(d.index));
        EXPECT_EQ(channel ? channel->channelIndex() : -1, d.expected) << d.index;
    }
    // A strip entry is a type code with an index. Code 1 takes the console index, so 72 is the
    // first group; codes 2 and 3 take the position in the DCA or MIDI list.
    EXPECT_EQ(manager.GetChannelForStripEntry(1, 72), manager.groupChannels()->at(0));
    EXPECT_EQ(manager.GetChannelForStripEntry(2, 7), manager.dcaChannels()->at(7));
    EXPECT_EQ(manager.GetChannelForStripEntry(3, 31), manager.midiChannels()->at(31));
    // Entries that lead nowhere give the spacer channel instead of null: 55 lies in a gap, 8 and
    // 32 are one past the last DCA and MIDI strip, and codes 0 and 4 have no strips.
    for (auto [code, index] : {std::pair{1, 55}, {2, 8}, {3, 32}, {0, 0}, {4, 1}})
        EXPECT_EQ(manager.GetChannelForStripEntry(code, index), manager.spacerChannel()) << code << "/" << index;

    EXPECT_EQ(manager.GetChannel(0, cChannel::INPUT), manager.inputChannels()->at(0));
    EXPECT_EQ(manager.GetChannel(48, cChannel::INPUT), nullptr);
    EXPECT_EQ(manager.GetChannel(-1, cChannel::DCA), nullptr);
    const cChannel* key = manager.GetChannel(3, cChannel::SOFTKEY);
    // The key packs the number into the upper 16 bits and the type into the lower 16, so number 3
    // gives (3 << 16) | type and both halves lead back to the same channel. A null channel gives
    // 0xFFFF, which has 0 in the upper half.
    EXPECT_EQ(manager.GetChannel(cChannelManager::GetChannelKey(key) >> 16,
                                 static_cast<cChannel::eUIChannelType>(cChannelManager::GetChannelKey(key) & 0xFFFF)),
              key);
    EXPECT_EQ(cChannelManager::GetChannelKey(nullptr), 0xFFFF);
    EXPECT_EQ(cChannelManager::StripTypeCode(cChannel::MAIN_LR), 1);
    EXPECT_EQ(cChannelManager::StripTypeCode(cChannel::DCA), 2);
    EXPECT_EQ(cChannelManager::StripTypeCode(cChannel::MIDI), 3);
    EXPECT_EQ(cChannelManager::StripTypeCode(cChannel::SPACER), 0);
    EXPECT_EQ(cChannelManager::StripTypeCode(99), 0);

    // A strip type without meters: logged, and the strip is built without its meters.
    QMutexLocker lock(&mSystem->DataLock());
    // An audio strip of type DCA has no meter source, and the 9 in the log is that type. The data
    // lock is held during construction and given up before the strip is destroyed below.
    auto odd = std::make_unique<cAudioChannel>(nullptr, 3, 4, cChannel::DCA, QStringLiteral("Odd"), 1);
    EXPECT_EQ(log.Count("Metering not done yet for channel type 9"), 1);
    EXPECT_EQ(odd->meterDriver(), nullptr);
    cAudioChannel::eMeterSource source{};
    int index = 0;
    EXPECT_FALSE(odd->GetMeterSourceParameters(source, index));
    lock.unlock();
    odd.reset();
    // Bad input stored nothing: the lists are as they were.
    EXPECT_EQ(manager.inputChannels()->count(), 48);
}
