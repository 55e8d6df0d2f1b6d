/*
 * Keeps the process's one Java VM pointer and gives any thread an environment for it, attaching
 * the thread when needed. Look-ups and exception logging build on that environment, and strings
 * cross the boundary as UTF-16. The VM must be set through setJavaVM() first; until then getEnv()
 * gives null and look-ups fail quietly.
 */
#include "engine/jni/JniHelper.h"

#include "engine/base/Log.h"

#if TAVRIN_HAVE_JDK

#include <pthread.h>

#include <atomic>
#include <vector>

namespace eng {
namespace {

std::atomic<JavaVM*> g_vm{nullptr};
pthread_key_t g_detachKey;
pthread_once_t g_detachKeyOnce = PTHREAD_ONCE_INIT;

// Runs when a thread that we attached ends: the VM must not keep a thread
// object for a thread that is gone.
void detachThread(void*) {
    if (JavaVM* vm = g_vm.load()) vm->DetachCurrentThread();
}

void makeDetachKey() { pthread_key_create(&g_detachKey, detachThread); }

}  // namespace

void JniHelper::setJavaVM(JavaVM* vm) {
    // The key is made before the VM is published, so a thread that sees a VM in getEnv() can also
    // register its detach. pthread_once keeps repeated calls from making further keys.
    pthread_once(&g_detachKeyOnce, makeDetachKey);
    g_vm.store(vm);
}

JavaVM* JniHelper::getJavaVM() { return g_vm.load(); }

JNIEnv* JniHelper::getEnv() {
    JavaVM* vm = g_vm.load();
    if (!vm) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    // Threads that Java created, or that were attached earlier, end here and are not registered
    // for detaching.
    if (state == JNI_OK) return env;
    if (state != JNI_EDETACHED) {
        logError("jni: GetEnv failed (%d)", int(state));
        return nullptr;
    }
    if (vm->AttachCurrentThreadAsDaemon(reinterpret_cast<void**>(&env), nullptr) != JNI_OK) {
        logError("jni: cannot attach the thread to the Java VM");
        return nullptr;
    }
    // A key's destructor runs at thread end only for a non-null value; storing env is what arms
    // detachThread() for this thread.
    pthread_setspecific(g_detachKey, env);
    return env;
}

bool JniHelper::clearException(JNIEnv* env, const char* where) {
    if (!env || !env->ExceptionCheck()) return false;
    jthrowable error = env->ExceptionOccurred();
    // The exception is cleared before it is described, because FindClass and the calls after it
    // must not be made while one is pending. The local reference in `error` keeps the object
    // alive.
    env->ExceptionClear();
    std::string what = "?";
    if (error) {
        jclass throwable = env->FindClass("java/lang/Throwable");
        jmethodID toString = throwable ? env->GetMethodID(throwable, "toString", "()Ljava/lang/String;") : nullptr;
        if (toString) {
            jstring text = static_cast<jstring>(env->CallObjectMethod(error, toString));
            if (!env->ExceptionCheck()) what = jstringToString(env, text);
            // toString() is Java code and can throw as well; the log then shows "?" in place of
            // the text.
            env->ExceptionClear();
            if (text) env->DeleteLocalRef(text);
        }
        // Covers a failed FindClass or GetMethodID, which leave an exception of their own.
        env->ExceptionClear();
        if (throwable) env->DeleteLocalRef(throwable);
        env->DeleteLocalRef(error);
    }
    log("jni: %s: %s", where, what.c_str());
    return true;
}

namespace {

bool lookUp(JniMethodInfo& info, const char* className, const char* methodName, const char* signature,
            bool isStatic) {
    // Emptied first, so that each failing return leaves no stale class or method from an earlier
    // look-up.
    info = JniMethodInfo();
    if (!className || !methodName || !signature) return false;
    JNIEnv* env = JniHelper::getEnv();
    if (!env) return false;
    jclass cls = env->FindClass(className);
    if (!cls) {
        env->ExceptionClear();  // NoClassDefFoundError
        return false;
    }
    jmethodID method = isStatic ? env->GetStaticMethodID(cls, methodName, signature)
                                : env->GetMethodID(cls, methodName, signature);
    if (!method) {
        env->ExceptionClear();  // NoSuchMethodError
        env->DeleteLocalRef(cls);
        return false;
    }
    // `env` belongs to the calling thread, so the filled info must be used on that same thread.
    info.env = env;
    info.classID = cls;
    info.methodID = method;
    return true;
}

}  // namespace

bool JniHelper::getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature) {
    return lookUp(info, className, methodName, signature, true);
}

bool JniHelper::getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature) {
    return lookUp(info, className, methodName, signature, false);
}

std::string JniHelper::jstringToString(JNIEnv* env, jstring str) {
    if (!env || !str) return std::string();
    // The length counts UTF-16 units, not characters: one character beyond U+FFFF counts as 2.
    // GetStringRegion copies into our buffer, so there is nothing to release.
    const jsize length = env->GetStringLength(str);
    std::u16string utf16(size_t(length), u'\0');
    if (length > 0) env->GetStringRegion(str, 0, length, reinterpret_cast<jchar*>(&utf16[0]));
    return utf16ToUtf8(utf16);
}

jstring JniHelper::newJavaString(JNIEnv* env, const std::string& utf8) {
    if (!env) return nullptr;
    const std::u16string utf16 = utf8ToUtf16(utf8);
    return env->NewString(reinterpret_cast<const jchar*>(utf16.data()), jsize(utf16.size()));
}

bool hasJavaVM() { return JniHelper::getJavaVM() != nullptr; }

}  // namespace eng

// The VM calls this when System.loadLibrary("tavrin") loads us.
extern "C" JNIEXPORT jint JNI_OnLoad(JavaVM* vm, void*) {
    // When Java loads the library, this is where the VM becomes known. The version returned is the
    // one getEnv() asks for.
    eng::JniHelper::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

#else  // no JDK: no VM ever

namespace eng {
bool hasJavaVM() { return false; }
}  // namespace eng

#endif
