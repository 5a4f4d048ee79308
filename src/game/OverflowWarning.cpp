#include "game/OverflowWarning.h"

#include <algorithm>
#include <cmath>

#include "engine/input/TouchDispatcher.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "platform/SoundManager.h"
#include "ui/GameFont.h"
#include "world/GameSpriteLayer.h"
#include "world/QuarterViewManager.h"
#include "world/SimTile.h"
#include "world/SimTileData.h"

namespace {
// The part of the screen the station shows in, between the control strip and the score panel.
constexpr float kViewLeft = 0.0f, kViewRight = 640.0f, kViewBottom = 300.0f, kViewTop = 980.0f;
// Arrows stand this far inside the edges of the view.
constexpr float kArrowInset = 36.0f;
constexpr float kArrowTouchRadius = 44.0f;
constexpr float kMarkerSize = 34.0f;
constexpr float kArrowSize = 30.0f;
constexpr float kFloorNumberSize = 28.0f;
constexpr float kPulsesPerSecond = 1.5f;
constexpr float kPulseDepth = 0.18f;
constexpr float kTwoPi = 6.2831853f;
const engine::Color3B kWarningColour{235, 40, 40};
const engine::Vec2 kScreenCentre{320.0f, 640.0f};

engine::Label* makeLabel(engine::Node* parent, float size) {
    engine::Label* label = engine::Label::create("", kGameFont, size);
    label->setColor(kWarningColour);
    label->setVisible(false);
    parent->addChild(label);
    return label;
}

bool inView(const engine::Vec2& p) {
    return p.x >= kViewLeft && p.x <= kViewRight && p.y >= kViewBottom && p.y <= kViewTop;
}

// The triangle that points from the middle of the view most nearly towards `direction`.
const char* arrowGlyph(const engine::Vec2& direction) {
    if (std::fabs(direction.x) > std::fabs(direction.y)) return direction.x > 0 ? "▶" : "◀";
    return direction.y > 0 ? "▲" : "▼";
}

// Where the line from the middle towards `target` leaves the view, kArrowInset inside it.
engine::Vec2 edgePoint(const engine::Vec2& target) {
    const engine::Vec2 d = target - kScreenCentre;
    const float halfWidth = (kViewRight - kViewLeft) / 2.0f - kArrowInset;
    const float up = kViewTop - kArrowInset - kScreenCentre.y;
    const float down = kScreenCentre.y - kViewBottom - kArrowInset;
    float t = 1e9f;
    if (d.x != 0.0f) t = std::min(t, halfWidth / std::fabs(d.x));
    if (d.y > 0.0f) t = std::min(t, up / d.y);
    if (d.y < 0.0f) t = std::min(t, down / -d.y);
    if (t > 1e8f) return kScreenCentre;
    return kScreenCentre + d * t;
}
}  // namespace

OverflowWarning* OverflowWarning::create(GameSpriteLayer* layer, std::function<void(SimTile*)> showSpot) {
    return engine::createObject<OverflowWarning>(layer, std::move(showSpot));
}

bool OverflowWarning::init(GameSpriteLayer* stationLayer, std::function<void(SimTile*)> onArrow) {
    if (!Node::init()) return false;
    layer = stationLayer;
    showSpot = std::move(onArrow);
    SimTileData* tiles = SimTileData::getInstance();
    AArray<SimTile*>& platforms = tiles->getPlatformList();
    for (int p = 0; p < platforms.getCount(); ++p) {
        const int group = platforms.get(p)->getParam(TILE_PARAM_GROUP).getInt();
        for (int i = 0; i < tiles->getTargetTileSize(group); ++i) {
            SimTile* tile = tiles->getTargetTile(group, i);
            if (!tile) continue;
            Spot spot;
            spot.tile = tile;
            spot.marker = makeLabel(this, kMarkerSize);
            spot.arrow = makeLabel(this, kArrowSize);
            spots.push_back(spot);
        }
    }
    floorNumber = makeLabel(this, kFloorNumberSize);
    return true;
}

void OverflowWarning::setFloorButtons(engine::Node* up, engine::Node* down) {
    upButton = up;
    downButton = down;
    buttonScale = up ? up->getScale() : 1.0f;
}

void OverflowWarning::onEnter() {
    Node::onEnter();
    // Before the station's own touches, so that a tap on an arrow clears no trouble below it.
    engine::Director::getInstance()->getTouchDispatcher()->addTargetedHandler(this, -1, true);
}

void OverflowWarning::onExit() {
    engine::Director::getInstance()->getTouchDispatcher()->removeHandler(this);
    Node::onExit();
}

engine::Vec2 OverflowWarning::screenPoint(const SimTile* tile) const {
    const Vector3& p = tile->getPosition();
    const int floor = static_cast<int>(p.y);
    const engine::Node* band = layer->getEffectBand(floor);
    if (!band) return kScreenCentre;
    Vector3 drawn;
    QuarterViewManager::getInstance()->calc(drawn, Vector3(p.x, 0.0f, p.z));
    return band->convertToWorldSpace({drawn.x, drawn.y});
}

void OverflowWarning::update(float dt) {
    phase = std::fmod(phase + dt * kPulsesPerSecond, 1.0f);
    const float pulse = 1.0f + kPulseDepth * std::sin(phase * kTwoPi);
    pulsing = 0;
    pulsingFloor = -1;
    bool crossed = false;
    for (Spot& spot : spots) {
        const bool warned = spot.tile->getParam(TILE_PARAM_WAIT_NUM).getInt() >= kWarningCount;
        crossed = crossed || (warned && !spot.warned);
        spot.warned = warned;
        place(spot, pulse);
    }
    if (crossed) Lib::SoundManager::getInstance()->playEffect("se_warning.mp3", false, 0.0f);
    pulseButtons(pulse);
}

void OverflowWarning::stop() {
    for (Spot& spot : spots) {
        spot.warned = false;
        place(spot, 1.0f);
    }
    pulsing = 0;
    pulseButtons(1.0f);
}

void OverflowWarning::place(Spot& spot, float pulse) {
    spot.marker->setVisible(false);
    spot.arrow->setVisible(false);
    if (!spot.warned) return;
    const std::string count = std::to_string(spot.tile->getParam(TILE_PARAM_WAIT_NUM).getInt());
    const int floor = static_cast<int>(spot.tile->getPosition().y);
    const engine::Vec2 point = screenPoint(spot.tile);
    if (floor == layer->getTargetFloor() && inView(point)) {
        spot.marker->setString(count + "\n▼");
        spot.marker->setAnchorPoint({0.5f, 0.0f});
        spot.marker->setPosition(point);
        spot.marker->setScale(pulse);
        spot.marker->setVisible(true);
        return;
    }
    spot.arrow->setString(arrowGlyph(point - kScreenCentre) + std::string("\n") + count);
    spot.arrow->setPosition(edgePoint(point));
    spot.arrow->setScale(pulse);
    spot.arrow->setVisible(true);
    const int shown = layer->getTargetFloor();
    if (floor == shown) return;
    // The nearest warned floor in each direction; up wins a tie.
    const int direction = floor > shown ? 1 : -1;
    if (pulsing == 0 || (direction == pulsing && std::abs(floor - shown) < std::abs(pulsingFloor - shown))) {
        pulsing = direction;
        pulsingFloor = floor;
    }
}

void OverflowWarning::pulseButtons(float pulse) {
    if (upButton) upButton->setScale(buttonScale * (pulsing > 0 ? pulse : 1.0f));
    if (downButton) downButton->setScale(buttonScale * (pulsing < 0 ? pulse : 1.0f));
    engine::Node* button = pulsing > 0 ? upButton : pulsing < 0 ? downButton : nullptr;
    floorNumber->setVisible(button != nullptr);
    if (!button) return;
    floorNumber->setString(std::to_string(pulsingFloor + 1) + "F");
    floorNumber->setAnchorPoint({0.0f, 0.5f});
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    floorNumber->setPosition({at.x + button->getContentSize().width * buttonScale * 0.75f, at.y});
}

bool OverflowWarning::onTouchBegan(engine::Touch* touch) {
    pressed = nullptr;
    for (const Spot& spot : spots) {
        if (spot.arrow->isVisible() && spot.arrow->getPosition().distance(touch->getLocation()) <= kArrowTouchRadius) {
            pressed = spot.tile;
            return true;
        }
    }
    return false;
}

void OverflowWarning::onTouchEnded(engine::Touch* touch) {
    SimTile* tile = pressed;
    pressed = nullptr;
    if (!tile) return;
    for (const Spot& spot : spots) {
        if (spot.tile == tile && spot.arrow->isVisible() &&
            spot.arrow->getPosition().distance(touch->getLocation()) <= kArrowTouchRadius) {
            showSpot(tile);
            return;
        }
    }
}
