#pragma once
// Collects what the scene draws in a frame and sends it to GL in batches.
#include "engine/base/Ref.h"

namespace eng {

class GLView;

class Renderer : public Ref {
public:
    Renderer();
    ~Renderer() override;
    void beginFrame(GLView* view);
    void endFrame();
};

}  // namespace eng
