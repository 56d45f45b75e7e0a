// Routing settings: the global direct-out drivers, the per-mix tap point and the bulk send switches.
#include "RoutingSettingsDriverHolder.h"

#include "AudioChannel.h"
#include "CMNet2SystemBase.h"
#include "CreateOrReassignDriver.h"
#include "DriverCleaner.h"
#include "MenuModel.h"
#include "MixerRecipient.h"
#include "ParamDriver.h"
#include "QtAllOnOffDriver.h"
#include "QtAllPrePostDriver.h"

// Serves the routing settings from two kinds of drivers: global mixer ones made once here, and
// ones bound to a mix, made when first needed and re-aimed afterwards. SetChannel picks the
// tap-point menu and its driver by channel type, then binds the bulk switches if the channel is a
// mix that has them. The cleaner is given the address of each driver member and is run in the
// destructor under the data lock. The global drivers must exist before the constructor's
// SetChannel call, which hands out mDirectOutSource for an input.
cRoutingSettingsDriverHolder::cRoutingSettingsDriverHolder(cAudioChannel* channel, cChannelManager* manager,
                                                           QObject* parent)
    : cDriverHolder(manager, parent), mCleaner(new cDriverCleaner(this)),
      mInputSourceMenu(new cMenuModel(QStringLiteral("Source"),
                                      {{QStringLiteral("Post Preamp"), 0, 0},
                                       {QStringLiteral("Post HPF"), 0, 1},
                                       {QStringLiteral("Post Gate"), 0, 2},
                                       {QStringLiteral("Post Insert Return"), 0, 3},
                                       {QStringLiteral("Post PEQ"), 0, 4},
                                       {QStringLiteral("Post Compressor"), 0, 5},
                                       {QStringLiteral("Post Delay"), 0, 6}},
                                      this)),
      mMixSourceMenu(new cMenuModel(QString(),
                                    {{QStringLiteral("Post Preamp"), 0, 0},
                                     {QStringLiteral("Post PEQ"), 0, 1},
                                     {QStringLiteral("Post Compressor"), 0, 2},
                                     {QStringLiteral("Post Delay/AMM"), 0, 3}},
                                    this))
{
    // The cleaner gets the address of the member, not of the driver, so the argument has to be a
    // class member; a local variable would leave a dangling address.
    const auto global = [this](cParamDriver*& member, UBYTE param) {
        member = new cParamDriver(param, DEST_MIXER, CMNET_OBJ_SCAN_ON_REQUEST);
        mCleaner->AddProperty(&member);
    };
    global(mDirectOutSource, PARAM_MIXER_DIRECT_OUT_SOURCE);
    global(mFollowMute, PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTE);
    global(mFollowFader, PARAM_MIXER_DIRECT_OUT_FOLLOW_FADER);
    global(mFollowDcaMute, PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_MUTE);
    global(mFollowDcaFader, PARAM_MIXER_DIRECT_OUT_FOLLOW_DCA_FADER);
    global(mFollowMuteGroupMute, PARAM_MIXER_DIRECT_OUT_FOLLOW_MUTEGROUP_MUTE);
    SetChannel(channel);
}

cRoutingSettingsDriverHolder::~cRoutingSettingsDriverHolder()
{
    // The tap-point driver is also a member the cleaner owns: the alias goes first.
    mSourceMenuDriver = nullptr;
    emit sourceMenuDriverChanged();
    mSourceMenuModel = nullptr;
    emit sourceMenuModelChanged();
    // The drivers are ticked and informed on the system-call thread.
    LockSystemData();
    // The cleaner is a child object that the QObject base destroys later, when the members it
    // points at are gone, so the cleaning is done here.
    mCleaner->CleanProperties();
    UnlockSystemData();
}

// The model changes first, and each half signals only on a real change: going from an input to an
// aux raises both signals, while between two auxes the model stays and raises none.
void cRoutingSettingsDriverHolder::SetSource(cMenuModel* model, cParamDriver* driver)
{
    if (model != mSourceMenuModel) {
        mSourceMenuModel = model;
        emit sourceMenuModelChanged();
    }
    if (driver != mSourceMenuDriver) {
        mSourceMenuDriver = driver;
        emit sourceMenuDriverChanged();
    }
}

template <class Driver>
void cRoutingSettingsDriverHolder::BindBulk(iQtValueDriverInterface*& member,
                                            void (cRoutingSettingsDriverHolder::*notify)(), UBYTE mix, bool polarity)
{
    // A switch is created once and then moved from mix to mix, which keeps its address and needs
    // no signal. The polarity counts only at creation, so a member must be bound with the same one
    // each time.
    if (member) {
        static_cast<cQtAllOnOffDriver*>(member)->SetMix(mix);
        return;
    }
    member = new Driver(mix, polarity);
    emit(this->*notify)();
    mCleaner->AddProperty(&member);
}

void cRoutingSettingsDriverHolder::SetChannel(cAudioChannel* channel)
{
    // A null or non-audio channel leaves the previous binding in place.
    if (!channel || !channel->isAudioChannel())
        return;
    const cChannel::eUIChannelType type = channel->uiChannelType();
    switch (type) {
    case cChannel::INPUT:
        SetSource(mInputSourceMenu, mDirectOutSource);
        break;
    case cChannel::AUX:
    case cChannel::FX_SEND:
    case cChannel::DUV_SEND: {
        const auto index = UBYTE(channel->channelIndex());
        // This has to come before SetSource, which is handed mMixSendSource by value; on the first
        // mix the member is still null.
        CreateOrReassignDriver(mCleaner, &mMixSendSource, PARAM_MIXER_SEND_SOURCE, DEST_MIXER, index, 0, index, true,
                               false, CMNET_OBJ_SCAN_ON_REQUEST);
        SetSource(mMixSourceMenu, mMixSendSource);
        break;
    }
    // Groups end here too: they have bulk on and off switches but no tap point, so both source
    // properties become null.
    default:
        SetSource(nullptr, nullptr);
        break;
    }

    const bool onOff =
        type == cChannel::AUX || type == cChannel::GROUP || type == cChannel::FX_SEND || type == cChannel::DUV_SEND;
    if (!onOff)
        return;
    const auto mix = UBYTE(channel->mixNumber());
    BindBulk<cQtAllOnOffDriver>(mAllOn, &cRoutingSettingsDriverHolder::allOnDriverChanged, mix, true);
    BindBulk<cQtAllOnOffDriver>(mAllOff, &cRoutingSettingsDriverHolder::allOffDriverChanged, mix, false);
    // A group has no bulk pre/post switches, so those two members stay as they were.
    if (type == cChannel::GROUP)
        return;
    BindBulk<cQtAllPrePostDriver>(mAllPre, &cRoutingSettingsDriverHolder::allPreDriverChanged, mix, true);
    BindBulk<cQtAllPrePostDriver>(mAllPost, &cRoutingSettingsDriverHolder::allPostDriverChanged, mix, false);
}

#include "moc_RoutingSettingsDriverHolder.cpp"
