// The process's frame: what main does before the GUI application exists, the start-up and shutdown
// around the event loop, and the optional message handler that prints Qt messages to standard output.
#pragma once

#include <QtGlobal>
#include <QtMessageHandler>

// Before the GUI application is constructed: the environment, the debug handler when
// QSG_RENDERER_DEBUG is exactly "render", and the boot time.
void PrepareProcess();

// The exit code of a copy started while another runs on the same data folder.
inline constexpr int kSecondCopyExitCode = 2;

// The start-up sequence, the event loop and the shutdown sequence; needs the GUI application.
// Returns the event loop's exit code, or kSecondCopyExitCode when another copy holds the data folder:
// this one then says so (standard error, and a window where one can be seen) and ends, touching nothing.
int RunApplication();

// Prints every Qt message to standard output, one line each; a fatal message aborts after printing.
void DebugMessageHandler(QtMsgType type, const QMessageLogContext& context, const QString& message);

// Milliseconds since the epoch, written by PrepareProcess.
qint64 BootTime();
