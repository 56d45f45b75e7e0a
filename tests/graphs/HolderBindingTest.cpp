// The graph bound to the real parametric-EQ holder of an input channel over the in-process console
// system with the offline responders: console values reach the bands, a drag reaches the console once.
#include "ChannelManagerFixture.h"

#include "AudioChannel.h"
#include "HPFQmlBand.h"
#include "MessageTypes.h"
#include "PEQDriverHolder.h"
#include "PEQQmlBackEnd.h"
#include "PEQQmlBand.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr UBYTE kIn = 4; // console index of input 5

class HolderBindingTest : public ChannelManagerFixture
{
protected:
    void SetUp() override
    {
        ChannelManagerFixture::SetUp();
        Build();
        mConsole->SendFromConsole(DEST_PEQ, 13, kIn, 0, 30000);   // band 0 frequency
        mConsole->SendFromConsole(DEST_PEQ, 16, kIn, 0, 0x8300);  // band 1 gain, +3 dB
        mConsole->SendFromConsole(DEST_HPF_LPF, 13, kIn, 0, 22611); // the high-pass band
        QMutexLocker lock(&mSystem->DataLock());
        auto* input = qobject_cast<cAudioChannel*>(mManager->inputChannels()->at(kIn));
        mPeq = std::make_unique<cPEQDriverHolder>(input, nullptr, nullptr);
    }
    void TearDown() override
    {
        mItem.reset();
        {
            QMutexLocker lock(&mSystem->DataLock());
            mPeq.reset();
        }
        ChannelManagerFixture::TearDown();
    }

    std::unique_ptr<cPEQDriverHolder> mPeq;
    std::unique_ptr<cPEQQmlBackEnd> mItem = std::make_unique<cPEQQmlBackEnd>();
};

TEST_F(HolderBindingTest, ConsoleValuesReachTheBandsAndADragReachesTheConsoleOnce)
{
    std::vector<cPEQQmlBandBase*> bands;
    auto list = mItem->bandList();
    for (int i = 0; i < 4; ++i)
        bands.push_back(new cPEQQmlBand(mItem.get()));
    bands.push_back(new cHPFQmlBand(mItem.get()));
    for (auto* band : bands)
        list.append(&list, band);
    mItem->setDriver(mPeq.get());
    mItem->setSize(QSizeF(500, 200));
    mItem->setAllowSizeChanges(true);
    mItem->setQMLPEQObjectAndStart(nullptr);
    mItem->setQMLPEQObjectAndStart(nullptr);

    EXPECT_EQ(bands[0]->mFrequency, 30000);
    EXPECT_EQ(GAIN(bands[1]->mGain), 0x300);
    EXPECT_EQ(bands[4]->mFrequency, 22611);

    // A console inform after binding.
    mConsole->SendFromConsole(DEST_PEQ, 16, kIn, 0, 0x7A00);
    EXPECT_EQ(GAIN(bands[1]->mGain), -0x600);

    bands[0]->setDragPos(250, 100);
    const UWORD dragged = mItem->XPosToFrequency(250);
    ASSERT_EQ(bands[0]->mFrequency, dragged);
    mLink->Clear();
    mConsole->RunTicks();
    // The frequency and the (re-limited, unchanged) gain of the dragged bell.
    EXPECT_EQ(mLink->Sent().size(), 2u);
    EXPECT_EQ(mConsole->MirrorValue(DEST_PEQ, 13, kIn, 0), dragged);
}

} // namespace
