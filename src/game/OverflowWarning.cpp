/*
 * Turns the waiting counts of the platform spots into badges, arrows, pulsing floor buttons and a
 * sound. init() gathers the spots once; update() then works out each spot's step, place() chooses
 * between a marker over the spot and an arrow at the edge, stackArrows() spreads the arrows and
 * pulseButtons() acts on the floor that place() picked. The order matters, since the later passes
 * read atEdge, the plate sizes and `pulsing` from the earlier ones. Badges are positioned in
 * screen coordinates, so the node has to stay at the origin, unscaled.
 */
#include "game/OverflowWarning.h"

#include <algorithm>
#include <cmath>

#include "engine/input/TouchDispatcher.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/text/Label.h"
#include "game/GameOutcome.h"
#include "game/WarningBadge.h"
#include "platform/SoundManager.h"
#include "sim/CharaObject.h"
#include "sim/TrainManager.h"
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
// The pause and speed buttons stand at the top of the right edge; its arrows stay below them.
constexpr float kRightEdgeTop = 850.0f;
constexpr float kMarkerScale = 0.75f;
// Between the plates of stacked arrows, at the largest pulse.
constexpr float kStackSpace = 6.0f;
constexpr float kFloorNumberSize = 28.0f;
constexpr float kPulsesPerSecond = 1.5f;
// The scale swings between 1 - 0.18 = 0.82 and 1 + 0.18 = 1.18; stackArrows() reserves room for
// the upper end.
constexpr float kPulseDepth = 0.18f;
constexpr float kButtonScale = 0.5f;  // the floor buttons' own scale
constexpr float kTwoPi = 6.2831853f;
const engine::Color3B kWarningColour{235, 40, 40};
// Step by step: yellow, then red.
const engine::Color3B kStepColours[OverflowWarning::kSteps] = {{255, 205, 40}, kWarningColour};
// Also the middle of the view, as (300 + 980) / 2 = 640; edgePoint() uses one half width for left
// and right and so relies on x being the middle.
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

enum class Edge { Left, Right, Top, Bottom };

// Where the line from the middle towards `target` leaves the view, kArrowInset inside it, and on
// which edge.
engine::Vec2 edgePoint(const engine::Vec2& target, Edge* edge = nullptr) {
    // Each edge is reached at its own t along centre + d * t, and the smallest wins. A target at
    // (960, 740) gives d = (320, 100): the side at 284 / 320 = 0.8875, the top at 304 / 100 =
    // 3.04, so the arrow stands on the right at (604, 728.75). For a spot near the middle but on
    // another floor t exceeds 1, which pushes the point out to the edge.
    const engine::Vec2 d = target - kScreenCentre;
    const float halfWidth = (kViewRight - kViewLeft) / 2.0f - kArrowInset;
    const float up = kViewTop - kArrowInset - kScreenCentre.y;
    const float down = kScreenCentre.y - kViewBottom - kArrowInset;
    float t = 1e9f;
    Edge where = d.x < 0.0f ? Edge::Left : Edge::Right;
    if (d.x != 0.0f) t = std::min(t, halfWidth / std::fabs(d.x));
    if (d.y > 0.0f && up / d.y < t) {
        t = up / d.y;
        where = Edge::Top;
    }
    if (d.y < 0.0f && down / -d.y < t) {
        t = down / -d.y;
        where = Edge::Bottom;
    }
    if (edge) *edge = where;
    if (t > 1e8f) return kScreenCentre;
    return kScreenCentre + d * t;
}

// The waiting passengers of a spot by the train colour they board.
void countColours(const SimTile* tile, int (&counts)[WarningBadge::kColours]) {
    for (int& n : counts) n = 0;
    for (int lane = 0; lane < SimTile::WAIT_LANE_NUM; ++lane) {
        for (int place = 0; place < SimTile::WAIT_PLACE_NUM; ++place) {
            const CharaObject* chara = tile->getWaitObject(lane, place);
            if (!chara) continue;
            // A remainder of kColours or more belongs to no single counted colour and is left out.
            const int colour = chara->param(CHARA_PARAM_COLOR).getInt() % 4;
            if (colour < WarningBadge::kColours) ++counts[colour];
        }
    }
}

// The steps reached with `count` waiting.
int stepOf(int count) {
    // kStepCounts must rise from entry to entry, as the loop stops at the first one not reached: 6
    // waiting gives 0, 7 to 11 give 1, 12 and more give 2.
    int step = 0;
    while (step < OverflowWarning::kSteps && count >= OverflowWarning::kStepCounts[step]) ++step;
    return step;
}
}  // namespace

OverflowWarning* OverflowWarning::create(GameSpriteLayer* layer, std::function<void(SimTile*)> showSpot) {
    return engine::createObject<OverflowWarning>(layer, std::move(showSpot));
}

bool OverflowWarning::init(GameSpriteLayer* stationLayer, std::function<void(SimTile*)> onArrow) {
    if (!Node::init()) return false;
    layer = stationLayer;
    showSpot = std::move(onArrow);
    // The spots are gathered from the tiles as they stand now, so the station has to be loaded
    // before this; tiles added later are not watched.
    SimTileData* tiles = SimTileData::getInstance();
    AArray<SimTile*>& platforms = tiles->getPlatformList();
    for (int p = 0; p < platforms.getCount(); ++p) {
        const int group = platforms.get(p)->getParam(TILE_PARAM_GROUP).getInt();
        for (int i = 0; i < tiles->getTargetTileSize(group); ++i) {
            SimTile* tile = tiles->getTargetTile(group, i);
            if (!tile) continue;
            Spot spot;
            spot.tile = tile;
            spot.badge = WarningBadge::create();
            spot.badge->setVisible(false);
            addChild(spot.badge);
            spots.push_back(spot);
        }
    }
    floorNumber = makeLabel(this, kFloorNumberSize);
    return true;
}

void OverflowWarning::setFloorButtons(engine::Node* up, engine::Node* down) {
    upButton = up;
    downButton = down;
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
    // The tile's height goes into the choice of band, not into the projection: calc() gets y = 0
    // and the band's own transform puts the floor in its place on the screen.
    const Vector3& p = tile->getPosition();
    const int floor = static_cast<int>(p.y);
    const engine::Node* band = layer->getEffectBand(floor);
    if (!band) return kScreenCentre;
    Vector3 drawn;
    QuarterViewManager::getInstance()->calc(drawn, Vector3(p.x, 0.0f, p.z));
    return band->convertToWorldSpace({drawn.x, drawn.y});
}

void OverflowWarning::update(float dt) {
    // Wrapped to one cycle, so that the phase keeps its precision over a long game.
    phase = std::fmod(phase + dt * kPulsesPerSecond, 1.0f);
    const float pulse = 1.0f + kPulseDepth * std::sin(phase * kTwoPi);
    // place() fills these in anew; a floor left over from the last frame would keep its button
    // pulsing.
    pulsing = 0;
    pulsingFloor = -1;
    bool turnedRed = false;
    const double now = lastGameOutcome().seconds;
    // A batch game that nobody watches keeps the steps and their times but draws no badges: their
    // texts are made into pictures whenever a count changes.
    const bool shown = !engine::Director::getInstance()->getRenderer().discardsPictures();
    for (Spot& spot : spots) {
        const int step = stepOf(spot.tile->getParam(TILE_PARAM_WAIT_NUM).getInt());
        // Stamps every step passed since the last frame, so a jump from 5 to 13 waiting gives both
        // steps the same time. A spot that falls back keeps its old stamps until it rises again;
        // reportLeads() reads only those below the current step.
        for (int s = spot.step; s < step; ++s) spot.risen[s] = now;
        // Compared before spot.step is overwritten; however many spots turn red in one frame, the
        // sound plays once.
        turnedRed = turnedRed || (step == kSteps && spot.step < kSteps);
        spot.step = step;
        if (shown) place(spot, pulse);
    }
    if (turnedRed) Lib::SoundManager::getInstance()->playEffect("se_warning.mp3", false, 0.0f);
    if (!shown) return;
    stackArrows();
    pulseButtons(pulse);
}

// The leads come first because they are read from the steps cleared below. With step 0 place()
// only hides the badge and drops atEdge, which also ends taps on it. Another update() would raise
// the warnings again, so the owner has to stop calling it.
void OverflowWarning::stop() {
    reportLeads();
    for (Spot& spot : spots) {
        spot.step = 0;
        place(spot, 1.0f);
    }
    pulsing = 0;
    pulseButtons(1.0f);
}

void OverflowWarning::reportLeads() {
    GameOutcome& outcome = lastGameOutcome();
    if (reported || outcome.end != GameOutcome::End::Overflow) return;
    reported = true;
    for (const Spot& spot : spots) {
        const int target = TrainManager::getTargetIndexBit(spot.tile->getParam(TILE_PARAM_GROUP).getInt(),
                                                           spot.tile->getParam(TILE_PARAM_INDEX).getInt());
        // Only the spot that ended the game is reported, with one entry a step: yellow at 88 s,
        // red at 95 s and the end at 100 s add 12 and 5.
        if (target != outcome.overflowSpot) continue;
        // Steps the last frame jumped past warned for no time at all.
        for (int s = 0; s < kSteps; ++s) outcome.warningLeads.push_back(s < spot.step ? outcome.seconds - spot.risen[s] : 0.0);
        return;
    }
}

void OverflowWarning::place(Spot& spot, float pulse) {
    spot.badge->setVisible(spot.step > 0);
    spot.atEdge = false;
    if (spot.step == 0) return;
    const int floor = static_cast<int>(spot.tile->getPosition().y);
    const engine::Vec2 point = screenPoint(spot.tile);
    spot.badge->setScale(pulse);
    if (floor == layer->getTargetFloor() && inView(point)) {
        // Smaller than the arrows: neighbouring spots' markers cover less of each other.
        spot.badge->setScale(pulse * kMarkerScale);
        int colours[WarningBadge::kColours];
        countColours(spot.tile, colours);
        spot.badge->show(std::to_string(spot.tile->getParam(TILE_PARAM_WAIT_NUM).getInt()), kStepColours[spot.step - 1],
                         colours, true);
        spot.badge->setPosition(point);
        return;
    }
    spot.atEdge = true;
    showArrow(spot, 1);
    // A first place only; stackArrows() moves the arrow later in the same frame.
    spot.badge->setPosition(edgePoint(point));
    const int shown = layer->getTargetFloor();
    if (floor == shown) return;
    // The nearest warned floor in each direction; up wins a tie.
    const int direction = floor > shown ? 1 : -1;
    if (pulsing == 0 || (direction == pulsing && std::abs(floor - shown) < std::abs(pulsingFloor - shown))) {
        pulsing = direction;
        pulsingFloor = floor;
    }
}

void OverflowWarning::showArrow(Spot& spot, int standsFor) {
    // The triangle points from the screen's centre towards the spot, not from the arrow's final
    // place, which stacking may shift. The count is this spot's own, even when the arrow stands
    // for several.
    std::string headline = arrowGlyph(screenPoint(spot.tile) - kScreenCentre) + std::string(" ") +
                           std::to_string(spot.tile->getParam(TILE_PARAM_WAIT_NUM).getInt());
    if (standsFor > 1) headline += " ×" + std::to_string(standsFor);
    int colours[WarningBadge::kColours];
    countColours(spot.tile, colours);
    spot.badge->show(headline, kStepColours[spot.step - 1], colours, false);
}

// Collects the arrows, hands those near a corner to the sides, sorts them by edge and lays out
// each edge as one run. It starts afresh every frame, so no merge is carried over.
void OverflowWarning::stackArrows() {
    struct Arrow {
        Spot* spot;
        Edge edge;
        float along;  // the coordinate along its edge
    };
    std::vector<Arrow> arrows;
    engine::Size most;  // the largest plate, at the largest pulse
    for (Spot& spot : spots) {
        if (!spot.atEdge) continue;
        Edge edge;
        const engine::Vec2 at = edgePoint(screenPoint(spot.tile), &edge);
        const bool upright = edge == Edge::Left || edge == Edge::Right;
        arrows.push_back({&spot, edge, upright ? at.y : at.x});
        const engine::Size& size = spot.badge->getPlateSize();
        // Sized at the full pulse rather than the current one, or the gaps would breathe with it
        // and arrows could merge and part in its rhythm.
        most = {std::max(most.width, size.width * (1.0f + kPulseDepth)),
                std::max(most.height, size.height * (1.0f + kPulseDepth))};
    }
    // The side edges hold the corners: an arrow of the top or bottom edge near a side joins it.
    const float corner = most.width + 2.0f * kStackSpace;
    for (Arrow& arrow : arrows) {
        if (arrow.edge != Edge::Top && arrow.edge != Edge::Bottom) continue;
        if (arrow.along > kViewLeft + corner && arrow.along < kViewRight - corner) continue;
        const bool left = arrow.along <= kViewLeft + corner;
        // The value changes axis here, from x to y. With a largest plate 120 wide the corner is
        // 132, so a top arrow at x = 100 joins the left side at y = 980, the upper end, and is
        // clamped into its range below.
        arrow.along = arrow.edge == Edge::Top ? kViewTop : kViewBottom;
        arrow.edge = left ? Edge::Left : Edge::Right;
    }
    // Brings the arrows of an edge together as one run; stable, so that those at equal places keep
    // the order of `spots` from frame to frame.
    std::stable_sort(arrows.begin(), arrows.end(), [](const Arrow& a, const Arrow& b) {
        return a.edge != b.edge ? a.edge < b.edge : a.along < b.along;
    });
    for (size_t first = 0; first < arrows.size();) {
        size_t last = first;
        while (last + 1 < arrows.size() && arrows[last + 1].edge == arrows[first].edge) ++last;
        const Edge edge = arrows[first].edge;
        const bool upright = edge == Edge::Left || edge == Edge::Right;
        // Plates keep a plate's length apart along the edge and stay whole inside the view.
        const float gap = (upright ? most.height : most.width) + kStackSpace;
        const float halfAcross = (upright ? most.width : most.height) / 2.0f + kStackSpace;
        // The range for the middles of the plates. With a gap of 56 the left edge runs from 328 to
        // 952, whose 624 points hold eleven gaps or twelve arrows; the right one ends at 822 and
        // holds nine.
        const float low = upright ? kViewBottom + gap / 2.0f : kViewLeft + corner + gap / 2.0f;
        const float high = upright ? (edge == Edge::Right ? kRightEdgeTop : kViewTop) - gap / 2.0f
                                   : kViewRight - corner - gap / 2.0f;
        const float across = edge == Edge::Left    ? kViewLeft + halfAcross
                             : edge == Edge::Right ? kViewRight - halfAcross
                             : edge == Edge::Top   ? kViewTop - halfAcross
                                                   : kViewBottom + halfAcross;
        auto put = [&](Spot* spot, float along) {
            spot->badge->setPosition(upright ? engine::Vec2{across, along} : engine::Vec2{along, across});
        };
        for (size_t i = first; i <= last; ++i) arrows[i].along = std::clamp(arrows[i].along, low, high);
        // While there are too many for the edge, the two closest neighbours merge into one arrow,
        // the fuller spot's, that says how many spots it stands for.
        struct Stack {
            Spot* fullest;
            int spots;
            float along;
        };
        std::vector<Stack> stacks;
        for (size_t i = first; i <= last; ++i) stacks.push_back({arrows[i].spot, 1, arrows[i].along});
        // A number of stacks needs one gap fewer than that; each round removes a stack, so the
        // loop ends at a single one at the latest.
        while (stacks.size() > 1 && static_cast<float>(stacks.size() - 1) * gap > high - low) {
            size_t closest = 0;
            for (size_t k = 1; k + 1 < stacks.size(); ++k) {
                if (stacks[k + 1].along - stacks[k].along < stacks[closest + 1].along - stacks[closest].along) closest = k;
            }
            Stack& into = stacks[closest];
            const Stack& from = stacks[closest + 1];
            const auto waiting = [](const Spot* spot) { return spot->tile->getParam(TILE_PARAM_WAIT_NUM).getInt(); };
            Spot* loser = from.fullest;
            // On equal counts the spot lower down or further left stays. The loser is hidden for
            // this frame only, as place() shows it again in the next.
            if (waiting(from.fullest) > waiting(into.fullest)) std::swap(loser, into.fullest);
            loser->badge->setVisible(false);
            // Weighted by spots, so the arrow stays near the larger group: two at 400 and one at
            // 430 give (800 + 430) / 3 = 410. The result lies between both, which keeps the stacks
            // sorted. into.spots may only be raised after this.
            into.along = (into.along * static_cast<float>(into.spots) + from.along * static_cast<float>(from.spots)) /
                         static_cast<float>(into.spots + from.spots);
            into.spots += from.spots;
            stacks.erase(stacks.begin() + static_cast<std::ptrdiff_t>(closest) + 1);
        }
        // Pushed apart upwards (rightwards), then the stack back inside the edge.
        for (size_t k = 1; k < stacks.size(); ++k) stacks[k].along = std::max(stacks[k].along, stacks[k - 1].along + gap);
        const float over = std::max(0.0f, stacks.back().along - high);
        for (Stack& stack : stacks) {
            if (stack.spots > 1) showArrow(*stack.fullest, stack.spots);
            put(stack.fullest, std::max(low, stack.along - over));
        }
        first = last + 1;
    }
}

void OverflowWarning::pulseButtons(float pulse) {
    if (upButton) upButton->setScale(kButtonScale * (pulsing > 0 ? pulse : 1.0f));
    if (downButton) downButton->setScale(kButtonScale * (pulsing < 0 ? pulse : 1.0f));
    engine::Node* button = pulsing > 0 ? upButton : pulsing < 0 ? downButton : nullptr;
    floorNumber->setVisible(button != nullptr);
    if (!button) return;
    // Floors count from 0 in the game and from 1 on the screen: floor 0 is shown as 1F.
    floorNumber->setString(std::to_string(pulsingFloor + 1) + "F");
    floorNumber->setAnchorPoint({0.0f, 0.5f});
    const engine::Vec2 at = button->getParent()->convertToWorldSpace(button->getPosition());
    floorNumber->setPosition({at.x + 34.0f, at.y});
}

// Spots merged into another arrow keep atEdge but are hidden, hence the test for both. The plate
// is measured at its current pulse.
bool OverflowWarning::arrowAt(const Spot& spot, const engine::Vec2& point) const {
    if (!spot.atEdge || !spot.badge->isVisible()) return false;
    const engine::Vec2 at = spot.badge->getPosition();
    const engine::Size& plate = spot.badge->getPlateSize();
    const float scale = spot.badge->getScale();
    const bool onPlate = std::fabs(point.x - at.x) <= plate.width * scale / 2.0f &&
                         std::fabs(point.y - at.y) <= plate.height * scale / 2.0f;
    return onPlate || at.distance(point) <= kArrowTouchRadius;
}

// The first match in the order of `spots` takes the touch; false leaves it to the handlers behind,
// such as the station's.
bool OverflowWarning::onTouchBegan(engine::Touch* touch) {
    pressed = nullptr;
    for (const Spot& spot : spots) {
        if (arrowAt(spot, touch->getLocation())) {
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
    // Tested again at release: sliding off the arrow cancels the tap, and so does the arrow
    // vanishing or merging into another in the meantime.
    for (const Spot& spot : spots) {
        if (spot.tile == tile && arrowAt(spot, touch->getLocation())) {
            showSpot(tile);
            return;
        }
    }
}
