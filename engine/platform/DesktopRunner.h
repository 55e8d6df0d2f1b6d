#pragma once
// The desktop runner: parses the command line (see RunOptions.h), opens a
// window or a headless GL view, starts the game (or the engine demo) and
// runs the frame loop until the window closes, the game ends or the
// requested time is up.
namespace eng {

// Returns the process exit code: 0 on a normal end, 1 when the view or
// the game could not start or the screenshot could not be written, 2 for
// bad arguments.
int runDesktop(int argc, char** argv);

}  // namespace eng
