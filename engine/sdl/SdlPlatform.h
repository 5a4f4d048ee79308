#pragma once
// The desktop platform: a resizable window showing the design area letterboxed, the frame
// loop paced at the director's frame interval, input, and the application's launch,
// background and foreground hooks. Headless, the same loop draws into a software surface.

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/cache/ImageLoader.h"

namespace engine {

class Application;
class AudioEngine;

struct PlatformOptions {
    bool headless = false;    // no window, no audio device: a software surface of the design size
    bool fullscreen = false;  // start in fullscreen (F11 toggles it on screen)
    int frames = -1;          // stop after this many frames; -1 runs until the window closes
    float fixedDt = 0.0f;     // > 0: every frame advances by exactly this
    std::string screenshot;   // written as PNG after the last frame
    std::string title = "Ekimae";
    // Called before each frame with its number (from 1), after the window's events; returning
    // false ends the run before that frame.
    std::function<bool(int frame)> beforeFrame;
    // Makes the sound backend when not headless (SDL_mixer when empty); a null result keeps silence.
    std::function<std::unique_ptr<AudioEngine>()> makeAudio;
    // The window's icon, asked for once launching has finished (the game's files are found by then).
    std::function<std::optional<Image>()> icon;
};

// Runs the application until its window closes or the frames are done; returns the exit code.
int runApplication(Application& application, const PlatformOptions& options);

}  // namespace engine
