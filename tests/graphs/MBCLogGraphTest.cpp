// The multiband graph's layout and scale: the grid texts compared whole, the labels, and when a size
// or margin change rebuilds them.
#include "MBCLogGraph.h"

#include <gtest/gtest.h>

#include <QSignalSpy>

namespace {

// Builds the expected path text of full-height vertical lines in the order given: Lines({59, 93},
// 325) is "M 59,0 L 59,325 M 93,0 L 93,325 ". The first arg() fills both %1 places, the second
// fills %2. The trailing space is part of the text, because the paths are compared whole.
QString Lines(std::initializer_list<int> Xs, int Bottom)
{
    QString text;
    for (int x : Xs)
        text += QStringLiteral("M %1,0 L %1,%2 ").arg(x).arg(Bottom);
    return text;
}

// Accepts a size: the graph follows sizes only while allowed, and a first size equal to its initial
// 649 × 325 counts as no change, so another size goes first.
void Resize(cMBCLogGraph& Graph, double W, double H)
{
    Graph.setAllowSizeChanges(true);
    Graph.setSize(QSizeF(W + 1, H + 1));
    Graph.setSize(QSizeF(W, H));
}

TEST(MBCLogGraph, TheScaleAt649By325)
{
    cMBCLogGraph graph;
    Resize(graph, 649, 325);
    // The figures depend on each other: 207.4475 / 46 gives the gain scale of 4.509728 pixels per
    // dB, and the remaining 117.5525 of the 325 pixels, divided by 6, give the band scale.
    EXPECT_FLOAT_EQ(graph.GainAreaHeight(), 207.4475f);
    EXPECT_FLOAT_EQ(graph.GainScale(), 4.509728f);
    EXPECT_FLOAT_EQ(graph.BandScale(), 19.592085f);
    EXPECT_EQ(graph.zeroYPos(), 90.5f);
    EXPECT_EQ(graph.svgPathDataScaleZero(), "M 0,90.5 L 649,90.5 ");
    EXPECT_EQ(graph.svgPathDataScaleMajor(), Lines({59, 93, 152, 204, 259, 335, 394, 452, 530, 589}, 325));
    // The vertical lines come first, then the horizontal ones at 12, 6, -6 and -12 dB and at the
    // foot of the gain area. Each lies at (20 - dB) * 4.509728 + 0.5, so 6 dB gives 63.136 + 0.5 =
    // 63.6362. The 0 dB line has a path of its own.
    EXPECT_EQ(graph.svgPathDataScaleMinor(),
              Lines({118, 137, 166, 177, 187, 196, 293, 317, 351, 363, 375, 385, 487, 511, 546, 559, 570, 580}, 325) +
                  "M 0,36.5778 L 649,36.5778 M 0,63.6362 L 649,63.6362 M 0,117.753 L 649,117.753 "
                  "M 0,144.811 L 649,144.811 M 0,207.947 L 649,207.947 ");

    auto* labels = graph.scaleTextList();
    ASSERT_EQ(labels->count(), 13);
    // Frequencies take indexes 0 to 7 and gains 8 to 12, so the position checks below read 1k at 4
    // and 0 dB at 10.
    const QStringList texts = {"50", "100", "200", "500", "1k", "2k", "5k", "10k", "12", "6", "0", "-6", "-12"};
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(labels->at(i)->scaleText(), texts[i]) << i;
    EXPECT_FLOAT_EQ(float(labels->at(4)->position().x()), 393.21463f);
    EXPECT_EQ(labels->at(4)->position().y(), 325.0);
    EXPECT_FLOAT_EQ(float(labels->at(10)->position().y()), 20 * 4.509728f);
    EXPECT_EQ(labels->at(10)->position().x(), 0.0);
}

TEST(MBCLogGraph, MarginsMoveTheLinesAndRebuildEvenWhileSizesAreNotFollowed)
{
    cMBCLogGraph graph;
    Resize(graph, 649, 325);
    graph.setAllowSizeChanges(false);
    QSignalSpy redraw(&graph, &cMBCLogGraph::svgGraphRedraw);
    graph.setYScaleMargin(60.0f);
    graph.setXScaleMargin(20.0f);
    EXPECT_EQ(redraw.count(), 2);
    // The X margin of 20 ends the lines at 325 - 20 = 305. The Y margin of 60 drops the line at x
    // = 59 and leaves the others where they were.
    EXPECT_EQ(graph.svgPathDataScaleMajor(), Lines({93, 152, 204, 259, 335, 394, 452, 530, 589}, 305))
        << "the 20 Hz line left of the label column is omitted";
    EXPECT_TRUE(graph.svgPathDataScaleMinor().startsWith(Lines({118}, 305)));
    EXPECT_TRUE(graph.svgPathDataScaleMinor().endsWith("M 60,207.947 L 649,207.947 "));
    EXPECT_EQ(graph.svgPathDataScaleZero(), "M 0,90.5 L 649,90.5 ") << "the 0 dB line still starts at 0";
    // Labels are centred in their margin: 325 - 20 / 2 = 315 for frequencies, 60 / 2 = 30 for
    // gains.
    EXPECT_EQ(graph.scaleTextList()->at(0)->position().y(), 315.0);
    EXPECT_EQ(graph.scaleTextList()->at(8)->position().x(), 30.0);
    EXPECT_EQ(graph.scaleTextList()->count(), 13) << "old labels replaced, not added to";

    graph.setXScaleMargin(20.0f);
    EXPECT_EQ(redraw.count(), 2) << "an equal margin changes nothing";
}

TEST(MBCLogGraph, SizeChangesFollowOnlyWhenAllowedAndNew)
{
    cMBCLogGraph graph;
    QSignalSpy redraw(&graph, &cMBCLogGraph::svgGraphRedraw);
    QSignalSpy allowed(&graph, &cMBCLogGraph::allowSizeChangesChanged);
    graph.setSize(QSizeF(400, 200));
    EXPECT_EQ(redraw.count(), 0) << "sizes are not followed until allowed";
    graph.setAllowSizeChanges(true);
    EXPECT_EQ(allowed.count(), 1);
    EXPECT_EQ(redraw.count(), 1) << "allowing takes the size the item already has";
    EXPECT_EQ(graph.PixelWidth(), 400);
    graph.setAllowSizeChanges(true);
    EXPECT_EQ(allowed.count(), 2) << "every write is announced";
    EXPECT_EQ(redraw.count(), 1) << "the same size rebuilds nothing";
    // Sizes are compared in whole pixels, and 400.6 still counts as 400.
    graph.setSize(QSizeF(400.6, 200.3));
    EXPECT_EQ(redraw.count(), 1) << "sub-pixel changes rebuild nothing";

    // A refused size is dropped as a whole: 300 × -1 must not leave a width of 300 behind.
    for (QSizeF refused : {QSizeF(0, 200), QSizeF(300, -1), QSizeF(70000, 200)}) {
        graph.setSize(refused);
        EXPECT_EQ(redraw.count(), 1);
        EXPECT_EQ(graph.PixelWidth(), 400);
        EXPECT_EQ(graph.PixelHeight(), 200);
    }
    graph.setAllowSizeChanges(false);
    graph.setSize(QSizeF(500, 250));
    EXPECT_EQ(redraw.count(), 1);
    EXPECT_EQ(graph.PixelWidth(), 400);
}

TEST(MBCLogGraph, AFirstSizeEqualToTheInitialOneBuildsNothing)
{
    cMBCLogGraph graph;
    QSignalSpy redraw(&graph, &cMBCLogGraph::svgGraphRedraw);
    graph.setSize(QSizeF(649, 325));
    graph.setAllowSizeChanges(true);
    EXPECT_EQ(redraw.count(), 0);
    EXPECT_TRUE(graph.svgPathDataScaleMajor().isEmpty());
    EXPECT_EQ(graph.scaleTextList()->count(), 0);
    EXPECT_EQ(graph.GainScale(), 0.0f) << "the layout stays as constructed, from a height of 0";

    // A margin change builds without comparing sizes, so it also produces the first layout.
    graph.setXScaleMargin(10.0f);
    EXPECT_EQ(redraw.count(), 1);
    EXPECT_EQ(graph.scaleTextList()->count(), 13);
}

} // namespace
