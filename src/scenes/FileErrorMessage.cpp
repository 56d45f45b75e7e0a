/*
 * Logs each error, then passes it to one process-wide sink.
 */
#include "FileErrorMessage.h"

#include "ConsoleLog.h"

#include <utility>

namespace {
FileErrorMessage::Sink& TheSink()
{
    // Built on first call, so usable even during static initialisation.
    static FileErrorMessage::Sink sink;
    return sink;
}
} // namespace

void FileErrorMessage::SetSink(Sink sink)
{
    TheSink() = std::move(sink);
}

void FileErrorMessage::Report(const QString& title, const QString& text)
{
    LOG_ERROR("%s: %s", title.toUtf8().constData(), text.toUtf8().constData());
    // Calling an empty std::function would throw std::bad_function_call.
    if (TheSink())
        TheSink()(title, text);
}
