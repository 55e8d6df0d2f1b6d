#pragma once
// A panel: a widget that groups others, optionally filled with a colour.
// Positioned by its lower-left corner (anchor 0,0) unless told otherwise.
// When touch enabled it swallows the touches on its area, so that what lies
// below a pop-up panel does not react.
#include "engine/ui/Widget.h"

namespace eng::ui {

class Layout : public Widget {
public:
    enum class BackGroundColorType { NONE, SOLID };

    static Layout* create();
    bool init() override;

    void setBackGroundColorType(BackGroundColorType type) { backgroundType_ = type; }
    BackGroundColorType getBackGroundColorType() const { return backgroundType_; }
    // Setting a colour also turns the solid fill on.
    void setBackGroundColor(const Color3B& color);
    const Color3B& getBackGroundColor() const { return backgroundColor_; }
    void setBackGroundColorOpacity(uint8_t opacity) { backgroundOpacity_ = opacity; }
    uint8_t getBackGroundColorOpacity() const { return backgroundOpacity_; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Layout() = default;

private:
    BackGroundColorType backgroundType_ = BackGroundColorType::NONE;
    Color3B backgroundColor_;
    uint8_t backgroundOpacity_ = 255;
};

}  // namespace eng::ui
