/*
 * Renders offscreen through a GLES2 context that has no EGL surface, with a texture-backed
 * framebuffer standing in for the window. Creation runs from the shared display to the context,
 * then the framebuffer, and only then sets the frame size. A non-null context_ marks a view as
 * live: the GL-facing methods test it, and end() clears it, so ending twice is harmless.
 */
#include "engine/platform/HeadlessGLView.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>

#include "engine/base/Log.h"
#include "engine/render/GLContext.h"

namespace eng {
namespace {

// One display for the process: initialising EGL is slow and tests create
// many views. It is never terminated; the driver frees it at exit.
EGLDisplay sharedDisplay() {
    // Runs once per process, so a failed initialisation is remembered too and later views fail
    // without another try.
    static EGLDisplay display = [] {
        EGLDisplay d = EGL_NO_DISPLAY;
        auto getPlatformDisplay =
            reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
        // The surfaceless platform comes first; the default display is the fallback when the entry
        // point is absent or yields no display.
        if (getPlatformDisplay) d = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (d == EGL_NO_DISPLAY) d = eglGetDisplay(EGL_DEFAULT_DISPLAY);
        EGLint major = 0, minor = 0;
        if (d != EGL_NO_DISPLAY && !eglInitialize(d, &major, &minor)) {
            logError("HeadlessGLView: eglInitialize failed (0x%04x)", eglGetError());
            d = EGL_NO_DISPLAY;
        }
        return d;
    }();
    return display;
}

}  // namespace

HeadlessGLView* HeadlessGLView::create(int width, int height) {
    auto* view = new HeadlessGLView();
    if (!view->initContext(width, height)) {
        // Every failure in initContext leaves context_ null, so the destructor's end() has nothing
        // to undo.
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

HeadlessGLView::~HeadlessGLView() { end(); }

bool HeadlessGLView::initContext(int width, int height) {
    if (width <= 0 || height <= 0) {
        logError("HeadlessGLView: bad size %dx%d", width, height);
        return false;
    }
    EGLDisplay display = sharedDisplay();
    if (display == EGL_NO_DISPLAY) {
        logError("HeadlessGLView: no EGL display");
        return false;
    }
    if (!eglBindAPI(EGL_OPENGL_ES_API)) {
        logError("HeadlessGLView: EGL has no OpenGL ES");
        return false;
    }
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_RED_SIZE, 8, EGL_GREEN_SIZE, 8,
                                       EGL_BLUE_SIZE, 8, EGL_ALPHA_SIZE, 8, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint count = 0;
    // With no matching config the context is still tried with a null one, which works only where
    // the driver supports contexts without a config.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &count) || count == 0) config = nullptr;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        logError("HeadlessGLView: cannot create a GLES2 context (0x%04x)", eglGetError());
        return false;
    }
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) {
        logError("HeadlessGLView: cannot make the context current (0x%04x)", eglGetError());
        // context_ is not set yet, so end() would skip this context; it has to be destroyed here.
        eglDestroyContext(display, context);
        return false;
    }
    display_ = display;
    context_ = context;
    // Announced before any GL object is made. From here on failures go through end(), which pairs
    // this call with contextDestroyed().
    gl::contextCreated();
    if (!createFramebuffer(width, height)) {
        end();
        return false;
    }
    setFrameSize(static_cast<float>(width), static_cast<float>(height));
    return true;
}

bool HeadlessGLView::createFramebuffer(int width, int height) {
    glGenTextures(1, &colorTexture_);
    glBindTexture(GL_TEXTURE_2D, colorTexture_);
    // The default minifying filter expects mipmaps, and this texture has a single level.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    // Null data allocates the storage and leaves the pixels undefined until something clears or
    // draws them.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &framebuffer_);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colorTexture_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        logError("HeadlessGLView: %dx%d framebuffer incomplete (0x%04x)", width, height, status);
        destroyFramebuffer();
        return false;
    }
    // The new framebuffer stays bound and the viewport covers all of it, so drawing can start
    // without a makeCurrent().
    glViewport(0, 0, width, height);
    return true;
}

void HeadlessGLView::destroyFramebuffer() {
    if (!context_) return;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colorTexture_) glDeleteTextures(1, &colorTexture_);
    // Zeroed names keep a second call from deleting the objects again; the driver may have reused
    // the numbers by then.
    framebuffer_ = colorTexture_ = 0;
}

void HeadlessGLView::resize(int width, int height) {
    if (!context_ || width <= 0 || height <= 0) return;
    // GL calls act on whichever context is current, and another view's may be, so this one is
    // selected before its framebuffer is replaced.
    makeCurrent();
    destroyFramebuffer();
    if (createFramebuffer(width, height)) setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

void HeadlessGLView::makeCurrent() {
    if (!context_) return;
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, context_);
    // Without a surface there is no default framebuffer to draw to, so the view's own is bound
    // along with the context.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
}

void HeadlessGLView::swapBuffers() {
    // Nothing is shown; flushing keeps a long headless run from queueing
    // unbounded work in the driver.
    if (context_) glFlush();
}

void HeadlessGLView::end() {
    if (!context_) return;
    // Framebuffer and texture go first, since deleting them needs a context.
    destroyFramebuffer();
    // EGL puts off destroying a context that is still current, so it is released from the thread
    // first.
    eglMakeCurrent(display_, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    eglDestroyContext(display_, context_);
    context_ = nullptr;
    gl::contextDestroyed();
}

}  // namespace eng
