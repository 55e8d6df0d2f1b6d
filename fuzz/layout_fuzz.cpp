// Feeds arbitrary bytes to the layout reader. Whatever it makes of them, it
// must not crash, and a tree it builds must stand being searched, touched
// and drawn into nothing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Widget.h"
#include "engine/ui/WidgetLookup.h"

namespace {

void walk(eng::Node* node, int depth) {
    if (auto* widget = dynamic_cast<eng::ui::Widget*>(node)) {
        widget->hitTest(eng::Vec2(10, 10));
        if (widget->handleTouchBegan(widget->convertToWorldSpace(eng::Vec2(1, 1)))) {
            widget->handleTouchMoved(eng::Vec2(-5, 3));
            widget->handleTouchEnded(eng::Vec2(2, 2));
        }
    }
    node->visit(nullptr, eng::AffineTransform::identity());
    if (depth > 100) return;
    for (eng::Node* child : node->getChildren()) walk(child, depth + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static bool quiet = (eng::setLogQuiet(true), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    if (eng::ui::Widget* root = eng::ui::loadLayoutFromString(text, "fuzz.json")) {
        eng::ui::seekWidgetByName(root, "Button_start");
        walk(root, 0);
    }
    eng::AutoreleasePool::current().drain();
    return 0;
}
