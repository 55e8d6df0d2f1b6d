#include "engine/render/Renderer.h"

namespace eng {

Renderer::Renderer() = default;
Renderer::~Renderer() = default;
void Renderer::beginFrame(GLView*) {}
void Renderer::endFrame() {}

}  // namespace eng
