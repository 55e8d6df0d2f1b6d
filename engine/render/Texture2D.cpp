/*
 * Creates a GL texture either at once or later, depending on whether a context exists. Both init()
 * methods record size and format, and the image one also keeps a copy of the pixels until upload()
 * has passed them on. getName() is the gate for users: it returns a live name, uploads if it can,
 * or gives 0. The context generation stored with the name tells whether that name still counts.
 */
#include "engine/render/Texture2D.h"

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"
#include "engine/render/Image.h"

namespace eng {

Texture2D* Texture2D::createWithImage(Image* image) { return createAndInit(new Texture2D(), image); }

Texture2D* Texture2D::createEmpty(int width, int height, PixelFormat format) {
    return createAndInit(new Texture2D(), width, height, format);
}

Texture2D::~Texture2D() {
    // A name from a context that is gone must not be deleted: the same number may belong to
    // another texture in the new one.
    if (name_ && gl::isLive(generation_)) glDeleteTextures(1, &name_);
}

bool Texture2D::init(Image* image) {
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0) {
        logError("Texture2D: no image to make a texture from");
        return false;
    }
    width_ = image->getWidth();
    height_ = image->getHeight();
    format_ = PixelFormat::RGBA8888;
    premultiplied_ = true;
    pending_ = image->getData();
    // Premultiply the copy: the image stays as it was loaded.
    if (image->hasAlpha()) premultiplyRGBA(pending_);
    hasPixels_ = true;
    if (gl::hasContext()) upload();
    return true;
}

bool Texture2D::init(int width, int height, PixelFormat format) {
    if (width <= 0 || height <= 0) {
        logError("Texture2D: bad size %dx%d", width, height);
        return false;
    }
    width_ = width;
    height_ = height;
    format_ = format;
    premultiplied_ = true;
    // Lets getName() make the texture again in a new context, with empty storage, as there are no
    // pixels to lose.
    isRenderTarget_ = true;
    if (gl::hasContext()) upload();
    return true;
}

void Texture2D::upload() {
    if (!gl::hasContext()) return;
    // The caller may be in the middle of binding textures, so the binding found here is put back
    // at the end.
    GLint previous = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &previous);
    glGenTextures(1, &name_);
    generation_ = gl::contextGeneration();
    glBindTexture(GL_TEXTURE_2D, name_);
    // GL's default minifying filter expects mipmaps, and without them the texture would be
    // incomplete. Clamping is what OpenGL ES 2 requires for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // A null pointer makes glTexImage2D() reserve storage without filling it.
    const void* pixels = hasPixels_ ? pending_.data() : nullptr;
    if (format_ == PixelFormat::RGB565)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, width_, height_, 0, GL_RGB, GL_UNSIGNED_SHORT_5_6_5, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width_, height_, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(previous));
    gl::checkError("Texture2D::upload");
    // The GPU has the pixels now.
    std::vector<uint8_t>().swap(pending_);
    hasPixels_ = false;
}

bool Texture2D::hasName() const { return name_ != 0 && gl::isLive(generation_); }

unsigned Texture2D::getName() {
    if (!gl::hasContext()) return 0;
    if (hasName()) return name_;
    if (name_ != 0 && !hasPixels_ && !isRenderTarget_) {
        // Made in a context that is gone, and its pixels went with it.
        if (!warnedStale_) logError("Texture2D: %dx%d texture outlived its GL context", width_, height_);
        warnedStale_ = true;
        return 0;
    }
    upload();
    return name_;
}

}  // namespace eng
