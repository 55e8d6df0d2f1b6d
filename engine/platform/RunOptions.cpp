/*
 * Turns the command line into RunOptions and keeps one process-wide copy for the rest of the
 * engine. Parsing starts from the defaults and stops at the first bad argument with a message in
 * error. It does not touch the shared copy; the caller stores the result with setRunOptions().
 */
#include "engine/platform/RunOptions.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace eng {
namespace {

bool parseSize(const char* text, Size& out) {
    int w = 0, h = 0;
    char x = 0, extra = 0;
    // The trailing %c catches leftovers: "960x640" converts three items and passes, "960x640p"
    // converts four and fails.
    if (std::sscanf(text, "%d%c%d%c", &w, &x, &h, &extra) != 3 || (x != 'x' && x != 'X')) return false;
    if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
    out = Size(static_cast<float>(w), static_cast<float>(h));
    return true;
}

bool parseSeconds(const char* text, double& out) {
    char* end = nullptr;
    const double v = std::strtod(text, &end);
    // end == text means no number was read, and a non-null rest means trailing text. !(v >= 0)
    // turns away NaN as well as negatives, and the upper bound stops infinity.
    if (end == text || *end != '\0' || !(v >= 0) || v > 1e7) return false;
    out = v;
    return true;
}

// Built on first use, so the defaults apply, environment included, if nothing was set before.
RunOptions& current() {
    static RunOptions options = RunOptions::defaults();
    return options;
}

}  // namespace

RunOptions RunOptions::defaults() {
    RunOptions o;
    const char* env = std::getenv("TAVRIN_RESOURCES");
    // An empty variable counts as unset and falls back to the built-in directory.
    o.resourcesDir = (env && *env) ? env : TAVRIN_RESOURCES_DIR;
    return o;
}

bool parseRunOptions(int argc, const char* const* argv, RunOptions& out, std::string& error) {
    // Replaces whatever the caller had in out, even when parsing fails later.
    out = RunOptions::defaults();
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        // Options that take a value.
        auto value = [&](const char*& v) {
            if (i + 1 >= argc) {
                error = arg + " needs a value";
                return false;
            }
            // Advancing i here makes the loop skip the value instead of reading it as an option.
            v = argv[++i];
            return true;
        };
        const char* v = nullptr;
        if (arg == "--headless") {
            out.headless = true;
        } else if (arg == "--demo") {
            out.demo = true;
        } else if (arg == "--no-java-host") {
            out.noJavaHost = true;
        } else if (arg == "--size") {
            if (!value(v)) return false;
            if (!parseSize(v, out.size)) {
                error = std::string("--size wants WIDTHxHEIGHT, got \"") + v + "\"";
                return false;
            }
        } else if (arg == "--run-seconds") {
            if (!value(v)) return false;
            if (!parseSeconds(v, out.runSeconds)) {
                error = std::string("--run-seconds wants a number of seconds, got \"") + v + "\"";
                return false;
            }
        } else if (arg == "--screenshot") {
            if (!value(v)) return false;
            out.screenshot = v;
        } else if (arg == "--user-dir") {
            if (!value(v)) return false;
            out.userDir = v;
        } else if (arg == "--resources") {
            if (!value(v)) return false;
            out.resourcesDir = v;
        } else {
            error = "unknown option \"" + arg + "\"";
            return false;
        }
    }
    return true;
}

// The reference is to the shared object, so a later setRunOptions() shows through it.
const RunOptions& getRunOptions() { return current(); }
void setRunOptions(const RunOptions& options) { current() = options; }

}  // namespace eng
