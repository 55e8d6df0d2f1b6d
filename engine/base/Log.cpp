/*
 * The public log functions differ only in priority and gather their arguments into a va_list for
 * write(), which formats the line once, sends it to the platform's output and then hands the same
 * text to the sink.
 */
#include "engine/base/Log.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

#ifdef __ANDROID__
#include <android/log.h>
#endif

namespace eng {
namespace {

LogSink& sink() {
    // Built on first use, so logging also works while other static objects are being constructed.
    static LogSink s;
    return s;
}
bool g_quiet = false;

void write(LogPriority priority, const char* format, va_list args) {
    char buffer[2048];
    // Longer messages are cut to 2047 characters plus the terminator.
    vsnprintf(buffer, sizeof buffer, format, args);
#ifdef __ANDROID__
    const int prio = priority == LogPriority::Error ? ANDROID_LOG_ERROR
                   : priority == LogPriority::Warn  ? ANDROID_LOG_WARN
                   : priority == LogPriority::Info  ? ANDROID_LOG_INFO
                                                    : ANDROID_LOG_DEBUG;
    __android_log_write(prio, "tavrin", buffer);
#else
    if (!g_quiet) {
        // The "E/ " mark goes to stderr only; the sink gets the priority instead.
        std::fprintf(stderr, "%s%s\n", priority == LogPriority::Error ? "E/ " : "", buffer);
    }
#endif
    if (sink()) sink()(priority, buffer);
}

}  // namespace

void logMessage(LogPriority priority, const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(priority, format, args);
    va_end(args);
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogPriority::Info, format, args);
    va_end(args);
}

void logError(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(LogPriority::Error, format, args);
    va_end(args);
}

void logAssert(const char* file, const char* function, int line) {
    // "/src/Classes/Shop.cpp" is shown as "Classes/Shop.cpp"; other paths stay whole, and null
    // prints as empty.
    const char* shown = file ? std::strstr(file, "Classes/") : nullptr;
    logMessage(LogPriority::Error, "%s function:%s line:%d", shown ? shown : (file ? file : ""), function, line);
}

void setLogSink(LogSink s) { sink() = std::move(s); }
void setLogQuiet(bool quiet) { g_quiet = quiet; }

}  // namespace eng
