#pragma once
// Runs the game: the running scene, scene replacement with a fade, the frame loop, and the
// scheduler, action manager and touch dispatcher that every node uses.

#include <functional>
#include <memory>
#include <string>

#include "engine/base/Types.h"

namespace engine {

class ActionManager;
class DesktopInputDispatcher;
class Renderer;
class Scene;
class Scheduler;
class TouchDispatcher;

class Director {
public:
    // Inline: every passenger asks each frame whether its picture is seen.
    static Director* getInstance() { return s_director ? s_director : createInstance(); }
    // Null once the director has been destroyed (or before its first use): for destructors.
    static Director* getInstanceIfExists() { return s_director; }
    // Ends everything and deletes the director; the next getInstance() starts afresh.
    static void destroyInstance();

    Scheduler* getScheduler() const { return scheduler_.get(); }
    ActionManager* getActionManager() const { return actionManager_.get(); }
    TouchDispatcher* getTouchDispatcher() const { return touchDispatcher_.get(); }
    DesktopInputDispatcher* getDesktopInput() const { return desktopInput_.get(); }

    // The first scene; it enters at the start of the next frame.
    void runWithScene(Scene* scene);
    // The new scene (already created and initialised by the caller) enters at the next frame.
    // With a fade, the picture fades to black and back over `fadeSeconds`; both scenes keep
    // running meanwhile, touches are ignored, and the old scene exits when the fade ends. Once
    // it is gone, the pictures nothing uses any more leave the texture cache.
    void replaceScene(Scene* scene, float fadeSeconds = 0.0f);
    // The scene shown or being faded in.
    Scene* getRunningScene() const { return running_; }
    bool isInTransition() const { return outgoing_ != nullptr; }

    // One frame: schedules and actions (unless paused), scene changes, drawing, then the
    // autorelease pool is drained.
    void mainLoop(float dt);
    // Draws the current picture without advancing anything.
    void drawScene();
    // Writes the next drawn frame to `path` as PNG once it is drawn, then calls `done` with
    // whether it was written. A later request replaces one not yet served.
    void captureNextFrame(const std::string& path, std::function<void(bool written)> done);

    // While paused, frames draw but schedules and actions stand still.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }

    void setAnimationInterval(double seconds) { animationInterval_ = seconds; }
    double getAnimationInterval() const { return animationInterval_; }
    void setDisplayStats(bool display) { displayStats_ = display; }
    bool isDisplayStats() const { return displayStats_; }

    // The design area every position is given in (640 × 1136 by default), origin bottom left.
    void setDesignSize(const Size& size) { designSize_ = size; }
    const Size& getWinSize() const { return designSize_; }
    Vec2 getVisibleOrigin() const { return {}; }
    const Size& getVisibleSize() const { return designSize_; }

    // Where frames are drawn; a null renderer (drawing nothing) until a platform sets one.
    void setRenderer(Renderer* renderer);
    Renderer& getRenderer() const { return *renderer_; }
    void setClearColor(const Color4B& color) { clearColor_ = color; }

    unsigned getTotalFrames() const { return totalFrames_; }
    float getDeltaTime() const { return deltaTime_; }
    // Seconds of frame time fed to mainLoop so far: the clock of gestures and timers, the same
    // on screen and in headless runs.
    double getElapsedTime() const { return elapsedTime_; }

    // The window's full-screen switch: a platform with a window installs it (`isFull` and
    // `setFull`; empty functions take it away again). Without one the program has no window mode.
    void setFullScreenSwitch(std::function<bool()> isFull, std::function<void(bool)> setFull);
    bool hasFullScreenSwitch() const { return static_cast<bool>(setFullScreen_); }
    bool isFullScreen() const { return isFullScreen_ && isFullScreen_(); }
    // Does nothing without a switch.
    void setFullScreen(bool full);

    // Leaves the running scene (its exit hook runs) and clears schedules, actions and handlers.
    void end();
    // Asks the platform to end the program after this frame (a viewer's Escape, say).
    void requestQuit() { quitRequested_ = true; }
    bool isQuitRequested() const { return quitRequested_; }

    ~Director();

private:
    Director();
    static Director* createInstance();
    static inline Director* s_director = nullptr;

    void serveCapture();
    void startPendingScene();
    void advanceTransition(float dt);
    void finishTransition();

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<TouchDispatcher> touchDispatcher_;
    std::unique_ptr<DesktopInputDispatcher> desktopInput_;
    std::unique_ptr<Renderer> nullRenderer_;
    Renderer* renderer_ = nullptr;

    Scene* running_ = nullptr;
    Scene* pending_ = nullptr;
    float pendingFade_ = 0.0f;
    Scene* outgoing_ = nullptr;  // the old scene while a fade runs
    float fadeDuration_ = 0.0f;
    double fadeElapsed_ = 0.0;

    bool paused_ = false;
    std::string capturePath_;
    std::function<void(bool)> captureDone_;
    bool sceneLetGo_ = false;  // a scene was released this frame: unused pictures go after it
    bool quitRequested_ = false;
    std::function<bool()> isFullScreen_;
    std::function<void(bool)> setFullScreen_;
    double animationInterval_ = 1.0 / 60.0;
    bool displayStats_ = false;
    Size designSize_{640.0f, 1136.0f};
    Color4B clearColor_{0, 0, 0, 255};
    unsigned totalFrames_ = 0;
    float deltaTime_ = 0.0f;
    double elapsedTime_ = 0.0;
};

}  // namespace engine
