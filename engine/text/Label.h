#pragma once
// A line or block of TrueType text (UTF-8, Japanese and English alike) shown as a sprite. The text
// is rendered into a texture once per change of text, font or box, never per frame, and only when
// it is drawn or its size is asked for (a text changed every frame of an unwatched game costs a
// string copy); the fill
// colour is the node's colour (the glyphs are rendered white and tinted), so changing it costs
// nothing. The content size is the rendered size: one line is as wide as its text; with a wrap
// width the block is that wide and as high as its lines need.

#include <string>

#include "engine/scene/Sprite.h"

namespace engine {

enum class TextAlignment { Left, Center, Right };

class Label : public Sprite {
public:
    // `font` is a bare file name found through the search paths; `fontSize` in points.
    static Label* create(const std::string& text, const std::string& font, float fontSize,
                         const Size& dimensions = {}, TextAlignment alignment = TextAlignment::Left);
    bool init(const std::string& text, const std::string& font, float fontSize, const Size& dimensions,
              TextAlignment alignment);

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // A width above 0 wraps lines at that width (at spaces, or between Japanese characters);
    // the height is free (a given height only grows the box).
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    // How wrapped lines sit in the box.
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    float getFontSize() const { return fontSize_; }
    const std::string& getFontName() const { return font_; }

    void draw(Renderer& renderer, const Affine& transform) override;

protected:
    void layOutContent() override;

private:

    std::string text_;
    std::string font_;
    float fontSize_ = 0.0f;
    Size dimensions_;
    TextAlignment alignment_ = TextAlignment::Left;
};

}  // namespace engine
