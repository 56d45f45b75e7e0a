// The analyser manager over the real system, core driver, connection, channel and permission managers:
// its menu models, how it follows the core driver's reports, what the user's choices send to
// destination 50, and its display parameter drivers.
#include "RTAManager.h"
#include "Channel.h"
#include "ChannelManager.h"
#include "ConnectionFixture.h"
#include "LogCapture.h"
#include "MenuItem.h"
#include "MenuModel.h"
#include "MixChannel.h"
#include "ParamDriver.h"
#include "QQmlObjectListModel.h"
#include "QtUserPermissionManager.h"
#include "RTACoreDriver.h"
#include "SystemThread.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QMutexLocker>
#include <QSignalSpy>

#include <memory>
#include <vector>

namespace {

using ManagerBytes = std::vector<UBYTE>;

// The core driver is reached through the manager under test. Several tests emit its signals
// themselves, which checks the manager's reaction without a console report.
class RTAManagerTest : public ConnectionFixture
{
protected:
    void SetUp() override
    {
        ConnectionFixture::SetUp();
        if (HasFailure())
            return;
        SetConsoleLink(mLink);
        MakeManager();
        mChannels = std::make_unique<cChannelManager>(mSystem->GetBoxInfo());
        mPermissions = std::make_unique<cQtUserPermissionManager>();
    }
    void TearDown() override
    {
        // The manager was given raw pointers to the connection, channel and permission managers,
        // so it goes before them.
        mRta.reset();
        mPermissions.reset();
        mChannels.reset();
        ConnectionFixture::TearDown();
    }

    // The returned pointer is owned by the fixture and dies at the next Make() or at TearDown().
    // The old manager is reset first so that two are not alive together.
    cRTAManager* Make(UBYTE index)
    {
        mRta.reset();
        mRta = std::make_unique<cRTAManager>(index, mManager.get(), mChannels.get(), mPermissions.get());
        return mRta.get();
    }

    // What the next tick sends to the analysers, in order.
    std::vector<ManagerBytes> SentToRta()
    {
        // Drops what was recorded before, so the result holds this tick's messages alone; a call
        // whose result is ignored clears the way for the next check.
        mLink->Clear();
        RunOnSystemThread(mSystem->DataLock(), [&] { mConsole->RunTicks(); });
        std::vector<ManagerBytes> sent;
        for (const cCMNetMessage& message : mLink->Sent())
            if (message.GetLength() > ParamMsg::kTargetDest && message.At(ParamMsg::kTargetDest) == DEST_RTA)
                sent.emplace_back(message.GetData(), message.GetData() + message.GetLength());
        return sent;
    }

    static QStringList Texts(const cMenuModel* model)
    {
        QStringList texts;
        for (int row = 0; row < model->items()->count(); ++row)
            texts << model->items()->at(row)->buttonText();
        return texts;
    }
    static std::vector<int> Values(const cMenuModel* model)
    {
        std::vector<int> values;
        for (int row = 0; row < model->items()->count(); ++row)
            values.push_back(model->items()->at(row)->value());
        return values;
    }

    std::unique_ptr<cChannelManager> mChannels;
    std::unique_ptr<cQtUserPermissionManager> mPermissions;
    std::unique_ptr<cRTAManager> mRta;
};

} // namespace

// A row's value is the mode number, not its position: "Fixed Ch" is row 1 with value 2 on both
// analysers, while row 0 is mode 0 on analyser 0 and mode 1 on analyser 1.
TEST_F(RTAManagerTest, ModeModelsDependOnTheAnalyser)
{
    struct sCase {
        UBYTE mIndex;
        QStringList mTexts;
        std::vector<int> mValues;
    };
    const sCase cases[] = {
        {0, {"PAFL", "Fixed Ch"}, {0, 2}},
        {1, {"Selected Ch", "Fixed Ch"}, {1, 2}},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(int(c.mIndex));
        cRTAManager* rta = Make(c.mIndex);
        EXPECT_EQ(rta->rtaModeModel()->modelName(), QStringLiteral("RTAModeModel"));
        EXPECT_EQ(Texts(rta->rtaModeModel()), c.mTexts);
        EXPECT_EQ(Values(rta->rtaModeModel()), c.mValues);
        EXPECT_EQ(rta->rtaModeModel()->currentIndex(), 0);
        EXPECT_EQ(rta->rtaSourceChannel(), mChannels->mainLRChannel());
        // Stops here on null, since the next line reads through the pointer.
        ASSERT_NE(rta->rtaCoreDriver(), nullptr);
        EXPECT_EQ(rta->rtaCoreDriver()->rtaNumber(), c.mIndex);
    }
}

TEST_F(RTAManagerTest, ChannelModelListsNoneThenTheConfiguredChannelsAndIsRebuiltOnRequest)
{
    cRTAManager* rta = Make(1);
    // 255 is the value of the "None" row, which comes first. The inputs, groups, auxes, the main
    // LR and the matrices follow in that order, and the comparison below depends on it.
    std::vector<int> expected{255};
    for (auto* list : {mChannels->configuredInputChannels(), mChannels->configuredGroupChannels(),
                       mChannels->configuredAuxChannels()})
        for (int row = 0; row < list->count(); ++row)
            expected.push_back(list->at(row)->channelIndex());
    expected.push_back(mChannels->mainLRChannel()->channelIndex());
    for (int row = 0; row < mChannels->configuredMatrixChannels()->count(); ++row)
        expected.push_back(mChannels->configuredMatrixChannels()->at(row)->channelIndex());
    // Makes sure the comparison covers real channels and that row 1, taken below, exists: it is
    // the first configured input.
    ASSERT_GT(mChannels->configuredInputChannels()->count(), 0);

    const cMenuModel* model = rta->rtaChannelModel();
    EXPECT_EQ(model->modelName(), QStringLiteral("RTAChannelModel"));
    EXPECT_EQ(Values(model), expected);
    EXPECT_EQ(Texts(model).first(), QStringLiteral("None"));
    EXPECT_EQ(model->currentIndex(), model->indexForValue(mChannels->mainLRChannel()->channelIndex()))
        << "the main LR, where the analyser starts";

    // A QPointer turns null when its object is deleted, so it shows whether the old row is really
    // gone after the rebuild.
    QPointer<QObject> oldItem = model->items()->at(1);
    emit rta->rtaCoreDriver()->InvalidateChannelModel();
    // Objects given to deleteLater() wait for the event loop, which does not run here; this
    // carries out their deletion at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldItem.isNull()) << "rebuilt, not appended to";
    EXPECT_EQ(Values(model), expected);
}

// A mix-count change rebuilds the rows while lists and bindings still show the old ones: whatever answers
// the change of rows or of the current row may read the rows it was showing, so those live until the
// rebuild is over.
TEST_F(RTAManagerTest, RowsRebuiltStayReadableUntilEveryoneWasToldOfTheChange)
{
    cRTAManager* rta = Make(1);
    const cMenuModel* model = rta->rtaChannelModel();
    QList<QPointer<QObject>> shown;
    for (auto* item : model->items()->items())
        shown.append(item);
    const int current = model->currentIndex();
    // The main LR stands behind "None" and the inputs, so its row is not 0. That lets the later
    // check tell a kept selection from one that fell back to the first row.
    ASSERT_GT(current, 0);

    int told = 0;
    int gone = 0;
    // Runs inside each announcement, as connections within one thread are direct, and adds one to
    // the count for every old row already deleted at that moment.
    auto read = [&] {
        ++told;
        for (const auto& item : shown)
            gone += item.isNull() ? 1 : 0;
    };
    QObject::connect(model->items(), &QAbstractItemModel::rowsRemoved, model, read);
    QObject::connect(model->items(), &QAbstractItemModel::rowsInserted, model, read);
    QObject::connect(model, &cMenuItemInterfaceModel::currentIndexChanged, model, read);
    emit rta->rtaCoreDriver()->InvalidateChannelModel();
    // Shows that the reader really ran, without which a count of 0 deleted rows would prove
    // nothing; one removal and one insertion already make two.
    EXPECT_GE(told, 2);
    EXPECT_EQ(gone, 0) << "a row was deleted while the change was still being announced";
    EXPECT_EQ(model->currentIndex(), current) << "the same channel stays current";

    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (const auto& item : shown)
        EXPECT_TRUE(item.isNull()) << "the old rows go once the rebuild is over";
}

TEST_F(RTAManagerTest, ReportsOfTheCoreDriverMoveTheSelections)
{
    struct sCase {
        const char* mName;
        UBYTE mIndex;
        UBYTE mMode;
        int mChannel; // -1: input 3
        int mModeIndex;
        bool mLogged;
        bool mSourceIsChannel;
    };
    // Mode 2 is row 1 on either analyser. Mode 0 has no row on analyser 1, so the mode stays on
    // row 0 and is logged, yet the channel is still taken over. Channel 200 has no row, so the
    // channel model goes to "None", value 255, and the source becomes null.
    const sCase cases[] = {
        {"fixed input on analyser 0", 0, 2, -1, 1, false, true},
        {"PAFL on analyser 1 is no mode of its", 1, 0, -1, 0, true, true},
        {"a channel the model lacks", 1, 2, 200, 1, false, false},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        cRTAManager* rta = Make(c.mIndex);
        // Position 3 in the configured inputs is turned into the channel index, which is what the
        // signal and the model's values carry.
        const int channel = c.mChannel < 0 ? mChannels->configuredInputChannels()->at(3)->channelIndex() : c.mChannel;
        LogCapture log;
        QSignalSpy source(rta, &cRTAManager::rtaSourceChannelChanged);
        emit rta->rtaCoreDriver()->UpdateModels(c.mMode, UBYTE(channel));
        QCoreApplication::processEvents();
        EXPECT_EQ(rta->rtaModeModel()->currentIndex(), c.mModeIndex);
        EXPECT_EQ(
            log.Contains(QStringLiteral("cRTAManager::UpdateModelsSlot() Invalid Mode Selected: %1").arg(c.mMode)),
            c.mLogged);
        const int row = rta->rtaChannelModel()->currentIndex();
        EXPECT_EQ(rta->rtaChannelModel()->items()->at(row)->value(), c.mSourceIsChannel ? channel : 255);
        // Each new manager starts on the main LR, so every case changes the source, and must
        // announce it just once.
        EXPECT_EQ(source.count(), 1);
        if (c.mSourceIsChannel)
            EXPECT_EQ(rta->rtaSourceChannel(), mChannels->configuredInputChannels()->at(3));
        else
            EXPECT_EQ(rta->rtaSourceChannel(), nullptr);
    }
}

TEST_F(RTAManagerTest, UserChoicesReachTheCoreDriver)
{
    cRTAManager* rta = Make(1);
    SentToRta();

    // The argument is a row of the mode model, not a mode number. Analyser 1 has rows 0 and 1, so
    // 5 and -1 fall outside on either side.
    rta->setFollowMode(5);
    rta->setFollowMode(-1);
    EXPECT_TRUE(SentToRta().empty()) << "an index outside the mode model does nothing";
    EXPECT_EQ(rta->rtaModeModel()->currentIndex(), 0);

    QSignalSpy source(rta, &cRTAManager::rtaSourceChannelChanged);
    // The row must be chosen before setFixedChannel(), which takes the channel from the model's
    // current row. Row 0 is "None", so 255 is sent and not 7, and the source channel becomes null.
    rta->rtaChannelModel()->setCurrentIndex(0);
    rta->setFixedChannel(7); // the argument is not read
    EXPECT_EQ(rta->rtaSourceChannel(), nullptr);
    EXPECT_GE(source.count(), 1);
    bool sentNone = false;
    // Looks for one matching message among those sent, so others to the analysers do not disturb
    // the check.
    for (const ManagerBytes& bytes : SentToRta())
        sentNone |= bytes[ParamMsg::kParam] == 17 && bytes[3] == 1 && bytes[4] == 255;
    EXPECT_TRUE(sentNone) << "parameter 17 with analyser 1 and channel 255";
}

TEST_F(RTAManagerTest, DisplayParametersAddressTheAnalyser)
{
    // Both analysers are tried because with 0 alone a driver that ignored the index could still
    // pass.
    for (UBYTE index : {UBYTE(0), UBYTE(1)}) {
        cRTAManager* rta = Make(index);
        // Each driver is paired with the parameter number it must address; two swapped drivers
        // would fail here.
        const std::pair<cParamDriver*, int> drivers[] = {
            {rta->rtaBiasDriver(), 22},       {rta->rtaAvgDriver(), 19},      {rta->rtaMaxDriver(), 20},
            {rta->rtaOpacityDriver(), 21},    {rta->rtaBarLineDriver(), 25},  {rta->rtaFreqWeightDriver(), 24},
            {rta->rtaStereoModeDriver(), 13}, {rta->rtaPeakModeDriver(), 26},
        };
        for (const auto& [driver, param] : drivers) {
            SCOPED_TRACE(param);
            ASSERT_NE(driver, nullptr);
            EXPECT_EQ(driver->GetDest(), DEST_RTA);
            EXPECT_EQ(driver->GetParam(), param);
            // The analyser's number is expected as both the channel and the extra channel, while
            // the mix stays 0 for either analyser.
            EXPECT_EQ(driver->GetChannel(), index);
            EXPECT_EQ(driver->GetExtraChannel(), index);
            EXPECT_EQ(driver->GetMix(), 0);
            EXPECT_EQ(driver->GetScanStyle(), CMNET_OBJ_SCAN_ON_REQUEST);
        }
    }
}
