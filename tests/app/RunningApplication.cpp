// Runs of the real application for the window tests, and the item look-ups and clicks they act with.
#include "RunningApplication.h"

#include "ConnectionInterface.h"
#include "ConnectionManager.h"
#include "ConnectionStatus.h"
#include "IdleIncubationController.h"
#include "RunApplication.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QQmlEngine>
#include <QQmlIncubationController>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <cmath>

namespace RunningApplication {

namespace {
// Bounds one wait, not a whole step: a function that waits several times in a row can take a
// multiple of this. A wait returns as soon as its condition holds, so only failing runs use the
// full time.
constexpr int kWaitMs = 20000;
// A session with a console: its handshake and state image on a loaded machine.
constexpr int kSessionMs = 30000;
} // namespace

QQuickWindow* MainWindow()
{
    // The list can hold windows of other kinds; the cast passes over them and the first Quick
    // window found is taken.
    for (QWindow* window : QGuiApplication::topLevelWindows()) {
        if (auto* quick = qobject_cast<QQuickWindow*>(window))
            return quick;
    }
    return nullptr;
}

QQuickItem* FindItem(QQuickItem* root, const QString& name)
{
    if (!root)
        return nullptr;
    if (root->objectName() == name)
        return root;
    // Depth first: the whole subtree of one child is searched before the next child. With a
    // duplicated name, a deep match under the first child therefore wins over a direct second
    // child.
    const QList<QQuickItem*> children = root->childItems();
    for (QQuickItem* child : children) {
        if (QQuickItem* found = FindItem(child, name))
            return found;
    }
    return nullptr;
}

QQuickItem* Find(QQuickWindow* window, const char* name)
{
    const QString wanted = QString::fromLatin1(name);
    // When the name occurs in both trees, the object child is returned and the visual walk does
    // not run.
    if (auto* item = window->findChild<QQuickItem*>(wanted))
        return item;
    return FindItem(window->contentItem(), wanted);
}

void Click(QQuickWindow* window, QQuickItem* item)
{
    if (!item) {
        ADD_FAILURE() << "no such item";
        return;
    }
    // The centre is mapped through the item's parents and then rounded: a 100 x 35 item at scene
    // position (10, 20) is clicked at (60, 38). The event goes to the window at that point, not to
    // the item itself, so the item has to be shown and uncovered by then.
    const QPoint centre = item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
    QTest::mouseClick(window, Qt::LeftButton, {}, centre);
}

QPoint ScenePixel(QQuickItem* item, qreal x, qreal y)
{
    const QPointF scene = item->mapToScene(QPointF(x, y));
    // Flooring keeps a point in the pixel that contains it: 10.7 gives 10, where rounding would
    // give its neighbour 11. A plain cast would turn -0.5 into 0 instead of -1.
    return QPoint(int(std::floor(scene.x())), int(std::floor(scene.y())));
}

int CountWhere(const QImage& frame, QQuickItem* item, const std::function<bool(unsigned int)>& test)
{
    const QPoint topLeft = ScenePixel(item, 0, 0);
    int count = 0;
    // Fractional sizes are cut off, so a width of 10.8 counts 10 columns. Parts of the item
    // outside the frame are skipped before their pixel is read. Scene coordinates index the image
    // directly, which needs one image pixel per scene unit.
    for (int y = topLeft.y(); y < topLeft.y() + int(item->height()); ++y) {
        for (int x = topLeft.x(); x < topLeft.x() + int(item->width()); ++x)
            count += frame.valid(x, y) && test(frame.pixel(x, y)) ? 1 : 0;
    }
    return count;
}

bool WaitForFrame(QQuickWindow* window, const std::function<bool(const QImage&)>& condition, const char* what)
{
    QImage frame;
    const bool met = QTest::qWaitFor(
        [&] {
            // Grabbed anew on every round, as the wait handles events in between and the scene may
            // have changed. The condition can thus run many times for one call.
            frame = window->grabWindow();
            return condition(frame);
        },
        kWaitMs);
    if (!met)
        ADD_FAILURE() << what;
    return met;
}

bool ShowAtHalfSize(QQuickWindow* window)
{
    window->setPosition(0, 0);
    window->resize(1024, 713);
    // The resize is only a request, so the size is polled until both dimensions have arrived;
    // positions worked out before that could be out of date.
    const bool shown = QTest::qWaitFor([&] { return window->width() == 1024 && window->height() == 713; }, kWaitMs);
    if (!shown)
        ADD_FAILURE() << "the window stays " << window->width() << " x " << window->height();
    return shown;
}

bool OpenOfflineSession(QQuickWindow* window)
{
    if (!ShowAtHalfSize(window))
        return false;
    QQuickItem* eula = Find(window, "eula");
    if (eula && eula->isVisible()) {
        QQuickItem* accept = Find(window, "acceptButton");
        // The agreement is laid out anew for the smaller window before its button can be reached.
        if (!QTest::qWaitFor([&] { return accept->mapToScene(QPointF(0, accept->height())).y() <= window->height(); },
                             kWaitMs)) {
            ADD_FAILURE() << "the licence's Accept stays outside the window";
            return false;
        }
        Click(window, accept);
        // The chooser is clicked only after the licence has gone, so that the click is not sent
        // while the licence still shows.
        if (!QTest::qWaitFor([&] { return !eula->isVisible(); }, kWaitMs)) {
            ADD_FAILURE() << "the licence stays";
            return false;
        }
    }
    QQuickItem* chooser = Find(window, "loginPage");
    QQuickItem* mainPage = Find(window, "mainPage");
    QQuickItem* connect = Find(window, "connectButton");
    // The null checks come first because the wait dereferences the button; a missing item and a
    // button that never shows end in the same failure.
    if (!chooser || !mainPage || !connect || !QTest::qWaitFor([&] { return connect->isVisible(); }, kWaitMs)) {
        ADD_FAILURE() << "no chooser";
        return false;
    }
    Click(window, connect);
    cConnectionStatus* normal = cConnectionInterface::ExistingInterface()->connectionManager()->normalConnection();
    if (!QTest::qWaitFor(
            [&] {
                // Both have to hold in the same round: the page being visible does not by itself
                // show that the connection has reached its connected state.
                return mainPage->isVisible() &&
                       normal->currentState() == cConnectionInterfaceStateMachine::ConnectedState;
            },
            kWaitMs)) {
        ADD_FAILURE() << "the offline session did not come up";
        return false;
    }
    return true;
}

bool OpenSessionByAddress(QQuickWindow* window, const QString& address)
{
    if (!ShowAtHalfSize(window))
        return false;
    if (QQuickItem* eula = Find(window, "eula"); eula && eula->isVisible()) {
        // The agreement is laid out anew for the smaller window before its button can be reached.
        QQuickItem* accept = Find(window, "acceptButton");
        if (!QTest::qWaitFor([&] { return accept->mapToScene(QPointF(0, accept->height())).y() <= window->height(); },
                             kSessionMs))
            return false;
        Click(window, accept);
        if (!QTest::qWaitFor([&] { return !eula->isVisible(); }, kSessionMs))
            return false;
    }
    QQuickItem* connect = WaitForShown(window, "connectButton");
    QQuickItem* list = Find(window, "unitList");
    if (!connect || !list)
        return false;
    // The chooser starts on "Offline"; the row below it is "Other...".
    QTest::keyClick(window, Qt::Key_Down);
    // The key press has to have moved the selection from row 0 to row 1 before the button is
    // clicked, or the click could act on the offline row.
    if (!QTest::qWaitFor([&] { return list->property("currentIndex").toInt() == 1; }, kSessionMs)) {
        ADD_FAILURE() << "the chooser stays on row " << list->property("currentIndex").toInt();
        return false;
    }
    Click(window, connect);
    if (!WaitForShown(window, "hostInput"))
        return false;
    // The keys are sent to the window, which passes them to the item with the focus; nothing here
    // clicks into the input first. A character outside Latin-1 would become 0, so the address has
    // to be made of plain characters.
    for (const QChar key : address)
        QTest::keyClick(window, key.toLatin1());
    QTest::keyClick(window, Qt::Key_Return);
    cConnectionStatus* normal = cConnectionInterface::ExistingInterface()->connectionManager()->normalConnection();
    QQuickItem* mainPage = Find(window, "mainPage");
    const bool connected = QTest::qWaitFor(
        [&] {
            // A missing main page is checked inside the wait, so it ends as a timeout rather than
            // a null access.
            return mainPage && mainPage->isVisible() &&
                   normal->currentState() == cConnectionInterfaceStateMachine::ConnectedState;
        },
        kSessionMs);
    if (!connected)
        ADD_FAILURE() << "the session did not come up";
    return connected;
}

QQuickItem* WaitForShown(QQuickWindow* window, const char* name)
{
    QQuickItem* item = nullptr;
    if (!QTest::qWaitFor(
            [&] {
                // Looked up again on every round, so an item created only during the wait is found
                // too.
                item = Find(window, name);
                return item && item->isVisible();
            },
            kWaitMs)) {
        ADD_FAILURE() << name << " did not show";
        return nullptr;
    }
    return item;
}

bool WaitUntilMadeAhead(QQuickWindow* window)
{
    // The cast gives null both when the engine has no controller and when it has one of another
    // type.
    auto* controller = dynamic_cast<cIdleIncubationController*>(qmlEngine(window)->incubationController());
    if (!controller) {
        ADD_FAILURE() << "the application's engine makes nothing ahead";
        return false;
    }
    // A minute: on a loaded machine every page and processing screen takes a while to make in short turns.
    if (!QTest::qWaitFor([controller] { return !controller->AheadUnderWay() && !controller->aheadPending(); }, 60000)) {
        ADD_FAILURE() << "the making ahead did not end: " << controller->incubatingObjectCount()
                      << " objects under way, content " << (controller->AheadUnderWay() ? "being made" : "waiting")
                      << (controller->aheadPending() ? ", more to make" : "");
        return false;
    }
    return true;
}

bool WaitUntilNothingIncubates(QQuickWindow* window)
{
    QQmlIncubationController* controller = qmlEngine(window)->incubationController();
    // Counts rounds without work in a row; one busy round sets it back to 0, so after 19 quiet
    // rounds and a busy one, 20 more are needed. An engine without a controller counts as quiet. A
    // timeout only returns false and records no failure, so the caller has to check the result.
    int quiet = 0;
    return QTest::qWaitFor(
        [&] {
            quiet = controller && controller->incubatingObjectCount() > 0 ? 0 : quiet + 1;
            return quiet >= 20;
        },
        60000);
}

int RunAndAct(const std::function<bool(QQuickWindow*)>& act)
{
    // Queued beforehand because RunApplication blocks until the run ends. Capturing by reference
    // holds for the same reason: this function's frame outlives the event loop that calls the
    // lambda.
    QTimer::singleShot(0, [&] {
        QQuickWindow* window = MainWindow();
        if (!window || !QTest::qWaitForWindowExposed(window)) {
            ADD_FAILURE() << "no main window";
            // A code of its own tells a run without a window from one whose step function returned
            // false.
            QCoreApplication::exit(9);
            return;
        }
        // After true nothing here ends the run, so the step function must have seen to that
        // itself, or the event loop goes on.
        if (!act(window))
            QCoreApplication::exit(7);
    });
    return RunApplication();
}

} // namespace RunningApplication
