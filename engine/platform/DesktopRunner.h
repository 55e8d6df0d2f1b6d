#pragma once
// Parses the command line and runs the game in a window or headless.
namespace eng {

int runDesktop(int argc, char** argv);

}  // namespace eng
