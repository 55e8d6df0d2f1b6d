#pragma once
// A resizable desktop window with a GLES2 context, through SDL2. The left
// mouse button is one finger (touch id 0), Escape and Backspace are the back
// key, and minimising and restoring the window send the app to the
// background and back.
#include <functional>
#include <string>

#include "engine/platform/GLView.h"

struct SDL_Window;
union SDL_Event;

namespace eng {

class SDLGLView : public GLView {
public:
    // Null (and a log line) when there is no display or no GLES2.
    static SDLGLView* create(const std::string& title, int width, int height);
    ~SDLGLView() override;

    bool isOpenGLReady() const override { return context_ != nullptr; }
    void makeCurrent() override;
    void swapBuffers() override;
    bool pollEvents() override;
    void end() override;

    // Called when the window is minimised and when it comes back.
    void setBackgroundHandlers(std::function<void()> enterBackground, std::function<void()> enterForeground);

private:
    SDLGLView() = default;
    bool initWindow(const std::string& title, int width, int height);
    void handleEvent(const SDL_Event& event);
    Vec2 mouseToDesign(int x, int y) const;
    void updateFrameSize();

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool closed_ = false;
    bool mouseDown_ = false;
    bool minimized_ = false;
    Vec2 lastTouch_;
    std::function<void()> enterBackground_, enterForeground_;
};

}  // namespace eng
