/*
 * Puts a label on each of two existing buttons and a line of text above the up button, and
 * rewrites them when the floor or the floor count changes.
 */
#include "game/FloorLabels.h"

#include "ui/Text.h"

namespace {
constexpr int kButtonFontSize = 34;  // on the button, before its scale
constexpr int kShownFontSize = 26;
constexpr int kStroke = 2;
constexpr float kShownGap = 18.0f;
constexpr std::uint8_t kNoFloorOpacity = 110;

Text* labelOn(engine::Node* button) {
    Text* label = Text::create("", kButtonFontSize, kStroke);
    const engine::Size size = button->getContentSize();
    // Under the picture's arrow, where the floors are drawn.
    label->setPosition({size.width / 2, size.height * 0.3f});
    button->addChild(label, 1);
    return label;
}
}  // namespace

FloorLabels* FloorLabels::create(engine::Node* up, engine::Node* down) {
    return engine::createObject<FloorLabels>(up, down);
}

bool FloorLabels::init(engine::Node* up, engine::Node* down) {
    if (!Node::init() || !up || !down) return false;
    upButton = up;
    downButton = down;
    upLabel = labelOn(up);
    downLabel = labelOn(down);
    shown = Text::create("", kShownFontSize, kStroke);
    // The up button must already have a parent, which converts its position. A button 100 high at
    // scale 0.5 puts the text 25 + 18 = 43 above that position.
    const engine::Vec2 top = up->getParent()->convertToWorldSpace(up->getPosition());
    shown->setPosition({top.x, top.y + up->getContentSize().height * up->getScaleY() / 2 + kShownGap});
    addChild(shown);
    return true;
}

void FloorLabels::refresh(int floor, int floorCount) {
    if (floor == shownFloor && floorCount == shownCount) return;
    shownFloor = floor;
    shownCount = floorCount;
    // Floors count from 0: of 8 floors, floor 7 has none above, since 8 < 8 fails, and is shown as
    // "8F / 8".
    const bool above = floor + 1 < floorCount, below = floor > 0;
    upLabel->setString(above ? floorName(floor + 1).c_str() : "");
    downLabel->setString(below ? floorName(floor - 1).c_str() : "");
    upButton->setOpacity(above ? 255 : kNoFloorOpacity);
    downButton->setOpacity(below ? 255 : kNoFloorOpacity);
    shown->setString((floorName(floor) + " / " + std::to_string(floorCount)).c_str());
}
