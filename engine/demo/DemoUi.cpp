// The UI part of the showcase: a panel loaded from a layout file with a
// picture, a button that counts taps, a text and a loading bar that fills.
#include <memory>
#include <string>

#include "engine/base/Log.h"
#include "engine/demo/Demo.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Text.h"
#include "engine/ui/WidgetLookup.h"

namespace eng {

void addUiDemo(Node* scene) {
    if (!scene) return;
    ui::Widget* panel = ui::loadLayout("demo/ui/demo_layout.json");
    if (!panel) {
        logError("UI demo: the demo layout did not load; the showcase goes on without it");
        return;
    }
    panel->setPosition(Vec2(0, 0));
    scene->addChild(panel, 5);

    auto* bar = dynamic_cast<ui::LoadingBar*>(ui::seekWidgetByName(panel, "ProgressBar_jindu"));
    auto* label = dynamic_cast<ui::Text*>(ui::seekWidgetByName(panel, "Label_word"));
    auto* button = dynamic_cast<ui::Button*>(ui::seekWidgetByName(panel, "Button_start"));

    if (bar) {
        // Fills in four seconds, then starts over.
        bar->schedule(
            [bar](float dt) {
                float p = bar->getPercent() + dt * 25;
                bar->setPercent(p >= 100 ? 0 : p);
            },
            "demo_fill");
    }
    if (button && label) {
        auto taps = std::make_shared<int>(0);
        button->addTouchEventListener([label, taps](Ref*, ui::TouchEventType type) {
            if (type != ui::TouchEventType::ENDED) return;
            ++*taps;
            label->setString("Taps: " + std::to_string(*taps));
        });
    }
}

}  // namespace eng
