/*
 * Stacks an SdlRenderer on an SDL software renderer on a memory surface, so that what the director
 * draws can be read back from the surface's own pixels.
 */
#include "engine/sdl/SoftwareCanvas.h"

#include <cstring>

#include "engine/scene/Director.h"

namespace engine {

SoftwareCanvas::SoftwareCanvas(const Size& design, const Size& output) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, static_cast<int>(output.width), static_cast<int>(output.height), 32,
                                              SDL_PIXELFORMAT_ARGB8888);
    // Any failed step leaves renderer_ null, which isValid() reports.
    if (!surface_) return;
    sdl_ = SDL_CreateSoftwareRenderer(surface_);
    if (!sdl_) return;
    renderer_ = std::make_unique<SdlRenderer>(sdl_, design, surface_);
    Director::getInstance()->setRenderer(renderer_.get());
}

SoftwareCanvas::~SoftwareCanvas() {
    if (Director* director = Director::getInstanceIfExists(); director && renderer_) {
        // A renderer installed since then stays in place.
        if (&director->getRenderer() == renderer_.get()) director->setRenderer(nullptr);
    }
    // Torn down in reverse order, since each layer uses the one below it.
    renderer_.reset();
    if (sdl_) SDL_DestroyRenderer(sdl_);
    if (surface_) SDL_FreeSurface(surface_);
}

Color4B SoftwareCanvas::pixel(int x, int y) const {
    // Surface rows run top down: with h = 480, y = 0 reads row 479.
    const int row = surface_->h - 1 - y;
    if (x < 0 || x >= surface_->w || row < 0 || row >= surface_->h) return {0, 0, 0, 0};
    Uint32 value = 0;
    std::memcpy(&value, static_cast<const std::uint8_t*>(surface_->pixels) + row * surface_->pitch + x * 4, 4);
    Color4B c;
    SDL_GetRGBA(value, surface_->format, &c.r, &c.g, &c.b, &c.a);
    return c;
}

}  // namespace engine
