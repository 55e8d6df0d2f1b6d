/*
 * Turns quads and triangle lists into one growing vertex and index array and draws it when
 * something forces a flush. A draw call goes through prepareBatch(), which sends the waiting batch
 * first if the new geometry cannot join it, and then appends. flush() reads the projection,
 * viewport, clip and batch fields as they stand at that moment, so the methods that change them
 * flush before they do. Between beginFrame() and endFrame(), targets are pushed and popped as a
 * stack that saves this state.
 */
#include "engine/render/Renderer.h"

#include <cmath>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/platform/GLView.h"
#include "engine/render/GLContext.h"
#include "engine/render/GLProgram.h"
#include "engine/render/ProgramState.h"
#include "engine/render/Texture2D.h"

namespace eng {

// Turns a pixel rectangle into 0..1 coordinates, with v growing downwards from the top of the
// picture. For a turned 30x40 rectangle at (10,20) in a 100x100 texture, w is 40 and h is 30, so
// left is 0.1, right 0.5, top 0.2 and bottom 0.5. The quad's bottom left corner then gets (0.1,
// 0.2) and its top left corner (0.5, 0.2).
void setQuadTextureRect(Quad& q, const Rect& rect, bool rotated, float tw, float th) {
    const float w = rotated ? rect.size.height : rect.size.width;
    const float h = rotated ? rect.size.width : rect.size.height;
    const float left = rect.origin.x / tw, right = (rect.origin.x + w) / tw;
    const float top = rect.origin.y / th, bottom = (rect.origin.y + h) / th;
    if (rotated) {
        // Turned clockwise: the picture's left edge runs along the top.
        q.bl.u = left;  q.bl.v = top;
        q.br.u = left;  q.br.v = bottom;
        q.tl.u = right; q.tl.v = top;
        q.tr.u = right; q.tr.v = bottom;
    } else {
        q.bl.u = left;  q.bl.v = bottom;
        q.br.u = right; q.br.v = bottom;
        q.tl.u = left;  q.tl.v = top;
        q.tr.u = right; q.tr.v = top;
    }
}
namespace {

// Positions arrive in world space, so the matrix only has to map the target's units to clip space.
const char* const kVertexShader = R"(
attribute vec2 a_position;
attribute vec2 a_texCoord;
attribute vec4 a_color;
uniform mat4 u_MVPMatrix;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_Position = u_MVPMatrix * vec4(a_position, 0.0, 1.0);
    v_texCoord = a_texCoord;
    v_color = a_color;
}
)";

// The vertex colour multiplies the texel, so a white, opaque vertex shows the texture unchanged.
const char* const kTextureFragmentShader = R"(
precision mediump float;
uniform sampler2D u_texture;
varying vec2 v_texCoord;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color * texture2D(u_texture, v_texCoord);
}
)";

// Has no sampler; flush() therefore checks the texture uniform's location before it sets it.
const char* const kColorFragmentShader = R"(
precision mediump float;
varying vec4 v_color;
void main() {
    gl_FragColor = v_color;
}
)";

// The largest batch a 16-bit index can address.
constexpr size_t kMaxBatchVertices = 65535;

// The retain() here is matched by the release() in the destructor. If the program cannot be made
// the result is null, and flush() then discards batches that would have used it.
ProgramState* makeBuiltin(const char* fragment, const char* name) {
    GLProgram* program = GLProgram::createWithSources(kVertexShader, fragment, name);
    ProgramState* state = program ? ProgramState::create(program) : nullptr;
    if (state) state->retain();
    return state;
}

// Column-major orthographic projection of (0,0)-(w,h) onto clip space.
void orthographic(const Size& size, float out[16]) {
    // Maps 0 to -1 and the full size to 1: with a width of 640, x = 320 gives 320 * 2/640 - 1 = 0.
    // A side that is zero or negative counts as 1, which avoids a division by zero.
    for (int i = 0; i < 16; ++i) out[i] = 0;
    const float w = size.width > 0 ? size.width : 1, h = size.height > 0 ? size.height : 1;
    out[0] = 2.0f / w;
    out[5] = 2.0f / h;
    out[10] = -1.0f;
    out[12] = -1.0f;
    out[13] = -1.0f;
    out[15] = 1.0f;
}

}  // namespace

const char* builtinVertexShaderSource() { return kVertexShader; }

// The reserved room is enough for 1024 quads, at 4 vertices and 6 indices each; the arrays keep
// their capacity when flush() clears them.
Renderer::Renderer() {
    textureState_ = makeBuiltin(kTextureFragmentShader, "built-in texture");
    colorState_ = makeBuiltin(kColorFragmentShader, "built-in colour");
    vertices_.reserve(4096);
    indices_.reserve(6144);
}

Renderer::~Renderer() {
    if (textureState_) textureState_->release();
    if (colorState_) colorState_->release();
}

// Expects the view's context to be current already, as Director::drawScene() arranges. With a null
// view the previous viewport and projection stay in force.
void Renderer::beginFrame(GLView* view) {
    flush();
    if (!targets_.empty()) {
        // The view's makeCurrent() has bound the frame again; forget them.
        logError("Renderer: %zu render target(s) left open before the frame", targets_.size());
        targets_.clear();
    }
    clipping_ = false;
    if (view) {
        const Rect vp = view->getViewportRect();
        viewport_[0] = static_cast<int>(std::lround(vp.origin.x));
        viewport_[1] = static_cast<int>(std::lround(vp.origin.y));
        viewport_[2] = static_cast<int>(std::lround(vp.size.width));
        viewport_[3] = static_cast<int>(std::lround(vp.size.height));
        projection_ = view->getDesignResolutionSize();
    }
    if (!gl::hasContext()) return;
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    // The scissor test limits glClear(), so a clip left from the last frame would leave part of
    // the buffer uncleared. The viewport does not limit it, and the area around the viewport is
    // cleared too.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(clearColor_.r, clearColor_.g, clearColor_.b, clearColor_.a);
    glClear(GL_COLOR_BUFFER_BIT);
    applyTarget();
}

// The last flush has to come before the figures are copied, since it is flush() that counts the
// draw call.
void Renderer::endFrame() {
    flush();
    if (!targets_.empty()) {
        logError("Renderer: %zu render target(s) left open at the end of the frame", targets_.size());
        while (!targets_.empty()) popTarget();
    }
    lastFrame_ = current_;
    current_ = Stats();
}

// Makes room for vertexCount more vertices under the given state. The order matters: flush() draws
// with the old batch fields, so they are overwritten only after it.
void Renderer::prepareBatch(Texture2D* texture, ProgramState* state, const BlendFunc& blend, size_t vertexCount) {
    // Resolved before the comparison, so that a null state and the built-in state passed
    // explicitly share a batch.
    if (!state) state = texture ? textureState_ : colorState_;
    const bool sameState = texture == batchTexture_ && state == batchState_ && blend == batchBlend_;
    // Quads alone fill a batch at 16383: they take 65532 vertices, and 4 more would pass the limit
    // of 65535.
    if (!sameState || vertices_.size() + vertexCount > kMaxBatchVertices) flush();
    batchTexture_ = texture;
    batchState_ = state;
    batchBlend_ = blend;
}

void Renderer::drawQuad(const Quad& quad, Texture2D* texture, ProgramState* state, const BlendFunc& blend) {
    prepareBatch(texture, state, blend, 4);
    // Read after prepareBatch(), because a flush there sets the count back to 0.
    const uint16_t base = static_cast<uint16_t>(vertices_.size());
    vertices_.push_back(quad.bl);
    vertices_.push_back(quad.br);
    vertices_.push_back(quad.tl);
    vertices_.push_back(quad.tr);
    // Two triangles, bl-br-tl and tr-tl-br, that share the diagonal and turn the same way. With 4
    // vertices already waiting the indices are 4, 5, 6 and 7, 6, 5.
    const uint16_t idx[6] = {base, static_cast<uint16_t>(base + 1), static_cast<uint16_t>(base + 2),
                             static_cast<uint16_t>(base + 3), static_cast<uint16_t>(base + 2),
                             static_cast<uint16_t>(base + 1)};
    indices_.insert(indices_.end(), idx, idx + 6);
    ++current_.quads;
    current_.triangles += 2;
    if (!batching_) flush();
}

// Copies the vertices and shifts the caller's indices, which count from 0, to where the copy
// starts in the batch. With 100 vertices waiting, index 2 becomes 102.
void Renderer::drawTriangles(const Vertex* vertices, size_t vertexCount, const uint16_t* indices,
                             size_t indexCount, Texture2D* texture, ProgramState* state, const BlendFunc& blend) {
    if (!vertices || !indices || vertexCount == 0 || indexCount < 3) return;
    // A mesh above the limit would not fit even in an empty batch, and it is not split.
    if (vertexCount > kMaxBatchVertices) {
        logError("Renderer: %zu vertices are more than one draw can take", vertexCount);
        return;
    }
    prepareBatch(texture, state, blend, vertexCount);
    const size_t base = vertices_.size();
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    // Whole triangles only: a triangle with an index past the vertices (it
    // would read past the batch) goes, and so does an unfinished last one,
    // so that what follows in the batch keeps its corners.
    size_t dropped = 0;
    for (size_t i = 0; i + 3 <= indexCount; i += 3) {
        if (indices[i] >= vertexCount || indices[i + 1] >= vertexCount || indices[i + 2] >= vertexCount) {
            ++dropped;
            continue;
        }
        for (size_t k = i; k < i + 3; ++k) indices_.push_back(static_cast<uint16_t>(base + indices[k]));
        ++current_.triangles;
    }
    // With 8 indices, two whole triangles are looked at and 8 % 3 = 2 indices are stray.
    if (dropped || indexCount % 3) {
        logError("Renderer: %zu triangle(s) with indices past %zu vertices and %zu stray index(es) left out", dropped,
                 vertexCount, indexCount % 3);
    }
    if (!batching_) flush();
}

// Draws the waiting batch and empties the arrays. The draw call is counted even when there is no
// context or the program cannot be used; the batch is then dropped, not kept for later.
void Renderer::flush() {
    // Vertices can wait without indices when drawTriangles() dropped all its triangles; they are
    // cleared so that they take no room in the next batch.
    if (indices_.empty()) {
        vertices_.clear();
        return;
    }
    ++current_.drawCalls;
    ProgramState* state = batchState_;
    if (gl::hasContext() && state && state->getProgram()->use()) {
        GLProgram* program = state->getProgram();
        float mvp[16];
        orthographic(projection_, mvp);
        const int mvpLocation = program->getUniformLocation(GLProgram::UNIFORM_MVP);
        if (mvpLocation >= 0) glUniformMatrix4fv(mvpLocation, 1, GL_FALSE, mvp);
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, batchTexture_ ? batchTexture_->getName() : 0);
        const int textureLocation = program->getUniformLocation(GLProgram::UNIFORM_TEXTURE);
        if (textureLocation >= 0) glUniform1i(textureLocation, 0);
        // Needs the program in use, which the condition above has seen to.
        state->apply();

        glEnable(GL_BLEND);
        glBlendFunc(static_cast<GLenum>(batchBlend_.src), static_cast<GLenum>(batchBlend_.dst));
        if (clipping_) {
            glEnable(GL_SCISSOR_TEST);
            glScissor(clip_[0], clip_[1], clip_[2], clip_[3]);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }

        // With no buffer bound, GL takes the pointers below as addresses in client memory.
        // glDrawElements() has read the arrays by the time it returns, so they can be cleared
        // afterwards.
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
        const char* base = reinterpret_cast<const char*>(vertices_.data());
        const GLsizei stride = sizeof(Vertex);
        glEnableVertexAttribArray(GLProgram::ATTRIB_POSITION);
        glEnableVertexAttribArray(GLProgram::ATTRIB_TEX_COORD);
        glEnableVertexAttribArray(GLProgram::ATTRIB_COLOR);
        glVertexAttribPointer(GLProgram::ATTRIB_POSITION, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(Vertex, x));
        glVertexAttribPointer(GLProgram::ATTRIB_TEX_COORD, 2, GL_FLOAT, GL_FALSE, stride, base + offsetof(Vertex, u));
        // GL_TRUE scales the bytes to 0..1, so 255 reaches the shader as 1.0.
        glVertexAttribPointer(GLProgram::ATTRIB_COLOR, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, base + offsetof(Vertex, r));
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(indices_.size()), GL_UNSIGNED_SHORT, indices_.data());
        gl::checkError("Renderer::flush");
    }
    vertices_.clear();
    indices_.clear();
}

void Renderer::applyTarget() {
    if (!gl::hasContext()) return;
    glViewport(viewport_[0], viewport_[1], viewport_[2], viewport_[3]);
}

// Flushes first so that waiting triangles still land in the old target, then saves that target's
// whole state for popTarget().
void Renderer::pushTarget(unsigned framebuffer, int width, int height) {
    flush();
    Target saved;
    saved.projection = projection_;
    for (int i = 0; i < 4; ++i) saved.viewport[i] = viewport_[i];
    saved.clipping = clipping_;
    for (int i = 0; i < 4; ++i) saved.clip[i] = clip_[i];
    if (gl::hasContext()) {
        GLint bound = 0;
        // The framebuffer in use is asked from GL because it need not be 0: the view's own or an
        // outer target may be bound.
        glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
        saved.framebuffer = static_cast<unsigned>(bound);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    }
    targets_.push_back(saved);
    projection_ = Size(static_cast<float>(width), static_cast<float>(height));
    viewport_[0] = viewport_[1] = 0;
    viewport_[2] = width;
    viewport_[3] = height;
    // The old clip is in the outer target's pixels and means nothing here; popTarget() brings it
    // back.
    clipping_ = false;
    applyTarget();
}

void Renderer::popTarget() {
    // What is waiting was drawn for the target being closed, so it goes out before the framebuffer
    // changes.
    flush();
    if (targets_.empty()) {
        logError("Renderer: popTarget without a pushed target");
        return;
    }
    const Target saved = targets_.back();
    targets_.pop_back();
    projection_ = saved.projection;
    for (int i = 0; i < 4; ++i) viewport_[i] = saved.viewport[i];
    clipping_ = saved.clipping;
    for (int i = 0; i < 4; ++i) clip_[i] = saved.clip[i];
    if (gl::hasContext()) glBindFramebuffer(GL_FRAMEBUFFER, saved.framebuffer);
    applyTarget();
}

// The rectangle is converted once, with the projection and viewport of this moment. Only the
// numbers are stored; flush() hands them to GL.
void Renderer::setClipRect(const Rect* rect) {
    flush();
    if (!rect) {
        clipping_ = false;
        return;
    }
    // Target units to framebuffer pixels through the viewport.
    const float sx = projection_.width > 0 ? viewport_[2] / projection_.width : 1;
    const float sy = projection_.height > 0 ? viewport_[3] / projection_.height : 1;
    // With a viewport at x = 100 and 2 pixels to a unit, a rectangle at x = 10 that is 50 wide
    // gives a scissor at 120, 100 wide.
    clip_[0] = viewport_[0] + static_cast<int>(std::floor(rect->getMinX() * sx));
    clip_[1] = viewport_[1] + static_cast<int>(std::floor(rect->getMinY() * sy));
    clip_[2] = static_cast<int>(std::ceil(rect->size.width * sx));
    clip_[3] = static_cast<int>(std::ceil(rect->size.height * sy));
    // glScissor() rejects negative sizes; a size of 0 lets nothing through.
    if (clip_[2] < 0) clip_[2] = 0;
    if (clip_[3] < 0) clip_[3] = 0;
    clipping_ = true;
}

}  // namespace eng
