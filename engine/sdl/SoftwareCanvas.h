#pragma once
// A software surface of the design size that the director draws into: headless screenshots and
// pixel tests.

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/base/Types.h"
#include "engine/sdl/SdlRenderer.h"

namespace engine {

class SoftwareCanvas {
public:
    // Installs itself as the director's renderer until destroyed.
    explicit SoftwareCanvas(const Size& size);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool isValid() const { return renderer_ != nullptr; }
    // The colour at a design point (origin bottom left) of the last frame drawn.
    Color4B pixel(int x, int y) const;
    bool savePng(const std::string& path) const { return renderer_->savePng(path); }
    SdlRenderer& renderer() const { return *renderer_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
