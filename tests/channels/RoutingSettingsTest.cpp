// The routing-settings holder over the real channel manager: the tap-point menu and driver per selected
// channel type, the bulk send drivers that follow the last mix, and its place in the selected holder.
#include "RoutingFixture.h"

#include "AudioChannel.h"
#include "DCAChannel.h"
#include "MenuModel.h"
#include "MixChannel.h"
#include "MixerRecipient.h"
#include "ParamDriver.h"
#include "QtAllOnOffDriver.h"
#include "QtAllPrePostDriver.h"
#include "RoutingSettingsDriverHolder.h"
#include "SelectedAudioChannelDriverHolder.h"
#include "SelectionManager.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <memory>

namespace {

class RoutingSettingsTest : public RoutingFixture
{
protected:
    void TearDown() override
    {
        // The holder was built with a pointer to the manager, so it goes before the base class
        // takes that down.
        mHolder.reset();
        RoutingFixture::TearDown();
    }
    void Bind(cChannel* channel)
    {
        // Locks for the one call, so the caller must not hold the data lock already.
        QMutexLocker lock(&mSystem->DataLock());
        // As the selection hands it on: a channel of another kind arrives as none.
        mHolder->SetChannel(channel->isAudioChannel() ? static_cast<cAudioChannel*>(channel) : nullptr);
    }
    static int Mix(const iQtValueDriverInterface* driver)
    {
        // -1 stands for a missing driver, so one column of the step table can state both absence
        // and a mix number.
        return driver ? static_cast<const cQtAllOnOffDriver*>(driver)->GetMix() : -1;
    }

    std::unique_ptr<cRoutingSettingsDriverHolder> mHolder;
};

TEST_F(RoutingSettingsTest, EachChannelTypeGetsItsMenuDriverAndBulkDrivers)
{
    cChannelManager& manager = Build();
    {
        // The scope ends the lock after construction; Bind() takes the same one again in the
        // steps.
        QMutexLocker lock(&mSystem->DataLock());
        mHolder = std::make_unique<cRoutingSettingsDriverHolder>(
            static_cast<cAudioChannel*>(manager.inputChannels()->at(0)), &manager, nullptr);
    }
    // Kept to show later that both input steps still use this very object.
    const cParamDriver* directOut = mHolder->sourceMenuDriver();
    ASSERT_NE(directOut, nullptr);
    EXPECT_EQ(directOut->GetParam(), PARAM_MIXER_DIRECT_OUT_SOURCE);
    // The array follows the parameter numbers, which are consecutive from
    // PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE, so entry i is expected at that number plus i.
    const cParamDriver* follow[] = {mHolder->directOutFollowMuteDriver(), mHolder->directOutFollowFaderDriver(),
                                    mHolder->directOutFollowDcaMuteDriver(), mHolder->directOutFollowDcaFaderDriver(),
                                    mHolder->directOutFollowMuteGroupMuteDriver()};
    for (int i = 0; i < 5; ++i) {
        ASSERT_NE(follow[i], nullptr);
        EXPECT_EQ(follow[i]->GetParam(), PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE + i);
        EXPECT_EQ(follow[i]->GetDest(), DEST_MIXER);
    }

    // Each step binds one channel; bulk drivers show their mix number (-1 none).
    struct sStep {
        const char* what;
        cChannel* channel;
        const char* menu; // null: no menu
        int menuItems;
        int sourceParam;   // -1: no driver
        int sourceChannel; // channel of the per-mix driver
        int onOffMix;
        int prePostMix;
    };
    auto* dca = manager.dcaChannels()->at(0);
    // The steps build on each other, since one holder goes through them all. Aux 3 is desk channel
    // 88 + 2 = 90 and mix 90 - 72 = 18; matrix 1, main LR and FX return 1 then leave the bulk
    // drivers at 18. Group 2 sets up just the on/off pair, at 73 - 72 = 1. The DCA arrives as
    // null, so its row repeats the DUV send's.
    const sStep steps[] = {
        {"input 1", manager.inputChannels()->at(0), "Source", 7, PARAM_MIXER_DIRECT_OUT_SOURCE, 0, -1, -1},
        {"input 2", manager.inputChannels()->at(1), "Source", 7, PARAM_MIXER_DIRECT_OUT_SOURCE, 0, -1, -1},
        {"group 2", manager.groupChannels()->at(1), nullptr, 0, -1, 0, 1, -1},
        {"aux 3", manager.mixChannels()->at(2), "", 4, PARAM_MIXER_SEND_SOURCE, 90, 18, 18},
        {"matrix 1", manager.matrixChannels()->at(0), nullptr, 0, -1, 0, 18, 18},
        {"main LR", manager.mainLRChannel(), nullptr, 0, -1, 0, 18, 18},
        {"FX return 1", manager.fxReturns()->at(0), nullptr, 0, -1, 0, 18, 18},
        {"FX send 2", manager.fxSends()->at(1), "", 4, PARAM_MIXER_SEND_SOURCE, 108, 36, 36},
        {"DUV send 1", manager.duvSends()->at(0), "", 4, PARAM_MIXER_SEND_SOURCE, 111, 39, 39},
        {"DCA 1 (ignored)", dca, "", 4, PARAM_MIXER_SEND_SOURCE, 111, 39, 39},
    };
    const cParamDriver* perMix = nullptr;
    const iQtValueDriverInterface* allOn = nullptr;
    for (const sStep& step : steps) {
        SCOPED_TRACE(step.what);
        // Made anew for each step, so its count belongs to this step alone.
        QSignalSpy onReplaced(mHolder.get(), &cRoutingSettingsDriverHolder::allOnDriverChanged);
        Bind(step.channel);
        if (step.menu) {
            ASSERT_NE(mHolder->sourceMenuModel(), nullptr);
            EXPECT_EQ(mHolder->sourceMenuModel()->modelName(), QString::fromUtf8(step.menu));
            EXPECT_EQ(mHolder->sourceMenuModel()->items()->count(), step.menuItems);
            EXPECT_EQ(mHolder->sourceMenuModel()->currentIndex(), -1);
        } else {
            EXPECT_EQ(mHolder->sourceMenuModel(), nullptr);
        }
        if (step.sourceParam < 0) {
            EXPECT_EQ(mHolder->sourceMenuDriver(), nullptr);
        } else {
            ASSERT_NE(mHolder->sourceMenuDriver(), nullptr);
            EXPECT_EQ(mHolder->sourceMenuDriver()->GetParam(), step.sourceParam);
            if (step.sourceParam == PARAM_MIXER_SEND_SOURCE) {
                EXPECT_EQ(mHolder->sourceMenuDriver()->GetChannel(), step.sourceChannel);
                // Null until aux 3 brings the per-mix driver. The getter returns null at matrix 1,
                // main LR and FX return 1, yet FX send 2 must bring back the same object with a
                // new channel.
                if (perMix) {
                    EXPECT_EQ(mHolder->sourceMenuDriver(), perMix) << "re-targeted, not replaced";
                }
                perMix = mHolder->sourceMenuDriver();
            } else {
                EXPECT_EQ(mHolder->sourceMenuDriver(), directOut);
            }
        }
        EXPECT_EQ(Mix(mHolder->allOnDriver()), step.onOffMix);
        EXPECT_EQ(Mix(mHolder->allOffDriver()), step.onOffMix);
        EXPECT_EQ(Mix(mHolder->allPreDriver()), step.prePostMix);
        EXPECT_EQ(Mix(mHolder->allPostDriver()), step.prePostMix);
        if (allOn) {
            EXPECT_EQ(mHolder->allOnDriver(), allOn);
        }
        // No driver exists in the input steps. One announcement is due when group 2 makes the
        // all-on driver appear; later steps re-target it and must stay silent.
        EXPECT_EQ(onReplaced.count(), allOn || !mHolder->allOnDriver() ? 0 : 1);
        allOn = mHolder->allOnDriver();
    }
    // The DCA step left the four-entry mix menu in place, so index 3 is its last entry; binding an
    // input brings back the seven-entry menu.
    auto* source = mHolder->sourceMenuModel();
    EXPECT_EQ(source->ItemAt(3)->buttonText(), QStringLiteral("Post Delay/AMM"));
    Bind(manager.inputChannels()->at(0));
    EXPECT_EQ(mHolder->sourceMenuModel()->ItemAt(6)->buttonText(), QStringLiteral("Post Delay"));
    EXPECT_EQ(mHolder->sourceMenuModel()->ItemAt(6)->value(), 6);
}

TEST_F(RoutingSettingsTest, TheSelectedHolderOwnsOneAndAnnouncesItsRelease)
{
    cChannelManager& manager = Build();
    cSelectedAudioChannelDriverHolder* selected = manager.selected()->channelDrivers();
    ASSERT_NE(selected, nullptr);
    cRoutingSettingsDriverHolder* holder = selected->routingSettingsDriverHolder();
    ASSERT_NE(holder, nullptr);
    EXPECT_EQ(holder->sourceMenuModel(), nullptr) << "main LR is selected";

    QSignalSpy replaced(selected, &cSelectedAudioChannelDriverHolder::routingSettingsDriverHolderChanged);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Bound directly and not through the selection manager, so only the holder's own reaction
        // is seen.
        selected->SetChannel(static_cast<cAudioChannel*>(manager.mixChannels()->at(0)));
    }
    EXPECT_EQ(selected->routingSettingsDriverHolder(), holder);
    EXPECT_EQ(replaced.count(), 0);
    ASSERT_NE(holder->allPreDriver(), nullptr);
    // Aux 1 is mix number 88 - 72 = 16.
    EXPECT_EQ(Mix(holder->allPreDriver()), 16);
}

} // namespace
