#include "engine/demo/Demo.h"

namespace eng {
void addUiDemo(Node*) {}
}  // namespace eng
