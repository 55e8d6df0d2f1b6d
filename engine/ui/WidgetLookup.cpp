/*
 * Walks a node tree recursively and returns the first widget a predicate accepts; the name and tag
 * searches differ only in the predicate they hand to seek.
 */
#include "engine/ui/WidgetLookup.h"

#include "engine/ui/Widget.h"

namespace eng::ui {
namespace {

template <class Match>
Widget* seek(Node* node, const Match& match) {
    if (!node) return nullptr;
    // A node that is not a widget cannot match, but its children are still searched.
    if (auto* widget = dynamic_cast<Widget*>(node); widget && match(widget)) return widget;
    for (Node* child : node->getChildren()) {
        if (Widget* found = seek(child, match)) return found;
    }
    return nullptr;
}

}  // namespace

Widget* seekWidgetByName(Node* root, const std::string& name) {
    return seek(root, [&name](Widget* w) { return w->getName() == name; });
}

Widget* seekWidgetByTag(Node* root, int tag) {
    return seek(root, [tag](Widget* w) { return w->getTag() == tag; });
}

}  // namespace eng::ui
