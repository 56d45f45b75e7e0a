// Drives the real application in-process for the tests of its windows: one run of the start-up, event
// loop and shutdown with a step function acting on the shown main window, and finding and clicking the
// window's items as a person would.
#pragma once

#include <QString>

#include <functional>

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

// One run of the application: once its window is shown, `act` looks at it; unless it ends the run itself
// (returning true), the run is ended with code 7. Returns the run's exit code.
int RunAndAct(const std::function<bool(QQuickWindow*)>& act);

} // namespace RunningApplication
