// The compressor transfer curve: published points and handles for the hard and soft knee, the limits
// of the written values, the refusals that leave the curve alone, and the ratio drag.
#include "CompQmlBackEnd.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

#include <vector>

namespace {

struct sCompCase {
    // Also becomes the suffix of the generated test name, so it must be unique and made of
    // letters, digits or underscores. The names in the other tables are only printed and may
    // contain spaces.
    const char* mName;
    bool mSoftKnee;
    QList<double> mRatios;
    int mRatioIndex;
    float mThreshold;
    std::vector<QPointF> mPublished; // empty: not checked
    QPointF mThresholdHandle;
    QPointF mRatioHandle;
};

// Empty because each case brings all its inputs in the parameter and the test builds its own
// object.
class CompCurve : public ::testing::TestWithParam<sCompCase>
{
};

// A 92 × 92 graph over the default 92 dB range: one pixel per dB.
void SetUp92(cCompQmlBackEnd& Comp)
{
    Comp.setWidthInPixels(92);
    Comp.setHeightInPixels(92);
}

TEST_P(CompCurve, PublishesTheThinnedCurveAndTheHandlesOfTheFullOne)
{
    const sCompCase& c = GetParam();
    cCompQmlBackEnd comp;
    comp.setSoftKnee(c.mSoftKnee);
    comp.setRatios(c.mRatios);
    comp.setRatioIndex(c.mRatioIndex);
    comp.setThreshold(c.mThreshold);
    // The size comes last, so the curve read below is calculated with all the other inputs in
    // place.
    SetUp92(comp);

    const QList<qreal> xs = comp.getXPixelCoords();
    const QList<qreal> ys = comp.getYPixelCoords();
    ASSERT_EQ(xs.size(), ys.size());
    if (!c.mPublished.empty()) {
        // Checked before the loop, which indexes the published lists by the expected count.
        ASSERT_EQ(size_t(xs.size()), c.mPublished.size());
        for (size_t i = 0; i < c.mPublished.size(); ++i) {
            EXPECT_NEAR(xs[qsizetype(i)], c.mPublished[i].x(), 1e-4) << "point " << i;
            EXPECT_NEAR(ys[qsizetype(i)], c.mPublished[i].y(), 1e-4) << "point " << i;
        }
    }
    // The handles are taken from the full set of columns. In the default case only columns 0 and
    // 91 are published, yet the threshold handle lies near column 72.
    EXPECT_NEAR(comp.thresholdDragPoint().x(), c.mThresholdHandle.x(), 1e-4);
    EXPECT_NEAR(comp.thresholdDragPoint().y(), c.mThresholdHandle.y(), 1e-3);
    EXPECT_NEAR(comp.ratioDragPoint().x(), c.mRatioHandle.x(), 1e-4);
    EXPECT_NEAR(comp.ratioDragPoint().y(), c.mRatioHandle.y(), 1e-3);
    EXPECT_NEAR(comp.makeupGainDragPoint().x(), 6.0, 1e-5);
    EXPECT_NEAR(comp.makeupGainDragPoint().y(), 86.0, 1e-4);
}

// An input of 0 dB is column 72, so a threshold of -20 dB bends the curve at column 52, with its
// handle half a pixel to the left at 51.5. Above the bend a ratio of 2 halves the slope: column 91
// is at 40 - 39 / 2 = 20.5, and the ratio handle has the height of column 89, 40 - 37 / 2 = 21.5.
INSTANTIATE_TEST_SUITE_P(
    At92, CompCurve,
    ::testing::Values(
        sCompCase{"Defaults", false, {1.0}, 0, 0.0f, {{0, 92}, {91, 1}}, {71.5, 20}, {88.5, 3}},
        sCompCase{"HardKnee", false, {1.0, 2.0}, 1, -20.0f, {{0, 92}, {52, 40}, {91, 20.5}}, {51.5, 40}, {88.5, 21.5}},
        // At the threshold the soft knee already acts: the output sits 3.66 dB below it.
        sCompCase{"SoftKnee", true, {1.0, 2.0}, 1, -20.0f, {}, {51.5, 43.656}, {88.5, 19.957}}),
    [](const auto& Info) { return std::string(Info.param.mName); });

TEST(CompCurveShape, TheSoftKneeLeavesTheDiagonalAtColumn39)
{
    cCompQmlBackEnd comp;
    comp.setSoftKnee(true);
    comp.setRatios({1.0, 2.0});
    comp.setRatioIndex(1);
    comp.setThreshold(-20.0f);
    SetUp92(comp);
    // These are the columns before thinning, one per pixel of width, so an index is directly an
    // input level: column 39 is 39 - 72 = -33 dB.
    const tScreenPoints columns = comp.CurveColumns();
    ASSERT_EQ(columns.size(), 92u);
    for (size_t i = 0; i < 39; ++i)
        EXPECT_NEAR(columns[i].y(), 92.0 - double(i), 1e-4) << "column " << i;
    EXPECT_GT(columns[39].y(), 92.0 - 39.0 + 1e-4)
        << "at an input of -33 dB, 13 dB below the threshold, the knee already acts";
    // The list holds two ratios, so index 2 is one past its end and there is no curve to return.
    comp.setRatioIndex(2);
    EXPECT_TRUE(comp.CurveColumns().empty());
}

TEST(CompCurveShape, MakeupGainMovesItsHandleAndThePixelOffsetBeforeTheCurve)
{
    cCompQmlBackEnd comp;
    SetUp92(comp);
    // The slots run directly inside the setter, so the vector records the true order of the two
    // signals. They are connected after the size is set, which keeps the first calculation out of
    // the record.
    std::vector<const char*> order;
    QObject::connect(&comp, &cCompQmlBackEnd::yPixelMakeupGainChanged, [&] { order.push_back("offset"); });
    QObject::connect(&comp, &cCompQmlBackEnd::yPixelCoordsChanged, [&] { order.push_back("curve"); });
    comp.setMakeUpGain(6.0f);
    // At one pixel per dB, 6 dB of makeup gain is six pixels. The offset is negative because up is
    // the direction of smaller y, and the handle moves from 86 to 80 accordingly.
    EXPECT_EQ(comp.yPixelMakeupGain(), -6);
    EXPECT_NEAR(comp.makeupGainDragPoint().y(), 80.0, 1e-4);
    ASSERT_EQ(order.size(), 2u);
    EXPECT_STREQ(order[0], "offset");
    EXPECT_STREQ(order[1], "curve");
}

struct sLimitCase {
    const char* mName;
    // Setter and getter are kept as member pointers so that one loop can test different
    // properties. A fresh object per case keeps an earlier value from hiding a missing limit.
    void (cCompQmlBackEnd::*mSet)(float);
    float (cCompQmlBackEnd::*mGet)() const;
    float mWritten;
    float mStored;
};

TEST(CompLimits, WrittenValuesAreLimitedAtTheMomentOfWriting)
{
    const sLimitCase cases[] = {
        {"threshold above", &cCompQmlBackEnd::setThreshold, &cCompQmlBackEnd::threshold, 30.0f, 18.0f},
        {"threshold below", &cCompQmlBackEnd::setThreshold, &cCompQmlBackEnd::threshold, -50.0f, -46.0f},
        {"threshold inside", &cCompQmlBackEnd::setThreshold, &cCompQmlBackEnd::threshold, -12.5f, -12.5f},
        {"makeup above", &cCompQmlBackEnd::setMakeUpGain, &cCompQmlBackEnd::makeUpGain, 20.0f, 18.0f},
        {"makeup below", &cCompQmlBackEnd::setMakeUpGain, &cCompQmlBackEnd::makeUpGain, -3.0f, 0.0f},
    };
    for (const sLimitCase& c : cases) {
        cCompQmlBackEnd comp;
        (comp.*c.mSet)(c.mWritten);
        EXPECT_EQ((comp.*c.mGet)(), c.mStored) << c.mName;
    }
    cCompQmlBackEnd comp;
    comp.setThreshold(-40.0f);
    // The new lower limit of -30 dB lies above the held -40 dB, so limiting it again would be
    // visible.
    comp.setMinThresholdDB(-30.0f);
    EXPECT_EQ(comp.threshold(), -40.0f) << "a later limit does not re-limit the held value";
}

TEST(CompLimits, SizesAreWholePixelsAndOnlyWhatTheColumnCounterWalks)
{
    cCompQmlBackEnd comp;
    QSignalSpy widthSpy(&comp, &cCompQmlBackEnd::widthInPixelsChanged);
    comp.setWidthInPixels(100.7);
    EXPECT_EQ(comp.widthInPixels(), 100.0);
    comp.setWidthInPixels(100.2);
    EXPECT_EQ(widthSpy.count(), 1) << "the same whole width is no change";
    // 65536 is the first width past the 16-bit range. NaN is listed because it compares false with
    // any bound, so a check that merely looks for values that are too small or too large would let
    // it through.
    for (double refused : {65536.0, 1e12, -5.0, std::nan("")}) {
        comp.setWidthInPixels(refused);
        EXPECT_EQ(comp.widthInPixels(), 100.0) << refused;
    }
    EXPECT_EQ(widthSpy.count(), 1);
    EXPECT_EQ(comp.makeupGainDragOffset(), 6.0);
    comp.setRatios({1.0, 4.0});
    comp.setRatioIndex(1);
    EXPECT_EQ(comp.makeupGainDragOffset(), 6.0);
}

// Each step leaves a 92 × 92 default curve in place, then breaks one input.
struct sRefusal {
    const char* mName;
    // A plain function pointer is enough, since the lambdas in the table capture nothing.
    void (*mBreak)(cCompQmlBackEnd&);
    // Selects the set of coefficients in use. Two soft-knee coefficients break the curve only when
    // the soft knee is on, so that case has to switch it on.
    bool mSoftKnee = false;
};

TEST(CompRefusals, WhatNamesNoCurveLeavesListsAndHandlesUntouched)
{
    // The default list has one ratio, so index 1 is already past its end. A height of 0.4 is cut
    // to whole pixels and becomes 0.
    const sRefusal refusals[] = {
        {"negative ratio index", [](cCompQmlBackEnd& c) { c.setRatioIndex(-1); }},
        {"ratio index past the list", [](cCompQmlBackEnd& c) { c.setRatioIndex(1); }},
        {"empty ratio list", [](cCompQmlBackEnd& c) { c.setRatios({}); }},
        {"two hard-knee coefficients",
         [](cCompQmlBackEnd& c) {
             c.setHardKneeCoeffs({0.0f, 1.0f});
         }},
        {"two soft-knee coefficients",
         [](cCompQmlBackEnd& c) {
             c.setSoftKneeCoeffs({0.1f, 0.5f});
         },
         true},
        {"zero width", [](cCompQmlBackEnd& c) { c.setWidthInPixels(0); }},
        {"zero height", [](cCompQmlBackEnd& c) { c.setHeightInPixels(0.4); }},
    };
    for (const sRefusal& r : refusals) {
        cCompQmlBackEnd comp;
        comp.setSoftKnee(r.mSoftKnee);
        SetUp92(comp);
        const QList<qreal> xs = comp.getXPixelCoords();
        const QList<qreal> ys = comp.getYPixelCoords();
        // The spies are in place before the input is broken, so the breaking call itself must stay
        // silent as well as the threshold change after it.
        QSignalSpy curve(&comp, &cCompQmlBackEnd::yPixelCoordsChanged);
        QSignalSpy handles[] = {QSignalSpy(&comp, &cCompQmlBackEnd::thresholdDragPointChanged),
                                QSignalSpy(&comp, &cCompQmlBackEnd::ratioDragPointChanged),
                                QSignalSpy(&comp, &cCompQmlBackEnd::makeupGainDragPointChanged)};
        r.mBreak(comp);
        comp.setThreshold(-30.0f); // a change that would recompute
        EXPECT_EQ(curve.count(), 0) << r.mName;
        for (QSignalSpy& spy : handles)
            EXPECT_EQ(spy.count(), 0) << r.mName;
        EXPECT_EQ(comp.getXPixelCoords(), xs) << r.mName;
        EXPECT_EQ(comp.getYPixelCoords(), ys) << r.mName;
        // 71.5 belongs to the default threshold of 0 dB. If the change to -30 dB had been
        // calculated, the handle would be at 41.5.
        EXPECT_EQ(comp.thresholdDragPoint().x(), 71.5) << r.mName;
    }
}

TEST(CompRatioDrag, ADragAsLongAsTheThresholdHandleHeightSpansTheList)
{
    cCompQmlBackEnd comp;
    comp.setRatios({1, 1.5, 2, 3, 4});
    comp.setRatioIndex(2);
    SetUp92(comp);
    const float y = float(comp.ratioDragPoint().y());
    // With the threshold at 0 dB its handle is at y = 20. Five ratios make four steps, so one step
    // is a drag of 5 pixels. The fraction is cut towards zero, and the extra 0.01 pixel takes the
    // drag surely past the step.
    const float span = float(comp.thresholdDragPoint().y());
    EXPECT_EQ(comp.getRatioIndex(y), 2);
    EXPECT_EQ(comp.getRatioIndex(y + span / 4.0f + 0.01f), 3) << "down one quarter: one step up";
    EXPECT_EQ(comp.getRatioIndex(y + 0.5f), 2) << "a short drag down rounds towards no change";
    EXPECT_EQ(comp.getRatioIndex(y - 0.5f), 2) << "and so does a short drag up";
    EXPECT_EQ(comp.getRatioIndex(y - span / 4.0f - 0.01f), 1);
    // A drag of ten times the span would move 40 steps, so the result has to be held at the ends
    // of the list.
    EXPECT_EQ(comp.getRatioIndex(y + 10 * span), 4);
    EXPECT_EQ(comp.getRatioIndex(y - 10 * span), 0);

    comp.setRatios({});
    EXPECT_EQ(comp.getRatioIndex(y + 5.0f), -1) << "an empty list names no index";
}

} // namespace
