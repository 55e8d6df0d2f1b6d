/*
 * Carries out one static call into the Java host, from look-up to clean-up. The constructor
 * records whether the method was found, and the calls and the destructor rely on that flag before
 * they touch m_info. Local references gather in m_locals until the destructor frees them.
 */
#include "Platform/HostCall.h"

#include "Platform/QivJni.h"

#if TAVRIN_HAVE_JDK

using eng::JniHelper;

HostCall::HostCall(const char* method, const char* signature) : m_pMethod(method) {
    m_bHaved = JniHelper::getStaticMethodInfo(m_info, QivJni::getHostClass().c_str(), method, signature);
}

HostCall::~HostCall() {
    // After a failed look-up there is no class reference to free.
    if (!m_bHaved) return;
    for (jobject local : m_locals)
        if (local) m_info.env->DeleteLocalRef(local);
    m_info.env->DeleteLocalRef(m_info.classID);
}

jstring HostCall::toJava(const std::string& s) {
    jstring str = JniHelper::newJavaString(m_info.env, s);
    // The string must outlive the call it is an argument of, so it is only noted here.
    m_locals.push_back(str);
    return str;
}

void HostCall::afterCall() { JniHelper::clearException(m_info.env, m_pMethod); }

std::string HostCall::callStringAsUtf8() {
    if (!m_bHaved) return std::string();
    JNIEnv* env = m_info.env;
    jstring answer = static_cast<jstring>(env->CallStaticObjectMethod(m_info.classID, m_info.methodID));
    // The exception has to be cleared before the next JNI call, even if the answer is null.
    afterCall();
    if (!answer) return std::string();
    m_locals.push_back(answer);

    // The host's own UTF-8 encoding of the answer, byte for byte.
    eng::JniMethodInfo getBytes;
    // JNI's own GetStringUTFChars gives modified UTF-8, where an emoji takes 6 bytes instead of 4.
    if (!JniHelper::getMethodInfo(getBytes, "java/lang/String", "getBytes", "(Ljava/lang/String;)[B"))
        return std::string();
    m_locals.push_back(getBytes.classID);
    jstring charset = env->NewStringUTF("utf-8");
    m_locals.push_back(charset);
    jbyteArray bytes = static_cast<jbyteArray>(env->CallObjectMethod(answer, getBytes.methodID, charset));
    afterCall();
    if (!bytes) return std::string();
    m_locals.push_back(bytes);

    std::string result;
    const jsize length = env->GetArrayLength(bytes);
    jbyte* elements = env->GetByteArrayElements(bytes, nullptr);
    if (!elements) return std::string();
    if (length >= 1) result.assign(reinterpret_cast<const char*>(elements), size_t(length));
    env->ReleaseByteArrayElements(bytes, elements, 0);
    return result;
}

#else  // no JDK

HostCall::HostCall(const char* method, const char*) : m_pMethod(method) {}
HostCall::~HostCall() = default;
std::string HostCall::callStringAsUtf8() { return std::string(); }

#endif
