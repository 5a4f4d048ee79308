/*
 * Draws two captioned counters on a picture and remembers the numbers last shown. Each update call
 * compares them with the game's values and rewrites a label only when its number changes.
 */
#include "game/ScorePanel.h"

#include "engine/text/Label.h"
#include "ui/GameFont.h"

namespace {
constexpr float kFontSize = 30.0f;
const engine::Vec2 kPanelPosition{0.0f, 984.0f};
const engine::Vec2 kPeoplePosition{10.0f, 8.0f};
const engine::Vec2 kTrainPosition{310.0f, 8.0f};
constexpr int kFastStep = 10;

engine::Label* makeLabel(const std::string& text, const engine::Vec2& position) {
    engine::Label* label = engine::Label::create(text, kGameFont, kFontSize);
    label->setAnchorPoint({0.0f, 0.0f});
    label->setPosition(position);
    label->setColor({255, 255, 255});
    return label;
}
}  // namespace

ScorePanel* ScorePanel::create(bool japanese) { return engine::createObject<ScorePanel>(japanese); }

bool ScorePanel::init(bool japanese) {
    // Without its picture the panel still counts; the engine has logged the missing file.
    if (!initWithFile("score2.png")) Sprite::init();
    setAnchorPoint({0.0f, 0.0f});
    setPosition(kPanelPosition);
    peopleCaption = japanese ? "乗客人数: " : "Peoples: ";
    trainCaption = japanese ? "電車本数: " : "Trains: ";
    // No number stands here yet: the shown counts start at 0, so update writes none until a value
    // differs from 0.
    peopleLabel = makeLabel(peopleCaption + " ", kPeoplePosition);
    trainLabel = makeLabel(trainCaption + " ", kTrainPosition);
    addChild(peopleLabel);
    addChild(trainLabel);
    return true;
}

// Towards 25 the count goes 0, 10, 20, then 21 to 25 one at a time. A target below the shown count
// is taken at once: from 30 to 0, the step gives 31, which is cut to 0.
int ScorePanel::stepShownPeople(int shown, int target) {
    if (shown == target) return shown;
    const int next = shown + (target - shown < kFastStep + 1 ? 1 : kFastStep);
    return next > target ? target : next;
}

void ScorePanel::update(int people, int trains) {
    if (shownPeople != people) {
        shownPeople = stepShownPeople(shownPeople, people);
        peopleLabel->setString(peopleCaption + std::to_string(shownPeople));
    }
    if (shownTrains != trains) {
        shownTrains = trains;
        trainLabel->setString(trainCaption + std::to_string(shownTrains));
    }
}
