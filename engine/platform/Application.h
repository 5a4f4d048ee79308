#pragma once
// The application object: the platform calls the game through it when launching has finished
// and when the program goes to the background or comes back.

namespace engine {

class Application {
public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one application object (the game's subclass), or null.
    static Application* getInstance();

    virtual bool applicationDidFinishLaunching() = 0;
    virtual void applicationDidEnterBackground() = 0;
    virtual void applicationWillEnterForeground() = 0;
    // The player closed the window (or an input script says so); the program ends before the
    // next frame. Not called when a run simply ends, when its frames have run out, say.
    virtual void applicationWindowClosed() {}
};

}  // namespace engine
