/*
 * Finds a Java runtime and the host jar at run time, starts a VM inside this process and hands it
 * to JniHelper, through which later calls into Java get their environment. Both paths are found
 * before anything is loaded, so a machine lacking either one only gets a log line. A VM started
 * here is also remembered in g_startedVm, which is how stopDesktopJavaHost() tells it from a VM
 * that was there before.
 */
#include "engine/jni/DesktopJavaHost.h"

#include <dlfcn.h>
#include <glob.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/jni/JniHelper.h"

namespace eng {
namespace {

const char* const kHostJar = "tavrin-host.jar";
const char* const kHostClass = "com/tavrin/app/AppActivity";

bool isFile(const std::string& path) { return !path.empty() && access(path.c_str(), R_OK) == 0; }

// "/opt/game/libtavrin.so" gives "/opt/game"; a bare file name gives ".", the current directory.
std::string directoryOf(const std::string& path) {
    const size_t slash = path.rfind('/');
    return slash == std::string::npos ? std::string(".") : path.substr(0, slash);
}

// The file this code was loaded from: libtavrin.so, or the executable when
// the engine is linked in statically.
std::string thisModulePath() {
    Dl_info info{};
    // dladdr() maps an address to the file it was loaded from, so a function defined in this
    // module serves as the probe.
    if (dladdr(reinterpret_cast<void*>(&findHostJar), &info) == 0 || !info.dli_fname) return std::string();
    return info.dli_fname;
}

std::string executablePath() {
    char buffer[4096];
    // readlink() does not terminate its result, so one byte of the buffer is held back for the
    // terminator.
    const ssize_t n = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return std::string();
    buffer[n] = '\0';
    return buffer;
}

bool endsWith(const std::string& s, const std::string& tail) {
    // The size test comes first because the unsigned subtraction would wrap for a string shorter
    // than the tail.
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

}  // namespace

std::string findJvmLibrary() {
    if (const char* home = std::getenv("JAVA_HOME")) {
        const std::string candidate = std::string(home) + "/lib/server/libjvm.so";
        if (isFile(candidate)) return candidate;
    }
    glob_t found{};
    std::string result;
    // glob() sorts its matches, so with several runtimes installed the first by name is taken.
    if (glob("/usr/lib/jvm/*/lib/server/libjvm.so", 0, nullptr, &found) == 0 && found.gl_pathc > 0)
        result = found.gl_pathv[0];
    globfree(&found);
    return result;
}

std::string findHostJar() {
    for (const std::string& module : {thisModulePath(), executablePath()}) {
        if (module.empty()) continue;
        const std::string candidate = directoryOf(module) + "/" + kHostJar;
        if (isFile(candidate)) return candidate;
    }
    return std::string();
}

#if TAVRIN_HAVE_JDK

namespace {
JavaVM* g_startedVm = nullptr;
using CreateJavaVM = jint (*)(JavaVM**, void**, void*);
}  // namespace

bool startDesktopJavaHost(const std::string& userDir) {
    // A VM that JniHelper already knows is used as it is and does not become ours to destroy.
    if (JniHelper::getJavaVM()) return true;
    const std::string jvmPath = findJvmLibrary();
    const std::string jar = findHostJar();
    if (jvmPath.empty() || jar.empty()) {
        log("java host: not started (%s), the game runs without a host",
            jvmPath.empty() ? "no Java runtime found" : "tavrin-host.jar not found");
        return false;
    }
    // RTLD_NOW makes a library with missing symbols fail here and not at a later call. The handle
    // stays open because the VM runs from this library.
    void* jvm = dlopen(jvmPath.c_str(), RTLD_NOW | RTLD_GLOBAL);
    auto create = jvm ? reinterpret_cast<CreateJavaVM>(dlsym(jvm, "JNI_CreateJavaVM")) : nullptr;
    if (!create) {
        log("java host: cannot load %s (%s), the game runs without a host", jvmPath.c_str(), dlerror());
        return false;
    }

    std::string pictures = userDir.empty() ? FileUtils::getInstance()->getPicturesPath() : userDir + "/Pictures/";
    std::vector<std::string> texts = {"-Djava.class.path=" + jar, "-Dtavrin.picturesDir=" + pictures,
                                      "-Djava.awt.headless=true",
                                      // the game owns SIGINT and SIGTERM, not the VM
                                      "-Xrs"};
    const std::string module = thisModulePath();
    if (endsWith(module, ".so")) texts.push_back("-Dtavrin.nativeLib=" + module);
    std::vector<JavaVMOption> options(texts.size());
    // The options point into the strings of `texts`, so `texts` must be complete before this loop
    // and outlive the create() call.
    for (size_t i = 0; i < texts.size(); ++i) options[i].optionString = const_cast<char*>(texts[i].c_str());
    JavaVMInitArgs args{};
    args.version = JNI_VERSION_1_6;
    args.nOptions = jint(options.size());
    args.options = options.data();
    // With JNI_FALSE an option the VM does not know makes the start fail instead of being skipped.
    args.ignoreUnrecognized = JNI_FALSE;

    JavaVM* vm = nullptr;
    JNIEnv* env = nullptr;
    if (create(&vm, reinterpret_cast<void**>(&env), &args) != JNI_OK || !vm) {
        log("java host: the Java VM did not start, the game runs without a host");
        return false;
    }
    g_startedVm = vm;
    // This has to precede the look-up below, which gets its environment through JniHelper.
    JniHelper::setJavaVM(vm);

    // Initialising the class now binds its natives to us before the host
    // can call back.
    JniMethodInfo probe;
    if (JniHelper::getStaticMethodInfo(probe, kHostClass, "ExitAD", "()V")) {
        env->DeleteLocalRef(probe.classID);
        log("java host: %s from %s", kHostClass, jar.c_str());
    } else {
        log("java host: %s has no %s, the game runs without a host", jar.c_str(), kHostClass);
    }
    // True means that a VM is running, even when the class was not found in the jar.
    return true;
}

void stopDesktopJavaHost() {
    if (!g_startedVm) return;
    // JniHelper forgets the VM first, so getEnv() answers null from here on instead of handing out
    // an environment of a VM that is shutting down.
    JniHelper::setJavaVM(nullptr);
    g_startedVm->DestroyJavaVM();
    g_startedVm = nullptr;
}

#else  // built without a JDK: there is no jni.h to drive a VM with

bool startDesktopJavaHost(const std::string&) {
    log("java host: this build has no Java support, the game runs without a host");
    return false;
}

void stopDesktopJavaHost() {}

#endif

}  // namespace eng
