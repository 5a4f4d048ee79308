#pragma once
// A picture (ARGB8888, straight alpha) kept with its rows cut into runs: transparent runs are
// skipped, opaque runs copied, and only the pixels in between blended. Drawing a mostly clear or
// mostly solid picture (floor tiles, passengers) onto a software surface costs a copy instead of
// a blend per pixel. The blend is SDL's own for a 32-bit picture with alpha, to the bit: each
// channel (s·a >> 8) + (d·(255 − a) >> 8), the alpha taken as 255 for itself. The source's half
// of it is worked out once, when the picture is kept, so a blended pixel costs one product a
// channel instead of two.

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
    // Blends the rectangle as draw does, its colour and alpha first scaled by `tint` as SDL's
    // colour and alpha modulation scale them, to SDL's bits (whose blend differs from the untinted
    // one in its rounding). Clear pixels leave the surface as it is, tinted or not, so they are
    // skipped as in draw.
    void drawTinted(SDL_Surface& target, const SDL_Rect& source, int x, int y, const SDL_Rect& clip, SDL_Color tint) const;

private:
    struct Run;
    // Calls drawRow(row, to, firstColumn, lastColumn) for each row of the picture the rectangle
    // puts inside the clip, `to` the target's row indexed by the picture's columns.
    template <class DrawRow>
    void eachRow(SDL_Surface& target, const SDL_Rect& source, int x, int y, const SDL_Rect& clip, DrawRow drawRow) const;
    // Calls drawRun(run, start, end) for the part of each run of `row` between the columns.
    template <class DrawRun>
    void eachRun(std::size_t row, int firstColumn, int lastColumn, DrawRun drawRun) const;

    struct Run {
        int start = 0;  // first pixel of the row
        int length = 0;
        bool opaque = false;
        std::uint32_t firstTerm = 0;  // of a run that blends: where its pixels' terms begin in softTerms_
    };
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint32_t> pixels_;
    // For each pixel that blends, in the order of the runs: the source's half of the blend in each
    // channel, the alpha's as (a·255 >> 8), which is a − 1, so the destination's weight 255 − a can
    // be had back from it.
    std::vector<std::uint32_t> softTerms_;
    std::vector<Run> runs_;           // of every row in turn, transparent pixels left out
    std::vector<std::size_t> rowRuns_;  // where each row's runs begin in runs_, and one more
};

}  // namespace engine
