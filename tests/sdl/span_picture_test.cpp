/*
 * Checks SpanPicture against SDL itself: one generated picture is drawn by SDL_BlitSurface onto
 * one surface and by SpanPicture onto another with the same background, and the results must match
 * bit for bit, alpha included. The first test draws untinted, blended or copied, the second with a
 * tint. SDL keeps blend mode and tint on the picture and the clip on the target, so these are set
 * before each blit, while SpanPicture takes them as arguments.
 */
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
        // The pitch is in bytes and may exceed 4 * w, so the row is found by byte arithmetic
        // before the cast to pixels.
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

// Names the first few pixels that differ.
void expectSamePixels(const SDL_Surface* got, const SDL_Surface* expected) {
    const std::vector<std::uint32_t> want = pixelsOf(expected), have = pixelsOf(got);
    int differing = 0;
    for (std::size_t i = 0; i < want.size(); ++i) {
        // The && leaves the count alone for equal pixels; the first five that differ are named,
        // the rest only counted.
        if (want[i] != have[i] && ++differing <= 5) {
            // On a surface 300 wide, index 905 is pixel 5, 3. std::hex follows the coordinates so
            // that only the colours print in hexadecimal.
            ADD_FAILURE() << "pixel " << i % static_cast<std::size_t>(expected->w) << ", "
                          << i / static_cast<std::size_t>(expected->w) << ": " << std::hex << have[i] << " instead of " << want[i];
        }
    }
    EXPECT_EQ(differing, 0);
}

// Every alpha from 0 to 255 along the rows, runs of clear and solid pixels among them, over a
// background of every kind of colour (some of it not opaque itself). Rows of short soft runs, of
// every length up to 20 between clear and solid pixels, are blended in steps narrower than eight.
TEST(SpanPictureTest, DrawsThePixelsSdlBlendsOrCopies) {
    std::vector<std::uint32_t> shortRuns;
    // A run of n soft pixels and its closing pixel take n + 1 entries: lengths 1 to 21 fill 252,
    // and length 22 brings the total to 275, of which the first 256 are used.
    for (int length = 1; shortRuns.size() < 256; ++length) {
        // The remainder is at most 252, so these alphas stay within 1 to 253 and no soft pixel is
        // clear or solid.
        for (int i = 0; i < length; ++i) shortRuns.push_back(static_cast<std::uint32_t>(1 + (37 * i + length) % 253));
        shortRuns.push_back(length % 2 ? 0 : 255);
    }
    SDL_Surface* picture = surface(256, 12, [&shortRuns](int x, int y) {
        std::uint32_t alpha = static_cast<std::uint32_t>(x);
        if (y % 3 == 1) alpha = x < 40 || x > 200 ? 0 : x < 120 ? 255 : alpha;  // clear, solid, soft
        if (y % 3 == 2 && y > 6) alpha = shortRuns[static_cast<std::size_t>(x)];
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
    // In the second case columns 5 to 154 and rows 8 to 14 survive the clip, so drawing starts at
    // source column 30 + 25 = 55. In the last, cutting the source to the picture moves its corner
    // by 6 and 3, so picture pixel 0, 0 lands at 36, 4.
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
        // SDL ignores the width and height of the target rectangle and writes the clipped result
        // back into it, so it is made anew for each case.
        SDL_Rect source = c.source, at{c.x, c.y, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(picture, &source, bySdl, &at), 0);
        spans.draw(*byUs, c.source, c.x, c.y, c.clip, c.blend);
        expectSamePixels(byUs, bySdl);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byUs);
    }
    SDL_FreeSurface(picture);
}

// SDL blends a tinted picture with its own rounding (divisions by 255 where the untinted blend
// shifts by 8): every alpha, colour and background under tints of colour, of alpha and of both.
TEST(SpanPictureTest, DrawsTintedPixelsAsSdlModulatesAndBlendsThem) {
    SDL_Surface* picture = surface(256, 16, [](int x, int y) {
        std::uint32_t alpha = static_cast<std::uint32_t>(x);
        if (y % 4 == 1) alpha = x < 30 || x > 220 ? 0 : x < 130 ? 255 : alpha;
        return alpha << 24 | static_cast<std::uint32_t>((x * 7 + y * 53) & 0xff) << 16 |
               static_cast<std::uint32_t>((x * 29 + y) & 0xff) << 8 | static_cast<std::uint32_t>((255 - x + y * 17) & 0xff);
    });
    const auto background = [](int x, int y) {
        const std::uint32_t alpha = y % 3 == 0 ? static_cast<std::uint32_t>(x * 3 & 0xff) : 255;
        return alpha << 24 | static_cast<std::uint32_t>((x * 5 + y * 9) & 0xff) << 16 |
               static_cast<std::uint32_t>((y * 40 + x) & 0xff) << 8 | static_cast<std::uint32_t>((x * 11) & 0xff);
    };
    const SpanPicture spans(static_cast<const std::uint8_t*>(picture->pixels), picture->w, picture->h, picture->pitch);
    // The first and third tints change only colour, the second only alpha, the fourth both; the
    // last brings each source alpha to 0, which leaves the background as it was.
    const SDL_Color tints[] = {{40, 40, 40, 255}, {255, 255, 255, 128}, {200, 90, 7, 255}, {13, 250, 128, 77}, {0, 0, 0, 0}};
    for (const SDL_Color& tint : tints) {
        // The components are bytes, which a stream would print as characters without the
        // conversion.
        SCOPED_TRACE(testing::Message() << "tint " << int(tint.r) << " " << int(tint.g) << " " << int(tint.b) << " " << int(tint.a));
        SDL_Surface* bySdl = surface(280, 24, background);
        SDL_Surface* byUs = surface(280, 24, background);
        SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_BLEND);
        SDL_SetSurfaceColorMod(picture, tint.r, tint.g, tint.b);
        SDL_SetSurfaceAlphaMod(picture, tint.a);
        // The picture covers columns 9 to 264 and rows 4 to 19, inside the clip's 3 to 272 and 2
        // to 20, so nothing is cut off.
        const SDL_Rect clip{3, 2, 270, 19};
        SDL_SetClipRect(bySdl, &clip);
        SDL_Rect source{0, 0, 256, 16}, at{9, 4, 0, 0};
        ASSERT_EQ(SDL_BlitSurface(picture, &source, bySdl, &at), 0);
        spans.drawTinted(*byUs, {0, 0, 256, 16}, 9, 4, clip, tint);
        expectSamePixels(byUs, bySdl);
        SDL_FreeSurface(bySdl);
        SDL_FreeSurface(byUs);
    }
    SDL_FreeSurface(picture);
}

}  // namespace
