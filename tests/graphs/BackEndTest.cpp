// The graph back-end: grid strings and labels, band indices beyond the list, binding a holder, the
// gestures sent back to it, and the combined curve.
#include "KXConversions.h"
#include "LogCapture.h"
#include "PEQDriverInterface.h"
#include "PEQQmlBackEnd.h"
#include "PEQQmlBand.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QPointer>
#include <QSignalSpy>

#include <vector>

namespace {

// The field order matters, since a test fills a whole band by position. Frequencies are codes, not
// hertz, and gains count 256 steps to the dB.
struct sBandValues {
    GAIN mGain = 0;
    UWORD mFreq = 0;
    UWORD mWidth = 0;
    UBYTE mType = 0;
    UWORD mMin = 10699;
    UWORD mMax = 56622;
    bool mBypassed = false;
};

// A holder of a few bands that answers from its own values and records what the graph writes.
class TestHolder : public cPEQDriverInterface
{
public:
    // The accessors below use at(), so an index beyond the five bands throws instead of reading
    // stray memory.
    std::vector<sBandValues> mBands = std::vector<sBandValues>(5);
    int mGainMin = -15;
    int mGainMax = 15;
    double mFreqMin = 40.0;
    double mFreqMax = 16000.0;
    bool mFullyBypassed = false;
    // Pairs of band index and written code, in the order the graph made the calls.
    std::vector<std::pair<uint, UWORD>> mFreqWrites;
    std::vector<std::pair<uint, GAIN>> mGainWrites;

    GAIN GetBandMeter(uint) override { return 0; }
    GAIN GetBandGain(uint i) override { return mBands.at(i).mGain; }
    UWORD GetBandFreq(uint i) override { return mBands.at(i).mFreq; }
    UWORD GetBandWidth(uint i) override { return mBands.at(i).mWidth; }
    UWORD getFreqMin(uint i) override { return mBands.at(i).mMin; }
    UWORD getFreqMax(uint i) override { return mBands.at(i).mMax; }
    UBYTE GetType(unsigned int i) const override { return mBands.at(i).mType; }
    bool GetBandBypassed(uint i) override { return mBands.at(i).mBypassed; }
    bool GetFullyBypassed() override { return mFullyBypassed; }
    int GetScaleTextCount() override { return 2; }
    float GetScaleTextFreq(uint i) override { return i == 0 ? 100.0f : 1000.0f; }
    QString GetScaleText(uint i) override { return i == 0 ? "100Hz" : "1kHz"; }
    int GetScaleLineCount() override { return 3; }
    // Gives lines at 10, 0 and -10 dB for the indices 0 to 2.
    int GetScaleLineGain(uint i) override { return 10 - 10 * int(i); }
    int GetGainRangeMin() override { return mGainMin; }
    int GetGainRangeMax() override { return mGainMax; }
    double GetFreqRangeMin() override { return mFreqMin; }
    double GetFreqRangeMax() override { return mFreqMax; }

    void SetBandMeter(uint, GAIN) override {}
    // Only recorded: the band's stored gain stays as it was and no signal answers.
    void SetBandGain(uint i, GAIN g) override { mGainWrites.emplace_back(i, g); }
    // The console's echo comes back through the holder's signal, as the real holders do.
    void SetBandFreq(uint i, UWORD f) override
    {
        // Recorded before the signal goes out. With a direct connection the echo reaches the graph
        // inside this call, while the drag that caused it is still being handled.
        mFreqWrites.emplace_back(i, f);
        emit FreqChanged(i, f);
    }
    void SetBandWidth(uint, UWORD) override {}
    void SetBandFreqRange(uint, UWORD, UWORD) override {}
    void SetBandType(uint, UBYTE) override {}
    void SetBandBypassed(uint, bool) override {}
};

class BackEndTest : public ::testing::Test
{
protected:
    // The bands are added through the list property, the way QML adds them. The graph is their
    // parent and deletes them, so mBands holds borrowed pointers. The list needs a variable of its
    // own because append takes its address.
    void AddBands(int Count)
    {
        for (int i = 0; i < Count; ++i) {
            auto* band = new cPEQQmlBand(&mItem);
            auto list = mItem.bandList();
            list.append(&list, band);
            mBands.push_back(band);
        }
    }
    // The size is set while changes are still barred; allowing them then makes the graph take it
    // over. A later setSize works directly.
    void Resize(int Width, int Height)
    {
        mItem.setSize(QSizeF(Width, Height));
        mItem.setAllowSizeChanges(true);
    }
    // Returns the texts in list order: the frequency labels first, then the gains from top to
    // bottom.
    QStringList Labels() const
    {
        QStringList texts;
        for (int i = 0; i < mItem.scaleTextList()->count(); ++i)
            texts << mItem.scaleTextList()->at(i)->scaleText();
        return texts;
    }
    cPEQQmlBackEnd mItem;
    std::vector<cPEQQmlBand*> mBands;
};

TEST_F(BackEndTest, DefaultAxisGridAndLabels)
{
    // Half of 325 is 162.5. The zero line expected below lies at 163.5, on a half pixel like the
    // frequency lines.
    Resize(1000, 325);
    mItem.setQMLPEQObjectAndStart(nullptr);
    // The marks below 0 dB carry their sign: the scale reads the same way up and down.
    EXPECT_EQ(Labels(), QStringList({"50", "100", "200", "500", "1k", "2k", "5k", "10k", "12", "6", "0", "-6", "-12"}));
    EXPECT_DOUBLE_EQ(mItem.zeroYPos(), 163.5);
    EXPECT_EQ(mItem.svgPathDataScaleZero(), "M 0,163.5 L 1000,163.5 ");
    // 30–90 Hz, 200–900 Hz and 2–9 kHz minor plus four gain lines; 100 Hz, 1 kHz and 10 kHz major.
    EXPECT_EQ(mItem.svgPathDataScaleMajor().count("M "), 3);
    EXPECT_EQ(mItem.svgPathDataScaleMinor().count("M "), 7 + 8 + 8 + 4);
    EXPECT_TRUE(mItem.svgPathDataScaleMajor().startsWith("M 232.5,0 L 232.5,325 ")) << qPrintable(mItem.svgPathDataScaleMajor());

    // The tick announces the strings once.
    QSignalSpy major(&mItem, &cPEQQmlBackEnd::svgPathDataScaleMajorChanged);
    QSignalSpy zero(&mItem, &cPEQQmlBackEnd::zeroYPosChanged);
    mItem.InternalActionTick();
    mItem.InternalActionTick();
    EXPECT_EQ(major.count(), 1);
    EXPECT_EQ(zero.count(), 1);
}

TEST_F(BackEndTest, ExactStringsOfASmallGraph)
{
    Resize(60, 40);
    // Takes 10 pixels at the bottom for the labels, so the vertical lines end at 30 of 40.
    mItem.setXScaleMargin(10);
    mItem.setQMLPEQObjectAndStart(nullptr);
    // 100 Hz, 1 kHz and 10 kHz at columns 13, 33 and 53 of 60; 90 Hz falls on column 13 as well.
    EXPECT_EQ(mItem.svgPathDataScaleMajor(), "M 13.5,0 L 13.5,30 M 33.5,0 L 33.5,30 M 53.5,0 L 53.5,30 ");
    EXPECT_EQ(mItem.svgPathDataScaleMinor(),
              "M 3.5,0 L 3.5,30 M 6.5,0 L 6.5,30 M 7.5,0 L 7.5,30 M 9.5,0 L 9.5,30 M 10.5,0 L 10.5,30 "
              "M 12.5,0 L 12.5,30 M 13.5,0 L 13.5,30 M 19.5,0 L 19.5,30 M 23.5,0 L 23.5,30 M 26.5,0 L 26.5,30 "
              "M 27.5,0 L 27.5,30 M 29.5,0 L 29.5,30 M 30.5,0 L 30.5,30 M 32.5,0 L 32.5,30 M 33.5,0 L 33.5,30 "
              "M 40.5,0 L 40.5,30 M 43.5,0 L 43.5,30 M 46.5,0 L 46.5,30 M 47.5,0 L 47.5,30 M 49.5,0 L 49.5,30 "
              "M 50.5,0 L 50.5,30 M 52.5,0 L 52.5,30 M 53.5,0 L 53.5,30 "
              "M 0,9 L 60,9 M 0,15 L 60,15 M 0,27 L 60,27 M 0,33 L 60,33 ");
    EXPECT_EQ(mItem.svgPathDataScaleZero(), "M 0,20.5 L 60,20.5 ");
    // The eight frequency labels hold rows 0 to 7, which makes row 8 the topmost gain label.
    const auto* gain12 = mItem.scaleTextList()->at(8);
    EXPECT_EQ(gain12->scaleText(), "12");
    // 40 pixels for 40 dB make one pixel per dB, so 12 dB lies 12 pixels above the zero line: 20.5
    // - 12 = 8.5.
    EXPECT_EQ(gain12->position(), QPointF(0, 8.5));
    const auto* first = mItem.scaleTextList()->at(0);
    EXPECT_EQ(first->position().y(), 35) << "centred in the label band at the bottom";
    // Labels keep their exact position, while the 50 Hz line below is snapped to 7.5.
    EXPECT_NEAR(first->position().x(), 7.958, 0.001);
}

// The labels of a graph of the given size, as a new graph lays them out: text and centre of each.
QList<QPair<QString, QPointF>> FreshLabels(int Width, int Height)
{
    // A separate graph that has known no other size. Its labels go when it does, so texts and
    // positions are copied out.
    cPEQQmlBackEnd fresh;
    fresh.setSize(QSizeF(Width, Height));
    fresh.setAllowSizeChanges(true);
    fresh.setQMLPEQObjectAndStart(nullptr);
    QList<QPair<QString, QPointF>> labels;
    for (const cPEQScaleText* label : *fresh.scaleTextList())
        labels.append({label->scaleText(), label->position()});
    return labels;
}

TEST_F(BackEndTest, LaidOutAgainTheScaleKeepsItsLabelsAndAHiddenGraphWaitsForItsShow)
{
    Resize(1000, 325);
    mItem.setQMLPEQObjectAndStart(nullptr);
    mItem.InternalActionTick();
    const auto labels = [this] {
        QList<QPair<QString, QPointF>> now;
        for (const cPEQScaleText* label : *mItem.scaleTextList())
            now.append({label->scaleText(), label->position()});
        return now;
    };
    // A QPointer turns null when its object is deleted. A label made anew is thus noticed even if
    // it lands at the same address.
    QList<QPointer<cPEQScaleText>> made;
    for (cPEQScaleText* label : *mItem.scaleTextList())
        made.append(label);
    ASSERT_EQ(made.size(), 13);
    // Together the three spies would catch a list that is emptied and filled again as well as one
    // with rows exchanged.
    QSignalSpy reset(mItem.scaleTextList(), &QAbstractItemModel::modelReset);
    QSignalSpy removed(mItem.scaleTextList(), &QAbstractItemModel::rowsRemoved);
    QSignalSpy inserted(mItem.scaleTextList(), &QAbstractItemModel::rowsInserted);
    QSignalSpy grid(&mItem, &cPEQQmlBackEnd::svgPathDataScaleMinorChanged);

    // Shown: a new size moves the labels it has.
    mItem.setSize(QSizeF(500, 200));
    EXPECT_EQ(labels(), FreshLabels(500, 200));
    // Hidden: sizes passing through change nothing until the show, which finds the size it had.
    mItem.setVisible(false);
    // The size passes through 1000 x 40 and ends where it was, so the show has nothing to lay out.
    mItem.setSize(QSizeF(1000, 40));
    mItem.setSize(QSizeF(500, 200));
    mItem.InternalActionTick();
    // Read after a tick, so that an announcement still waiting from the earlier resize is not
    // counted against the show.
    const int gridBefore = int(grid.count());
    mItem.setVisible(true);
    mItem.InternalActionTick();
    EXPECT_EQ(grid.count(), gridBefore) << "the grid of an unchanged size was laid out again";
    // Hidden and resized for good: the show lays the scale out for the new size.
    mItem.setVisible(false);
    mItem.setSize(QSizeF(1000, 325));
    // While hidden, the graph still works with the old width; the new one counts from the show on.
    EXPECT_EQ(mItem.WidthPx(), 500);
    mItem.setVisible(true);
    EXPECT_EQ(mItem.WidthPx(), 1000);
    EXPECT_EQ(labels(), FreshLabels(1000, 325));

    // Objects given to deleteLater live until this event is delivered. Without it a replaced label
    // would still be there and its QPointer would not be null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    for (int row = 0; row < made.size(); ++row)
        EXPECT_EQ(made[row].data(), mItem.scaleTextList()->at(row)) << "label " << row << " was made again";
    EXPECT_EQ(reset.count() + removed.count() + inserted.count(), 0);
}

TEST_F(BackEndTest, BandIndicesBeyondTheList)
{
    AddBands(5);
    LogCapture log;
    mItem.SetBandGain(7, 256);
    mItem.SetBandMeter(7, 0);
    mItem.SetBandFreq(7, 20000);
    mItem.SetBandType(7, 1);
    // Four calls with a bad index but only two messages: some setters ignore such an index
    // silently. None of them may crash.
    EXPECT_EQ(log.Texts(), QStringList({"Band index out of range 7", "Band index out of range 7"}));
    log.Clear();
    mItem.SetBandWidth(7, 0);
    mItem.SetBandFreqRange(7, 0, 1);
    mItem.SetBypass(7, true);
    // A read beyond the list gives 0 and is logged like the writes before it, which makes four
    // messages for the four calls.
    EXPECT_EQ(mItem.GetBandFreq(7), 0);
    EXPECT_EQ(log.Count("Band index out of range"), 4);
    // Index 4 is the last valid one with five bands, so the bound must not be one too strict.
    mItem.SetBandGain(4, 512);
    EXPECT_EQ(mBands[4]->mGain, 512);
}

TEST_F(BackEndTest, SizeChangesOnlyWhenAllowedAndValid)
{
    mItem.setSize(QSizeF(500, 200));
    // Without permission the graph keeps its initial width of 0 and height of 325.
    EXPECT_EQ(mItem.WidthPx(), 0);
    EXPECT_EQ(mItem.HeightPx(), 325);
    mItem.setAllowSizeChanges(true);
    EXPECT_EQ(mItem.WidthPx(), 500);
    // 200 pixels shared by the default 40 dB range.
    EXPECT_DOUBLE_EQ(mItem.PixelsPerDb(), 5.0);
    mItem.setSize(QSizeF(0, 100));
    EXPECT_EQ(mItem.WidthPx(), 500) << "sizes of 0 are ignored";
}

TEST_F(BackEndTest, BindingReadsTheHolderAndEmptyGainRangeKeepsTheScale)
{
    AddBands(5);
    TestHolder holder;
    // By position: gain 3 dB, frequency, width, type, lowest and highest frequency, bypassed.
    // Every value differs from the defaults, so one that is not copied shows up.
    holder.mBands[2] = {3 * 256, 30000, 0x0400, cPEQQmlBand::LFSHELF, 20000, 40000, true};
    holder.mFullyBypassed = true;
    QSignalSpy changed(&mItem, &cPEQQmlBackEnd::driverChanged);
    mItem.setDriver(&holder);
    // Setting the same holder again is no change and must not signal.
    mItem.setDriver(&holder);
    EXPECT_EQ(changed.count(), 1);
    EXPECT_EQ(mBands[2]->mGain, 3 * 256);
    EXPECT_EQ(mBands[2]->mFrequency, 30000);
    EXPECT_EQ(mBands[2]->mWidth, 0x0400);
    EXPECT_EQ(mBands[2]->GetType(), cPEQQmlBand::LFSHELF);
    EXPECT_EQ(mBands[2]->mFrequencyRangeMin, 20000);
    EXPECT_EQ(mBands[2]->mFrequencyRangeMax, 40000);
    EXPECT_TRUE(mBands[2]->mBypassed);
    EXPECT_EQ(mItem.gainRangeMax(), 15);
    EXPECT_EQ(mItem.XPosToFrequency(0), 0) << "no width yet";
    Resize(300, 300);
    // The range now comes from the holder: 300 pixels over the 30 dB from -15 to 15.
    EXPECT_DOUBLE_EQ(mItem.PixelsPerDb(), 10.0);
    // The left edge is the holder's lowest frequency, 40 Hz.
    EXPECT_EQ(mItem.XPosToFrequency(0), UWORD(FrequencyToUWORD(40.0)));

    // The holder's signals reach the bands; writing null disconnects.
    emit holder.GainChanged(1, -512);
    // -512 is -2 dB; the cast compares the stored gain as a signed number.
    EXPECT_EQ(SWORD(mBands[1]->mGain), -512);
    mItem.setDriver(nullptr);
    EXPECT_EQ(changed.count(), 2);
    // Would set the band to 0 if the old holder were still connected.
    emit holder.GainChanged(1, 0);
    EXPECT_EQ(SWORD(mBands[1]->mGain), -512);
    mItem.setQMLPEQObjectAndStart(nullptr);
    EXPECT_EQ(mItem.scaleTextList()->at(0)->scaleText(), "50") << "defaults without a holder";

    // An empty gain range would divide by zero: the previous scale stays.
    TestHolder flat;
    flat.mGainMin = flat.mGainMax = 6;
    mItem.setDriver(&flat);
    // The 10 pixels per dB from the first holder remain, where 300 / 0 would have been computed.
    EXPECT_DOUBLE_EQ(mItem.PixelsPerDb(), 10.0);
}

TEST_F(BackEndTest, ADragSendsOneWriteAndTheEchoChangesNothing)
{
    AddBands(3);
    TestHolder holder;
    mItem.setDriver(&holder);
    Resize(400, 200);
    mItem.setQMLPEQObjectAndStart(nullptr);
    mItem.setQMLPEQObjectAndStart(nullptr); // a second start is ignored
    // Binding and start may have marked the bands; cleared so that the checks below see only later
    // changes.
    for (auto* band : mBands)
        band->mDirty = false;

    // One movement changes frequency and gain together, and each must be written exactly once even
    // though the frequency echo arrives during the call.
    mBands[1]->setDragPos(200, 50);
    ASSERT_EQ(holder.mFreqWrites.size(), 1u);
    // The code written is the one the graph itself gives for pixel 200, under the index of the
    // dragged band.
    EXPECT_EQ(holder.mFreqWrites[0], std::make_pair(1u, mItem.XPosToFrequency(200)));
    ASSERT_EQ(holder.mGainWrites.size(), 1u);
    EXPECT_EQ(holder.mGainWrites[0].second, GAIN(mBands[1]->mGain));

    mBands[1]->mDirty = false;
    // Repeats what the band already holds. If an equal value marked it dirty, each echo would
    // cause needless work.
    emit holder.FreqChanged(1, mBands[1]->mFrequency);
    EXPECT_FALSE(mBands[1]->mDirty) << "the equal echo";

    // A pinch goes to the selected bands only.
    mBands[0]->setBandSelected(true);
    mBands[0]->SetWidth(3000);
    // The delta of 5 takes the selected band from 3000 down to 2372, while the band that is not
    // selected keeps its 0.
    mItem.setPinchDelta(5);
    EXPECT_EQ(mBands[0]->mWidth, 2372);
    EXPECT_EQ(mBands[2]->mWidth, 0);
}

TEST_F(BackEndTest, CombinedCurveSumsTheActiveBands)
{
    AddBands(3);
    Resize(200, 100);
    mItem.setQMLPEQObjectAndStart(nullptr);
    const UWORD mid = mItem.XPosToFrequency(100);
    for (auto* band : mBands) {
        // All three bands get the same frequency and gain, so any band counted by mistake adds
        // fully at the peak.
        band->SetFrequency(mid);
        band->SetGain(4 * 256);
        // Done after frequency and gain are set and before the sum below, so that the curve is
        // built from the new values.
        band->UpdateSPlaneCalculation();
    }
    // Two separate ways out of the sum are tested: the second band is bypassed, the third is
    // excluded by its flag.
    mBands[1]->SetBypassed(true);
    mBands[2]->mAddToCombined = false;
    mItem.UpdateCombinedCurve();
    const auto& points = mItem.CombinedPoints();
    // Pixel rows grow downward, so the highest point of the curve has the smallest y.
    const auto peak = std::min_element(points.begin(), points.end(),
                                       [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // 100 pixels over 40 dB are 2.5 per dB, so each band of 4 dB adds 10 pixels, far more than the
    // tolerance of 0.3.
    EXPECT_NEAR(peak->y(), mItem.GainToYPos(4), 0.3) << "only the first band counts: two would lift it 10 pixels";
    EXPECT_DOUBLE_EQ(points.front().x(), 0);
    // The curve has to run from one edge to the other, with its last point at the full width and
    // not one pixel short.
    EXPECT_DOUBLE_EQ(points.back().x(), 200);
}

} // namespace
