/*
 * Builds one badge's child nodes once in init, then rewrites their text, colours and positions on
 * each show. The getters and show use the child pointers directly, so init must have succeeded
 * first. Positions are relative to the badge's own origin, and show sets the strings before it
 * measures them, because the layout depends on the label sizes.
 */
#include "game/WarningBadge.h"

#include <algorithm>

#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "engine/text/Label.h"
#include "ui/GameFont.h"

namespace {
constexpr float kHeadlineSize = 28.0f;
constexpr float kCountSize = 18.0f;
constexpr float kPointerSize = 24.0f;
constexpr float kPad = 6.0f;
// The row of marks and counts takes this fixed height; only its width is measured.
constexpr float kMixHeight = 20.0f;
constexpr float kMarkWidth = 16.0f;
constexpr float kMarkGap = 3.0f;
constexpr float kColourGap = 8.0f;
constexpr float kPointerHeight = 20.0f;
const engine::Color4B kPlate{20, 30, 60, 210};
const engine::Color3B kWhite{255, 255, 255};
}  // namespace

WarningBadge* WarningBadge::create() { return engine::createObject<WarningBadge>(); }

bool WarningBadge::init() {
    if (!Node::init()) return false;
    setCascadeOpacityEnabled(true);
    plate = engine::LayerColor::create(kPlate, 1.0f, 1.0f);
    addChild(plate);
    headline = engine::Label::create("", kGameFont, kHeadlineSize);
    // Anchored at the middle of its bottom edge, so show can centre it at x = 0 and stand it on
    // top of the row.
    headline->setAnchorPoint({0.5f, 0.0f});
    addChild(headline, 1);
    pointer = engine::Label::create("▼", kGameFont, kPointerSize);
    pointer->setAnchorPoint({0.5f, 0.0f});
    addChild(pointer, 1);
    for (int colour = 0; colour < kColours; ++colour) {
        engine::Sprite* mark = engine::Sprite::create("bar_mark" + std::to_string(colour) + ".png");
        // An empty node stands in when the sprite cannot be created, so show can place each mark
        // without a null check.
        marks[colour] = mark ? static_cast<engine::Node*>(mark) : engine::Node::create();
        addChild(marks[colour], 1);
        counts[colour] = engine::Label::create("", kGameFont, kCountSize);
        counts[colour]->setAnchorPoint({0.0f, 0.5f});
        counts[colour]->setColor(kWhite);
        addChild(counts[colour], 1);
    }
    return true;
}

void WarningBadge::show(const std::string& text, const engine::Color3B& colour, const int (&waiting)[kColours],
                        bool withPointer) {
    headline->setString(text);
    headline->setColor(colour);
    headlineColour = colour;
    pointer->setColor(colour);
    pointer->setVisible(withPointer);
    // With counts 10 wide the row is 3 * (16 + 3 + 10) + 2 * 8 = 103; the gap goes between groups,
    // not before the first.
    float mixWidth = 0.0f;
    for (int c = 0; c < kColours; ++c) {
        counts[c]->setString(std::to_string(waiting[c]));
        mixWidth += kMarkWidth + kMarkGap + counts[c]->getContentSize().width + (c > 0 ? kColourGap : 0.0f);
    }
    const engine::Size head = headline->getContentSize();
    plateSize = {std::max(head.width, mixWidth) + 2 * kPad, head.height + kMixHeight + 2 * kPad};
    // The badge's origin is its anchor point: the pointer's tip, or the plate's middle.
    const float bottom = withPointer ? kPointerHeight : -plateSize.height / 2.0f;
    const float left = -plateSize.width / 2.0f;
    plate->setContentSize(plateSize);
    plate->setPosition({left, bottom});
    pointer->setPosition({0.0f, 0.0f - 4.0f});
    headline->setPosition({0.0f, bottom + kPad + kMixHeight});
    // Repeats the steps of the width sum above, so the row stays centred: a 103 wide row starts at
    // -51.5 and ends at 51.5. A change to the spacing must be made in both loops.
    float x = -mixWidth / 2.0f;
    const float y = bottom + kPad + kMixHeight / 2.0f;
    for (int c = 0; c < kColours; ++c) {
        if (c > 0) x += kColourGap;
        marks[c]->setPosition({x + kMarkWidth / 2.0f, y});
        x += kMarkWidth + kMarkGap;
        counts[c]->setPosition({x, y});
        x += counts[c]->getContentSize().width;
    }
}

const std::string& WarningBadge::getHeadline() const { return headline->getString(); }

// The index is not checked: colour must be 0 to kColours - 1.
const std::string& WarningBadge::getCount(int colour) const { return counts[colour]->getString(); }
