#pragma once
// Finding widgets in a layout tree.
#include <string>

namespace eng {
class Node;
}

namespace eng::ui {

class Widget;

// The first widget named `name` in a depth-first, pre-order walk of the tree
// under `root` (the root itself first, then each child's whole subtree in
// drawing order). Null when there is none or `root` is null.
Widget* seekWidgetByName(Node* root, const std::string& name);
// The same by tag.
Widget* seekWidgetByTag(Node* root, int tag);

}  // namespace eng::ui
