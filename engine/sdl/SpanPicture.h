#pragma once
// A picture (ARGB8888, straight alpha) kept with its rows cut into runs: transparent runs are
// skipped, opaque runs copied, and only the pixels in between blended. Drawing a mostly clear or
// mostly solid picture (floor tiles, passengers) onto a software surface costs a copy instead of
// a blend per pixel. The blend is SDL's own for a 32-bit picture with alpha, to the bit.

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace engine {

class SpanPicture {
public:
    // From `width` × `height` pixels with `pitch` bytes a row.
    SpanPicture(const std::uint8_t* argb, int width, int height, int pitch);

    int width() const { return width_; }
    int height() const { return height_; }
    // Draws the `source` rectangle of the picture with its top-left corner at (x, y) of `target`
    // (ARGB8888), inside `clip`; what of the rectangle lies beyond the picture is left out, as
    // SDL's blit does. `blend` false copies every pixel of the rectangle unchanged.
    void draw(SDL_Surface& target, const SDL_Rect& source, int x, int y, const SDL_Rect& clip, bool blend) const;

private:
    struct Run {
        int start = 0;  // first pixel of the row
        int length = 0;
        bool opaque = false;
    };
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    std::vector<Run> runs_;           // of every row in turn, transparent pixels left out
    std::vector<std::size_t> rowRuns_;  // where each row's runs begin in runs_, and one more
};

// SDL's blend of one straight-alpha pixel over another (ARGB8888): each channel
// (s·a >> 8) + (d·(255 − a) >> 8), the alpha taken as 255 for itself.
inline std::uint32_t blendPixel(std::uint32_t s, std::uint32_t d) {
    const std::uint32_t a = s >> 24;
    const std::uint32_t keep = 255 - a;
    auto channel = [&](int shift, std::uint32_t weight) {
        const std::uint32_t sc = (s >> shift) & 0xff, dc = (d >> shift) & 0xff;
        const std::uint32_t out = (sc * weight >> 8) + (dc * keep >> 8);
        return (out > 255 ? 255 : out) << shift;
    };
    return channel(24, 255) | channel(16, a) | channel(8, a) | channel(0, a);
}

}  // namespace engine
