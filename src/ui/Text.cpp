/*
 * Shows letters with an outline made by stamping the same label 24 times, in the outline colour,
 * around a circle into an off-screen picture. A change of letters runs from setString to
 * _createEdge, which redraws the present picture if strokeFits accepts it and otherwise makes a
 * new one. createStroke only makes the target and leaves the drawing to updateStroke. That routine
 * uses the caller's own sprite as its brush, so it changes the sprite's state while drawing and
 * puts it back before returning.
 */
#include "ui/Text.h"

#include <cmath>

#include "engine/render/Texture.h"
#include "engine/scene/RenderTexture.h"
#include "engine/text/Label.h"
#include "ui/GameFont.h"

namespace {
// Steps and degrees belong together: 24 steps of 15 degrees make exactly 360, so changing one
// alone leaves a gap or draws copies twice.
constexpr int kOutlineSteps = 24;
constexpr float kDegreesPerStep = 15.0f;
constexpr float kRadiansPerDegree = 0.017453292f;

// Cut to whole points because createStroke passes whole numbers to the render texture: letters
// 101.5 wide with a stroke of 4 need 109, not 109.5.
engine::Size strokeSize(const engine::Sprite* sprite, int width) {
    const engine::Size& picture = sprite->getContentSize();
    return {std::trunc(picture.width + 2.0f * static_cast<float>(width)),
            std::trunc(picture.height + 2.0f * static_cast<float>(width))};
}

// How far the centre of a picture of length `length` lies from its anchor point.
float offsetFromAnchor(float anchor, float length) {
    // An anchor that is neither 0.5 nor 0 counts as 1. For anchor 0 and length 100 the result is
    // -50, which updateStroke subtracts, landing 50 to the right of the anchor point.
    if (anchor == 0.5f) return 0.0f;
    return anchor == 0.0f ? -length / 2 : length / 2;
}
}  // namespace

Text* Text::create(const std::string& text, int fontSize, int width) {
    return engine::createObjectWith<Text>([&](Text& t) { return t.init(text, fontSize, width); });
}

Text::~Text() = default;

bool Text::init(const std::string& text, int fontSize, int width) {
    label = engine::Label::create(text, kGameFont, static_cast<float>(fontSize));
    if (!label) return false;
    addChild(label);
    // Colour and width are set before _createEdge, which reads both for the first outline.
    aroundColor = {0, 0, 0};
    strokeWidth = width;
    if (!text.empty()) _createEdge();
    return true;
}

void Text::setString(const char* text) {
    const std::string letters = text ? text : "";
    // The same letters need no new outline: a handle's label is set every frame of a drag.
    if (letters == label->getString() && (stroke || letters.empty())) return;
    label->setString(letters);
    _createEdge();
}

void Text::setColor(const engine::Color3B& colour) { label->setColor(colour); }

void Text::_createEdge() {
    // Once there is an outline, an empty text still goes on to redraw it, which wipes the old
    // letters' outline and keeps the picture for later.
    if (!stroke && label->getString().empty()) return;
    // A longer text than the outline picture was made for needs a larger picture.
    if (stroke && !strokeFits(stroke, label, strokeWidth)) {
        removeChild(stroke);
        stroke = nullptr;
    }
    if (stroke) {
        updateStroke(stroke, label, strokeWidth, aroundColor, 255);
        return;
    }
    stroke = createStroke(label, strokeWidth, aroundColor, 255);
    // If no picture could be made the letters show without an outline, and the next setString
    // tries again even with the same letters.
    if (stroke) addChild(stroke, label->getLocalZOrder() - 1);
}

bool Text::strokeFits(const engine::RenderTexture* target, const engine::Sprite* sprite, int width) {
    const engine::Size needed = strokeSize(sprite, width);
    const engine::Size& has = target->getContentSize();
    // Both sides must fit: a 208 by 48 target is refused for an outline of 108 by 58.
    return has.width >= needed.width && has.height >= needed.height;
}

engine::RenderTexture* Text::createStroke(engine::Sprite* sprite, int width, const engine::Color3B& colour,
                                          std::uint8_t opacity) {
    const engine::Size size = strokeSize(sprite, width);
    engine::RenderTexture* target =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    return target ? updateStroke(target, sprite, width, colour, opacity) : nullptr;
}

engine::RenderTexture* Text::updateStroke(engine::RenderTexture* target, engine::Sprite* sprite, int width,
                                          const engine::Color3B& colour, std::uint8_t opacity) {
    const engine::Vec2 position = sprite->getPosition();
    const engine::Color3B fill = sprite->getColor();
    const std::uint8_t fillOpacity = sprite->getOpacity();
    const bool visible = sprite->isVisible();
    const engine::BlendMode blend = sprite->getBlendMode();

    sprite->setColor(colour);
    sprite->setOpacity(opacity);
    // A hidden sprite is shown for the drawing, so that its outline is ready when it appears.
    sprite->setVisible(true);
    sprite->setBlendMode(engine::BlendMode::Additive);

    const float s = static_cast<float>(width);
    const engine::Size& picture = sprite->getContentSize();
    const engine::Vec2& anchor = sprite->getAnchorPoint();
    // The letters' picture sits in the middle of the target (which a reused, larger target may
    // leave wider than the letters need).
    const engine::Size& room = target->getContentSize();
    // With anchor 0.5, a picture 100 wide in a target 108 wide gives 4 + 50 = 54, the middle. In a
    // reused target 208 wide it gives 54 + 50 = 104, again the middle.
    const engine::Vec2 centre((room.width - picture.width) / 2 + picture.width * anchor.x,
                              (room.height - picture.height) / 2 + picture.height * anchor.y);
    const engine::Vec2 offset(offsetFromAnchor(anchor.x, picture.width), offsetFromAnchor(anchor.y, picture.height));

    target->beginWithClear({0, 0, 0, 0});
    for (int step = 0; step < kOutlineSteps; ++step) {
        const float angle = static_cast<float>(step) * kDegreesPerStep * kRadiansPerDegree;
        // Step 0 shifts the copy by the full width along y, step 6 (90 degrees) by the full width
        // along x.
        sprite->setPosition(centre.x + std::sin(angle) * s, centre.y + std::cos(angle) * s);
        target->visit(sprite);
    }
    target->end();

    sprite->setPosition(position);
    sprite->setColor(fill);
    sprite->setBlendMode(blend);
    sprite->setVisible(visible);
    sprite->setOpacity(fillOpacity);

    target->setPosition(position - offset);
    target->getTexture()->setSmooth(true);
    return target;
}
