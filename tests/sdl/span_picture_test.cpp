#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/sdl/SpanPicture.h"

using namespace engine;

namespace {

// A 32-bit surface filled by `colour(x, y)` (ARGB).
template <class F>
SDL_Surface* surface(int w, int h, F colour) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(s->pixels) + y * s->pitch);
        for (int x = 0; x < w; ++x) row[x] = colour(x, y);
    }
    return s;
}

std::vector<std::uint32_t> pixelsOf(const SDL_Surface* s) {
    std::vector<std::uint32_t> all;
    for (int y = 0; y < s->h; ++y) {
        const auto* row = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(s->pixels) + y * s->pitch);
        all.insert(all.end(), row, row + s->w);
    }
    return all;
}

// Every alpha from 0 to 255 along the rows, runs of clear and solid pixels among them, over a
// background of every kind of colour (some of it not opaque itself).
TEST(SpanPictureTest, DrawsThePixelsSdlBlendsOrCopies) {
    SDL_Surface* picture = surface(256, 12, [](int x, int y) {
        std::uint32_t alpha = static_cast<std::uint32_t>(x);
        if (y % 3 == 1) alpha = x < 40 || x > 200 ? 0 : x < 120 ? 255 : alpha;  // clear, solid, soft
        return alpha << 24 | static_cast<std::uint32_t>((x * 7 + y * 31) & 0xff) << 16 |
               static_cast<std::uint32_t>((x * 13) & 0xff) << 8 | static_cast<std::uint32_t>((255 - x + y * 5) & 0xff);
    });
    const auto background = [](int x, int y) {
        const std::uint32_t alpha = y % 4 == 0 ? static_cast<std::uint32_t>(x * 3 & 0xff) : 255;
        return alpha << 24 | static_cast<std::uint32_t>((x * 5 + y) & 0xff) << 16 |
               static_cast<std::uint32_t>((y * 40) & 0xff) << 8 | static_cast<std::uint32_t>((x * 11) & 0xff);
    };
    const SpanPicture spans(static_cast<const std::uint8_t*>(picture->pixels), picture->w, picture->h, picture->pitch);

    struct Case {
        const char* name;
        SDL_Rect source;
        int x, y;
        SDL_Rect clip;
        bool blend;
    };
    const Case cases[] = {
        {"whole, blended", {0, 0, 256, 12}, 10, 4, {0, 0, 300, 24}, true},
        {"part, clipped, blended", {30, 2, 190, 9}, -20, 8, {5, 6, 150, 9}, true},
        {"whole, copied", {0, 0, 256, 12}, 20, 2, {0, 0, 300, 24}, false},
        {"part, clipped, copied", {100, 1, 100, 10}, 250, 20, {0, 0, 290, 23}, false},
        {"reaching past the picture", {-6, -3, 300, 20}, 30, 1, {0, 0, 300, 24}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SDL_Surface* bySdl = surface(300, 24, background);
        SDL_Surface* byUs = surface(300, 24, background);
        SDL_SetSurfaceBlendMode(picture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        SDL_SetClipRect(bySdl, &c.clip);
        SDL_Rect source = c.source, at{c.x, c.y, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(picture, &source, bySdl, &at), 0);
        spans.draw(*byUs, c.source, c.x, c.y, c.clip, c.blend);
        const std::vector<std::uint32_t> expected = pixelsOf(bySdl), got = pixelsOf(byUs);
        int differing = 0;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            if (expected[i] != got[i] && ++differing <= 5) {
                ADD_FAILURE() << "pixel " << i % 300 << ", " << i / 300 << ": " << std::hex << got[i] << " instead of "
                              << expected[i];
            }
        }
        EXPECT_EQ(differing, 0);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byUs);
    }
    SDL_FreeSurface(picture);
}

}  // namespace
