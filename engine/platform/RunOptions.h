#pragma once
// How the desktop runner was started: parsed from the command line once,
// then read by whoever needs it (the file utilities take the user and
// resource directories from here).
//
//   tavrin [--headless] [--size WxH] [--run-seconds S] [--screenshot FILE]
//          [--user-dir DIR] [--resources DIR] [--demo] [--no-java-host]
#include <string>

#include "engine/base/Math.h"

namespace eng {

struct RunOptions {
    // Where saved settings and photos go; empty when not given on the
    // command line (the file utilities then choose their default).
    std::string userDir;
    // The asset root: --resources, else $TAVRIN_RESOURCES, else the source
    // tree's Resources folder.
    std::string resourcesDir;
    bool headless = false;
    // The frame (window) size in pixels; 640x1136 is a 9:16 phone.
    Size size{640, 1136};
    // Game time to run; negative runs until the window closes (headless
    // then draws a single frame).
    double runSeconds = -1;
    // A PNG of the last frame is written here when not empty.
    std::string screenshot;
    bool demo = false;
    // Runs without the desktop Java host even when a JDK is installed, as a
    // machine without Java would.
    bool noJavaHost = false;

    // The defaults above, with resourcesDir filled in from the environment.
    static RunOptions defaults();
};

// Parses argv into `out` (starting from defaults()). On a bad argument
// returns false with `error` saying what was wrong.
bool parseRunOptions(int argc, const char* const* argv, RunOptions& out, std::string& error);

// The options of this run; defaults() until the runner sets them.
const RunOptions& getRunOptions();
void setRunOptions(const RunOptions& options);

}  // namespace eng
