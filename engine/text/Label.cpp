/*
 * Turns a string into a texture that the base sprite draws. The setters only store a value and
 * mark the content stale; the rendering waits in layOutContent, which is reached when the content
 * size is asked for, as draw does before handing over to Sprite. There the shared font renders the
 * text, the result is copied into a box of the wanted size, and the box becomes the sprite's
 * frame.
 */
#include "engine/text/Label.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/render/SpriteFrame.h"
#include "engine/render/Texture.h"
#include "engine/text/FontCache.h"

namespace engine {

namespace {

int ttfAlignment(TextAlignment alignment) {
    switch (alignment) {
        case TextAlignment::Center: return TTF_WRAPPED_ALIGN_CENTER;
        case TextAlignment::Right: return TTF_WRAPPED_ALIGN_RIGHT;
        default: return TTF_WRAPPED_ALIGN_LEFT;
    }
}

// Copies an RGBA32 surface into a box of (width, height) pixels: top-aligned, placed
// horizontally by the alignment.
std::vector<std::uint8_t> intoBox(SDL_Surface* rgba, int width, int height, TextAlignment alignment) {
    // Zero-filled, so whatever the text doesn't cover stays fully transparent.
    std::vector<std::uint8_t> pixels(static_cast<size_t>(width) * static_cast<size_t>(height) * 4, 0);
    // Text wider than the box loses its right edge instead of running into the next row.
    const int copyWidth = std::min(width, rgba->w);
    int left = 0;
    // For a box 100 wide and text 60 wide, centring starts at 20 and right alignment at 40.
    if (alignment == TextAlignment::Center) left = (width - copyWidth) / 2;
    if (alignment == TextAlignment::Right) left = width - copyWidth;
    SDL_LockSurface(rgba);
    for (int y = 0; y < std::min(height, rgba->h); ++y) {
        // Copied row by row because the surface's pitch may include padding, while the box's rows
        // are packed at width * 4 bytes.
        std::memcpy(&pixels[(static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(left)) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<ptrdiff_t>(rgba->pitch) * y,
                    static_cast<size_t>(copyWidth) * 4);
    }
    SDL_UnlockSurface(rgba);
    return pixels;
}

}  // namespace

Label* Label::create(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                     TextAlignment alignment) {
    return createObject<Label>(text, font, fontSize, dimensions, alignment);
}

bool Label::init(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
                 TextAlignment alignment) {
    text_ = text;
    font_ = font;
    fontSize_ = fontSize;
    dimensions_ = dimensions;
    alignment_ = alignment;
    markContentStale();
    return true;
}

void Label::setString(const std::string& text) {
    // An unchanged string keeps the present texture, so setting the same text every frame renders
    // nothing.
    if (text == text_) return;
    text_ = text;
    markContentStale();
}

void Label::setDimensions(float width, float height) {
    if (dimensions_ == Size(width, height)) return;
    dimensions_ = {width, height};
    markContentStale();
}

void Label::setAlignment(TextAlignment alignment) {
    if (alignment == alignment_) return;
    alignment_ = alignment;
    markContentStale();
}

void Label::draw(Renderer& renderer, const Affine& transform) {
    getContentSize();  // lays the text out if it changed since
    Sprite::draw(renderer, transform);
}

void Label::layOutContent() {
    // Cleared first, so each early return below leaves an empty label of size 0 rather than the
    // previous text.
    setSpriteFrame(nullptr);
    setContentSize({0, 0});
    // Rounded to whole pixels: 17.6 opens size 18. Anything below 0.5 becomes 0 or less, for which
    // the cache returns null.
    TTF_Font* font = FontCache::getInstance()->font(font_, static_cast<int>(std::lround(fontSize_)));
    if (!font || text_.empty()) return;

    // White glyphs: the node's colour tints them when drawn.
    const SDL_Color white{255, 255, 255, 255};
    // Rounded down, so a width of 100.7 wraps at 100, and one below 1 counts as no wrap width.
    const int wrapWidth = static_cast<int>(std::floor(dimensions_.width));
    SDL_Surface* rendered = nullptr;
    // The font is shared, so its alignment is set right before each use; it places the lines of
    // a block broken by newlines too.
    TTF_SetFontWrappedAlign(font, ttfAlignment(alignment_));
    if (wrapWidth > 0) {
        rendered = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, static_cast<Uint32>(wrapWidth));
    } else {
        // Newlines still break lines without a wrap width.
        rendered = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), white, 0);
    }
    if (!rendered) return;
    // RGBA32 puts the bytes in R, G, B, A order on any host, four to a pixel, as intoBox assumes.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(rendered);
    if (!rgba) return;

    // With a wrap width the box keeps that full width even if the lines came out narrower; intoBox
    // then places the block within it.
    const int width = wrapWidth > 0 ? wrapWidth : rgba->w;
    // The taller of text and box wins: text 32 high in a box of 50 gives 50, text 80 high gives
    // 80, so no line is cut off at the bottom.
    const int height = std::max(rgba->h, static_cast<int>(std::ceil(dimensions_.height)));
    std::vector<std::uint8_t> pixels = intoBox(rgba, width, height, alignment_);
    SDL_FreeSurface(rgba);

    Texture* texture = Texture::createWithPixels(width, height, std::move(pixels), "text \"" + text_.substr(0, 24) + "\"");
    if (!texture) return;
    setSpriteFrame(SpriteFrame::create(texture, Rect(0, 0, static_cast<float>(width), static_cast<float>(height))));
}

}  // namespace engine
