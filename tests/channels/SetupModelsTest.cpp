// The setup pages' models on the real offline system: what the surface options, the signal generator
// and the PAFL drivers send, the signal-type menu following the console, and the external input's
// source menus and pending source.
#include "InsertDriverFixture.h"

#include "ChannelSourceDriverHolder.h"
#include "LogCapture.h"
#include "MenuItem.h"
#include "NonLinearCCDriver.h"
#include "PaflSetupDriverModel.h"
#include "ParamDriver.h"
#include "QtBoxInfo.h"
#include "QtSurfaceOptionsDriver.h"
#include "SetupDriverModels.h"
#include "SigGenDriverModel.h"
#include "SocketMapperObject.h"
#include "SurfaceOptionsDriverHolder.h"

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Fixture for the setup pages' models. Each test builds only the part it needs, the surface
// options holder or the setup models, then changes it through its drivers and menus and checks
// what reaches mLink or what the models show after a console message.
class SetupModelsTest : public InsertDriverFixture
{
protected:
    // Both sets of drivers are released before the base class's TearDown runs. A test that made
    // only one of them leaves the other pointer null, and reset() on that does nothing.
    void TearDown() override
    {
        {
            // The holder is released under the data lock, just as it is built under it. The inner
            // braces end the lock before the models and the base fixture are torn down.
            QMutexLocker lock(&mSystem->DataLock());
            mSurface.reset();
        }
        mModels.reset();
        InsertDriverFixture::TearDown();
    }
    // A second call builds the new models before the assignment deletes the old ones, so a test
    // that must not have both alive resets mModels first.
    void MakeModels() { mModels = std::make_unique<cSetupDriverModels>(&mBoxInfo, nullptr); }
    // Pafl() and SigGen() dereference mModels, so MakeModels() has to come first.
    cPaflSetupDriverModel& Pafl() const { return *mModels->pafl(); }
    cSigGenDriverModel& SigGen() const { return *mModels->sigGen(); }

    // The messages one write makes at the next tick.
    std::vector<std::vector<int>> SentBy(const std::function<void()>& write)
    {
        // Clearing the link drops whatever building the models or an earlier case sent, so the
        // result holds only the traffic from this write and the ticks after it.
        mLink->Clear();
        write();
        mConsole->RunTicks();
        std::vector<std::vector<int>> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            sent.push_back(PayloadOf(message));
        return sent;
    }
    // Returns the button texts in row order, so comparing the result checks the order of a menu as
    // well as its contents.
    static std::vector<std::string> Texts(const cMenuModel* menu)
    {
        std::vector<std::string> texts;
        for (int row = 0; row < menu->items()->count(); ++row)
            texts.push_back(menu->items()->at(row)->buttonText().toStdString());
        return texts;
    }
    static void PickText(cMenuModel* menu, const char* text)
    {
        const int index = menu->IndexForButtonText(QString::fromLatin1(text));
        // A missing text ends only this helper, before an index of -1 can be set. The calling test
        // records the failure and goes on with the old selection.
        ASSERT_GE(index, 0) << menu->modelName().toStdString() << " lists no " << text;
        menu->setCurrentIndex(index);
    }

    // The models get a pointer to this object. It is declared before them, so it is also destroyed
    // after them.
    cQtBoxInfo mBoxInfo;
    std::unique_ptr<cSurfaceOptionsDriverHolder> mSurface;
    std::unique_ptr<cSetupDriverModels> mModels;
};

TEST_F(SetupModelsTest, EachSurfaceOptionSendsItsOwnParameterOnly)
{
    {
        QMutexLocker lock(&mSystem->DataLock());
        mSurface = std::make_unique<cSurfaceOptionsDriverHolder>();
    }
    struct sCase {
        const char* mName;
        cQtSurfaceOptionsDriver* mDriver;
        int mParam;
    };
    // The parameter numbers do not follow the order of the rows: LED brightness is 13 and touch
    // brightness is 12.
    const sCase cases[] = {
        {"ledBrightness", mSurface->ledBrightness(), 13},     {"touchBrightness", mSurface->touchBrightness(), 12},
        {"stripBrightness", mSurface->stripBrightness(), 14}, {"barBrightness", mSurface->barBrightness(), 15},
        {"barBalance", mSurface->barBalance(), 16},
    };
    for (const sCase& c : cases) {
        // 0.5 x 65535 toward zero: 32767, a 32-bit value from byte 3 on.
        const std::vector<std::vector<int>> expected{{DEST_SURF_OPTS, DEST_SURF_OPTS, c.mParam, 0xFF, 0x7F, 0, 0}};
        // 32767 is 0x7FFF, sent low byte first as FF 7F 00 00. Comparing the whole list means that
        // a second message, or one for another option, fails the case too.
        EXPECT_EQ(SentBy([&] { c.mDriver->setValue(0.5f); }), expected) << c.mName;
        // The value must read back as 0.5 itself. One recomputed from the truncated number, 32767
        // / 65535 or about 0.49999, is outside the tolerance of EXPECT_FLOAT_EQ and would fail.
        EXPECT_FLOAT_EQ(c.mDriver->value(), 0.5f) << c.mName;
    }
}

TEST_F(SetupModelsTest, EveryDriverWritesItsOwnParameter)
{
    MakeModels();
    struct sCase {
        const char* mName;
        cParamDriver* mDriver;
        int mDest;
        int mParam;
        int mChannel; // -1: the parameter carries a 32-bit value from byte 3 on, no channel
    };
    // The destination and parameter pairs are all different, so a driver wired to another row's
    // parameter is caught. Only the last row is a per-channel parameter, expected on channel 106.
    const sCase cases[] = {
        {"signal type", SigGen().signalTypeDriver(), DEST_MONITOR, 27, -1},
        {"frequency", SigGen().freqDriver(), DEST_MONITOR, 28, -1},
        {"level", SigGen().levelDriver(), DEST_MONITOR, 29, -1},
        {"mute", SigGen().muteDriver(), DEST_MONITOR, 30, -1},
        {"additive", Pafl().additiveDriver(), DEST_MONITOR, 14, -1},
        {"selection follows PAFL", Pafl().selFollowsPaflDriver(), DEST_MONITOR, 15, -1},
        {"follows mix", Pafl().followsMixDriver(), DEST_MONITOR, 17, -1},
        {"input overrides mix", Pafl().inputOverrideMixDriver(), DEST_MONITOR, 20, -1},
        {"LR to PAFL", Pafl().lrToPaflDriver(), DEST_MONITOR, 16, -1},
        {"external input mute", Pafl().extInMuteDriver(), DEST_MONITOR, 23, -1},
        {"output AFL", Pafl().outputAflDriver(), DEST_MONITOR, 18, -1},
        {"input AFL", Pafl().inputAflDriver(), DEST_MONITOR, 19, -1},
        {"PFL trim", Pafl().paflTrimDriver(), DEST_MONITOR, 25, -1},
        {"listen-bus level", Pafl().paflOutTrimDriver(), DEST_MONITOR, 24, -1},
        {"external input trim", Pafl().extInTrim(), DEST_MONITOR, 22, -1},
        {"PAFL delay", Pafl().delayPaflTime(), DEST_DELAY, 14, -1},
        {"tap point of input sends", Pafl().mixerSendSource(), DEST_MIXER, 18, 106},
    };
    // Raised before each write, so the 17 cases send 0x1202 to 0x1212 and no two write the same
    // value.
    UWORD value = 0x1201;
    for (const sCase& c : cases) {
        ASSERT_NE(c.mDriver, nullptr) << c.mName;
        ++value;
        const std::vector<std::vector<int>> sent = SentBy([&] { c.mDriver->setValue(value); });
        // These two asserts guard the reads below: front() needs a message, and four bytes make
        // indexes 0 to 3 valid.
        ASSERT_EQ(sent.size(), 1u) << c.mName;
        ASSERT_GE(sent.front().size(), 4u) << c.mName;
        // The half-open range from 1 to 3 picks bytes 1 and 2, the destination and the parameter.
        // The value bytes are not compared here.
        EXPECT_EQ(std::vector<int>(sent.front().begin() + 1, sent.front().begin() + 3),
                  (std::vector<int>{c.mDest, c.mParam}))
            << c.mName;
        if (c.mChannel >= 0) {
            EXPECT_EQ(sent.front()[ParamMsg::kChannel], c.mChannel) << c.mName;
        }
    }
    // The listen-bus level through the fader law: full scale is +10 dB on the same parameter.
    const std::vector<std::vector<int>> sent = SentBy([&] { Pafl().paflOutTrimCCDriver()->setFloatValue(1.0f); });
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(std::vector<int>(sent.front().begin() + 1, sent.front().begin() + 3),
              (std::vector<int>{DEST_MONITOR, 24}));
    // The level was written through the fader-law driver only, so equal values show that the plain
    // driver followed it.
    EXPECT_EQ(Pafl().paflOutTrimDriver()->value(), Pafl().paflOutTrimCCDriver()->GetValue())
        << "both drivers show the one parameter";
    EXPECT_NE(Pafl().preExtInMeterDriver(), nullptr);
    EXPECT_NE(SigGen().meterDriver(), nullptr);
}

TEST_F(SetupModelsTest, TheSignalTypeMenuFollowsTheConsoleWhereItHasAnItem)
{
    MakeModels();
    const cMenuModel* menu = SigGen().signalTypeMenuModel();
    EXPECT_EQ(menu->modelName(), "SignalTypeModel");
    EXPECT_EQ(Texts(menu), (std::vector<std::string>{"Sine", "White Noise", "Pink Noise", "Band-pass Noise"}));
    const QStringList icons{"SigGenIconSine", "SigGenIconWhiteNoise", "SigGenIconPinkNoise",
                            "SigGenIconBandPassNoise"};
    // The rows are in the order of the type numbers, with value equal to row. That is why a
    // console report of 2 is expected to select row 2, Pink Noise.
    for (int row = 0; row < icons.size(); ++row) {
        EXPECT_EQ(menu->items()->at(row)->subtext(), icons[row]);
        EXPECT_EQ(menu->items()->at(row)->value(), row);
    }
    EXPECT_EQ(menu->currentIndex(), 0);
    EXPECT_EQ(SigGen().freqMin(), 10699);
    EXPECT_EQ(SigGen().freqMax(), 56622);
    EXPECT_EQ(SigGen().levelMin(), 0x3800);
    EXPECT_EQ(SigGen().levelMax(), 0x9200);

    mConsole->SendFromConsole(DEST_MONITOR, 27, 0, 0, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return menu->currentIndex() == 2; }, kWaitMs));
    mConsole->SendFromConsole(DEST_MONITOR, 27, 0, 0, 7);
    // The menu is expected not to move, so there is no menu change to wait for. The driver's value
    // shows that the report has arrived, and processEvents() then delivers any update still queued
    // for the menu before its index is checked.
    EXPECT_TRUE(QTest::qWaitFor([&] { return SigGen().signalTypeDriver()->value() == 7; }, kWaitMs));
    QCoreApplication::processEvents();
    EXPECT_EQ(menu->currentIndex(), 2) << "a type without an item leaves the selection";
}

TEST_F(SetupModelsTest, TheExternalInputMenusListTheSourceTypesAndTheirSockets)
{
    MakeModels();
    EXPECT_EQ(Texts(Pafl().inputMixSendSourceMenuModel()),
              (std::vector<std::string>{"Post Preamp", "Post PEQ", "Post Compressor", "Post Delay/AMM"}));
    const cMenuModel* types = Pafl().extInSourceTypeMenuModel();
    EXPECT_EQ(types->modelName(), "ExtInSourceType");
    EXPECT_EQ(Texts(types), (std::vector<std::string>{"Unassigned", "Local Socket", "Zline Socket", "USB Port",
                                                      "IO Port", "Signal Generator"}));
    // An item's type is its routing type and its value is its row. They agree up to IO Port, 4,
    // and part at Signal Generator, which is row 5 with type 19.
    const int routingTypes[] = {0, 1, 2, 3, 4, 19};
    for (int row = 0; row < 6; ++row) {
        EXPECT_EQ(types->items()->at(row)->type(), routingTypes[row]);
        EXPECT_EQ(types->items()->at(row)->value(), row);
    }

    struct sMenu {
        const cMenuModel* mMenu;
        const char* mName;
        int mCount;
    };
    const sMenu menus[] = {
        {Pafl().ZlineSourceMenu(), "ExtInZlineSource", 128},
        {Pafl().USBSourceMenu(), "ExtInUSBSource", 32},
        {Pafl().IOPortSourceMenu(), "ExtInIOPortSource", 128},
    };
    // The texts count from 1 and the rows from 0, so the item "5" is row 4.
    for (const sMenu& m : menus) {
        EXPECT_EQ(m.mMenu->modelName(), m.mName);
        ASSERT_EQ(m.mMenu->items()->count(), m.mCount) << m.mName;
        EXPECT_EQ(m.mMenu->items()->at(0)->buttonText(), "1") << m.mName;
        EXPECT_EQ(m.mMenu->items()->at(m.mCount - 1)->buttonText(), QString::number(m.mCount)) << m.mName;
    }
    const cSocketMapperObject::SocketModel& sockets = GetSystemSocketMapper()->SourceModelLocal();
    const cMenuModel* local = Pafl().LocalSourceMenu();
    EXPECT_EQ(local->modelName(), "ExtInLocalSource");
    // Must hold before the loop, which uses the menu's row to index the mapper's socket list.
    ASSERT_EQ(local->items()->count(), static_cast<int>(sockets.size()));
    for (int row = 0; row < local->items()->count(); ++row) {
        EXPECT_EQ(local->items()->at(row)->buttonText().toStdString(), sockets[row].mName);
        EXPECT_EQ(local->items()->at(row)->type(), static_cast<int>(sockets[row].mSocket));
    }
}

TEST_F(SetupModelsTest, ChoosingTheExternalInputMakesThePendingSource)
{
    MakeModels();
    cPaflSetupDriverModel& pafl = Pafl();
    ASSERT_EQ(pafl.extInSourceMenuModel()->modelName(), "Empty");
    QSignalSpy shown(&pafl, &cPaflSetupDriverModel::extInSourceMenuModelChanged);
    // For a local socket the item's type holds the socket index, and that index, not row 3, is
    // what the pending source should carry.
    const int fourthSocket = pafl.LocalSourceMenu()->items()->at(3)->type();

    // The expected state after one step. The steps run in order on the same model, each starting
    // from what the last one left, and mShownChanges is the running total of menu changes, not the
    // number for that step.
    struct sStep {
        const char* mName;
        std::function<void()> mPick;
        const char* mShown;
        int mType;
        int mIndex;
        int mShownChanges;
    };
    // The pick of "9" in the hidden Zline menu moves that menu to row 8 while USB index 4 stays
    // pending. Choosing Zline Socket afterwards therefore makes 8 pending. Going from Unassigned
    // to Signal Generator keeps the empty menu shown, so the total stays at 3.
    const sStep steps[] = {
        {"USB Port shows the USB numbers, pending the current one",
         [&] { PickText(pafl.extInSourceTypeMenuModel(), "USB Port"); }, "ExtInUSBSource", 3, 0, 1},
        {"USB item 5", [&] { PickText(pafl.USBSourceMenu(), "5"); }, "ExtInUSBSource", 3, 4, 1},
        {"a pick in a menu not shown keeps the pending source",
         [&] { PickText(pafl.ZlineSourceMenu(), "9"); }, "ExtInUSBSource", 3, 4, 1},
        {"Zline shows its numbers at their current item",
         [&] { PickText(pafl.extInSourceTypeMenuModel(), "Zline Socket"); }, "ExtInZlineSource", 2, 8, 2},
        {"the last Zline item", [&] { PickText(pafl.ZlineSourceMenu(), "128"); }, "ExtInZlineSource", 2, 127, 2},
        {"Unassigned shows the empty menu",
         [&] { PickText(pafl.extInSourceTypeMenuModel(), "Unassigned"); }, "Empty", 0, 0, 3},
        {"the signal generator also has no sockets",
         [&] { PickText(pafl.extInSourceTypeMenuModel(), "Signal Generator"); }, "Empty", 19, 0, 3},
        {"a local socket is pending by its socket index",
         [&] {
             PickText(pafl.extInSourceTypeMenuModel(), "Local Socket");
             pafl.LocalSourceMenu()->setCurrentIndex(3);
         },
         "ExtInLocalSource", 1, fourthSocket, 4},
        {"IO Port", [&] { PickText(pafl.extInSourceTypeMenuModel(), "IO Port"); }, "ExtInIOPortSource", 4, 0, 5},
        {"an item of a routing type the input cannot take stands for no source",
         [&] {
             // Row 5 is given a type the external input does not handle. The row selected at this
             // point is 4, IO Port, so setting 5 is a real change of selection.
             pafl.extInSourceTypeMenuModel()->SetItemType(ROUTING_FX_INSERT_L, 5);
             pafl.extInSourceTypeMenuModel()->setCurrentIndex(5);
         },
         "Empty", 0, 0, 6},
    };
    LogCapture log;
    for (const sStep& step : steps) {
        step.mPick();
        EXPECT_EQ(pafl.extInSourceMenuModel()->modelName(), step.mShown) << step.mName;
        EXPECT_EQ(pafl.PendingSource().mType, step.mType) << step.mName;
        EXPECT_EQ(pafl.PendingSource().mIndex, step.mIndex) << step.mName;
        EXPECT_EQ(shown.count(), step.mShownChanges) << step.mName;
    }
    // Exactly one log entry over all the steps: the ordinary source types must not reach the
    // unhandled case.
    EXPECT_EQ(log.Count(QStringLiteral("ExtInSourceTypeSelectionChangedSlot Unhandled type:24")), 1);
}

TEST_F(SetupModelsTest, AModelChangeRebuildsTheLocalSocketMenuInPlace)
{
    MakeModels();
    cPaflSetupDriverModel& pafl = Pafl();
    // A QPointer turns null when its object is deleted, so it can tell a menu refilled in place
    // from one that was replaced.
    const QPointer<cMenuModel> local = pafl.LocalSourceMenu();
    PickText(pafl.extInSourceTypeMenuModel(), "Local Socket");
    // Moves the selection off row 0, so that finding it at 0 after the model change proves it was
    // reset.
    local->setCurrentIndex(5);
    const int before = local->items()->count();

    // Both places that hold the model have to change. The system goes first, so that the socket
    // mapper already has the new list when mBoxInfo changes.
    const auto changeModel = [&](int boxID) {
        mSystem->SetBoxInfo(boxID, 1, 0, 0, 0, 0); // the socket mapper's model
        mBoxInfo.SetBoxInfo(boxID, 1, 0, 0, 0, 0, false);
    };
    changeModel(BOXID_DESK_C1);
    const cSocketMapperObject::SocketModel& sockets = GetSystemSocketMapper()->SourceModelLocal();
    // With lists of equal length the count check below would pass even if the menu had not been
    // rebuilt.
    ASSERT_NE(static_cast<int>(sockets.size()), before) << "the two models must differ for this test";
    ASSERT_FALSE(local.isNull());
    EXPECT_EQ(pafl.LocalSourceMenu(), local.data()) << "the same menu object";
    EXPECT_EQ(local->items()->count(), static_cast<int>(sockets.size()));
    EXPECT_EQ(local->currentIndex(), 0);
    EXPECT_EQ(pafl.PendingSource().mIndex, sockets.front().mSocket) << "pending follows the first socket";

    // Created after the first change, so it counts only what the repeated one does.
    QSignalSpy removed(local->items(), &QAbstractItemModel::rowsRemoved);
    changeModel(BOXID_DESK_C1);
    EXPECT_EQ(removed.count(), 0) << "the same model again changes nothing";
}

TEST_F(SetupModelsTest, TheExternalInputIsRoutedToBothSinksOnApplyAndRestoredOnCancel)
{
    MakeModels();
    cPaflSetupDriverModel& pafl = Pafl();
    ASSERT_NE(pafl.preampControls(), nullptr);
    EXPECT_FALSE(pafl.extInSourceChangesPending());
    const cMenuModel* types = pafl.extInSourceTypeMenuModel();

    struct sStep {
        const char* mName;
        std::function<void()> mAction;
        bool mPending;
        int mType;
        int mIndex;
        const char* mShownType;
    };
    // The cancel step expects source 0, 0, because nothing has been applied yet and Unassigned is
    // still the routed source. The last step chooses USB item 5 again to leave something to apply.
    const sStep steps[] = {
        {"USB Port", [&] { PickText(pafl.extInSourceTypeMenuModel(), "USB Port"); }, true, 3, 0, "USB Port"},
        {"USB item 5", [&] { PickText(pafl.USBSourceMenu(), "5"); }, true, 3, 4, "USB Port"},
        {"cancel shows the routed source again", [&] { pafl.cancelPendingExtInSource(); }, false, 0, 0,
         "Unassigned"},
        {"back to USB item 5", [&] {
             PickText(pafl.extInSourceTypeMenuModel(), "USB Port");
             PickText(pafl.USBSourceMenu(), "5");
         },
         true, 3, 4, "USB Port"},
    };
    for (const sStep& step : steps) {
        step.mAction();
        EXPECT_EQ(pafl.extInSourceChangesPending(), step.mPending) << step.mName;
        EXPECT_EQ(pafl.PendingSource().mType, step.mType) << step.mName;
        EXPECT_EQ(pafl.PendingSource().mIndex, step.mIndex) << step.mName;
        EXPECT_EQ(types->itemAtCurrentIndex()->buttonText().toStdString(), step.mShownType) << step.mName;
    }

    const std::vector<std::vector<int>> sent = SentBy([&] { pafl.applyPendingExtInSource(); });
    std::vector<int> sinkTypes;
    // Only router messages long enough to have byte 6, the sink type, are collected. Other traffic
    // in the same ticks is ignored, but the order of the two sinks is checked.
    for (const std::vector<int>& message : sent)
        if (message.size() > 6 && message[ParamMsg::kTargetDest] == DEST_ROUTER)
            sinkTypes.push_back(message[6]);
    EXPECT_EQ(sinkTypes, (std::vector<int>{40, 41})) << "the left and the right external-input sink";

    // The console's answer is the new routed source: nothing is pending any more.
    EXPECT_TRUE(QTest::qWaitFor([&] { return !pafl.extInSourceChangesPending(); }, kWaitMs));
    EXPECT_EQ(pafl.PendingSource().mType, 3);
    EXPECT_EQ(pafl.PendingSource().mIndex, 4);
    EXPECT_EQ(pafl.USBSourceMenu()->currentIndex(), 4);
    EXPECT_EQ(types->itemAtCurrentIndex()->buttonText(), "USB Port");

    // A model built now finds the routed source in place.
    mModels.reset();
    MakeModels();
    EXPECT_EQ(Pafl().extInSourceTypeMenuModel()->itemAtCurrentIndex()->buttonText(), "USB Port");
    EXPECT_EQ(Pafl().USBSourceMenu()->currentIndex(), 4);
    EXPECT_FALSE(Pafl().extInSourceChangesPending());
}

} // namespace
