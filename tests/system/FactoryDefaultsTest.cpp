// The reference record the project builds and the factory default state of each desk.
#include "AMMRecipient.h"
#include "BoxInfo.h"
#include "ChannelConfigTable.h"
#include "ChannelImage.h"
#include "CopyPasteResetRecipient.h"
#include "CopyPasteType.h"
#include "FXDefinitions.h"
#include "GateRecipient.h"
#include "LogCapture.h"
#include "NVData.h"
#include "ReferenceRecord.h"
#include "SocketMapperObject.h"
#include "SystemFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Taking the name by reference to an array of kNameLength keeps its size known, so sizeof bounds
// the search. A name that fills every byte without a terminating zero is read to its last byte and
// no further.
std::string Name(const UBYTE (&name)[NVImage::kNameLength])
{
    return std::string(reinterpret_cast<const char*>(name), strnlen(reinterpret_cast<const char*>(name), sizeof name));
}

// Compares index and type only. The route's mFlags are left out, so a caller that cares about them
// has to check them itself.
bool IsRoute(const sNVRouting& route, UWORD index, UBYTE type)
{
    return route.mIndex == index && route.mType == type;
}

// CopyImage writes into the caller's buffer, so the vector is given its full kImageSize before the
// call.
std::vector<UBYTE> ImageOf(const cNVData& record)
{
    std::vector<UBYTE> image(NVImage::kImageSize);
    record.CopyImage(image.data());
    return image;
}

// The channel config table is shared by the whole process. Resetting it after each test keeps a
// layout left by one desk model from reaching the next test.
class FactoryDefaultsTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetChannelConfigTable(); }
};

} // namespace

TEST_F(FactoryDefaultsTest, ReferenceRecordIsAValidImageWithTheRecipientsDefaults)
{
    for (UBYTE box : {11, 12, 13, 14}) {
        const auto record = BuildReferenceRecord(box);
        ASSERT_TRUE(record->IsValid()) << int(box) << " " << record->GetErrorText();
        // From here the same record is checked from two sides: the image bytes at fixed offsets,
        // then the fields of mData. Both must agree with the box the record was built for.
        const std::vector<UBYTE> image = ImageOf(*record);
        EXPECT_TRUE(record->TestCheckSum(image.data()));
        EXPECT_EQ(image[0], 0xA1);
        EXPECT_EQ(image[4], box);
        EXPECT_EQ(image[8], 10);
        EXPECT_EQ(std::vector<UBYTE>(image.begin() + 12, image.begin() + 16), (std::vector<UBYTE>{2, 0, 3, 1}));

        const sNVData& data = record->mData;
        EXPECT_EQ(data.mChannels[7].mGEQ.mBands[30], 0x8000);                         // the GEQ recipient's flat band
        EXPECT_EQ(data.mChannels[7].mGate.mValues[4], cGateRecipient::kDefaultDepth); // type 0: depth in E
        // The expected values come from the recipient's own default function instead of being
        // spelled out, so this check follows the recipient if its defaults change and fails only
        // when the record stops using them.
        sNVAMM amm{};
        cAMMRecipient::DefaultNVAmm(amm);
        EXPECT_EQ(data.mAMM.mValue112, amm.mValue112);
        EXPECT_EQ(data.mAMM.mUnitCount, amm.mUnitCount);
        EXPECT_EQ(Name(data.mChannels[7].mName), "");
        EXPECT_EQ(data.mChannels[7].mSourceRoutes[1].mType, ROUTING_UNASSIGNED);
    }
    // Two builds in a row for one box must give identical images, checksum included. A build that
    // depended on what an earlier one left behind would differ here.
    EXPECT_EQ(ImageOf(*BuildReferenceRecord(13)), ImageOf(*BuildReferenceRecord(13))); // nothing carried over
}

TEST_F(FactoryDefaultsTest, EveryModelStartsWithTheNamedDefaults)
{
    // Compared byte for byte with the whole of RTA entry 1, so any change to the layout of that
    // entry also fails here, not only a changed default.
    const UBYTE analyser2[NVImage::kRTAEntrySize] = {0x5A, 0x00, 0xD1, 0x18, 0xB8, 0x3F,
                                                     0x00, 0x80, 0xBA, 0x01, 0x01, 0xFF};
    for (UBYTE box : {1, 2, 3, 11, 12, 13}) {
        // The trace puts the box number on every failure in the loops below. The cast to int
        // matters because a UBYTE would be printed as a character.
        SCOPED_TRACE(testing::Message() << "box " << int(box));
        const auto record = BuildReferenceRecord(box);
        const sNVData& data = record->mData;
        for (const sNVChannel& channel : data.mChannels) {
            EXPECT_EQ(channel.mTrim, 0x8000) << "trim at 0 dB";
            EXPECT_EQ(channel.mMixerValue, 0x8000) << "source trim at 0 dB";
            EXPECT_EQ(channel.mPreamp.mStereoWidth, 100) << "full stereo width";
        }
        for (UBYTE unit : data.mMidi.mChannels)
            EXPECT_EQ(unit, 255) << "no MIDI channel";
        // Only the low byte of the word is checked; the upper bits may hold anything.
        EXPECT_EQ(data.mMidi.mWord & 0xFF, 0u) << "main MIDI channel 1";
        EXPECT_EQ(data.mMonitor.mSigGenType, 0) << "sine";
        EXPECT_EQ(data.mMonitor.mSigGenFrequency, 36707) << "1 kHz";
        // 0x8000 stands for 0 dB in the trims above. 0x6C00 lies 0x1400, or 5120, below it, which
        // makes 256 steps for each of the 20 dB.
        EXPECT_EQ(data.mMonitor.mSigGenLevel, 0x6C00) << "-20 dB";
        EXPECT_EQ(data.mMonitor.mSigGenMute, 1);
        EXPECT_EQ(std::memcmp(&data.mRTA.mEntries[1], analyser2, sizeof analyser2), 0);
        // Each unit's parameters are checked against the defaults of the program that unit holds,
        // looked up by mProgType. The test therefore needs no list of programs, and a unit given
        // another program must bring that program's parameters along.
        for (const sNVFXPreset& unit : data.mFXUnits) {
            for (std::uint32_t slot = 0; slot < NVImage::kNumFXParams; ++slot)
                EXPECT_EQ(unit.mParams[slot], GetFXProgramSlotDefault(unit.mProgType, slot))
                    << reinterpret_cast<const char*>(unit.mName) << " slot " << slot;
        }
    }
}

TEST_F(FactoryDefaultsTest, EachDeskTakesItsLayersAndLocalInputs)
{
    // For each desk, the number of strips filled on a layer and the number of channels fed from a
    // local socket.
    struct Case {
        UBYTE box;
        unsigned strips;
        unsigned localInputs;
    };
    const Case cases[] = {{11, 16, 16}, {12, 24, 24}, {13, 32, 32}};
    for (const Case& c : cases) {
        const auto record = BuildReferenceRecord(c.box);
        const sNVData& data = record->mData;
        const sNVLayer& first = data.mLayers[0];
        // Layer 0 is checked at its edge. On box 11 strip 15 is assigned and holds channel 15,
        // strip 16 is empty, and layer 1 carries on with channel 16 on its first strip.
        EXPECT_EQ(first.mStrips[c.strips - 1].mAssignment, 1u) << int(c.box);
        EXPECT_EQ(first.mStrips[c.strips - 1].mByte, c.strips - 1) << int(c.box);
        // Box 13 has 32 strips, so the strip after the last may not exist. The guard keeps the
        // index inside the array.
        if (c.strips < NVImage::kNumLayerStrips) {
            EXPECT_EQ(first.mStrips[c.strips].mAssignment, 0u) << int(c.box);
        }
        EXPECT_EQ(data.mLayers[1].mStrips[0].mByte, c.strips) << int(c.box);
        EXPECT_EQ(data.mLayers[6].mStrips[0].mAssignment, 0u);

        // Channels 0 to 39 take the local socket of their own number as far as the desk has
        // sockets. On box 12 channel 23 reads socket 23, while channels 24 to 39 must be
        // unassigned with index 0, not merely routed elsewhere.
        for (unsigned i = 0; i < 40; ++i) {
            const bool routed = i < c.localInputs;
            EXPECT_EQ(IsRoute(data.mChannels[i].mSourceRoutes[0], UWORD(i), ROUTING_SRC_LOCAL), routed)
                << int(c.box) << " input " << i;
            if (!routed) {
                EXPECT_TRUE(IsRoute(data.mChannels[i].mSourceRoutes[0], 0, ROUTING_UNASSIGNED));
            }
        }
    }
}

TEST_F(FactoryDefaultsTest, FirstVariantState)
{
    // The variant argument is left at its default here; SecondVariantState passes 1 and checks
    // where the two differ.
    const auto record = BuildReferenceRecord(13);
    const sNVData& data = record->mData;
    const UBYTE config[] = {0x00, 0x04, 0x04, 0x04, 0x00, 0x08, 0x00, 0x03, 0x01, 0x01};
    EXPECT_EQ(std::memcmp(data.mConfig.mBytes, config, sizeof config), 0);

    struct Input {
        unsigned channel;
        const char* name;
        UWORD left;
        UWORD right;
        UBYTE type;
    };
    // Each entry is a stereo pair that starts on an even channel: ST1 occupies 40 and 41, USB 46
    // and 47. The name is held by the left channel alone, which is why channel 47 is expected to
    // have none below.
    for (const Input& in : {Input{40, "ST1", 48, 49, 1}, Input{42, "ST2", 50, 51, 1}, Input{44, "ST3", 52, 53, 1},
                            Input{46, "USB", 0, 1, 3}}) {
        EXPECT_EQ(Name(data.mChannels[in.channel].mName), in.name);
        EXPECT_TRUE(record->IsInputStereoPair(in.channel)) << in.channel;
        EXPECT_TRUE(IsRoute(data.mChannels[in.channel].mSourceRoutes[0], in.left, in.type)) << in.channel;
        EXPECT_TRUE(IsRoute(data.mChannels[in.channel + 1].mSourceRoutes[0], in.right, in.type)) << in.channel;
    }
    EXPECT_EQ(Name(data.mChannels[47].mName), "");

    for (const sNVDCA& dca : data.mDCAs)
        EXPECT_EQ(dca.mLevel, 0x8000);
    // The keys are sampled where their assignment changes: 0 to 5 are one run with the key's own
    // number as value, 6 is empty, 7 stands apart, and 16 is the first empty key after 15.
    EXPECT_EQ(data.mSoftKeys[0].mType, 2);
    EXPECT_EQ(data.mSoftKeys[5].mValue, 5);
    EXPECT_EQ(data.mSoftKeys[6].mType, 0);
    EXPECT_EQ(data.mSoftKeys[7].mType, 20);
    EXPECT_EQ(data.mSoftKeys[15].mType, 3);
    EXPECT_EQ(data.mSoftKeys[15].mValue, 7);
    EXPECT_EQ(data.mSoftKeys[16].mType, 0);
    EXPECT_STREQ(reinterpret_cast<const char*>(data.mControlTabs[5].mName), "Tab 6");
    EXPECT_EQ(data.mControlTabs[0].mSlots[47].mWord, 0xFFFFFFFFu);
    EXPECT_EQ(data.mSceneStatus.mStatus & 0x30, 0u);
    EXPECT_EQ(data.mFXGlobals.mDelayTime, 500);
    EXPECT_EQ(data.mSpareWord, 1540);
    // Bit 0x100 is masked out, so this state does not depend on it. The second variant expects 228
    // instead of 236, a difference of the single bit 0x08.
    EXPECT_EQ(data.mMonitor.mFlags & ~0x100, 236);
    EXPECT_EQ(data.mSocketPreamps.mType4[127].mGain, 0x9C00);

    EXPECT_STREQ(reinterpret_cast<const char*>(data.mFXUnits[0].mName), "DUV Ess HallSpaces");
    EXPECT_EQ(data.mFXUnits[0].mProgType, 49);
    EXPECT_STREQ(reinterpret_cast<const char*>(data.mFXUnits[4].mName), "Empty Rack");
    // Pairs of FX unit and the mix that feeds it. Units 0 and 3 take mixes 24 and 27, one mix per
    // unit; from unit 8 the step is two, so unit 11 reads 28 + 2 * 3 = 34.
    const std::pair<unsigned, UWORD> fxInputs[] = {{0, 24}, {3, 27}, {8, 28}, {9, 30}, {11, 34}};
    for (auto [unit, mix] : fxInputs)
        EXPECT_TRUE(IsRoute(data.mRoutingTables.mFXUnits[unit].mInput, mix, ROUTING_MIXER_MIX)) << unit;
    EXPECT_TRUE(IsRoute(data.mChannels[64].mSourceRoutes[0], 0, ROUTING_FX_RETURN_L));
    EXPECT_TRUE(IsRoute(data.mChannels[59].mSourceRoutes[0], 11, ROUTING_FX_RETURN_L));
    EXPECT_EQ(data.mMixSends[59][32].mLevel, 0x8000);
    // Channels 95 and 96 mark the edge of the channels that have the routing byte set. In the
    // second variant the byte is also set on channel 99.
    EXPECT_EQ(data.mChannels[95].mRoutingByte, 1);
    EXPECT_EQ(data.mChannels[96].mRoutingByte, 0);
    // The output index runs 88 ahead of the local socket: socket 4 carries 92. Here the patch ends
    // before socket 5, while the second variant goes on with 94 on socket 6 and 98 on socket 10.
    EXPECT_TRUE(IsRoute(data.mRoutingTables.mLocal[4], 92, ROUTING_INPUT_DIRECT_L));
    EXPECT_TRUE(IsRoute(data.mRoutingTables.mLocal[5], 0, ROUTING_UNASSIGNED));
    EXPECT_TRUE(IsRoute(data.mRoutingTables.mZline[31], 31, ROUTING_INPUT_DIRECT_L));
    // IsMixStereo takes a channel number, and the mixes begin at channel 72, so these are mixes 16
    // and 20.
    EXPECT_FALSE(record->IsMixStereo(72 + 16));
    EXPECT_TRUE(record->IsMixStereo(72 + 20));
}

TEST_F(FactoryDefaultsTest, SecondVariantState)
{
    const auto record = BuildReferenceRecord(13, 1);
    const sNVData& data = record->mData;
    // Bytes 1 and 5 of the configuration are 0x04 and 0x08 in the first variant. The rest of this
    // test likewise picks values that differ between the two, so building the wrong variant cannot
    // pass.
    EXPECT_EQ(data.mConfig.mBytes[1], 0x00);
    EXPECT_EQ(data.mConfig.mBytes[5], 0x0C);
    EXPECT_EQ(Name(data.mChannels[47].mName), "TTS");
    EXPECT_EQ(data.mChannels[47].mColour.mValue, 0x00FFFF00u);
    EXPECT_EQ(data.mChannels[47].mColour.mFlags, 1);
    EXPECT_EQ(Name(data.mChannels[40].mName), "");
    EXPECT_FALSE(record->IsInputStereoPair(40));
    EXPECT_EQ(data.mSoftKeys[6].mType, 2);
    EXPECT_EQ(data.mSoftKeys[7].mValue, 7);
    EXPECT_EQ(data.mSceneStatus.mStatus & 0x30, 0x10u);
    EXPECT_EQ(data.mMonitor.mFlags & ~0x100, 228);
    EXPECT_STREQ(reinterpret_cast<const char*>(data.mFXUnits[0].mName), "Large Natural Hall");
    EXPECT_EQ(data.mChannels[99].mRoutingByte, 1);
    EXPECT_TRUE(IsRoute(data.mRoutingTables.mLocal[6], 94, ROUTING_INPUT_DIRECT_L));
    EXPECT_TRUE(IsRoute(data.mRoutingTables.mLocal[10], 98, ROUTING_INPUT_DIRECT_L)); // desk C output patch
    EXPECT_FALSE(record->IsMixStereo(72 + 21));
    EXPECT_EQ(data.mMixSends[72 + 32][32].mLevel, 0);
}

using PublishedDefaultsTest = SystemFixture;

TEST_F(PublishedDefaultsTest, DefaultsReadThePublishedSystemsReferenceRecord)
{
    // The system's reference record is edited in place with values that no factory default has.
    // Finding them in the live record afterwards shows that the defaults are read from this record
    // and not built afresh.
    auto* reference = static_cast<cNVData*>(mSystem->GetReferenceRecord());
    reference->mData.mChannels[3].mName[0] = 'R';
    reference->mData.mChannels[3].mSourceRoutes[0] = {7, 1, 0};
    reference->mData.mChannels[3].mSourceRoutes[1] = {8, 1, 0};
    reference->mData.mChannels[3].mDelay.mTime = 1234;

    cNVData& live = *mSystem->GetNVData();
    live.ResetChannelFromReference(3);
    // A channel reset copies the reference channel but clears the name and the first source route.
    // The second route and the delay time come through unchanged.
    EXPECT_EQ(live.mData.mChannels[3].mDelay.mTime, 1234);
    EXPECT_EQ(live.mData.mChannels[3].mName[0], 0);
    EXPECT_TRUE(IsRoute(live.mData.mChannels[3].mSourceRoutes[0], 0, 0));
    EXPECT_TRUE(IsRoute(live.mData.mChannels[3].mSourceRoutes[1], 8, 1));

    LogCapture log;
    live.ResetChannelFromReference(122);
    EXPECT_TRUE(log.Contains("cNVData::ResetChannelFromReference Channel 122 out of range"));

    // Full initialisation also starts from the edited reference, hence the delay of 1234, and then
    // lays the desk's own state over it: channel 3 gets local socket 3 in place of the reference's
    // route, and channel 44 its name.
    live.InitialiseDefaults(0, 13);
    EXPECT_EQ(live.mData.mChannels[3].mDelay.mTime, 1234);
    EXPECT_TRUE(IsRoute(live.mData.mChannels[3].mSourceRoutes[0], 3, ROUTING_SRC_LOCAL));
    EXPECT_EQ(Name(live.mData.mChannels[44].mName), "ST3");
}

TEST_F(FactoryDefaultsTest, WithoutAPublishedSystemNothingIsDefaulted)
{
    // This fixture creates no system. If one were still published by an earlier test, both calls
    // below would find a reference record and the test would prove nothing.
    ASSERT_EQ(GetCMNet2System(), nullptr);
    auto record = std::make_unique<cNVData>();
    record->mData.mChannels[3].mName[0] = 'K';
    LogCapture log;
    record->InitialiseDefaults(0, 13);
    record->ResetChannelFromReference(3);
    // The marker letter survives both calls, and the spare word stays 0 where the factory default
    // is 1540. Each call leaves exactly one log line.
    EXPECT_EQ(record->mData.mChannels[3].mName[0], 'K');
    EXPECT_EQ(record->mData.mSpareWord, 0);
    EXPECT_EQ(log.Texts(),
              (QStringList{"cNVData::InitialiseDefaults No protocol system with a reference record",
                           "cNVData::ResetChannelFromReference No protocol system with a reference record"}));
}

// A fresh show reads as a reset leaves it: on each model's default record, resetting the gate, the
// compressor or the graphic EQ of any channel that has one changes nothing, but that a reset switches the
// GEQ in where a fresh one is out (the GEQ's own default).
class FreshShowResetTest : public SystemFixture
{
protected:
    // The base version has to be called by hand because this override replaces it. The table is
    // reset last, so nothing the base teardown does can leave it changed.
    void TearDown() override
    {
        SystemFixture::TearDown();
        ResetChannelConfigTable();
    }
};

TEST_F(FreshShowResetTest, ResettingAnyBlockWithAResetTableChangesNothingOnAFreshShow)
{
    struct sModel {
        UBYTE mBoxID;
        const char* mName;
    };
    const sModel models[] = {{1, "KX-1"},  {2, "KX-2"},  {3, "KX-3"}, {11, "KX1+"},
                             {12, "KX2+"}, {13, "KX3+"}, {14, "KXPR"}};
    struct sBlock {
        UBYTE mType;
        const char* mName;
    };
    const sBlock blocks[] = {{CPR_TYPE_GATE, "gate"}, {CPR_TYPE_COMP, "compressor"}, {CPR_TYPE_GEQ, "GEQ"}};
    auto* cpr = dynamic_cast<cCopyPasteResetRecipient*>(mSystem->GetRecipient(DEST_COPYPASTERESET));
    ASSERT_NE(cpr, nullptr);
    auto& reference = static_cast<cNVData&>(*mSystem->GetReferenceRecord());
    cNVData& live = *mSystem->GetNVData();

    std::map<std::string, std::vector<unsigned>> failures; // model and block: the channels it fails on
    std::map<std::string, int> rows;                       // model and block: the channels walked
    for (const sModel& model : models) {
        const auto record = BuildReferenceRecord(model.mBoxID);
        // The reference and the live record must hold the same model before the stereo layout is
        // built from the live configuration. With a stale reference or layout, ResetBlock would be
        // judged against another desk.
        reference.mData = record->mData;
        live.mData = record->mData;
        BuildChannelStereoLayout(live.mData.mConfig.mBytes, live);
        for (unsigned channel = 0; channel < NVImage::kNumChannels; ++channel) {
            for (const sBlock& block : blocks) {
                // Both buffers start at zero and are compared over the full channel size, so the
                // reset must give the whole serialised channel and not only its own block.
                std::vector<UBYTE> reset(NVImage::kChannelSize, 0);
                if (!cpr->ResetBlock(block.mType, UWORD(channel), reset.data()))
                    continue; // the channel has no such block
                const std::string row = std::string(model.mName) + " " + block.mName;
                // A row comes into being only when a reset succeeds, so a model on which a block
                // was never reached is missing from the map and lowers the count checked at the
                // end: 7 models by 3 blocks, 21 rows.
                ++rows[row];
                // The expectation is a copy, so switching the GEQ in does not alter the live
                // record for the blocks and channels still to come.
                sNVChannel expected = live.mData.mChannels[channel];
                if (block.mType == CPR_TYPE_GEQ)
                    expected.mGEQ.mIn = 1;
                std::vector<UBYTE> fresh(NVImage::kChannelSize, 0);
                SerialiseChannel(expected, fresh.data());
                if (fresh != reset)
                    failures[row].push_back(channel);
            }
        }
    }
    // Every block of every model was reached on the channels that have it (the GEQ on the mixes only).
    ASSERT_EQ(rows.size(), std::size(models) * std::size(blocks));
    for (const auto& [row, channels] : rows)
        EXPECT_GE(channels, 15) << row;
    // Failures are gathered into one line per model and block, because a wrong default usually
    // hits many channels at once. The range gives the first and last failing channel; those
    // between need not all fail.
    std::ostringstream report;
    for (const auto& [row, channels] : failures)
        report << "\n  " << row << ": " << channels.size() << " channels, " << channels.front() << " to "
               << channels.back();
    EXPECT_TRUE(failures.empty()) << report.str();
}
