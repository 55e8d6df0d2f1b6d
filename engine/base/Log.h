#pragma once
// The engine's printf-style log. On Android it goes to the system log, on
// the desktop to stderr. Tests can capture the lines through a sink.
#include <functional>
#include <string>

namespace eng {

enum class LogPriority { Debug, Info, Warn, Error };

void logMessage(LogPriority priority, const char* format, ...) __attribute__((format(printf, 2, 3)));
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void logError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The assertion line "%s function:%s line:%d" at error priority; the program
// goes on. `file` is cut to start at "Classes/" when it contains it.
void logAssert(const char* file, const char* function, int line);

// Receives every line after it is written; tests install one to read the log.
using LogSink = std::function<void(LogPriority, const std::string&)>;
void setLogSink(LogSink sink);
// Keeps desktop stderr quiet (the sink still gets every line).
void setLogQuiet(bool quiet);

}  // namespace eng

#define ENG_ASSERT_LINE() ::eng::logAssert(__FILE__, __func__, __LINE__)
