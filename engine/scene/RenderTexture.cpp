/*
 * Draws nodes into a texture through a GL framebuffer and reads the pixels back as bytes, an image
 * or a PNG. begin() makes the framebuffer when needed and pushes it as the renderer's target, and
 * end() pops it. drawing_ records that begin() was called, pushed_ that a target really was
 * pushed, so the calls still pair up without a GL context. The framebuffer belongs to the context
 * generation it was made in and is built anew once that generation is gone.
 */
#include "engine/scene/RenderTexture.h"

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace eng {
namespace {

Renderer* renderer() { return Director::getInstance()->getRenderer(); }

// A slash at index 0 is skipped because the parent is then the root: "/a.png" creates nothing,
// "/a/b.png" creates "/a".
void makeParentDirectory(const std::string& path) {
    const size_t slash = path.rfind('/');
    if (slash != std::string::npos && slash > 0) FileUtils::getInstance()->createDirectory(path.substr(0, slash));
}

}  // namespace

RenderTexture* RenderTexture::create(int width, int height, PixelFormat format) {
    return createAndInit(new RenderTexture(), width, height, format);
}

RenderTexture::~RenderTexture() {
    // Closes an open begin() first, so the renderer's target is popped before its framebuffer is
    // deleted.
    if (drawing_) end();
    deleteFramebuffer();
}

bool RenderTexture::init(int width, int height, PixelFormat format) {
    if (!Node::init()) return false;
    if (width <= 0 || height <= 0 || width > 8192 || height > 8192) {
        logError("RenderTexture: bad size %dx%d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    texture_ = Texture2D::createEmpty(width, height, format);
    if (!texture_) return false;
    sprite_ = Sprite::createWithTexture(texture_.get());
    if (!sprite_) return false;
    sprite_->setFlippedY(true);
    addChild(sprite_);
    setContentSize(Size(static_cast<float>(width), static_cast<float>(height)));
    // The sprite's centre sits on the node's position.
    setAnchorPoint(Vec2::ANCHOR_MIDDLE);
    // The sprite is placed in this node's own space, measured from the lower-left corner: at
    // 200x100 it sits at (100, 50) and covers the content rectangle.
    sprite_->setPosition(static_cast<float>(width) / 2, static_cast<float>(height) / 2);
    // A missing framebuffer does not fail init(), as begin() tries again to make it.
    if (gl::hasContext() && ensureFramebuffer()) {
        // Start from transparent black rather than whatever memory held.
        clear(0, 0, 0, 0);
    }
    return true;
}

bool RenderTexture::ensureFramebuffer() {
    if (!gl::hasContext()) return false;
    // A framebuffer name from a lost context means nothing in the new one, so a stale one is
    // replaced without being deleted.
    if (framebuffer_ && gl::isLive(generation_)) return true;
    const unsigned textureName = texture_->getName();
    if (!textureName) return false;
    GLint previous = 0;
    // The caller's binding is put back below, whether or not the new framebuffer turns out
    // complete.
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, textureName, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("RenderTexture: %dx%d framebuffer incomplete (0x%04x)", width_, height_, status);
        glDeleteFramebuffers(1, &fbo);
        return false;
    }
    framebuffer_ = fbo;
    generation_ = gl::contextGeneration();
    return true;
}

void RenderTexture::deleteFramebuffer() {
    if (framebuffer_ && gl::isLive(generation_)) glDeleteFramebuffers(1, &framebuffer_);
    framebuffer_ = 0;
}

void RenderTexture::begin() {
    if (drawing_) {
        logError("RenderTexture: begin() while already drawing");
        return;
    }
    // Set even when no framebuffer can be had, so end() is still due; pushed_ tells it whether
    // there is a target to pop.
    drawing_ = true;
    pushed_ = ensureFramebuffer();
    if (pushed_) renderer()->pushTarget(framebuffer_, width_, height_);
}

void RenderTexture::beginWithClear(float r, float g, float b, float a) {
    begin();
    clear(r, g, b, a);
}

void RenderTexture::clear(float r, float g, float b, float a) {
    // begin() sets drawing_, so the nested call takes the other path and the recursion is one
    // level deep.
    if (!drawing_) {
        begin();
        clear(r, g, b, a);
        end();
        return;
    }
    if (!pushed_) return;
    // Drawing queued before the clear has to go out first, or it would land on top of the cleared
    // picture.
    renderer()->flush();
    // glClear() obeys the scissor box, which would leave the rest of the texture uncleared.
    glDisable(GL_SCISSOR_TEST);
    glClearColor(r, g, b, a);
    glClear(GL_COLOR_BUFFER_BIT);
}

void RenderTexture::end() {
    if (!drawing_) {
        logError("RenderTexture: end() without begin()");
        return;
    }
    if (pushed_) renderer()->popTarget();
    drawing_ = false;
    pushed_ = false;
}

void RenderTexture::renderNode(Node* node) {
    if (!node) return;
    if (!drawing_) {
        logError("RenderTexture: renderNode() outside begin() and end()");
        return;
    }
    // Identity takes the place of the parent's transform, so a node at (10, 20) is placed at
    // texture pixel (10, 20) wherever its real parent is.
    node->visit(renderer(), AffineTransform::identity());
}

std::vector<uint8_t> RenderTexture::readPixels(int x, int y, int w, int h) {
    if (w <= 0 || h <= 0) return {};
    std::vector<uint8_t> pixels(static_cast<size_t>(w) * h * 4, 0);
    if (!ensureFramebuffer()) return pixels;
    const bool wasDrawing = drawing_;
    // Reading needs the framebuffer bound, so a begin() is opened here if the caller has none, and
    // only that one is closed again.
    if (!wasDrawing) begin();
    renderer()->flush();
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(x, y, w, h, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    gl::checkError("RenderTexture::readPixels");
    if (!wasDrawing) end();
    return pixels;
}

Image* RenderTexture::readImage() {
    Image* image = Image::createWithRGBA(width_, height_, readPixels(0, 0, width_, height_),
                                         format_ == PixelFormat::RGBA8888);
    if (image) image->flipRows();
    return image;
}

std::string RenderTexture::resolveSavePath(const std::string& file) {
    if (file.empty() || FileUtils::isAbsolutePath(file)) return file;
    return FileUtils::getInstance()->getWritablePath() + file;
}

bool RenderTexture::saveToFile(const std::string& file, bool withAlpha) {
    if (file.empty()) {
        logError("RenderTexture: no file name to save to");
        return false;
    }
    if (!gl::hasContext()) log("RenderTexture: no GL context, \"%s\" will be blank", file.c_str());
    Image* image = readImage();
    if (!image) return false;
    if (withAlpha) image->unpremultiplyAlpha();
    const std::string path = resolveSavePath(file);
    makeParentDirectory(path);
    return image->saveToPNG(path, withAlpha);
}

}  // namespace eng
