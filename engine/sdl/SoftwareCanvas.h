#pragma once
// A software surface that the director draws into (the design size, or a window's size with the
// design area letterboxed): headless screenshots and pixel tests.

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
    explicit SoftwareCanvas(const Size& size) : SoftwareCanvas(size, size) {}
    // A surface of `output` pixels showing the design area letterboxed, as a window of that size.
    SoftwareCanvas(const Size& design, const Size& output);
    ~SoftwareCanvas();
    SoftwareCanvas(const SoftwareCanvas&) = delete;
    SoftwareCanvas& operator=(const SoftwareCanvas&) = delete;

    bool isValid() const { return renderer_ != nullptr; }
    // The colour of an output pixel (origin bottom left) in the last frame drawn.
    Color4B pixel(int x, int y) const;
    bool savePng(const std::string& path) const { return renderer_->savePng(path); }
    SdlRenderer& renderer() const { return *renderer_; }

private:
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* sdl_ = nullptr;
    std::unique_ptr<SdlRenderer> renderer_;
};

}  // namespace engine
