#pragma once
// Calls from native code into Java: the Java VM the library was loaded by,
// the current thread's environment, static-method look-up and string
// conversion.
//
// Without a JDK at build time (no TAVRIN_HAVE_JDK) only hasJavaVM() exists
// and answers false, so callers compile the same and take their no-host path.
#include <string>

#if TAVRIN_HAVE_JDK
#include <jni.h>
#endif

namespace eng {

#if TAVRIN_HAVE_JDK

// What a look-up yields. `classID` is a local reference the caller deletes.
struct JniMethodInfo {
    JNIEnv* env = nullptr;
    jclass classID = nullptr;
    jmethodID methodID = nullptr;
};

class JniHelper {
public:
    static void setJavaVM(JavaVM* vm);
    static JavaVM* getJavaVM();

    // The calling thread's environment; a thread the VM does not know yet is
    // attached (as a daemon, so it never holds up the VM's shutdown) and
    // detached again when it ends. Null without a VM.
    static JNIEnv* getEnv();

    // Looks up a static method by class ("com/tavrin/app/AppActivity"),
    // name and JNI signature. A failed look-up returns false, leaves `info`
    // empty and clears the Java exception it raised.
    static bool getStaticMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                                    const char* signature);
    // The same for an instance method of a class.
    static bool getMethodInfo(JniMethodInfo& info, const char* className, const char* methodName,
                              const char* signature);

    // Java strings are UTF-16 inside and modified UTF-8 at the JNI boundary,
    // which differs from the UTF-8 of std::string for U+0000 and for
    // characters beyond U+FFFF. These convert through UTF-16, so every
    // string survives the round trip; bytes that are not UTF-8 become U+FFFD.
    // A null jstring gives "".
    static std::string jstringToString(JNIEnv* env, jstring str);
    // A new local reference (the caller deletes it); null only if the VM is
    // out of memory.
    static jstring newJavaString(JNIEnv* env, const std::string& utf8);

    // Clears and logs a pending Java exception; true when there was one.
    static bool clearException(JNIEnv* env, const char* where);
};

#endif  // TAVRIN_HAVE_JDK

// True once a Java VM is known (loaded by one, or one was started).
bool hasJavaVM();

// UTF-8 to UTF-16 and back, with U+FFFD for what cannot be decoded; the
// string conversions above are built on these.
std::u16string utf8ToUtf16(const std::string& utf8);
std::string utf16ToUtf8(const std::u16string& utf16);

}  // namespace eng
