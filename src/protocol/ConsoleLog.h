// Console logger: one coloured line per call, written through the Qt message handler.
#pragma once

// Declares the log functions and the macros that fill in the place of the call. The attribute lets
// GCC and Clang check a call's arguments against its format string: 4 is the position of the
// format parameter and 5 that of the first variadic argument, so a new parameter in front of the
// format means changing both numbers.
#define KX_PRINTF_FORMAT(fmtIndex, firstArg) __attribute__((format(printf, fmtIndex, firstArg)))

void LogTrace(const char* file, int line, const char* function, const char* format, ...) KX_PRINTF_FORMAT(4, 5);
void LogTodo(const char* file, int line, const char* function, const char* format, ...) KX_PRINTF_FORMAT(4, 5);
void LogInfo(const char* file, int line, const char* function, const char* format, ...) KX_PRINTF_FORMAT(4, 5);
void LogError(const char* file, int line, const char* function, const char* format, ...) KX_PRINTF_FORMAT(4, 5);
// Formats and discards: connection traces that must not appear.
void LogSilent(const char* file, int line, const char* function, const char* format, ...) KX_PRINTF_FORMAT(4, 5);

#define LOG_TRACE(...) LogTrace(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define LOG_TODO(...) LogTodo(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define LOG_INFO(...) LogInfo(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define LOG_ERROR(...) LogError(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
#define LOG_SILENT(...) LogSilent(__FILE__, __LINE__, __PRETTY_FUNCTION__, __VA_ARGS__)
