// The user-visible error of the file operations (a title and a text). The scenes library cannot reach
// the application object; the application installs the way the message is shown.
#pragma once

#include <QString>

#include <functional>

namespace FileErrorMessage {

using Sink = std::function<void(const QString& title, const QString& text)>;

// Replaces the sink; an empty one drops the messages (they are logged in any case).
void SetSink(Sink sink);
void Report(const QString& title, const QString& text);

} // namespace FileErrorMessage
