// The desktop runner of Tavrin; the platform runner does the work.
#include "engine/platform/DesktopRunner.h"

int main(int argc, char** argv) { return eng::runDesktop(argc, argv); }
