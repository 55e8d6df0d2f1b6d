#pragma once
// Collects what the scene draws and sends it to GL in batches: consecutive
// triangles that share a texture, a program state and a blend function go
// out in one draw call. Nodes hand over vertices already in world space, so
// nodes with different transforms still batch.
//
// A batch is flushed when the state changes, when it is full, when the
// render target changes (render textures) and at the end of the frame.
// The constructor does not touch GL; without a context nothing reaches GL
// but batches are still formed and counted.
#include <cstdint>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Math.h"
#include "engine/base/Ref.h"
#include "engine/render/BlendFunc.h"

namespace eng {

class GLView;
class ProgramState;
class Texture2D;

// One vertex as the shaders get it: position, texture coordinate, colour.
struct Vertex {
    float x = 0, y = 0;
    float u = 0, v = 0;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

// A textured rectangle, corners in this order.
struct Quad {
    Vertex bl, br, tl, tr;
};

// Sets the quad's texture coordinates to show `rect` of a texture of
// width x height pixels. A turned rectangle is stored turned clockwise in the
// texture, so it occupies height x width there.
void setQuadTextureRect(Quad& quad, const Rect& rect, bool rotated, float textureWidth, float textureHeight);

// The vertex shader every built-in program uses: a_position, a_texCoord and
// a_color in, v_texCoord and v_color out. Programs with a fragment shader of
// their own can share it.
const char* builtinVertexShaderSource();

class Renderer : public Ref {
public:
    struct Stats {
        unsigned drawCalls = 0;
        unsigned quads = 0;
        unsigned triangles = 0;
    };

    Renderer();
    ~Renderer() override;

    // Binds the view's frame, clears it and sets the design-space
    // projection over the view's viewport.
    void beginFrame(GLView* view);
    // Sends what is left and closes the frame's statistics.
    void endFrame();

    // A null state draws with the built-in program (textured when a texture
    // is given, plain colour otherwise).
    void drawQuad(const Quad& quad, Texture2D* texture, ProgramState* state, const BlendFunc& blend);
    void drawTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices, size_t indexCount,
                       Texture2D* texture, ProgramState* state, const BlendFunc& blend);
    void flush();

    // Render targets: everything drawn between push and pop goes into the
    // framebuffer `framebuffer` of `width` x `height` pixels, with a
    // projection of that many units. pop restores the previous target.
    void pushTarget(unsigned framebuffer, int width, int height);
    void popTarget();

    // Clips what follows to a rectangle of the current target's space; a
    // null rectangle ends the clipping. Clips do not nest.
    void setClipRect(const Rect* rect);

    // Switched off, every quad is its own draw call (for measurements).
    void setBatchingEnabled(bool enabled) { batching_ = enabled; }
    bool isBatchingEnabled() const { return batching_; }

    // Figures of the last finished frame, and of the frame being drawn.
    const Stats& getLastFrameStats() const { return lastFrame_; }
    const Stats& getCurrentStats() const { return current_; }

    void setClearColor(const Color4F& color) { clearColor_ = color; }

    // The built-in program states.
    ProgramState* getTextureState() const { return textureState_; }
    ProgramState* getColorState() const { return colorState_; }

private:
    struct Target {
        unsigned framebuffer = 0;
        int viewport[4] = {0, 0, 0, 0};
        Size projection;
        bool clipping = false;
        int clip[4] = {0, 0, 0, 0};
    };

    void prepareBatch(Texture2D* texture, ProgramState* state, const BlendFunc& blend, size_t vertexCount);
    void applyTarget();

    std::vector<Vertex> vertices_;
    std::vector<uint16_t> indices_;
    Texture2D* batchTexture_ = nullptr;
    ProgramState* batchState_ = nullptr;
    BlendFunc batchBlend_;

    Size projection_{640, 960};
    int viewport_[4] = {0, 0, 640, 960};
    bool clipping_ = false;
    int clip_[4] = {0, 0, 0, 0};
    std::vector<Target> targets_;

    bool batching_ = true;
    Stats current_, lastFrame_;
    Color4F clearColor_{0, 0, 0, 1};

    ProgramState* textureState_ = nullptr;
    ProgramState* colorState_ = nullptr;
};

}  // namespace eng
