// Window geometry: restored onto a screen, moves collected for 500 ms, nothing kept while maximised.
#include "Eventually.h"
#include "LocalSettingsFixture.h"

#include <QDataStream>
#include <QGuiApplication>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

namespace {

// Drives the persistent settings' window geometry from outside: tests report positions, sizes and
// states through the setters, end the quiet time, then compare what was applied. The stored form
// is the byte record built here, five 32-bit integers in the order x, y, width, height, state; the
// tests both plant it before a start and compare it after a quit, so the order and integer widths
// must match the settings' own. Reported values stay pending until ApplyGeometryChange runs, while
// the getters go on returning the applied ones. State changes count only once restoreWindowState
// has run, so tests that depend on them call it first.
QByteArray GeometryRecord(qint32 x, qint32 y, qint32 width, qint32 height, qint32 state)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << x << y << width << height << state;
    return bytes;
}

class WindowGeometryTest : public LocalSettingsFixture
{
protected:
    // Reads the getters, which hold applied values; a pending move does not show here until the
    // quiet time has ended.
    QRect Applied() const
    {
        return QRect(mSettings->windowX(), mSettings->windowY(), mSettings->windowWidth(), mSettings->windowHeight());
    }
    // Found by type alone, so this relies on the settings object having no other QTimer among its
    // children.
    QTimer* GeometryTimer() const { return mSettings->findChild<QTimer*>(); }

    // The quiet time has passed: what the single-shot timer would do, without waiting for it.
    void EndOfQuietTime()
    {
        QTimer* timer = GeometryTimer();
        ASSERT_NE(timer, nullptr);
        // An ASSERT leaves just this helper, not the calling test, so a test carries on after such
        // a failure.
        ASSERT_TRUE(timer->isActive()) << "a change started the quiet time";
        EXPECT_TRUE(timer->isSingleShot());
        EXPECT_EQ(timer->interval(), 500);
        // Stopped before applying, otherwise the timer could fire later and apply a second time.
        timer->stop();
        mSettings->ApplyGeometryChange();
    }
};

} // namespace

TEST_F(WindowGeometryTest, TheOffscreenScreensAreThoseConfigured)
{
    // The expected rectangles of the restore cases rest on this layout: the second screen starts
    // at x 1920 and is 56 pixels shorter than the primary.
    const QList<QScreen*> screens = QGuiApplication::screens();
    ASSERT_EQ(screens.size(), 2);
    EXPECT_EQ(QGuiApplication::primaryScreen()->availableGeometry(), QRect(0, 0, 1920, 1080));
    EXPECT_EQ(screens.at(1)->availableGeometry(), QRect(1920, 0, 1280, 1024));
}

TEST_F(WindowGeometryTest, AStoredGeometryOffEveryScreenIsPulledOntoThePrimary)
{
    // A top corner on either screen is enough to keep a geometry. Otherwise the size is cut to the
    // primary's, and a coordinate outside the primary moves to its edge while one inside stays: x
    // 4000 with width 800 becomes 1920 - 800 = 1120, and y 1050 is kept because it is above 1080.
    struct sCase {
        const char* what;
        QRect stored;
        QRect applied;
    } cases[] = {
        {"on the primary", {100, 100, 1024, 768}, {100, 100, 1024, 768}},
        {"on the second screen", {2000, 100, 800, 600}, {2000, 100, 800, 600}},
        {"only the top-right corner on a screen", {-500, 100, 800, 600}, {-500, 100, 800, 600}},
        {"top-left on the primary, reaching the second", {1800, 100, 800, 600}, {1800, 100, 800, 600}},
        {"right of every screen", {4000, 100, 800, 600}, {1120, 100, 800, 600}},
        {"above and left of every screen", {-3000, -2000, 800, 600}, {0, 0, 800, 600}},
        {"below every screen and too big", {100, 5000, 2500, 1500}, {100, 0, 1920, 1080}},
        {"right of the primary, below the second", {2000, 1050, 800, 600}, {1120, 1050, 800, 600}},
    };
    for (const sCase& c : cases) {
        // The running settings end before the record is planted, so that the next Start is what
        // reads it.
        Quit();
        QSettings().setValue("WindowGeometry",
                             GeometryRecord(c.stored.x(), c.stored.y(), c.stored.width(), c.stored.height(), 0));
        Start();
        EXPECT_EQ(Applied(), c.applied) << c.what;
    }
}

TEST_F(WindowGeometryTest, MovesAreCollectedIntoOneChangePerGesture)
{
    cPersistentLocalSettings* settings = Start();
    settings->restoreWindowState();
    QSignalSpy x(settings, &cPersistentLocalSettings::windowXChanged);
    QSignalSpy y(settings, &cPersistentLocalSettings::windowYChanged);
    QSignalSpy width(settings, &cPersistentLocalSettings::windowWidthChanged);
    QSignalSpy height(settings, &cPersistentLocalSettings::windowHeightChanged);
    // Separate spies count their own signal but cannot show the order between signals; this shared
    // list can.
    QList<QByteArray> order;
    QObject::connect(settings, &cPersistentLocalSettings::windowXChanged, [&] { order << "x"; });
    QObject::connect(settings, &cPersistentLocalSettings::windowYChanged, [&] { order << "y"; });
    QObject::connect(settings, &cPersistentLocalSettings::windowWidthChanged, [&] { order << "width"; });
    QObject::connect(settings, &cPersistentLocalSettings::windowHeightChanged, [&] { order << "height"; });

    // The last step reports x 200 and y 150, the values expected once the gesture is applied.
    for (int step = 1; step <= 10; ++step) {
        settings->SetWindowX(100 + step * 10);
        settings->SetWindowY(100 + step * 5);
    }
    settings->SetWindowWidth(1200);
    settings->SetWindowHeight(900);
    EXPECT_EQ(Applied(), QRect(100, 100, 1024, 768)) << "nothing applied during the gesture";
    EXPECT_EQ(x.count(), 0);
    EndOfQuietTime();
    EXPECT_EQ(Applied(), QRect(200, 150, 1200, 900));
    EXPECT_EQ((QList<qsizetype>{x.count(), y.count(), width.count(), height.count()}), (QList<qsizetype>{1, 1, 1, 1}));
    EXPECT_EQ(order, (QList<QByteArray>{"x", "y", "width", "height"}));

    // A value equal to the applied one starts nothing.
    settings->SetWindowX(200);
    // No change is pending at this point, so the equal value has nothing to replace.
    EXPECT_FALSE(GeometryTimer()->isActive());
}

TEST_F(WindowGeometryTest, AGestureThatEndsWhereItBeganKeepsThePosition)
{
    cPersistentLocalSettings* settings = Start();
    settings->restoreWindowState();
    settings->SetWindowX(150);
    // Equal to the applied value, yet it must still replace the pending 150; dropping it as
    // unchanged would move the window to 150.
    settings->SetWindowX(100);
    EndOfQuietTime();
    EXPECT_EQ(settings->windowX(), 100);
}

TEST_F(WindowGeometryTest, NothingIsKeptWhileMaximised)
{
    cPersistentLocalSettings* settings = Start();
    // Reported before restoreWindowState, so it does not block the move to 300, which becomes the
    // normal position for the rest of the test.
    settings->WindowStateChanged(Qt::WindowMaximized);
    settings->SetWindowX(300);
    EndOfQuietTime();
    EXPECT_EQ(settings->windowX(), 300) << "state changes are ignored until the state is restored";

    settings->restoreWindowState();
    QSignalSpy x(settings, &cPersistentLocalSettings::windowXChanged);
    settings->WindowStateChanged(Qt::WindowMaximized);
    settings->SetWindowX(0);
    settings->SetWindowY(0);
    settings->SetWindowWidth(1920);
    settings->SetWindowHeight(1080);
    // The maximised window's geometry still starts the timer; it is the applying that discards it.
    EndOfQuietTime();
    EXPECT_EQ(Applied(), QRect(300, 100, 1024, 768));
    EXPECT_EQ(x.count(), 0);

    // Un-maximised: the window returns to its normal geometry, then moves.
    settings->WindowStateChanged(Qt::WindowNoState);
    settings->SetWindowX(300);
    settings->SetWindowY(100);
    settings->SetWindowWidth(1024);
    settings->SetWindowHeight(768);
    // The four values equal the applied geometry and the maximised ones are no longer pending, so
    // nothing is left to collect.
    EXPECT_FALSE(GeometryTimer()->isActive());
    settings->SetWindowX(420);
    EndOfQuietTime();
    EXPECT_EQ(Applied(), QRect(420, 100, 1024, 768));

    // Maximised and back before the quiet time ends: the normal geometry stands.
    settings->WindowStateChanged(Qt::WindowMaximized);
    settings->SetWindowX(0);
    settings->SetWindowWidth(1920);
    settings->WindowStateChanged(Qt::WindowNoState);
    // Overwrites the pending 0, as 1024 then does the pending 1920; without these reports the
    // maximised geometry would be applied to a window in its normal state.
    settings->SetWindowX(420);
    settings->SetWindowWidth(1024);
    EndOfQuietTime();
    EXPECT_EQ(Applied(), QRect(420, 100, 1024, 768));

    settings->WindowStateChanged(Qt::WindowMaximized);
    Quit();
    // The record pairs the normal geometry with the maximised flag, so a later start can restore
    // both.
    EXPECT_EQ(Stored("WindowGeometry").toByteArray(), GeometryRecord(420, 100, 1024, 768, Qt::WindowMaximized));
}

TEST_F(WindowGeometryTest, TheMainWindowDrivesTrackingAndGetsItsStateBack)
{
    QSettings().setValue("WindowGeometry", GeometryRecord(200, 150, 800, 600, Qt::WindowMaximized));
    QWindow window;
    window.setGeometry(200, 150, 800, 600);
    window.show();
    // The window must be on screen before the settings start: it is not handed to them, yet
    // restoring is expected to maximise it.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));

    cPersistentLocalSettings* settings = Start();
    settings->restoreWindowState();
    KX_EXPECT_EVENTUALLY(window.windowStates() & Qt::WindowMaximized, 5000);

    window.setWindowStates(Qt::WindowNoState);
    KX_EXPECT_EQ_EVENTUALLY(window.geometry(), QRect(200, 150, 800, 600), 5000);
    // Flushes whatever the state changes left pending. EndOfQuietTime would not do, since it
    // insists on a running timer.
    GeometryTimer()->stop();
    settings->ApplyGeometryChange();

    window.setPosition(640, 320);
    KX_EXPECT_EVENTUALLY(GeometryTimer()->isActive(), 5000);
    // Created while the 500 ms are still running, so the signal cannot come before the spy
    // listens.
    QSignalSpy x(settings, &cPersistentLocalSettings::windowXChanged);
    EXPECT_TRUE(x.wait(5000)) << "the geometry timer applies the move by itself";
    EXPECT_EQ(settings->windowX(), 640);
    EXPECT_EQ(settings->windowY(), 320);
}
