// Drives the real application in-process for the tests of its windows: one run of the start-up, event
// loop and shutdown with a step function acting on the shown main window, and finding and clicking the
// window's items as a person would.
#pragma once

#include <QPoint>
#include <QString>

#include <functional>

class QImage;
class QQuickItem;
class QQuickWindow;

namespace RunningApplication {

// The application's main window, once it exists.
QQuickWindow* MainWindow();

// The first item named `name` below `root` (itself included), searched through the visual children, so
// that delegates of views are found too; null when there is none.
QQuickItem* FindItem(QQuickItem* root, const QString& name);
// The window's item of that name, among its object children first, then its visual ones.
QQuickItem* Find(QQuickWindow* window, const char* name);

// A left click at the item's centre; a missing item fails the test.
void Click(QQuickWindow* window, QQuickItem* item);

// The window pixel under the item's point (x, y).
QPoint ScenePixel(QQuickItem* item, qreal x, qreal y);
// How many pixels of the item's rectangle in the frame pass `test`.
int CountWhere(const QImage& frame, QQuickItem* item, const std::function<bool(unsigned int)>& test);
// Waits until `condition` holds for a freshly drawn frame; the last frame's verdict fails the test otherwise.
bool WaitForFrame(QQuickWindow* window, const std::function<bool(const QImage&)>& condition, const char* what);
// The window at half the design size, whole on the 1024 x 768 screen of the test's X server.
bool ShowAtHalfSize(QQuickWindow* window);
// As a person opens it: the window at half size, the licence accepted when it shows, the offline session
// from the chooser (which starts on "Offline") until the offline console has answered and the main page
// shows. False (the test failed) when a step does not come.
bool OpenOfflineSession(QQuickWindow* window);

// As a person reaches a console by its address: the window at half size, the licence accepted when it
// shows, "Other..." in the chooser, the address typed, until the session is up and the main page shows.
// False (the test failed) when a step does not come.
bool OpenSessionByAddress(QQuickWindow* window, const QString& address);

// The window's item of that name once it shows; null (the test failed) when it does not.
QQuickItem* WaitForShown(QQuickWindow* window, const char* name);

// Waits until the content the window makes ahead of need while it rests is all made (not acting meanwhile),
// so that what a test counts afterwards is only what its own actions made; false (the test failed) when
// the making does not end.
bool WaitUntilMadeAhead(QQuickWindow* window);
// Views make the strips of their cache buffers a few at a time after their page shows, while the window
// rests, or off the window: until the engine has had nothing to make for a while (a minute at most).
bool WaitUntilNothingIncubates(QQuickWindow* window);

// One run of the application: once its window is shown, `act` looks at it; unless it ends the run itself
// (returning true), the run is ended with code 7. Returns the run's exit code.
int RunAndAct(const std::function<bool(QQuickWindow*)>& act);

} // namespace RunningApplication
