#pragma once
// A layer filled with one colour. Its opacity is the colour's alpha, and
// like any node's it cascades from the parents.
#include "engine/base/Color.h"
#include "engine/render/BlendFunc.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Layer.h"

namespace eng {

class LayerColor : public Layer {
public:
    // Transparent black over the whole design area.
    static LayerColor* create();
    // Over the whole design area.
    static LayerColor* create(const Color4B& color);
    static LayerColor* create(const Color4B& color, float width, float height);

    bool init() override;
    bool init(const Color4B& color);
    bool init(const Color4B& color, float width, float height);

    void changeWidth(float width) { setContentSize(Size(width, contentSize_.height)); }
    void changeHeight(float height) { setContentSize(Size(contentSize_.width, height)); }
    void changeWidthAndHeight(float width, float height) { setContentSize(Size(width, height)); }

    void setBlendFunc(const BlendFunc& blend) { blend_ = blend; }
    const BlendFunc& getBlendFunc() const { return blend_; }
    void setProgramState(ProgramState* state) { programState_ = state; }
    ProgramState* getProgramState() const { return programState_.get(); }

    void draw(Renderer* renderer, const AffineTransform& transform) override;

protected:
    LayerColor() = default;

private:
    BlendFunc blend_ = BlendFunc::straightAlpha();
    RefPtr<ProgramState> programState_;
};

}  // namespace eng
