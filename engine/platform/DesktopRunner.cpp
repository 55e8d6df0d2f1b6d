#include "engine/platform/DesktopRunner.h"

#include "engine/base/Log.h"

namespace eng {

int runDesktop(int, char**) {
    log("tavrin: the desktop runner is not built yet");
    return 0;
}

}  // namespace eng
