#pragma once
// A progress bar: shows the part of its picture that matches the percent.
// LEFT fills from the left edge (the left part of the picture shows);
// RIGHT fills from the right edge (the right part shows).
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class LoadingBar : public Widget {
public:
    enum class Direction { LEFT, RIGHT };

    static LoadingBar* create();
    static LoadingBar* create(const std::string& name, float percent = 0);
    static LoadingBar* create(const std::string& name, TextureResType type, float percent = 0);
    bool init() override;
    bool init(const std::string& name, TextureResType type, float percent);

    bool loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const Picture& getPicture() const { return picture_; }

    // Clamped to 0..100; a value that is not a number counts as 0 (logged).
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    // The filled part in the bar's own space (0,0 .. content size).
    Rect getFilledRect() const;

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LoadingBar() = default;
    Size getNaturalSize() const override { return picture_.size; }

private:
    Picture picture_;
    PictureRenderer renderer_;
    float percent_ = 0;
    Direction direction_ = Direction::LEFT;
};

}  // namespace eng::ui
