#pragma once
// The game's application object: the platform calls it once when launching has finished and
// whenever the program goes to the background or comes back.

#include <functional>

#include "engine/platform/Application.h"

namespace engine {
class Scene;
}

class AppDelegate : public engine::Application {
public:
    // Makes the first scene once the engine is set up (the title scene in the finished game).
    using SceneFactory = std::function<engine::Scene*()>;

    explicit AppDelegate(SceneFactory firstScene);

    // Search paths, screen geometry and frame rate, the device singleton, then the first scene.
    // False (with a log line) when the first scene cannot be made.
    bool applicationDidFinishLaunching() override;
    // Pauses the main loop, then the music.
    void applicationDidEnterBackground() override;
    // Resumes the main loop, then the music.
    void applicationWillEnterForeground() override;
    // A game being played ends as quit.
    void applicationWindowClosed() override;

private:
    SceneFactory firstScene_;
};
