#pragma once
// What a node's draw hook draws against. The SDL backend draws into a window or a software
// surface; the null renderer draws nothing, so headless runs visit and draw exactly as on screen.
// Only batches of games, which nobody watches, discard pictures and skip what only makes them.

#include <optional>
#include <string>

#include "engine/base/Affine.h"
#include "engine/base/Types.h"

namespace engine {

class Texture;

// One textured quad. The quad spans origin–(origin + (width, height)) in the node's local space,
// which `transform` maps to design space (origin bottom left, y up). Quads that meet (the tiles of
// a map) share one transform and give their corners in its space, so that a shared edge comes out
// at exactly the same place for both.
struct SpriteQuad {
    const Texture* texture = nullptr;
    Rect source;           // in texture pixels, origin top left
    bool rotated = false;  // the picture is stored turned 90° clockwise in the texture
    Affine transform;
    Vec2 origin;
    float width = 0.0f;
    float height = 0.0f;
    Color4B color;  // colour modulation and opacity
    BlendMode blend = BlendMode::Alpha;
    bool flipX = false;
    bool flipY = false;
};

class Renderer {
public:
    virtual ~Renderer() = default;

    virtual void beginFrame(const Color4B& clear) = 0;
    virtual void endFrame() = 0;
    virtual void drawQuad(const SpriteQuad& quad) = 0;
    // A solid rectangle spanning (0, 0)–size in local space.
    virtual void drawRect(const Affine& transform, const Size& size, const Color4B& color) = 0;

    // Limits drawing to a rectangle (in the current output's space) until popClip; nested clips
    // intersect.
    virtual void pushClip(const Rect& rect) {}
    virtual void popClip() {}
    // Draws into a render-target texture instead, until endTarget. Inside, design space is the
    // texture's pixels with the origin at its bottom left. Targets nest. Without a clear colour
    // the target keeps what was drawn into it before.
    virtual void beginTarget(const Texture& target, std::optional<Color4B> clear) {}
    virtual void endTarget() {}
    // The design-space area of the current output (the screen or a target), so that large
    // nodes can skip what cannot show; none when unknown.
    virtual std::optional<Rect> visibleArea() const { return std::nullopt; }
    // A renderer whose pictures nobody sees (batches of games): the draw pass then visits only the
    // nodes whose draw has effects beyond pictures.
    void setDiscardsPictures(bool discards) { discardsPictures_ = discards; }
    bool discardsPictures() const { return discardsPictures_; }
    // Writes the picture drawn last to a PNG file; false (with a log line) when it cannot, or
    // when this renderer keeps no picture.
    virtual bool savePng(const std::string& path) { return false; }

private:
    bool discardsPictures_ = false;
};

// Draws nothing and counts what it was asked to draw (tests read the counts).
class NullRenderer : public Renderer {
public:
    void beginFrame(const Color4B&) override { ++frames; }
    void endFrame() override {}
    void drawQuad(const SpriteQuad&) override { ++quads; }
    void drawRect(const Affine&, const Size&, const Color4B&) override { ++rects; }

    int frames = 0;
    int quads = 0;
    int rects = 0;
};

}  // namespace engine
