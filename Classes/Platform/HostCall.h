#pragma once
// One call of a static method of the Java host activity: look-up in the
// constructor, the call, and clean-up in the destructor (the class and every
// Java string made for the arguments are local references, deleted here; the
// game thread stays attached to the VM for good, so nothing else would free
// them). A Java exception the host method throws is logged and cleared, so
// the next JNI call is legal.
//
// Without a JDK every look-up fails and the calls do nothing.
#include <string>
#include <vector>

#include "engine/jni/JniHelper.h"

class HostCall {
public:
    HostCall(const char* method, const char* signature);
    ~HostCall();
    HostCall(const HostCall&) = delete;
    HostCall& operator=(const HostCall&) = delete;

    // Whether the host has the method ("isHaved" in the log lines).
    bool isHaved() const { return m_bHaved; }
    static const char* isHavedText(bool haved) { return haved ? "true" : "false"; }

    template <class... Args>
    void callVoid(const Args&... args);
    // Any non-zero answer is true; false when the method is missing.
    template <class... Args>
    bool callBool(const Args&... args);
    // A "()Ljava/lang/String;" method's answer, as UTF-8 bytes the host
    // encodes; "" when the method is missing or answers null.
    std::string callStringAsUtf8();

private:
    const char* m_pMethod;
    bool m_bHaved = false;
#if TAVRIN_HAVE_JDK
    jstring toJava(const std::string& s);
    static jint toJava(int v) { return v; }
    static jboolean toJava(bool v) { return v ? JNI_TRUE : JNI_FALSE; }
    void afterCall();

    eng::JniMethodInfo m_info;
    std::vector<jobject> m_locals;
#endif
};

#if TAVRIN_HAVE_JDK
template <class... Args>
void HostCall::callVoid(const Args&... args) {
    if (!m_bHaved) return;
    m_info.env->CallStaticVoidMethod(m_info.classID, m_info.methodID, toJava(args)...);
    afterCall();
}

template <class... Args>
bool HostCall::callBool(const Args&... args) {
    if (!m_bHaved) return false;
    const jboolean answer = m_info.env->CallStaticBooleanMethod(m_info.classID, m_info.methodID, toJava(args)...);
    afterCall();
    return answer != 0;
}
#else
template <class... Args>
void HostCall::callVoid(const Args&...) {}
template <class... Args>
bool HostCall::callBool(const Args&...) {
    return false;
}
#endif
