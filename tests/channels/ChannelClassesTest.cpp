// The channel classes over the real drivers: texts and designators, value texts, colours, the strip
// configuration per selected mix, meter sources, and mix changes re-targeting the strip drivers.
#include "ChannelManagerFixture.h"

#include "AmmChannel.h"
#include "ArrayChannel.h"
#include "CCDriver.h"
#include "ColourMessageFormat.h"
#include "DCAChannel.h"
#include "FXChannel.h"
#include "InputChannel.h"
#include "LogCapture.h"
#include "MidiChannel.h"
#include "MixChannel.h"
#include "NonLinearCCDriver.h"
#include "ParamDriver.h"
#include "SoftKeyChannel.h"
#include "StringContainer.h"
#include "SyscallThread.h"
#include "TextMessageFormat.h"
#include "UnselectedChannel.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>
#include <QTest>

#include <cstring>

namespace {

// Drives the channel objects of a cChannelManager and compares what they report: texts, colours,
// strip configuration, meter sources and drivers. SetUp builds a fresh manager for each test, and
// the tests fetch channels from it by number and type. They then change state by a direct call, by
// a driver value written under the data lock or by a message from the console side, and wait where
// the effect arrives later. Channel pointers are good until TearDown resets the manager. Audio
// answers null for a channel that is no cAudioChannel.
cAudioChannel* Audio(cChannel* channel)
{
    return qobject_cast<cAudioChannel*>(channel);
}

} // namespace

class ChannelClassesTest : public ChannelManagerFixture
{
protected:
    void SetUp() override
    {
        ChannelManagerFixture::SetUp();
        Build();
    }
    // What number means depends on the type. Audio strips go by their console index, so the first
    // group is 72 and the first aux 88, while DCAs, mute groups, soft keys and MIDI strips count
    // from 0 within their own type.
    cChannel* Channel(int number, cChannel::eUIChannelType type) { return mManager->GetChannel(number, type); }
    // The data lock is held only for the write, so callers read the resulting texts without it.
    // The assertion leaves just this helper: a null driver fails the test, but the caller goes on
    // with its next line.
    void SetDriverValue(cParamDriver* driver, UWORD value)
    {
        ASSERT_NE(driver, nullptr);
        QMutexLocker lock(&mSystem->DataLock());
        driver->SetValue(value, true);
    }
};

// The number in a text is the console index less the first index of the type, plus one: FX return
// 65 gives 65 - 64 + 1 = 2, and matrix 120 gives 120 - 115 + 1 = 6.
TEST_F(ChannelClassesTest, TextsFollowTheClassNumberStereoFlagAndName)
{
    // Input 5 stereo and valid: both numbers of the pair.
    auto* input5 = Audio(Channel(4, cChannel::INPUT));
    input5->SetStereo(true);

    struct sCase {
        cChannel* channel;
        const char* displayName;
        const char* designator;
        const char* shortDesignator;
        const char* twoLine;
        const char* number;
    };
    // This test gives no strip a name, so the display name equals the designator in each row. The
    // number text of main LR is empty, whereas the unused and spacer channels answer 0.
    const sCase cases[] = {
        {input5, "Ip5/6", "Ip5/6", "Ip5/6", "Ip\n5/6", "5/6"},
        {Channel(0, cChannel::INPUT), "Ip1", "Ip1", "Ip1", "Ip\n1", "1"},
        {Channel(65, cChannel::FX_RETURN), "FX2 Return", "FX2 Return", "FX2Rtn", "FX2\nReturn", "2"},
        {Channel(56, cChannel::DUV_RETURN), "DUV1 Return", "DUV1 Return", "DUV1Rt", "DUV1\nReturn", "1"},
        {Channel(108, cChannel::FX_SEND), "FX2 Send", "FX2 Send", "FX2Snd", "FX2\nSend", "2"},
        {Channel(114, cChannel::DUV_SEND), "DUV4 Send", "DUV4 Send", "DUV4Sn", "DUV4\nSend", "4"},
        {Channel(89, cChannel::AUX), "Aux2", "Aux2", "Aux2", "Aux\n2", "2"},
        {Channel(72, cChannel::GROUP), "Grp1", "Grp1", "Grp1", "Grp\n1", "1"},
        {Channel(120, cChannel::MATRIX), "Mtx6", "Mtx6", "Mtx6", "Mtx\n6", "6"},
        {mManager->mainLRChannel(), "MainLR", "MainLR", "MainLR", "Main\nLR", ""},
        {Channel(1, cChannel::DCA), "DCA2", "DCA2", "DCA2", "DCA\n2", "2"},
        {Channel(2, cChannel::MUTEGROUP), "Mute Grp3", "Mute Grp3", "MGrp3", "Mute\nGrp\n3", "3"},
        {Channel(0, cChannel::MUTEGROUP_ARRAY), "Mute Grps1:4", "Mute Grps1:4", "MGs1:4", "Mute\nGrps\n1:4", "1:4"},
        {Channel(1, cChannel::SOFTKEY_ARRAY), "Soft Keys5:8", "Soft Keys5:8", "SKs5:8", "Soft\nKeys\n5:8", "5:8"},
        {Channel(3, cChannel::SOFTKEY), "Soft Key4", "Soft Key4", "SK4", "Soft\nKey\n4", "4"},
        {Channel(0, cChannel::SOFTROTARY), "Soft Rotary1", "Soft Rotary1", "Soft Rotary1", "Soft\nRotary\n1", "1"},
        {Channel(31, cChannel::MIDI), "MIDI32", "MIDI32", "MIDI32", "MIDI\n32", "32"},
        {mManager->unusedChannel(), "No Selection", "No Selection", "No Selection", "No\nSelection", "0"},
        {mManager->spacerChannel(), "", "", "", "", "0"},
    };
    for (const sCase& c : cases) {
        ASSERT_NE(c.channel, nullptr) << c.displayName;
        SCOPED_TRACE(c.displayName);
        EXPECT_EQ(c.channel->displayName(), QString::fromUtf8(c.displayName));
        EXPECT_EQ(c.channel->designator(), QString::fromUtf8(c.designator));
        EXPECT_EQ(c.channel->shortDesignator(), QString::fromUtf8(c.shortDesignator));
        EXPECT_EQ(c.channel->designatorTwoLine(), QString::fromUtf8(c.twoLine));
        EXPECT_EQ(c.channel->channelNumberString(), QString::fromUtf8(c.number));
    }
    // Each array covers four controls, so array 1 starts at 1 * 4 = 4 counted from zero, which its
    // text shows as 5:8 counted from one.
    EXPECT_EQ(static_cast<cArrayChannel*>(Channel(1, cChannel::SOFTKEY_ARRAY))->startIndex(), 4);
    EXPECT_EQ(static_cast<cArrayChannel*>(Channel(0, cChannel::MUTEGROUP_ARRAY))->startIndex(), 0);

    // Turning mono: the number text loses its second number, and every designator is announced.
    QSignalSpy shortSpy(input5, &cChannel::shortDesignatorChanged);
    QSignalSpy longSpy(input5, &cChannel::designatorChanged);
    QSignalSpy twoLineSpy(input5, &cChannel::designatorTwoLineChanged);
    input5->SetStereo(false);
    EXPECT_EQ(input5->channelNumberString(), "5");
    EXPECT_EQ(shortSpy.count() + longSpy.count() + twoLineSpy.count(), 3);
    // A stereo strip that is not valid shows one number.
    input5->SetStereo(true);
    input5->setIsValid(false);
    EXPECT_EQ(input5->channelNumberString(), "5");
}

TEST_F(ChannelClassesTest, FaderPanAndMidiValueTexts)
{
    mManager->UpdateSelectedMix(mManager->mainLRChannel());
    auto* input = Audio(Channel(0, cChannel::INPUT));
    auto* dca = static_cast<cDCAChannel*>(Channel(0, cChannel::DCA));
    auto* midi = static_cast<cMidiChannel*>(Channel(0, cChannel::MIDI));

    struct sCase {
        UWORD value;
        const char* text;
    };
    // The rows fit 256 steps to one dB around 32768: 33024 is 256 above it and reads 1.0dB, and
    // 29568 is 3200 below it, 3200 / 256 = 12.5, and reads -12.5dB. The bottom value 0 is a case
    // of its own.
    const sCase faderCases[] = {{0, "-Inf"}, {32768, "0.0dB"}, {29568, "-12.5dB"}, {33024, "1.0dB"}};
    for (const sCase& c : faderCases) {
        SetDriverValue(input->faderValueDriver(), c.value);
        SetDriverValue(dca->faderValueDriver(), c.value);
        EXPECT_EQ(input->faderValueString(), c.text) << c.value;
        EXPECT_EQ(dca->faderValueString(), c.text) << c.value;
    }
    // The centre is 37 and the text gives the distance from it: 0 is 37 to the left, 36 is 1 to
    // the left and 74 is 37 to the right. The centre itself has no side letter.
    const sCase panCases[] = {{0, "L 37"}, {36, "L 1"}, {37, "0"}, {74, "R 37"}};
    for (const sCase& c : panCases) {
        SetDriverValue(input->panValueDriver(), c.value);
        EXPECT_EQ(input->panValueString(), c.text) << c.value;
    }
    QSignalSpy midiText(midi, &cMidiChannel::faderValueStringChanged);
    mConsole->SendFromConsole(DEST_MIDI, 16, 0, 0, 255);
    EXPECT_EQ(midi->faderValueString(), "127");
    EXPECT_GE(midiText.count(), 1);

    // Without a mix no strip has fader or pan value texts yet.
    auto* unselected = mManager->unusedChannel();
    // Main LR is still selected here. The unused channel answers empty texts even so, in line with
    // the mix numbers of 255 it gets in the strip configuration test.
    EXPECT_EQ(unselected->faderValueString(), "");
    EXPECT_EQ(unselected->panValueString(), "");
}

TEST_F(ChannelClassesTest, ConsoleColourEightShowsTheStripsDefaultColour)
{
    struct sCase {
        cChannel* channel;
        UBYTE bank;
        int defaultColour;
    };
    const sCase cases[] = {{Channel(0, cChannel::INPUT), 0, 2}, {Channel(3, cChannel::DCA), 1, 1}};
    for (const sCase& c : cases) {
        ASSERT_NE(c.channel, nullptr);
        SCOPED_TRACE(c.channel->designator().toStdString());
        const auto colour = [&](ULONG rgb, UBYTE on) {
            UBYTE bytes[ColourMsg::kLength] = {DEST_NAMECOLOUR, DEST_NAMECOLOUR, 13, c.bank,
                                               static_cast<UBYTE>(c.channel->channelIndex())};
            // The colour goes out lowest byte first, in four bytes: 0xFF0000 becomes 00, 00, FF,
            // 00.
            for (int i = 0; i < 4; ++i)
                bytes[ColourMsg::kRGB + i] = UBYTE(rgb >> (8 * i));
            bytes[ColourMsg::kOnFlag] = on;
            cCMNetMessage message(bytes, ColourMsg::kLength, MV_MT_PARAM);
            message.SetLongFrame(true);
            mConsole->SendFromConsole(message);
        };
        // Without this detour through another colour the strip might already show its default, and
        // the second message would then have no change to announce.
        colour(0xFF0000, 1);
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.channel->channelColorId() == 3; }, 5000))
            << c.channel->channelColorId();
        QSignalSpy changed(c.channel, &cChannel::channelColorIdChanged);
        colour(0, 0); // no colour
        EXPECT_TRUE(QTest::qWaitFor([&] { return c.channel->channelColorId() == c.defaultColour; }, 5000))
            << c.channel->channelColorId();
        EXPECT_EQ(changed.count(), 1);
    }
    // A user's pick is stored and announced at once, before the console echoes it.
    auto* aux = Audio(Channel(88, cChannel::AUX));
    QSignalSpy picked(aux, &cChannel::channelColorIdChanged);
    aux->setChannelColorId(5);
    EXPECT_EQ(aux->channelColorId(), 5);
    EXPECT_EQ(picked.count(), 1);
}

// The mix is passed as an argument, so no pairing has to be selected in the manager first. In the
// table 255 stands where a strip has no mix to work on, and fader and pan carry the same number in
// each row.
TEST_F(ChannelClassesTest, StripConfigFollowsTheStripClassAndTheSelectedMixType)
{
    cAudioChannel* input = Audio(Channel(0, cChannel::INPUT));
    cAudioChannel* group = Audio(Channel(72, cChannel::GROUP));
    cAudioChannel* fxReturn = Audio(Channel(64, cChannel::FX_RETURN));
    cAudioChannel* duvReturn = Audio(Channel(56, cChannel::DUV_RETURN));
    cAudioChannel* aux = Audio(Channel(88, cChannel::AUX));
    cAudioChannel* monoAux = Audio(Channel(89, cChannel::AUX));
    cAudioChannel* main = mManager->mainLRChannel();
    cAudioChannel* matrix = Audio(Channel(115, cChannel::MATRIX));
    cAudioChannel* fxSend = Audio(Channel(107, cChannel::FX_SEND));
    cAudioChannel* duvSend = Audio(Channel(111, cChannel::DUV_SEND));
    // Both flags are set explicitly because they decide hasPan for an input in these mixes: aux 88
    // as stereo gives a pan, aux 89 as mono gives none.
    aux->SetStereo(true);
    monoAux->SetStereo(false);

    struct sCase {
        cAudioChannel* strip;
        cAudioChannel* mix;
        int fader;
        int pan;
        bool assign;
        bool hasPan;
        bool pre;
    };
    // For an input the mix number is the mix's console index less 72: aux 88 gives 16, FX send 107
    // gives 35 and main LR 104 gives 32. A group as mix is the exception and gives 32 as well. A
    // group in another group, or main LR in an aux, keeps 32 but has no assign, pan or pre.
    const sCase cases[] = {
        {input, nullptr, 255, 255, false, false, false},
        {input, aux, 16, 16, true, true, true},
        {input, monoAux, 17, 17, true, false, true},
        {input, group, 32, 32, true, true, false},
        {input, fxSend, 35, 35, true, false, true},
        {input, duvSend, 39, 39, true, true, true},
        {input, main, 32, 32, true, true, false},
        {input, matrix, 255, 255, false, false, false}, // logged
        {group, aux, 16, 16, true, true, true},
        {group, Audio(Channel(73, cChannel::GROUP)), 32, 32, false, false, false},
        {group, main, 32, 32, true, true, false},
        {fxReturn, group, 32, 32, true, true, false},
        {duvReturn, duvSend, 39, 39, true, true, true},
        {fxReturn, main, 32, 32, true, true, false},
        {aux, group, 32, 32, false, false, false},
        {main, aux, 32, 32, false, false, false},
        {main, nullptr, 255, 255, false, false, false},
        {aux, matrix, 255, 255, false, false, false}, // logged
        {matrix, nullptr, 32, 32, false, false, false},
        {fxSend, aux, 32, 32, false, false, false},
        {duvSend, nullptr, 32, 32, false, false, false},
        {mManager->unusedChannel(), aux, 255, 255, false, false, false},
    };
    LogCapture log;
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.strip->designator().toStdString() + " in " +
                     (c.mix ? c.mix->designator().toStdString() : std::string("no mix")));
        const cAudioChannel::sStripConfig config = c.strip->StripConfig(c.mix);
        EXPECT_EQ(config.faderMix, c.fader);
        EXPECT_EQ(config.panMix, c.pan);
        EXPECT_EQ(config.hasAssign, c.assign);
        EXPECT_EQ(config.hasPan, c.hasPan);
        EXPECT_EQ(config.hasPre, c.pre);
    }
    // Each class logs once because the table has one input row and one aux row with the matrix as
    // mix. Another such row would change these counts.
    EXPECT_EQ(log.Count("cInputChannel::StripConfig - Unhandled Mix Type:7"), 1);
    EXPECT_EQ(log.Count("cMixChannel::StripConfig - Unhandled Mix Type:7"), 1);
}

// The meter index is the position within the type: aux 90 gives 90 - 88 = 2 and FX send 110 gives
// 110 - 107 = 3. The DUV strips come out eight higher: return 57 gives 57 - 56 + 8 = 9.
TEST_F(ChannelClassesTest, MeterSourcesByStripType)
{
    struct sCase {
        cChannel* channel;
        int source;
        int index;
    };
    const sCase cases[] = {
        {Channel(5, cChannel::INPUT), 0, 5},      {Channel(90, cChannel::AUX), 2, 2},
        {Channel(75, cChannel::GROUP), 1, 3},     {Channel(66, cChannel::FX_RETURN), 7, 2},
        {Channel(110, cChannel::FX_SEND), 5, 3},  {Channel(57, cChannel::DUV_RETURN), 8, 9},
        {Channel(112, cChannel::DUV_SEND), 6, 9}, {Channel(116, cChannel::MATRIX), 4, 1},
        {mManager->mainLRChannel(), 3, 0},        {mManager->unusedChannel(), 0, 0},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.channel->designator().toStdString());
        cAudioChannel::eMeterSource source{};
        int index = -1;
        ASSERT_TRUE(Audio(c.channel)->GetMeterSourceParameters(source, index));
        EXPECT_EQ(static_cast<int>(source), c.source);
        EXPECT_EQ(index, c.index);
    }
    // Stereo strips and sends have left and right meters; mono inputs do not.
    EXPECT_NE(Audio(Channel(64, cChannel::FX_RETURN))->leftMeterDriver(), nullptr);
    EXPECT_NE(Audio(Channel(107, cChannel::FX_SEND))->rightMeterDriver(), nullptr);
    EXPECT_EQ(Audio(Channel(0, cChannel::INPUT))->leftMeterDriver(), nullptr);
    EXPECT_NE(Audio(Channel(0, cChannel::INPUT))->gateGRMeterDriver(), nullptr);
    EXPECT_EQ(Audio(Channel(88, cChannel::AUX))->gateGRMeterDriver(), nullptr);
    EXPECT_NE(Audio(Channel(88, cChannel::AUX))->compGRMeterDriver(), nullptr);
}

// Follows one input from a stereo aux to a group and then to no mix. The fader driver keeps its
// identity throughout, so a pointer to it stays good, while assign, pre and pan drivers are
// replaced or dropped and have to be fetched again after their changed signal.
TEST_F(ChannelClassesTest, AMixChangeRetargetsFaderDriversInPlaceAndRenewsAssignPreAndPan)
{
    auto* input = Audio(Channel(3, cChannel::INPUT));
    auto* aux = Audio(Channel(88, cChannel::AUX));
    aux->SetStereo(true);
    mManager->UpdateSelectedMix(aux);
    // A QPointer turns null when its object is deleted, which tells a renewed driver from a kept
    // one. A plain pointer could not, as a new driver may be given the old address.
    QPointer<cNonLinearCCDriver> fader = input->faderDriver();
    QPointer<cParamDriver> faderValue = input->faderValueDriver();
    QPointer<cParamDriver> panValue = input->panValueDriver();
    QPointer<cParamDriver> assign = input->assignDriver();
    QPointer<cCCDriver> pan = input->panDriver();
    ASSERT_TRUE(fader && faderValue && panValue && assign && pan && input->preDriver());
    EXPECT_EQ(fader->GetMix(), 16);
    EXPECT_EQ(assign->GetMix(), 16);

    QSignalSpy assignSpy(input, &cAudioChannel::assignDriverChanged);
    QSignalSpy preSpy(input, &cAudioChannel::preDriverChanged);
    QSignalSpy panSpy(input, &cAudioChannel::panDriverChanged);
    QSignalSpy faderSpy(input, &cAudioChannel::faderDriverChanged);
    auto* group = Audio(Channel(74, cChannel::GROUP));
    mManager->UpdateSelectedMix(group);
    EXPECT_EQ(assignSpy.count(), 1);
    EXPECT_EQ(preSpy.count(), 1);
    EXPECT_EQ(panSpy.count(), 1);
    EXPECT_EQ(faderSpy.count(), 0) << "the fader driver stays the same object";
    EXPECT_EQ(input->faderDriver(), fader.data());
    EXPECT_EQ(input->faderValueDriver(), faderValue.data());
    EXPECT_EQ(input->panValueDriver(), panValue.data());
    // The fader moves from mix 16 to 32, the number a group shares with main LR, while the assign
    // goes to 74 - 72 = 2. The two drivers of one strip thus address different mixes.
    EXPECT_EQ(fader->GetMix(), 32);
    EXPECT_TRUE(assign.isNull() && pan.isNull()) << "assign and pan drivers are renewed";
    ASSERT_NE(input->assignDriver(), nullptr);
    EXPECT_EQ(input->assignDriver()->GetMix(), 2) << "the group's own mix number";
    EXPECT_EQ(input->preDriver(), nullptr);
    EXPECT_NE(input->panDriver(), nullptr);

    // No mix: the fader is disabled in place; the value drivers stay.
    mManager->UpdateSelectedMix(nullptr);
    EXPECT_EQ(input->faderDriver(), fader.data());
    EXPECT_FALSE(fader->IsEnabled());
    EXPECT_EQ(input->assignDriver(), nullptr);
    EXPECT_EQ(input->panDriver(), nullptr);
    EXPECT_EQ(assignSpy.count(), 2);
}

// The messages are posted to the system, so the syscall thread is started before them and stopped
// only after the wait. The test's own events are processed inside qWaitFor, which lets queued
// signals reach the channels.
TEST_F(ChannelClassesTest, AConsoleNameReachesTheStripThroughTheQueuedSignal)
{
    auto* input = Channel(6, cChannel::INPUT);
    auto* muteGroup = Channel(1, cChannel::MUTEGROUP);
    QSignalSpy inputName(input, &cChannel::channelNameChanged);
    QSignalSpy groupName(muteGroup, &cChannel::channelNameChanged);
    const auto name = [&](UBYTE kind, UBYTE index, const char* text) {
        // The buffer has room for six characters, so a text must be no longer than that. Bytes not
        // listed start at zero, which leaves zeros behind a shorter text such as Vox.
        UBYTE bytes[TextMsg::Length(6)] = {DEST_NAMECOLOUR, DEST_NAMECOLOUR, 7, kind, index};
        std::memcpy(bytes + TextMsg::kText, text, std::strlen(text));
        cCMNetMessage message(bytes, sizeof bytes, MV_MT_PARAM);
        message.SetLongFrame(true);
        PostMessageToSystem(message);
    };
    SetEventLoopRunning(true);
    cSyscallThread syscall;
    syscall.Start();
    name(0, 6, "Vox");
    name(2, 1, "Band");
    EXPECT_TRUE(
        QTest::qWaitFor([&] { return input->channelName() == "Vox" && muteGroup->channelName() == "Band"; }, 10000));
    EXPECT_GE(inputName.count(), 1);
    EXPECT_GE(groupName.count(), 1);
    EXPECT_EQ(input->displayName(), "Vox");
    syscall.Stop();
    SetEventLoopRunning(false);
}

TEST_F(ChannelClassesTest, AnInputFollowsItsGangIndexThroughRecalls)
{
    auto* input = static_cast<cInputChannel*>(Channel(4, cChannel::INPUT));
    const int before = input->gangIndex();
    QSignalSpy gang(input, &cInputChannel::gangIndexChanged);
    {
        QMutexLocker lock(&mSystem->DataLock());
        // Picks an index that differs from the present one, 3 if that is 2 and otherwise 2,
        // because an equal value would give no change to announce. The block ends the lock before
        // the recall is sent.
        mSystem->GetNVData()->mData.mChannels[4].mGang = static_cast<UBYTE>(before == 2 ? 3 : 2);
    }
    mConsole->SendFromConsole(DEST_SCENEMANAGER, PARAM_BASE_SCENE_RECALL, 0, 0, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return input->gangIndex() == (before == 2 ? 3 : 2); }, 5000))
        << input->gangIndex();
    EXPECT_GE(gang.count(), 1);
}

TEST_F(ChannelClassesTest, SoftKeyValueContainersAndAmmSlots)
{
    auto* key = static_cast<cSoftKeyChannel*>(Channel(0, cChannel::SOFTKEY));
    QPointer<cStringContainer> first = new cStringContainer(QStringLiteral("A"));
    // The channel takes over the container, so the test does not delete it. Later changes of its
    // text are passed on as the channel's own signal.
    key->setValueString(first);
    EXPECT_EQ(key->valueString(), "A");
    QSignalSpy valueSpy(key, &cSoftKeyChannel::valueStringChanged);
    first->SetText(QStringLiteral("B"));
    EXPECT_EQ(valueSpy.count(), 1);
    key->setValueString(nullptr);
    EXPECT_TRUE(first.isNull()) << "the container held before is deleted";
    EXPECT_EQ(key->valueString(), "");
    key->setValueString(nullptr);
    EXPECT_EQ(key->valueString(), "") << "the shared empty container is never deleted";

    // Without an input the slot has an empty text and colour 0; once linked, it answers with those
    // of its input. Being a local, it is destroyed before TearDown deletes the manager.
    cAmmChannel slot(0, nullptr);
    EXPECT_EQ(slot.designator(), "");
    EXPECT_EQ(slot.channelColorId(), 0);
    auto* input3 = static_cast<cInputChannel*>(Channel(2, cChannel::INPUT));
    QSignalSpy announced(&slot, &cChannel::designatorChanged);
    slot.setInputChannel(input3);
    // The link works both ways: the input learns the slot number, here 0, and falls back to -1
    // when the slot is cleared.
    EXPECT_EQ(input3->ammIndex(), 0);
    EXPECT_EQ(slot.designator(), "Ip3");
    EXPECT_EQ(slot.channelColorId(), input3->channelColorId());
    EXPECT_EQ(announced.count(), 1);
    slot.setInputChannel(nullptr);
    EXPECT_EQ(input3->ammIndex(), -1);
}
