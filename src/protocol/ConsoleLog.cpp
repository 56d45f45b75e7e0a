// Console logger: formats outside the lock, writes one whole line under it.
#include "ConsoleLog.h"

#include <QDebug>
#include <QMutex>

#include <cstdarg>
#include <cstdio>

namespace {

// Turns printf-style calls into single coloured lines. The log functions format into a stack
// buffer of this size, and all but LogSilent pass the result to WriteLine, whose mutex keeps lines
// from different threads apart. A text of 512 or more characters is cut to 511 and the terminator.
constexpr int kLogBufferSize = 512;

QBasicMutex gLogMutex;

void WriteLine(const char* prefix, const char* file, int line, const char* text)
{
    QMutexLocker lock(&gLogMutex);
    QMessageLogger(nullptr, 0, nullptr, "default").debug().noquote().nospace()
        << prefix << text << "\t(" << "file:///" << file << ":" << line << ") \33[0m";
}

void FormatInto(char (&buffer)[kLogBufferSize], const char* format, va_list args)
{
    // vsnprintf truncates long texts and always terminates.
    if (std::vsnprintf(buffer, sizeof buffer, format, args) < 0)
        buffer[0] = '\0';
}

} // namespace

// A macro, because va_start has to run in the variadic function itself and name its last fixed
// parameter. A function using it needs parameters called format, file and line.
#define KX_LOG_BODY(prefix)                                                                                            \
    char buffer[kLogBufferSize];                                                                                       \
    va_list args;                                                                                                      \
    va_start(args, format);                                                                                            \
    FormatInto(buffer, format, args);                                                                                  \
    va_end(args);                                                                                                      \
    WriteLine(prefix, file, line, buffer)

void LogTrace(const char* file, int line, const char*, const char* format, ...)
{
    KX_LOG_BODY("\33[0;32mTRACE: ");
}

void LogTodo(const char* file, int line, const char*, const char* format, ...)
{
    KX_LOG_BODY("\33[1;33mTODO: ");
}

void LogInfo(const char* file, int line, const char*, const char* format, ...)
{
    KX_LOG_BODY("\33[1;35mINFO: ");
}

void LogError(const char* file, int line, const char*, const char* format, ...)
{
    KX_LOG_BODY("\33[0;31mERROR: ");
}

void LogSilent(const char*, int, const char*, const char* format, ...)
{
    char buffer[kLogBufferSize];
    va_list args;
    va_start(args, format);
    FormatInto(buffer, format, args);
    va_end(args);
}
