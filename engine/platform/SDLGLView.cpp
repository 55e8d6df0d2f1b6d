/*
 * Opens an SDL2 window with a GLES2 context and turns its events into engine input. initWindow()
 * acquires video, window and context in that order, and end() gives them back in reverse. Each
 * pollEvents() call drains SDL's queue through handleEvent(), which queues touches and back keys
 * on the Director's dispatcher, tracks resizes and reports minimising to the background handlers.
 * The mouseDown_ and minimized_ flags pair up the events, so a touch or a background change is not
 * reported twice.
 */
#include "engine/platform/SDLGLView.h"

#include <SDL.h>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/render/GLContext.h"
#include "engine/scene/Director.h"

namespace eng {

// A failed view is released here and its destructor runs end(), so initWindow() must leave window_
// and context_ null for whatever it has already undone.
SDLGLView* SDLGLView::create(const std::string& title, int width, int height) {
    auto* view = new SDLGLView();
    if (!view->initWindow(title, width, height)) {
        view->release();
        return nullptr;
    }
    view->autorelease();
    return view;
}

SDLGLView::~SDLGLView() { end(); }

// Each failure path undoes the steps before it. A non-null window_ therefore also means that the
// video subsystem is held, which end() relies on.
bool SDLGLView::initWindow(const std::string& title, int width, int height) {
    // GLES through EGL, as on the phones.
    SDL_SetHint(SDL_HINT_VIDEO_X11_FORCE_EGL, "1");
    SDL_SetHint(SDL_HINT_OPENGL_ES_DRIVER, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        logError("SDLGLView: no video: %s", SDL_GetError());
        return false;
    }
    // SDL applies these attributes to windows and contexts created afterwards, so they must come
    // before SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                               SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window_) {
        logError("SDLGLView: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    context_ = SDL_GL_CreateContext(window_);
    if (!context_) {
        logError("SDLGLView: no GLES2 context: %s", SDL_GetError());
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    SDL_GL_MakeCurrent(window_, context_);
    SDL_GL_SetSwapInterval(1);
    // Called once the new context is current: from here hasContext() is true and GL objects are
    // stamped with the new generation.
    gl::contextCreated();
    updateFrameSize();
    return true;
}

// Uses drawable pixels, which can outnumber window points on a high-density display. A zero width
// or height keeps the previous frame size.
void SDLGLView::updateFrameSize() {
    int w = 0, h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    if (w > 0 && h > 0) setFrameSize(static_cast<float>(w), static_cast<float>(h));
}

void SDLGLView::makeCurrent() {
    if (!context_) return;
    SDL_GL_MakeCurrent(window_, context_);
    // Off-screen drawing may have left another framebuffer bound; 0 is the window's own.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void SDLGLView::swapBuffers() {
    if (window_) SDL_GL_SwapWindow(window_);
}

void SDLGLView::setBackgroundHandlers(std::function<void()> enterBackground, std::function<void()> enterForeground) {
    enterBackground_ = std::move(enterBackground);
    enterForeground_ = std::move(enterForeground);
}

// On a display with two pixels per point, a 640x1136 window has a 1280x2272 frame, so sx and sy
// are 2 and the mouse at (100, 50) becomes frame point (200, 100) before frameToDesign().
Vec2 SDLGLView::mouseToDesign(int x, int y) const {
    // The mouse is in window points; the frame is in drawable pixels.
    int ww = 0, wh = 0;
    SDL_GetWindowSize(window_, &ww, &wh);
    const float sx = ww > 0 ? frameSize_.width / static_cast<float>(ww) : 1;
    const float sy = wh > 0 ? frameSize_.height / static_cast<float>(wh) : 1;
    return frameToDesign(Vec2(static_cast<float>(x) * sx, static_cast<float>(y) * sy));
}

void SDLGLView::handleEvent(const SDL_Event& e) {
    EventDispatcher* input = Director::getInstance()->getEventDispatcher();
    switch (e.type) {
        case SDL_QUIT:
            closed_ = true;
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.button == SDL_BUTTON_LEFT && !mouseDown_) {
                mouseDown_ = true;
                lastTouch_ = mouseToDesign(e.button.x, e.button.y);
                input->queueTouch(TouchPhase::Began, 0, lastTouch_);
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_) {
                // Kept so that a touch cancelled by minimising can report where the finger last
                // was.
                lastTouch_ = mouseToDesign(e.motion.x, e.motion.y);
                input->queueTouch(TouchPhase::Moved, 0, lastTouch_);
            }
            break;
        case SDL_MOUSEBUTTONUP:
            // A release without a recorded press is dropped, such as one that arrives after
            // minimising has already cancelled the touch.
            if (e.button.button == SDL_BUTTON_LEFT && mouseDown_) {
                mouseDown_ = false;
                input->queueTouch(TouchPhase::Ended, 0, mouseToDesign(e.button.x, e.button.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // Holding a key down gives one press and one release, not a stream of presses.
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                e.key.keysym.sym == SDLK_AC_BACK) {
                input->queueKey(KeyCode::Back, e.type == SDL_KEYDOWN);
            }
            break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                    updateFrameSize();
                    break;
                case SDL_WINDOWEVENT_MINIMIZED:
                    if (!minimized_) {
                        minimized_ = true;
                        if (mouseDown_) {
                            // The finger cannot stay down while the app is away.
                            mouseDown_ = false;
                            input->queueTouch(TouchPhase::Cancelled, 0, lastTouch_);
                        }
                        if (enterBackground_) enterBackground_();
                    }
                    break;
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_SHOWN:
                    // Restoring a window can send both events; clearing minimized_ on the first
                    // keeps the foreground handler from running twice.
                    if (minimized_) {
                        minimized_ = false;
                        if (enterForeground_) enterForeground_();
                    }
                    break;
                case SDL_WINDOWEVENT_CLOSE:
                    closed_ = true;
                    break;
                default:
                    break;
            }
            break;
        default:
            break;
    }
}

bool SDLGLView::pollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) handleEvent(e);
    // Nothing resets closed_, so once the window is closed every later call returns false too.
    return !closed_;
}

// Can be called repeatedly, since each pointer is cleared once its object is gone. After
// contextDestroyed(), GL objects that are still alive see isLive() fail and skip their GL deletes.
void SDLGLView::end() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
        context_ = nullptr;
        gl::contextDestroyed();
    }
    if (window_) {
        SDL_DestroyWindow(window_);
        window_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }
}

}  // namespace eng
