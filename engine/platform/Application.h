#pragma once
// The application: the engine calls it when the app has launched and when
// it goes to and comes back from the background. The game defines exactly
// one subclass and returns a new instance from createApplication().
namespace eng {

struct GLContextAttributes {
    int red = 8, green = 8, blue = 8, alpha = 8, depth = 24, stencil = 8;
};

class Application {
public:
    Application();
    virtual ~Application();
    static Application* getInstance();

    virtual void initGLContextAttrs() {}
    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() {}
    virtual void applicationWillEnterForeground() {}

    static void setGLContextAttributes(const GLContextAttributes& attrs);
    static GLContextAttributes getGLContextAttributes();
};

// Defined by the game.
Application* createApplication();

}  // namespace eng
