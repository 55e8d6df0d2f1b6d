#pragma once
// A widget showing one picture, from a local file or a sprite-sheet frame.
// Without a custom size it takes the picture's size; with one, the picture
// stretches over it. A missing picture leaves the view empty (logged) at
// whatever size it has.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class ImageView : public Widget {
public:
    static ImageView* create();
    static ImageView* create(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& name, TextureResType type);

    // False when the picture cannot be found; the view then shows nothing.
    bool loadTexture(const std::string& name, TextureResType type = TextureResType::LOCAL);
    const std::string& getTextureName() const { return picture_.name; }
    const Picture& getPicture() const { return picture_; }
    // The picture's own size (zero without one).
    Size getVirtualRendererSize() const { return picture_.size; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    ImageView() = default;
    Size getNaturalSize() const override { return picture_.size; }

private:
    Picture picture_;
    PictureRenderer renderer_;
};

}  // namespace eng::ui
