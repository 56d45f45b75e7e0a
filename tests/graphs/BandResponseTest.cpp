// The band responses with the real frequency conversions: a table of band types and probe points,
// width tables and their out-of-range codes, the gestures, and the curve simplification.
#include "DynEqBand.h"
#include "HPFQmlBand.h"
#include "KXConversions.h"
#include "LogCapture.h"
#include "PEQQmlBackEnd.h"
#include "PEQQmlBand.h"
#include "SCQmlBand.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

constexpr int kOctave = 4608; // one octave of frequency code

UWORD Code(double Hz) { return UWORD(FrequencyToUWORD(Hz)); }

// The graph's default axis ends, 20 Hz and 20 kHz.
const int kFmin = Code(20.0);
const int kFmax = Code(20000.0);

// A started graph without a holder. Its default width has one column per frequency code, so a code's
// column is code − 10699 and every probe lies exactly on a column.
class Graph
{
public:
    // The default width is about 45,900 columns, just under ten octaves of 4608 codes. Tests that
    // pass 1000 have no column per code, so DbAt does not apply to them.
    explicit Graph(int Width = kFmax - kFmin, int Height = 325)
    {
        mItem.setSize(QSizeF(Width, Height));
        mItem.setAllowSizeChanges(true);
    }
    // Appends the band through the list property's own append function, as QML does when it fills
    // the list. The point count is taken from the item's width, so the size must be set before a
    // band is added. A band keeps one point more than the width, because both ends of the axis are
    // included.
    template <class B> B* Add()
    {
        auto* band = new B(&mItem);
        auto list = mItem.bandList();
        list.append(&list, band);
        band->SetNumberOfPoints(mItem.WidthPx());
        return band;
    }
    cPEQQmlBackEnd mItem;
};

// Valid only on a graph of the default width, where the index is the distance in codes from 20 Hz.
// A code outside the axis makes at() throw instead of reading a wrong column.
double DbAt(const cPEQQmlBandBase* Band, int Code) { return Band->mMagnitudeDb.at(size_t(Code - kFmin)); }

// Sets the four inputs first and then asks for the calculation directly, so the results can be
// read as soon as this returns. Gain and width are raw codes whose meaning depends on the class of
// the band.
void Evaluate(cPEQQmlBandBase* Band, int Type, UWORD Freq, UWORD Gain, UWORD Width)
{
    Band->SetType(UBYTE(Type));
    Band->SetFrequency(Freq);
    Band->SetGain(Gain);
    Band->SetWidth(Width);
    Band->UpdateSPlaneCalculation();
}

enum class eBand { PEQ, HPF, SC };

// One band setting and one point of its response. The gain code has 256 steps per dB, but its zero
// differs: a PEQ band takes a signed value, so 12 * 256 is +12 dB and -9 * 256 wraps to 63232,
// while a side-chain band has 0 dB at 32768.
struct sResponseCase {
    const char* mName;
    eBand mBand;
    int mType;
    double mFreqHz;
    UWORD mGain;
    UWORD mWidth;
    int mProbeOffset; // frequency code relative to the band's
    double mDb;
    double mTolerance;
};

TEST(BandResponse, TableOfTypesAndProbePoints)
{
    // The side-chain gain in dB is (code - 32768) / 256. Code 34304 is therefore +6 dB, and a raw
    // gain of 0 is -128 dB, which is the depth the notch case expects.
    const UWORD scZeroDb = 32768;
    // The pass filters are checked against half power at f0, 10 * log10(1/2) = -3.0103 dB. The HPF
    // values one octave lower follow from 1 / (1 + 2^(2n)): order 2 gives 1/17 or -12.3 dB, order
    // 3 gives 1/65 or -18.13 dB, order 4 gives 1/257 or -24.1 dB.
    const sResponseCase cases[] = {
        {"bell +12 dB peaks at f0", eBand::PEQ, cPEQQmlBand::BELL, 1000, 12 * 256, 0x0800, 0, 12.0, 1e-9},
        {"bell -9 dB dips at f0", eBand::PEQ, cPEQQmlBand::BELL, 250, UWORD(-9 * 256), 0x1000, 0, -9.0, 1e-9},
        {"low pass -3 dB at f0", eBand::PEQ, cPEQQmlBand::LPASS, 2000, 0, 0, 0, -3.0103, 0.001},
        {"high pass -3 dB at f0", eBand::PEQ, cPEQQmlBand::HPASS, 2000, 0, 0, 0, -3.0103, 0.001},
        {"low shelf close to full gain at f0", eBand::PEQ, cPEQQmlBand::LFSHELF, 200, 6 * 256, 0, 0, 5.35, 0.01},
        {"high shelf close to full gain at f0", eBand::PEQ, cPEQQmlBand::HFSHELF, 5000, 6 * 256, 0, 0, 5.35, 0.01},
        {"HPF 12 dB at 100 Hz", eBand::HPF, 0, 100, 0, 0, 0, -3.0103, 0.001},
        {"HPF 18 dB at 100 Hz", eBand::HPF, 1, 100, 0, 0, 0, -3.0103, 0.001},
        {"HPF 24 dB at 100 Hz", eBand::HPF, 2, 100, 0, 0, 0, -3.0103, 0.001},
        {"HPF 12 dB an octave lower", eBand::HPF, 0, 100, 0, 0, -kOctave, -12.3, 0.1},
        {"HPF 18 dB an octave lower", eBand::HPF, 1, 100, 0, 0, -kOctave, -18.13, 0.05},
        {"HPF 24 dB an octave lower", eBand::HPF, 2, 100, 0, 0, -kOctave, -24.1, 0.05},
        {"HPF type 5 drawn as 12 dB", eBand::HPF, 5, 100, 0, 0, -kOctave, -12.3, 0.1},
        {"side chain bell, raw gain 0: deep notch", eBand::SC, cSCQmlBand::PEQ_BELL, 1000, 0, 4608, 0, -128.0, 1.0},
        {"side chain bell +6 dB", eBand::SC, cSCQmlBand::PEQ_BELL, 1000, scZeroDb + 6 * 256, 4608, 0, 6.0, 1e-4},
        {"side chain mute drawn as bell", eBand::SC, cSCQmlBand::PEQ_MUTE, 1000, scZeroDb + 6 * 256, 4608, 0, 6.0, 1e-4},
        {"side chain const-Q bell cut", eBand::SC, cSCQmlBand::PEQ_CONSTQ_BELL, 1000, scZeroDb - 6 * 256, 4608, 0, -6.0, 1e-4},
        {"side chain band pass unity at f0", eBand::SC, cSCQmlBand::PEQ_BPASS, 1000, scZeroDb, 4608, 0, 0.0, 1e-9},
        {"side chain low pass ignores Q", eBand::SC, cSCQmlBand::PEQ_LPASS, 1000, scZeroDb, 9999, 0, -3.0103, 0.001},
        {"all-pass band mix: bell of A", eBand::SC, cSCQmlBand::PEQ_ALLPASS_BPF, 1000, scZeroDb + 6 * 256, 4608, 0, 6.0, 1e-4},
        {"all-pass low mix: A far below f0", eBand::SC, cSCQmlBand::PEQ_ALLPASS_LPF, 5000, scZeroDb + 6 * 256, 0, -5 * kOctave, 6.0, 0.05},
        {"all-pass low mix: unity far above f0", eBand::SC, cSCQmlBand::PEQ_ALLPASS_LPF, 100, scZeroDb + 6 * 256, 0, 5 * kOctave, 0.0, 0.05},
        {"all-pass high mix: A far above f0", eBand::SC, cSCQmlBand::PEQ_ALLPASS_HPF, 100, scZeroDb + 6 * 256, 0, 5 * kOctave, 6.0, 0.05},
    };
    for (const auto& c : cases) {
        Graph graph;
        // The conditional operator needs a common type, and pointers to sibling classes do not
        // convert to one another. The casts to the base class provide it, and the last operand
        // then converts by itself.
        cPEQQmlBandBase* band = c.mBand == eBand::PEQ   ? static_cast<cPEQQmlBandBase*>(graph.Add<cPEQQmlBand>())
                                : c.mBand == eBand::HPF ? static_cast<cPEQQmlBandBase*>(graph.Add<cHPFQmlBand>())
                                                        : graph.Add<cSCQmlBand>();
        const UWORD freq = Code(c.mFreqHz);
        Evaluate(band, c.mType, freq, c.mGain, c.mWidth);
        // Stops the test before DbAt if the band did not get one point per code, since the index
        // of the probe would then mean another frequency.
        ASSERT_EQ(band->mMagnitudeDb.size(), size_t(kFmax - kFmin + 1)) << c.mName;
        EXPECT_NEAR(DbAt(band, freq + c.mProbeOffset), c.mDb, c.mTolerance) << c.mName;
        EXPECT_FALSE(band->mCurvePoints.empty()) << c.mName;
        // These bands have a single response, so outline and fill coincide. The dynamic EQ is the
        // one that draws two different curves.
        EXPECT_EQ(band->mCurvePoints, band->mFillPoints) << c.mName;
    }
}

TEST(BandResponse, FlatBellTypesWithoutOwnRowsAndWidthOverflow)
{
    LogCapture log;
    Graph graph(1000);
    auto* bell = graph.Add<cPEQQmlBand>();
    // With a gain of 0 dB the bell must cancel out at all columns, apart from rounding. The
    // simplification can then reduce the whole line to its two ends.
    Evaluate(bell, cPEQQmlBand::BELL, Code(1000), 0, 0x0C00);
    EXPECT_TRUE(std::all_of(bell->mMagnitudeDb.begin(), bell->mMagnitudeDb.end(),
                            [](double db) { return std::fabs(db) < 1e-9; }));
    EXPECT_EQ(bell->mCurvePoints.size(), 2u) << "a flat curve is two points";

    // Width codes: index 25 and beyond are logged per calculation and drawn as index 24.
    auto* wide = graph.Add<cPEQQmlBand>();
    // The width index of this band is the upper byte of the code: 24 << 8 is 6144 and gives index
    // 24, while 6400 is 25 * 256 and gives index 25. Frequency and gain are the same for both
    // bands, so the curves can be compared exactly.
    Evaluate(bell, cPEQQmlBand::BELL, Code(1000), 9 * 256, 24 << 8);
    Evaluate(wide, cPEQQmlBand::BELL, Code(1000), 9 * 256, 6400);
    EXPECT_EQ(log.Count("Width index out of range 25"), 1);
    EXPECT_EQ(wide->mMagnitudeDb, bell->mMagnitudeDb);
    // 0xFF00 has the upper byte 255. The high pass shows that the index check is made even for a
    // type other than the bell.
    Evaluate(wide, cPEQQmlBand::HPASS, Code(1000), 0, 0xFF00);
    EXPECT_EQ(log.Count("Width index out of range 255"), 1) << "checked for every type";

    // Side-chain types without a row of their own are drawn as the bell.
    auto* reference = graph.Add<cSCQmlBand>();
    // The gain is 1000 / 256, about 3.9 dB, below zero. A cut that is clearly not flat is needed
    // here, because at 0 dB a type drawn as a flat line would also match the bell.
    Evaluate(reference, cSCQmlBand::PEQ_BELL, Code(700), 32768 - 1000, 5000);
    for (int type : {int(cSCQmlBand::PEQ_LFSHELF), int(cSCQmlBand::PEQ_LPASS_VAR_Q), int(cSCQmlBand::PEQ_MUTE), 19, 200}) {
        auto* other = graph.Add<cSCQmlBand>();
        Evaluate(other, type, Code(700), 32768 - 1000, 5000);
        EXPECT_EQ(other->mMagnitudeDb, reference->mMagnitudeDb) << type;
    }
}

TEST(BandResponse, DynamicEqStaticAndDynamicCurves)
{
    LogCapture log;
    Graph graph(1000);
    auto* band = graph.Add<cDynEqBand>();
    ASSERT_EQ(band->mOmega.size(), 1001u);
    EXPECT_NEAR(band->mOmega.front() / (2 * M_PI), 20.0, 0.01) << "fixed grid, whatever the axis";
    EXPECT_NEAR(band->mOmega.back() / (2 * M_PI), 20000.0, 5.0);
    EXPECT_TRUE(band->mDirty) << "the grid marks the band dirty";

    // The expected rows come from the graph's own conversion, so the test does not depend on the
    // height in pixels.
    const float zeroY = graph.mItem.GainToYPos(0);
    band->SetFrequency(Code(1000));
    band->SetGain(0);
    // The meter code also has 256 steps per dB, so -4608 is -18 dB. Together with the 18 dB that a
    // meter of 0 asks for, this gives a dynamic gain of 0 dB, and both curves must be flat.
    band->SetMeter(-4608);
    band->UpdateSPlaneCalculation();
    for (const auto& curve : {band->mCurvePoints, band->mFillPoints}) {
        ASSERT_EQ(curve.size(), 2u);
        EXPECT_NEAR(curve[0].y(), zeroY, 1e-3);
        EXPECT_NEAR(curve[1].y(), zeroY, 1e-3);
    }

    // A meter of 0 asks for +18 dB, limited to +15.
    band->SetMeter(0);
    band->UpdateSPlaneCalculation();
    // Screen y grows downwards, so the highest point of the curve is the one with the smallest y.
    const auto top = std::min_element(band->mFillPoints.begin(), band->mFillPoints.end(),
                                      [](const QPointF& a, const QPointF& b) { return a.y() < b.y(); });
    // The tolerance is 0.05 dB turned into pixels, which leaves room for a peak that does not fall
    // exactly on a kept point.
    EXPECT_NEAR(top->y(), graph.mItem.GainToYPos(15), 0.05 * graph.mItem.PixelsPerDb());
    EXPECT_NEAR(band->mCurvePoints[0].y(), zeroY, 1e-3) << "the static curve keeps the set gain";

    // Width index 33 and beyond: logged, drawn with Q 12.022 (index 32).
    auto* narrow = graph.Add<cDynEqBand>();
    for (auto* b : {band, narrow}) {
        b->SetFrequency(Code(1000));
        b->SetGain(6 * 256);
    }
    // For this band the width value is the index itself, without the shift by eight bits that the
    // PEQ band uses.
    band->SetWidth(32);
    narrow->SetWidth(40);
    band->UpdateSPlaneCalculation();
    narrow->UpdateSPlaneCalculation();
    EXPECT_EQ(log.Count("Width index out of range 40"), 1);
    EXPECT_EQ(narrow->mMagnitudeDb, band->mMagnitudeDb);

    // Type 0 leaves the curves as they were.
    const auto before = narrow->mMagnitudeDb;
    narrow->SetType(0);
    // The gain is changed from 6 dB to 0 so that a recalculation would show: the magnitudes would
    // become flat instead of staying equal to the saved copy.
    narrow->SetGain(0);
    narrow->UpdateSPlaneCalculation();
    EXPECT_EQ(narrow->mMagnitudeDb, before);
}

TEST(BandResponse, WithoutGraphNothingIsCalculated)
{
    // A band built without a graph has no axis to work with. It refuses the point count, so there
    // are no magnitudes to fill, and the drag leaves the frequency at 10699, the code of 20 Hz.
    cPEQQmlBand band;
    band.SetNumberOfPoints(100);
    band.SetGain(256);
    band.UpdateSPlaneCalculation();
    band.setDragPos(10, 10);
    EXPECT_EQ(band.mNumPoints, 0);
    EXPECT_TRUE(band.mMagnitudeDb.empty());
    EXPECT_EQ(band.mFrequency, 10699);
    EXPECT_EQ(band.graphDragPoint(), QPointF(0, 0));
}

// mRangeMin is the lower frequency limit given to the band, and mGainBefore is the gain held when
// the drag starts. Gains are signed here, with 256 steps per dB.
struct sDragCase {
    const char* mName;
    int mType;
    int mX;
    int mY;
    UWORD mRangeMin;
    SWORD mGainBefore;
    UWORD mFreq;
    SWORD mGain;
};

TEST(BandGestures, DragTable)
{
    Graph graph(1000);
    const UWORD atX0 = graph.mItem.XPosToFrequency(0);
    const UWORD atX500 = graph.mItem.XPosToFrequency(500);
    // The top row means +20 dB, but the gain is limited to 15 dB, and 15 * 256 = 3840. Zero dB
    // lies at 162.5, the middle of 325 pixels, so row 163 is half a pixel below it: -0.5 * 40 /
    // 325 * 256 = -15.75, cut to -15.
    const sDragCase cases[] = {
        {"bell to the top of a +-20 dB graph", cPEQQmlBand::BELL, 500, 0, UWORD(kFmin), 0, atX500, 3840},
        {"bell to the bottom", cPEQQmlBand::BELL, 500, 400, UWORD(kFmin), 0, atX500, -3840},
        {"bell to the 0 dB row", cPEQQmlBand::BELL, 500, 163, UWORD(kFmin), 1000, atX500, -15},
        {"negative x gives the frequency of x = 0", cPEQQmlBand::BELL, -40, 163, UWORD(kFmin), 0, atX0, -15},
        {"then the band's range applies", cPEQQmlBand::LFSHELF, -40, 0, 20000, 0, 20000, 3840},
        {"low pass: frequency only", cPEQQmlBand::LPASS, 500, 0, UWORD(kFmin), 1000, atX500, 1000},
        {"high pass: only re-limits the gain", cPEQQmlBand::HPASS, 500, 0, UWORD(kFmin), 5000, atX500, 3840},
    };
    for (const auto& c : cases) {
        auto* band = graph.Add<cPEQQmlBand>();
        band->SetType(UBYTE(c.mType));
        band->SetFrequencyRangeMinMax(c.mRangeMin, kFmax);
        band->SetGain(UWORD(c.mGainBefore));
        // The setters above may already have marked the band dirty. Clearing the flag here, and
        // creating the spies afterwards, makes the checks below see the drag alone.
        band->mDirty = false;
        QSignalSpy freq(band, &cPEQQmlBandBase::FreqChanged);
        QSignalSpy gain(band, &cPEQQmlBandBase::GainChanged);
        band->setDragPos(c.mX, c.mY);
        EXPECT_EQ(band->mFrequency, c.mFreq) << c.mName;
        EXPECT_EQ(SWORD(band->mGain), c.mGain) << c.mName;
        EXPECT_EQ(freq.count(), 1) << c.mName;
        // The gain signal comes once even for the low pass, whose gain stays at 1000, so a
        // listener cannot take it as proof of a new value.
        EXPECT_EQ(gain.count(), 1) << c.mName;
        EXPECT_TRUE(band->mDirty) << c.mName;
    }
}

TEST(BandGestures, PinchTableAndFrequencyOnlyBands)
{
    Graph graph(1000);
    // A pinch of 50 covers the full width range of 0 to 6272, which is 125.44 codes per unit, and
    // a positive delta narrows the code. From 3000, a delta of 5 gives 3000 - 627.2 = 2372.8, cut
    // to 2372. From 6200, a delta of -10 would give 7454 and is held at 6272, which still has the
    // width index 24.
    const struct {
        UWORD mWidth;
        double mDelta;
        UWORD mResult;
    } pinches[] = {{6272, 50, 0}, {6200, -10, 6272}, {3000, 5, 2372}, {100, 60, 0}};
    for (const auto& p : pinches) {
        auto* band = graph.Add<cPEQQmlBand>();
        band->SetWidth(p.mWidth);
        QSignalSpy width(band, &cPEQQmlBandBase::WidthChanged);
        band->setPinchDelta(p.mDelta);
        EXPECT_EQ(band->mWidth, p.mResult) << p.mWidth << " " << p.mDelta;
        EXPECT_EQ(width.count(), 1);
    }

    // High-pass and side-chain bands: the drag sets the frequency only, a pinch does nothing.
    for (cPEQQmlBandBase* band : {static_cast<cPEQQmlBandBase*>(graph.Add<cHPFQmlBand>()),
                                  static_cast<cPEQQmlBandBase*>(graph.Add<cSCQmlBand>())}) {
        // Gain and width get known values before the spy exists, so any signal or change found
        // later must come from the gestures.
        band->SetGain(32768);
        band->SetWidth(4608);
        QSignalSpy gain(band, &cPEQQmlBandBase::GainChanged);
        band->setDragPos(500, 0);
        band->setPinchDelta(30);
        EXPECT_EQ(band->mFrequency, graph.mItem.XPosToFrequency(500));
        EXPECT_EQ(band->mGain, 32768);
        EXPECT_EQ(band->mWidth, 4608);
        EXPECT_EQ(gain.count(), 0);
    }

    // Dynamic EQ: a drag onto the present frequency emits nothing; the pinch is clamped.
    auto* dyn = graph.Add<cDynEqBand>();
    dyn->SetFrequency(graph.mItem.XPosToFrequency(300));
    dyn->mDirty = false;
    QSignalSpy freq(dyn, &cPEQQmlBandBase::FreqChanged);
    dyn->setDragPos(300, 10);
    EXPECT_EQ(freq.count(), 0);
    EXPECT_FALSE(dyn->mDirty);
    // One column of this graph is about 46 frequency codes, so moving by a single pixel is already
    // a real change and must emit.
    dyn->setDragPos(301, 10);
    EXPECT_EQ(freq.count(), 1);
    dyn->SetWidth(10);
    dyn->setPinchDelta(-100);
    EXPECT_EQ(dyn->mWidth, 6272);
}

TEST(SimplifyCurve, Table)
{
    // A middle point is judged by its distance from the line between its neighbours, with a limit
    // somewhere between 0.05 and 0.5 pixel. When the neighbours coincide there is no such line,
    // and the middle goes even if it is 4 pixels away. The result need not be minimal: in the last
    // case (4, 2) stays although it lies on the line from (2, 0) to (6, 4).
    const struct {
        const char* mName;
        tScreenPoints mIn;
        tScreenPoints mOut;
    } cases[] = {
        {"five collinear points", {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}}, {{0, 0}, {4, 4}}},
        {"two points", {{0, 0}, {5, 1}}, {{0, 0}, {5, 1}}},
        {"one point", {{3, 3}}, {{3, 3}}},
        {"bend of 0.5 pixel kept", {{0, 0}, {1, 0.5}, {2, 0}}, {{0, 0}, {1, 0.5}, {2, 0}}},
        {"bend of 0.05 pixel dropped", {{0, 0}, {1, 0.05}, {2, 0}}, {{0, 0}, {2, 0}}},
        {"coincident neighbours drop the middle", {{1, 1}, {2, 5}, {1, 1}}, {{1, 1}, {1, 1}}},
        {"a corner among straight runs", {{0, 0}, {1, 0}, {2, 0}, {3, 1}, {4, 2}, {5, 3}, {6, 4}},
         {{0, 0}, {2, 0}, {4, 2}, {6, 4}}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimplifyCurve(c.mIn), c.mOut) << c.mName;
}

} // namespace
