#pragma once
// The one Java VM of a test process (a process can start only one), made on
// first use with -Xcheck:jni and the test classes on its class path, and
// small helpers around the recording host activity.
#include <jni.h>

#include <string>
#include <vector>

#include "engine/base/Log.h"

namespace testvm {

// The game thread's environment (the thread that made the VM).
JNIEnv* env();

// Calls a static void method with no arguments, or with one String, and
// fails the test on a Java exception.
void callVoid(const char* className, const char* method);
void callVoid(const char* className, const char* method, const std::string& arg);

// The recording host: its calls since the last take, one a line.
std::string takeHostCalls();
// What its boolean methods and getCaptureImgPath answer (capture may be null).
void setHostAnswers(bool answer, const char* capture);
void setHostThrows(bool throws);

// Collects the engine's log lines while it lives.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    const std::vector<std::string>& lines() const { return lines_; }
    bool contains(const std::string& line) const;
    size_t count(const std::string& line) const;

private:
    std::vector<std::string> lines_;
};

}  // namespace testvm
