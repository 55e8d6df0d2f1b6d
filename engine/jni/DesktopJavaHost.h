#pragma once
// The desktop's stand-in for the Android activity: a Java VM in our own
// process running com.tavrin.app.AppActivity from tavrin-host.jar, so that
// the game's calls into its host reach real Java code.
//
// The VM library is opened at run time (dlopen), so the game runs on
// machines without Java: libjvm.so is taken from $JAVA_HOME, else from the
// first /usr/lib/jvm/*/lib/server/libjvm.so. The jar is looked for next to
// the native library, then next to the executable.
#include <string>

namespace eng {

// Starts the VM once. `userDir` (may be empty) is the --user-dir of the run;
// photos then go to its Pictures/ folder. False, with one log line, when
// there is no Java or no host jar: every host call of the game then finds
// no method and answers its neutral value.
bool startDesktopJavaHost(const std::string& userDir);
// Shuts the VM down (the host's threads are daemons and do not hold it).
void stopDesktopJavaHost();

// Where the pieces are, for the log line and for tests; "" when not found.
std::string findJvmLibrary();
std::string findHostJar();

}  // namespace eng
