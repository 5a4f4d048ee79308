#pragma once
// A line of text in the game's font with a coloured outline that keeps it readable over the
// station. The outline is drawn once per change of text into an off-screen picture just below
// the letters, so it costs one quad per frame; changing the fill colour leaves it alone.
//
// The outline routine is shared: buttons and dialogs outline their own labels with it.

#include <cstdint>
#include <string>

#include "engine/base/Types.h"
#include "engine/scene/Node.h"

namespace engine {
class Label;
class RenderTexture;
class Sprite;
}  // namespace engine

class Text : public engine::Node {
public:
    static Text* create(const std::string& text, int fontSize, int strokeWidth);
    ~Text() override;
    using engine::Node::init;
    bool init(const std::string& text, int fontSize, int strokeWidth);

    // Sets the letters and redraws the outline (an empty text has none until it gets letters);
    // the same letters again change nothing.
    void setString(const char* text);
    // The colour of the letters only.
    void setColor(const engine::Color3B& colour) override;
    void setAnchorPoint(const engine::Vec2& anchor) override { engine::Node::setAnchorPoint(anchor); }
    // The outline's colour for the next change of text.
    void setAroundColor(const engine::Color3B& colour) { aroundColor = colour; }

    engine::Label* getLabel() const { return label; }
    engine::RenderTexture* getStroke() const { return stroke; }

    // A new outline picture for `sprite`: its picture grown by `width` on every side, filled by
    // updateStroke. The caller adds it just below the sprite in the same parent.
    static engine::RenderTexture* createStroke(engine::Sprite* sprite, int width, const engine::Color3B& colour,
                                               std::uint8_t opacity);
    // Redraws the outline of `sprite` into `target` (24 copies of the sprite around a circle of
    // radius `width`) and places `target` centred on the sprite's picture.
    static engine::RenderTexture* updateStroke(engine::RenderTexture* target, engine::Sprite* sprite, int width,
                                               const engine::Color3B& colour, std::uint8_t opacity);
    // Whether `target` is large enough for the outline of `sprite`.
    static bool strokeFits(const engine::RenderTexture* target, const engine::Sprite* sprite, int width);

private:
    void _createEdge();

    engine::Label* label = nullptr;          // child
    engine::RenderTexture* stroke = nullptr;  // child, none until the text first has letters
    int strokeWidth = 0;
    engine::Color3B aroundColor{0, 0, 0};
};
