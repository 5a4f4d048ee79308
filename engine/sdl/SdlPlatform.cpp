#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>

#include "engine/audio/AudioEngine.h"
#include "engine/base/Log.h"
#include "engine/cache/TextureCache.h"
#include "engine/platform/Application.h"
#include "engine/scene/Director.h"
#include "engine/sdl/FrameClock.h"
#include "engine/sdl/MixerAudio.h"
#include "engine/sdl/SdlInput.h"
#include "engine/sdl/SdlRenderer.h"
#ifdef __EMSCRIPTEN__
#include <emscripten.h>

#include "engine/web/WebPage.h"
#endif

namespace engine {

namespace {

// The smallest window: half the design's size.
Size minimumWindow(const Size& design) { return {design.width / 2, design.height / 2}; }

// A window sized to show the whole design area on the screen it opens on.
SDL_Window* openWindow(const PlatformOptions& options, const Size& design) {
    SDL_Rect usable{0, 0, 1280, 1024};
    SDL_GetDisplayUsableBounds(0, &usable);
    const float fit = std::min({0.9f * static_cast<float>(usable.h) / design.height,
                                0.9f * static_cast<float>(usable.w) / design.width, 1.0f});
    const Size minimum = minimumWindow(design);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    return SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                            static_cast<int>(std::max(design.width * fit, minimum.width)),
                            static_cast<int>(std::max(design.height * fit, minimum.height)), flags);
}

void setWindowIcon(SDL_Window* window, const Image& icon) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(icon.rgba.data()), icon.width,
                                                              icon.height, 32, icon.width * 4, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return;
    SDL_SetWindowIcon(window, surface);
    SDL_FreeSurface(surface);
}

// Starts a video driver that shows a window. SDL would fall back to drawing off screen when no
// display answers, and without --headless that is a game nobody sees. A driver named in
// $SDL_VIDEODRIVER is taken as asked.
bool startVideo() {
    if (SDL_getenv("SDL_VIDEODRIVER")) {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
        log("cannot start the display: %s", SDL_GetError());
        return false;
    }
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const std::string name = SDL_GetVideoDriver(i);
        if (name == "offscreen" || name == "dummy" || name == "evdev") continue;
        // Without either variable Wayland has no socket to look for (and says so on stderr).
        if (name == "wayland" && !SDL_getenv("WAYLAND_DISPLAY") && !SDL_getenv("XDG_RUNTIME_DIR")) continue;
        SDL_SetHint(SDL_HINT_VIDEODRIVER, name.c_str());
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) return true;
    }
    log("cannot open a window: no display (use --headless for off-screen runs)");
    return false;
}

class Platform {
public:
    Platform(Application& application, const PlatformOptions& options) : app_(application), options_(options) {}
    ~Platform();
    // The desktop's frame loop: frames until the window closes or the frames are done.
    int run();
    // Opens the window and launches the application; false when the run cannot start.
    bool start();
    // One frame: the window's events, the application's frame and its presentation. False when
    // the run is over (the window closed, the frames done, a quit asked for).
    bool frame();
    // Writes the screenshot and tears the scenes down; the exit code.
    int finish();
#ifdef __EMSCRIPTEN__
    // The browser calls the frame at the display's rate; the frames it sees while the page is
    // hidden, and those coming faster than the director's interval, do nothing.
    void browserFrame();
#endif

private:
    bool open();
    bool handleWindowEvents(const SDL_Event& event);  // false when the program should end
    // Sleeps while the window is minimised or hidden; false when the program should end.
    bool waitWhileHidden(FrameClock& clock);
    void goBackground();
    void goForeground();
    bool isFullScreen() const { return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0; }
    void setFullScreen(bool full) { SDL_SetWindowFullscreen(window_, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0); }

    Application& app_;
    const PlatformOptions& options_;
    SDL_Window* window_ = nullptr;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdlRenderer_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
    std::unique_ptr<SdlInput> input_;
    bool background_ = false;
    bool hidden_ = false;  // minimised or hidden: nothing to draw
    bool vsync_ = false;   // presenting waits for the display's vertical sync
    bool ownsAudio_ = false;  // the sound backend was installed here and goes before SDL does
    std::unique_ptr<FrameClock> clock_;
    int frame_ = 0;  // frames run so far
};

bool Platform::open() {
    const Size design = Director::getInstance()->getWinSize();
    if (options_.headless && !options_.draw) {
        // Batches of games: the scene graph still runs; nothing is drawn but what has effects.
        Director::getInstance()->getRenderer().setDiscardsPictures(true);
        TextureCache::getInstance()->setReadsSizesOnly(true);
        return SDL_Init(SDL_INIT_TIMER) == 0;
    }
    if (options_.headless) {
        if (SDL_Init(SDL_INIT_TIMER) != 0) return false;
        surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(design.width), static_cast<int>(design.height), 32,
                                                  SDL_PIXELFORMAT_ARGB8888);
        sdlRenderer_ = surface_ ? SDL_CreateSoftwareRenderer(surface_) : nullptr;
    } else {
        if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0 || !startVideo()) return false;
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        window_ = openWindow(options_, design);
        if (!window_) {
            log("cannot open the window: %s", SDL_GetError());
            return false;
        }
        sdlRenderer_ = SDL_CreateRenderer(window_, -1,
                                          SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE | SDL_RENDERER_PRESENTVSYNC);
        if (!sdlRenderer_) sdlRenderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        // After the renderer: making one may make the window anew without its size hints.
        const Size minimum = minimumWindow(design);
        SDL_SetWindowMinimumSize(window_, static_cast<int>(minimum.width), static_cast<int>(minimum.height));
        SDL_RendererInfo info;
        vsync_ = sdlRenderer_ && SDL_GetRendererInfo(sdlRenderer_, &info) == 0 && (info.flags & SDL_RENDERER_PRESENTVSYNC);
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
    renderer_ = std::make_unique<SdlRenderer>(sdlRenderer_, design, surface_);
    // A window keeps showing its picture: a frame like the last one is neither drawn nor presented.
    renderer_->setKeepUnchangedFrames(window_ != nullptr);
    Director::getInstance()->setRenderer(renderer_.get());
    // The game's settings switch the window as F11 does.
    if (window_) {
        Director::getInstance()->setFullScreenSwitch([this] { return isFullScreen(); },
                                                     [this](bool full) { setFullScreen(full); });
    }
    int w = static_cast<int>(design.width), h = static_cast<int>(design.height);
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    input_ = std::make_unique<SdlInput>(renderer_->letterbox(), Size(static_cast<float>(w), static_cast<float>(h)));
    return true;
}

Platform::~Platform() {
    if (Director* director = Director::getInstanceIfExists()) {
        director->setRenderer(nullptr);
        director->setFullScreenSwitch(nullptr, nullptr);
    }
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
    app_.applicationWillEnterForeground();
}

bool Platform::handleWindowEvents(const SDL_Event& event) {
    if (event.type == SDL_QUIT) {
        app_.applicationWindowClosed();
        return false;
    }
    if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_F11 && window_) {
        setFullScreen(!isFullScreen());
        return true;
    }
    if (event.type != SDL_WINDOWEVENT) {
        input_->handle(event);
        return true;
    }
    switch (event.window.event) {
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            hidden_ = true;
            goBackground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST: goBackground(); break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_MAXIMIZED:
            hidden_ = false;
            goForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: goForeground(); break;
        case SDL_WINDOWEVENT_EXPOSED: renderer_->invalidate(); break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            renderer_->updateLetterbox();
            renderer_->invalidate();
            input_->setWindowSize({static_cast<float>(event.window.data1), static_cast<float>(event.window.data2)});
            break;
        default: break;
    }
    return true;
}

bool Platform::waitWhileHidden(FrameClock& clock) {
    if (!hidden_) return true;
    SDL_Event event;
    while (hidden_) {
        if (!SDL_WaitEvent(&event) || !handleWindowEvents(event)) return false;
    }
    clock.restart();
    return true;
}

bool Platform::start() {
    if (!open()) return false;
    if (!app_.applicationDidFinishLaunching()) {
        Director::destroyInstance();  // the scenes made before the failure go with it
        return false;
    }
    if (window_ && options_.icon) {
        if (const std::optional<Image> icon = options_.icon()) setWindowIcon(window_, *icon);
    }
    clock_ = std::make_unique<FrameClock>(options_.fixedDt, vsync_);
    return true;
}

bool Platform::frame() {
    if (options_.frames >= 0 && frame_ >= options_.frames) return false;
    Director* director = Director::getInstance();
    if (!options_.headless) {
        SDL_Event event;
        bool running = true;
        while (running && SDL_PollEvent(&event)) running = handleWindowEvents(event);
#ifndef __EMSCRIPTEN__
        running = running && waitWhileHidden(*clock_);
#endif
        if (!running) return false;
        input_->endOfEvents();
    }
    // A scripted close ends the run before the frame, as closing the window does.
    if ((options_.beforeFrame && !options_.beforeFrame(frame_ + 1)) || director->isQuitRequested()) return false;
    const bool last = options_.frames >= 0 && frame_ + 1 == options_.frames;
    // The screenshot reads a drawn frame.
    if (last && !options_.screenshot.empty() && renderer_) renderer_->invalidate();
    const float measured = clock_->tick();
    director->mainLoop(options_.frameTime ? options_.frameTime(frame_ + 1, measured) : measured);
    ++frame_;
    if (window_ && renderer_->lastFrameDrawn()) SDL_RenderPresent(sdlRenderer_);
    return !director->isQuitRequested();
}

int Platform::finish() {
    const bool saved = options_.screenshot.empty() || (renderer_ && renderer_->savePng(options_.screenshot));
    Director::destroyInstance();
    return saved ? 0 : 1;
}

int Platform::run() {
    if (!start()) return 1;
    while (frame()) {
        if (!options_.headless) clock_->pace(Director::getInstance()->getAnimationInterval(), renderer_->lastFrameDrawn());
    }
    return finish();
}

#ifdef __EMSCRIPTEN__
void Platform::browserFrame() {
    if (hidden_) {
        // Events still come (the page shown again); the game waits.
        SDL_Event event;
        while (SDL_PollEvent(&event)) handleWindowEvents(event);
        if (!hidden_) clock_->restart();
        return;
    }
    if (!clock_->isDue(Director::getInstance()->getAnimationInterval())) return;
    if (frame()) return;
    emscripten_cancel_main_loop();
    finish();
    web::leavePage();
}
#endif

}  // namespace

int runApplication(Application& application, const PlatformOptions& options) {
    Platform platform(application, options);
#ifdef __EMSCRIPTEN__
    if (!platform.start()) return 1;
    // Never returns: the browser calls the frame from now on, with main's objects kept alive.
    emscripten_set_main_loop_arg([](void* p) { static_cast<Platform*>(p)->browserFrame(); }, &platform, 0, true);
#endif
    return platform.run();
}

}  // namespace engine
