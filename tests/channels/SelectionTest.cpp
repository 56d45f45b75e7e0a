// The selection manager over the real system and the real local settings: strip taps, the master-strip
// follow of a mix change, following the console's selection (announced on the system-call thread),
// the fallback to main LR after a configuration change, and the selected channel's holder.
#include "ChannelManagerFixture.h"

#include "AudioChannel.h"
#include "FXChannel.h"
#include "LayerRecipient.h"
#include "LogCapture.h"
#include "MixChannel.h"
#include "PersistentLocalSettings.h"
#include "QtFollowSelDriver.h"
#include "SelectedAudioChannelDriverHolder.h"
#include "SelectionManager.h"
#include "SyscallThread.h"

#include <gtest/gtest.h>

#include <QMetaProperty>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>
#include <memory>
#include <vector>

namespace {

// Upper limit for a wait in milliseconds; a wait ends as soon as its condition holds, so the
// length costs time only on failure.
constexpr int kWaitMs = 15000;
// Must match the text logged for the fallback; the tests count entries with it to tell a forced
// return to main LR from an ordinary selection of it.
const QString kFallbackLog = QStringLiteral("setMix(mChannelManager->mainLRChannel())");

class SelectionTest : public ChannelManagerFixture
{
protected:
    // The order matters. The settings come from a shared instance, so both follow switches are
    // reset before the manager is given them, and the mix counts are set before the manager is
    // built from the configuration. The thread starts last, when there is something to dispatch
    // to.
    void SetUp() override
    {
        ChannelManagerFixture::SetUp();
        mSettings = cPersistentLocalSettings::Instance();
        mSettings->followSelectChannel()->setValue(false);
        mSettings->followSelectMix()->setValue(false);
        SetMixCounts(12, 12);
        mManager = std::make_unique<cChannelManager>(mSystem->GetBoxInfo(), nullptr, mSettings->followSelectChannel(),
                                                     mSettings->followSelectMix());
        mSelection = mManager->selected();
        // Console messages are dispatched where the console's are: on the system-call thread.
        mSyscall = std::make_unique<cSyscallThread>();
        mSyscall->Start();
    }
    // The thread goes first, so that it is gone when the base class takes down the manager and the
    // system it dispatches into.
    void TearDown() override
    {
        mSyscall.reset();
        ChannelManagerFixture::TearDown();
    }

    // Writes the counts without a recall; SetUp() calls it before the manager is built, so none is
    // needed there.
    void SetMixCounts(UBYTE auxes, UBYTE groups)
    {
        QMutexLocker lock(&mSystem->DataLock());
        Config().mBytes[5] = auxes;
        Config().mBytes[1] = groups;
    }

    // "main", "spacer", "none" (the no-selection channel), or a type and the strip's number from 1:
    // "in3", "aux3", "grp3", "fxs1", "dca2", "midi1", "ska1" (a soft-key array).
    cChannel* Ch(const QString& key) const
    {
        cChannelManager& m = *mManager;
        if (key == "main")
            return m.mainLRChannel();
        if (key == "spacer")
            return m.spacerChannel();
        if (key == "none")
            return m.unusedChannel();
        const struct {
            const char* mPrefix;
            QQmlObjectListModel<cChannel>* mList;
        } lists[] = {{"in", m.inputChannels()},   {"aux", m.mixChannels()},  {"grp", m.groupChannels()},
                     {"fxs", m.fxSends()},        {"dca", m.dcaChannels()},  {"midi", m.midiChannels()},
                     {"ska", m.softKeyArrayChannels()}};
        for (const auto& list : lists) {
            const QString prefix = QLatin1String(list.mPrefix);
            bool ok = false;
            // The rest of the key must be a number as a whole: "midi1" tried against "in" leaves
            // "di1", which does not parse, so no list is picked by mistake. Strip 1 is entry 0.
            const int number = key.mid(prefix.size()).toInt(&ok);
            if (key.startsWith(prefix) && ok)
                return list.mList->at(number - 1);
        }
        ADD_FAILURE() << "unknown channel key " << key.toStdString();
        return nullptr;
    }

    // Every channel object the manager knows, for checking the selection flags.
    QList<cChannel*> AllChannels() const
    {
        cChannelManager& m = *mManager;
        // A channel may turn up more than once in this list, so the flag checks drop repeats.
        QList<cChannel*> all{m.mainLRChannel(), m.spacerChannel(), m.unusedChannel()};
        for (auto* list : {m.inputChannels(), m.mixChannels(), m.groupChannels(), m.matrixChannels(), m.fxChannels(),
                           m.dcaChannels(), m.allMuteGroupChannels(), m.allSoftKeyChannels(),
                           m.softRotaryChannels(), m.midiChannels()})
            all += list->items();
        return all;
    }

    // Each posts a console announcement and returns once the selection manager has taken it: a
    // receiver hooked after the manager gets its queued call after the manager's.
    void ConsoleStrip(UBYTE type, UBYTE index, bool onMasterStrip)
    {
        // An ordinary strip is announced as strip 0, since the steps only tell the master strip
        // from the rest.
        const UBYTE strip = onMasterStrip ? MasterStrip() : 0;
        int taken = 0;
        // The receiver lives in the test's thread, so a signal from the system-call thread is
        // queued to it. Its end on return also disconnects the lambda, just when the counter goes
        // out of scope.
        QObject context;
        QObject::connect(mSelection->followSelectDriver(), &cQtFollowSelDriver::SelChannelSignal, &context,
                         [&] { ++taken; });
        // The value carries the strip type in its low byte and the index in its high byte: input 5
        // is type 1, index 4, hence 1 | 4 << 8 = 0x0401 = 1025.
        PostMessageToSystem(
            SystemFixture::ParamMessage(DEST_LAYER, PARAM_LAYER_EVENT_12, strip, 0, UWORD(type | index << 8)));
        ASSERT_TRUE(QTest::qWaitFor([&] { return taken == 1; }, kWaitMs));
    }
    void ConsoleMix(UBYTE consoleMix)
    {
        int taken = 0;
        QObject context;
        QObject::connect(mSelection->followSelectDriver(), &cQtFollowSelDriver::SelMixSignal, &context,
                         [&] { ++taken; });
        PostMessageToSystem(SystemFixture::ParamMessage(DEST_LAYER, PARAM_LAYER_EVENT_15, consoleMix, 0, 0));
        ASSERT_TRUE(QTest::qWaitFor([&] { return taken == 1; }, kWaitMs));
    }
    // Edits the live mixer configuration and recalls a scene from the console.
    void Recall(const std::function<void(sNVConfig&)>& edit)
    {
        {
            // The lock is released before the message is posted, because the recall is handled on
            // another thread while this one waits.
            QMutexLocker lock(&mSystem->DataLock());
            edit(Config());
        }
        // Connected before the message goes out, so a quick recall cannot be missed.
        QSignalSpy recalled(mManager.get(), &cChannelManager::recalledSignal);
        PostMessageToSystem(SystemFixture::ParamMessage(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0));
        ASSERT_TRUE(recalled.wait(kWaitMs));
    }
    UBYTE MasterStrip() const { return (*mSystem->GetBoxInfo()->GetSurfaceLayout())[sSurfaceLayout::STRIPS_PER_LAYER]; }
    static sNVRouting Route(UWORD index, UBYTE type) { return sNVRouting{index, type, 0}; }

    // Neither pointer is owned: the settings are a shared instance and the selection manager is a
    // child of the channel manager.
    cPersistentLocalSettings* mSettings = nullptr;
    cSelectionManager* mSelection = nullptr;
    std::unique_ptr<cSyscallThread> mSyscall;
};

} // namespace

TEST_F(SelectionTest, StartsWithMainLRAsChannelAndMixOnItsMasterStrip)
{
    EXPECT_EQ(mSelection->channel(), Ch("main"));
    EXPECT_EQ(mSelection->mix(), Ch("main"));
    EXPECT_TRUE(mSelection->selOnMasterStrip());
    EXPECT_EQ(mSelection->parent(), mManager.get());
    ASSERT_NE(mSelection->channelDrivers(), nullptr);
    EXPECT_EQ(mSelection->channelDrivers()->BoundChannel(), Ch("main"));
    // No parent, so the selection manager's destructor has to delete the holder and the follow
    // driver itself.
    EXPECT_EQ(mSelection->channelDrivers()->parent(), nullptr);
    EXPECT_EQ(mSelection->followSelectDriver()->parent(), nullptr);
    EXPECT_EQ(mManager->property("selected").value<cSelectionManager*>(), mSelection);
    EXPECT_EQ(mSelection->property("channelDrivers").value<cSelectedAudioChannelDriverHolder*>(),
              mSelection->channelDrivers());
}

TEST_F(SelectionTest, SelectionScenarios)
{
    // The expected state after one step, which starts from what the step before left behind, so
    // steps cannot be reordered or run singly. A count of 0 channel signals can go with a changed
    // master-strip flag, as the flag alone does not announce the channel.
    struct sStep {
        const char* mWhat;
        std::function<void()> mDo;
        const char* mChannel;
        const char* mMix;
        bool mOnMasterStrip;
        int mChannelSignals;
        int mMixSignals;
        const char* mBound; // the holder's channel
        int mFallbackLogs = 0;
    };
    // The key is resolved when the step runs. Capturing the bare pointer relies on the keys being
    // string literals, which outlive the table.
    const auto tap = [this](const char* key, bool master) {
        return [this, key, master] { mSelection->setChannelWithStrip(Ch(key), master); };
    };
    const auto mix = [this](const char* key) { return [this, key] { mSelection->setMix(Ch(key)); }; };
    const auto strip = [this](UBYTE type, UBYTE index, bool master) {
        return [this, type, index, master] { ConsoleStrip(type, index, master); };
    };
    const auto consoleMix = [this](UBYTE m) { return [this, m] { ConsoleMix(m); }; };
    const auto followChannel = [this](bool on) {
        return [this, on] { mSettings->followSelectChannel()->setValue(on); };
    };
    const auto followMix = [this](bool on) { return [this, on] { mSettings->followSelectMix()->setValue(on); }; };
    cFXChannel* fxSend1 = qobject_cast<cFXChannel*>(Ch("fxs1"));

    // Console mixes are counted through the configured layout, unlike the mix byte of a send: with
    // 12 auxes, 3 is aux 4, 12 is group 1 and 24 is main LR. Console strips use a type and an
    // index: type 1 takes the desk channel, so 89 is aux 2, and type 2 takes the DCA number from
    // 0. What is announced while following is off is remembered, so switching it on selects input
    // 7 or aux 4 at once.
    const std::vector<sStep> steps = {
        // Strip taps; a non-audio strip is selected but the holder keeps the last audio channel.
        {"tap input 3", tap("in3", false), "in3", "main", false, 1, 0, "in3"},
        {"tap DCA 2", tap("dca2", false), "dca2", "main", false, 1, 0, "in3"},
        {"tap MIDI 1", tap("midi1", false), "midi1", "main", false, 1, 0, "in3"},
        {"tap the spacer", tap("spacer", false), "spacer", "main", false, 1, 0, "in3"},
        {"tap input 3 on its master strip", tap("in3", true), "in3", "main", true, 1, 0, "in3"},
        {"tap input 3 again, not on the master strip", tap("in3", false), "in3", "main", false, 0, 0, "in3"},
        // The channel follows a mix change only from the selected mix's master strip.
        {"tap main LR on its master strip", tap("main", true), "main", "main", true, 1, 0, "main"},
        {"mix aux 3: main LR was channel and mix", mix("aux3"), "aux3", "aux3", true, 1, 1, "aux3"},
        {"mix aux 4 from aux 3's master strip", mix("aux4"), "aux4", "aux4", true, 1, 1, "aux4"},
        {"mix aux 4 again", mix("aux4"), "aux4", "aux4", true, 0, 0, "aux4"},
        {"tap aux 4 off its master strip", tap("aux4", false), "aux4", "aux4", false, 0, 0, "aux4"},
        {"mix group 1: the channel stays", mix("grp1"), "aux4", "grp1", false, 0, 1, "aux4"},
        {"tap input 1", tap("in1", false), "in1", "grp1", false, 1, 0, "in1"},
        {"mix aux 5: the channel stays", mix("aux5"), "in1", "aux5", false, 0, 1, "in1"},
        // Following the console's channel selection.
        {"console strip input 5, following off", strip(1, 4, false), "in1", "aux5", false, 0, 0, "in1"},
        {"console strip input 7 on the master strip", strip(1, 6, true), "in1", "aux5", false, 0, 0, "in1"},
        {"follow channel on: the remembered strip", followChannel(true), "in7", "aux5", true, 1, 0, "in7"},
        {"console strip DCA 2", strip(2, 1, false), "dca2", "aux5", false, 1, 0, "in7"},
        {"console strip aux 2", strip(1, 89, false), "aux2", "aux5", false, 1, 0, "aux2"},
        {"console strip of no strip type", strip(0, 0, false), "none", "aux5", false, 1, 0, "aux2"},
        {"console strip of a missing DCA", strip(2, 40, false), "spacer", "aux5", false, 1, 0, "aux2"},
        {"follow channel off: nothing moves", followChannel(false), "spacer", "aux5", false, 0, 0, "aux2"},
        {"console strip input 2, following off", strip(1, 1, false), "spacer", "aux5", false, 0, 0, "aux2"},
        // Following the console's mix selection (12 auxes and 12 groups: 3 is aux 4, 12 group 1).
        {"console mix aux 4, following off", consoleMix(3), "spacer", "aux5", false, 0, 0, "aux2"},
        {"follow mix on: the remembered mix", followMix(true), "spacer", "aux4", false, 0, 1, "aux2"},
        {"console mix group 1", consoleMix(12), "spacer", "grp1", false, 0, 1, "aux2"},
        {"console mix of no audio channel (121)", consoleMix(39), "spacer", "spacer", false, 0, 1, "aux2"},
        {"console mix main LR", consoleMix(24), "spacer", "main", false, 0, 1, "aux2"},
        {"follow mix off", followMix(false), "spacer", "main", false, 0, 0, "aux2"},
        // A configuration that removes the selected channel and mix falls back to main LR.
        {"tap input 2", tap("in2", false), "in2", "main", false, 1, 0, "in2"},
        {"mix aux 10", mix("aux10"), "in2", "aux10", false, 0, 1, "in2"},
        {"link inputs 1 and 2, 8 auxes",
         [this] {
             // Linking takes input 2 away as a channel of its own and 8 auxes remove aux 10, so
             // channel and mix are lost in one recall, yet a single fallback entry is logged.
             Recall([](sNVConfig& config) {
                 SetBit(config.mInputStereo, 0);
                 config.mBytes[5] = 8;
             });
         },
         "main", "main", true, 1, 1, "main", 1},
        {"unlink: both still exist", [this] { Recall([](sNVConfig& config) { config.mInputStereo[0] = 0; }); },
         "main", "main", true, 0, 0, "main"},
        // An FX send mix whose unit stops being fed from a mix is hidden and replaced.
        {"FX send 1 fed from a mix", [this] { mManager->UpdateFxSndStripVisible(Route(3, 21), Route(0, 0)); },
         "main", "main", true, 0, 0, "main"},
        {"tap input 4", tap("in4", false), "in4", "main", false, 1, 0, "in4"},
        {"mix FX send 1", mix("fxs1"), "in4", "fxs1", false, 0, 1, "in4"},
        {"FX routing refreshed, still visible", [this] { emit mManager->routingTypeSinkFxLeftFinished(); }, "in4",
         "fxs1", false, 0, 0, "in4"},
        {"FX send 1 fed from elsewhere",
         [this] {
             // The strip is hidden before the signal goes out, so that a check made on the signal
             // finds it hidden. The earlier refresh sends the same signal with the strip visible
             // and must change nothing.
             mManager->UpdateFxSndStripVisible(Route(3, 5), Route(0, 0));
             emit mManager->routingTypeSinkFxLeftFinished();
         },
         "in4", "main", false, 0, 1, "in4", 1},
    };

    QSignalSpy channelChanged(mSelection, &cSelectionManager::channelChanged);
    QSignalSpy mixChanged(mSelection, &cSelectionManager::mixChanged);
    // Unlike the other two spies this one is not cleared between steps: SetUp() already made the
    // holder, so no step may announce a new one.
    QSignalSpy driversChanged(mSelection, &cSelectionManager::channelDriversChanged);
    cSelectedAudioChannelDriverHolder* holder = mSelection->channelDrivers();
    ASSERT_NE(fxSend1, nullptr);
    for (const sStep& step : steps) {
        SCOPED_TRACE(step.mWhat);
        channelChanged.clear();
        mixChanged.clear();
        // Starts afresh with each step, so that a fallback is counted against the step that caused
        // it.
        LogCapture log;
        step.mDo();
        EXPECT_EQ(mSelection->channel(), Ch(step.mChannel));
        EXPECT_EQ(mSelection->mix(), Ch(step.mMix));
        EXPECT_EQ(mSelection->selOnMasterStrip(), step.mOnMasterStrip);
        EXPECT_EQ(channelChanged.count(), step.mChannelSignals);
        EXPECT_EQ(mixChanged.count(), step.mMixSignals);
        EXPECT_EQ(mSelection->channelDrivers(), holder) << "the holder is made once";
        EXPECT_EQ(holder->BoundChannel(), Ch(step.mBound));
        EXPECT_EQ(log.Count(kFallbackLog), step.mFallbackLogs);
        // The flags are gathered over the whole channel list rather than read from the selected
        // one, so a flag left set on the previous channel shows as a second entry.
        QList<cChannel*> selected;
        QList<cChannel*> mixSelected;
        for (cChannel* channel : AllChannels()) {
            if (channel->selected() && !selected.contains(channel))
                selected.append(channel);
            if (channel->mixSelected() && !mixSelected.contains(channel))
                mixSelected.append(channel);
        }
        EXPECT_EQ(selected, QList<cChannel*>{Ch(step.mChannel)});
        EXPECT_EQ(mixSelected, QList<cChannel*>{Ch(step.mMix)});
    }
    EXPECT_EQ(driversChanged.count(), 0);
}

TEST_F(SelectionTest, AMixSelectionRetargetsEveryStripAndAStereoChangeOfTheMixAgain)
{
    auto* input = static_cast<cAudioChannel*>(Ch("in1"));
    auto* aux = static_cast<cAudioChannel*>(Ch("aux1"));
    // The assign driver's change signal serves as the sign that a strip was re-targeted; input 1
    // stands for the rest.
    QSignalSpy assign(input, &cAudioChannel::assignDriverChanged);
    mSelection->setMix(aux);
    EXPECT_EQ(assign.count(), 1);
    // Aux 1 (mix number 16) turns stereo: the strips are re-targeted to the same mix once more.
    Recall([](sNVConfig& config) { SetBit(config.mMixStereo, 16); });
    // Shows that the recall reached the channel object. The mix pointer is unchanged, so the
    // second signal cannot come from the selection of another mix.
    ASSERT_TRUE(aux->isStereo());
    EXPECT_EQ(assign.count(), 2);
    EXPECT_EQ(mSelection->mix(), aux);
}

TEST_F(SelectionTest, ASelectionWithoutChannelOrMixIsLoggedAndFallsBackToMainLR)
{
    // Built without box info and follow settings, this manager starts with neither channel nor
    // mix, unlike the fixture's own.
    cSelectionManager fresh(mManager.get(), nullptr, nullptr, nullptr);
    LogCapture log;
    fresh.MixerConfigSlot();
    // One report of the null state and one fallback entry, although both channel and mix are
    // missing.
    ASSERT_EQ(log.Texts().size(), 2) << log.Texts().join('\n').toStdString();
    EXPECT_TRUE(log.Texts().at(0).startsWith("Unexpected nullptr - mChannel:")) << log.Texts().at(0).toStdString();
    EXPECT_EQ(log.Texts().at(1), kFallbackLog);
    EXPECT_EQ(fresh.channel(), Ch("main"));
    EXPECT_EQ(fresh.mix(), Ch("main"));
    EXPECT_TRUE(fresh.selOnMasterStrip());
}

TEST_F(SelectionTest, TheFirstAudioSelectionMakesTheHolderOnceAndLaterOnesRebindIt)
{
    cSelectionManager fresh(mManager.get(), nullptr, nullptr, nullptr);
    QSignalSpy driversChanged(&fresh, &cSelectionManager::channelDriversChanged);
    EXPECT_EQ(fresh.channel(), nullptr);
    EXPECT_EQ(fresh.channelDrivers(), nullptr);

    fresh.setChannelWithStrip(Ch("dca1"), false);
    EXPECT_EQ(fresh.channelDrivers(), nullptr) << "no audio channel yet";
    EXPECT_EQ(driversChanged.count(), 0);

    fresh.setChannelWithStrip(Ch("in1"), false);
    cSelectedAudioChannelDriverHolder* holder = fresh.channelDrivers();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(driversChanged.count(), 1);
    EXPECT_EQ(holder->BoundChannel(), Ch("in1"));
    EXPECT_EQ(holder->ChannelManager(), mManager.get());

    // Each pair names the tapped channel and the one the holder is bound to afterwards. Strips
    // that are not audio channels leave the binding alone: MIDI 1, a soft-key array and the
    // no-selection channel keep input 2.
    const char* const later[][2] = {{"in2", "in2"},     {"midi1", "in2"},   {"ska1", "in2"}, {"none", "in2"},
                                    {"main", "main"},   {"spacer", "main"}, {"fxs2", "fxs2"}};
    for (const auto& [key, bound] : later) {
        SCOPED_TRACE(key);
        fresh.setChannelWithStrip(Ch(key), false);
        EXPECT_EQ(fresh.channelDrivers(), holder);
        EXPECT_EQ(holder->BoundChannel(), Ch(bound));
    }
    EXPECT_EQ(driversChanged.count(), 1);

    // The holder ignores a null channel and a channel that is not an audio channel, silently.
    LogCapture log;
    // These calls go straight to the holder and not through setChannelWithStrip(), so the test
    // takes the data lock itself.
    QMutexLocker lock(&mSystem->DataLock());
    holder->SetChannel(nullptr);
    holder->SetChannel(mManager->unusedChannel());
    EXPECT_EQ(holder->BoundChannel(), Ch("fxs2"));
    EXPECT_TRUE(log.Texts().isEmpty()) << log.Texts().join('\n').toStdString();
}

// Checks the properties through the meta-object, by position as well as by name, so reordering or
// renaming a declaration fails here. On the fixture's holder, bound to main LR, each of the
// thirteen blocks is expected to exist already.
TEST_F(SelectionTest, TheHolderPublishesThirteenReadOnlyBlockHoldersEmptyUntilTheirClassesExist)
{
    const QMetaObject* meta = &cSelectedAudioChannelDriverHolder::staticMetaObject;
    const char* const names[] = {"preampDriverHolder",
                                 "compDriverHolder",
                                 "gateDriverHolder",
                                 "geqDriverHolder",
                                 "peqDriverHolder",
                                 "hpfDriverHolder",
                                 "scGateDriverHolder",
                                 "scCompDriverHolder",
                                 "ammSideChainDriverHolder",
                                 "insertDriverHolder",
                                 "fxDriverHolder",
                                 "preampModelDriverHolder",
                                 "routingSettingsDriverHolder"};
    // The offset skips inherited properties such as objectName.
    ASSERT_EQ(meta->propertyCount() - meta->propertyOffset(), 13);
    cSelectedAudioChannelDriverHolder* holder = mSelection->channelDrivers();
    for (int i = 0; i < 13; ++i) {
        const QMetaProperty property = meta->property(meta->propertyOffset() + i);
        SCOPED_TRACE(names[i]);
        EXPECT_STREQ(property.name(), names[i]);
        EXPECT_FALSE(property.isWritable());
        ASSERT_TRUE(property.hasNotifySignal());
        EXPECT_EQ(property.notifySignal().name(), QByteArray(names[i]) + "Changed");
        EXPECT_NE(property.read(holder).value<QObject*>(), nullptr) << "made on the first selection";
    }
}

TEST_F(SelectionTest, DestructionEmptiesTheFollowDriverBeforeDeletingItAndDeletesTheHolder)
{
    auto* fresh = new cSelectionManager(mManager.get(), nullptr, nullptr, nullptr);
    fresh->setChannel(Ch("in1"));
    // QPointers, so the deletions can be seen without touching freed memory.
    QPointer<cSelectedAudioChannelDriverHolder> holder = fresh->channelDrivers();
    QPointer<cQtFollowSelDriver> driver = fresh->followSelectDriver();
    bool readNull = false;
    // The lambda runs inside the destructor. At that moment the getter must already give null
    // while the driver object still exists, so a listener that reads the property does not get a
    // pointer about to dangle.
    QObject::connect(fresh, &cSelectionManager::followSelectDriverChanged,
                     [&] { readNull = fresh->followSelectDriver() == nullptr && !driver.isNull(); });
    delete fresh;
    EXPECT_TRUE(readNull);
    EXPECT_TRUE(driver.isNull());
    EXPECT_TRUE(holder.isNull());
}

namespace {

// Reads the announced property from inside its notify signal, as a QML binding would.
class NotifyReader : public QObject
{
    Q_OBJECT

public:
    // Connects through the meta-object, so the notify signals of the source's own class reach the
    // one slot without being named here, including that of a property added later.
    explicit NotifyReader(QObject* source) : mSource(source)
    {
        const QMetaObject* meta = source->metaObject();
        const QMetaMethod read = metaObject()->method(metaObject()->indexOfSlot("Read()"));
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            connect(source, meta->property(i).notifySignal(), this, read);
    }
    // Property name, and whether it read empty, per announcement.
    std::vector<std::pair<QByteArray, bool>> mReads;

public slots:
    // senderSignalIndex() tells which signal called the slot, and is valid only while the slot
    // runs from a signal. Matching it with the notify signals gives the property, which is read at
    // once, in the state a listener would find.
    void Read()
    {
        const QMetaObject* meta = mSource->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i) {
            const QMetaProperty property = meta->property(i);
            if (property.notifySignal().methodIndex() == senderSignalIndex())
                mReads.emplace_back(property.name(), property.read(mSource).value<QObject*>() == nullptr);
        }
    }

private:
    // Not owned. It is read only from within its own signals, so it still exists at that point.
    QObject* mSource;
};

} // namespace

TEST_F(SelectionTest, BlockHoldersAreMadeInBindingOrderAndEachIsAnnouncedEmptyOnceAtDestruction)
{
    // The binding order; the AMM side chain follows the preamp model, unlike the property order.
    const QList<QByteArray> bindingOrder{"preampDriverHolder",      "compDriverHolder",
                                         "gateDriverHolder",        "geqDriverHolder",
                                         "peqDriverHolder",         "hpfDriverHolder",
                                         "scGateDriverHolder",      "scCompDriverHolder",
                                         "insertDriverHolder",      "fxDriverHolder",
                                         "preampModelDriverHolder", "ammSideChainDriverHolder",
                                         "routingSettingsDriverHolder"};
    auto* fresh = new cSelectionManager(mManager.get(), nullptr, nullptr, nullptr);
    // The first audio selection creates the holder together with its blocks, so their order can be
    // read right after it.
    fresh->setChannelWithStrip(Ch("fxs2"), false);
    QPointer<cSelectedAudioChannelDriverHolder> holder = fresh->channelDrivers();
    ASSERT_FALSE(holder.isNull());

    // The block holders are the holder's children in the order they were made.
    QList<QByteArray> built;
    std::map<QObject*, QByteArray> nameOf;
    for (const QByteArray& name : bindingOrder) {
        if (QObject* block = holder->property(name).value<QObject*>())
            nameOf[block] = name;
    }
    // children() lists the objects in the order they were added, so filtering it by the known
    // blocks gives the creation order; other children are passed over.
    for (QObject* child : holder->children()) {
        if (nameOf.count(child))
            built << nameOf[child];
    }
    // Blocks that read null are left out, so the order is checked for those that exist.
    QList<QByteArray> expected;
    for (const QByteArray& name : bindingOrder) {
        if (holder->property(name).value<QObject*>())
            expected << name;
    }
    EXPECT_EQ(built, expected);
    // Without this an absent FX block would drop out of both lists unnoticed.
    EXPECT_TRUE(expected.contains("fxDriverHolder"));

    // Attached after the blocks were made, so it records just what destruction announces. It is a
    // local and outlives the holder.
    NotifyReader reader(holder);
    delete fresh;
    EXPECT_TRUE(holder.isNull());
    std::map<QByteArray, int> announcements;
    for (const auto& [name, empty] : reader.mReads) {
        EXPECT_TRUE(empty) << name.constData();
        ++announcements[name];
    }
    // The equal number of names rules out announcements of other properties, and the loop below
    // rules out missing and repeated ones.
    EXPECT_EQ(announcements.size(), std::size_t(expected.size()));
    for (const QByteArray& name : expected)
        EXPECT_EQ(announcements[name], 1) << name.constData();
}

#include "SelectionTest.moc"
