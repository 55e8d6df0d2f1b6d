#include "engine/demo/Demo.h"

namespace eng {
void addAnimDemo(Node*) {}
}  // namespace eng
