#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/sdl/FrameClock.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

namespace {

// A window sized to show the whole design area on the screen it opens on.
SDL_Window* openWindow(const PlatformOptions& options, const Size& design) {
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float fit = std::min(0.9f * static_cast<float>(usable.h) / design.height, 1.0f);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            static_cast<int>(design.width * fit), static_cast<int>(design.height * fit), flags);
}

class Platform {
public:
    Platform(Application& application, const PlatformOptions& options)
        : app_(application), options_(options), clock_(options.fixedDt) {}
    ~Platform();
    int run();

private:
    bool open();
    bool handleWindowEvents(const SDL_Event& event);  // false when the program should end
    void goBackground();
    void goForeground();

    Application& app_;
    const PlatformOptions& options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    FrameClock clock_;
    bool background_ = false;
    bool ownsAudio_ = false;  // the sound backend was installed here and goes before SDL does
};

bool Platform::open() {
    const Size design = Director::getInstance()->getWinSize();
    if (options_.headless) {
        if (SDL_Init(SDL_INIT_TIMER) != 0) return false;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(design.width), static_cast<int>(design.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
            log("cannot start the display: %s", SDL_GetError());
            return false;
        }
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        window_ = openWindow(options_, design);
        if (!window_) {
            log("cannot open the window: %s", SDL_GetError());
            return false;
        }
        sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        std::unique_ptr<AudioEngine> audio = options_.makeAudio ? options_.makeAudio() : MixerAudio::open();
        if (audio) {
            AudioEngine::setInstance(std::move(audio));
            ownsAudio_ = true;
        }
    }
    if (!sdlRenderer_) {
        log("cannot draw: %s", SDL_GetError());
        return false;
    }
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, design);
    Director::getInstance()->setRenderer(renderer_.get());
    int w = static_cast<int>(design.width), h = static_cast<int>(design.height);
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    input_ = std::make_unique<SdlInput>(renderer_->letterbox(), Size(static_cast<float>(w), static_cast<float>(h)));
    return true;
}

Platform::~Platform() {
    if (Director* director = Director::getInstanceIfExists()) director->setRenderer(nullptr);
    if (ownsAudio_) AudioEngine::setInstance(nullptr);
    input_.reset();
    renderer_.reset();
    if (sdlRenderer_) SDL_DestroyRenderer(sdlRenderer_);
    if (surface_) SDL_FreeSurface(surface_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_Quit();
}

void Platform::goBackground() {
    if (background_) return;
    background_ = true;
    app_.applicationDidEnterBackground();
}

void Platform::goForeground() {
    if (!background_) return;
    background_ = false;
    clock_.resume();
    app_.applicationWillEnterForeground();
}

bool Platform::handleWindowEvents(const SDL_Event& event) {
    if (event.type == SDL_QUIT) return false;
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && window_) {
        const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
        SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) {
        input_->handle(event);
        return true;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_FOCUS_LOST: goBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED: goForeground(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            renderer_->updateLetterbox();
            input_->setWindowSize({static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
            break;
        default: break;
    }
    return true;
}

int Platform::run() {
    if (!open()) return 1;
    Director* director = Director::getInstance();
    if (!app_.applicationDidFinishLaunching()) {
        Director::destroyInstance();  // the scenes made before the failure go with it
        return 1;
    }

    bool running = true;
    for (int frame = 0; running && (options_.frames < 0 || frame < options_.frames); ++frame) {
        if (!options_.headless) {
            SDL_Event event;
            while (running && SDL_PollEvent(&event)) running = handleWindowEvents(event);
            input_->endOfEvents();
        }
        if (!running || (options_.beforeFrame && !options_.beforeFrame(frame + 1))) break;
        director->mainLoop(clock_.tick(director->getAnimationInterval()));
        if (window_) SDL_RenderPresent(sdlRenderer_);
        if (!options_.headless) clock_.pace(director->getAnimationInterval());
    }
    const bool saved = options_.screenshot.empty() || renderer_->savePng(options_.screenshot);
    Director::destroyInstance();
    return saved ? 0 : 1;
}

}  // namespace

int runApplication(Application& application, const PlatformOptions& options) {
    Platform platform(application, options);
    return platform.run();
}

}  // namespace engine
