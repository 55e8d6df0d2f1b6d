/*
 * Starts a Java VM inside the test process on the first call of env() and wraps the JNI calls that
 * tests make on Java classes. Each helper for a Java class begins with findClass, which goes
 * through env(), so g_env is set by the time the helper uses it directly. A JNIEnv belongs to one
 * thread, so the helpers must run on the thread that called env() first. failOnException turns a
 * pending Java exception into a test failure and lets the helper go on to its cleanup. LogCapture
 * needs no VM; it diverts the engine's log into a list for as long as it lives.
 */
#include "TestVm.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>

#include "engine/jni/JniHelper.h"

namespace testvm {
namespace {

JavaVM* g_vm = nullptr;
JNIEnv* g_env = nullptr;

void createVm() {
    // The options below point into these strings, so the vector must stay alive and unchanged
    // until JNI_CreateJavaVM has returned.
    std::vector<std::string> texts = {
        std::string("-Djava.class.path=") + TAVRIN_TEST_CLASSES,
        std::string("-Dtavrin.nativeLib=") + TAVRIN_NATIVE_LIB,
        "-Xcheck:jni",
        "-Xrs",
        "-Djava.awt.headless=true",
    };
    std::vector<JavaVMOption> options(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = const_cast<char*>(texts[i].c_str());
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = jint(options.size());
    args.options = options.data();
    // With JNI_FALSE an option the VM doesn't know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;
    // ASSERT_EQ returns from this function on failure, so setJavaVM is given only a VM that has
    // started. It also requires the function to return void.
    ASSERT_EQ(JNI_CreateJavaVM(&g_vm, reinterpret_cast<void**>(&g_env), &args), JNI_OK);
    eng::JniHelper::setJavaVM(g_vm);
}

void failOnException(const char* what) {
    if (!g_env->ExceptionCheck()) return;
    g_env->ExceptionDescribe();
    // While an exception is pending only a few JNI functions may be called, so it is cleared
    // before the caller continues.
    g_env->ExceptionClear();
    ADD_FAILURE() << "Java exception in " << what;
}

jclass findClass(const char* name) {
    jclass cls = env()->FindClass(name);
    failOnException(name);
    return cls;
}

}  // namespace

JNIEnv* env() {
    static std::once_flag once;
    std::call_once(once, createVm);
    return g_env;
}

void callVoid(const char* className, const char* method) {
    jclass cls = findClass(className);
    if (!cls) return;
    jmethodID id = g_env->GetStaticMethodID(cls, method, "()V");
    failOnException(method);
    // A failed lookup gives a null id and has been reported above, so the call is left out and
    // only the cleanup remains.
    if (id) g_env->CallStaticVoidMethod(cls, id);
    failOnException(method);
    // This thread made the VM and does not return to Java, which would free local references, so
    // each one is released by hand.
    g_env->DeleteLocalRef(cls);
}

void callVoid(const char* className, const char* method, const std::string& arg) {
    jclass cls = findClass(className);
    if (!cls) return;
    jmethodID id = g_env->GetStaticMethodID(cls, method, "(Ljava/lang/String;)V");
    failOnException(method);
    jstring text = g_env->NewStringUTF(arg.c_str());
    if (id) g_env->CallStaticVoidMethod(cls, id, text);
    failOnException(method);
    g_env->DeleteLocalRef(text);
    g_env->DeleteLocalRef(cls);
}

std::string takeHostCalls() {
    jclass cls = findClass("com/tavrin/app/AppActivity");
    if (!cls) return std::string();
    jmethodID id = g_env->GetStaticMethodID(cls, "takeCalls", "()Ljava/lang/String;");
    jstring calls = static_cast<jstring>(g_env->CallStaticObjectMethod(cls, id));
    failOnException("takeCalls");
    // The text is copied into a C++ string before the Java reference is deleted.
    const std::string out = eng::JniHelper::jstringToString(g_env, calls);
    g_env->DeleteLocalRef(calls);
    g_env->DeleteLocalRef(cls);
    return out;
}

void setHostAnswers(bool answer, const char* capture) {
    jclass cls = findClass("com/tavrin/app/AppActivity");
    if (!cls) return;
    jmethodID id = g_env->GetStaticMethodID(cls, "configure", "(ZLjava/lang/String;)V");
    // A null capture is passed on as a Java null, which differs from an empty string.
    jstring text = capture ? eng::JniHelper::newJavaString(g_env, capture) : nullptr;
    g_env->CallStaticVoidMethod(cls, id, jboolean(answer), text);
    failOnException("configure");
    if (text) g_env->DeleteLocalRef(text);
    g_env->DeleteLocalRef(cls);
}

void setHostThrows(bool throws) {
    jclass cls = findClass("com/tavrin/app/AppActivity");
    if (!cls) return;
    jfieldID field = g_env->GetStaticFieldID(cls, "throwFromVoid", "Z");
    // The static field keeps its value for the life of the VM, so a test that sets it to true must
    // set it back.
    g_env->SetStaticBooleanField(cls, field, jboolean(throws));
    g_env->DeleteLocalRef(cls);
}

LogCapture::LogCapture() {
    eng::setLogQuiet(true);
    // The sink holds this object's address, so the object must stay where it is until the
    // destructor removes the sink. Captures don't nest: the end of an inner one sets the sink to
    // null, not back to the outer one.
    eng::setLogSink([this](eng::LogPriority, const std::string& line) { lines_.push_back(line); });
}

LogCapture::~LogCapture() {
    eng::setLogSink(nullptr);
    eng::setLogQuiet(false);
}

bool LogCapture::contains(const std::string& line) const { return count(line) > 0; }

size_t LogCapture::count(const std::string& line) const {
    // Whole lines are compared, so part of a line doesn't match.
    return size_t(std::count(lines_.begin(), lines_.end(), line));
}

}  // namespace testvm
