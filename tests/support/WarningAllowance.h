// The one warning the tests let through, matched by its whole text, and the check that fails a test on
// every other warning: shared by every QML test runner and by the C++ tests that collect warnings.
#pragma once

#include <QRegularExpression>
#include <QString>
#include <QtGlobal>

namespace WarningAllowance {

// Qt 6.4 logs this for a race of its own, not of this application. A view that makes delegates starts an
// internal pause animation for its buffer. When the last running animation ends, the unified animation
// timer queues a stop of its driver; if the buffer pause starts before that stop runs and is then the only
// animation, the timer stops the driver itself (pauses are timed without it), and the queued stop finds it
// stopped and logs this line. Nothing is lost: the driver is stopped either way. Which happens first
// depends on the machine's load, so under load any test that scrolls or fills a list can log it.
inline constexpr char kAllowedWarning[] = "QUnifiedTimer::stopAnimationDriver: driver is not running";

// True only for the allowed warning word for word: nothing added, nothing missing.
bool IsAllowed(QtMsgType type, const QString& message);

// A pattern that matches every warning text but the allowed one, for QTest::failOnWarning.
QRegularExpression EveryOtherWarning();

} // namespace WarningAllowance
