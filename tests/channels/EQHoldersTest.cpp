// The EQ-like holders over the real in-process console system with the offline responders: writes
// through the band interface land in the state record after a tick, console informs reach the band
// signals, meters follow the channel type and re-binding keeps every driver and list.
#include "ChannelManagerFixture.h"

#include "AMMSideChainDriverHolder.h"
#include "AudioChannel.h"
#include "CompRecipient.h"
#include "GEQDriverHolder.h"
#include "GlobalUpdate.h"
#include "HPFDriverHolder.h"
#include "LogCapture.h"
#include "MenuModel.h"
#include "MessageTypes.h"
#include "MeteringDriver.h"
#include "PEQDriverHolder.h"
#include "PEQRecipient.h"
#include "ParamDriver.h"
#include "SCDriverHolder.h"
#include "SelectedAudioChannelDriverHolder.h"

#include <gtest/gtest.h>

#include <QPointer>
#include <QSignalSpy>

#include <functional>
#include <memory>
#include <vector>

namespace {

constexpr UBYTE kIn = 4; // console index of input 5

// Each test starts with six EQ-like holders built by hand and bound to input 5, without the
// selection machinery. What a test sees is therefore the doing of the holder itself and of the
// Bind calls it makes.
class EQHoldersTest : public ChannelManagerFixture
{
protected:
    void SetUp() override
    {
        // The holders below take their channel from mManager's input list and lock mSystem, so the
        // base set-up and Build have to come first.
        ChannelManagerFixture::SetUp();
        Build();
        QMutexLocker lock(&mSystem->DataLock());
        mPeq = std::make_unique<cPEQDriverHolder>(Input(kIn), nullptr, nullptr);
        mHpf = std::make_unique<cHPFDriverHolder>(Input(kIn), nullptr, nullptr);
        // The numbers are frequency, type and in, the same order as the named constants of the
        // compressor holder below, followed by the destination.
        mScGate = std::make_unique<cSCGateDriverHolder>(23, 24, 25, DEST_GATE, Input(kIn), nullptr, nullptr);
        mScComp =
            std::make_unique<cSCCompDriverHolder>(PARAM_COMP_SC_FILTER_FREQ, PARAM_COMP_SC_FILTER_TYPE,
                                                  PARAM_COMP_SC_FILTER_IN, DEST_COMP, Input(kIn), nullptr, nullptr);
        mAmm = std::make_unique<cAMMSideChainDriverHolder>(Input(kIn), nullptr, nullptr);
        mGeq = std::make_unique<cGEQDriverHolder>(Input(kIn), nullptr, nullptr);
    }
    void TearDown() override
    {
        {
            // The inner scope frees the lock before the base TearDown runs, and the holders go
            // before the system they are bound to. Resetting an empty pointer does nothing, so a
            // test may already have released its holder.
            QMutexLocker lock(&mSystem->DataLock());
            mPeq.reset();
            mHpf.reset();
            mScGate.reset();
            mScComp.reset();
            mAmm.reset();
            mGeq.reset();
        }
        ChannelManagerFixture::TearDown();
    }

    // Counts from 0, so Input(4) is input 5. The cast gives null if the list entry is not an audio
    // channel.
    cAudioChannel* Input(int index) const { return qobject_cast<cAudioChannel*>(mManager->inputChannels()->at(index)); }
    cAudioChannel* Mix(QQmlObjectListModel<cChannel>* list, int at = 0) const
    {
        return qobject_cast<cAudioChannel*>(list->at(at));
    }
    void Bind(cDriverHolderInterface& holder, cAudioChannel* channel)
    {
        // Re-binding changes what the drivers listen to, so it is done under the data lock. Do not
        // call Bind with that lock already held unless the mutex is known to be recursive.
        QMutexLocker lock(&mSystem->DataLock());
        holder.SetChannel(channel);
    }
    std::vector<cCMNetMessage> SentAtTick()
    {
        // Clearing first limits the result to what the following ticks send; anything already on
        // the link is dropped.
        mLink->Clear();
        mConsole->RunTicks();
        return mLink->Sent();
    }
    ULONG Mirror(UBYTE dest, UBYTE param, UBYTE channel = kIn, UBYTE mix = 0) const
    {
        return mConsole->MirrorValue(dest, param, channel, mix);
    }

    std::unique_ptr<cPEQDriverHolder> mPeq;
    std::unique_ptr<cHPFDriverHolder> mHpf;
    // Both side-chain holders are kept by their common base type, so the tests drive them through
    // the same interface although one writes to the gate and the other to the compressor.
    std::unique_ptr<cSCDriverHolder> mScGate;
    std::unique_ptr<cSCDriverHolder> mScComp;
    std::unique_ptr<cAMMSideChainDriverHolder> mAmm;
    std::unique_ptr<cGEQDriverHolder> mGeq;
};

TEST_F(EQHoldersTest, BandWritesReachTheStateRecordWithTheConsoleEncoding)
{
    struct sCase {
        const char* mName;
        // Stored as a callable so that it runs later, inside the loop and after the seed has been
        // placed.
        std::function<void()> mWrite;
        UBYTE mDest;
        UBYTE mParam;
        UBYTE mMix;
        UWORD mSeed; // the console's value before the write, unlike the expected one
        ULONG mExpected;
        bool mWide = false; // the AMM side-chain filters: 32-bit settings for all channels at once
    };
    // Gains are signed with 256 steps to the decibel and are sent offset by 0x8000: -0x600 gives
    // 0x7A00 and +12 dB gives 0x8C00. Minus infinity is a special case: -32767 plus 0x8000 would
    // be 1, but 0 is expected. A width sends just its high byte, so 0x0F80 becomes 15.
    const sCase cases[] = {
        {"PEQ gain minus infinity", [&] { mPeq->SetBandGain(1, -32767); }, DEST_PEQ, 16, 0, 0x8100, 0},
        {"PEQ gain 0 dB", [&] { mPeq->SetBandGain(1, 0); }, DEST_PEQ, 16, 0, 0x7F00, 0x8000},
        {"PEQ gain -6 dB", [&] { mPeq->SetBandGain(3, -0x600); }, DEST_PEQ, 22, 0, 0x8000, 0x7A00},
        {"PEQ width in the high byte", [&] { mPeq->SetBandWidth(2, 0x0F80); }, DEST_PEQ, 21, 0, 3, 15},
        {"PEQ low shelf in", [&] { mPeq->setType(0, 4); }, DEST_PEQ, 15, 0, 0, 11},
        {"PEQ high shelf out", [&] { mPeq->setType(3, 2); }, DEST_PEQ, 25, 0, 0, 7},
        {"PEQ band 0 frequency", [&] { mPeq->SetBandFreq(0, 20000); }, DEST_PEQ, 13, 0, 30000, 20000},
        {"PEQ band 4 is the HPF", [&] { mPeq->SetBandFreq(4, 30000); }, DEST_HPF_LPF, 13, 0, 20000, 30000},
        {"PEQ out", [&] { mPeq->setProperty("in", false); }, DEST_PEQ, 26, 0, 1, 0},
        {"PEQ bypass off", [&] { mPeq->SetBandBypassed(2, false); }, DEST_PEQ, 26, 0, 0, 1},
        {"HPF band index unchecked", [&] { mHpf->SetBandFreq(3, 20000); }, DEST_HPF_LPF, 13, 0, 30000, 20000},
        {"HPF slope", [&] { mHpf->SetBandType(0, 2); }, DEST_HPF_LPF, 14, 0, 0, 2},
        {"gate side-chain frequency", [&] { mScGate->SetBandFreq(0, 30000); }, DEST_GATE, 23, 0, 20000, 30000},
        {"gate side-chain type", [&] { mScGate->SetBandType(0, 1); }, DEST_GATE, 24, 0, 0, 1},
        {"comp side-chain frequency", [&] { mScComp->SetBandFreq(0, 30000); }, DEST_COMP, 44, 0, 20000, 30000},
        {"comp side-chain type", [&] { mScComp->SetBandType(0, 1); }, DEST_COMP, 45, 0, 0, 1},
        {"AMM low-pass at 120 Hz", [&] { mAmm->SetBandFreq(1, 22611); }, DEST_AMM, 19, 0, 50000, 22611, true},
        {"AMM high-pass", [&] { mAmm->SetBandFreq(0, 20000); }, DEST_AMM, 18, 0, 12000, 20000, true},
        {"GEQ band 30 to +12 dB", [&] { mGeq->bandGainDrivers()->at(30)->setFloatValue(1.0f); }, DEST_GEQ, 14, 30,
         0x8000, 0x8C00},
        {"GEQ band 0 to -12 dB", [&] { mGeq->bandGainDrivers()->at(0)->setFloatValue(0.0f); }, DEST_GEQ, 14, 0, 0x8000,
         0x7400},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // The 32-bit message takes no channel, while the others are addressed to input 5 and, for
        // a GEQ band, to its mix byte.
        if (c.mWide)
            mConsole->SendFromConsole32(c.mDest, c.mParam, c.mSeed);
        else
            mConsole->SendFromConsole(c.mDest, c.mParam, kIn, c.mMix, c.mSeed);
        // Makes sure that the seed has landed. Without it, a row whose write did nothing could
        // still pass on a value left by an earlier row.
        ASSERT_EQ(Mirror(c.mDest, c.mParam, kIn, c.mMix), c.mSeed);
        c.mWrite();
        // The returned messages are not needed here; the call runs the tick that carries the write
        // into the state record.
        SentAtTick();
        EXPECT_EQ(Mirror(c.mDest, c.mParam, kIn, c.mMix), c.mExpected);
    }
}

TEST_F(EQHoldersTest, ConsoleValuesReachTheBandGettersAndSignals)
{
    QSignalSpy gain(mPeq.get(), &cPEQDriverInterface::GainChanged);
    QSignalSpy width(mPeq.get(), &cPEQDriverInterface::WidthChanged);
    QSignalSpy freq(mPeq.get(), &cPEQDriverInterface::FreqChanged);
    QSignalSpy bypass(mPeq.get(), &cPEQDriverInterface::BypassChanged);
    QSignalSpy fully(mPeq.get(), &cPEQDriverInterface::FullyBypassedChanged);
    QSignalSpy in(mPeq.get(), &cPEQDriverHolder::inChanged);

    mConsole->SendFromConsole(DEST_PEQ, 16, kIn, 0, 0x8000);
    // The message before this puts the gain at a known 0x8000. Dropping whatever it signalled
    // leaves exactly the two changes that follow.
    gain.clear();
    mConsole->SendFromConsole(DEST_PEQ, 16, kIn, 0, 0);
    // The raw value 0 reads back as -32767, the mirror image of the minus infinity write.
    EXPECT_EQ(mPeq->GetBandGain(1), -32767);
    mConsole->SendFromConsole(DEST_PEQ, 16, kIn, 0, 0x8180);
    // 0x8180 less the 0x8000 offset is 0x180, or 1.5 dB at 256 steps to the decibel.
    EXPECT_EQ(mPeq->GetBandGain(1), 0x180);
    ASSERT_EQ(gain.count(), 2);
    EXPECT_EQ(gain.at(0), (QList<QVariant>{1u, QVariant::fromValue<GAIN>(-32767)}));
    EXPECT_EQ(gain.at(1), (QList<QVariant>{1u, QVariant::fromValue<GAIN>(0x180)}));

    mConsole->SendFromConsole(DEST_PEQ, 21, kIn, 0, 15);
    // The console's 15 comes back in the high byte as 0x0F00. Writing 0x0F80 also stores 15, so
    // the low byte does not survive a round trip.
    EXPECT_EQ(mPeq->GetBandWidth(2), 0x0F00);
    ASSERT_EQ(width.count(), 1);
    EXPECT_EQ(width.at(0), (QList<QVariant>{2u, QVariant::fromValue<UWORD>(0x0F00)}));

    mConsole->SendFromConsole(DEST_HPF_LPF, 13, kIn, 0, 22611);
    // One console parameter shows up under two band numbers: the PEQ holder presents the HPF as
    // its band 4, and the HPF holder as its band 0.
    EXPECT_EQ(mPeq->GetBandFreq(4), 22611);
    EXPECT_EQ(mHpf->GetBandFreq(0), 22611);
    ASSERT_EQ(freq.count(), 1);
    EXPECT_EQ(freq.at(0), (QList<QVariant>{4u, QVariant::fromValue<UWORD>(22611)}));

    // The switch is sent on and then off, so each message is a change and the bypass signal comes
    // twice.
    mConsole->SendFromConsole(DEST_HPF_LPF, 12, kIn, 0, 1);
    mConsole->SendFromConsole(DEST_HPF_LPF, 12, kIn, 0, 0);
    // Bypass is the inverse of the console's in value: 0 means bypassed. It belongs to band 4
    // alone, so band 0 stays active.
    EXPECT_TRUE(mPeq->GetBandBypassed(4));
    EXPECT_FALSE(mPeq->GetBandBypassed(0));
    ASSERT_EQ(bypass.count(), 2);
    EXPECT_EQ(bypass.at(1), (QList<QVariant>{4u, true}));

    mConsole->SendFromConsole(DEST_PEQ, 26, kIn, 0, 1);
    // One switch drives two views, the in property and the fully bypassed state. They are
    // opposite, and each is announced once.
    EXPECT_TRUE(mPeq->property("in").toBool());
    EXPECT_FALSE(mPeq->GetFullyBypassed());
    EXPECT_EQ(fully.count(), 1);
    EXPECT_EQ(in.count(), 1);

    // Another channel's values do not reach the bound drivers.
    mConsole->SendFromConsole(DEST_PEQ, 16, kIn + 1, 0, 0x9000);
    // Still the two signals from the start of the test, so the message for the next input was
    // ignored.
    EXPECT_EQ(gain.count(), 2);

    // A GEQ band takes only its own band's messages (the band is the mix byte).
    cCCDriver* band29 = mGeq->bandGainDrivers()->at(29);
    cCCDriver* band30 = mGeq->bandGainDrivers()->at(30);
    // The two neighbouring bands get different values on the same destination, parameter and
    // channel, so a driver that ignored the mix byte would show the wrong one.
    mConsole->SendFromConsole(DEST_GEQ, 14, kIn, 30, 0x8000);
    mConsole->SendFromConsole(DEST_GEQ, 14, kIn, 29, 0x8C00);
    EXPECT_EQ(band29->GetValue(), 0x8C00);
    // 0x8C00 is the upper end of the band's range from 0x7400 to 0x8C00, hence travel 1.0.
    EXPECT_FLOAT_EQ(band29->floatValue(), 1.0f);
    EXPECT_EQ(band30->GetValue(), 0x8000);
}

TEST_F(EQHoldersTest, PEQTypesMapBothWaysAndUnknownTypesAreLogged)
{
    struct sCase {
        UWORD mLocal;
        UBYTE mQml;
    };
    // These five pairs are checked in both directions. The console numbers have gaps while the
    // graph numbers run from 0 to 4, so one cannot be used in place of the other.
    for (const sCase c : {sCase{0, 0}, {6, 1}, {7, 2}, {10, 3}, {11, 4}}) {
        EXPECT_EQ(cPEQDriverHolder::LocalTypeToQmlPEQType(c.mLocal), c.mQml) << c.mLocal;
        EXPECT_EQ(cPEQDriverHolder::QmlPEQTypeToLocalType(c.mQml), c.mLocal) << int(c.mQml);
    }
    LogCapture log;
    // An unknown number falls back to 0 in either direction, and both mappers log the same text
    // with the number they were given.
    EXPECT_EQ(cPEQDriverHolder::LocalTypeToQmlPEQType(8), 0);
    EXPECT_EQ(cPEQDriverHolder::QmlPEQTypeToLocalType(5), 0);
    EXPECT_EQ(log.Texts(), (QStringList{"Unknown type for mapping 8", "Unknown type for mapping 5"}));

    // A console change of band 3's type: the graph type and the out model follow.
    QSignalSpy type(mPeq.get(), &cPEQDriverInterface::TypeChanged);
    // Console type 7 maps to graph type 2, which is what the signal and the getter must show.
    mConsole->SendFromConsole(DEST_PEQ, 25, kIn, 0, 7);
    ASSERT_EQ(type.count(), 1);
    EXPECT_EQ(type.at(0), (QList<QVariant>{3u, QVariant::fromValue<UBYTE>(2)}));
    EXPECT_EQ(mPeq->GetType(3), 2);
    // The out model belongs to band 3 and the in model, checked below, to band 0.
    EXPECT_EQ(mPeq->outTypeModel()->CurrentMenuItem()->buttonText(), "PEQShelfHiOut");
    mConsole->SendFromConsole(DEST_PEQ, 15, kIn, 0, 11);
    EXPECT_EQ(mPeq->GetType(0), 4);
    EXPECT_EQ(mPeq->inTypeModel()->CurrentMenuItem()->buttonText(), "PEQShelfLowIn");
    mConsole->SendFromConsole(DEST_HPF_LPF, 14, kIn, 0, 2);
    EXPECT_EQ(mPeq->GetType(4), 2); // the HPF slope, unmapped
    EXPECT_EQ(type.at(type.count() - 1), (QList<QVariant>{4u, QVariant::fromValue<UBYTE>(2)}));
    // Band 1 has no type of its own, and reading it gives 0.
    EXPECT_EQ(mPeq->GetType(1), 0);

    // Writes to bands without a type, reads past the bands, an unknown graph type.
    log.Clear();
    // The log and the link are emptied here, so that the exact lists below hold just the messages
    // of the bad calls.
    mLink->Clear();
    mPeq->setType(1, 0);
    // Reading band 5 is past the five bands and is logged, whereas band 1 above is a valid band
    // for which setType has nothing to write.
    EXPECT_EQ(mPeq->GetType(5), 0);
    EXPECT_TRUE(SentAtTick().empty());
    // An unknown graph type is not refused. It maps to 0 with a log entry, and that 0 is sent: the
    // record held 11 from the message above and holds 0 after the tick.
    mPeq->setType(0, 5);
    SentAtTick();
    EXPECT_EQ(Mirror(DEST_PEQ, 15), 0u);
    // The list is compared as a whole, so the order of the entries must match the order of the
    // calls above.
    EXPECT_EQ(log.Texts(),
              (QStringList{"Band index invalid", "Band index out of range", "Unknown type for mapping 5"}));
}

TEST_F(EQHoldersTest, PEQWritesOutsideTheBandsAreLoggedAndSendNothing)
{
    LogCapture log;
    // The limits differ by setting: band 4, the HPF, has a frequency but neither gain nor width.
    // Gain and width therefore fail at 4 and frequency at 5.
    mPeq->SetBandGain(4, 0);
    mPeq->SetBandFreq(5, 20000);
    mPeq->SetBandWidth(4, 0x0100);
    mPeq->SetBandFreqRange(0, 10699, 20000);
    // Reading the gain of band 6 is logged, unlike band 4 on the next line, which quietly returns
    // 0.
    EXPECT_EQ(mPeq->GetBandGain(6), 0);
    EXPECT_EQ(mPeq->GetBandGain(4), 0); // the HPF band has no gain: no message
    EXPECT_TRUE(SentAtTick().empty());
    // Five entries for six calls. The exact comparison also proves that reading the gain of band 4
    // added none.
    EXPECT_EQ(log.Texts(), (QStringList{"Index out of range 4", "Index out of range 5", "Index out of range 4",
                                        "Frequency range not supported", "Index out of range 6"}));
    // The slider drivers stop at band 3; asking for the HPF band gives null, which a caller has to
    // expect.
    EXPECT_EQ(mPeq->getSliderWidthDriver(4), nullptr);
    EXPECT_EQ(mPeq->getSliderWidthDriver(3), mPeq->widthDrivers()->at(3));
    // The AMM side chain has two bands; a third is ignored.
    mAmm->SetBandFreq(2, 30000);
    EXPECT_TRUE(SentAtTick().empty());
}

TEST_F(EQHoldersTest, FlatAndFlattenWriteOnlyWhatTheyOwn)
{
    // The console holds values unlike the flat ones, except GEQ bands other than 3 and 7.
    const UBYTE gains[] = {PARAM_PEQ_B1_GAIN, PARAM_PEQ_B2_GAIN, PARAM_PEQ_B3_GAIN, PARAM_PEQ_B4_GAIN};
    const UBYTE widths[] = {PARAM_PEQ_B1_WIDTH, PARAM_PEQ_B2_WIDTH, PARAM_PEQ_B3_WIDTH, PARAM_PEQ_B4_WIDTH};
    // The three arrays are indexed by the same band number, so their order has to agree, as it
    // does with flatFreqs further down.
    const UBYTE freqs[] = {PARAM_PEQ_B1_FREQ, PARAM_PEQ_B2_FREQ, PARAM_PEQ_B3_FREQ, PARAM_PEQ_B4_FREQ};
    for (int band = 0; band < 4; ++band) {
        mConsole->SendFromConsole(DEST_PEQ, gains[band], kIn, 0, 0x8400);
        mConsole->SendFromConsole(DEST_PEQ, widths[band], kIn, 0, 2);
        mConsole->SendFromConsole(DEST_PEQ, freqs[band], kIn, 0, 30000);
    }
    mConsole->SendFromConsole(DEST_PEQ, 15, kIn, 0, 6);
    mConsole->SendFromConsole(DEST_PEQ, 25, kIn, 0, 7);
    mConsole->SendFromConsole(DEST_PEQ, 26, kIn, 0, 1);
    mConsole->SendFromConsole(DEST_HPF_LPF, 13, kIn, 0, 20000);
    mConsole->SendFromConsole(DEST_HPF_LPF, 12, kIn, 0, 1);
    // The band travels in the mix byte. Bands 3 and 7 get 0x7800, which is -8 dB, and the others
    // 0x8000, the value that flatten writes.
    for (int band = 0; band < cGEQDriverHolder::kBands; ++band)
        mConsole->SendFromConsole(DEST_GEQ, 14, kIn, UBYTE(band), band == 3 || band == 7 ? 0x7800 : 0x8000);

    mPeq->flat();
    SentAtTick();
    // Each band returns to a frequency of its own. All four differ from the seeded 30000, so an
    // untouched band would be noticed.
    const UWORD flatFreqs[] = {18327, 26641, 42798, 52016};
    for (int band = 0; band < 4; ++band) {
        SCOPED_TRACE(band);
        // Gain goes to 0x8000, or 0 dB, and width to 15, which the width list in the ranges test
        // shows as 0.5.
        EXPECT_EQ(Mirror(DEST_PEQ, gains[band]), 0x8000u);
        EXPECT_EQ(Mirror(DEST_PEQ, widths[band]), 15u);
        EXPECT_EQ(Mirror(DEST_PEQ, freqs[band]), flatFreqs[band]);
    }
    EXPECT_EQ(Mirror(DEST_PEQ, 15), 0u);
    EXPECT_EQ(Mirror(DEST_PEQ, 25), 0u);
    // Flattening the PEQ must not switch it out, and the checks after this one show that the HPF's
    // frequency and in switch keep their seeded values too.
    EXPECT_EQ(Mirror(DEST_PEQ, 26), 1u);
    EXPECT_EQ(Mirror(DEST_HPF_LPF, 13), 20000u);
    EXPECT_EQ(Mirror(DEST_HPF_LPF, 12), 1u);

    mGeq->flatten();
    // Here the messages themselves matter: the mirror would read 0x8000 for the 31 bands even if
    // flatten had sent them all.
    const std::vector<cCMNetMessage> sent = SentAtTick();
    std::vector<int> bands;
    for (const cCMNetMessage& message : sent) {
        // Word16At(5) below reads bytes 5 and 6, so a message needs at least seven bytes.
        ASSERT_GE(message.GetLength(), 7u);
        EXPECT_EQ(message.At(1), DEST_GEQ);
        EXPECT_EQ(message.At(2), 14);
        EXPECT_EQ(message.At(3), kIn);
        EXPECT_EQ(message.Word16At(5), 0x8000);
        // In the messages on the link the destination is byte 1, the parameter 2, the channel 3
        // and the mix, here the band, 4.
        bands.push_back(message.At(4));
    }
    // Bands that already stood at 0x8000 sent nothing, so flattening costs two messages here and
    // not 31.
    EXPECT_EQ(bands, (std::vector<int>{3, 7}));
}

TEST_F(EQHoldersTest, ScalesAndRangesPerHolder)
{
    struct sCase {
        const char* mName;
        cPEQDriverInterface* mHolder;
        std::vector<float> mLabelHz;
        QStringList mLabels;
        std::vector<int> mLines;
        int mGainMin, mGainMax;
        double mFreqMin, mFreqMax;
        // Band limits in the encoded 16-bit form that the console uses, unlike mFreqMin and
        // mFreqMax, which bound the graph's axis.
        UWORD mBand0Min, mBand0Max;
    };
    const std::vector<float> fullHz{20, 50, 100, 200, 500, 1000, 2000, 5000, 10000, 20000};
    const QStringList full{"20", "50", "100", "200", "500", "1k", "2k", "5k", "10k", "20k"};
    const std::vector<int> filterLines{12, 6, 0, -6, -12, -20, -40};
    const sCase cases[] = {
        {"PEQ",
         mPeq.get(),
         {50, 100, 200, 500, 1000, 2000, 5000, 10000},
         {"50", "100", "200", "500", "1k", "2k", "5k", "10k"},
         {20, 12, 6, 0, -6, -12, -20},
         -20,
         20,
         20.0,
         20000.0,
         10699,
         56622},
        {"HPF", mHpf.get(), fullHz, full, filterLines, -26, 6, 10.0, 50000.0, 10699, 41314},
        {"gate side chain",
         mScGate.get(),
         {100, 1000, 10000},
         {"100", "1k", "10k"},
         filterLines,
         -20,
         6,
         10.0,
         50000.0,
         10699,
         47406},
        {"comp side chain",
         mScComp.get(),
         {100, 1000, 10000},
         {"100", "1k", "10k"},
         filterLines,
         -20,
         6,
         10.0,
         50000.0,
         10699,
         47406},
        {"AMM side chain", mAmm.get(), fullHz, full, {6, 0, -6, -12, -20, -26}, -26, 6, 10.0, 50000.0, 10699, 47406},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        // Going through the common interface lets one loop check five holders; what is particular
        // to a holder follows after the loop.
        cPEQDriverInterface& h = *c.mHolder;
        std::vector<float> hz;
        QStringList labels;
        for (int i = 0; i < h.GetScaleTextCount(); ++i) {
            hz.push_back(h.GetScaleTextFreq(uint(i)));
            labels << h.GetScaleText(uint(i));
        }
        std::vector<int> lines;
        for (int i = 0; i < h.GetScaleLineCount(); ++i)
            lines.push_back(h.GetScaleLineGain(uint(i)));
        // Comparing floats exactly is fine here, as the listed frequencies are whole numbers that
        // a float holds without rounding.
        EXPECT_EQ(hz, c.mLabelHz);
        EXPECT_EQ(labels, c.mLabels);
        EXPECT_EQ(lines, c.mLines);
        EXPECT_EQ(h.GetGainRangeMin(), c.mGainMin);
        EXPECT_EQ(h.GetGainRangeMax(), c.mGainMax);
        EXPECT_EQ(h.GetFreqRangeMin(), c.mFreqMin);
        EXPECT_EQ(h.GetFreqRangeMax(), c.mFreqMax);
        EXPECT_EQ(h.getFreqMin(0), c.mBand0Min);
        EXPECT_EQ(h.getFreqMax(0), c.mBand0Max);
        // The count itself is the first index past the end, and reading there must give an empty
        // text.
        EXPECT_EQ(h.GetScaleText(uint(h.GetScaleTextCount())), QString());
    }
    // Holder-specific ranges.
    EXPECT_EQ(mPeq->getFreqMax(4), 41314);
    // The drivers allow less than the graph shows: 0x7100 and 0x8F00 are 15 dB below and above
    // 0x8000, while the PEQ graph spans 20 dB either way.
    EXPECT_EQ(mPeq->getGainMin(2), 0x7100);
    EXPECT_EQ(mPeq->getGainMax(2), 0x8F00);
    // The slider value is an index into the width texts, so its maximum is 24 for the 25 entries
    // checked below.
    EXPECT_EQ(mPeq->getSliderWidthValueMax(0), 24);
    EXPECT_EQ(mPeq->getHpfFreqMax(), 41314);
    const QStringList widths = mPeq->widthStrings();
    ASSERT_EQ(widths.size(), 25);
    EXPECT_EQ(widths.first(), "1.5");
    EXPECT_EQ(widths.at(15), "0.5");
    EXPECT_EQ(widths.last(), "1/9");
    EXPECT_EQ(mHpf->getHpfFreqMin(), 10699);
    EXPECT_EQ(mScGate->getScFreqMin(), 10699);
    // Not the same limit as getFreqMax(0), which gives 47406 for this holder in the table above.
    // Changing one does not imply the other.
    EXPECT_EQ(mScGate->getScFreqMax(), 41314);
    EXPECT_EQ(mScGate->property("slopeModel").value<QObject*>(), nullptr);
    EXPECT_FALSE(mScGate->property("hasSC").toBool());
    // The low-pass band starts at 22611, which an earlier test names as 120 Hz, whereas the
    // high-pass band starts at 10699.
    EXPECT_EQ(mAmm->getFreqMin(1), 22611);
    EXPECT_EQ(mAmm->getFreqMax(1), 56622);
    // The two AMM bands report the fixed types 4 and 3; index 2 is past them and gives 0, as does
    // its upper frequency on the next line.
    EXPECT_EQ((std::vector<int>{mAmm->GetType(0), mAmm->GetType(1), mAmm->GetType(2)}), (std::vector<int>{4, 3, 0}));
    EXPECT_EQ(mAmm->getFreqMax(2), 0);
    const QStringList slopes{"12dB Butterworth", "18dB Butterworth", "24dB Butterworth"};
    ASSERT_EQ(mHpf->slopeModel()->items()->count(), 3);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(mHpf->slopeModel()->items()->at(i)->buttonText(), slopes[i]);
        // The item's value equals its row, so slope 2 from the console selects the third text.
        EXPECT_EQ(mHpf->slopeModel()->items()->at(i)->value(), i);
    }
    EXPECT_EQ(mHpf->slopeModel()->modelName(), "HPFSlopeModel");
    EXPECT_EQ(cGEQDriverHolder::NUMBER_OF_GEQ_TYPES, 4);
    // 0x7400 and 0x8C00 lie 0x0C00 either side of 0x8000, which is 12 dB down and up.
    EXPECT_EQ(mGeq->bandGainDrivers()->at(15)->min(), 0x7400);
    EXPECT_EQ(mGeq->bandGainDrivers()->at(15)->max(), 0x8C00);
}

TEST_F(EQHoldersTest, HPFSlopeAndInFollowTheConsole)
{
    QSignalSpy type(mHpf.get(), &cPEQDriverInterface::TypeChanged);
    QSignalSpy bypass(mHpf.get(), &cPEQDriverInterface::BypassChanged);
    mConsole->SendFromConsole(DEST_HPF_LPF, 14, kIn, 0, 2);
    ASSERT_EQ(type.count(), 1);
    EXPECT_EQ(type.at(0), (QList<QVariant>{0u, QVariant::fromValue<UBYTE>(2)}));
    EXPECT_EQ(mHpf->slopeModel()->CurrentMenuItem()->buttonText(), "24dB Butterworth");
    mConsole->SendFromConsole(DEST_HPF_LPF, 12, kIn, 0, 1);
    // In switched on means bypass off, so the value in the signal is the inverse of the one sent.
    EXPECT_EQ(bypass.at(0), (QList<QVariant>{0u, false}));
    QSignalSpy scFreq(mScComp.get(), &cPEQDriverInterface::FreqChanged);
    mConsole->SendFromConsole(DEST_COMP, PARAM_COMP_SC_FILTER_FREQ, kIn, 0, 30000);
    ASSERT_EQ(scFreq.count(), 1);
    EXPECT_EQ(scFreq.at(0), (QList<QVariant>{0u, QVariant::fromValue<UWORD>(30000)}));
    // The side-chain holder has a single band and does not check the index, so band 7 returns the
    // same frequency as band 0.
    EXPECT_EQ(mScComp->GetBandFreq(7), 30000);
}

TEST_F(EQHoldersTest, MetersFollowTheChannelTypeAndStereo)
{
    struct sCase {
        const char* mName;
        cAudioChannel* mChannel;
        bool mStereo;
        bool mPEQ;
        bool mGEQ;
    };
    // The cases run in this order on the same two holders, so each one starts with the meters that
    // the previous one left. The FX send, for instance, has to remove those of the aux, and stereo
    // main has to make them again.
    const sCase cases[] = {
        {"mono input", Input(2), false, true, false},
        {"stereo input", Input(2), true, true, false},
        {"stereo group", Mix(mManager->groupChannels()), true, true, true},
        {"mono aux", Mix(mManager->mixChannels()), false, true, true},
        {"FX send", Mix(mManager->fxSends()), false, false, false},
        {"stereo main", Mix(mManager->mainLRChannels()), true, true, true},
    };
    for (const sCase& c : cases) {
        SCOPED_TRACE(c.mName);
        ASSERT_NE(c.mChannel, nullptr);
        // Set before the Bind calls below, so that the meters made there see the new width.
        c.mChannel->SetStereo(c.mStereo);
        ASSERT_EQ(c.mChannel->hasPEQ(), c.mPEQ);
        ASSERT_EQ(c.mChannel->hasGEQ(), c.mGEQ);
        QPointer<cMeteringDriver> oldPeq = mPeq->peqLMeterDriver();
        // Has to be stored now: once Bind has deleted the meter, oldPeq is null in either case and
        // can no longer tell whether there was one.
        const bool hadPeq = !oldPeq.isNull();
        QSignalSpy peqL(mPeq.get(), &cPEQDriverHolder::peqLMeterDriverChanged);
        QSignalSpy peqR(mPeq.get(), &cPEQDriverHolder::peqRMeterDriverChanged);
        QSignalSpy geqL(mGeq.get(), &cGEQDriverHolder::geqLMeterDriverChanged);
        QSignalSpy geqH(mGeq.get(), &cGEQDriverHolder::geqHighestMeterDriverChanged);
        Bind(*mPeq, c.mChannel);
        Bind(*mGeq, c.mChannel);
        EXPECT_EQ(mPeq->peqLMeterDriver() != nullptr, c.mPEQ);
        EXPECT_EQ(mPeq->peqHighestMeterDriver() != nullptr, c.mPEQ);
        EXPECT_EQ(mPeq->peqRMeterDriver() != nullptr, c.mPEQ && c.mStereo);
        EXPECT_EQ(mGeq->geqLMeterDriver() != nullptr, c.mGEQ);
        EXPECT_EQ(mGeq->geqHighestMeterDriver() != nullptr, c.mGEQ);
        EXPECT_EQ(mGeq->geqRMeterDriver() != nullptr, c.mGEQ && c.mStereo);
        // A meter is a new object on every binding; the old one is gone. Null stays null silently.
        EXPECT_TRUE(oldPeq.isNull());
        // Reads as one signal if there was a meter before or there is one now, otherwise none.
        // Going from the aux to the FX send announces the loss once, and from the FX send to
        // stereo main the new meter once.
        EXPECT_EQ(peqL.count(), hadPeq || c.mPEQ ? 1 : 0);
        EXPECT_LE(peqR.count(), 1);
        EXPECT_LE(geqL.count(), 1);
        EXPECT_LE(geqH.count(), 1);
    }
}

TEST_F(EQHoldersTest, RebindingKeepsEveryDriverAndListAndAnnouncesOnlyTheNewTarget)
{
    // These lists are copies of the pointers, so they still show the old objects if a model should
    // replace its items.
    const QList<cParamDriver*> gains = mPeq->gainDrivers()->items();
    const QList<cParamDriver*> freqs = mPeq->freqDrivers()->items();
    const QList<cParamDriver*> types = mPeq->typeDrivers()->items();
    const QList<cCCDriver*> bands = mGeq->bandGainDrivers()->items();
    ASSERT_EQ(freqs.size(), 5);
    // The fifth frequency driver is the HPF's own, shared between the list and the property rather
    // than duplicated.
    EXPECT_EQ(freqs.last(), mPeq->hpfFreqDriver());
    // Fewer types than bands, so a band number is not an index into this list: band 3 has a type
    // although the list ends at index 2.
    ASSERT_EQ(types.size(), 3);
    ASSERT_EQ(bands.size(), 31);
    cParamDriver* const hpfFreq = mHpf->hpfFreqDriver();
    cParamDriver* const ammLpf = mAmm->lpfFreqDriver();

    std::vector<std::unique_ptr<QSignalSpy>> spies;
    // Filled together with spies, so senders[i] is the object that spies[i] watches.
    std::vector<const QObject*> senders;
    for (QObject* object :
         std::initializer_list<QObject*>{mPeq.get(), mHpf.get(), mScGate.get(), mAmm.get(), mGeq.get(),
                                         mPeq->gainDrivers(), mPeq->freqDrivers(), mGeq->bandGainDrivers()}) {
        const QMetaObject* meta = object->metaObject();
        // Counts from 0 and not from methodOffset, so that inherited signals such as those of the
        // band interface are watched too. QObject's own two are left out by name, and the meter
        // signals because meters are new on each binding.
        for (int i = 0; i < meta->methodCount(); ++i) {
            const QMetaMethod method = meta->method(i);
            const QByteArray name = method.name();
            if (method.methodType() != QMetaMethod::Signal || name.contains("Meter") || name == "destroyed" ||
                name == "objectNameChanged")
                continue;
            spies.push_back(std::make_unique<QSignalSpy>(object, method));
            senders.push_back(object);
        }
    }
    // The aux is chosen for what it lacks: it has no HPF, so hasHPF has to change while the HPF
    // drivers still follow the channel.
    cAudioChannel* aux = Mix(mManager->mixChannels(), 2);
    QSignalSpy hasHPF(mPeq.get(), &cPEQDriverHolder::hasHPFChanged);
    for (cDriverHolderInterface* holder : std::initializer_list<cDriverHolderInterface*>{
             mPeq.get(), mHpf.get(), mScGate.get(), mScComp.get(), mAmm.get(), mGeq.get()})
        Bind(*holder, aux);

    EXPECT_EQ(mPeq->gainDrivers()->items(), gains);
    EXPECT_EQ(mPeq->freqDrivers()->items(), freqs);
    EXPECT_EQ(mPeq->typeDrivers()->items(), types);
    EXPECT_EQ(mGeq->bandGainDrivers()->items(), bands);
    EXPECT_EQ(mHpf->hpfFreqDriver(), hpfFreq);
    EXPECT_EQ(mAmm->lpfFreqDriver(), ammLpf);
    const auto index = UBYTE(aux->channelIndex());
    EXPECT_EQ(gains.first()->GetChannel(), index);
    // The shared HPF driver moves to the new channel but keeps its own destination within the
    // PEQ's list.
    EXPECT_EQ(freqs.last()->GetChannel(), index);
    EXPECT_EQ(freqs.last()->GetDest(), DEST_HPF_LPF);
    EXPECT_EQ(bands.at(30)->GetChannel(), index);
    // Just the channel is re-targeted. The mix byte holds the band and must remain 30, or the
    // driver would move another fader.
    EXPECT_EQ(bands.at(30)->GetMix(), 30);
    EXPECT_EQ(mScGate->scFreqDriver()->GetChannel(), index);
    EXPECT_FALSE(mPeq->hasHPF());
    EXPECT_FALSE(mHpf->hasHPF());
    // The band interfaces tell once that their bands now write another channel: a drag on a graph that
    // was writing them ends.
    const auto bandInterface = [&](std::size_t i) {
        // The sender decides what is right, as a signal with the same name from the GEQ holder or
        // from one of the lists must not fire.
        const QObject* sender = senders[i];
        return sender == mPeq.get() || sender == mHpf.get() || sender == mScGate.get() || sender == mAmm.get();
    };
    for (std::size_t i = 0; i < spies.size(); ++i) {
        const auto& spy = spies[i];
        // The spy returns the full signature with its parentheses, so the name is matched by its
        // start.
        const QByteArray name = spy->signal();
        if (name.startsWith("hasHPFChanged") || (name.startsWith("targetChanged") && bandInterface(i)))
            EXPECT_EQ(spy->count(), 1) << name.constData();
        else
            EXPECT_EQ(spy->count(), 0) << name.constData();
        // Emptied for the second round below, in which even the two signals allowed here must not
        // come.
        spy->clear();
    }
    // The same channel again (a stereo change re-binds it) and a null channel change nothing.
    for (cDriverHolderInterface* holder : std::initializer_list<cDriverHolderInterface*>{
             mPeq.get(), mHpf.get(), mScGate.get(), mScComp.get(), mAmm.get(), mGeq.get()})
        Bind(*holder, aux);
    // A null channel leaves the drivers on their last target, which the next line checks.
    Bind(*mPeq, nullptr);
    EXPECT_EQ(gains.first()->GetChannel(), index);
    for (const auto& spy : spies)
        EXPECT_EQ(spy->count(), 0) << spy->signal().constData() << " after binding the same channel again";
}

TEST_F(EQHoldersTest, DestructionAnnouncesEachPublishedDriverEmptyBeforeItGoes)
{
    // The three pointers watch for deletion: a driver published as a property, one reached through
    // a list and a meter. The destructor has to take all of them along.
    QPointer<cParamDriver> hpfIn = mPeq->hpfInDriver();
    QPointer<cParamDriver> gain = mPeq->gainDrivers()->at(0);
    QPointer<cMeteringDriver> meter = mPeq->peqLMeterDriver();
    ASSERT_TRUE(meter);
    QStringList announced;
    // Takes the holder out of the fixture so that the test can delete it at a chosen moment; the
    // reset in TearDown then finds nothing to do.
    cPEQDriverHolder* peq = mPeq.release();
    using tNotify = void (cPEQDriverHolder::*)();
    const std::pair<const char*, tNotify> notifies[] = {
        {"hpfInDriver", &cPEQDriverHolder::hpfInDriverChanged},
        {"hpfFreqDriver", &cPEQDriverHolder::hpfFreqDriverChanged},
        {"peqLMeterDriver", &cPEQDriverHolder::peqLMeterDriverChanged},
        {"peqHighestMeterDriver", &cPEQDriverHolder::peqHighestMeterDriverChanged}};
    for (const auto& [name, notify] : notifies) {
        // The slot runs while the holder is being destroyed and reads the property back at that
        // moment. A name is noted just when the property is already null, so signalling before
        // clearing the pointer would leave it out of the list.
        QObject::connect(peq, notify, peq, [&announced, peq, name = name] {
            if (peq->property(name).value<QObject*>() == nullptr)
                announced << name;
        });
    }
    {
        QMutexLocker lock(&mSystem->DataLock());
        delete peq;
    }
    // The order is part of the check: the HPF drivers are announced before the meters.
    EXPECT_EQ(announced, (QStringList{"hpfInDriver", "hpfFreqDriver", "peqLMeterDriver", "peqHighestMeterDriver"}));
    EXPECT_TRUE(hpfIn.isNull());
    EXPECT_TRUE(gain.isNull());
    EXPECT_TRUE(meter.isNull());
}

TEST_F(EQHoldersTest, TheSelectedChannelHolderMakesTheEQHoldersOnceInBindingOrder)
{
    using tHolder = cSelectedAudioChannelDriverHolder;
    // Listed in the order in which the first binding has to announce the holders, because this
    // array is compared directly with the recorded order.
    const char* const names[] = {"geqDriverHolder",    "peqDriverHolder",    "hpfDriverHolder",
                                 "scGateDriverHolder", "scCompDriverHolder", "ammSideChainDriverHolder"};
    const std::pair<const char*, void (tHolder::*)()> notifies[] = {
        {names[0], &tHolder::geqDriverHolderChanged},    {names[1], &tHolder::peqDriverHolderChanged},
        {names[2], &tHolder::hpfDriverHolderChanged},    {names[3], &tHolder::scGateDriverHolderChanged},
        {names[4], &tHolder::scCompDriverHolderChanged}, {names[5], &tHolder::ammSideChainDriverHolderChanged}};
    // Built without a channel, so the connections below are in place before the first Bind makes
    // the six holders.
    auto* holder = [&] {
        QMutexLocker lock(&mSystem->DataLock());
        return new tHolder(nullptr, mManager.get(), nullptr);
    }();
    QStringList order;
    QStringList emptied;
    for (const auto& [name, notify] : notifies) {
        // One slot serves both ends of the life: a signal with a holder present goes to order, and
        // one that finds the property empty goes to emptied.
        QObject::connect(holder, notify, holder, [&order, &emptied, holder, name = name] {
            (holder->property(name).value<QObject*>() ? order : emptied) << name;
        });
    }
    auto read = [&](const char* name) { return holder->property(name).value<QObject*>(); };

    Bind(*holder, Input(1));
    EXPECT_EQ(order, (QStringList{std::begin(names), std::end(names)}));
    EXPECT_TRUE(read("scGateDriverHolder")->inherits("cSCGateDriverHolder"));
    EXPECT_TRUE(read("scCompDriverHolder")->inherits("cSCCompDriverHolder"));
    // The two side-chain holders have the same interface, so their destination and parameter are
    // checked to rule out a swap.
    const cParamDriver* compFreq = holder->scCompDriverHolder()->scFreqDriver();
    EXPECT_EQ(compFreq->GetDest(), DEST_COMP);
    EXPECT_EQ(compFreq->GetParam(), PARAM_COMP_SC_FILTER_FREQ);
    const cParamDriver* gateIn = holder->scGateDriverHolder()->scInDriver();
    EXPECT_EQ(gateIn->GetDest(), DEST_GATE);
    EXPECT_EQ(gateIn->GetParam(), 25);
    // Being a child of the selected-channel holder ties its lifetime to that holder.
    EXPECT_EQ(holder->peqDriverHolder()->parent(), holder);

    std::vector<QObject*> made;
    for (const char* name : names)
        made.push_back(read(name));
    // Cleared so that the emptiness check after the second Bind covers just that binding.
    order.clear();
    Bind(*holder, Input(2));
    EXPECT_TRUE(order.isEmpty());
    for (std::size_t i = 0; i < made.size(); ++i)
        EXPECT_EQ(read(names[i]), made[i]) << names[i];
    // The inner holders are kept but must pass the new channel on to their drivers; the first and
    // the last of the checked kinds are sampled.
    EXPECT_EQ(holder->peqDriverHolder()->gainDrivers()->at(0)->GetChannel(), 2);
    EXPECT_EQ(holder->ammSideChainDriverHolder()->hpfFreqDriver()->GetChannel(), 2);

    delete holder;
    // Both lists are sorted before comparing, because the order in which the holders are emptied
    // is not prescribed here.
    emptied.sort();
    QStringList all{std::begin(names), std::end(names)};
    all.sort();
    EXPECT_EQ(emptied, all);
}

TEST_F(EQHoldersTest, BlockMetersReadTheirSideOfTheChannelsMeterWords)
{
    // Type-6 input meters: 22 bytes per input, the PEQ word 6 bytes in; input 3 is the right of 2 and 3.
    constexpr int kStride = 22;
    constexpr int kPEQWord = 6;
    // The right side is deliberately the louder one, 1 dB against -6 dB, so that a highest meter
    // cannot pass by reading the left.
    constexpr GAIN kLeft = -0x600;
    constexpr GAIN kRight = 0x100;
    // 1056 bytes are 48 strides of 22.
    cCMNetMessage meters(1056, MV_MT_METER_A);
    meters.Clear();
    for (const auto& [input, gain] : {std::pair{2, kLeft}, std::pair{3, kRight}}) {
        // Adds the same 0x8000 offset as the parameters use: -0x600 becomes 0x7A00 and 0x100
        // becomes 0x8100.
        const auto word = static_cast<UWORD>(gain + 0x8000);
        // The word is stored low byte first. For input 2 it starts at 2 * 22 + 6 = 50, so byte 50
        // gets 0x00 and byte 51 gets 0x7A; input 3 uses bytes 72 and 73.
        meters.Put(input * kStride + kPEQWord, static_cast<UBYTE>(word));
        meters.Put(input * kStride + kPEQWord + 1, static_cast<UBYTE>(word >> 8));
    }
    struct sCase {
        bool mStereo;
        GAIN mHighest;
    };
    // In mono the louder neighbour must be ignored, so the highest meter equals the left; in
    // stereo the same message has to give the right side's value.
    for (const sCase c : {sCase{false, kLeft}, sCase{true, kRight}}) {
        SCOPED_TRACE(c.mStereo ? "stereo" : "mono");
        Input(2)->SetStereo(c.mStereo);
        // The binding makes new meters that fit the width just set, so it has to come before the
        // message is sent.
        Bind(*mPeq, Input(2));
        mConsole->SendFromConsole(meters);
        // Called by hand in place of the timer, so that the meters take up the new words before
        // they are read.
        cGlobalUpdate::Instance()->UpdateTimer();
        EXPECT_EQ(mPeq->peqLMeterDriver()->gain(), kLeft);
        EXPECT_EQ(mPeq->peqHighestMeterDriver()->gain(), c.mHighest);
        // In mono the right meter is null, so it must not be dereferenced.
        if (c.mStereo) {
            EXPECT_EQ(mPeq->peqRMeterDriver()->gain(), kRight);
        }
    }
}

} // namespace
