#pragma once
// A button: a normal picture, a pressed picture shown while a finger is on
// it and a disabled picture shown while it is disabled (the normal one,
// greyed, when there is none). Touch enabled from the start; it acts when
// the touch ends inside it (the ENDED event). Optionally the picture grows
// a little while pressed; that zoom is drawn, not set on the node's scale,
// so actions that scale the button (breathing) are not disturbed.
#include <string>

#include "engine/ui/Picture.h"
#include "engine/ui/PictureRenderer.h"
#include "engine/ui/Widget.h"

namespace eng::ui {

class Button : public Widget {
public:
    enum class State { NORMAL, PRESSED, DISABLED };

    static Button* create();
    static Button* create(const std::string& normal, const std::string& pressed = std::string(),
                          const std::string& disabled = std::string(),
                          TextureResType type = TextureResType::LOCAL);
    bool init() override;
    bool init(const std::string& normal, const std::string& pressed, const std::string& disabled,
              TextureResType type);

    // Empty names leave that picture unset. Returns false when a named
    // picture could not be found (logged).
    bool loadTextures(const std::string& normal, const std::string& pressed, const std::string& disabled,
                      TextureResType type = TextureResType::LOCAL);
    bool loadTextureNormal(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTexturePressed(const std::string& name, TextureResType type = TextureResType::LOCAL);
    bool loadTextureDisabled(const std::string& name, TextureResType type = TextureResType::LOCAL);

    // Zoom on press: the picture is drawn (1 + zoom scale) times larger.
    void setPressedActionEnabled(bool enabled) { zoomOnPress_ = enabled; }
    bool isPressedActionEnabled() const { return zoomOnPress_; }
    void setZoomScale(float scale);
    float getZoomScale() const { return zoomScale_; }

    // Which state the button shows now, and the picture drawn for it.
    State getDisplayState() const;
    const Picture& getDisplayedPicture() const;
    const Picture& getPicture(State state) const;
    float getDisplayedZoom() const;
    Size getVirtualRendererSize() const { return normal_.size; }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    Button() = default;
    Size getNaturalSize() const override { return normal_.size; }

private:
    Picture normal_, pressed_, disabled_;
    PictureRenderer renderer_;
    bool zoomOnPress_ = false;
    float zoomScale_ = 0.1f;
};

}  // namespace eng::ui
