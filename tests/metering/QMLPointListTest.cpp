// The point list a QML canvas reads curves from: refills in place or resized, always announced, and
// reachable from QML only as a property of its owner.
#include "QMLPointList.h"
#include "MeteringQmlTypes.h"

#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

namespace {

// Checks that x and y stay index-matched through refills of the same size, a smaller one and an
// empty one, with one signal per call.
TEST(QMLPointList, SetPointsFillsBothListsAndAlwaysAnnounces)
{
    cQMLPointList list;
    QSignalSpy changed(&list, &cQMLPointList::pointsChanged);
    list.SetPoints({{0, 1}, {2, 3}, {4, 5}});
    EXPECT_EQ(list.x(), QList<qreal>({0, 2, 4}));
    EXPECT_EQ(list.y(), QList<qreal>({1, 3, 5}));

    // QList copies share one buffer until one side writes. This copy still holds the first
    // refill's buffer when a refill of the same size follows, so that write has to detach or 0, 2,
    // 4 here would become 6, 8, 10.
    const QList<qreal> heldByAReader = list.x();
    list.SetPoints({{6, 7}, {8, 9}, {10, 11}});
    EXPECT_EQ(list.x(), QList<qreal>({6, 8, 10}));
    EXPECT_EQ(heldByAReader, QList<qreal>({0, 2, 4})) << "a copy handed out is not written through";

    list.SetPoints({{6, 7}, {8, 9}, {10, 11}});
    EXPECT_EQ(changed.count(), 3) << "an unchanged refill is still announced";

    list.SetPoints({{1, 2}});
    EXPECT_EQ(list.x(), QList<qreal>({1}));
    EXPECT_EQ(list.y(), QList<qreal>({2}));
    list.SetPoints({});
    EXPECT_TRUE(list.x().isEmpty());
    EXPECT_TRUE(list.y().isEmpty());
    // One signal for each of the five SetPoints calls, the shrinking and the emptying one
    // included.
    EXPECT_EQ(changed.count(), 5);
}

TEST(QMLPointList, QmlMayReadButNotCreateIt)
{
    // A function-local static runs its initialiser once per process, so repeating this test does
    // not register the types again.
    static const bool registered = [] {
        RegisterMeteringQmlTypes();
        return true;
    }();
    ASSERT_TRUE(registered);
    QQmlEngine engine;
    QQmlComponent component(&engine);
    component.setData("import VODaz 1.0\nMBCPointList {}", QUrl("qrc:/PointList.qml"));
    EXPECT_TRUE(component.errorString().contains("Cannot instantiate MBCPointList objects from qml"))
        << qPrintable(component.errorString());
}

} // namespace
