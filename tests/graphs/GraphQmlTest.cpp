// The graph as a QML document builds it: registered types, bands in the list property, the start call.
#include "CompQmlBackEnd.h"
#include "GraphQmlTypes.h"
#include "LogCapture.h"
#include "MBCBackEnd.h"
#include "MBCLogGraph.h"
#include "MiniMeterGroupItem.h"
#include "PEQQmlBackEnd.h"
#include "QMLPointList.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>

#include <memory>

namespace {

// The static local is initialised by calling the lambda on the first call, so the types are
// registered once per process however many tests ask. Each test calls this before it loads a
// document, because "import VODaz 1.0" resolves only after registration.
bool RegisterOnce()
{
    static const bool registered = [] {
        RegisterGraphQmlTypes();
        return true;
    }();
    return registered;
}

// The start call sits in Component.onCompleted, which has run by the time create() returns, so the
// checks need no event loop.
TEST(GraphQml, ADocumentFillsTheBandListAndStarts)
{
    ASSERT_TRUE(RegisterOnce());
    LogCapture log;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import VODaz 1.0
        Item {
            width: 400; height: 200
            property bool overviewMode: true
            PEQQmlBackEnd {
                id: graph
                objectName: "graph"
                anchors.fill: parent
                allowSizeChanges: true
                bandList: [ PEQQmlBand { type: PEQQmlBand.LFSHELF }, HPFQmlBand {}, SCQmlBand {},
                            DynEqBand { type: DynEqBand.PEQ_ALLPASS_LPF } ]
            }
            Component.onCompleted: graph.setQMLPEQObjectAndStart(this)
        })",
                      QUrl("qrc:/GraphQmlTest.qml"));
    // Declared after the engine and the component, root is destroyed before them; the graph and
    // its bands must not be used once it is gone.
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << qPrintable(component.errorString());
    auto* graph = root->findChild<cPEQQmlBackEnd*>("graph");
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(graph->Started());
    EXPECT_EQ(graph->WidthPx(), 400);
    // The document sets overviewMode on the outer item only, and that item is what the start call
    // receives as "this".
    EXPECT_EQ(graph->property("overviewMode").toBool(), true) << "read from the graph component";
    auto list = graph->bandList();
    ASSERT_EQ(list.count(&list), 4);
    // The list keeps the document's order, and the enum names resolve to plain numbers: LFSHELF is
    // 1 at index 0, PEQ_ALLPASS_LPF is 15 at index 3.
    EXPECT_EQ(list.at(&list, 0)->GetType(), 1);
    EXPECT_EQ(list.at(&list, 3)->GetType(), 15);
    // One entry more than the 400 pixels of width.
    EXPECT_EQ(list.at(&list, 3)->mOmega.size(), 401u);
    EXPECT_EQ(graph->scaleTextList()->count(), 13);

    // The base type has to be known to QML by name yet refuse creation. The error is there right
    // after setData, without a call to create().
    QQmlComponent base(&engine);
    base.setData("import VODaz 1.0\nPEQQmlBandBase {}", QUrl("qrc:/Base.qml"));
    EXPECT_TRUE(base.errorString().contains("Cannot instantiate base class")) << qPrintable(base.errorString());
    EXPECT_TRUE(log.Texts().filter("Band index").isEmpty());
}

TEST(GraphQml, AMiniMeterGroupTakesItsOwnEnabledAndAChannelSliceFromQml)
{
    ASSERT_TRUE(RegisterOnce());
    LogCapture log;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import VODaz 1.0
        MiniMeterGroupItem {
            width: 160; height: 100
            enabled: true
            minDb: -30
            blockWidth: 12
            Component.onCompleted: setChannels(null, 0, 3)
        })",
                      QUrl("qrc:/MiniMeterQmlTest.qml"));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << qPrintable(component.errorString());
    // The item is the document's root here, and findChild searches only below the object it is
    // called on, hence the cast.
    auto* item = qobject_cast<cMiniMeterGroupItem*>(root.get());
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->enabled());
    EXPECT_FLOAT_EQ(item->minDb(), -30.0f);
    // A null source still gives one level for each of the three channels asked for, and each reads
    // -1.
    EXPECT_EQ(item->Levels(), (QList<float>{-1, -1, -1}));
    EXPECT_TRUE(log.Lines().isEmpty()) << qPrintable(log.Lines().join('\n'));
}

// The handler copies the lists into root properties each time the y list changes, so the values
// checked are those of its last run. It reads the x list too, which must therefore be up to date
// before the y change is signalled.
TEST(GraphQml, TheCompressorCurveBindsItsInputsAndIsReadBackAsLists)
{
    ASSERT_TRUE(RegisterOnce());
    LogCapture log;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import VODaz 1.0
        Item {
            width: 92; height: 92
            property int count: 0
            property real middleX: 0
            property real lastY: 0
            CompQmlBackEnd {
                id: comp
                objectName: "comp"
                widthInPixels: parent.width
                heightInPixels: parent.height
                ratios: [1, 2]
                ratioIndex: 1
                threshold: -20
                hardKneeCoeffs: [0, 1, 0]
                onYPixelCoordsChanged: {
                    count = getXPixelCoords().length
                    middleX = getXPixelCoords()[1]
                    lastY = getYPixelCoords()[count - 1]
                }
            }
            MBCLogGraph { objectName: "scale"; width: 300; height: 150; allowSizeChanges: true }
        })",
                      QUrl("qrc:/CompQmlTest.qml"));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << qPrintable(component.errorString());
    auto* comp = root->findChild<cCompQmlBackEnd*>("comp");
    ASSERT_NE(comp, nullptr);
    EXPECT_EQ(root->property("count").toInt(), 3);
    EXPECT_EQ(root->property("middleX").toDouble(), 52.0);
    EXPECT_NEAR(root->property("lastY").toDouble(), 20.5, 1e-4);
    // The document never sets this property, so 6 is the component's own value.
    EXPECT_EQ(comp->property("makeupGainDragOffset").toDouble(), 6.0);
    // This graph gets no start call: its size and allowSizeChanges are enough for the pixel width
    // and the 13 scale labels.
    auto* scale = root->findChild<cMBCLogGraph*>("scale");
    ASSERT_NE(scale, nullptr);
    EXPECT_EQ(scale->PixelWidth(), 300);
    EXPECT_EQ(scale->scaleTextList()->count(), 13);
    EXPECT_TRUE(log.Lines().isEmpty()) << qPrintable(log.Lines().join('\n'));
}

TEST(GraphQml, AMultibandPanelListsItsBandsAndReadsTheCurveLists)
{
    ASSERT_TRUE(RegisterOnce());
    LogCapture log;
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData(R"(
        import QtQuick
        import VODaz 1.0
        MBCBackEnd {
            width: 649; height: 325
            type: MBCBackEnd.THREE_BAND
            bandList: [ MBCQmlBand { bandIndex: 0; bandColor: "red" },
                        MBCQmlBand { bandIndex: 1; bandColor: "green" },
                        MBCQmlBand { bandIndex: 2; bandColor: "blue" } ]
            property int staticCount: staticPoints.x.length
            property color secondColor: getBand(1).bandColor
            property bool outside: getBand(3) === null
        })",
                      QUrl("qrc:/MultibandQmlTest.qml"));
    std::unique_ptr<QObject> root(component.create());
    ASSERT_TRUE(root) << qPrintable(component.errorString());
    auto* graph = qobject_cast<cMBCBackEnd*>(root.get());
    ASSERT_NE(graph, nullptr);
    EXPECT_EQ(graph->type(), cMBCBackEnd::THREE_BAND);
    auto list = graph->bandList();
    EXPECT_EQ(list.count(&list), 3);
    // Index 1 is the second band listed, so getBand follows the document's order.
    EXPECT_EQ(root->property("secondColor").value<QColor>(), QColor("green"));
    // Three bands take indices 0 to 2. Index 3 must give null itself, as the document compares
    // with === and undefined would not pass.
    EXPECT_TRUE(root->property("outside").toBool());
    // No driver is set, so the static curve has no points, though its list object can already be
    // read.
    EXPECT_EQ(root->property("staticCount").toInt(), 0);
    EXPECT_NE(graph->grPoints(), nullptr);
    EXPECT_TRUE(log.Lines().isEmpty()) << qPrintable(log.Lines().join('\n'));
}

} // namespace
