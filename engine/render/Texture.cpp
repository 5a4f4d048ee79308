/*
 * Makes textures in three forms: with pixels, as a render target, or with a size and name alone.
 * Each create function passes its arguments to the matching init, which refuses bad sizes before
 * it sets a field.
 */
#include "engine/render/Texture.h"

namespace engine {

Texture* Texture::createWithPixels(int width, int height, std::vector<std::uint8_t> rgba, const std::string& name) {
    return createObject<Texture>(width, height, std::move(rgba), name);
}

Texture* Texture::createRenderTarget(int width, int height, const std::string& name) {
    return createObjectWith<Texture>([&](Texture& t) { return t.initRenderTarget(width, height, name); });
}

Texture* Texture::createSizeOnly(int width, int height, const std::string& name) {
    return createObjectWith<Texture>([&](Texture& t) { return t.initSizeOnly(width, height, name); });
}

bool Texture::initSizeOnly(int width, int height, const std::string& name) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    name_ = name;
    return true;
}

bool Texture::initRenderTarget(int width, int height, const std::string& name) {
    if (width <= 0 || height <= 0) return false;
    width_ = width;
    height_ = height;
    name_ = name;
    // Apart from the size and name, this flag is all that is set here; pixels_ is not filled.
    renderTarget_ = true;
    return true;
}

bool Texture::init(int width, int height, std::vector<std::uint8_t> rgba, const std::string& name) {
    if (width <= 0 || height <= 0) return false;
    // Four bytes per pixel, so 2 by 3 needs exactly 24. Widening before multiplying avoids int
    // overflow on large sizes.
    if (rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) return false;
    width_ = width;
    height_ = height;
    pixels_ = std::move(rgba);
    name_ = name;
    return true;
}

}  // namespace engine
