// The preamp, channel-source and preamp-model holders of the selected channel over the real offline
// system: what each binds, which channels they ignore, the source of an input patched by the console
// (announced on the system-call thread) against the model's socket map, and the panel texts.
#include "ProcessingHoldersFixture.h"

#include "BoxInfo.h"
#include "CCDriver.h"
#include "ChannelSourceDriverHolder.h"
#include "DelayRecipient.h"
#include "DigitalSocketRecipient.h"
#include "IOPortRecipient.h"
#include "ParamDriver.h"
#include "PortConfigFormat.h"
#include "PreampDriverHolder.h"
#include "PreampModelDriverHolder.h"
#include "PreampModelRecipient.h"
#include "PreampRecipient.h"
#include "QtRoutedParamDriver.h"
#include "RoutingRecipient.h"
#include "RoutingType.h"
#include "SocketMapFormat.h"
#include "SocketMapTypes.h"
#include "SocketMapperObject.h"
#include "SyscallThread.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <vector>

using namespace AppDomain::Metering;

namespace {

// The upper limit of a wait, not a delay: the waits end as soon as their condition holds.
constexpr int kPreampWaitMs = 15000;

// A router message from the console: the source patched to a routing destination.
cCMNetMessage RouteMessage(UBYTE sinkIndex, UBYTE sinkType, UBYTE sourceIndex, UBYTE sourceType)
{
    // The source travels in the message's channel and mix fields, and the destination is packed
    // into the value with its index in the low byte and its type in the high byte. Index 4 with
    // type 1 would give 0x0104.
    return InProcessConsoleSystem::ParamMessage(DEST_ROUTER, PARAM_ROUTER_ROUTE, sourceIndex, sourceType,
                                                UWORD(sinkIndex | sinkType << 8), DEST_ROUTER);
}

// The omni port's configuration with every Zline source valid, sockets 4 and 5 digital without a
// preamp and the others with one.
cCMNetMessage OmniPortWithDigitalPair()
{
    using namespace SocketMapWire;
    // Starts at zero, so every field not written below is sent as zero.
    std::vector<UBYTE> bytes(PortConfigMsg::kLength, 0);
    bytes[0] = DEST_OMNIPORTMANAGER;
    bytes[1] = DEST_OMNIPORTMANAGER;
    bytes[2] = cIOPortRecipient::kParamConfig;
    bytes[PortConfigMsg::kOmniPortType] = kDefaultPortType;
    for (uint32_t socket = 0; socket < kMapSize; ++socket) {
        // The source entries lie one after another behind the payload offset, so a socket's entry
        // is found by multiplying its number by the entry size.
        UBYTE* entry = &bytes[PortConfigMsg::kPayload + socket * kSourceEntrySize];
        const bool digital = socket == 4 || socket == 5;
        // A socket gets either the digital or the preamp flag and never both, which lets the tests
        // tell the bypass from the preamp controls.
        entry[kSourceFlagsByte] = UBYTE(SourceFlag::kValid | (digital ? SourceFlag::kDigital : SourceFlag::kHasPreamp));
        entry[kSourceChannelWord] = UBYTE(socket);
    }
    return cCMNetMessage(bytes.data(), PortConfigMsg::kLength, MV_MT_PARAM, true);
}

class PreampHoldersTest : public ProcessingHoldersFixture
{
protected:
    void SetUp() override
    {
        // Calls the routing fixture directly and not ProcessingHoldersFixture::SetUp, because that
        // one would run Build before the box information below is set.
        RoutingFixture::SetUp();
        // The socket maps of the first model, as a connection to it leaves them.
        mSystem->SetBoxInfo(BOXID_DESK_A1, 1, 0, 0, 0, 0);
        Build();
    }
    void TearDown() override
    {
        // The thread handles messages for the system, so it is destroyed before the base fixtures
        // take the system down.
        mSyscall.reset();
        ProcessingHoldersFixture::TearDown();
    }
    cPreampDriverHolder* Preamp() const { return Holders()->preampDriverHolder(); }
    cPreampModelDriverHolder* Model() const { return Holders()->preampModelDriverHolder(); }

    // Console messages from here on arrive on the system-call thread.
    void StartSystemThread()
    {
        mSyscall = std::make_unique<cSyscallThread>();
        mSyscall->Start();
    }
    // Patches the channel's source from the console and waits for the holder to have evaluated it.
    void PatchFromConsole(int channel, UBYTE sourceIndex, UBYTE sourceType)
    {
        cChannelSourceDriverHolder* source = Preamp()->preampControls();
        // Attached before the message is posted, so that the evaluation it causes cannot be
        // missed.
        QSignalSpy evaluated(source, &cChannelSourceDriverHolder::updateSourceSignal);
        PostMessageToSystem(RouteMessage(UBYTE(channel), ROUTING_CH_SOURCE, sourceIndex, sourceType));
        // The wait keeps the event loop of the test's thread running, so work queued from the
        // system-call thread can arrive. Index and type are tested together because either may
        // stay equal between two patches.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return source->sourceIndex() == sourceIndex && source->sourceType() == sourceType; }, kPreampWaitMs));
        ASSERT_GE(evaluated.count(), 1);
    }
    // The channel is expected in both the channel and the extra channel, with mix 0. A null driver
    // ends the helper before it is dereferenced.
    static void ExpectParam(const cParamDriver* driver, UBYTE dest, UBYTE param, int channel)
    {
        ASSERT_NE(driver, nullptr);
        EXPECT_EQ(driver->GetDest(), dest);
        EXPECT_EQ(driver->GetParam(), param);
        EXPECT_EQ(driver->GetChannel(), channel);
        EXPECT_EQ(driver->GetExtraChannel(), channel);
        EXPECT_EQ(driver->GetMix(), 0);
    }

    std::unique_ptr<cSyscallThread> mSyscall;
};

} // namespace

TEST_F(PreampHoldersTest, PreampFollowsAudioChannelsAndKeepsStereoDriversOnEvenInputs)
{
    struct sStep {
        const char* mName;
        int mSelect;
        int mBound;  // delay, polarity and trim
        int mStereo; // stereo mode and width
    };
    // The stereo drivers move only for an input with an even console index. Input 4 has index 3
    // and aux 1 is no input, so both leave them on input 3 (index 2), and input 5 (index 4) moves
    // them again.
    const sStep steps[] = {
        {"input 3", kIn3, kIn3, kIn3}, {"input 4, odd", kIn4, kIn4, kIn3},
        {"aux 1", kAux1, kAux1, kIn3}, {"an FX return is ignored", kFxReturn1, kAux1, kIn3},
        {"input 5", kIn5, kIn5, kIn5},
    };
    Select(Ch(kIn3));
    cPreampDriverHolder* preamp = Preamp();
    ASSERT_NE(preamp, nullptr);
    // Leaves input 3 again, so that the first step is a real change of channel and its meters must
    // be new.
    Select(Ch(kIn5));
    const cParamDriver* delay = preamp->delayDriver();
    for (const sStep& step : steps) {
        SCOPED_TRACE(step.mName);
        // The guarded pointer turns null when the meter is deleted, which shows below whether the
        // step made new meters.
        QPointer<cMeteringDriver> meter = preamp->preampLMeterDriver();
        QSignalSpy delaySignal(preamp, &cPreampDriverHolder::delayDriverChanged);
        Select(Ch(step.mSelect));
        ExpectParam(preamp->delayDriver(), DEST_DELAY, PARAM_DELAY_TIME, step.mBound);
        ExpectParam(preamp->delayInDriver(), DEST_DELAY, PARAM_DELAY_IN, step.mBound);
        ExpectParam(preamp->polDriver(), DEST_PREAMP, PARAM_PREAMP_POLARITY, step.mBound);
        ExpectParam(preamp->trimDriver(), DEST_PREAMP, PARAM_PREAMP_TRIM, step.mBound);
        ExpectParam(preamp->stereoModeDriver(), DEST_PREAMP, PARAM_PREAMP_STEREO_MODE, step.mStereo);
        ExpectParam(preamp->stereoWidthDriver(), DEST_PREAMP, PARAM_PREAMP_STEREO_WIDTH, step.mStereo);
        EXPECT_EQ(preamp->delayDriver(), delay) << "re-targeted in place";
        EXPECT_EQ(delaySignal.count(), 0);
        const auto* gain = static_cast<const cQtRoutedParamDriver*>(preamp->preampControls()->gainDriver());
        // The gain driver is addressed by the channel's source route and not by a preamp socket,
        // so it can follow whatever is patched there.
        EXPECT_EQ(gain->GetDestination().mIndex, step.mBound);
        EXPECT_EQ(gain->GetDestination().mType, ROUTING_CH_SOURCE);
        EXPECT_EQ(gain->GetExtraChannel(), step.mBound);
        // The meters are new on every binding but an ignored one.
        EXPECT_EQ(meter.isNull(), step.mSelect == step.mBound);
    }
}

TEST_F(PreampHoldersTest, PreampMetersFollowTheChannelWidth)
{
    // The second mono round checks that the right meter disappears again after a stereo binding.
    for (const bool stereo : {false, true, false}) {
        SCOPED_TRACE(stereo ? "stereo" : "mono");
        SetStereo(kIn3, stereo);
        // Input 3 is still selected from the round before. Going through input 5 makes its
        // selection a change, so the holder binds again with the new width.
        Select(Ch(kIn5));
        Select(Ch(kIn3));
        const cPreampDriverHolder* preamp = Preamp();
        ExpectMeter(preamp->preampLMeterDriver(), Ch(kIn3), 2, METERING_SIDE_LEFT);
        // In mono the highest meter reads the left side, as there is no second side to compare.
        ExpectMeter(preamp->preampHighestMeterDriver(), Ch(kIn3), 2,
                    stereo ? METERING_SIDE_HIGHEST : METERING_SIDE_LEFT);
        if (stereo)
            ExpectMeter(preamp->preampRMeterDriver(), Ch(kIn3), 2, METERING_SIDE_RIGHT);
        else
            EXPECT_EQ(preamp->preampRMeterDriver(), nullptr);
    }
}

TEST_F(PreampHoldersTest, TheSourceSocketDecidesBetweenPreampControlsAndBypass)
{
    cSocketMapperObject* mapper = GetSystemSocketMapper();
    ASSERT_NE(mapper, nullptr);
    // Before the omni port reports its configuration, Zline 5 is not a digital socket.
    ASSERT_FALSE(mapper->SourceSocketIsDigital(ROUTING_SRC_ZLINE, 5));
    // Sent before any patch and before the thread starts. The gain driver must find this value
    // once local socket 2 becomes the source.
    mConsole->SendFromConsole(DEST_PREAMP, PARAM_PREAMP_GAIN, 2, ROUTING_SRC_LOCAL, 0x9100);
    Select(Ch(kIn1));
    cChannelSourceDriverHolder* source = Preamp()->preampControls();
    StartSystemThread();

    struct sCase {
        const char* mName;
        UBYTE mIndex;
        UBYTE mType;
        bool mPreamp;
        bool mBypass;
        int mBypassChannel;
    };
    // The bypass channel is the even index of the source's pair: 2 stays 2, while 49 gives 48, 7
    // gives 6 and 1 gives 0. The driver's mix holds the source type, and it is re-targeted even
    // while the bypass is hidden.
    const sCase cases[] = {
        {"local socket with a preamp", 2, ROUTING_SRC_LOCAL, true, false, 2},
        {"local socket without a preamp", 49, ROUTING_SRC_LOCAL, false, false, 48},
        {"USB", 7, ROUTING_SRC_USB, false, false, 6},
        {"signal generator", 1, ROUTING_SIGNAL_GENERATOR, false, false, 0},
    };
    // Makes sure that the model's socket map really has these two kinds of sockets, since the
    // first two cases rest on it.
    ASSERT_TRUE(mapper->SourceSocketHasPreamp(ROUTING_SRC_LOCAL, 2));
    ASSERT_FALSE(mapper->SourceSocketHasPreamp(ROUTING_SRC_LOCAL, 49));
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        PatchFromConsole(kIn1, c.mIndex, c.mType);
        EXPECT_EQ(source->showPreampControls(), c.mPreamp);
        EXPECT_EQ(source->showSrcBypass(), c.mBypass);
        const cParamDriver* bypass = source->digitalSrcBypassDriver();
        ASSERT_NE(bypass, nullptr);
        EXPECT_EQ(bypass->GetDest(), DEST_DIGITALSOCKET);
        EXPECT_EQ(bypass->GetParam(), PARAM_DIGITAL_SOCKET_FLAG);
        EXPECT_EQ(bypass->GetChannel(), c.mBypassChannel);
        EXPECT_EQ(bypass->GetMix(), c.mType);
    }
    // The gain driver reaches the preamp of the patched socket.
    PatchFromConsole(kIn1, 2, ROUTING_SRC_LOCAL);
    EXPECT_EQ(source->gainDriver()->value(), 0x9100);

    // The omni port's configuration makes Zline 4 and 5 digital: a channel on Zline 5 shows the bypass
    // without a new patch.
    PatchFromConsole(kIn1, 5, ROUTING_SRC_ZLINE);
    // Attached after the patch, so only the change caused by the port configuration ends the wait.
    QSignalSpy bypassShown(source, &cChannelSourceDriverHolder::showSrcBypassChanged);
    PostMessageToSystem(OmniPortWithDigitalPair());
    ASSERT_TRUE(bypassShown.wait(kPreampWaitMs));
    EXPECT_TRUE(source->showSrcBypass());
    EXPECT_FALSE(source->showPreampControls());
    // The same configuration gave socket 7 a preamp and no digital flag, so both displays must
    // swap.
    PatchFromConsole(kIn1, 7, ROUTING_SRC_ZLINE);
    EXPECT_FALSE(source->showSrcBypass());
    EXPECT_TRUE(source->showPreampControls());
}

TEST_F(PreampHoldersTest, SourceSignalsOnlyWhatChanged)
{
    Select(Ch(kIn1));
    cChannelSourceDriverHolder* source = Preamp()->preampControls();
    StartSystemThread();
    // Sets a known source before the spies are attached, so its own signals are not counted.
    PatchFromConsole(kIn1, 2, ROUTING_SRC_LOCAL);
    QSignalSpy index(source, &cChannelSourceDriverHolder::sourceIndexChanged);
    QSignalSpy type(source, &cChannelSourceDriverHolder::sourceTypeChanged);
    QSignalSpy preamp(source, &cChannelSourceDriverHolder::showPreampControlsChanged);
    PatchFromConsole(kIn1, 3, ROUTING_SRC_LOCAL);
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(type.count(), 0);
    EXPECT_EQ(preamp.count(), 0) << "both sockets have a preamp";
    // Index 3 is kept on purpose: the type alone changes, and USB has no preamp, so the controls
    // go away.
    PatchFromConsole(kIn1, 3, ROUTING_SRC_USB);
    EXPECT_EQ(index.count(), 1);
    EXPECT_EQ(type.count(), 1);
    EXPECT_EQ(preamp.count(), 1);
}

TEST_F(PreampHoldersTest, SetSourceRoutingPatchesTheChannelThroughTheRouter)
{
    Select(Ch(kIn3));
    cChannelSourceDriverHolder* source = Preamp()->preampControls();
    // Here the index is in the low 16 bits and the type in the high 16, unlike the router message,
    // where the type starts at bit 8.
    const ULONG local6 = 6u | ULONG(ROUTING_SRC_LOCAL) << 16;
    mLink->Clear();
    EXPECT_TRUE(source->SetSourceRouting(local6));
    // No system-call thread runs in this test, so the request and the console's answer are both
    // handled within the ticks and the source can be read right after them.
    mConsole->RunTicks();
    int routed = 0;
    for (const cCMNetMessage& message : mLink->Sent())
        routed +=
            message.At(ParamMsg::kTargetDest) == DEST_ROUTER && message.At(ParamMsg::kParam) == PARAM_ROUTER_ROUTE;
    // One call must send a single route message, however many other messages go out with it.
    EXPECT_EQ(routed, 1);
    // The console's answer re-patches the channel.
    EXPECT_EQ(source->sourceIndex(), 6);
    EXPECT_EQ(source->sourceType(), ROUTING_SRC_LOCAL);
    EXPECT_FALSE(source->SetSourceRouting(local6)) << "the same source again";
}

TEST_F(PreampHoldersTest, SourceTexts)
{
    const cChannelSourceDriverHolder* source = Select(Ch(kIn1))->preampDriverHolder()->preampControls();
    struct sSocketCase {
        UWORD mIndex;
        UWORD mType;
        bool mStereo;
        const char* mText;
    };
    // Socket indexes count from zero and the texts from one: index 2 reads "3", or "3/4" in
    // stereo, and 10 reads "11/12". An unassigned source and the signal generator have no socket
    // number and give an empty text.
    const sSocketCase sockets[] = {
        {2, ROUTING_SRC_USB, true, "3/4"},  {2, ROUTING_SRC_USB, false, "3"},
        {0, ROUTING_SRC_ZLINE, false, "1"}, {10, ROUTING_SRC_IOPORT, true, "11/12"},
        {2, ROUTING_UNASSIGNED, false, ""}, {2, ROUTING_SIGNAL_GENERATOR, true, ""},
    };
    for (const sSocketCase& c : sockets)
        EXPECT_EQ(source->stringFromSocketIndex(c.mIndex, c.mType, c.mStereo), QString::fromLatin1(c.mText))
            << c.mIndex << "/" << c.mType << (c.mStereo ? " stereo" : "");
    const cSocketMapperObject* mapper = GetSystemSocketMapper();
    // Local sockets take their name from the socket mapper instead of a number.
    EXPECT_EQ(source->stringFromSocketIndex(0, ROUTING_SRC_LOCAL, false),
              QString::fromStdString(mapper->SourceSocketName(0, false)));
    // The comparison above would also hold for two empty texts, so this rules that out.
    EXPECT_FALSE(source->stringFromSocketIndex(0, ROUTING_SRC_LOCAL, false).isEmpty());

    const std::pair<UBYTE, const char*> channelTypes[] = {{0, "Unassigned"}, {1, "Local"},   {2, "Zline"}, {3, "USB"},
                                                          {4, "IO Port"},    {19, "SigGen"}, {5, ""},      {32, ""}};
    // The type is converted for the message because a UBYTE would be printed as a character.
    for (const auto& [type, text] : channelTypes)
        EXPECT_EQ(source->stringFromChannelType(type), QString::fromLatin1(text)) << int(type);
    const std::pair<UBYTE, const char*> uiTypes[] = {
        {0, "Input"},      {1, "Mix Ext In"}, {2, "Mix Ext In"}, {7, "Mix Ext In"},
        {8, "Mix Ext In"}, {3, ""},           {6, ""},           {9, ""}};
    for (const auto& [type, text] : uiTypes)
        EXPECT_EQ(source->stringFromUIChannelType(type), QString::fromLatin1(text)) << int(type);
    // Only types 1 to 4 show an index, the ones named Local, Zline, USB and IO Port above.
    // Unassigned (0) and types 5 and 6 do not.
    for (int type = 0; type <= 6; ++type)
        EXPECT_EQ(source->indexVisibleForRoutingType(UBYTE(type)), type >= 1 && type <= 4) << type;
    EXPECT_FALSE(source->shortRoutingNameForRoutingType(ROUTING_SRC_LOCAL).isEmpty());
}

TEST_F(PreampHoldersTest, PreampModelBindsInputsOnly)
{
    // Fixes the width before the selection, since the side of the left meter depends on it: left
    // in mono, highest in stereo. The right meter exists in both widths, while the preamp holder
    // drops its own in mono.
    SetStereo(kIn3, false);
    Select(Ch(kIn3));
    cPreampModelDriverHolder* model = Model();
    ASSERT_NE(model, nullptr);
    // Kept to check later that the next binding re-targets this same driver while the meters are
    // replaced.
    const cParamDriver* type = model->tubeStageValveTypeDriver();
    ExpectParam(type, DEST_PREMODEL, PARAM_PREMODEL_TUBE_TYPE, kIn3);
    ExpectParam(model->tubeStageValveInDriver(), DEST_PREMODEL, PARAM_PREMODEL_TUBE_IN, kIn3);
    ExpectParam(model->modeDriver(), DEST_PREMODEL, PARAM_PREMODEL_MODE, kIn3);
    EXPECT_EQ(model->tubeStageValveDriveDriver()->GetParam(), PARAM_PREMODEL_TUBE_DRIVE);
    EXPECT_EQ(model->tubeStageValveDriveDriver()->max(), 255);
    EXPECT_EQ(model->tubeStageValveTrimDriver()->GetParam(), PARAM_PREMODEL_TUBE_TRIM);
    ExpectMeter(model->meterLDriver(), Ch(kIn3), 14, METERING_SIDE_LEFT);
    ExpectMeter(model->meterRDriver(), Ch(kIn3), 14, METERING_SIDE_RIGHT);

    QPointer<cMeteringDriver> meter = model->meterLDriver();
    QSignalSpy anything(model, &cPreampModelDriverHolder::meterLDriverChanged);
    // None of these is an input, so the drivers stay on input 3 and the meter is neither replaced
    // nor announced.
    for (const int other : {kAux1, kFxReturn1, kMainLR}) {
        Select(Ch(other));
        EXPECT_EQ(model->tubeStageValveTypeDriver()->GetChannel(), kIn3);
        EXPECT_EQ(model->tubeStageValveTrimDriver()->GetChannel(), kIn3);
    }
    EXPECT_EQ(anything.count(), 0);
    EXPECT_FALSE(meter.isNull());

    SetStereo(kIn5, true);
    Select(Ch(kIn5));
    EXPECT_EQ(model->tubeStageValveTypeDriver(), type);
    EXPECT_EQ(type->GetChannel(), kIn5);
    EXPECT_TRUE(meter.isNull()) << "new meters on every binding";
    ExpectMeter(model->meterLDriver(), Ch(kIn5), 14, METERING_SIDE_HIGHEST);
    ExpectMeter(model->meterRDriver(), Ch(kIn5), 14, METERING_SIDE_RIGHT);
}

TEST_F(PreampHoldersTest, PreampModelTrimRunsFromMinus24ToPlus12Decibels)
{
    cCCDriver* trim = Select(Ch(kIn3))->preampModelDriverHolder()->tubeStageValveTrimDriver();
    // The value has 256 steps per decibel around 0x8000: -24 dB is 0x8000 - 0x1800 = 0x6800, and
    // +12 dB is 0x8000 + 0x0C00 = 0x8C00.
    for (const auto& [position, value] : {std::pair{0.0f, 0x6800u}, std::pair{1.0f, 0x8C00u}}) {
        // Puts the trim back between the two ends (-8 dB) each round, so that both positions are a
        // change that has to be sent.
        mConsole->SendFromConsole(DEST_PREMODEL, PARAM_PREMODEL_TUBE_TRIM, kIn3, 0, 0x7800);
        trim->setFloatValue(position);
        mConsole->RunTicks();
        EXPECT_EQ(mConsole->MirrorValue(DEST_PREMODEL, PARAM_PREMODEL_TUBE_TRIM, kIn3), value) << position;
    }
}

TEST_F(PreampHoldersTest, PreampModelTextsFollowTheTubeTypeAndTheMode)
{
    cPreampModelDriverHolder* model = Select(Ch(kIn3))->preampModelDriverHolder();
    EXPECT_EQ(model->tubeStageTypeStringCount(), 6);
    EXPECT_EQ(model->tubeStageTypeStrings().size(), 6);
    struct sCase {
        UWORD mType;
        const char* mName;
        const char* mFineAdj;
    };
    // Each type differs from the one before it, so every step is a change. Types 0 to 5 have names
    // and 6 is the first without one. From 6 to 0xFFFF both texts stay empty, yet each signal is
    // expected once: the signals follow the type and not the text.
    const sCase cases[] = {{5, "Hi Drive", "DRIVE"},
                           {2, "Warm Pentode", "BIAS"},
                           {0, "Pentode", "COMPRESSION"},
                           {1, "Triode", "THICK"},
                           {6, "", ""},
                           {0xFFFF, "", ""}};
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mType);
        QSignalSpy name(model, &cPreampModelDriverHolder::tubeStageTypeStringChanged);
        QSignalSpy fineAdj(model, &cPreampModelDriverHolder::fineAdjStringChanged);
        model->tubeStageValveTypeDriver()->setValue(c.mType);
        EXPECT_EQ(model->tubeStageTypeString(), QString::fromLatin1(c.mName));
        EXPECT_EQ(model->fineAdjString(), QString::fromLatin1(c.mFineAdj));
        EXPECT_EQ(name.count(), 1);
        EXPECT_EQ(fineAdj.count(), 1);
    }

    mConsole->SendFromConsole(DEST_PREMODEL, PARAM_PREMODEL_MODE, kIn3, 0, 1);
    EXPECT_FALSE(model->showTubeStageValve());
    // Attached while mode 1 hides the valve stage, so the one signal counted is the return to mode
    // 2.
    QSignalSpy shown(model, &cPreampModelDriverHolder::showTubeStageValveChanged);
    mConsole->SendFromConsole(DEST_PREMODEL, PARAM_PREMODEL_MODE, kIn3, 0, 2);
    EXPECT_EQ(shown.count(), 1);
    EXPECT_TRUE(model->showTubeStageValve());
}
