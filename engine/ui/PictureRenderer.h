#pragma once
// Draws a widget's picture over a rectangle of the widget. It keeps its own
// sprite outside the scene graph, so the widget's children stay the game's
// alone (no hidden child to trip over in getChildren or removeAllChildren).
#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Picture.h"
#include "engine/ui/PictureLook.h"

namespace eng {
class Renderer;
class Texture2D;
}

namespace eng::ui {

class PictureRenderer {
public:
    // Stretches the picture over `area` (in the widget's space).
    void draw(const Picture& picture, Renderer* renderer, const AffineTransform& widgetTransform, const Rect& area,
              const PictureLook& look);
    // Shows only the fraction 0..1 of the picture from its left edge (or
    // from its right edge), stretched as the whole picture would be over
    // `area`.
    void drawPart(const Picture& picture, Renderer* renderer, const AffineTransform& widgetTransform,
                  const Rect& area, float fraction, bool fromRight, const PictureLook& look);
    // A texture shown at its pixel size with its lower-left corner at
    // `origin` (text).
    void drawTexture(Texture2D* texture, Renderer* renderer, const AffineTransform& widgetTransform,
                     const Vec2& origin, const PictureLook& look);

    // The sprite last drawn with (tests look at its quad and tint).
    Sprite* getSprite() const { return sprite_.get(); }

private:
    Sprite* sprite();
    void place(const Rect& target, const Size& source, const PictureLook& look);

    RefPtr<Sprite> sprite_;
};

}  // namespace eng::ui
